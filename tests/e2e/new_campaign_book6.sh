#!/usr/bin/env bash
# A new player begins a campaign at book 6, the opening of the second series,
# in the window: the book selection shows it ready to play, the opening pages
# give a Dravic hero his scores, three Dravic Disciplines (Weaponmastery,
# Animal Control and Curing, which complete the Lore-circle of Light) and the
# three Weaponmastery weapons from the Action Chart's checklist, his equipment,
# and section 1 begins. Every Action Chart page of the tier is looked at on the
# way; QH_SHOT keeps a screenshot of each.
# The window is 1280x1024; the screen is larger, so that it is not cut down.
if [ -z "${QH_IN_XVFB:-}" ]; then
    exec env QH_IN_XVFB=1 bash "$(dirname "$0")/xvfb.bash" "1440x1184x24" bash "$0" "$@"
fi
source "$QH_E2E_LIB"
export QH_LAYOUT_LOG="${QH_KEEP_LOG:-$QH_HOME/layout.txt}"
QHDATA="$(dirname "$QH_BIN")/tools/qhdata"
mkdir -p "$QH_USER"

# The chart's log since it last laid page $1 out.
chart_block() {
    awk -v p="$1" '/^chart page /{keep = ($3 == p); if (keep) n = 0} keep && /^chart /{l[++n] = $0}
        END{for (i = 1; i <= n; i++) print l[i]}' "$QH_LAYOUT_LOG"
}
open_chart_page() {
    local at
    at=($(grep "^chart tab $1 at " "$QH_LAYOUT_LOG" | tail -1 | awk '{print $5, $6}'))
    [ ${#at[@]} = 2 ] || fail "no chart tab $1"
    click_at "${at[0]}" "${at[1]}"
    for _ in $(seq 1 50); do
        grep "^chart page " "$QH_LAYOUT_LOG" | tail -1 | grep -q "^chart page $1 " && break
        sleep 0.1
    done
    grep "^chart page " "$QH_LAYOUT_LOG" | tail -1 | grep -q "^chart page $1 " || fail "no chart page $1"
    sleep 0.5
}
# Clicks the chart button whose caption ends in $1 on page $2, scrolling the
# page with the wheel until the button is inside it.
click_chart_button() {
    local at rect
    for _ in $(seq 1 20); do
        rect=($(chart_block "$2" | awk '/^chart page /{print $5, $6, $7, $8; exit}'))
        at=($(chart_block "$2" | awk -v want="] $1" '/^chart button / {c = $0; sub(/.* caption /, "", c)
            if (substr(c, length(c) - length(want) + 1) == want) {print $6, $7; exit}}'))
        [ ${#at[@]} = 2 ] || fail "no chart button $1 on page $2"
        if [ "${at[1]}" -gt $((rect[1] + 20)) ] && [ "${at[1]}" -lt $((rect[1] + rect[3] - 20)) ]; then
            click_at "${at[0]}" "${at[1]}"
            sleep 0.6
            return 0
        fi
        xdotool mousemove --window "$win" $((rect[0] + rect[2] / 2)) $((rect[1] + rect[3] / 2))
        xdotool click --repeat 3 --delay 50 5
        sleep 0.5
    done
    fail "chart button $1 never scrolled into page $2"
}

printf 'WINDOWED_WIDTH 1280\r\nWINDOWED_HEIGHT 1024\r\nSHOWN_AUTO_UPDATE_CHOICE 1\r\n' >"$QH_USER/settings.txt"
start_game
xdotool type --window "$win" --delay 60 "Aldric"
xdotool key --window "$win" Return
sleep 1
click_button 8 6  # accept the avatar
click_button 0 2  # New Campaign
click_button 15 4 # the next series: book 6
sleep 0.8
shot select
click_button 15 12 # start book 6
click_button 16 10 # the gameplay rules: start
wait_for_page
wait_for_section gamerulz
click_page_button 1 # the scores: two picks of the table
sleep 1
shot gamerulz
click_tab 1
wait_for_section discplnz
for b in 1 2 3; do click_page_button $b; done # Weaponmastery, Animal Control, Curing
sleep 0.5
shot discplnz

# The Weapons page asks for three weapons; the checklist gives them.
open_chart_page 2
chart_block 2 | grep -c "WEAPONMASTERY CHECKLIST" >/dev/null || fail "no Weaponmastery checklist"
for weapon in BOW SWORD SPEAR; do click_chart_button "$weapon" 2; done
shot chart-weapons
chart_block 2 | grep -c "You have .* left to select" >/dev/null && fail "the checklist still asks for weapons"

click_tab 2
wait_for_section equipmnt
messages=$(message_count)
click_page_button 1 # Backpack, Meal and Crowns
sleep 2
click_at 20 20
answer_message $((messages + 1))
click_page_button 3 # the Sealed Letter
click_page_button 4 # the Sword
click_page_button 9 # the Rope
shot equipmnt
click_page_button 10 # Begin the adventure
wait_for_section sect1
shot sect1

# Every page of the chart, as a Dravic hero has them; the foot of the Stats
# page holds the Lore-circles.
for entry in 1:stats 2:weapons 3:backpack 4:special 5:journal 6:battles 7:notes 8:storage 9:lost 10:certificate 11:awards; do
    page=${entry%%:*}
    case $page in 6 | 7) open_chart_page 5 ;; 9 | 10) open_chart_page 8 ;; esac
    open_chart_page "$page"
    shot "chart-$page-${entry#*:}"
done
open_chart_page 1
rect=($(chart_block 1 | awk '/^chart page /{print $5, $6, $7, $8; exit}'))
xdotool mousemove --window "$win" $((rect[0] + rect[2] / 2)) $((rect[1] + rect[3] / 2))
xdotool click --repeat 12 --delay 50 5
sleep 0.8
chart_block 1 | grep -c " text Light: +0 CS, +3 EP  (completed)" >/dev/null || fail "the Stats page does not show the Lore-circle of Light completed"
shot chart-1-stats-lore-circles
quit_with_escape

save="$QH_USER/data/profiles/resume1.dat"
[ -f "$save" ] || fail "no resume save"
text=$("$QHDATA" cat "$save" | tr -d '\r')
grep -q "^ON_BOOK: 6" <<<"$text" || fail "the save is not of book 6"
grep -q "^LORE_CIRCLES: 0 0 1 0" <<<"$text" || fail "the Lore-circle of Light is not completed: $(grep LORE_CIRCLES <<<"$text")"
echo "new_campaign_book6: 1 passed, 0 failed"
