#!/usr/bin/env bash
# The Combat Results Table viewer of book 1's rules page closes with a click,
# as its words say, and the click presses nothing under it; Escape closes it
# too.
if [ -z "${QH_IN_XVFB:-}" ]; then
    exec env QH_IN_XVFB=1 bash "$(dirname "$0")/xvfb.bash" "${QH_SCREEN:-800x600}x24" bash "$0" "$@"
fi
source "$QH_E2E_LIB"
export QH_LAYOUT_LOG="$QH_HOME/layout.txt"
viewer_count() { grep -c "^results table viewer $1$" "$QH_LAYOUT_LOG" || true; }
wait_viewer() {
    for _ in $(seq 1 300); do
        [ "$(viewer_count "$1")" -ge "$2" ] && return 0
        sleep 0.1
    done
    fail "the table viewer is not $1 (time $2)"
}

start_game
new_campaign_book1 Aldric
wait_for_section gamerulz
for way in click escape; do
    n=$(($(viewer_count open) + 1))
    click_page_button 2 # View the Combat Results Table
    wait_viewer open "$n"
    shot "viewer-$way"
    if [ "$way" = click ]; then
        # Over the page's first choice: closing the table must not press it.
        at=($(page_button_at 1))
        click_at "${at[0]}" "${at[1]}"
    else
        xdotool key --window "$win" Escape
    fi
    wait_viewer closed "$n"
done
[ "$(section_name)" = gamerulz ] || fail "the click went through to the page: $(section_name)"
[ "$(message_count)" = 0 ] || fail "the click under the table pressed a choice"
quit_with_escape
echo "results_table_click: 1 passed, 0 failed"
