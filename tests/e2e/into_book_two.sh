#!/usr/bin/env bash
# One evening without quitting: the text player brings a hero to book 1's
# Morrac Vell (section 345) and drops his weapon; the window resumes there and
# plays on: the end of book 1 and its summary, book 2's opening pages with
# their tabs (the new Discipline, the Sword taken and never equipped by hand,
# "Begin the adventure"), section 1, a note written and read back, the map,
# and a fight fought with the Sword.
if [ -z "${QH_IN_XVFB:-}" ]; then
    exec env QH_IN_XVFB=1 bash "$(dirname "$0")/xvfb.bash" "${QH_SCREEN:-1280x1024}x24" bash "$0" "$@"
fi
source "$QH_E2E_LIB"
export QH_LAYOUT_LOG="$QH_HOME/layout.txt"
QHDATA="$(dirname "$QH_BIN")/tools/qhdata"
DATA="$(dirname "$QH_BIN")/data"
RESUME="$QH_USER/data/profiles/resume1.dat"
START="$QH_USER/data/profiles/sec1-1.dat"
saved() { "$QHDATA" cat "${1:-$RESUME}" | tr -d '\r'; }
# The equipped flags of the weapons of save $1, one per line.
weapons_equipped() { saved "$@" | awk '/^[A-Z]/{w = ($1 == "WEAPONS:")} w && $1 == "EQUIPPED:" {print $2}'; }

# The route of award_book_one.sh to 345 (no fight on the way), then the weapon
# dropped: book 2's Sword is the only one he will have.
mkdir -p "$QH_USER"
printf '%s\n' 1 next 10 2 4 5 8 next 1 pick 10 2 11 2 1 pick 2 2 2 2 1 pick 2 1 1 2 1 \
    pick 2 1 1 1 1 2 1 pick 2 1 "drop 1" quit |
    "$QHDATA" play "$DATA" 1 --seed 1 --new >"$QH_HOME/play.txt" 2>&1 || fail "the text player failed"
"$QHDATA" save-check "$DATA" "$RESUME" | grep "OK book 1 page sect345 " >/dev/null ||
    fail "the hero did not reach 345: $(tail -5 "$QH_HOME/play.txt")"
[ -z "$(weapons_equipped)" ] || fail "the hero still carries a weapon: $(tail -5 "$QH_HOME/play.txt")"

export QUILLHAVEN_SEED=5 # the window's chance, the same each run
start_game
resume_campaign_at sect345
click_page_button 4 # Mind Over Matter: Morrac Vell goes into the Sennet
wait_for_section sect350
click_page_button 1 # The End
wait_for_log "^window 4 caption 1 Congratulations!"
shot 1-summary
click_button 4 3 # OK

# Book 2 opens on its rules page with the tabs of the opening pages, as a
# resume would show it.
wait_for_section gamerulz
wait_for_log "^tab 2 at "
shot 2-book2-rules
click_tab 1
wait_for_section discplnz
click_page_button 1 # Camouflage, the Discipline learnt on the road
click_tab 2
wait_for_section equipmnt
click_page_button 3 # Take the Sword
shot 3-equipment
click_page_button 11 # Begin the adventure
wait_for_section sect1
shot 4-sect1

# The Sword went into his hand as he took it: so the save of book 2's start.
for _ in $(seq 1 300); do [ -s "$START" ] && saved "$START" | grep "^ON_BOOK: 2$" >/dev/null && break; sleep 0.1; done
[ "$(weapons_equipped "$START")" = 1 ] || fail "the Sword taken is not wielded: $(weapons_equipped "$START")"

# A note, written on the Notes page and read back from it.
open_chart_page 5
open_chart_page 7
at=($(chart_button_at "(Add a new note)"))
[ ${#at[@]} = 2 ] || fail "no Add button on the Notes page"
click_at "${at[0]}" "${at[1]}"
type_entry "Ford the river at dusk"
wait_for_chart_line 7 "Ford the river at dusk"
shot 5-note

# The map: the M key opens the book's own picture, not bare parchment.
xdotool key --window "$win" m
wait_window_open 38
shot_window 6-map
picture_has_ink 38 || fail "the map window shows no map"
closed=$(closed_count 38)
at=($(grep "^window 38 button 2 at " "$QH_LAYOUT_LOG" | tail -1 | awk '{print $6, $7}'))
click_at "${at[0]}" "${at[1]}"
wait_window_closed 38 "$closed"

# Section 1 to the fight of 244, fought with the Sword.
click_page_button 3
wait_for_section sect42
click_page_button 4
wait_for_section sect152
click_page_button 2
wait_for_section sect186
click_page_button 2
wait_for_section sect244
click_page_button 2 # Fight
for _ in $(seq 1 300); do
    saved | grep "^ROUNDS_FINISHED: [1-9]" >/dev/null && break
    sleep 0.1
done
saved | grep "^ROUNDS_FINISHED: [1-9]" >/dev/null || fail "no round of the fight was saved"
shot 7-fight
[ "$(weapons_equipped)" = 1 ] || fail "the fight was not fought with the Sword"
quit_with_escape
saved | grep "^NOTE: Ford the river at dusk$" >/dev/null || fail "the note was not kept in the save"
echo "into_book_two: 1 passed, 0 failed"
