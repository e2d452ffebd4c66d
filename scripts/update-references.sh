#!/usr/bin/env bash
# Writes the reference records of the drawn pages (tests/references/pages)
# anew after a change that is meant to alter a drawing, and shows what
# changed: for every page whose record is new, changed or gone it leaves in
# BUILD_DIR/reference-changes/
#   NAME.old.png   the page as the kept record draws it
#   NAME.new.png   the page as it is drawn now
#   NAME.diff.png  the new page in grey with the pixels that differ in red
# Look at them before committing the new records, and say in the commit
# message what changed on the page.
#
#   scripts/update-references.sh            (BUILD_DIR defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen

cmake --build "$BUILD_DIR" --parallel 3 --target reference_pages shipped_data >/dev/null
tool=$BUILD_DIR/bin/reference_pages
pages=tests/references/pages
changes=$BUILD_DIR/reference-changes

fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
"$tool" write "$fresh"

rm -rf "$changes"
mkdir -p "$changes" "$pages"
changed=0
for new in "$fresh"/*.rec; do
    name=$(basename "$new" .rec)
    old=$pages/$name.rec
    if [ ! -f "$old" ]; then
        echo "new      $name"
        "$tool" png "$new" "$changes/$name.new.png"
    elif ! cmp -s "$old" "$new"; then
        echo "changed  $name"
        "$tool" diff "$old" "$new" "$changes/$name"
    else
        continue
    fi
    cp "$new" "$old"
    changed=$((changed + 1))
done
for old in "$pages"/*.rec; do
    [ -e "$old" ] || continue
    name=$(basename "$old" .rec)
    if [ ! -f "$fresh/$name.rec" ]; then
        echo "removed  $name"
        "$tool" png "$old" "$changes/$name.old.png"
        rm "$old"
        changed=$((changed + 1))
    fi
done

if [ "$changed" -eq 0 ]; then
    echo "every reference page is drawn as recorded"
else
    echo "$changed page(s) written anew in $pages; look at $changes before committing"
fi
