// The program's state lives in two records, the door state and the
// session state; every other variable that outlives a call (at namespace
// scope, a static member, a function's static) is either a constant or
// listed with its reason in docs/ARCHITECTURE.md, section "State". The
// scanner below reads the sources as declarations: it follows namespaces,
// classes, function bodies and initialisers by their braces and takes
// apart each declaration it meets at namespace scope and each `static`
// in a function. Where a declaration could be either, it counts as a
// variable: `int F(Foo);` reads as one made from a value (name the
// parameter), a failure that shows rather than a variable that hides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Token {
  enum Kind { Word, Number, Literal, Punct, Body } K;
  std::string Text;
  size_t Line;
};

bool WordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The source as tokens: comments and preprocessor lines dropped, each
// string or character literal one token, raw strings included.
std::vector<Token> Lex(std::string_view s) {
  std::vector<Token> out;
  size_t i = 0, line = 1;
  bool lineStart = true;
  auto skipTo = [&](size_t end) {
    for (; i < end && i < s.size(); ++i)
      if (s[i] == '\n') ++line;
  };
  while (i < s.size()) {
    const char c = s[i];
    const char next = i + 1 < s.size() ? s[i + 1] : '\0';
    if (c == '\n') {
      ++line;
      ++i;
      lineStart = true;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c == '#' && lineStart) {
      while (i < s.size() && s[i] != '\n') skipTo(i + (s[i] == '\\' ? 2 : 1));
      continue;
    }
    lineStart = false;
    if (c == '/' && next == '/') {
      while (i < s.size() && s[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && next == '*') {
      const size_t end = s.find("*/", i + 2);
      skipTo(end == std::string_view::npos ? s.size() : end + 2);
      continue;
    }
    const size_t at = line;
    if (WordChar(c) && !std::isdigit(static_cast<unsigned char>(c))) {
      size_t k = i;
      while (k < s.size() && WordChar(s[k])) ++k;
      const std::string_view word = s.substr(i, k - i);
      const bool prefix = word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR" ||
                          word == "u8" || word == "u" || word == "U" || word == "L";
      if (prefix && k < s.size() && (s[k] == '"' || s[k] == '\'')) {
        if (word.back() == 'R') {
          // R"delim( ... )delim"
          const size_t open = s.find('(', k);
          const std::string close = ")" + std::string(s.substr(k + 1, open - k - 1)) + "\"";
          const size_t end = s.find(close, open);
          skipTo(end == std::string_view::npos ? s.size() : end + close.size());
          out.push_back({Token::Literal, "\"\"", at});
          continue;
        }
        i = k;  // the literal follows
        continue;
      }
      out.push_back({Token::Word, std::string(word), at});
      i = k;
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && std::isdigit(static_cast<unsigned char>(next)))) {
      size_t k = i;
      while (k < s.size() && (WordChar(s[k]) || s[k] == '.' || s[k] == '\'' ||
                              ((s[k] == '+' || s[k] == '-') && std::strchr("eEpP", s[k - 1]))))
        ++k;
      out.push_back({Token::Number, std::string(s.substr(i, k - i)), at});
      i = k;
      continue;
    }
    if (c == '"' || c == '\'') {
      size_t k = i + 1;
      while (k < s.size() && s[k] != c && s[k] != '\n') k += s[k] == '\\' ? 2 : 1;
      skipTo(k + 1);
      out.push_back({Token::Literal, c == '"' ? "\"\"" : "''", at});
      continue;
    }
    static constexpr std::string_view kPuncts[] = {"...", "<=>", "->*", "::", "->", "==", "!=", "<=", ">=", "&&", "||",
                                                   "++",  "--",  "+=",  "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<"};
    size_t len = 1;
    for (std::string_view p : kPuncts)
      if (s.substr(i, p.size()) == p) {
        len = p.size();
        break;
      }
    out.push_back({Token::Punct, std::string(s.substr(i, len)), at});
    i += len;
  }
  return out;
}

using Tokens = std::vector<Token>;

bool Is(const Token& t, std::string_view text) { return t.K != Token::Literal && t.Text == text; }
bool IsWord(const Token& t) { return t.K == Token::Word; }

// The index just past the group that opens at `at` ("(" or "[", counted
// with its kind only; "<" with "<" and ">"), or `at` when none opens there.
size_t PastGroup(const Tokens& t, size_t at, size_t end) {
  static const std::map<std::string, std::string> kClose = {{"(", ")"}, {"[", "]"}, {"<", ">"}};
  if (at >= end || t[at].K != Token::Punct || !kClose.count(t[at].Text)) return at;
  const std::string& open = t[at].Text;
  const std::string& close = kClose.at(open);
  size_t depth = 0;
  for (size_t k = at; k < end; ++k) {
    if (Is(t[k], open)) ++depth;
    if (Is(t[k], close) && --depth == 0) return k + 1;
  }
  return end;
}

// Without attributes ([[...]], alignas(...), __attribute__((...))) and a
// leading template parameter list.
Tokens Plain(const Tokens& in) {
  Tokens out;
  for (size_t k = 0; k < in.size();) {
    if (Is(in[k], "[") && k + 1 < in.size() && Is(in[k + 1], "[")) {
      k = PastGroup(in, k, in.size());
    } else if ((Is(in[k], "alignas") || Is(in[k], "__attribute__")) && k + 1 < in.size()) {
      k = PastGroup(in, k + 1, in.size());
    } else if (Is(in[k], "template") && out.empty() && k + 1 < in.size() && Is(in[k + 1], "<")) {
      k = PastGroup(in, k + 1, in.size());
    } else {
      out.push_back(in[k++]);
    }
  }
  return out;
}

// The first token at the top level (outside () and [], and with `angles`
// outside template arguments) for which `match` holds, from `from`;
// t.size() when none.
template <typename Match>
size_t FindTop(const Tokens& t, size_t from, Match match, bool angles = false) {
  for (size_t k = from; k < t.size();) {
    if (match(k)) return k;
    const bool group =
        Is(t[k], "(") || Is(t[k], "[") || (angles && Is(t[k], "<") && !(k > 0 && Is(t[k - 1], "operator")));
    k = group ? PastGroup(t, k, t.size()) : k + 1;
  }
  return t.size();
}

size_t FindTop(const Tokens& t, std::string_view text, size_t from = 0, bool angles = false) {
  return FindTop(
      t, from,
      [&](size_t k) {
        // operator= names a function, it assigns nothing
        return Is(t[k], text) && !(k > 0 && Is(t[k - 1], "operator"));
      },
      angles);
}

bool HasTop(const Tokens& t, std::string_view text) { return FindTop(t, text) < t.size(); }

bool IsClassKey(const Token& t) { return Is(t, "class") || Is(t, "struct") || Is(t, "union") || Is(t, "enum"); }

// Whether a declaration's specifiers and declarator make an object that
// cannot change: the tokens before the name, template arguments left out.
bool ConstObject(const Tokens& t, size_t nameAt) {
  Tokens declared;
  for (size_t k = 0; k < nameAt;) {
    if (Is(t[k], "<")) {
      k = PastGroup(t, k, nameAt);
      continue;
    }
    declared.push_back(t[k++]);
  }
  // A reference names an object held elsewhere.
  for (const Token& x : declared)
    if (Is(x, "&") || Is(x, "&&") || Is(x, "constexpr")) return true;
  size_t star = declared.size();
  for (size_t k = 0; k < declared.size(); ++k)
    if (Is(declared[k], "*")) star = k;
  for (size_t k = star == declared.size() ? 0 : star + 1; k < declared.size(); ++k)
    if (Is(declared[k], "const")) return true;
  return false;
}

// The first item of a parameter list or initialiser, tokens [from, to):
// true when it reads as a parameter (a type, perhaps with a name), false
// when as a value. A lone name counts as a value.
bool LooksLikeParameter(const Tokens& t, size_t from, size_t to) {
  if (from == to) return true;  // ()
  static const std::set<std::string> kTypeWords = {"void",     "bool",     "char",   "int",    "unsigned", "signed",
                                                   "short",    "long",     "float",  "double", "auto",     "const",
                                                   "volatile", "typename", "struct", "class",  "enum"};
  const size_t end = std::min(to, FindTop(
                                      t, from, [&](size_t k) { return Is(t[k], ",") || Is(t[k], "="); }, true));
  if (!IsWord(t[from])) return false;  // a literal, &x, *p, {...}
  size_t words = 0;
  bool typeish = false;
  for (size_t k = from; k < end; ++k) {
    const Token& x = t[k];
    if (IsWord(x)) {
      ++words;
      if (kTypeWords.count(x.Text)) typeish = true;
    } else if (Is(x, "<") || Is(x, "[")) {
      k = PastGroup(t, k, end) - 1;  // template arguments, an array's bound
      typeish = true;
    } else if (Is(x, "::") || Is(x, "*") || Is(x, "&") || Is(x, "&&") || Is(x, "...")) {
      typeish = true;
    } else {
      return false;  // an operator, a call, a braced value
    }
  }
  return typeish || words >= 2;
}

struct Declared {
  size_t Line;
  std::string Name;
};

// The variables a declaration (without its `;`) makes that can change; a
// function's declaration makes none.
std::vector<Declared> MutableVariables(const Tokens& raw) {
  Tokens t = Plain(raw);
  // Access labels of a class.
  while (t.size() >= 2 && (Is(t[0], "public") || Is(t[0], "private") || Is(t[0], "protected")) && Is(t[1], ":"))
    t.erase(t.begin(), t.begin() + 2);
  std::vector<Declared> found;
  if (t.empty() || !IsWord(t[0])) return found;
  static const std::set<std::string> kNoObject = {"using",     "typedef", "template", "static_assert", "friend",
                                                  "namespace", "extern",  "export",   "module",        "import",
                                                  "concept",   "asm",     "return"};
  if (kNoObject.count(t[0].Text)) return found;
  for (const Token& x : t)
    if (Is(x, "constexpr") || Is(x, "consteval") || Is(x, "operator")) return found;
  if (IsClassKey(t[0])) {
    // struct X; struct X {...}; struct X {...} a, b; or an elaborated type
    // (struct stat s;).
    size_t k = 1;
    if (k < t.size() && (Is(t[k], "class") || Is(t[k], "struct"))) ++k;  // enum class
    const size_t body = FindTop(t, k, [&](size_t j) { return t[j].K == Token::Body; });
    size_t words = 0;
    for (size_t j = k; j < body && !Is(t[j], ":"); ++j)
      if (IsWord(t[j]) && !Is(t[j], "final") && !(j > 0 && Is(t[j - 1], "::"))) ++words;
    if (body == t.size() && words <= 1) return found;  // declares the class only
    if (body < t.size() && words <= 1) {
      // The class's definition; what follows it declares objects of it.
      if (body + 1 == t.size()) return found;
      Tokens rest(t.begin() + static_cast<std::ptrdiff_t>(body + 1), t.end());
      rest.insert(rest.begin(), Token{Token::Word, "_class_", t[0].Line});
      if (std::any_of(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(body),
                      [](const Token& x) { return Is(x, "const"); }))
        rest.insert(rest.begin(), Token{Token::Word, "const", t[0].Line});
      return MutableVariables(rest);
    }
  }
  // The first declarator: its name, then what follows it.
  const size_t assign = FindTop(
      t, 0,
      [&](size_t k) {
        return (Is(t[k], "=") && !(k > 0 && Is(t[k - 1], "operator"))) || t[k].K == Token::Body || Is(t[k], ",");
      },
      true);
  const size_t paren = FindTop(t, "(", 0, true);
  const size_t bracket = FindTop(t, "[", 0, true);
  size_t nameAt = t.size();
  size_t after = assign;  // where the declarator's initialiser or the next one begins
  if (paren < assign && paren < bracket) {
    const size_t close = PastGroup(t, paren, t.size());
    // (*p), (&r), (Class::*p)
    size_t inner = paren + 1;
    while (inner + 1 < close && IsWord(t[inner]) && Is(t[inner + 1], "::")) inner += 2;
    if (inner < close && (Is(t[inner], "*") || Is(t[inner], "&") || Is(t[inner], "&&"))) {
      // A declarator in parentheses: a pointer to a function or an array.
      size_t name = t.size();
      for (size_t k = paren + 1; k + 1 < close; ++k) {
        if (Is(t[k], "(")) return found;  // a function returning a pointer
        if (IsWord(t[k]) && !Is(t[k], "const")) name = k;
      }
      if (name == t.size()) return found;
      size_t star = paren;
      for (size_t k = paren; k < name; ++k)
        if (Is(t[k], "*")) star = k;
      for (size_t k = star + 1; k < name; ++k)
        if (Is(t[k], "const")) return found;
      found.push_back({t[name].Line, t[name].Text});
      return found;
    }
    if (paren < 2 || !IsWord(t[paren - 1])) return found;  // a call, a macro
    for (size_t k = 0; k + 1 < paren; ++k)
      if (Is(t[k], "void") && !(k + 1 < paren - 1 && Is(t[k + 1], "*"))) return found;
    // After the parentheses: qualifiers of a function?
    if (close < t.size()) {
      const Token& q = t[close];
      if (Is(q, "const") || Is(q, "noexcept") || Is(q, "override") || Is(q, "final") || Is(q, "->") || Is(q, "=") ||
          Is(q, "&") || Is(q, "&&") || Is(q, "volatile") || Is(q, "throw"))
        return found;
    }
    if (LooksLikeParameter(t, paren + 1, close - 1)) return found;
    nameAt = paren - 1;
    after = close;
  } else {
    const size_t end = std::min(assign, bracket);
    for (size_t k = end; k > 0; --k)
      if (IsWord(t[k - 1]) && !Is(t[k - 1], "const") && !Is(t[k - 1], "volatile")) {
        nameAt = k - 1;
        break;
      }
    if (nameAt == t.size() || nameAt == 0) return found;  // one word: no declaration
  }
  if (!ConstObject(t, nameAt)) {
    std::string name = t[nameAt].Text;
    for (size_t k = nameAt; k >= 2 && Is(t[k - 1], "::") && IsWord(t[k - 2]); k -= 2)
      name = t[k - 2].Text + "::" + name;
    found.push_back({t[nameAt].Line, name});
  }
  // Further declarators: int a = 1, *b, c[2];
  bool baseConst = false;
  for (size_t k = 0; k < nameAt && !Is(t[k], "*") && !Is(t[k], "&"); ++k)
    if (Is(t[k], "const")) baseConst = true;
  for (size_t k = FindTop(t, ",", after); k < t.size(); k = FindTop(t, ",", k + 1)) {
    const size_t end = FindTop(t, k + 1, [&](size_t j) {
      return Is(t[j], "=") || Is(t[j], ",") || Is(t[j], "[") || Is(t[j], "(") || t[j].K == Token::Body;
    });
    size_t name = end;
    bool star = false, starConst = false;
    for (size_t j = k + 1; j < end; ++j) {
      if (Is(t[j], "*")) star = true, starConst = false;
      if (Is(t[j], "const") && star) starConst = true;
      if (IsWord(t[j]) && !Is(t[j], "const")) name = j;
    }
    if (name == end) continue;
    if (!(star ? starConst : baseConst)) found.push_back({t[name].Line, t[name].Text});
  }
  return found;
}

enum class Scope { Namespace, Class, Function, Init };

struct Open {
  Scope Kind;
  std::string Function;  // the function a Function scope belongs to
  Tokens Statement;      // since the last ;, { or } of this scope
  bool Lambda = false;   // a lambda's body inside a declaration
};

// Whether a statement before "{" at namespace or class scope begins a
// function's body.
bool FunctionHead(const Tokens& raw) {
  const Tokens t = Plain(raw);
  const size_t paren = FindTop(t, "(", 0, true);
  if (paren == t.size() || FindTop(t, "=", 0, true) < paren) return false;
  for (size_t k = 0; k < paren; ++k)
    if (IsClassKey(t[k]) && !(k > 0 && Is(t[k - 1], "enum"))) {
      // struct X : Base(...)? no: a class head holds no call before its body
      return false;
    }
  const size_t close = PastGroup(t, paren, t.size());
  // What may stand between a function's parameters and its body.
  for (size_t k = close; k < t.size(); ++k) {
    const Token& x = t[k];
    if (Is(x, "->") || Is(x, ":")) return true;  // trailing type, member initialisers
    if (Is(x, "(")) {
      k = PastGroup(t, k, t.size()) - 1;  // noexcept(...)
      continue;
    }
    if (!(Is(x, "const") || Is(x, "noexcept") || Is(x, "override") || Is(x, "final") || Is(x, "mutable") ||
          Is(x, "&") || Is(x, "&&") || Is(x, "volatile") || Is(x, "try")))
      return false;
  }
  return true;
}

std::string FunctionName(const Tokens& raw) {
  const Tokens t = Plain(raw);
  const size_t paren = FindTop(t, "(", 0, true);
  std::string name;
  for (size_t k = paren; k > 0; --k) {
    const Token& x = t[k - 1];
    if (!(IsWord(x) || Is(x, "::") || Is(x, "~"))) break;
    if (IsWord(x) && !name.empty() && !name.starts_with("::") && !name.starts_with("~")) break;
    name = x.Text + name;
  }
  return name;
}

// A "{" inside an initialiser that opens a lambda's body.
bool LambdaBody(const Tokens& t) {
  if (t.empty()) return false;
  const Token& last = t.back();
  if (Is(last, ")") || Is(last, "]") || Is(last, "mutable") || Is(last, "noexcept")) return true;
  for (size_t k = t.size(); k > 0 && k + 8 > t.size(); --k)
    if (Is(t[k - 1], "->")) return true;
  return false;
}

// The variables in one source that outlive a call and can change: at
// namespace scope, inline static members, the statics of functions
// (named Function()::name).
std::vector<Declared> MutableGlobals(std::string_view source) {
  const Tokens tokens = Lex(source);
  std::vector<Declared> found;
  std::vector<Open> stack{{Scope::Namespace, "", {}}};
  auto functionStatic = [&](Open& o) {
    const size_t at = FindTop(o.Statement, "static");
    if (at == o.Statement.size()) return;
    Tokens decl(o.Statement.begin() + static_cast<std::ptrdiff_t>(at + 1), o.Statement.end());
    for (const Declared& d : MutableVariables(decl)) found.push_back({d.Line, o.Function + "()::" + d.Name});
    o.Statement.clear();
  };
  auto finish = [&](Open& o) {
    if (o.Kind == Scope::Namespace) {
      for (const Declared& d : MutableVariables(o.Statement)) found.push_back(d);
    } else if (o.Kind == Scope::Class) {
      const Tokens t = Plain(o.Statement);
      if (HasTop(t, "static") && HasTop(t, "inline"))
        for (const Declared& d : MutableVariables(t)) found.push_back(d);
    } else if (o.Kind == Scope::Function) {
      functionStatic(o);
    }
    o.Statement.clear();
  };
  for (const Token& tok : tokens) {
    Open& cur = stack.back();
    if (Is(tok, "{")) {
      Scope kind = Scope::Init;
      bool lambda = false;
      std::string function = cur.Function;
      const Tokens& st = cur.Statement;
      const Tokens plain = Plain(st);
      if (cur.Kind == Scope::Function) {
        functionStatic(cur);
        kind = !plain.empty() && IsClassKey(plain[0]) && !HasTop(plain, "=") && !HasTop(plain, "(") ? Scope::Class
                                                                                                    : Scope::Function;
      } else if (cur.Kind == Scope::Init) {
        lambda = LambdaBody(st);
        kind = lambda ? Scope::Function : Scope::Init;
      } else if (!plain.empty() && (Is(plain[0], "namespace") ||
                                    (plain.size() >= 2 && Is(plain[0], "inline") && Is(plain[1], "namespace")) ||
                                    (plain.size() == 2 && Is(plain[0], "extern") && plain[1].K == Token::Literal))) {
        kind = Scope::Namespace;
      } else if (FunctionHead(st)) {
        // Member initialisers in braces ({} after a name) come before the body.
        const size_t colon = FindTop(plain, ":", PastGroup(plain, FindTop(plain, "(", 0, true), plain.size()));
        const bool memberInit =
            colon < plain.size() && !plain.empty() && !Is(plain.back(), ")") && plain.back().K != Token::Body;
        kind = memberInit ? Scope::Init : Scope::Function;
        if (!memberInit) function = FunctionName(st);
      } else if (HasTop(plain, "=")) {
        lambda = LambdaBody(st);
        kind = lambda ? Scope::Function : Scope::Init;
      } else if (std::any_of(plain.begin(), plain.end(), [](const Token& x) { return IsClassKey(x); })) {
        kind = Scope::Class;
      }
      stack.push_back({kind, function, {}, lambda});
      continue;
    }
    if (Is(tok, "}")) {
      if (stack.size() == 1) continue;  // unbalanced: ignore
      const Scope closed = stack.back().Kind;
      const bool lambda = stack.back().Lambda;
      stack.pop_back();
      Open& parent = stack.back();
      // A namespace, a function's body or a block ends a statement; a
      // class, an initialiser or a lambda stands inside one.
      const bool blockEnds = !lambda && (closed == Scope::Namespace || closed == Scope::Function ||
                                         (parent.Kind == Scope::Function && closed == Scope::Class));
      if (blockEnds)
        parent.Statement.clear();
      else
        parent.Statement.push_back({Token::Body, "{}", tok.Line});
      continue;
    }
    if (Is(tok, ";")) {
      finish(cur);
      continue;
    }
    cur.Statement.push_back(tok);
  }
  return found;
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The product's folders: the door and the programs beside it.
constexpr const char* kProductFolders[] = {"base",    "platform", "door",  "screen", "players", "nodes",
                                           "session", "engine",   "world", "server", "tools"};

// docs/ARCHITECTURE.md, section State: its table rows, file -> names (the
// first cell names the file, the second its variables, each in backticks).
std::map<std::string, std::set<std::string>> ListedState() {
  std::map<std::string, std::set<std::string>> listed;
  std::ifstream in(fs::path(ZOX_SOURCE_DIR) / "docs" / "ARCHITECTURE.md");
  bool inState = false;
  auto ticked = [](const std::string& cell) {
    std::vector<std::string> words;
    for (size_t a = cell.find('`'); a != std::string::npos; a = cell.find('`', a + 1)) {
      const size_t b = cell.find('`', a + 1);
      if (b == std::string::npos) break;
      words.push_back(cell.substr(a + 1, b - a - 1));
      a = b;
    }
    return words;
  };
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("## ")) inState = line == "## State";
    if (!inState || !line.starts_with("|")) continue;
    std::vector<std::string> cells;
    for (size_t a = 1, b; (b = line.find('|', a)) != std::string::npos; a = b + 1)
      cells.push_back(line.substr(a, b - a));
    if (cells.size() < 3) continue;
    const auto files = ticked(cells[0]);
    if (files.size() != 1) continue;
    for (const std::string& name : ticked(cells[1])) listed[files[0]].insert(name);
  }
  return listed;
}

}  // namespace

