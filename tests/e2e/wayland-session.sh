# Sourced by e2e_wayland.sh after e2e-common.sh: headless sway run by an
# unprivileged user, weston with XWayland on an X server, and condition waits.
#   wait_until SECS COMMAND...   runs COMMAND every 0.1 s until it succeeds
#   sway_start USER DIR          sets SWAY_PID, SWAY_WAYLAND, SWAY_X11, SWAYSOCK
#   weston_start                 on $DISPLAY; sets WESTON_PID, WESTON_WAYLAND, WESTON_X11
#   as_user USER COMMAND...      runs COMMAND as USER with the session's variables

SWAY_PID=""
WESTON_PID=""

wait_until() {
  local secs=$1 i
  shift
  for i in $(seq 1 $((secs * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# USER's environment: a home and runtime folder of the test's own.
as_user() {
  local user=$1
  shift
  local cmd="" word
  for word in "$@"; do cmd+=" $(printf '%q' "$word")"; done
  if [ "$user" = "$(id -un)" ]; then
    sh -c "$cmd"
  else
    su "$user" -s /bin/sh -c "$cmd"
  fi
}

# Headless sway (it refuses to run as root) with XWayland; every window floats,
# as a user who wants the board at its own place sets it.
sway_start() {
  local user=$1 dir=$2
  mkdir -p "$dir/run" "$dir/home"
  chmod 700 "$dir/run"
  cat >"$dir/config" <<CONF
xwayland enable
output HEADLESS-1 resolution 1280x800 position 0 0
for_window [title=".*"] floating enable
exec sh -c 'echo "\$WAYLAND_DISPLAY \$DISPLAY \$SWAYSOCK" > $dir/env.tmp && mv $dir/env.tmp $dir/env'
CONF
  chown -R "$user" "$dir"
  as_user "$user" sh -c "echo \$\$ > '$dir/pid'; exec env -i PATH='$PATH' HOME='$dir/home' \
    XDG_RUNTIME_DIR='$dir/run' WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman sway -c '$dir/config' >'$dir/log' 2>&1" &
  wait_until 30 test -s "$dir/env" || { echo "sway did not start:"; cat "$dir/log"; return 1; }
  SWAY_PID=$(cat "$dir/pid")
  read -r SWAY_WAYLAND SWAY_X11 SWAYSOCK <"$dir/env"
}

# weston's X11 backend on $DISPLAY: input given there with xdotool reaches its
# clients. Its XWayland display is read from its log.
weston_start() {
  local log=$1
  weston --backend=x11-backend.so --xwayland --idle-time=0 --width=1024 --height=700 \
    --socket=weston-e2e >"$log" 2>&1 &
  WESTON_PID=$!
  WESTON_WAYLAND=weston-e2e
  wait_until 30 grep -q 'xserver listening on display' "$log" \
    || { echo "weston did not start:"; cat "$log"; return 1; }
  WESTON_X11=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log" | head -n 1)
}

wayland_stop() {
  stop_pid "$WESTON_PID"
  WESTON_PID=""
  stop_pid "$SWAY_PID"
  SWAY_PID=""
}
