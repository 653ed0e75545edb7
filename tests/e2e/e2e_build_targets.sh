#!/usr/bin/env bash
# What each of the README's build commands builds, read from the build graph
# without building anything: `make run` builds what installing the program
# needs, and `make deb` builds only what the package holds.
# Usage: e2e_build_targets.sh <source folder> <build folder>
set -uo pipefail
src=$(cd "${1:?source folder}" && pwd)
build=$(cd "${2:?build folder}" && pwd)
command -v ninja >/dev/null || { echo "SKIP: ninja missing"; exit 77; }
[ -f "$build/build.ninja" ] || { echo "SKIP: not a Ninja build folder"; exit 77; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else fail "$what"; fi; }

# Every command that building the target from nothing runs.
commands_for() { ninja -C "$build" -t commands "$@" 2>/dev/null; }
run_builds=$(commands_for orvane)
check "the program's target renders the icons" grep -q 'orvane_iconrender' <<<"$run_builds"
check "the program's target compresses the man page" grep -q 'orvane\.1\.gz' <<<"$run_builds"
check "the program's target compresses the changelog" grep -q 'changelog\.gz' <<<"$run_builds"
check "the program's target builds no test" test -z "$(grep -E '(^| )tests/|gtest' <<<"$run_builds")"

# cpack builds nothing itself: it installs what the recipe built before it.
deb_recipe=$(make -s -n -C "$src" deb 2>/dev/null)
echo "$deb_recipe" | sed 's/^/   make deb: /'
check "make deb installs no test packages" grep -q 'install-deps deb' <<<"$deb_recipe"
check "make deb builds the program's target only" \
  test -z "$(grep 'cmake --build' <<<"$deb_recipe" | grep -v -- '--target orvane$')"
[ "$failures" -eq 0 ]
