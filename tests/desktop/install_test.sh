#!/usr/bin/env bash
# Installs the build into a temporary prefix, then: every .desktop entry
# passes desktop-file-validate, starts a program that was installed, has an
# icon of ours and names only MIME types that are installed; the MIME
# database builds, and *.kvw and *.ksw map to their types whatever their case.
# Usage: install_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share

entries=("$share"/applications/*.desktop)
[ -e "${entries[0]}" ] || fail "no .desktop entry installed"
update-mime-database "$share/mime"
[ -f "$share/mime/globs2" ] || fail "update-mime-database wrote no globs2"

for entry in "${entries[@]}"; do
    desktop-file-validate "$entry" || fail "$entry does not validate"
    program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [ -x "$prefix/bin/$program" ] || fail "$entry starts $program, which is not installed"
    grep -q '^Name\[ja\]=' "$entry" || fail "$entry has no Japanese name"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "$entry: icon $icon missing"
    types=$(sed -n 's/^MimeType=//p' "$entry")
    for type in ${types//;/ }; do
        grep -q ":$type:" "$share/mime/globs2" || fail "$entry: $type is not in the MIME database"
    done
done

grep -q '^Exec=kolv %f$' "$share/applications/kolv.desktop" || fail "kolv.desktop: Exec"
grep -qx '[0-9]*:application/x-kolv-log:\*\.kvw' "$share/mime/globs2" \
    || fail "*.kvw (any case) is not application/x-kolv-log"
grep -q '^Exec=kolsek %f$' "$share/applications/kolsek.desktop" || fail "kolsek.desktop: Exec"
grep -qx '[0-9]*:application/x-kolsek-section:\*\.ksw' "$share/mime/globs2" \
    || fail "*.ksw (any case) is not application/x-kolsek-section"
echo "desktop integration installs and validates"
