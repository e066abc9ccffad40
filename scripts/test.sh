#!/usr/bin/env bash
# Installs what is missing, builds the project twice (optimised, and with AddressSanitizer and
# UndefinedBehaviorSanitizer), and runs the whole test suite in both.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
kavrin_install_packages
jobs=$(nproc)

echo "== build (optimised)"
kavrin_build build -DKAVRIN_BENCH=ON
echo "== build (address and undefined-behaviour sanitizers)"
kavrin_build build-asan -DKAVRIN_SANITIZE=ON -DKAVRIN_BENCH=OFF

status=0
echo "== tests (optimised)"
ctest --test-dir "$KAVRIN_ROOT/build" --output-on-failure -j "$jobs" || status=1
echo "== tests (sanitizers)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$KAVRIN_ROOT/build-asan" --output-on-failure -j "$jobs" || status=1
exit $status
