#!/usr/bin/env bash
# Runs every fuzz target for a number of seconds: fuzz/run.sh BUILD_DIR SECONDS [TARGET...]
# Each starts from its seeds (content/ and tests/) and the inputs kept in fuzz/regressions/;
# what it learns stays in BUILD_DIR/fuzz/corpus/ for the next run. A crash stops the run and
# names the input; keep it in fuzz/regressions/<target>/ once it is mended.
set -euo pipefail
build=$1
secs=$2
shift 2
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(scene prefab scenario settings sound)
root="$(cd "$(dirname "$0")/.." && pwd)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export ALSOFT_DRIVERS=null
for t in "${targets[@]}"; do
  read -r ext seeds <"$build/fuzz/$t.seeds"
  corpus="$build/fuzz/corpus/$t"
  crashes="$build/fuzz/crashes"
  mkdir -p "$corpus" "$crashes"
  # Seeds above 64 kB (the house) only slow every mutation down; the replay test reads them.
  for d in $seeds; do
    find "$d" -type f -name "*$ext" -size -64k -exec cp -n -t "$corpus" {} + 2>/dev/null || true
  done
  # The engine keeps what it has loaded (templates, clips, log lines), which makes libFuzzer scan
  # for leaks after nearly every input; the scan at exit still runs.
  extra=()
  case $t in scene | prefab) extra=(-detect_leaks=0) ;; esac
  echo "== fuzz $t: ${secs} s from $(ls "$corpus" | wc -l) inputs"
  if ! "$build/fuzz/${t}_fuzz" "$corpus" "${extra[@]}" -max_total_time="$secs" -max_len=65536 -timeout=30 \
      -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$crashes/$t-" >"$build/fuzz/$t.log" 2>&1; then
    tail -n 60 "$build/fuzz/$t.log"
    echo "fuzz $t: failed; the input is in $crashes (full log: $build/fuzz/$t.log)" >&2
    echo "  replay it: $build/fuzz/${t}_replay FILE; once mended keep it in $root/fuzz/regressions/$t/ as NAME$ext" >&2
    exit 1
  fi
  grep -E "^stat::number_of_executed_units|^Done" "$build/fuzz/$t.log" | tr '\n' ' '
  echo
done
