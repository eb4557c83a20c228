#!/usr/bin/env bash
# Runs a command on an X display of its own: usage "xvfb.bash WxHxD command...".
# Xvfb picks a free display number itself (-displayfd) and tells it back, so
# several end-to-end tests can run side by side; "xvfb-run -a" guesses a free
# number from the lock files and two scripts starting together can race for it.
# -noreset: SDL probes the display with a connection it closes at once, and a
# server that resets when its last client leaves refuses the connection that
# follows ("Couldn't open X11 display").
set -euo pipefail
screen=$1
shift
dir=$(mktemp -d /tmp/qh-xvfb-XXXXXX)
xpid=""
cleanup() {
    if [ -n "$xpid" ]; then
        kill "$xpid" 2>/dev/null || true
        wait "$xpid" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "$screen" -noreset -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
xpid=$!
number=""
read -r -t 60 number <"$dir/display" || true
if [ -z "$number" ]; then
    cat "$dir/log" >&2
    echo "Xvfb did not start" >&2
    exit 1
fi
status=0
DISPLAY=:$number "$@" || status=$?
exit "$status"