TEST(State, TheScannerFindsWhatOutlivesACallAndCanChange) {
  struct Case {
    const char* Source;
    std::vector<std::string> Found;
  } cases[] = {
      // At namespace scope.
      {"namespace a { int gX = 0; bool gY; }", {"gX", "gY"}},
      {"namespace { std::vector<std::string> gArgs{\"zoxzub\"}; }", {"gArgs"}},
      {"std::map<int, std::string> gDevices;", {"gDevices"}},
      {"Machine* gMachine = nullptr; const char* gName = \"x\";", {"gMachine", "gName"}},
      {"volatile sig_atomic_t gHangup = 0; std::atomic<bool> gStop{false};", {"gHangup", "gStop"}},
      {"void (*gBeforeReplace)() = nullptr; void (* const kHook)() = F;", {"gBeforeReplace"}},
      {"std::mt19937 gen(1997); int gA = 1, *gB, gC[4];", {"gen", "gA", "gB", "gC"}},
      {"constinit int gCount = 0; inline std::string gText;", {"gCount", "gText"}},
      {"int Foo::sCount = 0; int Foo::*gM = nullptr; void (Foo::*gCall)(int) = nullptr;",
       {"Foo::sCount", "gM", "gCall"}},
      {"struct { int A; } gAnon; struct stat gStat{};", {"gAnon", "gStat"}},
      {"extern \"C\" { int gC; }", {"gC"}},
      {"std::array<int, 4> gFds = [] { std::array<int, 4> a{}; return a; }();", {"gFds"}},
      // Constants, declarations and functions.
      {"const int kA = 1; constexpr int kB = 2; const char* const kC = \"c\"; static const std::string kD;", {}},
      {"const Room kRoom{.Location = \"Hafen\", .Cells = {{Go, {1}}}};", {}},
      {"constinit const std::array<int, 2> kE = {{1, 2}}; int& gRef = gX;", {}},
      {"extern DoorState gDoor; int F(int a); void G(Foo); std::string H(const std::string& s, int n = 3);", {}},
      {"std::string Trim(std::string_view s); double M(const uint8_t b[4]); int F(int n, T* out = nullptr);", {}},
      {"Pc& ThePc(); [[noreturn]] void Halt(int code); ComDriver* Select(); int F() noexcept;", {}},
      {"std::span<const Room* const> Rooms(); bool operator==(const A&, const A&); auto F() -> int;", {}},
      {"using X = int; typedef int Y; namespace fs = std::filesystem; template <class T> T Z(T t);", {}},
      {"struct A; struct B { int X = 0; static int sY; std::string Z; }; enum class E : uint8_t { A = 1 };", {}},
      {"enum : uint8_t { kNone = 0, kSome = 1 }; static_assert(sizeof(int) == 4);", {}},
      {"int F(int a) { int x = a; return x; } void G() { int y{1}; }", {}},
      {"Foo::Foo(int a) : A_(a), B_{a} { int c = 1; } Foo::~Foo() {}", {}},
      {"class C { public: static inline int sCount = 0; static inline const int kMax = 3; };", {"sCount"}},
      // The statics of functions, lambdas included.
      {"Clock& SystemClock() { static RealClock real; return real; }", {"SystemClock()::real"}},
      {"int Next() { static int n = 0; static const int kMax = 9; static constexpr int kMin = 1; return ++n; }",
       {"Next()::n"}},
      {"const T& Table() { static const std::array<E, 3> t = {{a, b, c}}; return t; }", {}},
      {"std::mt19937& Generator() { static std::mt19937 gen(1997); return gen; }", {"Generator()::gen"}},
      {"Registry& Reg() { static Registry reg = [] { Registry r; return r; }(); return reg; }", {"Reg()::reg"}},
      {"const auto kF = [](int a) { static int calls; return a + calls++; };", {"()::calls"}},
      {"void F() { if (x) { static bool once = true; } for (int i = 0; i < 2; ++i) {} }", {"F()::once"}},
      {"struct D : Base { void Select() override { static Foo d{1, 2}; } };", {"Select()::d"}},
      {"void F() { struct L { static void G(); }; auto n = static_cast<int>(x); }", {}},
      // Comments, texts and the preprocessor say nothing.
      {"// int gX;\n/* bool gY; */ const char* const kT = \"int gZ;\";\n#define X int gW;\n", {}},
      {"const char* const kRaw = R\"(int gX; \" })\";", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    for (const auto& d : MutableGlobals(c.Source)) names.push_back(d.Name);
    EXPECT_EQ(names, c.Found) << c.Source;
  }
  const auto lines = MutableGlobals("namespace a {\n// x\nint gX;\n}\n");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Line, 3u);
}

