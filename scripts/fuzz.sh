#!/usr/bin/env bash
# Fuzzes one target with AFL++ for a given time:
#   scripts/fuzz.sh TARGET [SECONDS]      (default 600 seconds)
# TARGET is a name of fuzz/CMakeLists.txt (load_document, exchange_import, ...).
# The targets are built with afl-g++-fast (AFL++'s GCC plugin: our CP932
# literals need GCC), AddressSanitizer and UndefinedBehaviorSanitizer into
# build-fuzz/, seeded from the files the test suite replays. Findings land in
# build-fuzz/findings/TARGET/; an input that crashes belongs, minimised with
# afl-tmin and named after the fault, in fuzz/corpus/TARGET/ together with the
# mend, so that the test suite replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
    sed -n '2,4p' "$0" | sed 's/^# //'
    exit 2
fi
target=$1
seconds=${2:-600}
scripts/setup.sh --fuzz
FUZZ_DIR=${FUZZ_DIR:-build-fuzz}
if [ ! -f "$FUZZ_DIR/build.ninja" ]; then
    CXX=afl-g++-fast cmake -S . -B "$FUZZ_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DKOLV_FUZZ=ON -DKOLV_SANITIZE=ON
fi
cmake --build "$FUZZ_DIR" --parallel "$(nproc)" --target "fuzz_$target" shipped_data

# The seeds are those that the test suite replays, as the build lists them.
seeds="$FUZZ_DIR/seeds/$target"
rm -rf "$seeds" && mkdir -p "$seeds"
n=0
while IFS= read -r input; do
    while IFS= read -r -d '' file; do
        n=$((n + 1))
        cp "$file" "$seeds/$n-$(basename "$file")"
    done < <(find "$input" -type f -size -1M -print0)
done < "$FUZZ_DIR/fuzz/seeds-$target.txt"
[ -d "fuzz/corpus/$target" ] && cp fuzz/corpus/"$target"/* "$seeds"/ 2>/dev/null || true

export AFL_SKIP_CPUFREQ=1 AFL_NO_UI=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1
export ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0
export HOME="$PWD/$FUZZ_DIR/home" XDG_CONFIG_HOME="$PWD/$FUZZ_DIR/home/config" \
    XDG_DATA_HOME="$PWD/$FUZZ_DIR/home/data"
exec afl-fuzz -V "$seconds" -i "$seeds" -o "$FUZZ_DIR/findings/$target" -- \
    "$FUZZ_DIR/fuzz/fuzz_$target"
