# Shared helpers of the end-to-end scripts. Each script runs the program with
# HOME pointed at a fresh temporary folder, never the real one.
set -euo pipefail

QH_BIN=${1:?usage: script.sh path/to/quillhaven}
QH_HOME=$(mktemp -d /tmp/qh-e2e-XXXXXX)
export HOME=$QH_HOME
QH_USER="$QH_HOME/Documents/Quillhaven"
[ -n "${QH_KEEP:-}" ] && echo "home: $QH_HOME" >&2 || trap 'rm -rf "$QH_HOME"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits up to $2 seconds for a window whose title contains $1; prints its id.
wait_for_window() {
    local name=$1 limit=${2:-20} id=""
    for _ in $(seq 1 $((limit * 10))); do
        id=$(xdotool search --name "$name" 2>/dev/null | head -1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits up to $2 seconds for process $1 (a child of this shell) to end and
# sets EXIT_STATUS to its exit status. Not for use inside $(...): a subshell
# cannot wait for its parent's children.
EXIT_STATUS=""
wait_for_exit() {
    local pid=$1 limit=${2:-20}
    for _ in $(seq 1 $((limit * 10))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            EXIT_STATUS=0
            wait "$pid" || EXIT_STATUS=$?
            return 0
        fi
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    return 1
}

# "XxY" of a window.
window_size() {
    xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: *//p'
}

# --- Driving the game window. The scripts set QH_LAYOUT_LOG, start the
# program with start_game and then find windows, buttons and pages in the log.
win=""
pid=""

# Clicks at window coordinates, after moving away so the button sees the
# pointer arrive. press_at leaves waiting for what the click does to the caller.
press_at() {
    xdotool mousemove --window "$win" 1 1
    sleep 0.1
    xdotool mousemove --window "$win" "$1" "$2"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
}
click_at() {
    press_at "$1" "$2"
    sleep 0.8
}

# The last state the log gives window $1: opening, open, closing or closed
# (empty before it first opened). A window takes clicks only while open.
window_state() {
    grep -E "^window $1 (opening|open|closing|closed)$" "$QH_LAYOUT_LOG" 2>/dev/null | tail -1 |
        awk '{print $3}'
}

# Waits up to $2 seconds (default 30) for window $1 to be open.
wait_window_open() {
    for _ in $(seq 1 $((${2:-30} * 10))); do
        [ "$(window_state "$1")" = open ] && return 0
        sleep 0.1
    done
    fail "window $1 never opened (state: $(window_state "$1"))"
}

# How many times window $1 has closed.
closed_count() { grep -c "^window $1 closed$" "$QH_LAYOUT_LOG" 2>/dev/null || true; }

# Waits up to $3 seconds (default 30) for window $1 to have closed more than
# $2 times (a count taken before the key or click that closes it).
wait_window_closed() {
    for _ in $(seq 1 $((${3:-30} * 10))); do
        [ "$(closed_count "$1")" -gt "$2" ] && return 0
        sleep 0.1
    done
    fail "window $1 never closed (state: $(window_state "$1"))"
}

# Waits up to $2 seconds (default 30) for a log line matching the regular
# expression $1.
wait_for_log() {
    for _ in $(seq 1 $((${2:-30} * 10))); do
        grep -qE "$1" "$QH_LAYOUT_LOG" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "the log never showed /$1/"
}

# Types $1 into the text entry (window 1) once it is open, and confirms it.
type_entry() {
    wait_window_open 1
    local closed
    closed=$(closed_count 1)
    xdotool type --window "$win" --delay 60 "$1"
    xdotool key --window "$win" Return
    wait_window_closed 1 "$closed"
}

# Clicks button $2 of window $1, as the layout log places it, once the window
# is open.
click_button() {
    local line=""
    wait_window_open "$1"
    for _ in $(seq 1 60); do
        line=$(grep "^window $1 button $2 at " "$QH_LAYOUT_LOG" 2>/dev/null | tail -1 || true)
        [ -n "$line" ] && break
        sleep 0.1
    done
    [ -n "$line" ] || fail "window $1 has no button $2"
    local window=$1 button=$2 clicks
    clicks=$(grep -c "^window $window clicked $button$" "$QH_LAYOUT_LOG" || true)
    set -- $line
    click_at "$6" "$7"
    # The click is handled before the next step: a busy program may still
    # hold it in its queue.
    for _ in $(seq 1 300); do
        [ "$(grep -c "^window $window clicked $button$" "$QH_LAYOUT_LOG" || true)" -gt "$clicks" ] && return 0
        sleep 0.1
    done
    fail "the click on button $button of window $window was not handled"
}

# The last page line of the log for slot ${1:-0}:
# "page S section NAME rect X Y W H scroll O max M".
page_line() { grep "^page ${1:-0} section " "$QH_LAYOUT_LOG" 2>/dev/null | tail -1; }
section_name() { page_line | awk '{print $4}'; }
scroll_of() { page_line | awk '{print $11}'; }

# The button lines logged since the last page line of slot 0:
# "page 0 button ID at X Y clickable C digit D", and " picture W H" after a
# picture, with the size it is shown at.
page_buttons() {
    awk '/^page 0 section /{n=0; delete b} /^page 0 button /{b[++n]=$0} END{for(i=1;i<=n;i++) print b[i]}' \
        "$QH_LAYOUT_LOG"
}

# Waits up to $1 seconds (default 30) for the main page to show any section.
wait_for_page() {
    for _ in $(seq 1 $((${1:-30} * 10))); do
        grep -q "^page 0 section " "$QH_LAYOUT_LOG" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "no page shown"
}

# Waits up to $2 seconds (default 30) for the main page to show section $1.
wait_for_section() {
    local want=$1 limit=${2:-30}
    for _ in $(seq 1 $((limit * 10))); do
        [ "$(section_name)" = "$want" ] && return 0
        sleep 0.1
    done
    fail "the page shows $(section_name), not $want"
}

# The logged screen position "X Y" of button $1 of the main page and whether
# it is clickable: "X Y C"; empty when the page shows no such button.
page_button_at() {
    page_buttons | awk -v id="$1" '$4 == id {x=$6; y=$7; c=$9} END{if (x != "") print x, y, c}'
}

# Scrolls the main page (Home, then Down) until button $1 lies inside it.
scroll_to_page_button() {
    local at rect py ph
    xdotool key --window "$win" Home
    sleep 0.3
    for _ in $(seq 1 200); do
        at=($(page_button_at "$1"))
        [ ${#at[@]} = 3 ] || fail "the page $(section_name) shows no button $1"
        rect=($(page_line))
        py=${rect[6]} ph=${rect[8]}
        [ "${at[1]}" -gt $((py + 12)) ] && [ "${at[1]}" -lt $((py + ph - 12)) ] && return 0
        [ "${rect[10]}" = "${rect[12]}" ] && break # at the bottom already
        xdotool key --window "$win" Next
        sleep 0.2
    done
    fail "button $1 of $(section_name) never scrolled into view"
}

# Scrolls to button $1 of the main page and clicks it; it must be clickable.
# A choice that the last click made possible may need a frame or two to be
# laid out again as clickable.
click_page_button() {
    scroll_to_page_button "$1"
    local at
    for _ in $(seq 1 50); do
        at=($(page_button_at "$1"))
        [ "${at[2]}" = 1 ] && break
        sleep 0.2
    done
    [ "${at[2]}" = 1 ] || fail "button $1 of $(section_name) is not clickable"
    click_at "${at[0]}" "${at[1]}"
}

shot() { [ -z "${QH_SHOT:-}" ] || import -window root "$QH_SHOT-$1.png"; }

# Starts the program with an empty log and skips the intro.
start_game() {
    : >"$QH_LAYOUT_LOG"
    "$QH_BIN" >>"$QH_HOME/out.txt" 2>&1 &
    pid=$!
    win=$(wait_for_window "Greystar - A Role Playing Adventure v1.17.0" 20) || fail "no window"
    sleep 1
    xdotool key --window "$win" Escape # skip the intro
    wait_for_log "^window [0-9]+ open$" 60
}

# First start: names the profile, takes the avatar, starts book 1 By-The-Book.
new_campaign_book1() {
    type_entry "${1:-Aldric}"
    click_button 8 6   # accept the avatar
    click_button 0 2   # New Campaign
    click_button 15 12 # start book 1
    click_button 16 10 # the gameplay rules: start
    wait_for_page
    sleep 0.5
}

quit_with_escape() {
    xdotool key --window "$win" Escape
    for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "still running after Escape"
    local status=0
    wait "$pid" || status=$?
    [ "$status" = 0 ] || fail "exit status $status"
}

# Clicks the opening-page tab $1 (0 Game Rules, 1 Disciplines, 2 Equipment),
# once the tabs are laid out (a busy machine may still be drawing the page).
click_tab() {
    local line=""
    for _ in $(seq 1 300); do
        line=$(grep "^tab $1 at " "$QH_LAYOUT_LOG" | tail -1 || true)
        [ -n "$line" ] && break
        sleep 0.1
    done
    [ -n "$line" ] || fail "no tab $1"
    set -- $line
    click_at "$4" "$5"
}

# The digit key that presses button $1 of the main page, as the log gives it;
# empty when no digit reaches it.
digit_for_page_button() {
    page_buttons | awk -v id="$1" '$4 == id && $11 > 0 {d=$11} END{if (d != "") print d}'
}

# The opening's Equipment tab, and its first button: the Backpack, a Meal, the
# Map and a pick of the table for the Crowns, whose number is shown and told.
open_equipment_and_take_the_pack() {
    click_tab 2
    wait_for_section equipmnt
    local messages
    messages=$(message_count)
    click_page_button 1
    sleep 2
    click_at 20 20 # the table's pick shown: a click closes it
    answer_message $((messages + 1))
}

# Presses button $1 of the main page with its digit key.
press_digit() {
    scroll_to_page_button "$1"
    local d
    d=$(digit_for_page_button "$1")
    [ -n "$d" ] || fail "button $1 of $(section_name) has no digit"
    xdotool key --window "$win" "$d"
    sleep 0.8
}

# From the first window after the intro to the resumed page, section $1. A
# first start asks for the player's name (the text player keeps a profile
# without one), then about update checks, before the menu.
resume_campaign_at() {
    if grep -q "^window 1 " "$QH_LAYOUT_LOG"; then
        type_entry Aldric
        click_button 8 6 # accept the avatar
    fi
    # The update question comes before the menu when it was never answered.
    for _ in $(seq 1 300); do
        [ "$(window_state 47)" = open ] || [ "$(window_state 0)" = open ] && break
        sleep 0.1
    done
    if [ "$(window_state 47)" = open ]; then click_button 47 51; fi
    click_button 0 1 # Resume Campaign
    wait_for_section "$1"
    dismiss_licence
}

# The first resume of a profile shows the book's licence in the Action
# Chart's place; a click on it puts the chart back.
dismiss_licence() {
    local line=""
    for _ in $(seq 1 10); do
        line=$(grep "^page 17 section license " "$QH_LAYOUT_LOG" 2>/dev/null | tail -1 || true)
        [ -n "$line" ] && break
        sleep 0.1
    done
    [ -n "$line" ] || return 0
    set -- $line
    click_at $(($6 + $8 / 2)) $(($7 + $9 / 2))
}

message_count() { grep -c "^message " "$QH_LAYOUT_LOG" 2>/dev/null || true; }

# Waits for message number $1 (counted from 1 in the log) and closes it with
# Escape, which only closes the top window while one is open.
answer_message() {
    for _ in $(seq 1 300); do
        [ "$(message_count)" -ge "$1" ] && break
        sleep 0.1
    done
    [ "$(message_count)" -ge "$1" ] || fail "message $1 never came"
    wait_window_open 4
    local closed
    closed=$(closed_count 4)
    xdotool key --window "$win" Escape
    wait_window_closed 4 "$closed"
}

# --- The Action Chart, as the log lays it out.

# The log since the chart last laid page $1 out.
chart_block() {
    awk -v p="$1" '/^chart page /{keep = ($3 == p); if (keep) n = 0} keep && /^chart /{l[++n] = $0}
        END{for (i = 1; i <= n; i++) print l[i]}' "$QH_LAYOUT_LOG"
}
wait_for_chart_page() {
    for _ in $(seq 1 300); do
        [ -n "$(chart_block "$1")" ] && grep "^chart page " "$QH_LAYOUT_LOG" | tail -1 | grep "^chart page $1 " >/dev/null &&
            return 0
        sleep 0.1
    done
    fail "the chart never showed page $1"
}
chart_tab_at() { grep "^chart tab $1 at " "$QH_LAYOUT_LOG" | tail -1 | awk '{print $5, $6}'; }
# Clicks the chart's tab for page $1 and waits for the page.
open_chart_page() {
    local at
    for _ in $(seq 1 300); do
        at=($(chart_tab_at "$1"))
        [ ${#at[@]} = 2 ] && break
        sleep 0.1
    done
    [ ${#at[@]} = 2 ] || fail "no tab for page $1"
    click_at "${at[0]}" "${at[1]}"
    wait_for_chart_page "$1"
}
# "X Y" of the first button on the chart's line whose text is $1, as last laid out.
chart_button_at() {
    awk -v want="$1" '/^chart page /{line = -1; x = ""} /^chart line / {t = $0; sub(/^.* text /, "", t); if (t == want) line = $3}
        /^chart button / && $3 == line && $4 == 0 {x = $6; y = $7} END{if (x != "") print x, y}' "$QH_LAYOUT_LOG"
}
# Waits for chart page $1 to show a line whose text is $2.
wait_for_chart_line() {
    for _ in $(seq 1 300); do
        chart_block "$1" | grep -F " text $2" >/dev/null && return 0
        sleep 0.1
    done
    fail "chart page $1 never showed \"$2\""
}

# A screenshot of the game window alone (QH_SHOT=prefix).
shot_window() { [ -z "${QH_SHOT:-}" ] || import -window "$win" "$QH_SHOT-$1.png"; }

# True when the middle of window $1's picture (button 2) holds a drawing: some
# dark ink, where bare parchment has none.
picture_has_ink() {
    local at ink
    at=($(grep "^window $1 button 2 at " "$QH_LAYOUT_LOG" | tail -1 | awk '{print $6, $7}'))
    [ ${#at[@]} = 2 ] || return 1
    import -window root -crop "200x150+$((at[0] - 100))+$((at[1] - 75))" "$QH_HOME/area.png"
    ink=$(convert "$QH_HOME/area.png" -colorspace gray -threshold 40% -format '%[fx:1-mean]' info:)
    awk -v ink="$ink" 'BEGIN { exit !(ink > 0.002) }'
}
