#!/usr/bin/env bash
# Runs every benchmark of a build (bench_* in BUILD/bench), then times the headless
# playthrough of all 300 levels. Figures only: nothing here fails on time.
set -euo pipefail
build="${1:-build-bench}"
status=0
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 || status=1
done
if [ -x "$build/tests/test_e2e_game" ]; then
  echo "== playthrough of all 300 levels (headless, through the drive protocol)"
  start=$(date +%s.%N)
  "$build/tests/test_e2e_game" --gtest_filter='Playthrough.*' >/dev/null || status=1
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "playthrough: %.2f s\n", e - s }'
fi
exit $status
