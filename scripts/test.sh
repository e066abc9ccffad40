#!/usr/bin/env bash
# Installs what is missing, builds the project twice (optimised, and with AddressSanitizer and
# UndefinedBehaviorSanitizer), and runs the whole test suite in both.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
kavrin_install_test_packages
jobs=$(nproc)

echo "== build (optimised)"
kavrin_configure build -DBUILD_TESTING=ON -DKAVRIN_BENCH=ON
kavrin_build build
echo "== build (address and undefined-behaviour sanitizers)"
kavrin_configure build-asan -DBUILD_TESTING=ON -DKAVRIN_SANITIZE=ON -DKAVRIN_BENCH=OFF
kavrin_build build-asan

status=0
echo "== tests (optimised)"
ctest --test-dir "$KAVRIN_ROOT/build" --output-on-failure -j "$jobs" || status=1
echo "== tests (sanitizers)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$KAVRIN_ROOT/build-asan" --output-on-failure -j "$jobs" || status=1
exit $status
