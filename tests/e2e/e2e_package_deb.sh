#!/usr/bin/env bash
# The Debian package as a school's IT person uses it: builds the .deb, installs
# it, runs the installed program as an unprivileged user under Xvfb, and removes
# the package again whatever happened. Installs into the system, so root only.
# Usage: e2e_package_deb.sh <build folder>
set -uo pipefail
build=$(cd "${1:?build folder}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: the package test installs a .deb into the system and runs only as root"
  exit 77
fi
if grep -q '^CMAKE_CXX_FLAGS:STRING=.*-fsanitize' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "SKIP: a sanitizer build is not what a package ships; run this test on a release build"
  exit 77
fi
# shellcheck source=e2e-common.sh
source "$here/e2e-common.sh" cpack dpkg apt-get su pgrep Xvfb openbox xdotool xprop xwininfo \
  xdpyinfo import convert
pkg=orvane
if dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
  echo "SKIP: package $pkg is already installed here; remove it first (dpkg --purge $pkg)"
  exit 77
fi

home=""
installed=0
# The package's scripts and triggers update system-wide caches: they run in the
# system's environment, not in the test's private XDG folders.
as_system() {
  env -u XDG_CONFIG_HOME -u XDG_CONFIG_DIRS -u XDG_DATA_HOME -u XDG_DATA_DIRS \
    -u XDG_CACHE_HOME -u XDG_RUNTIME_DIR HOME=/root "$@"
}
# Another program installing packages holds the package locks for a while:
# apt-get waits for them itself, dpkg is tried again while it says so.
lock_wait=600
dpkg_when_free() { # log, dpkg arguments...
  local log=$1 deadline=$((SECONDS + lock_wait))
  shift
  until as_system dpkg "$@" >"$log" 2>&1; do
    grep -q 'locked by another process' "$log" && [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 2
  done
}
remove_package() {
  [ "$installed" -eq 1 ] || return 0
  # Purge, so the system default in /etc goes as well.
  dpkg_when_free "$work/purge.log" --purge "$pkg" || { echo "FAIL: dpkg --purge"; cat "$work/purge.log"; }
  installed=0
}
trap 'stop_pid "$app_pid"; remove_package; session_stop; rm -rf "$work" "$home"' EXIT

# Build the package from this build folder.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg") >"$work/cpack.log" 2>&1 ||
  { echo "FAIL: cpack"; cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/pkg/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "FAIL: cpack made no .deb"; cat "$work/cpack.log"; exit 1; }
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
# Debian's own checks: no errors, and the program hardened as Debian builds it.
if command -v lintian >/dev/null; then
  lint=$(lintian --tag-display-limit 0 -I "$deb" 2>&1 | grep -E '^[EWI]: ')
  [ -z "$lint" ] || echo "$lint" | sed 's/^/   lintian: /'
  check "lintian reports no error and no missing hardening" \
    test -z "$(grep -E '^E: |hardening-' <<<"$lint")"
fi
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
check "the dependencies name the Qt libraries it links" grep -q 'libqt6widgets6' <<<"$depends"
check "the dependencies name the fonts" grep -q 'fonts-wqy-microhei' <<<"$depends"
if objdump -p "$build/src/app/orvane" 2>/dev/null | grep -q 'NEEDED.*libQt6DBus'; then
  check "the dependencies name Qt's D-Bus library for the notice" grep -q 'libqt6dbus6' <<<"$depends"
fi
if objdump -p "$build/src/app/orvane" 2>/dev/null | grep -q 'NEEDED.*libQt6Network'; then
  check "the dependencies name Qt's network library for a calendar address" \
    grep -q 'libqt6network6' <<<"$depends"
  check "the certificate authorities for an https calendar are recommended" \
    grep -q 'ca-certificates' <<<"$(dpkg-deb -f "$deb" Recommends)"
fi

export DEBIAN_FRONTEND=noninteractive
installed=1 # from here on, a half-done install is removed as well
as_system apt-get -o DPkg::Lock::Timeout="$lock_wait" install -y -qq --no-install-recommends "$deb" \
  >"$work/install.log" 2>&1 ||
  { echo "FAIL: apt-get install"; cat "$work/install.log"; exit 1; }
check "installed in /usr/bin" test -x /usr/bin/orvane
check "owned by root" test "$(stat -c %U /usr/bin/orvane)" = root

# The exam preset as the system default comes with the settings location's work.
system_default=/etc/xdg/orvane/Orvane.ini
have_preset=0
if [ -f "$system_default" ]; then
  have_preset=1
else
  echo "note: the package has no $system_default (no presets/exam in the source tree):" \
    "the first-run and save checks, which need the settings in ~/.config/orvane, are skipped"
fi

# An unprivileged user with a fresh home; the X server allows local clients.
home=$(mktemp -d /tmp/orvane-home.XXXXXX)
chown nobody:nogroup "$home"
# The size the exam preset was made for: the package's layout shown as it stands
# (scaling has a test of its own).
xvfb_start 1920x1080 || exit 1
wm_start || exit 1
conf=$home/.config/orvane/Orvane.ini
# Its ticks go to the log as well: each is a sign it has got past what came before.
board_log=$work/run.log
su nobody -s /bin/sh -c "cd '$home' && exec env -i HOME='$home' DISPLAY='$DISPLAY' \
  LANG=C.UTF-8 PATH=/usr/bin:/bin QT_LOGGING_RULES='$tick_rules' /usr/bin/orvane" >"$board_log" 2>&1 &
app_pid=$!
# The board's window: on this test's own X server, where no other board runs,
# whatever process su left in between (the user may run other boards
# elsewhere, so never a search by user).
wid=""
board_window() {
  wid=$(xdotool search --onlyvisible --class orvane 2>/dev/null | head -n 1)
  [ -n "$wid" ]
}
if ! wait_until board_window; then
  fail "no window of the installed board"
  echo "   processes of nobody:"; ps -o pid,ppid,stat,args --forest -u nobody | sed 's/^/   | /'
  echo "   windows:"; xwininfo -root -tree | grep -i orvane | sed 's/^/   | /'
  cat "$work/run.log"
  exit 1
fi
wait_for_ticks 2 # the texts are drawn
check "the window is mapped" grep -q IsViewable < <(xwininfo -id "$wid")
# Docks find the desktop entry of a window through the class part of WM_CLASS.
entry=$(dpkg -L "$pkg" | grep -m1 '^/usr/share/applications/.*\.desktop$')
wm_class=$(grep -m1 '^StartupWMClass=' "$entry" | cut -d= -f2)
check "WM_CLASS ends in the desktop entry's StartupWMClass ($wm_class)" \
  grep -q ", \"$wm_class\"\$" < <(xprop -id "$wid" WM_CLASS)
# Ours comes in several sizes; a window manager's stand-in (openbox's) in one.
has_icon() { xprop -id "$wid" _NET_WM_ICON | grep -c -E 'Icon \((16 x 16|128 x 128)\)' | grep -qx 2; }
check "the window has the program's icon" has_icon
import -window root "$work/first.png"
not_blank() { # some spread of grey levels: not one flat colour
  local sd
  sd=$(convert "$1" -colorspace Gray -format '%[fx:standard_deviation]' info:)
  echo "   grey standard deviation: $sd"
  awk -v s="$sd" 'BEGIN { exit !(s > 0.05) }'
}
if [ -n "${E2E_KEEP_SHOTS:-}" ]; then
  mkdir -p "$E2E_KEEP_SHOTS" && cp "$work/first.png" "$E2E_KEEP_SHOTS/package-first-run.png"
fi
# Without a system default the first run is the plain black board.
if [ "$have_preset" -eq 1 ]; then
  # The copy names its picture by the full path of the picture copied beside it.
  same_but_picture() { diff -q <(grep -av '^backjpg=' "$1") <(grep -av '^backjpg=' "$2") >/dev/null; }
  check "the first run started from a copy of the system default" \
    same_but_picture "$system_default" "$conf"
  check "the copy's picture is beside it" test -f "$(dirname "$conf")/exam.jpg"
  check "the preset is on screen (the screenshot is not blank)" not_blank "$work/first.png"
fi

menu_pick() { menu_pick_at 960 540 "$1"; } # n-th menu item, separators not counted
ended() { ! kill -0 "$app_pid" 2>/dev/null; }
closed_cleanly() {
  local status=""
  wait_until ended && { wait "$app_pid"; status=$?; }
  echo "   exit status: ${status:-still running}"
  [ -z "$status" ] || app_pid=""
  [ "$status" = 0 ] || { cat "$work/run.log"; return 1; }
}
if [ "$have_preset" -eq 1 ]; then
  # Adjust mode on, then close through the menu: closing in adjust mode writes the layout.
  before=$(file_stamp "$conf")
  menu_pick 3 # 允许调整
  menu_pick 1 # 关闭
  check "the board closed through its menu" closed_cleanly
  saved() { [ -f "$conf" ] && stamp_changed "$conf" "$before"; }
  check "the layout was saved to ~/.config/orvane/" saved
  check "the saved file belongs to the user" test "$(stat -c %U "$conf" 2>/dev/null)" = nobody
else
  # Without a writable settings place the layout cannot be saved; close outside adjust mode.
  menu_pick 1 # 关闭
  check "the board closed through its menu" closed_cleanly
fi

remove_package
check "the package is removed" test ! -e /usr/bin/orvane
check "its system default is removed with it" test ! -e "$system_default"
[ "$failures" -eq 0 ]
