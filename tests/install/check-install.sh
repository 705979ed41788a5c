#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks it as a desktop would:
# the program, its help pages and icons are where they belong, the desktop
# entry and the application metadata validate, and the type database built
# from the prefix knows a calendar by its content, whatever its name.
#
#   check-install.sh BUILD_FOLDER MIMETYPE_PROGRAM
set -euo pipefail
build=$1
mimetype=$2
id=org.dayvane.Dayvane

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "check-install: $*" >&2; exit 1; }
[[ -x "$prefix/bin/dayvane" ]] || fail "no program in bin"
[[ -f "$prefix/share/dayvane/help/index.html" ]] || fail "no help pages"
[[ -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ]] || fail "no scalable icon"
for size in 16 22 24 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [[ -f "$png" ]] || fail "no ${size}x${size} icon"
    [[ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ]] || fail "${size}x${size} icon is no PNG"
done

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry does not validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
    fail "metainfo does not validate: $(appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml")"

update-mime-database "$prefix/share/mime"
files=$(mktemp -d)
trap 'rm -rf "$prefix" "$files"' EXIT
# An empty calendar: the header record alone (26 bytes).
printf '\x09\x00NumEvents\x00\x00\x00\x00\x00\x00\x00\x00\x01\x000\x00\x00\x00\x00' >"$files/x.cal"
cp "$files/x.cal" "$files/my calendar"
echo "a shopping list, not a calendar" >"$files/list.cal"
types=$(XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_DATA_HOME="$files/none" \
    "$mimetype" "$files/x.cal" "$files/my calendar" "$files/list.cal")
expected=$'application/x-dayvane-calendar\napplication/x-dayvane-calendar\ntext/plain'
[[ "$types" == "$expected" ]] || fail "types seen: $(echo $types)"
echo "check-install: all good"
