# Shared by the scripts: where things are and how the build is made.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${KWDESK_BUILD_DIR:-$ROOT/build}
JOBS=${KWDESK_JOBS:-2}

log() { printf '[kwdesk] %s\n' "$*" >&2; }

# One configuration for running and testing, so that switching between them rebuilds nothing.
# Extra configure options (the sanitizer builds) go in the array BUILD_OPTIONS.
BUILD_OPTIONS=()
build() {
  local werror=ON
  local generator=()
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$BUILD_DIR" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DKWDESK_WERROR="$werror" "${BUILD_OPTIONS[@]}" >&2
  else
    cmake "$BUILD_DIR" -DKWDESK_WERROR="$werror" "${BUILD_OPTIONS[@]}" >/dev/null
  fi
  cmake --build "$BUILD_DIR" -j "$JOBS" >&2
}

# The trend chart's browser engine (Chromium) refuses to start as root with its sandbox on, and
# then ends the whole program. Only when running as root, the start scripts switch the sandbox
# off (kwdesk shows a notice in the chart's place instead of the chart when it finds this missing).
browser_engine_as_root() {
  if [ "$(id -u)" -eq 0 ] && [ -z "${QTWEBENGINE_DISABLE_SANDBOX:-}" ]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
    log "running as root: the chart's browser engine runs without its sandbox"
  fi
}
