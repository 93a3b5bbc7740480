#!/usr/bin/env bash
# The line figures over a link of a given rate: the loopback interface of
# a private network namespace, shaped with a token bucket to the rate of
# a real connection and cut to Ethernet's packet size. Needs root and
# iproute2 (ip, tc with the tbf queue).
#
#   bench/shaped_link.sh [rate] [driver]    e.g. bench/shaped_link.sh 100mbit FOSSIL
set -euo pipefail
rate=${1:-100mbit}
driver=${2:--}
bin="$(cd "$(dirname "$0")/.." && pwd)/build/bin"
exec unshare -n bash -c "
  ip link set lo mtu 1500 up
  tc qdisc add dev lo root tbf rate $rate burst 1600 latency 500ms
  echo \"link: loopback shaped to $rate\"
  '$bin/zoxzub-line-figures' --keys 20 --idle 1 --driver '$driver'"
