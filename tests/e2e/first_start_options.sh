#!/usr/bin/env bash
# A new player: the first start asks for a profile name, then an avatar, then
# shows the main menu. Options -> Video, raise the target frame rate twice,
# Apply, quit: settings.txt holds 40. Later starts skip the name entry.
if [ -z "${QH_IN_XVFB:-}" ]; then
    exec env QH_IN_XVFB=1 bash "$(dirname "$0")/xvfb.bash" "1280x1024x24" bash "$0" "$@"
fi
source "$QH_E2E_LIB"
export QH_LAYOUT_LOG="$QH_HOME/layout.txt"

start_game
grep -q "^window 1 " "$QH_LAYOUT_LOG" || fail "no name entry on the first start"
type_entry Aldric
click_button 8 4 # next avatar
click_button 8 6 # accept
wait_window_open 0
click_button 0 3  # Options
click_button 10 3 # Video Settings
click_button 11 23
click_button 11 23
click_button 11 999 # Apply
# Escape closes the open windows one by one, then quits.
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    top=$(grep -E "^window [0-9]+ (opening|open|closing|closed)$" "$QH_LAYOUT_LOG" | tail -1)
    case "$top" in
    *" closing") sleep 0.1; continue ;;
    esac
    closed=$(grep -c " closed$" "$QH_LAYOUT_LOG" || true)
    xdotool key --window "$win" Escape 2>/dev/null || true
    for _ in $(seq 1 50); do
        [ "$(grep -c " closed$" "$QH_LAYOUT_LOG" || true)" -gt "$closed" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
done
wait_for_exit "$pid" 30 || fail "still running after Escape"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
grep -q $'^TARGET_FPS          40      // range: 10 to 60\r$' "$QH_USER/settings.txt" ||
    fail "target FPS not saved: $(grep TARGET_FPS "$QH_USER/settings.txt")"
[ -f "$QH_USER/data/profiles/profiles.dat" ] || fail "no profile list"
"$(dirname "$QH_BIN")/tools/qhdata" cat "$QH_USER/data/profiles/profiles.dat" | grep "^NAME: Aldric" >/dev/null ||
    fail "profile name not kept"

# Second start: a profile exists, so no name is asked; the player has not yet
# been asked about update checks, so that question comes first, then the menu.
start_again() {
    start_game
    wait_window_open "$2"
    grep -q "^window 1 " "$QH_LAYOUT_LOG" && fail "start $1 asked for a name again"
    true
}
start_again 2 47
click_button 47 51 # no automatic update checks
wait_window_open 0
click_button 0 7 # Quit
wait_for_exit "$pid" 20 || fail "Quit did not end the program"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
grep -q $'^SHOWN_AUTO_UPDATE_CHOICE 1 ' "$QH_USER/settings.txt" || fail "update choice not kept"

# Third start: straight to the main menu.
start_again 3 0
click_button 0 7
wait_for_exit "$pid" 20 || fail "Quit did not end the program"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
echo "first_start_options: 1 passed, 0 failed"
