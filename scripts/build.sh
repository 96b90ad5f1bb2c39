#!/usr/bin/env bash
# Configures and builds Vinter (Release, Ninja) into $VINTER_BUILD_DIR
# (default: build/ in the source tree). Sourced by run.sh and test.sh.
set -euo pipefail

vinter_build() {
  local src build
  src="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  build="${VINTER_BUILD_DIR:-$src/build}"
  local jobs
  jobs="$(nproc 2>/dev/null || echo 2)"
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
  cmake --build "$build" --parallel "$jobs"
}
