#!/usr/bin/env bash
# A player clicks the illustration of book 1's section 74: the viewer opens
# with that picture large in the middle of the screen, and a click closes it.
if [ -z "${QH_IN_XVFB:-}" ]; then
    exec env QH_IN_XVFB=1 bash "$(dirname "$0")/xvfb.bash" "${QH_SCREEN:-1280x1024}x24" bash "$0" "$@"
fi
source "$QH_E2E_LIB"
source "$(dirname "$QH_E2E_LIB")/combat_helpers.bash"

# Share of dark (ink) pixels in a 240 x 240 square at the screen's centre, in
# per cent: line art has many, bare parchment none.
ink_at_centre() {
    import -window root "$QH_HOME/centre.png"
    convert "$QH_HOME/centre.png" -gravity center -crop 240x240+0+0 +repage -colorspace Gray \
        -threshold 35% -format "%[fx:round(100*(1-mean))]" info:
}

prepare_fight 3
start_game
resume_campaign
# On the page, the plate keeps its shape (the plates are drawn 4 by 5), no
# higher than the page and inside its width, where a reader sees it whole.
scroll_to_page_button 4
pic=($(page_buttons | awk '$4 == 4 && $12 == "picture" {print $6, $13, $14}'))
[ ${#pic[@]} = 3 ] || fail "the page logs no size for its picture"
rect=($(page_line))
[ $((pic[1] * 5 - pic[2] * 4)) -le $((pic[2] / 10)) ] && [ $((pic[2] * 4 - pic[1] * 5)) -le $((pic[2] / 10)) ] ||
    fail "the page shows the plate out of shape: ${pic[1]}x${pic[2]}"
[ "${pic[2]}" -le "${rect[8]}" ] && [ $((pic[1] * 3)) -ge "${rect[7]}" ] ||
    fail "a ${pic[1]}x${pic[2]} plate on a ${rect[7]}x${rect[8]} page"
[ $((pic[0] - pic[1] / 2)) -ge "${rect[5]}" ] && [ $((pic[0] + pic[1] / 2)) -le $((rect[5] + rect[7])) ] ||
    fail "the ${pic[1]}-wide plate at x ${pic[0]} does not fit the page at ${rect[5]} (${rect[7]} wide)"
click_page_button 4 # the illustration of the section (ill1)
for _ in $(seq 1 80); do grep -q "^window 5 picture 2 " "$QH_LAYOUT_LOG" && break; sleep 0.1; done
line=$(grep "^window 5 picture 2 " "$QH_LAYOUT_LOG" | tail -1)
[ -n "$line" ] || fail "the illustration viewer did not open"
set -- $line
# The picture itself, large: not the 1x1 stand-in of a missing picture.
[ "$6" -ge 200 ] && [ "$7" -ge 150 ] || fail "the viewer shows a ${6}x${7} picture"
sleep 1 # the window slides in for half a second
shot viewer
ink=$(ink_at_centre)
[ "$ink" -ge 3 ] || fail "the viewer's centre shows no picture (ink ${ink}%)"
# Any click closes the viewer, and goes no further.
w=$(window_size "$win")
click_at $((${w%x*} / 2)) $((${w#*x} / 2))
for _ in $(seq 1 50); do grep -q "^window 5 closed" "$QH_LAYOUT_LOG" && break; sleep 0.1; done
grep -q "^window 5 closed" "$QH_LAYOUT_LOG" || fail "the viewer did not close on a click"
[ "$(section_name)" = sect74 ] || fail "the click went through to the page"
quit_with_escape
echo "illustration_viewer: 1 passed, 0 failed"
