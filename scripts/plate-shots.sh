#!/usr/bin/env bash
# Screenshots of every illustrated page of the four demo books, each scrolled
# so that its plate is in view, for looking at the plates where a reader sees
# them. The text player starts a campaign in each book; its resume save is
# then pointed at each section that carries a plate, and the window resumes
# there. Also the book selection, where the covers show.
#   bash scripts/plate-shots.sh build/quillhaven OUT_DIR [WIDTH HEIGHT] [BOOKS...]
# BOOKS are numbers (1 2 6 13 when none are given); "covers" alone takes only
# the book selection.
# Wrap it in `flock /tmp/qh-e2e.lock` beside other end-to-end runs.
W=${3:-1280}
H=${4:-1024}
# A window as large as the screen would be cut down: the screen is larger.
if [ -z "${QH_IN_XVFB:-}" ]; then
    exec env QH_IN_XVFB=1 bash "$(dirname "$0")/../tests/e2e/xvfb.bash" "$((W + 160))x$((H + 160))x24" \
        bash "$0" "$@"
fi
unset SDL_VIDEODRIVER
here=$(cd "$(dirname "$0")/.." && pwd)
bin=$(readlink -f "${1:?usage: plate-shots.sh quillhaven OUT_DIR [WIDTH HEIGHT] [BOOKS...]}")
out=${2:?usage: plate-shots.sh quillhaven OUT_DIR [WIDTH HEIGHT] [BOOKS...]}
shift $(($# < 4 ? $# : 4))
books=("$@")
[ ${#books[@]} -gt 0 ] || books=(1 2 6 13)
set -- "$bin"
export QH_E2E_LIB="$here/tests/e2e/lib.sh"
source "$QH_E2E_LIB" "$1"
export QH_LAYOUT_LOG="$QH_HOME/layout.txt"
QHDATA="$(dirname "$QH_BIN")/tools/qhdata"
DATA="$(dirname "$QH_BIN")/data"
RESUME="$QH_USER/data/profiles/resume1.dat"
mkdir -p "$out"
out=$(cd "$out" && pwd)
shot() { import -window "$win" "$out/$1.png"; }

# Sections of book $1 whose page shows a plate ("sectN illK").
plates_of() {
    grep -oE 'src="ill[0-9]+\.png"' "$here"/data/books/book"$1"/src/sect*.htm |
        sed -E 's|.*/(sect[0-9]+)\.htm:src="(ill[0-9]+)\.png"|\1 \2|' | sort -V
}

# A fresh home whose resume save stands at the opening pages of book $1, as
# the text player leaves a new campaign before its first choice.
begin_book() {
    rm -rf "$QH_USER"
    mkdir -p "$QH_USER"
    "$QHDATA" play "$DATA" "$1" --new </dev/null >"$QH_HOME/opening.txt" 2>&1 ||
        fail "the text player could not start book $1: $(tail -5 "$QH_HOME/opening.txt")"
    "$QHDATA" save-check "$DATA" "$RESUME" | grep -q " OK book $1 " ||
        fail "no save at book $1: $("$QHDATA" save-check "$DATA" "$RESUME")"
    "$QHDATA" cat "$RESUME" | tr -d '\r' >"$QH_HOME/start.txt"
    cp -a "$QH_USER" "$QH_HOME/start-home"
}

# Points the save at section $1 of the book, with a hero given his scores:
# the record of the page shown
# (the first PAGE_RECORD, its buttons each closed by END and the record by one
# more) becomes that section's, with no buttons, as a page not yet laid out.
save_at() {
    local n=${1#sect}
    rm -rf "$QH_USER"
    cp -a "$QH_HOME/start-home" "$QH_USER"
    awk -v n="$n" -v page="$1" '
        /^ON_SECTION: / { print "ON_SECTION: " n; next }
        # Scores, as the opening would have given them: a hero without
        # ENDURANCE is dead on the first page shown.
        /^STATS_(CS_BASE|CS_INITIAL): / { print $1 " 15"; next }
        /^STATS_(EP_MAX|EP_CUR|EP_INITIAL): / { print $1 " 25"; next }
        /^COMPLETED_OPENING_SECTION: / { print $1 " 1"; next }
        !done && /^PAGE_RECORD: / { print "PAGE_RECORD: " page; print "BUTTONS: 0"; skip = 1; next }
        skip && /^BUTTONS: / { left = $2 + 1; next }
        skip && /^END$/ { if (--left == 0) { print "END"; skip = 0; done = 1 }; next }
        skip { next }
        { print }' "$QH_HOME/start.txt" >"$QH_HOME/at.txt"
    "$QHDATA" encode "$QH_HOME/at.txt" "$RESUME" || fail "cannot write the save for $1"
    "$QHDATA" save-check "$DATA" "$RESUME" | grep -q " page $1 " ||
        fail "the save for $1 does not load: $("$QHDATA" save-check "$DATA" "$RESUME")"
    printf 'WINDOWED_WIDTH %s\r\nWINDOWED_HEIGHT %s\r\nSHOWN_AUTO_UPDATE_CHOICE 1\r\n' "$W" "$H" \
        >"$QH_USER/settings.txt"
}

# The picture button of the main page: "ID X Y W H".
picture_button() {
    page_buttons | awk '$12 == "picture" {print $4, $6, $7, $13, $14; exit}'
}

# Scrolls the main page line by line until the plate's middle is at or above
# the page's middle (or the page ends), waiting each time for the page to be
# laid out at its new scroll.
scroll_to_plate() {
    local pic rect before
    xdotool key --window "$win" Home
    for _ in $(seq 1 300); do
        pic=($(picture_button))
        [ ${#pic[@]} -ge 3 ] || fail "$(section_name) shows no picture"
        rect=($(page_line))
        [ $((pic[2])) -le $((rect[6] + rect[8] / 2)) ] && return 0
        [ "${rect[10]}" = "${rect[12]}" ] && return 0
        before=$(grep -c "^page 0 section " "$QH_LAYOUT_LOG")
        xdotool key --window "$win" Down
        for _ in $(seq 1 50); do
            [ "$(grep -c "^page 0 section " "$QH_LAYOUT_LOG")" -gt "$before" ] && break
            sleep 0.05
        done
    done
}

# Warns when the plate on the page is not wholly inside it.
check_plate() {
    local pic rect
    pic=($(picture_button))
    rect=($(page_line))
    [ ${#pic[@]} = 5 ] || return 0
    local top=$((pic[2] - pic[4] / 2)) bottom=$((pic[2] + pic[4] / 2))
    local left=$((pic[1] - pic[3] / 2)) right=$((pic[1] + pic[3] / 2))
    if [ $top -lt "${rect[6]}" ] || [ $bottom -gt $((rect[6] + rect[8])) ] ||
        [ $left -lt "${rect[5]}" ] || [ $right -gt $((rect[5] + rect[7])) ]; then
        echo "note: $2: the ${pic[3]}x${pic[4]} plate at $left,$top is not inside the page" \
            "(${rect[7]}x${rect[8]} at ${rect[5]},${rect[6]})" >&2
    fi
}

# The book selection of a new campaign, where the covers show.
selection_shots() {
    rm -rf "$QH_USER"
    mkdir -p "$QH_USER"
    printf 'WINDOWED_WIDTH %s\r\nWINDOWED_HEIGHT %s\r\nSHOWN_AUTO_UPDATE_CHOICE 1\r\n' "$W" "$H" \
        >"$QH_USER/settings.txt"
    start_game
    type_entry Aldric
    click_button 8 6 # accept the avatar
    click_button 0 2 # New Campaign
    wait_window_open 15
    local size
    size=$(window_size "$win")
    # Book 1 with each of its covers, book 2, then the first book of each
    # later series.
    for step in "book1:" "book1-other:9" "book2:9 8" "book6:4" "book13:4"; do
        for button in ${step#*:}; do click_button 15 "$button"; done
        sleep 0.5 # the cover is drawn in the frame after the click is handled
        shot "selection-${step%%:*}-$size"
        count=$((count + 1))
    done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

count=0
for book in "${books[@]}"; do
    [ "$book" = covers ] && continue
    begin_book "$book"
    while read -r sect ill; do
        save_at "$sect"
        start_game
        resume_campaign_at "$sect"
        scroll_to_plate
        sleep 0.3 # the last layout line comes before the frame is on screen
        name="book$book-$sect-$ill-${W}x$H"
        check_plate "$sect" "$name"
        shot "$name"
        count=$((count + 1))
        quit_with_escape
    done < <(plates_of "$book")
done
selection_shots
echo "plate-shots: $count pages in $out"
