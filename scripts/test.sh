#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#
#   scripts/test.sh [--sanitize] [ctest arguments...]
#
# --sanitize builds in a folder of its own (build-sanitize, or
# $VINTER_SANITIZE_BUILD_DIR) with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the suite there; any finding fails the
# test that made it. Not part of CI (it takes several times as long); run it
# after changes to src/framework/.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/deps.sh"
source "$here/build.sh"

sanitize=0
if [ "${1:-}" = "--sanitize" ]; then
  sanitize=1
  shift
fi

vinter_install_packages "${VINTER_PACKAGES[@]}" "${VINTER_TEST_PACKAGES[@]}"
vinter_setup_fonts

src="$(cd "$here/.." && pwd)"
if [ "$sanitize" = 1 ]; then
  build="${VINTER_SANITIZE_BUILD_DIR:-$src/build-sanitize}"
  vinter_build "$src" "$build" -DVINTER_SANITIZE=ON
  # Leaks are not checked: libfbclient and the embedded engine keep their
  # caches, threads and plugin objects to the end of the process on purpose,
  # and LeakSanitizer would report those on every exit. Everything else
  # (overflows, use after free, undefined behaviour) stops the process with
  # a report.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
else
  build="${VINTER_BUILD_DIR:-$src/build}"
  vinter_build "$src" "$build"
fi

cd "$build"
ctest --output-on-failure --parallel "$(vinter_jobs)" "$@"
