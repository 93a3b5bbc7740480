#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer) and runs each for a while.
#
#   tools/fuzz.sh [seconds] [target...]
#
# seconds: how long each target runs (default 600); targets: names from
# fuzz/CMakeLists.txt without the fuzz_ prefix (default all). At most
# FUZZ_JOBS targets run at once (default: half the cores, at most 4).
# FUZZ_BUILD names a build directory already configured with -DZOX_FUZZ=ON
# under clang (tools/test.sh passes its sanitizer build); without it the
# targets are built optimised in build-fuzz. Each target starts from its
# seeds in fuzz/corpus/<target>, keeps what it finds in <build>/corpus/
# <target> and writes an input that fails to <build>/findings/<target>/.
# Exits 1 when any target failed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
all=(control_file drop_files local_ansi line_input telnet_input room_command users_mud nodeinfo_mud scores
     rlogin_startup)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
cores=$(nproc)
jobs=${FUZZ_JOBS:-$(( cores / 2 > 4 ? 4 : (cores / 2 < 1 ? 1 : cores / 2) ))}

# Longest input per target: the data files need room for several records.
max_len() {
  case "$1" in
    users_mud) echo 8192 ;;
    nodeinfo_mud) echo 8192 ;;
    *) echo 4096 ;;
  esac
}

build=${FUZZ_BUILD:-build-fuzz}
if [ -z "${FUZZ_BUILD:-}" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZOX_FUZZ=ON -DZOX_TESTS=OFF -DZOX_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j"$cores" --target fuzz >/dev/null

run_one() {
  local t=$1 corpus=$build/corpus/$1 findings=$build/findings/$1 log=$build/logs/$1.log
  mkdir -p "$corpus" "$findings" "$build"/logs
  local dict=()
  [ -f "fuzz/dict/$t.dict" ] && dict=(-dict="fuzz/dict/$t.dict")
  if "$build"/bin/fuzz_"$t" "$corpus" "fuzz/corpus/$t" "${dict[@]}" -max_total_time="$seconds" \
      -max_len="$(max_len "$t")" -timeout=20 -print_final_stats=1 -artifact_prefix="$findings/" \
      >"$log" 2>&1; then
    local execs cov ft
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
    ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1)
    echo "fuzz_$t: ok, $execs runs in ${seconds}s, $cov, $ft, corpus $(ls "$corpus" | wc -l)"
  else
    echo "fuzz_$t: FAILED, see $log and $findings/"
    grep -E 'ERROR|fuzz check failed|SUMMARY|runtime error' "$log" | head -5
    return 1
  fi
}

failed=0
bad=0
pids=()
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run_one "$t" &
  pids+=($!)
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { failed=1; bad=$((bad + 1)); }
done
echo "fuzzing: $(( ${#targets[@]} - bad )) passed, $bad failed"
exit $failed
