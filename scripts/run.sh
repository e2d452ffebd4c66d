#!/usr/bin/env bash
# Sets up, builds and starts the editor; arguments are passed on (a log file
# to open). Without a display it runs under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    exec xvfb-run -a "$BUILD_DIR/bin/kolv" "$@"
fi
exec "$BUILD_DIR/bin/kolv" "$@"
