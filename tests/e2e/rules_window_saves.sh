#!/usr/bin/env bash
# The rules window before a campaign and during it: a set of one's own made
# with "Custom" that allows saving at any time, then "Save/Load Progress"
# saves and loads in the middle of a book. View mode changes only the "*"
# options. QH_SHOT=prefix keeps a screenshot of every rules page.
if [ -z "${QH_IN_XVFB:-}" ]; then
    exec env QH_IN_XVFB=1 xvfb-run -a -s "-screen 0 ${QH_SCREEN:-1280x1024}x24 -noreset" bash "$0" "$@"
fi
source "$QH_E2E_LIB"
export QH_LAYOUT_LOG="$QH_HOME/layout.txt"
mkdir -p "$QH_USER"
# The game as large as the screen (QH_GAME=800x600 for the smallest).
game=${QH_GAME:-1280x1024}
printf 'WINDOWED_WIDTH %s\r\nWINDOWED_HEIGHT %s\r\n' "${game%x*}" "${game#*x}" >"$QH_USER/settings.txt"

# The caption window $1 last logged for button $2.
caption_of() {
    grep "^window $1 caption $2 " "$QH_LAYOUT_LOG" | tail -1 | cut -d' ' -f5-
}
# Waits for the message window to say $1, then closes it.
expect_message() {
    wait_for_log "^window 4 caption [0-9]+ $1" 20
    local closed
    closed=$(closed_count 4)
    click_button 4 3 # OK
    wait_window_closed 4 "$closed"
}
# The main menu from the page: its plaque is centred at the top.
open_main_menu() {
    local w
    w=$(window_size "$win")
    click_at $((${w%x*} / 2)) $((${w#*x} / 20))
    wait_window_open 0
}

start_game
type_entry "Ada"
click_button 8 6   # accept the avatar
click_button 0 2   # New Campaign
click_button 15 12 # start book 1
wait_window_open 16
shot 1-by-the-book
click_button 16 4
shot 2-hardcore
click_button 16 6
shot 3-prodigy
click_button 16 5 # Custom, from the Prodigy rules
for page in 1 2 3 4 5; do
    [ "$(caption_of 16 2)" = "$page/5" ] || fail "page $(caption_of 16 2), not $page/5"
    shot "4-custom-page$page"
    if [ "$page" = 3 ]; then
        [ "$(caption_of 16 24)" = "Allow Saving/Loading at any time:" ] ||
            fail "row 5 of page 3 is $(caption_of 16 24)"
        click_button 16 34 # No -> Yes
        [ "$(caption_of 16 34)" = Yes ] || fail "saving at any time stays $(caption_of 16 34)"
        shot 4-custom-page3-saves
    fi
    [ "$page" = 5 ] || click_button 16 8
done
click_button 16 10 # Accept: the campaign begins
wait_for_page

# View mode: Weapon Rules (fixed) stays, Generous Armor Removal (*) changes.
open_main_menu
click_button 0 4
wait_window_open 16
shot 5-view-mode
weapon=$(caption_of 16 30)
removal=$(caption_of 16 32)
click_at $(grep "^window 16 button 30 at " "$QH_LAYOUT_LOG" | tail -1 | cut -d' ' -f6-7)
click_button 16 32 # handled after the click before it
[ "$(caption_of 16 30)" = "$weapon" ] || fail "a fixed rule changed in view mode"
[ "$(caption_of 16 32)" != "$removal" ] || fail "a rule marked * did not change in view mode"
shot 6-view-mode-changed
click_button 16 10

# Save in the middle of the book, then load it.
open_main_menu
click_button 0 2
click_button 42 3
expect_message "Progress Saved!"
[ -s "$QH_USER/data/profiles/resume1.dat" ] || fail "no save written"
click_button 42 4
expect_message "Game Loaded!"
shot 7-loaded
quit_with_escape
echo "rules_window_saves: 1 passed, 0 failed"
