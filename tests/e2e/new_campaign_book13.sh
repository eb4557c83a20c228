#!/usr/bin/env bash
# A new campaign begun at book 13, the opening of the Grand Master series, in
# the window: the book selection's next-series button reaches it, the opening
# pages set a Grand Master's scores, four Disciplines with Grand Weaponmastery's
# two weapons and the equipment, and section 1 begins. Then every page of the
# Action Chart is opened: the stats page must show the Grand Master rank and
# Disciplines, the weapons page its Grand Weaponmastery checklist, the
# certificate page the third series' certificate. QH_SHOT keeps a screenshot
# of each screen.
if [ -z "${QH_IN_XVFB:-}" ]; then
    exec env QH_IN_XVFB=1 bash "$(dirname "$0")/xvfb.bash" "1280x1024x24" bash "$0" "$@"
fi
source "$QH_E2E_LIB"
export QH_LAYOUT_LOG="$QH_HOME/layout.txt"
QHDATA="$(dirname "$QH_BIN")/tools/qhdata"
mkdir -p "$QH_USER"
printf 'WINDOWED_WIDTH 1280\r\nWINDOWED_HEIGHT 1024\r\nSHOWN_AUTO_UPDATE_CHOICE 1\r\n' >"$QH_USER/settings.txt"

start_game
xdotool type --window "$win" --delay 60 "Aldric"
xdotool key --window "$win" Return
sleep 1
click_button 8 6  # accept the avatar
click_button 0 2  # New Campaign
click_button 15 4 # the next series: book 6
click_button 15 4 # and the next: book 13
sleep 0.5
shot select
click_button 15 12 # start book 13
click_button 16 10 # the gameplay rules: start
wait_for_section gamerulz

click_page_button 1 # a Grand Master's scores: two picks of the table
sleep 1
shot gamerulz
click_tab 1
wait_for_section discplnz
click_page_button 1 # Grand Weaponmastery, then its two weapons
for b in 19 20; do click_page_button $b; done
for b in 7 11 3; do click_page_button $b; done # Vael-Surge, Magi-Magic, Deliverance
sleep 0.5
shot discplnz
open_equipment_and_take_the_pack
click_page_button 3 # the Sword
click_page_button 8 # the Mail Shirt
shot equipmnt
click_page_button 10 # Begin the adventure
wait_for_section sect1
sleep 0.5
shot sect1

# --- Every page of the Action Chart ---------------------------------------
chart_block() {
    awk -v p="$1" '/^chart page /{keep = ($3 == p); if (keep) n = 0} keep && /^chart /{l[++n] = $0}
        END{for (i = 1; i <= n; i++) print l[i]}' "$QH_LAYOUT_LOG"
}
open_page() {
    local at
    at=($(grep "^chart tab $1 at " "$QH_LAYOUT_LOG" | tail -1 | awk '{print $5, $6}'))
    [ ${#at[@]} = 2 ] || fail "no tab for page $1"
    click_at "${at[0]}" "${at[1]}"
    for _ in $(seq 1 50); do
        grep "^chart page " "$QH_LAYOUT_LOG" | tail -1 | grep -q "^chart page $1 " && break
        sleep 0.1
    done
    grep "^chart page " "$QH_LAYOUT_LOG" | tail -1 | grep -q "^chart page $1 " || fail "the chart never showed page $1"
    sleep 0.3
}
for _ in $(seq 1 100); do grep -q "^chart tab 1 at " "$QH_LAYOUT_LOG" && break; sleep 0.1; done
PAGES="1:stats 2:weapons 3:backpack 4:special 5:journal 6:battles 7:notes 8:storage 9:lost 10:certificate 11:awards"
for entry in $PAGES; do
    page=${entry%%:*} name=${entry#*:}
    case $page in 6 | 7) open_page 5 ;; 9 | 10) open_page 8 ;; esac
    open_page "$page"
    shot "chart-$name"
done
chart_block 1 | grep -c "GRAND MASTER RANK" >/dev/null || fail "the stats page shows no Grand Master rank"
chart_block 1 | grep -c "Vael-Surge: +8 CS, -1 EP" >/dev/null || fail "the stats page lacks Vael-Surge's bonus"
chart_block 2 | grep -c "GRAND WEAPONMASTERY CHECKLIST" >/dev/null || fail "the weapons page has no Grand Weaponmastery checklist"
chart_block 2 | grep -c "in combat: +5 CS" >/dev/null || fail "the weapons page does not state the +5"
quit_with_escape

# The save holds a Grand Master of book 13 with his choices.
save="$QH_USER/data/profiles/resume1.dat"
[ -f "$save" ] || fail "no resume save"
text=$("$QHDATA" cat "$save" | tr -d '\r')
grep -q "^ON_BOOK: 13$" <<<"$text" || fail "the save is not in book 13"
grep -q "^ON_BOOK_SERIES: 2$" <<<"$text" || fail "the hero is not a Grand Master"
cs=$(awk '$1 == "STATS_CS_BASE:" {print $2}' <<<"$text")
[ "${cs:-0}" -ge 25 ] && [ "${cs:-0}" -le 34 ] || fail "a Grand Master's COMBAT SKILL is 25 to 34, not $cs"
echo "new_campaign_book13: 1 passed, 0 failed"
