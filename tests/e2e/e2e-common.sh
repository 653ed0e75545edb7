# Sourced by the end-to-end scripts: the X session helpers, a work folder that
# is removed on exit with everything started, and the check bookkeeping.
# Usage: source e2e-common.sh TOOL...   (skips the test when a tool is missing)
for tool in "$@"; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool missing (scripts/install-deps)"; exit 77; }
done
# shellcheck source=../../scripts/xvfb-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb-session.sh"

work=$(mktemp -d)
# A home and XDG folders of the test's own: the board never sees the real
# user's settings, nor a system default the machine installed.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CONFIG_DIRS="$work/etc/xdg" \
  XDG_DATA_HOME="$work/home/.local/share" XDG_DATA_DIRS="$work/usr/share" \
  XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CONFIG_DIRS" "$XDG_DATA_DIRS" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
app_pid=""
failures=0
cleanup() { stop_pid "$app_pid"; session_stop; rm -rf "$work"; }
trap cleanup EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { # description, then a command that must succeed
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

geometry_of() { # prints "x y w h" of the window on the root
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /^  Width/{w=$NF} /^  Height/{h=$NF} END{print x, y, w, h}'
}
