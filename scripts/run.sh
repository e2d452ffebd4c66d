#!/usr/bin/env bash
# Sets up and builds, renders the bundled sample log to build/sample.pdf with
# the editor's headless print form and its jar labels to build/sample-labels.pdf
# with the label program's and the bundled sample section to
# build/sample-section.pdf with the section program's, and, when there is a
# display, starts the editor (arguments are passed on, e.g. a log file to
# open; without any, the sample is opened).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
"$BUILD_DIR/bin/kolv" --pdf "$BUILD_DIR/sample.pdf" samples/sample.kvw
echo "The sample log is drawn in $BUILD_DIR/sample.pdf"
"$BUILD_DIR/bin/kolmark" --pdf "$BUILD_DIR/sample-labels.pdf" samples/sample.kvw
echo "Its core-jar labels are drawn in $BUILD_DIR/sample-labels.pdf"
"$BUILD_DIR/bin/kolsek" --pdf "$BUILD_DIR/sample-section.pdf" samples/sample.ksw
echo "The sample section is drawn in $BUILD_DIR/sample-section.pdf"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    if [ "$#" -eq 0 ]; then
        set -- samples/sample.kvw
    fi
    exec "$BUILD_DIR/bin/kolv" "$@"
fi
