#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang in build-fuzz/ and runs each for
# SECONDS (default 30) from its seed corpus; fails when any target crashes or breaks a check.
# Not run by CI, so its own packages are in fuzz-packages.txt rather than the other lists.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
seconds=${1:-30}
kavrin_install_test_packages
kavrin_install_packages "$KAVRIN_ROOT/scripts/fuzz-packages.txt"

build=$KAVRIN_ROOT/build-fuzz
# The whole tree gets the sanitizers and libFuzzer's coverage, so that the libraries under
# test are instrumented too; only the fuzz targets are built.
CC=clang CXX=clang++ cmake -S "$KAVRIN_ROOT" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKAVRIN_BENCH=OFF -DKAVRIN_SANITIZE=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
targets=()
for source in "$KAVRIN_ROOT"/tests/fuzz/*_fuzz.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

status=0
for target in "${targets[@]}"; do
  name=${target%_fuzz}
  # New inputs go to a corpus in the build tree; the checked-in seeds are only read.
  corpus=$build/fuzz-corpus/$name
  artifacts=$build/fuzz-artifacts/$name
  log=$build/fuzz-$name.log
  mkdir -p "$corpus" "$artifacts"
  echo "== $name (${seconds}s)"
  if UBSAN_OPTIONS=print_stacktrace=1 "$build/tests/fuzz/$target" -max_total_time="$seconds" \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$corpus" "$KAVRIN_ROOT/tests/fuzz/corpus/$name" >"$log" 2>&1; then
    grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1
  else
    status=1
    tail -n 60 "$log"
    echo "$name failed; the input is in $artifacts, the whole log in $log" >&2
  fi
done
exit $status
