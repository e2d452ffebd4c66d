#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Optimised as the programs are built, without debug information: a third of
# the build's time goes into it, and a test run never reads it. This holds
# when this run configures build/ (a developer who debugs configures it first
# with scripts/build.sh, which keeps it).
scripts/build.sh -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
BUILD_DIR=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen

# A test writes only into its own temporary folders. What the work tree looks
# like to git before the tests is compared with what it looks like after them,
# so a file a test leaves behind fails the run (files git ignores, such as the
# build folders, do not count; neither do the developer's own edits).
in_git=false
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then in_git=true; fi
tree_state() { git status --porcelain --untracked-files=all; }
if $in_git; then tree_before=$(tree_state); fi

ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)"

# The fuzz targets replayed once more over the fixtures and the kept corpus
# under AddressSanitizer and UndefinedBehaviorSanitizer, in a small build of
# the Qt-free libraries and the replays alone: an overflow or an out-of-range
# read that the normal build survives fails here. Optimised lightly, with line
# tables only: the sanitizers' reports still name file and line, and the
# compile takes half the time.
SANITIZE_DIR=${SANITIZE_DIR:-build-sanitize}
if [ ! -f "$SANITIZE_DIR/build.ninja" ]; then
    cmake -S . -B "$SANITIZE_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
        -DKOLV_LIBRARIES_ONLY=ON -DKOLV_SANITIZE=ON
fi
cmake --build "$SANITIZE_DIR" --parallel "$(nproc)"
ctest --test-dir "$SANITIZE_DIR" --output-on-failure --parallel "$(nproc)"

if $in_git; then
    tree_after=$(tree_state)
    if [ "$tree_before" != "$tree_after" ]; then
        echo "test: the tests changed the work tree:" >&2
        diff <(printf '%s\n' "$tree_before") <(printf '%s\n' "$tree_after") >&2 || true
        exit 1
    fi
fi
