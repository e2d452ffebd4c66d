#!/usr/bin/env bash
# After scripts/fuzz.sh TARGET: keeps, in fuzz/corpus/TARGET/, the few inputs
# of the run that reach code the seeds do not, each minimised:
#   scripts/fuzz-keep.sh TARGET [COUNT]     (default: at most 4 inputs)
# An input is kept when its edges are not all among the edges of the seeds and
# of the inputs kept before it, those that add most first; afl-tmin then cuts it
# to the smallest input with the same edges. Crashes are not handled here: each
# is minimised and named after its fault by hand, with its mend.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
    sed -n '2,4p' "$0" | sed 's/^# //'
    exit 2
fi
target=$1
count=${2:-4}
FUZZ_DIR=${FUZZ_DIR:-build-fuzz}
program="$FUZZ_DIR/fuzz/fuzz_$target"
queue="$FUZZ_DIR/findings/$target/default/queue"
seeds="$FUZZ_DIR/seeds/$target"
work="$FUZZ_DIR/keep/$target"
[ -d "$queue" ] || { echo "fuzz-keep: no run of $target in $queue" >&2; exit 1; }
rm -rf "$work" && mkdir -p "$work/maps" "$work/min"

export ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:symbolize=0
export HOME="$PWD/$FUZZ_DIR/home" XDG_CONFIG_HOME="$PWD/$FUZZ_DIR/home/config" \
    XDG_DATA_HOME="$PWD/$FUZZ_DIR/home/data"

# The edges the seeds reach, and the edges of each input that found new ones.
afl-showmap -q -e -t 5000 -m none -C -i "$seeds" -o "$work/seeds.map" -- "$program" >/dev/null 2>&1 || true
cut -d: -f1 "$work/seeds.map" | sort -u > "$work/known"
mkdir -p "$work/new"
find "$queue" -maxdepth 1 -type f -name 'id:*' -name '*+cov*' -size -64k -exec cp {} "$work/new"/ \;
[ -n "$(ls -A "$work/new")" ] || { echo "fuzz-keep: $target: nothing new"; exit 0; }
afl-showmap -q -e -t 5000 -m none -i "$work/new" -o "$work/maps" -- "$program" >/dev/null 2>&1 || true

mkdir -p "fuzz/corpus/$target"
kept=0
while [ "$kept" -lt "$count" ]; do
    best="" bestNew=0
    for map in "$work/maps"/*; do
        [ -f "$map" ] || continue
        n=$(cut -d: -f1 "$map" | sort -u | comm -23 - "$work/known" | wc -l)
        if [ "$n" -gt "$bestNew" ]; then best=$map bestNew=$n; fi
    done
    [ -n "$best" ] || break
    input="$work/new/$(basename "$best")"
    name="edges-$(sha1sum "$input" | cut -c1-12)"
    afl-tmin -e -t 5000 -m none -i "$input" -o "$work/min/$name" -- "$program" >/dev/null 2>&1 ||
        cp "$input" "$work/min/$name"
    cp "$work/min/$name" "fuzz/corpus/$target/$name"
    cut -d: -f1 "$best" | sort -u | sort -u - "$work/known" -o "$work/known"
    rm -f "$best"
    kept=$((kept + 1))
    echo "fuzz-keep: $target: kept $name ($bestNew new edges, $(stat -c %s "$work/min/$name") bytes)"
done
