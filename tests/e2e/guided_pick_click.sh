#!/usr/bin/env bash
# A guided Random Number Table pick answered with the mouse: book 1's Equipment
# page, with its gold pick made a guided one, waits for the player to point;
# a click on the bottom-right third of the grid (region 3) picks from the
# block of rows and columns 6 to 9.
if [ -z "${QH_IN_XVFB:-}" ]; then
    exec env QH_IN_XVFB=1 bash "$(dirname "$0")/xvfb.bash" "${QH_SCREEN:-1280x1024}x24" bash "$0" "$@"
fi
source "$QH_E2E_LIB"
export QH_LAYOUT_LOG="$QH_HOME/layout.txt"
mkdir -p "$QH_USER"

# A copy of the program tree (hard links) whose Equipment script asks for a
# guided pick.
build=$(dirname "$QH_BIN")
tree="$QH_HOME/program"
mkdir -p "$tree"
cp "$QH_BIN" "$tree/"
cp -al "$build/data" "$tree/data"
script="$tree/data/books/book1/1data/equipmnt.dat"
"$build/tools/qhdata" cat "$script" >"$QH_HOME/equipmnt.txt" || fail "cannot read the Equipment script"
rm "$script"
awk '/TYPE: 5 Pick a random number/ {p = 1} p && /VALUE2:/ {sub(/VALUE2: 0/, "VALUE2: 1"); p = 0} {print}' \
    "$QH_HOME/equipmnt.txt" >"$QH_HOME/guided.txt"
grep -q "VALUE2: 1" "$QH_HOME/guided.txt" || fail "the pick was not made guided"
"$build/tools/qhdata" encode "$QH_HOME/guided.txt" "$script" || fail "cannot write the script"
QH_BIN="$tree/quillhaven"

start_game
new_campaign_book1
for _ in $(seq 1 100); do grep -q "^tab 2 at " "$QH_LAYOUT_LOG" && break; sleep 0.1; done
click_tab 2
wait_for_section equipmnt
click_page_button 1 # the Backpack, a Meal, the Map and a pick for the Crowns
for _ in $(seq 1 100); do grep -q "^rnt waits grid " "$QH_LAYOUT_LOG" && break; sleep 0.1; done
line=$(grep "^rnt waits grid " "$QH_LAYOUT_LOG" | tail -1)
[ -n "$line" ] || fail "the guided pick did not wait for the player"
grep -q "^rnt comes in guided 1 " "$QH_LAYOUT_LOG" || fail "the pick was not guided"
set -- $line
gx=$4 gy=$5 gw=$6 gh=$7
shot waiting
sleep 2 # waiting, it draws nothing
grep -q "^rnt pick " "$QH_LAYOUT_LOG" && fail "the guided pick did not wait"
click_at $((gx + gw * 5 / 6)) $((gy + gh * 5 / 6))
for _ in $(seq 1 100); do grep -q "^rnt pick " "$QH_LAYOUT_LOG" && break; sleep 0.1; done
set -- $(grep "^rnt pick " "$QH_LAYOUT_LOG" | tail -1)
[ "${8:-}" = 3 ] || fail "the click chose region ${8:-none}, not 3"
[ "$4" -ge 6 ] && [ "$6" -ge 6 ] || fail "the pick landed at column $4 row $6, outside region 3"
shot picked
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "guided_pick_click: 1 passed, 0 failed"
