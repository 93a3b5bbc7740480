#!/usr/bin/env python3
"""Rewrites room tables from the builder calls to the constant form.

    tools/convert_tables.py FILE...

Text({...}) -> {Text, {...}}, TextNl({...}) -> {TextNl, {...}},
Lines({...}) -> {.Lines = {...}}, Objects({...}) -> {.Objects = {...}},
Objects(V, {...}) -> {.Verbs = V, .Objects = {...}},
When(f, S) -> {.When = f, ...S}, `const Room kX{` -> `constexpr Room kX{`,
`const Action kX =` -> `constexpr Cell kX =`, `std::string(kPromptDu)` ->
`kPromptDu`. Continuation lines keep their place against the text they
were aligned to. Only() and Also() are left for the hand.
"""
import re
import sys

NAMES = ("Text", "TextNl", "Lines", "Objects", "When")


def skip(text, i):
    """The index after a string, character literal or comment at i, or i."""
    c = text[i]
    if c == '"' or c == "'":
        j = i + 1
        while text[j] != c:
            j += 2 if text[j] == "\\" else 1
        return j + 1
    if text.startswith("//", i):
        return text.index("\n", i)
    if text.startswith("/*", i):
        return text.index("*/", i) + 2
    return i


def close_of(text, open_at):
    """The index of the bracket closing the one at open_at."""
    depth = 0
    i = open_at
    while True:
        j = skip(text, i)
        if j != i:
            i = j
            continue
        c = text[i]
        if c in "({[":
            depth += 1
        elif c in ")}]":
            depth -= 1
            if depth == 0:
                return i
        i += 1


def split_args(text, open_at, close_at):
    """The top-level arguments between the brackets: (start, end) each."""
    args = []
    depth = 0
    start = open_at + 1
    i = start
    while i < close_at:
        j = skip(text, i)
        if j != i:
            i = j
            continue
        c = text[i]
        if c in "({[":
            depth += 1
        elif c in ")}]":
            depth -= 1
        elif c == "," and depth == 0:
            args.append((start, i))
            start = i + 1
        i += 1
    args.append((start, close_at))
    return args


def calls(text):
    """(start, name, open paren) of every call of NAMES, outside strings."""
    found = []
    i = 0
    pat = re.compile(r"(?<![\w:.])(?:engine::)?(%s)\(" % "|".join(NAMES))
    while i < len(text):
        j = skip(text, i)
        if j != i:
            i = j
            continue
        m = pat.match(text, i)
        if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] in "_:.")):
            found.append((i, m.group(1), m.end() - 1))
            i = m.end()
            continue
        i += 1
    return found


def column(text, at):
    return at - (text.rfind("\n", 0, at) + 1)


def shift(segment, delta, over):
    """Moves the lines after the first of segment by delta columns, those
    indented deeper than `over`."""
    lines = segment.split("\n")
    for k in range(1, len(lines)):
        line = lines[k]
        indent = len(line) - len(line.lstrip(" "))
        if line.strip() and indent > over:
            lines[k] = " " * max(0, indent + delta) + line[indent:]
    return "\n".join(lines)


def rewrite(text, start, name, paren):
    close = close_of(text, paren)
    args = split_args(text, paren, close)
    col = column(text, start)
    old_len = paren + 1 - start
    body = lambda a: text[a[0]:a[1]]
    if name in ("Text", "TextNl", "Lines") or (name == "Objects" and len(args) == 1):
        arg = body(args[0])
        prefix = {"Text": "{Text, ", "TextNl": "{TextNl, ", "Lines": "{.Lines = ", "Objects": "{.Objects = "}[name]
        if text.startswith("engine::", start) and name in ("Text", "TextNl"):
            prefix = "{engine::" + name + ", "
        block = arg.startswith("{\n") or re.match(r"\{\s*\n", arg)
        delta = 0 if block else len(prefix) - old_len
        return start, close + 1, prefix + shift(arg, delta, col) + "}"
    if name == "Objects":
        verbs, rows = body(args[0]), body(args[1])
        if "\n" in rows.split("{")[0]:  # the rows on a line of their own
            rows = rows.lstrip()
            row_col = column(text, args[1][1] - len(rows))
            new = "{.Verbs = " + verbs + ",\n" + " " * (col + 1) + ".Objects =\n" + " " * (col + 5)
            return start, close + 1, new + shift(rows, col + 5 - row_col, col) + "}"
        new_prefix = "{.Verbs = " + verbs + ", .Objects = "
        rows = rows.lstrip()
        old_rows_col = column(text, args[1][1] - len(rows))
        delta = col + len(new_prefix) - old_rows_col
        return start, close + 1, new_prefix + shift(rows, delta, col) + "}"
    if name == "When":
        cond, sec = body(args[0]).strip(), body(args[1])
        stripped = sec.lstrip()
        sec_at = args[1][1] - len(stripped)
        assert stripped.startswith("{."), stripped[:40]
        if "\n" in sec[: len(sec) - len(stripped)]:
            new = "{.When = " + cond + ",\n" + " " * (col + 1)
            delta = (col + 1) - (column(text, sec_at) + 1)
        else:
            new = "{.When = " + cond + ", "
            delta = (col + len(new)) - (column(text, sec_at) + 1)
        return start, close + 1, new + shift(stripped[1:], delta, col)
    raise ValueError(name)


def convert(text):
    while True:
        found = calls(text)
        if not found:
            break
        start, name, paren = found[-1]
        a, b, new = rewrite(text, start, name, paren)
        text = text[:a] + new + text[b:]
    text = re.sub(r"(?m)^(\s*)const Room (k\w+\s*\{)", r"\1constexpr Room \2", text)
    text = re.sub(r"(?m)^(\s*)const engine::Room (k\w+\s*[{=])", r"\1constexpr engine::Room \2", text)
    text = re.sub(r"(?m)^(\s*)const Action (k\w+ =)", r"\1constexpr Cell \2", text)
    text = re.sub(r"std::string\((kPrompt\w*|kLocation)\)", r"\1", text)
    return text


def main():
    for path in sys.argv[1:]:
        with open(path) as f:
            old = f.read()
        new = convert(old)
        if new != old:
            with open(path, "w") as f:
                f.write(new)
            print("converted", path)


if __name__ == "__main__":
    main()
