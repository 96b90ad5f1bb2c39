#!/usr/bin/env bash
# Installs what is missing, builds, prepares the default database and starts
# Vinter. Extra arguments are passed to the program.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/deps.sh"
source "$here/build.sh"

vinter_install_packages "${VINTER_PACKAGES[@]}"
vinter_setup_fonts
vinter_build

build="${VINTER_BUILD_DIR:-$here/../build}"
if [ -x "$here/first-run.sh" ]; then
  "$here/first-run.sh" "$build/bin"
fi
exec "$build/bin/vinter" "$@"
