#!/usr/bin/env bash
# Fuzzes one target with AFL++ for a given time:
#   scripts/fuzz.sh TARGET [SECONDS]      (default 600 seconds)
# TARGET is a name of fuzz/CMakeLists.txt (load_document, exchange_import, ...).
# The targets are built with afl-clang-fast++ (AFL++'s LLVM mode, persistent:
# many inputs per process), AddressSanitizer and UndefinedBehaviorSanitizer
# into build-fuzz/. Clang has no CP932 execution character set, so that build
# compiles copies of the sources whose CP932 literals are written as escapes
# (fuzz/escape_literals.cpp). The seeds are the files the test suite replays
# (fixtures, shipped data) and the kept corpus. Findings land in
# build-fuzz/findings/TARGET/: an input that crashes belongs, minimised with
# afl-tmin and named after the fault, in fuzz/corpus/TARGET/ together with the
# mend, so that the test suite replays it from then on; so does a small input
# that reaches code the seeds do not (afl-cmin, afl-tmin).
# JOBS (default: all processors) bounds the build; FUZZ_BUILD=no skips it.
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
    CC=afl-clang-fast CXX=afl-clang-fast++ cmake -S . -B "$FUZZ_DIR" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOLV_FUZZ=ON -DKOLV_SANITIZE=ON
fi
# FUZZ_BUILD=no fuzzes the targets as built (several fuzzers at once must not
# build the same folder at the same time).
if [ "${FUZZ_BUILD:-yes}" != no ]; then
    AFL_QUIET=1 cmake --build "$FUZZ_DIR" --parallel "${JOBS:-$(nproc)}" --target "fuzz_$target" shipped_data
fi

# The seeds are those that the test suite replays, as the build lists them;
# AFL++ works best from small inputs, so the large ones are left out.
seeds="$FUZZ_DIR/seeds/$target"
rm -rf "$seeds" && mkdir -p "$seeds"
n=0
while IFS= read -r input; do
    [ -n "$input" ] || continue
    while IFS= read -r -d '' file; do
        n=$((n + 1))
        cp "$file" "$seeds/$n-$(basename "$file")"
    done < <(find "$input" -type f -size -256k -print0)
done < "$FUZZ_DIR/fuzz/seeds-$target.txt"
if [ -d "fuzz/corpus/$target" ]; then
    find "fuzz/corpus/$target" -type f -size -256k -exec cp {} "$seeds"/ \;
fi
if [ -z "$(ls -A "$seeds")" ]; then
    echo "fuzz: no seeds for $target" >&2
    exit 1
fi

export AFL_SKIP_CPUFREQ=1 AFL_NO_UI=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_AUTORESUME=1
export ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:symbolize=0
export HOME="$PWD/$FUZZ_DIR/home" XDG_CONFIG_HOME="$PWD/$FUZZ_DIR/home/config" \
    XDG_DATA_HOME="$PWD/$FUZZ_DIR/home/data"
# The targets write their input (and some their work files, synced to disk)
# into a scratch folder: in memory, when the system has such a folder, that
# costs no disk writes per input.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
mkdir -p "$FUZZ_DIR/findings"
# An input that takes more than two seconds is skipped as a seed and counted
# as a hang when found.
exec afl-fuzz -V "$seconds" -m none -t 2000+ -i "$seeds" -o "$FUZZ_DIR/findings/$target" -- \
    "$FUZZ_DIR/fuzz/fuzz_$target"