TEST(State, EveryMutableGlobalIsListedWithItsReason) {
  const auto listed = ListedState();
  ASSERT_FALSE(listed.empty()) << "docs/ARCHITECTURE.md has no State section with its table";
  std::map<std::string, std::set<std::string>> seen;
  size_t files = 0;
  for (const char* dir : kProductFolders) {
    const fs::path root = fs::path(ZOX_SOURCE_DIR) / dir;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
      const auto ext = e.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      ++files;
      const std::string file = fs::relative(e.path(), ZOX_SOURCE_DIR).generic_string();
      for (const Declared& d : MutableGlobals(ReadWhole(e.path()))) {
        seen[file].insert(d.Name);
        const auto it = listed.find(file);
        if (it == listed.end() || !it->second.count(d.Name))
          ADD_FAILURE() << file << ":" << d.Line << ": " << d.Name
                        << " outlives a call and can change: fold it into the door or the session state, make it "
                           "a constant, or list it with its reason in docs/ARCHITECTURE.md (State)";
      }
    }
  }
  EXPECT_GT(files, 200u);
  for (const auto& [file, names] : listed)
    for (const std::string& name : names)
      if (!seen[file].count(name))
        ADD_FAILURE() << "docs/ARCHITECTURE.md (State) lists " << name << " in " << file
                      << ", which has no such variable now: mend the row";
}
