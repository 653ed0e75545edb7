#!/bin/sh
# Runs a command on a session bus of its own (private-bus.conf), which ends
# with the command. Exits 77, a skip, where dbus-run-session is missing.
#   on-private-bus.sh COMMAND [ARG...]
if ! command -v dbus-run-session >/dev/null 2>&1; then
  echo "SKIP: dbus-run-session missing (scripts/install-deps)"
  exit 77
fi
exec dbus-run-session --config-file="$(dirname "$0")/private-bus.conf" -- "$@"
