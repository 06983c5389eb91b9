#!/usr/bin/env bash
# Runs one test process on an X server of its own. Tests that click, type and
# wait for a window to become active cannot share a server with others running
# beside them: whichever window asks last takes the keyboard, and a field the
# test clicked never hears that it took the focus.
set -u
fifo=$(mktemp -u "${TMPDIR:-/tmp}/tavo-display.XXXXXX")
mkfifo "$fifo" || exit 1
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
server=$!
display=
read -r display <"$fifo"
rm -f "$fifo"
if [ -z "$display" ]; then
  echo "own_display.sh: the X server did not start" >&2
  exit 1
fi
DISPLAY=:$display "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $status
