#!/usr/bin/env bash
# The install tree as a desktop sees it: installs the build into a staging
# folder (prefix /usr, as the package does) and checks that the desktop entry,
# the metainfo, the icons, the man page, the manual and the presets are where
# their readers look, valid, and pointing at each other.
# Usage: e2e_install_check.sh <build folder>
set -uo pipefail
build=${1:?build folder}
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
# shellcheck source=e2e-common.sh
source "$here/e2e-common.sh" desktop-file-validate appstreamcli rsvg-convert compare identify man

stage() { # prefix: installs into $work/<name of the prefix>, prints the staging root
  local root="$work/root${1//\//_}"
  DESTDIR=$root cmake --install "$build" --prefix "$1" >"$root.log" 2>&1 ||
    { cat "$root.log" >&2; return 1; }
  echo "$root"
}

root=$(stage /usr) || { fail "cmake --install"; exit 1; }
usr=$root/usr
id=$(basename "$(ls "$usr"/share/applications/*.desktop 2>/dev/null | head -n 1)" .desktop)
desktop=$usr/share/applications/$id.desktop
metainfo=$usr/share/metainfo/$id.metainfo.xml
entry() { grep -m1 "^$1=" "$desktop" | cut -d= -f2-; }

check "the program in bin" test -x "$usr/bin/orvane"
check "a desktop entry with a reverse-DNS id ($id)" grep -Eq '^[a-z]+\.[a-z0-9]+\.[A-Za-z0-9.]+$' <<<"$id"
check "desktop-file-validate" desktop-file-validate "$desktop"
check "appstreamcli validate" appstreamcli validate --no-net "$metainfo"
check "the metainfo launches the desktop entry" \
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"
check "Exec names the installed program" test -x "$usr/bin/$(entry Exec | cut -d' ' -f1)"
check "the icon is named by the desktop id" test "$(entry Icon)" = "$id"

# Every hicolor size the theme looks in holds a square PNG of that size.
icons=$usr/share/icons/hicolor
png_size_ok() {
  local n
  for f in "$icons"/*x*/apps/"$id".png; do
    n=$(basename "$(dirname "$(dirname "$f")")")
    [ "$(identify -format %wx%h "$f")" = "$n" ] || { echo "   $f is not $n"; return 1; }
  done
}
check "PNG icons at 16..256" test -f "$icons/16x16/apps/$id.png" -a -f "$icons/256x256/apps/$id.png"
check "each PNG icon has its folder's size" png_size_ok
check "a scalable icon" test -f "$icons/scalable/apps/$id.svg"
# The SVG is drawn by hand after the program's drawing: it must still look the same.
svg_matches() {
  local size=$1 rmse
  rsvg-convert -w "$size" -h "$size" "$icons/scalable/apps/$id.svg" -o "$work/svg$size.png" || return 1
  rmse=$(compare -metric RMSE "$icons/${size}x$size/apps/$id.png" "$work/svg$size.png" null: 2>&1 |
    sed 's/.*(\(.*\)).*/\1/')
  echo "   RMSE at $size: $rmse"
  awk -v e="$rmse" 'BEGIN { exit !(e < 0.03) }'
}
check "the SVG matches the drawn icon at 256" svg_matches 256
check "the SVG matches the drawn icon at 48" svg_matches 48

man_clean() {
  local warn
  warn=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$usr/share/man/man1/orvane.1.gz" 2>&1 >/dev/null)
  [ -z "$warn" ] || { echo "$warn"; return 1; }
}
check "the man page, without roff warnings" man_clean

# The manual opens from its installed place with every picture and link it refers to.
manual=$usr/share/orvane/manual
links_resolve() {
  local ref bad=0
  while read -r ref; do
    [ -e "$manual/${ref%%#*}" ] || { echo "   missing: $ref"; bad=1; }
  done < <(grep -o -E '(src|href)="[^"#:]+' "$manual/index.html" | cut -d'"' -f2)
  return $bad
}
check "the manual" test -f "$manual/index.html"
# Debian lets an administrator drop the doc folder; what 帮助 opens must survive that.
check "nothing the manual needs under the doc folder" \
  test -z "$(find "$usr/share/doc" -name '*.html' -o -name '*.png' 2>/dev/null)"
check "the manual's pictures and links resolve" links_resolve

# The presets and the system default come with the settings location's work.
if [ -f "$src/presets/exam/Orvane.ini" ]; then
  check "the presets" test -f "$usr/share/orvane/presets/exam/Orvane.ini"
  check "the system default in /etc/xdg for a /usr install" \
    cmp -s "$src/presets/exam/Orvane.ini" "$root/etc/xdg/orvane/Orvane.ini"
  local_root=$(stage /usr/local) || fail "cmake --install to /usr/local"
  check "the system default under the prefix for a /usr/local install" \
    test -f "$local_root/usr/local/etc/xdg/orvane/Orvane.ini"
else
  echo "note: no presets/exam/Orvane.ini in the source tree: presets not checked"
fi

[ "$failures" -eq 0 ]
