#!/usr/bin/env bash
# The Debian package, as CTest's Package.* tests take it apart:
#
#   package_test.sh Contents|Lintian|InstallAndPurge DEB
#
# Contents: the control fields, the files and what the units, programs and
# pages in them say. Lintian: no error. InstallAndPurge (as root): apt-get
# installs it, a telnet caller reaches the title through the installed
# service, an upgrade keeps the installation, remove keeps it, purge takes
# it and the user. ZOX_MAN_PAGES (PROGRAM.SECTION ...), ZOX_WEB_BUILT and
# ZOX_STATE_DIR come from the build.
set -euo pipefail
check=$1
deb=$(readlink -f "$2")
state=${ZOX_STATE_DIR:-/var/lib/zoxzub}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }
finish() {
  if [ "$failures" -gt 0 ]; then echo "$failures check(s) failed"; exit 1; fi
  echo "all checks passed"
}
[ -f "$deb" ] || { echo "no package $deb (Package.Build makes it)"; exit 1; }

# PROGRAM.SECTION -> usr/games/PROGRAM for section 6, usr/sbin/PROGRAM for 8.
program_path() {
  case "${1##*.}" in
    6) echo "usr/games/${1%.*}" ;;
    8) echo "usr/sbin/${1%.*}" ;;
    *) echo "usr/bin/${1%.*}" ;;
  esac
}

