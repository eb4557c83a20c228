#!/usr/bin/env bash
# The extra picks of a special fight are shown in the window: the fight of
# book 1's section 74, made a staff-blast fight (special kind 8) in its second
# round and fought with Adgana, is won in one click. The staff blast's pick
# and then the addiction check's pick each come up with the table, and the
# resume save holds the hero marked by the check.
if [ -z "${QH_IN_XVFB:-}" ]; then
    exec env QH_IN_XVFB=1 bash "$(dirname "$0")/xvfb.bash" "${QH_SCREEN:-1280x1024}x24" bash "$0" "$@"
fi
source "$QH_E2E_LIB"
source "$(dirname "$QH_E2E_LIB")/combat_helpers.bash"

prepare_fight "${QH_COMBAT_SEED:-9}"
# The combat block as a save in the middle of such a fight would hold it: one
# round fought, the enemy nearly beaten, Adgana taken, the staff's modifier.
blast=$'    NAME: Staff Blast\n    VALUE: 0\n    EQUATION: +\n    AFFECT_WHAT: 0\n    AFFECT_ENEMY: 0\n    LENGTH_OF_EFFECT: 0\n    BEGIN_ON_ROUND: 1\n    CONDITIONS: 0\n    END'
"$QHDATA" cat "$RESUME" | awk -v blast="$blast" '
    /^COMBAT$/ {inside = 1}
    inside && /^SPECIAL:/ {print "SPECIAL: 8"; next}
    inside && /^ROUNDS_FINISHED:/ {print "ROUNDS_FINISHED: 1"; next}
    inside && /^COMBAT_IS_STARTED:/ {print "COMBAT_IS_STARTED: 1"; next}
    inside && /^USED_ADGANA:/ {print "USED_ADGANA: 1"; next}
    inside && /^ +EP:/ {print "    EP: 1"; next}
    inside && /^MODIFIERS:/ {print "MODIFIERS: " $2 + 1; print blast; next}
    inside && /^END$/ {inside = 0}
    {print}' >"$QH_HOME/resume.txt"
"$QHDATA" encode "$QH_HOME/resume.txt" "$RESUME" || fail "the save could not be written back"
grep -q "^SPECIAL: 8" <(saved_combat) || fail "the edited save holds no staff-blast fight"
[ "$(saved_rounds)" = 1 ] || fail "the edited save is not in the fight's second round"

start_game
resume_campaign
click_page_button 2 # Fight
wait_for_log "^combat phase 100$" 60
# The table comes up for the staff's number, which then stays on its panel.
for t in 1 2 3 4; do
    sleep 0.6
    shot "staff-$t"
done
wait_for_log "^combat phase 10$" 60
for t in 1 2 3 4; do
    sleep 0.6
    shot "adgana-$t"
done
wait_for_log "^combat phase 0$" 60
# The save that follows the round holds the victory and the hero the check marked.
hero_marked() {
    "$QHDATA" cat "$RESUME" | sed '/^COMBAT$/,/^END$/d' | grep -c "^ *USED_ADGANA: 1" >/dev/null
}
for _ in $(seq 1 300); do
    hero_marked && break
    sleep 0.1
done
hero_marked || fail "the addiction check did not mark the hero in the save"
[ "$(saved_rounds)" = 2 ] || fail "the round did not end in the save"
grep -q "^WON: 1" <(saved_combat) || fail "the fight was not won"
# The phases in order: the blast after the table, the check after the victory.
phases=$(sed -n 's/^combat phase //p' "$QH_LAYOUT_LOG" | tr '\n' ' ')
[ "$phases" = "2 3 100 4 10 0 " ] || fail "the round ran through phases '$phases'"
quit_with_escape
echo "special_rounds: 1 passed, 0 failed"
