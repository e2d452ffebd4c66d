#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)"

# The fuzz targets replayed once more over the fixtures and the kept corpus
# under AddressSanitizer and UndefinedBehaviorSanitizer, in a small build of
# the Qt-free libraries and the replays alone: an overflow or an out-of-range
# read that the normal build survives fails here.
SANITIZE_DIR=${SANITIZE_DIR:-build-sanitize}
if [ ! -f "$SANITIZE_DIR/build.ninja" ]; then
    cmake -S . -B "$SANITIZE_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DKOLV_LIBRARIES_ONLY=ON -DKOLV_SANITIZE=ON
fi
cmake --build "$SANITIZE_DIR" --parallel "$(nproc)"
ctest --test-dir "$SANITIZE_DIR" --output-on-failure --parallel "$(nproc)"
