#!/usr/bin/env bash
# Installs what is missing, builds, prepares the default database and starts
# Vinter. Extra arguments are passed to the program.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/deps.sh"
source "$here/build.sh"

vinter_install_packages "${VINTER_PACKAGES[@]}"
vinter_setup_fonts
# Only what runs: the program and the tool that creates its database (the
# tests and benchmarks are scripts/test.sh's).
VINTER_BUILD_TARGETS="vinter vinter-dbinit" vinter_build

build="${VINTER_BUILD_DIR:-$here/../build}"
# The static site files of the result exports belong in the data root, the
# parent of the program's folder.
mkdir -p "$build/Redist"
cp -R "$here/../Redist/." "$build/Redist/"
if [ -x "$here/first-run.sh" ]; then
  "$here/first-run.sh" "$build/bin"
fi
exec "$build/bin/vinter" "$@"
