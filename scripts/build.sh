#!/usr/bin/env bash
# Configures and builds Vinter (Release, Ninja) into $VINTER_BUILD_DIR
# (default: build/ in the source tree). Sourced by run.sh and test.sh.
set -euo pipefail

# The deepest folder that holds both folders given.
vinter_common_parent() {
  local a="$1" b="$2"
  while [ "$a" != "/" ] && [ "${b#"$a"/}" = "$b" ] && [ "$a" != "$b" ]; do
    a="$(dirname "$a")"
  done
  echo "$a"
}

# How many compiles (and test processes) run at once: VINTER_JOBS, else the
# number of cores.
vinter_jobs() {
  echo "${VINTER_JOBS:-$(nproc 2>/dev/null || echo 2)}"
}

# vinter_build [source] [build] [extra cmake arguments...]
# Builds everything, or only the targets named in VINTER_BUILD_TARGETS
# (space-separated).
vinter_build() {
  local src build
  src="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
  build="${2:-${VINTER_BUILD_DIR:-$src/build}}"
  shift $(($# > 2 ? 2 : $#))
  mkdir -p "$build"
  build="$(cd "$build" && pwd)"
  local jobs
  jobs="$(vinter_jobs)"
  # CI keeps the build free of warnings; VINTER_WERROR=1 does the same here.
  local werror=OFF
  if [ "${CI:-}" = "true" ] || [ "${VINTER_WERROR:-0}" = "1" ]; then werror=ON; fi
  # Sources compile in unity batches unless VINTER_UNITY=0 (see
  # cmake/VinterHelpers.cmake).
  local unity=ON
  if [ "${VINTER_UNITY:-1}" = "0" ]; then unity=OFF; fi
  # ccache hashes paths below its base directory relative to the build
  # folder: a second clone of the same sources then reuses the first one's
  # cache. The base directory holds both the sources and the build folder.
  # (CMakeLists.txt hands it to ccache on every compile, together with the
  # settings that let ccache cache compiles with precompiled headers.)
  CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(vinter_common_parent "$src" "$build")}"
  export CCACHE_BASEDIR
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVINTER_CCACHE_BASEDIR="$CCACHE_BASEDIR" -DVINTER_WERROR="$werror" \
    -DVINTER_UNITY_BUILD="$unity" "$@"
  local targets=()
  if [ -n "${VINTER_BUILD_TARGETS:-}" ]; then
    read -r -a targets <<<"$VINTER_BUILD_TARGETS"
    cmake --build "$build" --parallel "$jobs" --target "${targets[@]}"
  else
    cmake --build "$build" --parallel "$jobs"
  fi
}
