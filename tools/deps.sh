#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
set -euo pipefail
packages=(build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev libtelnet-dev lrzsz socat telnet picocom
          clang libclang-rt-14-dev lld
          libwebsockets-dev libwebsockets-evlib-ev libev-dev libssh-dev openssh-client rsh-redone-client rsh-client fonts-pc chromium
          dpkg-dev lintian adduser procps)
# The web page's build fetches xterm.js (and the browser test's Playwright)
# with npm: Debian's Node.js and npm unless the machine has its own.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" </dev/null
fi
