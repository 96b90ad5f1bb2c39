#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/deps.sh"
source "$here/build.sh"

vinter_install_packages "${VINTER_PACKAGES[@]}" "${VINTER_TEST_PACKAGES[@]}"
vinter_setup_fonts
vinter_build

build="${VINTER_BUILD_DIR:-$here/../build}"
cd "$build"
ctest --output-on-failure --parallel "$(nproc 2>/dev/null || echo 2)" "$@"