contents() {
  dpkg-deb -I "$deb" >"$work/info"
  local field
  for field in "Package: zoxzub" "Section: games" "Architecture: $(dpkg --print-architecture)"; do
    grep -q "^ $field\$" "$work/info" && ok "$field" || fail "control lacks '$field'"
  done
  local depends
  depends=$(sed -n 's/^ Depends: //p' "$work/info")
  for dep in adduser libc6 libstdc++6 libtelnet2 libwebsockets; do
    [[ "$depends" == *"$dep"* ]] && ok "depends on $dep" || fail "Depends lacks $dep: $depends"
  done
  if [ "${ZOX_WEB_BUILT:-OFF}" = "ON" ]; then
    [[ "$depends" == *fonts-pc* ]] && ok "depends on fonts-pc (the page's font)" || fail "Depends lacks fonts-pc"
  fi

  dpkg-deb -c "$deb" >"$work/list"
  awk '{print $6}' "$work/list" | sed 's|^\./||' >"$work/files"
  want=()
  for page in ${ZOX_MAN_PAGES:?}; do
    want+=("$(program_path "$page")" "usr/share/man/man${page##*.}/$page.gz")
  done
  want+=(usr/lib/systemd/system/zoxzub-telnetd.service usr/lib/systemd/system/zoxzub-telnet.socket
         "usr/lib/systemd/system/zoxzub-telnet@.service"
         "usr/share/zoxzub/install/ZOX!ZUB.CTL" usr/share/zoxzub/install/DONTUSE.LST
         usr/share/zoxzub/install/ZM.EXE usr/share/zoxzub/install/DOCS/FIRSTHEL.TXT
         usr/share/zoxzub/install/DOCS/RULES.TXT usr/share/zoxzub/install/DOCS/TELHILFE.TXT
         usr/share/doc/zoxzub/copyright usr/share/doc/zoxzub/changelog.gz usr/share/doc/zoxzub/SERVER.md.gz)
  if [ "${ZOX_WEB_BUILT:-OFF}" = "ON" ]; then
    want+=(usr/share/zoxzub/web/index.html usr/share/zoxzub/web/xterm.js usr/share/zoxzub/web/Px_IBM_VGA9.ttf)
  fi
  for f in "${want[@]}"; do
    grep -qxF "$f" "$work/files" && ok "has /$f" || fail "missing /$f"
  done
  # Everything root's; nothing in /var (the installation is the install
  # step's) or /etc; no library of our own.
  local foreign
  foreign=$(awk '$2 != "root/root" {print $2 " " $6}' "$work/list")
  [ -z "$foreign" ] && ok "every file root's" || fail "files not root's: $foreign"
  if grep -qE '^(var|etc)/|\.so(\.|$)' "$work/files"; then
    fail "files in /var or /etc, or a bundled library: $(grep -E '^(var|etc)/|\.so(\.|$)' "$work/files" | tr '\n' ' ')"
  else
    ok "nothing in /var or /etc, no bundled library"
  fi

  dpkg-deb -x "$deb" "$work/root"
  for page in $ZOX_MAN_PAGES; do
    local prog="$work/root/$(program_path "$page")"
    if readelf -d "$prog" 2>/dev/null | grep -q NEEDED; then
      ok "${page%.*} takes shared libraries"
    else
      fail "${page%.*} is linked statically"
    fi
    gzip -t "$work/root/usr/share/man/man${page##*.}/$page.gz" || fail "$page.gz is no gzip file"
  done
  [ -x "$work/root/usr/share/zoxzub/install/ZM.EXE" ] && ok "the template's ZM.EXE runs" || fail "ZM.EXE is not executable"
  local unit
  for unit in "$work"/root/usr/lib/systemd/system/*; do
    grep -q '/opt/zoxzub' "$unit" && fail "$(basename "$unit") still names /opt/zoxzub"
    if grep -q '^ExecStart=' "$unit"; then
      grep -q "^ExecStart=/usr/sbin/zoxzub-telnetd .*$state\$" "$unit" && grep -q '^User=zoxzub$' "$unit" &&
        ok "$(basename "$unit") runs /usr/sbin/zoxzub-telnetd on $state as zoxzub" ||
        fail "$(basename "$unit"): $(grep -E '^(ExecStart|User)=' "$unit" | tr '\n' ' ')"
    fi
  done
  local postinst
  postinst=$(dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./postinst)
  [[ "$postinst" == *"/usr/sbin/zoxzub-setup \"\$dir\""* ]] && ok "postinst lays out the installation with zoxzub-setup" ||
    fail "postinst does not run /usr/sbin/zoxzub-setup"
  finish
}

# cmake --install under another prefix: the package's files, and an
# installed zoxzub-setup that lays out an installation from them.
cmake_install() {
  # A prefix that itself holds the units' /opt/zoxzub.
  local prefix=$work/opt/zoxzub
  cmake --install "${ZOX_BUILD_DIR:?}" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install"; finish; }
  (cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort) >"$work/installed"
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | sort >"$work/packaged"
  if diff "$work/packaged" "$work/installed" >"$work/diff"; then
    ok "cmake --install installs the package's $(wc -l <"$work/installed") files"
  else
    fail "cmake --install and the package differ (< package, > cmake --install):"; cat "$work/diff"
  fi
  grep -q "^ExecStart=$prefix/sbin/zoxzub-telnetd " "$prefix/lib/systemd/system/zoxzub-telnetd.service" &&
    ok "the unit starts $prefix/sbin/zoxzub-telnetd" ||
    fail "unit: $(grep ExecStart "$prefix/lib/systemd/system/zoxzub-telnetd.service")"

  "$prefix/sbin/zoxzub-setup" "$work/inst" >"$work/setup.log" 2>&1 || { cat "$work/setup.log"; fail "zoxzub-setup"; }
  for p in zoxzub zoxzub-scores; do
    cmp -s "$prefix/games/$p" "$work/inst/$p" || fail "the installed setup did not copy $prefix/games/$p"
  done
  for p in zoxzub-telnetd zoxzub-spy; do
    cmp -s "$prefix/sbin/$p" "$work/inst/$p" || fail "the installed setup did not copy $prefix/sbin/$p"
  done
  cmp -s "$prefix/share/zoxzub/install/ZOX!ZUB.CTL" "$work/inst/ZOX!ZUB.CTL" &&
    [ -f "$work/inst/DOCS/FIRSTHEL.TXT" ] && [ -f "$work/inst/NODEINFO.MUD" ] &&
    ok "the installed zoxzub-setup lays out an installation from $prefix" || fail "installation from $prefix"
  if [ "${ZOX_WEB_BUILT:-OFF}" = "ON" ]; then
    cmp -s "$prefix/share/zoxzub/web/index.html" "$work/inst/WEB/index.html" && [ -s "$work/inst/WEB/Px_IBM_VGA9.ttf" ] &&
      ok "with the installed web page" || fail "no web page from $prefix/share/zoxzub/web"
  fi
  finish
}

run_lintian() {
  local out rc=0
  out=$(lintian --fail-on error --display-info "$deb" 2>&1) || rc=$?
  echo "$out"
  if [ "$rc" -ne 0 ]; then
    fail "lintian: exit code $rc"
  else
    ok "lintian: no error ($(grep -c '^W:' <<<"$out" || true) warnings, $(grep -c '^I:' <<<"$out" || true) notes)"
  fi
  finish
}

# --- install, play, upgrade, remove, purge -----------------------------

server_pid=""
installed=0
# Set while this test has the package installed: a run that was killed
# before its purge is purged by the next one.
marker=/var/tmp/zoxzub-package-test.installed
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  if [ "$installed" -eq 1 ]; then apt_get purge zoxzub >/dev/null 2>&1 && rm -f "$marker"; fi
  rm -rf "$work"
}
work=$(mktemp -d)
trap cleanup EXIT

apt_get() {
  DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 --no-install-recommends "$@" </dev/null
}

# Waits up to SECONDS for TEXT in FILE.
wait_for() {
  local file=$1 text=$2 seconds=$3 i
  for ((i = 0; i < seconds * 10; i++)); do
    grep -aqF -- "$text" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

install_and_purge() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: installing the package needs root (the test command runs it as root on CI)"
    exit 77
  fi
  # One install at a time on this machine (another checkout's test run).
  mkdir -p /run/lock
  exec 9>/run/lock/zoxzub-package-test.lock
  flock -w 500 9 || { echo "another package test holds the machine"; exit 1; }
  if [ -e "$marker" ]; then
    echo "purging the package a killed run of this test left installed"
    apt_get purge zoxzub >/dev/null 2>&1 || true
    rm -f "$marker"
  fi
  local status
  status=$(dpkg-query -W -f='${Status}' zoxzub 2>/dev/null || true)
  if [ -n "$status" ] && [[ "$status" != *not-installed* ]]; then
    echo "skipped: zoxzub is installed on this machine ($status); the test installs and purges it, so it leaves this one alone"
    exit 77
  fi
  if getent passwd zoxzub >/dev/null; then
    echo "skipped: this machine has a user zoxzub of its own, which purging the package would remove"
    exit 77
  fi

  installed=1
  touch "$marker"
  apt_get install "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install"; finish; }
  ok "apt-get install $(basename "$deb")"

  # The user, the installation and the manual pages.
  local pw
  pw=$(getent passwd zoxzub) || fail "no user zoxzub"
  IFS=: read -r _ _ uid _ _ home shell <<<"$pw"
  [ "$uid" -lt 1000 ] && [ "$home" = "$state" ] && ok "system user zoxzub (uid $uid, home $home, shell $shell)" ||
    fail "user zoxzub: $pw"
  [ "$(stat -c '%U:%G %a' "$state")" = "zoxzub:zoxzub 2770" ] && ok "$state is zoxzub's, 2770" ||
    fail "$state: $(stat -c '%U:%G %a' "$state")"
  for f in zoxzub zoxzub-telnetd zoxzub-spy zoxzub-scores "ZOX!ZUB.CTL" NODEINFO.MUD DONTUSE.LST ZM.EXE \
           DOCS/FIRSTHEL.TXT TEMP; do
    [ -e "$state/$f" ] && [ "$(stat -c %U "$state/$f")" = zoxzub ] || fail "installation lacks $f (or it is not zoxzub's)"
  done
  if [ "${ZOX_WEB_BUILT:-OFF}" = "ON" ]; then
    [ -f "$state/WEB/index.html" ] && [ -f "$state/WEB/Px_IBM_VGA9.ttf" ] && [ ! -L "$state/WEB/Px_IBM_VGA9.ttf" ] &&
      ok "the web page in $state/WEB, its font copied" || fail "no web page in $state/WEB"
  fi
  cmp -s /usr/games/zoxzub "$state/zoxzub" && ok "$state/zoxzub is the installed door" || fail "$state/zoxzub differs"
  for page in ${ZOX_MAN_PAGES:?}; do
    man -w "${page##*.}" "${page%.*}" >/dev/null 2>&1 && ok "man ${page##*.} ${page%.*}" || fail "man ${page%.*} not found"
  done

  # The service, and a caller through it to the title.
  local unit=/usr/lib/systemd/system/zoxzub-telnetd.service port
  if [ -d /run/systemd/system ] && systemctl is-active --quiet zoxzub-telnetd; then
    port=$(sed -n 's/^ExecStart=.*--listen [^ ]*:\([0-9]*\) .*/\1/p' "$unit")
    echo "the service runs under systemd on port $port"
  else
    local exec user group
    exec=$(sed -n 's/^ExecStart=//p' "$unit")
    user=$(sed -n 's/^User=//p' "$unit")
    group=$(sed -n 's/^Group=//p' "$unit")
    echo "systemd runs no services here: the test starts the unit's ExecStart itself as $user:$group,"
    echo "  $exec"
    echo "  with --listen 127.0.0.1:0 (a free port) in place of its address"
    # shellcheck disable=SC2086 # the unit's command line, word by word
    set -- $exec
    local args=() a
    while [ $# -gt 0 ]; do
      a=$1; shift
      if [ "$a" = "--listen" ]; then args+=(--listen 127.0.0.1:0); shift; else args+=("$a"); fi
    done
    (cd / && exec setpriv --reuid="$user" --regid="$group" --init-groups -- "${args[@]}" \
       >"$work/server.out" 2>"$work/server.log") &
    server_pid=$!
    wait_for "$work/server.out" "listening on" 20 || { cat "$work/server.log"; fail "the front end did not listen"; finish; }
    port=$(sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' "$work/server.out" | head -1)
  fi
  exec 3<>"/dev/tcp/127.0.0.1/$port"
  cat <&3 >"$work/caller.out" &
  local reader=$!
  if wait_for "$work/caller.out" "Bittae gib deinen Namen ein:" 20; then
    printf 'Paket Probe\r' >&3
    wait_for "$work/caller.out" "Weilchen!" 30 && ok "a telnet caller on 127.0.0.1:$port reached the title" ||
      fail "no title for the caller: $(tr -c '[:print:]\n' '.' <"$work/caller.out" | tail -5)"
  else
    fail "no greeting on 127.0.0.1:$port"
  fi
  exec 3>&-
  kill "$reader" 2>/dev/null || true
  wait "$reader" 2>/dev/null || true
  # The caller hung up: his door sees the lost carrier and ends.
  local i
  for ((i = 0; i < 200; i++)); do
    pgrep -u zoxzub -x zoxzub >/dev/null || break
    sleep 0.1
  done
  pgrep -u zoxzub -x zoxzub >/dev/null && fail "the caller's door did not end after the hang-up"

  # An upgrade (the same version again) renews the programs, keeps the
  # sysop's files and the data.
  echo "; the sysop's own line" >>"$state/ZOX!ZUB.CTL"
  echo "old" >"$state/zoxzub-scores"
  local data_before
  data_before=$(cat "$state/NODEINFO.MUD" "$state/USERS.MUD" 2>/dev/null | md5sum)
  apt_get install --reinstall "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install --reinstall"; }
  grep -q "the sysop's own line" "$state/ZOX!ZUB.CTL" &&
    [ "$(cat "$state/NODEINFO.MUD" "$state/USERS.MUD" 2>/dev/null | md5sum)" = "$data_before" ] &&
    ok "an upgrade keeps the sysop's control file and the data files" || fail "the upgrade replaced the sysop's files"
  cmp -s /usr/games/zoxzub-scores "$state/zoxzub-scores" && ok "an upgrade renews the programs" ||
    fail "the upgrade left an old program in $state"

  if [ -n "$server_pid" ]; then
    kill "$server_pid"
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
  fi
  apt_get remove zoxzub >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get remove"; }
  [ ! -e /usr/games/zoxzub ] && [ -f "$state/ZOX!ZUB.CTL" ] && getent passwd zoxzub >/dev/null &&
    ok "remove takes the programs, keeps $state and the user" || fail "remove: $(ls "$state" 2>&1 | head -3)"
  apt_get purge zoxzub >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get purge"; }
  installed=0
  rm -f "$marker"
  [ ! -e "$state" ] && ok "purge removed $state" || fail "purge left $state"
  ! getent passwd zoxzub >/dev/null && ! getent group zoxzub >/dev/null && ok "purge removed the user and group zoxzub" ||
    fail "purge left the user or group zoxzub"
  finish
}

case "$check" in
  Contents) contents ;;
  CmakeInstall) cmake_install ;;
  Lintian) run_lintian ;;
  InstallAndPurge) install_and_purge ;;
  *) echo "unknown check $check"; exit 2 ;;
esac
