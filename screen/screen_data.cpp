// The constant texts and animations of the screen furniture (code page 437).
#include "screen/screen_data.h"

namespace screen {

// Pairs a plain text with an ANSI drawing for each prompt. ShowStaticPrompt centres Plain when the
// caller has no ANSI or Ansi is empty, as in the third entry; otherwise it sends Ansi as it
// stands, so the drawing positions itself: ESC[26C from column 1 starts the text in column 27. The
// numbers beside the entries count from 1, the index from 0. PressEnter draws with Random(14) and
// the index is not checked, so that number and the array size must change together. Literals are
// split after \xff because a following D or B would be read as part of the hex escape.
constinit const std::array<StaticPrompt, 14> kStaticPrompts = {{
    // 1
    {"PRESS ENTER",
     "\x1b[26C\x1b[1mp\x1b[0mR\x1b[1;30mESS\x1b[0m \x1b[1me\x1b[0mN"
     "\x1b[1;30mTER\x1b[0m"},
    // 2
    {"FU** ENTER",
     "\x1b[26C\x1b[1mF\x1b[34mU\x1b[0;34m**\x1b[37m \x1b[1mE\x1b[34mN"
     "\x1b[0;34mTER\x1b[37m"},
    // 3
    {"SiEHST DU DiE GROSSE TASTE?", ""},
    // 4
    {"SMASH ENTER",
     "\x1b[26C\x1b[1;37mS\x1b[32mM\x1b[0;32mASH\x1b[37m \x1b[1mE\x1b[32mN"
     "\x1b[0;32mTER\x1b[37m"},
    // 5
    {"RAVE ON ENTER",
     "\x1b[26C\x1b[1mR\x1b[35mA\x1b[0;35mVE\x1b[37m \x1b[1mO\x1b[35mN"
     "\x1b[0m \x1b[1mE\x1b[35mN\x1b[0;35mTER\x1b[37m"},
    // 6
    {"SNAKE ON ENTER",
     "\x1b[26C\x1b[1mS\x1b[33mN\x1b[30mAKE\x1b[0m \x1b[1mO\x1b[33mN\x1b[0m "
     "\x1b[1mE\x1b[33mN\x1b[30mTER\x1b[0m"},
    // 7
    {"HiT ENTER",
     "\x1b[26C\x1b[31mh\x1b[1mi\x1b[37mT\x1b[0m \x1b[31me\x1b[1mN\x1b[37mTE"
     "R\x1b[0m"},
    // 8
    {"ENTER DRUECKEN!!",
     "\x1b[26C\x1b[1;32mS\x1b[34mH\x1b[32mO\x1b[34mT\x1b[0m \x1b[1;32mE"
     "\x1b[34mN\x1b[32mT\x1b[34mE\x1b[32mR\x1b[0m"},
    // 9
    {"SHOT ENTER",
     "\x1b[26CS\x1b[1;30mhav\x1b[37mE\x1b[0m E\x1b[1;30mnte\x1b[37mR\x1b[0m"},
    // 10
    {"SHAVE ENTER",
     "\x1b[26CS\x1b[1;30mhav\x1b[37mE\x1b[0m E\x1b[1;30mnte\x1b[37mR\x1b[0m"},
    // 11
    {"ENTA",
     "\x1b[26C\x1b[1mE\x1b[31mN\x1b[0;31mTA\x1b[37m"},
    // 12
    {"\xfe pReZZ eNTHa \xfe",
     "\x1b[26C\x1b[0;1;34m\xfe\x1b[C\x1b[37mp\x1b[36mR\x1b[34me\x1b[0;34mZZ"
     "\x1b[C\x1b[1;37me\x1b[36mN\x1b[34mT\x1b[0;34mHa\x1b[C\x1b[1m\xfe"
     "\x1b[1D\xfe\x1b[0m"},
    // 13
    {"\xfe HiT Da eNTHa KeY \xfe",
     "\x1b[26C\x1b[0;35m\xfe\x1b[C\x1b[1;37mH\x1b[35miT\x1b[C\x1b[37mD"
     "\x1b[35ma\x1b[C\x1b[37me\x1b[35mNTHa\x1b[C\x1b[37mK\x1b[35meY\x1b[C"
     "\x1b[0;35m\xfe\x1b[3D\x1b[1mY\x1b[0m"},
    // 14
    {"\xfe[ PuSH\xff"
     "Da eNTeR\xff"
     "BuTToN ]\xfe",
     "\x1b[26C\x1b[0;32m\xfe[\x1b[C\x1b[1mP\x1b[0;32muS\x1b[1mH\x1b[37m\xff"
     "\x1b[32mD\x1b[0;32ma\x1b[C\x1b[1me\x1b[0;32mNTe\x1b[1mR\x1b[37m\xff"
     "\x1b[32mB\x1b[0;32muTTo\x1b[1mN\x1b[C\x1b[0;32m]\xfe\x1b[4D\x1b[1mN"
     "\x1b[0m"},
}};

namespace {

// A highlight runs along the phrase, then the phrase fades.
constexpr std::string_view kAnimation1[] = {
    "\x1b[255D\x1b[21C\x1b[0;1;37mh\x1b[0;36mit%enter%now%please%dear%lucy"
    "\x1b[0m",
    "\x1b[21C\x1b[0mh\x1b[1mi\x1b[0;36mt%enter%now%please%dear%lucy\x1b[0m",
    "\x1b[21C\x1b[0;1;30mh\x1b[0mi\x1b[1mt\x1b[0;36m%enter%now%please%dear%"
    "lucy\x1b[0m",
    "\x1b[21C\x1b[0;36mh\x1b[1;30mi\x1b[0mt\x1b[1m%\x1b[0;36menter%now%plea"
    "se%dear%lucy\x1b[0m",
    "\x1b[21C\x1b[0;36mhi\x1b[1;30mt\x1b[0m%\x1b[1me\x1b[0;36mnter%now%plea"
    "se%dear%lucy\x1b[0m",
    "\x1b[21C\x1b[0;36mhit\x1b[1;30m%\x1b[0me\x1b[1mn\x1b[0;36mter%now%plea"
    "se%dear%lucy\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%\x1b[1;30me\x1b[0mn\x1b[1mt\x1b[0;36mer%now%plea"
    "se%dear%lucy\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%e\x1b[1;30mn\x1b[0mt\x1b[1me\x1b[0;36mr%now%plea"
    "se%dear%lucy\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%en\x1b[1;30mt\x1b[0me\x1b[1mr\x1b[0;36m%now%plea"
    "se%dear%lucy\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%ent\x1b[1;30me\x1b[0mr\x1b[1m%\x1b[0;36mnow%plea"
    "se%dear%lucy\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%ente\x1b[1;30mr\x1b[0m%\x1b[1mn\x1b[0;36mow%plea"
    "se%dear%lucy\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%enter\x1b[1;30m%\x1b[0mn\x1b[1mo\x1b[0;36mw%plea"
    "se%dear%lucy\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%enter%\x1b[1;30mn\x1b[0mo\x1b[1mw\x1b[0;36m%plea"
    "se%dear%lucy\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%enter%n\x1b[1;30mo\x1b[0mw\x1b[1m%\x1b[0;36mplea"
    "se%dear%lucy\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%enter%no\x1b[1;30mw\x1b[0m%\x1b[1mp\x1b[0;36mlea"
    "se%dear%lucy\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%enter%now\x1b[1;30m%\x1b[0mp\x1b[1ml\x1b[0;36mea"
    "se%dear%lucy\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%enter%now%\x1b[1;30mp\x1b[0ml\x1b[1me\x1b[0;36ma"
    "se%dear%lucy\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%enter%now%p\x1b[1;30ml\x1b[0me\x1b[1ma\x1b[0;36m"
    "se%dear%lucy\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%enter%now%pl\x1b[1;30me\x1b[0ma\x1b[1ms"
    "\x1b[0;36me%dear%lucy\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%enter%now%ple\x1b[1;30ma\x1b[0ms\x1b[1me"
    "\x1b[0;36m%dear%lucy\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%enter%now%plea\x1b[1;30ms\x1b[0me\x1b[1m%"
    "\x1b[0;36mdear%lucy\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%enter%now%pleas\x1b[1;30me\x1b[0m%\x1b[1md"
    "\x1b[0;36mear%lucy\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%enter%now%please\x1b[1;30m%\x1b[0md\x1b[1me"
    "\x1b[0;36mar%lucy\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%enter%now%please%\x1b[1;30md\x1b[0me\x1b[1ma"
    "\x1b[0;36mr%lucy\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%enter%now%please%d\x1b[1;30me\x1b[0ma\x1b[1mr"
    "\x1b[0;36m%lucy\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%enter%now%please%de\x1b[1;30ma\x1b[0mr\x1b[1m%"
    "\x1b[0;36mlucy\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%enter%now%please%dea\x1b[1;30mr\x1b[0m%\x1b[1ml"
    "\x1b[0;36mucy\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%enter%now%please%dear\x1b[1;30m%\x1b[0ml\x1b[1mu"
    "\x1b[0;36mcy\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%enter%now%please%dear%\x1b[1;30ml\x1b[0mu\x1b[1m"
    "c\x1b[0;36my\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%enter%now%please%dear%l\x1b[1;30mu\x1b[0mc"
    "\x1b[1my\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%enter%now%please%dear%lu\x1b[1;30mc\x1b[0my"
    "\x1b[0m",
    "\x1b[21C\x1b[0;36mhit%enter%now%please%dear%luc\x1b[1;30my\x1b[0m",
    "\x1b[21C\x1b[0;1;34mhit%enter%now%please%dear%lucy\x1b[0m",
    "\x1b[21C\x1b[0;34mhit%enter%now%please%dear%lucy\x1b[0m",
    "\x1b[21C\x1b[0;1;30mhit%enter%now%please%dear%lucy\x1b[0m",
    "\x1b[21C\x1b[0;1;30mh t e t r n w p e s % e r l c\x1b[0m",
    "\x1b[21C\x1b[0m",
};

// The prompt jumps right in growing steps and runs back, leaving copies.
constexpr std::string_view kAnimation2[] = {
    "\x1b[21C\x1b[1m[PReSS eNTeR]\x1b[0m",
    "\x1b[21C\x1b[1;30m[\x1b[37m[PReSS eNTeR]\x1b[0m",
    "\x1b[21C \x1b[1;30m[ \x1b[37m[PReSS eNTeR]\x1b[0m",
    "\x1b[21C   \x1b[1;30m[PR \x1b[37m[PReSS eNTeR]\x1b[0m",
    "\x1b[21C\x1b[7C\x1b[1;30m[P \x1b[0m[PR \x1b[1m[PReSS eNTeR]\x1b[0m",
    "\x1b[21C\x1b[14C\x1b[1;30m[PRe \x1b[0m[PRe \x1b[1m[PReSS eNTeR]\x1b[0m",
    "\x1b[21C\x1b[24C\x1b[1;30m[PRe \x1b[0m[PReS \x1b[1m[PReSS eNTeR]"
    "\x1b[0m",
    "\x1b[21C\x1b[35C\x1b[1;30m[P \x1b[0m[PR \x1b[1m[PReSS eNTeR]\x1b[0m",
    "\x1b[21C\x1b[42C\x1b[1;30m[ \x1b[37m[PReSS eNTeR]\x1b[0m",
    "\x1b[21C\x1b[44C\x1b[1;30m[\x1b[37m[PReSS eNTeR]\x1b[0m",
    "\x1b[21C\x1b[43C\x1b[1m[PReSS eNTeR] \x1b[30m]\x1b[0m",
    "\x1b[21C\x1b[41C\x1b[1m[PReSS eNTeR] \x1b[30m]\x1b[0m",
    "\x1b[21C\x1b[36C\x1b[1m[PReSS eNTeR] \x1b[0mR] \x1b[1;30m]\x1b[0m",
    "\x1b[21C\x1b[28C\x1b[1m[PReSS eNTeR] \x1b[0meR] \x1b[1;30meR]\x1b[0m",
    "\x1b[21C\x1b[15C\x1b[1m[PReSS eNTeR] \x1b[0meNTeR] \x1b[1;30mNTeR]"
    "\x1b[0m",
    "\x1b[21C\x1b[6C\x1b[1m[PReSS eNTeR] \x1b[0mTeR] \x1b[1;30meR]\x1b[0m",
    "\x1b[21C  \x1b[1m[PReSS eNTeR] \x1b[30meR]\x1b[0m",
    "\x1b[21C\x1b[1m[PReSS eNTeR] \x1b[30m]\x1b[0m",
};

// A capital letter walks through the words.
constexpr std::string_view kAnimation3[] = {
    "\x1b[21C\x1b[0m- \x1b[1;30mP\x1b[37mress enter\x1b[0m -\x1b[0m",
    "\x1b[21C\x1b[0m\xb3 \x1b[1mp\x1b[30mR\x1b[37mess enter\x1b[0m \xb3"
    "\x1b[0m",
    "\x1b[21C\x1b[0m- \x1b[1mpr\x1b[30mE\x1b[37mss enter\x1b[0m -\x1b[0m",
    "\x1b[21C\x1b[0m\xb3 \x1b[1mpre\x1b[30mS\x1b[37ms enter\x1b[0m \xb3"
    "\x1b[0m",
    "\x1b[21C\x1b[0m- \x1b[1mpres\x1b[30mS \x1b[37menter\x1b[0m -\x1b[0m",
    "\x1b[21C\x1b[0m\xb3 \x1b[1mpress enter\x1b[0m \xb3\x1b[0m",
    "\x1b[21C\x1b[0m- \x1b[1mpress \x1b[30mE\x1b[37mnter\x1b[0m -\x1b[0m",
    "\x1b[21C\x1b[0m\xb3 \x1b[1mpress e\x1b[30mN\x1b[37mter\x1b[0m \xb3"
    "\x1b[0m",
    "\x1b[21C\x1b[0m- \x1b[1mpress en\x1b[30mT\x1b[37mer\x1b[0m -\x1b[0m",
    "\x1b[21C\x1b[0m\xb3 \x1b[1mpress ent\x1b[30mE\x1b[37mr\x1b[0m \xb3"
    "\x1b[0m",
    "\x1b[21C\x1b[0m- \x1b[1mpress ente\x1b[30mR\x1b[0m -\x1b[0m",
};

// Two markers move inwards from the brackets to the gap between the words.
constexpr std::string_view kAnimation4[] = {
    "\x1b[21C\x1b[0;1;30m[ \x1b[35m\xec\x1b[0;35mP R E S S  E N T E R"
    "\x1b[1m\xec \x1b[30m]\x1b[0m",
    "\x1b[21C\x1b[0;1;30m[ \x1b[35m\xec\x1b[0;35mP R E S S  E N T E R"
    "\x1b[1m\xec \x1b[30m]\x1b[0m",
    "\x1b[21C\x1b[0;1;30m[  \x1b[0;35mP\x1b[1m\xec\x1b[0;35mR E S S  E N T "
    "E\x1b[1m\xec\x1b[0;35mR  \x1b[1;30m]\x1b[0m",
    "\x1b[21C\x1b[0;1;30m[  \x1b[0;35mP\x1b[1m\xec\x1b[0;35mR E S S  E N T "
    "E\x1b[1m\xec\x1b[0;35mR  \x1b[1;30m]\x1b[0m",
    "\x1b[21C\x1b[0;1;30m[  \x1b[0;35mP R\x1b[1m\xec\x1b[0;35mE S S  E N T"
    "\x1b[1m\xec\x1b[0;35mE R  \x1b[1;30m]\x1b[0m",
    "\x1b[21C\x1b[0;1;30m[  \x1b[0;35mP R\x1b[1m\xec\x1b[0;35mE S S  E N T"
    "\x1b[1m\xec\x1b[0;35mE R  \x1b[1;30m]\x1b[0m",
    "\x1b[21C\x1b[0;1;30m[  \x1b[0;35mP R E\x1b[1m\xec\x1b[0;35mS S  E N"
    "\x1b[1m\xec\x1b[0;35mT E R  \x1b[1;30m]\x1b[0m",
    "\x1b[21C\x1b[0;1;30m[  \x1b[0;35mP R E\x1b[1m\xec\x1b[0;35mS S  E N"
    "\x1b[1m\xec\x1b[0;35mT E R  \x1b[1;30m]\x1b[0m",
    "\x1b[21C\x1b[0;1;30m[  \x1b[0;35mP R E S\x1b[1m\xec\x1b[0;35mS  E"
    "\x1b[1m\xec\x1b[0;35mN T E R  \x1b[1;30m]\x1b[0m",
    "\x1b[21C\x1b[0;1;30m[  \x1b[0;35mP R E S\x1b[1m\xec\x1b[0;35mS  E"
    "\x1b[1m\xec\x1b[0;35mN T E R  \x1b[1;30m]\x1b[0m",
    "\x1b[21C\x1b[0;1;30m[  \x1b[0;35mP R E S S\x1b[1m\xec\xec\x1b[0;35mE N"
    " T E R  \x1b[1;30m]\x1b[0m",
    "\x1b[21C\x1b[0;1;30m[  \x1b[0;35mP R E S S\x1b[1m\xec\xec\x1b[0;35mE N"
    " T E R  \x1b[1;30m]\x1b[0m",
};

// The words in four colour styles, the separator changing every frame.
constexpr std::string_view kAnimation5[] = {
    "\x1b[21C\x1b[0;1;37mt\x1b[0map \x1b[1mt\x1b[0mhe \x1b[1md\x1b[0mamn "
    "\x1b[1me\x1b[0mnter \x1b[1mk\x1b[0mey \x1b[1my\x1b[0mou \x1b[1ml"
    "\x1b[0mazy \x1b[1mb\x1b[0mum\x1b[0m",
    "\x1b[21C\x1b[0;1;37mt\x1b[0map_\x1b[1mt\x1b[0mhe_\x1b[1md\x1b[0mamn_"
    "\x1b[1me\x1b[0mnter_\x1b[1mk\x1b[0mey_\x1b[1my\x1b[0mou_\x1b[1ml"
    "\x1b[0mazy_\x1b[1mb\x1b[0mum\x1b[0m",
    "\x1b[21C\x1b[0;1;37mt\x1b[0map-\x1b[1mt\x1b[0mhe-\x1b[1md\x1b[0mamn-"
    "\x1b[1me\x1b[0mnter-\x1b[1mk\x1b[0mey-\x1b[1my\x1b[0mou-\x1b[1ml"
    "\x1b[0mazy-\x1b[1mb\x1b[0mum\x1b[0m",
    "\x1b[21C\x1b[0;1;37mt\x1b[0map*\x1b[1mt\x1b[0mhe*\x1b[1md\x1b[0mamn*"
    "\x1b[1me\x1b[0mnter*\x1b[1mk\x1b[0mey*\x1b[1my\x1b[0mou*\x1b[1ml"
    "\x1b[0mazy*\x1b[1mb\x1b[0mum\x1b[0m",
    "\x1b[21C\x1b[0;1;37mt\x1b[0map~\x1b[1mt\x1b[0mhe~\x1b[1md\x1b[0mamn~"
    "\x1b[1me\x1b[0mnter~\x1b[1mk\x1b[0mey~\x1b[1my\x1b[0mou~\x1b[1ml"
    "\x1b[0mazy~\x1b[1mb\x1b[0mum\x1b[0m",
    "\x1b[21C\x1b[0;1;37mt\x1b[0map^\x1b[1mt\x1b[0mhe^\x1b[1md\x1b[0mamn^"
    "\x1b[1me\x1b[0mnter^\x1b[1mk\x1b[0mey^\x1b[1my\x1b[0mou^\x1b[1ml"
    "\x1b[0mazy^\x1b[1mb\x1b[0mum\x1b[0m",
    "\x1b[21C\x1b[0;1;37mt\x1b[0map \x1b[1mt\x1b[0mhe \x1b[1md\x1b[0mamn "
    "\x1b[1me\x1b[0mnter \x1b[1mk\x1b[0mey \x1b[1my\x1b[0mou \x1b[1ml"
    "\x1b[0mazy \x1b[1mb\x1b[0mum\x1b[0m",
    "\x1b[21C\x1b[0;1;37mt\x1b[0map_\x1b[1mt\x1b[0mhe_\x1b[1md\x1b[0mamn_"
    "\x1b[1me\x1b[0mnter_\x1b[1mk\x1b[0mey_\x1b[1my\x1b[0mou_\x1b[1ml"
    "\x1b[0mazy_\x1b[1mb\x1b[0mum\x1b[0m",
    "\x1b[21C\x1b[0;1;37mt\x1b[0map-\x1b[1mt\x1b[0mhe-\x1b[1md\x1b[0mamn-"
    "\x1b[1me\x1b[0mnter-\x1b[1mk\x1b[0mey-\x1b[1my\x1b[0mou-\x1b[1ml"
    "\x1b[0mazy-\x1b[1mb\x1b[0mum\x1b[0m",
    "\x1b[21C\x1b[0;1;32mt\x1b[0;32map*\x1b[1mt\x1b[0;32mhe*\x1b[1md"
    "\x1b[0;32mamn*\x1b[1me\x1b[0;32mnter*\x1b[1mk\x1b[0;32mey*\x1b[1my"
    "\x1b[0;32mou*\x1b[1ml\x1b[0;32mazy*\x1b[1mb\x1b[0;32mum\x1b[0m",
    "\x1b[21C\x1b[0;1;32mt\x1b[0;32map~\x1b[1mt\x1b[0;32mhe~\x1b[1md"
    "\x1b[0;32mamn~\x1b[1me\x1b[0;32mnter~\x1b[1mk\x1b[0;32mey~\x1b[1my"
    "\x1b[0;32mou~\x1b[1ml\x1b[0;32mazy~\x1b[1mb\x1b[0;32mum\x1b[0m",
    "\x1b[21C\x1b[0;1;32mt\x1b[0;32map^\x1b[1mt\x1b[0;32mhe^\x1b[1md"
    "\x1b[0;32mamn^\x1b[1me\x1b[0;32mnter^\x1b[1mk\x1b[0;32mey^\x1b[1my"
    "\x1b[0;32mou^\x1b[1ml\x1b[0;32mazy^\x1b[1mb\x1b[0;32mum\x1b[0m",
    "\x1b[21C\x1b[0;1;32mt\x1b[0;32map \x1b[1mt\x1b[0;32mhe \x1b[1md"
    "\x1b[0;32mamn \x1b[1me\x1b[0;32mnter \x1b[1mk\x1b[0;32mey \x1b[1my"
    "\x1b[0;32mou \x1b[1ml\x1b[0;32mazy \x1b[1mb\x1b[0;32mum\x1b[0m",
    "\x1b[21C\x1b[0;1;32mt\x1b[0;32map_\x1b[1mt\x1b[0;32mhe_\x1b[1md"
    "\x1b[0;32mamn_\x1b[1me\x1b[0;32mnter_\x1b[1mk\x1b[0;32mey_\x1b[1my"
    "\x1b[0;32mou_\x1b[1ml\x1b[0;32mazy_\x1b[1mb\x1b[0;32mum\x1b[0m",
    "\x1b[21C\x1b[0;1;32mt\x1b[0;32map-\x1b[1mt\x1b[0;32mhe-\x1b[1md"
    "\x1b[0;32mamn-\x1b[1me\x1b[0;32mnter-\x1b[1mk\x1b[0;32mey-\x1b[1my"
    "\x1b[0;32mou-\x1b[1ml\x1b[0;32mazy-\x1b[1mb\x1b[0;32mum\x1b[0m",
    "\x1b[21C\x1b[0;1;32mt\x1b[0;32map*\x1b[1mt\x1b[0;32mhe*\x1b[1md"
    "\x1b[0;32mamn*\x1b[1me\x1b[0;32mnter*\x1b[1mk\x1b[0;32mey*\x1b[1my"
    "\x1b[0;32mou*\x1b[1ml\x1b[0;32mazy*\x1b[1mb\x1b[0;32mum\x1b[0m",
    "\x1b[21C\x1b[0;1;32mt\x1b[0;32map~\x1b[1mt\x1b[0;32mhe~\x1b[1md"
    "\x1b[0;32mamn~\x1b[1me\x1b[0;32mnter~\x1b[1mk\x1b[0;32mey~\x1b[1my"
    "\x1b[0;32mou~\x1b[1ml\x1b[0;32mazy~\x1b[1mb\x1b[0;32mum\x1b[0m",
    "\x1b[21C\x1b[0;1;34mt\x1b[0;34map^\x1b[1mt\x1b[0;34mhe^\x1b[1md"
    "\x1b[0;34mamn^\x1b[1me\x1b[0;34mnter^\x1b[1mk\x1b[0;34mey^\x1b[1my"
    "\x1b[0;34mou^\x1b[1ml\x1b[0;34mazy^\x1b[1mb\x1b[0;34mum\x1b[0m",
    "\x1b[21C\x1b[0;1;34mt\x1b[0;34map \x1b[1mt\x1b[0;34mhe \x1b[1md"
    "\x1b[0;34mamn \x1b[1me\x1b[0;34mnter \x1b[1mk\x1b[0;34mey \x1b[1my"
    "\x1b[0;34mou \x1b[1ml\x1b[0;34mazy \x1b[1mb\x1b[0;34mum\x1b[0m",
    "\x1b[21C\x1b[0;1;34mt\x1b[0;34map_\x1b[1mt\x1b[0;34mhe_\x1b[1md"
    "\x1b[0;34mamn_\x1b[1me\x1b[0;34mnter_\x1b[1mk\x1b[0;34mey_\x1b[1my"
    "\x1b[0;34mou_\x1b[1ml\x1b[0;34mazy_\x1b[1mb\x1b[0;34mum\x1b[0m",
    "\x1b[21C\x1b[0;1;34mt\x1b[0;34map-\x1b[1mt\x1b[0;34mhe-\x1b[1md"
    "\x1b[0;34mamn-\x1b[1me\x1b[0;34mnter-\x1b[1mk\x1b[0;34mey-\x1b[1my"
    "\x1b[0;34mou-\x1b[1ml\x1b[0;34mazy-\x1b[1mb\x1b[0;34mum\x1b[0m",
    "\x1b[21C\x1b[0;1;34mt\x1b[0;34map*\x1b[1mt\x1b[0;34mhe*\x1b[1md"
    "\x1b[0;34mamn*\x1b[1me\x1b[0;34mnter*\x1b[1mk\x1b[0;34mey*\x1b[1my"
    "\x1b[0;34mou*\x1b[1ml\x1b[0;34mazy*\x1b[1mb\x1b[0;34mum\x1b[0m",
    "\x1b[21C\x1b[0;1;34mt\x1b[0;34map~\x1b[1mt\x1b[0;34mhe~\x1b[1md"
    "\x1b[0;34mamn~\x1b[1me\x1b[0;34mnter~\x1b[1mk\x1b[0;34mey~\x1b[1my"
    "\x1b[0;34mou~\x1b[1ml\x1b[0;34mazy~\x1b[1mb\x1b[0;34mum\x1b[0m",
    "\x1b[21C\x1b[0;1;34mt\x1b[0;34map^\x1b[1mt\x1b[0;34mhe^\x1b[1md"
    "\x1b[0;34mamn^\x1b[1me\x1b[0;34mnter^\x1b[1mk\x1b[0;34mey^\x1b[1my"
    "\x1b[0;34mou^\x1b[1ml\x1b[0;34mazy^\x1b[1mb\x1b[0;34mum\x1b[0m",
    "\x1b[21C\x1b[0;1;34mt\x1b[0;34map \x1b[1mt\x1b[0;34mhe \x1b[1md"
    "\x1b[0;34mamn \x1b[1me\x1b[0;34mnter \x1b[1mk\x1b[0;34mey \x1b[1my"
    "\x1b[0;34mou \x1b[1ml\x1b[0;34mazy \x1b[1mb\x1b[0;34mum\x1b[0m",
    "\x1b[21C\x1b[0;1;34mt\x1b[0;34map_\x1b[1mt\x1b[0;34mhe_\x1b[1md"
    "\x1b[0;34mamn_\x1b[1me\x1b[0;34mnter_\x1b[1mk\x1b[0;34mey_\x1b[1my"
    "\x1b[0;34mou_\x1b[1ml\x1b[0;34mazy_\x1b[1mb\x1b[0;34mum\x1b[0m",
    "\x1b[21C\x1b[0;1;36mt\x1b[0;36map-\x1b[1mt\x1b[0;36mhe-\x1b[1md"
    "\x1b[0;36mamn-\x1b[1me\x1b[0;36mnter-\x1b[1mk\x1b[0;36mey-\x1b[1my"
    "\x1b[0;36mou-\x1b[1ml\x1b[0;36mazy-\x1b[1mb\x1b[0;36mum\x1b[0m",
    "\x1b[21C\x1b[0;1;36mt\x1b[0;36map*\x1b[1mt\x1b[0;36mhe*\x1b[1md"
    "\x1b[0;36mamn*\x1b[1me\x1b[0;36mnter*\x1b[1mk\x1b[0;36mey*\x1b[1my"
    "\x1b[0;36mou*\x1b[1ml\x1b[0;36mazy*\x1b[1mb\x1b[0;36mum\x1b[0m",
    "\x1b[21C\x1b[0;1;36mt\x1b[0;36map~\x1b[1mt\x1b[0;36mhe~\x1b[1md"
    "\x1b[0;36mamn~\x1b[1me\x1b[0;36mnter~\x1b[1mk\x1b[0;36mey~\x1b[1my"
    "\x1b[0;36mou~\x1b[1ml\x1b[0;36mazy~\x1b[1mb\x1b[0;36mum\x1b[0m",
    "\x1b[21C\x1b[0;1;36mt\x1b[0;36map^\x1b[1mt\x1b[0;36mhe^\x1b[1md"
    "\x1b[0;36mamn^\x1b[1me\x1b[0;36mnter^\x1b[1mk\x1b[0;36mey^\x1b[1my"
    "\x1b[0;36mou^\x1b[1ml\x1b[0;36mazy^\x1b[1mb\x1b[0;36mum\x1b[0m",
    "\x1b[21C\x1b[0;1;36mt\x1b[0;36map \x1b[1mt\x1b[0;36mhe \x1b[1md"
    "\x1b[0;36mamn \x1b[1me\x1b[0;36mnter \x1b[1mk\x1b[0;36mey \x1b[1my"
    "\x1b[0;36mou \x1b[1ml\x1b[0;36mazy \x1b[1mb\x1b[0;36mum\x1b[0m",
    "\x1b[21C\x1b[0;1;36mt\x1b[0;36map_\x1b[1mt\x1b[0;36mhe_\x1b[1md"
    "\x1b[0;36mamn_\x1b[1me\x1b[0;36mnter_\x1b[1mk\x1b[0;36mey_\x1b[1my"
    "\x1b[0;36mou_\x1b[1ml\x1b[0;36mazy_\x1b[1mb\x1b[0;36mum\x1b[0m",
    "\x1b[21C\x1b[0;1;36mt\x1b[0;36map-\x1b[1mt\x1b[0;36mhe-\x1b[1md"
    "\x1b[0;36mamn-\x1b[1me\x1b[0;36mnter-\x1b[1mk\x1b[0;36mey-\x1b[1my"
    "\x1b[0;36mou-\x1b[1ml\x1b[0;36mazy-\x1b[1mb\x1b[0;36mum\x1b[0m",
    "\x1b[21C\x1b[0;1;36mt\x1b[0;36map*\x1b[1mt\x1b[0;36mhe*\x1b[1md"
    "\x1b[0;36mamn*\x1b[1me\x1b[0;36mnter*\x1b[1mk\x1b[0;36mey*\x1b[1my"
    "\x1b[0;36mou*\x1b[1ml\x1b[0;36mazy*\x1b[1mb\x1b[0;36mum\x1b[0m",
};

}  // namespace

// Indexed by RunAnimation; AnimatedPrompt picks with Random(5), which must match the number of
// lists. Each span takes its length from its array, so frames can be added without a count
// elsewhere, but a list needs at least one. Playback wraps at the end: the 11 frames of
// kAnimation3 at 60 ms repeat about every 660 ms, and kAnimation4 holds each position for two
// frames. A frame must stay on one row and short of column 80, since the player goes up exactly
// one row to erase it; the widest in kAnimation2 ends at 21 + 44 + 1 + 13 = column 79.
constinit const std::array<std::span<const std::string_view>, 5> kAnimations = {
    std::span<const std::string_view>(kAnimation1), std::span<const std::string_view>(kAnimation2),
    std::span<const std::string_view>(kAnimation3), std::span<const std::string_view>(kAnimation4),
    std::span<const std::string_view>(kAnimation5),
};

}  // namespace screen
