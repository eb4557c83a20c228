#!/usr/bin/env bash
# A player reads half-way down the first page, quits and resumes: the page
# comes back where the reading stopped. The first resume of a profile shows
# the book's licence beside it, once; the next resume does not.
if [ -z "${QH_IN_XVFB:-}" ]; then
    exec env QH_IN_XVFB=1 bash "$(dirname "$0")/xvfb.bash" "${QH_SCREEN:-1280x1024}x24" bash "$0" "$@"
fi
source "$QH_E2E_LIB"
export QH_LAYOUT_LOG="$QH_HOME/layout.txt"
mkdir -p "$QH_USER"

# Waits up to 8 s for the main page to stand scrolled to $1.
wait_for_scroll() {
    for _ in $(seq 1 80); do
        [ "$(scroll_of)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "the page is scrolled to $(scroll_of), not $1"
}

start_game
new_campaign_book1
max=$(page_line | awk '{print $13}')
[ "$max" -gt 0 ] || fail "the first page does not scroll"
for _ in $(seq 1 40); do
    [ "$(scroll_of)" -ge $((max / 2)) ] && break
    xdotool key --window "$win" Next
    sleep 0.2
done
read_to=$(scroll_of)
[ "$read_to" -ge $((max / 2)) ] || fail "could not scroll half-way ($read_to of $max)"
shot 1-read-half
quit_with_escape

start_game
click_button 47 51 # no automatic update checks: then the main menu
click_button 0 1   # Resume Campaign
wait_for_page
wait_for_scroll "$read_to"
for _ in $(seq 1 50); do grep -q "^page 17 section license " "$QH_LAYOUT_LOG" && break; sleep 0.1; done
grep -q "^page 17 section license " "$QH_LAYOUT_LOG" || fail "the licence was not shown"
sleep 0.5
shot 2-resumed-with-licence
# Read, it is clicked away: the Action Chart takes its place again.
dismiss_licence
for _ in $(seq 1 50); do grep -q "^chart page " "$QH_LAYOUT_LOG" && break; sleep 0.1; done
grep -q "^chart page " "$QH_LAYOUT_LOG" || fail "the Action Chart did not come back"
wait_for_scroll "$read_to"
quit_with_escape

start_game
click_button 0 1 # Resume Campaign
wait_for_page
wait_for_scroll "$read_to"
sleep 1
grep -q "^page 17 section " "$QH_LAYOUT_LOG" && fail "the licence was shown a second time"
shot 3-resumed-again
quit_with_escape
echo "resume_reading_place: 1 passed, 0 failed"
