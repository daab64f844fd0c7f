#!/usr/bin/env bash
# Runs every fuzz target for a bounded time: fuzz/run.sh BUILD_DIR SECONDS [TARGET...]
# Each target starts from its committed seeds (fuzz/corpus/NAME; *.b64 files are binary
# seeds kept as base64 text) and its dictionary (fuzz/dict/NAME.dict), and grows a corpus
# of its own in BUILD_DIR/corpus/NAME. A crash, a leak, undefined behaviour or a hang
# fails the run and leaves its input in BUILD_DIR/crashes/; rerun the target on that file
# to reproduce it: BUILD_DIR/fuzz/fuzz_NAME BUILD_DIR/crashes/NAME-crash-...
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: fuzz/run.sh BUILD_DIR SECONDS [TARGET...]}
seconds=${2:?usage: fuzz/run.sh BUILD_DIR SECONDS [TARGET...]}
shift 2
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(level_file store_file scene_loader png import board drive_line)
mkdir -p "$build/crashes"
failed=()
for name in "${targets[@]}"; do
  bin="$build/fuzz/fuzz_$name"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  for seed in fuzz/corpus/"$name"/*; do
    [ -f "$seed" ] || continue
    case "$seed" in
      *.b64) base64 -d "$seed" > "$corpus/seed-$(basename "$seed" .b64)" ;;
      *) cp "$seed" "$corpus/seed-$(basename "$seed")" ;;
    esac
  done
  dict=()
  [ -f "fuzz/dict/$name.dict" ] && dict=(-dict="fuzz/dict/$name.dict")
  log="$build/fuzz-$name.log"
  echo "fuzz: $name for $seconds s"
  "$bin" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=3072 -print_final_stats=1 "${dict[@]}" \
    -artifact_prefix="$build/crashes/$name-" "$corpus" > "$log" 2>&1
  status=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  if [ $status -ne 0 ]; then
    failed+=("$name")
    echo "fuzz: $name FAILED after ${runs:-?} runs (status $status); the log is $log"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$log" | head -5
    ls -1 "$build/crashes/$name-"* 2>/dev/null | sed 's/^/fuzz:   input: /'
  else
    echo "fuzz: $name: ${runs:-?} runs, no crash"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]} (reproduce: $build/fuzz/fuzz_NAME INPUT)"
  exit 1
fi
