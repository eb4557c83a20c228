/*
 * Draws the combat screen and plays one round of combat on it, frame by frame. The hero's and
 * enemy's panels, the middle panel and the standing plate are cached surfaces in CombatView,
 * rebuilt only when their text changes. updateCombat is a state machine keyed on the record's
 * phase and step: each branch waits on the record's elapsedMs, which every step change resets to
 * zero, and moves on through next(). Modifier turns run from the action list and index held in
 * CombatScreen, one plate at a time. startRound must succeed first, because updateCombat does
 * nothing while running is false; endRound clears running and sets outcomeReady for the caller.
 */
#include "combat/combat_view.h"
#include "ui/blit.h"

#include "character/character.h"
#include "character/rule_options.h"
#include "combat/combat_engine.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/text.h"
#include "ui/toolbar.h"

#include <SDL/SDL_ttf.h>

#include <algorithm>

namespace {

const SDL_Color INK{52, 32, 16, 0};
const SDL_Color VALUE_INK{120, 20, 16, 0};

// Frees and nulls through the reference, so the same member can be freed again or tested for null
// afterwards without a double free.
void freeSurface(SDL_Surface*& s) {
    if (s) SDL_FreeSurface(s);
    s = nullptr;
}

// Centres src horizontally on cx with its top at y; a null source is skipped, so callers can pass
// a render that failed.
void blitCentred(SDL_Surface* dst, SDL_Surface* src, int cx, int y) {
    if (!src) return;
    SDL_Rect at{static_cast<Sint16>(cx - src->w / 2), static_cast<Sint16>(y), 0, 0};
    blitSurface(src, nullptr, dst, &at);
}

// Renders a line at a size, shrinking it until it fits `maxWidth`.
SDL_Surface* fittedLine(const std::string& font, const std::string& text, int size, int maxWidth,
                        SDL_Color c) {
    // The size falls by a tenth each try, at least 1: starting at 30 it tries 30, 27, 25, 23, 21,
    // 19, then 18 down to 6 one at a time. A start below 6 runs no try and returns null.
    for (int s = size; s >= 6; s -= std::max(1, s / 10)) {
        TTF_Font* f = openFont(font, s);
        if (!f) return nullptr;
        SDL_Surface* line = renderText(f, text, c);
        TTF_CloseFont(f);
        // At size 6 the line is returned even if still too wide; a failed render returns null at
        // once.
        if (!line || line->w <= maxWidth || s <= 6) return line;
        SDL_FreeSurface(line);
    }
    return nullptr;
}

// Null when currentEnemy is out of range, for example with an empty enemy list; the panel callers
// then show "Enemy".
const EnemyRecord* enemyOf(const CombatRecord& c) {
    if (c.currentEnemy < 0 || c.currentEnemy >= static_cast<int>(c.enemies.size())) return nullptr;
    return &c.enemies[static_cast<size_t>(c.currentEnemy)];
}

} // namespace

// Any loss of 100 or more, such as KILL_VALUE (999), shows as "K"; 42 shows as "42".
std::string panelLossText(int loss) {
    return loss >= 100 ? "K" : std::to_string(loss);
}

// The view's size and font are set whatever happens; the result is false when the paper image
// failed to load or came back as a placeholder.
bool loadCombatView(CombatView& v, int screenW, int screenH, const std::string& fontName,
                    const std::string& paperName) {
    v.screenW = screenW;
    v.screenH = screenH;
    v.fontName = fontName;
    v.paper = loadImage("data/paper", paperName);
    return v.paper && !isPlaceholder(v.paper);
}

// standingText is cleared too, so the next drawStanding renders its plate again.
void freeCombatView(CombatView& v) {
    for (SDL_Surface** s : {&v.paper, &v.heroPanel, &v.enemyPanel, &v.middlePanel, &v.standing})
        freeSurface(*s);
    v.standingText.clear();
}

namespace {

// A panel of heading lines over a value line: the first heading at the full
// size, the others smaller, all shrunk to 85 % of the width.
SDL_Surface* renderPanelLines(CombatView& v, const std::vector<std::string>& heading,
                              const std::string& value, int width, int height) {
    // 32-bit RGB with no alpha mask; the panel's transparency comes later from SDL_SetAlpha.
    SDL_Surface* panel =
        SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    if (!panel) return nullptr;
    if (v.paper) {
        // scaleImageTo can hand back the paper itself, so only a new scaled copy is freed; freeing
        // the paper here would break every later panel.
        SDL_Surface* ground = scaleImageTo(v.paper, width, height);
        blitSurface(ground, nullptr, panel, nullptr);
        if (ground != v.paper) SDL_FreeSurface(ground);
    } else {
        SDL_FillRect(panel, nullptr, SDL_MapRGB(panel->format, 232, 214, 170));
    }
    // A bronze rim.
    Uint32 rim = SDL_MapRGB(panel->format, 110, 74, 36);
    // Three one-pixel frames, each inset by k, make a rim three pixels wide.
    for (int k = 0; k < 3; ++k) {
        SDL_Rect top{static_cast<Sint16>(k), static_cast<Sint16>(k),
                     static_cast<Uint16>(width - 2 * k), 1};
        SDL_Rect bottom{static_cast<Sint16>(k), static_cast<Sint16>(height - 1 - k),
                        static_cast<Uint16>(width - 2 * k), 1};
        SDL_Rect left{static_cast<Sint16>(k), static_cast<Sint16>(k), 1,
                      static_cast<Uint16>(height - 2 * k)};
        SDL_Rect right{static_cast<Sint16>(width - 1 - k), static_cast<Sint16>(k), 1,
                       static_cast<Uint16>(height - 2 * k)};
        for (SDL_Rect* r : {&top, &bottom, &left, &right})
            SDL_FillRect(panel, r, rim);
    }
    // Two headings take a sixth of the height each; more are set smaller so
    // the value still fits under them.
    const int lines = std::max(2, static_cast<int>(heading.size()));
    // The size is the smaller of a sixth of the height and a share that shrinks with more
    // headings: height 90 with two headings gives min(15, 900/54 = 16) = 15; with three, min(15,
    // 900/66 = 13) = 13.
    const int size = std::min(height / 6, height * 10 / (12 * lines + 30));
    int y = height / 12;
    for (size_t i = 0; i < heading.size(); ++i) {
        const int lineSize = i == 0 ? size : size * 4 / 5;
        SDL_Surface* line = fittedLine(v.fontName, heading[i], lineSize, width * 85 / 100, INK);
        blitCentred(panel, line, width / 2, y);
        if (line) SDL_FreeSurface(line);
        // The step uses the first heading's size even for the smaller lines: size 15 advances 18
        // pixels per heading.
        y += size * 6 / 5;
    }
    // With fewer than two headings, y is padded by the missing steps, so the value sits where it
    // would under two.
    if (heading.size() < 2) y += (2 - static_cast<int>(heading.size())) * size * 6 / 5;
    // The value is drawn at twice the size, or at 8/5 when more than two headings leave less room
    // (13 gives 20).
    const int valueSize = heading.size() > 2 ? size * 8 / 5 : size * 2;
    SDL_Surface* c = fittedLine(v.fontName, value, valueSize, width * 85 / 100, VALUE_INK);
    // The offset is size*13/10 minus size*6/5, about a tenth of the size: 15 gives 19 − 18 = 1
    // pixel below the last heading's slot.
    blitCentred(panel, c, width / 2, y + size * 13 / 10 - size * 6 / 5);
    if (c) SDL_FreeSurface(c);
    return panel;
}

} // namespace

SDL_Surface* renderPanel(CombatView& v, const std::string& first, const std::string& second,
                         const std::string& third, int width, int height) {
    return renderPanelLines(v, {first, second}, third, width, height);
}

void drawSkillPanels(CombatView& v, const CombatRecord& combat) {
    // Side panels are a fifth of the screen's width and an eighth of its height; the old surfaces
    // are freed first so each redraw replaces them.
    int w = v.screenW / 5, h = v.screenH / 8;
    freeSurface(v.heroPanel);
    freeSurface(v.enemyPanel);
    v.heroPanel =
        renderPanel(v, "Greystar", "Combat Skill", std::to_string(combat.heroCombatSkill), w, h);
    const EnemyRecord* e = enemyOf(combat);
    v.enemyPanel = renderPanel(v, e ? e->name : "Enemy", "Combat Skill",
                               std::to_string(combat.enemyCombatSkill), w, h);
}

void drawDamagePanels(CombatView& v, const CombatRecord& combat, bool permanent) {
    int w = v.screenW / 5, h = v.screenH / 8;
    freeSurface(v.heroPanel);
    freeSurface(v.enemyPanel);
    // The hero's heading says a loss is permanent when the caller asks for that; the enemy's
    // always says "Damage".
    v.heroPanel = renderPanel(v, "Greystar", permanent ? "PERMANENT Loss" : "Damage",
                              panelLossText(combat.heroLoss), w, h);
    const EnemyRecord* e = enemyOf(combat);
    v.enemyPanel =
        renderPanel(v, e ? e->name : "Enemy", "Damage", panelLossText(combat.enemyLoss), w, h);
}

// The middle panel is a seventh of the width and a fifth of the height, taller than the side
// panels.
void drawMiddlePanel(CombatView& v, const std::string& top, const std::string& bottom, int value) {
    freeSurface(v.middlePanel);
    v.middlePanel =
        renderPanel(v, top, bottom, std::to_string(value), v.screenW / 7, v.screenH / 5);
}

void drawPickPanel(CombatView& v, const std::vector<std::string>& heading,
                   const std::string& value) {
    freeSurface(v.middlePanel);
    v.middlePanel = renderPanelLines(v, heading, value, v.screenW / 7, v.screenH / 5);
}

// A modifier's plate has its name, an empty second heading and its operation as the value, at a
// sixth of the width and a twelfth of the height.
SDL_Surface* renderPlate(CombatView& v, const CombatModifier& m) {
    return renderPanel(v, m.name, "", operationText(m.equation, m.value), v.screenW / 6,
                       v.screenH / 12);
}

void drawPanels(CombatView& v, SDL_Surface* screen, Uint8 alpha) {
    if (!screen) return;
    // Above the Combat Results Table, which fills the middle of the screen.
    int y = v.screenH / 100;
    auto put = [&](SDL_Surface* s, int cx) {
        if (!s) return;
        SDL_SetAlpha(s, SDL_SRCALPHA, alpha);
        blitCentred(screen, s, cx, y);
    };
    put(v.heroPanel, v.screenW / 4);
    put(v.enemyPanel, v.screenW * 3 / 4);
    if (v.middlePanel) {
        // The middle panel's alpha is the screen alpha scaled by middleAlpha: alpha 128 with
        // middleAlpha 255 gives 128, and middleAlpha 0 hides it whatever the screen alpha is.
        SDL_SetAlpha(v.middlePanel, SDL_SRCALPHA,
                     static_cast<Uint8>(static_cast<int>(alpha) * v.middleAlpha / 255));
        blitCentred(screen, v.middlePanel, v.screenW / 2, y + v.middleShiftY);
    }
}

// `in` slides from out to 0 and otherwise from 0 to out. With screenH 600 and panelH 120, out is
// −126 and halfway gives −63; a totalMs of 0 jumps straight to the end.
int middleSlideOffset(const CombatView& v, int panelH, int elapsedMs, int totalMs, bool in) {
    // From just above the screen's top edge to rest, or back.
    const int out = -(v.screenH / 100 + panelH);
    const int t = std::clamp(elapsedMs, 0, std::max(1, totalMs));
    const int k = totalMs > 0 ? t * 1000 / totalMs : 1000;
    return in ? out * (1000 - k) / 1000 : out * k / 1000;
}

void drawStanding(CombatView& v, SDL_Surface* screen, const std::string& text) {
    if (!screen || text.empty()) return;
    // The plate is rendered only when the text changes; other frames just blit the cached surface.
    if (!v.standing || v.standingText != text) {
        freeSurface(v.standing);
        v.standingText = text;
        // A wide plate of the panels' paper: the scores, then the outcome.
        const size_t tick = text.find('`');
        const std::string first = text.substr(0, tick);
        const std::string second = tick == std::string::npos ? "" : text.substr(tick + 1);
        const int w = v.screenW / 2, h = std::max(24, v.screenH / 16);
        // A blank plate with the panels' paper and rim, all three strings empty; the two lines are
        // then drawn over it here.
        v.standing = renderPanel(v, "", "", "", w, h);
        if (v.standing) {
            // Both lines use 3/8 of the plate's height, at least 8: a 40-pixel plate gives 15.
            const int size = std::max(8, h * 3 / 8);
            SDL_Surface* a = fittedLine(v.fontName, first, size, w * 92 / 100, INK);
            SDL_Surface* b = fittedLine(v.fontName, second, size, w * 92 / 100, VALUE_INK);
            blitCentred(v.standing, a, w / 2, h / 12);
            blitCentred(v.standing, b, w / 2, h / 12 + size * 11 / 10);
            for (SDL_Surface* s : {a, b})
                if (s) SDL_FreeSurface(s);
        }
    }
    if (!v.standing) return;
    // Flags 0 turn off per-surface alpha, so the standing plate is always drawn opaque.
    SDL_SetAlpha(v.standing, 0, 255);
    // In the title band, under the Main Menu square, which stays in reach.
    blitCentred(screen, v.standing, v.screenW / 2, mainMenuButtonSide(v.screenH) + 2);
}

// ---- The round on screen ----------------------------------------------------------

int combatFadeMs(int speed) {
    // The speed is clamped to 1–3, giving fades of 751, 501 or 251 ms.
    return 1001 - 250 * std::clamp(speed, 1, 3);
}
int combatMoveMs(int speed) {
    // 1000, 750 or 500 ms for speeds 1, 2 and 3.
    return (5 - std::clamp(speed, 1, 3)) * 250;
}
int combatSlideMs(int speed) {
    // 2000, 1500 or 1000 ms, twice the move time.
    return (5 - std::clamp(speed, 1, 3)) * 500;
}

PlatePlace platePlace(const CombatView& v, int plateW, int plateH, bool toEnemy, bool takeBack,
                      int elapsedMs, int speed) {
    // Three stages: fade in at the start point, glide, then fade out at the end point; takeBack
    // swaps the two points so the plate leaves the panel instead.
    const int fade = combatFadeMs(speed), move = combatMoveMs(speed);
    // Starts between the panels, below them; ends on the panel it affects.
    const int startX = v.screenW / 2 - plateW / 2, startY = v.screenH / 100 + v.screenH / 8 + 4;
    const int panelX = (toEnemy ? v.screenW * 3 / 4 : v.screenW / 4) - plateW / 2;
    const int panelY = v.screenH / 100 + v.screenH / 16 - plateH / 2;
    int fromX = startX, fromY = startY, toX = panelX, toY = panelY;
    if (takeBack) {
        std::swap(fromX, toX);
        std::swap(fromY, toY);
    }
    PlatePlace p;
    const int t = std::max(0, elapsedMs);
    if (t < fade) {
        // At speed 2 the fade is 501 ms, so 250 ms in gives alpha 127.
        p = {fromX, fromY, static_cast<Uint8>(t * 255 / std::max(1, fade))};
    } else if (t < fade + move) {
        const int k = t - fade;
        p = {fromX + (toX - fromX) * k / std::max(1, move),
             fromY + (toY - fromY) * k / std::max(1, move), 255};
    } else {
        // k is capped at the fade time, so the plate stays at alpha 0 once faded out.
        const int k = std::min(fade, t - fade - move);
        p = {toX, toY, static_cast<Uint8>(255 - k * 255 / std::max(1, fade))};
    }
    return p;
}

void freeCombatScreen(CombatScreen& s) {
    freeSurface(s.plate);
    freeCombatView(s.view);
}

bool startRound(CombatScreen& s, CombatRecord& combat, CombatEnv& env, bool evade) {
    // Refuses while a round is running or when beginRound refuses; on success the per-round screen
    // state is cleared and any leftover plate freed.
    if (s.running || !beginRound(combat, env, evade)) return false;
    s.running = true;
    s.outcomeReady = false;
    s.actions.clear();
    s.nextAction = 0;
    s.actionPerformed = false;
    freeSurface(s.plate);
    return true;
}

namespace {

// One acting modifier takes a fade in, a glide and a fade out.
int modifierMs(int speed) {
    // At speed 2: 2 × 501 + 750 = 1752 ms per modifier.
    return 2 * combatFadeMs(speed) + combatMoveMs(speed);
}

// One turn of the acting modifier: its plate comes, the operation is
// performed once the plate has reached its panel, and the plate goes.
// True when the turn is over.
template <typename Perform>
bool modifierTurn(CombatScreen& s, CombatRecord& combat, int speed, Perform perform) {
    // The caller must have checked that nextAction is below the action count.
    const ModifierAction& a = s.actions[s.nextAction];
    // The plate is rendered on the turn's first frame; an action whose index is out of range gets
    // no plate but still runs its timing and operation.
    if (!s.plate && a.index >= 0 && a.index < static_cast<int>(combat.modifiers.size()))
        s.plate = renderPlate(s.view, combat.modifiers[static_cast<size_t>(a.index)]);
    // The operation runs once, when the glide ends: at speed 2, from 1251 ms on.
    if (!s.actionPerformed && combat.elapsedMs >= combatFadeMs(speed) + combatMoveMs(speed)) {
        perform(a);
        s.actionPerformed = true;
    }
    if (combat.elapsedMs < modifierMs(speed)) return false;
    if (!s.actionPerformed) perform(a);
    freeSurface(s.plate);
    s.actionPerformed = false;
    ++s.nextAction;
    // The clock is reset so the next modifier's turn starts its own fade from zero.
    combat.elapsedMs = 0;
    return true;
}

void drawPlate(CombatScreen& s, const CombatRecord& combat, SDL_Surface* surface, int speed) {
    // Nothing is drawn between turns or once the action list is used up.
    if (!surface || !s.plate || s.nextAction >= s.actions.size()) return;
    const ModifierAction& a = s.actions[s.nextAction];
    if (a.index < 0 || a.index >= static_cast<int>(combat.modifiers.size())) return;
    const CombatModifier& m = combat.modifiers[static_cast<size_t>(a.index)];
    // The plate goes to the enemy's panel or the hero's according to the modifier.
    PlatePlace p = platePlace(s.view, s.plate->w, s.plate->h, m.affectEnemy, a.takeBack,
                              combat.elapsedMs, speed);
    SDL_SetAlpha(s.plate, SDL_SRCALPHA, p.alpha);
    SDL_Rect at{static_cast<Sint16>(p.x), static_cast<Sint16>(p.y), 0, 0};
    blitSurface(s.plate, nullptr, surface, &at);
}

void next(CombatRecord& c, int phase, int step) {
    // Every step change restarts the clock, so each step's waits count from its own start.
    c.phase = phase;
    c.step = step;
    c.elapsedMs = 0;
}

// A special round's own pick: the table comes up as for the round's number.
void startExtraPick(RandomNumberTable& rnt, CombatEnv& env) {
    PickRequest request;
    request.forCombat = true;
    startPick(rnt, request, env.random, env.rules.allowGuidedRtn);
}

// The number once the table has delivered it, else -1.
int pickDelivered(RandomNumberTable& rnt, int elapsedMs, int rntSpeed, CombatEnv& env) {
    // −1 while the table is still picking; once a number is delivered it is read before endPick
    // closes the pick.
    if (!updatePick(rnt, elapsedMs, rntSpeed, env.random)) return -1;
    const int n = rnt.number;
    endPick(rnt);
    return n;
}

// The middle panel comes in with its heading while its pick runs.
void beginPickPanel(CombatScreen& s, RandomNumberTable& rnt, CombatEnv& env,
                    const std::vector<std::string>& heading) {
    // The panel gets its heading with an empty value and starts at rest but fully transparent; the
    // caller's step fades it in through middleAlpha.
    drawPickPanel(s.view, heading, "");
    s.view.middleShiftY = 0;
    s.view.middleAlpha = 0;
    startExtraPick(rnt, env);
}

Uint8 fadeIn(int elapsedMs, int fadeMs) {
    // Fade 501 ms and 250 ms elapsed give 127; it stops at 255, and a fade of 0 counts as 1.
    return static_cast<Uint8>(std::min(255, elapsedMs * 255 / std::max(1, fadeMs)));
}

// The middle panel slides away; true once it is gone.
bool slideMiddleAway(CombatScreen& s, const CombatRecord& combat, int speed) {
    // Once the slide is over, the panel is freed and the shift reset, so the next middle panel
    // starts at rest.
    if (combat.elapsedMs >= combatSlideMs(speed)) {
        freeSurface(s.view.middlePanel);
        s.view.middleShiftY = 0;
        return true;
    }
    s.view.middleShiftY = middleSlideOffset(s.view, s.view.middlePanel ? s.view.middlePanel->h : 0,
                                            combat.elapsedMs, combatSlideMs(speed), false);
    return false;
}

// After the table's losses: the staff blast, the psychic blast or the
// damage modifiers.
void goOnAfterTable(CombatScreen& s, CombatRecord& combat, CombatEnv& env, int phase) {
    // The aftermath starts at step 1 with the damage modifiers queued; every other phase starts at
    // step 0.
    if (phase == PHASE_AFTERMATH) {
        s.actions = modifierWalk(combat, env, true);
        s.nextAction = 0;
        next(combat, PHASE_AFTERMATH, 1);
    } else {
        next(combat, phase, 0);
    }
}

void showLosses(CombatScreen& s, CombatRecord& combat, CombatEnv& env, CombatResultsTable& crt) {
    // Goes on to step 2 of phase 3, where the middle panel slides away.
    drawDamagePanels(s.view, combat, permanentLoss(combat, env));
    proceedTable(crt);
    next(combat, 3, 2);
}

void endRound(CombatScreen& s, CombatRecord& combat) {
    // Phase 0 leaves updateCombat's switch with no branch to run; outcomeReady tells the caller
    // that s.outcome holds the round's result.
    s.alpha = 0;
    freeSurface(s.view.middlePanel);
    next(combat, 0, 0);
    s.running = false;
    s.outcomeReady = true;
}

// Each heading is used twice, before its pick and again with the number under it.
const std::vector<std::string> STAFF_HEADING{"Staff", "Blast"};
const std::vector<std::string> ADGANA_HEADING{"Adgana", "Addiction", "Check"};

} // namespace

// Called every frame with that frame's time. The time is added to the record's clock for the
// steps' waits, while the raw frame time goes to the random number table and the results table,
// which keep their own timing.
void updateCombat(CombatScreen& s, CombatRecord& combat, CombatEnv& env, const CombatTable& table,
                  CombatResultsTable& crt, RandomNumberTable& rnt, int elapsedMs, int speed,
                  int rntSpeed, SDL_Surface* surface) {
    if (!s.running) return;
    combat.elapsedMs += std::max(0, elapsedMs);
    const int fade = combatFadeMs(speed);
    switch (combat.phase) {
    case 1: // preparation
        if (combat.step == 0) {
            // Step 0 draws both skill panels and clears any middle panel from the last round.
            drawSkillPanels(s.view, combat);
            freeSurface(s.view.middlePanel);
            next(combat, 1, 1);
        } else if (combat.step == 1) {
            // Step 1 fades the side panels in; then the skill modifiers are queued for step 2.
            s.alpha = fadeIn(combat.elapsedMs, fade);
            if (combat.elapsedMs >= fade) {
                s.actions = modifierWalk(combat, env, false);
                s.nextAction = 0;
                next(combat, 1, 2);
            }
        } else if (combat.step == 2) {
            if (s.nextAction >= s.actions.size()) {
                next(combat, 1, 3);
            } else {
                // One modifier per turn; each operation redraws the skill panels so the new COMBAT
                // SKILL shows at once.
                modifierTurn(s, combat, speed, [&](const ModifierAction& a) {
                    performSkillModifier(combat, a);
                    drawSkillPanels(s.view, combat);
                });
            }
        } else if (combat.elapsedMs >= combatMoveMs(speed)) {
            // The ratio has slid into place; the number's panel fades in
            // while the table is picked.
            freeSurface(s.view.middlePanel);
            // The "Random Number" panel starts invisible at rest; step 1 of phase 2 fades it in
            // while the pick runs.
            s.view.middlePanel =
                renderPanel(s.view, "Random", "Number", "", s.view.screenW / 7, s.view.screenH / 5);
            s.view.middleShiftY = 0;
            s.view.middleAlpha = 0;
            startExtraPick(rnt, env);
            next(combat, 2, 1);
        } else {
            // The ratio panel slides down between the two panels.
            if (!s.view.middlePanel)
                drawMiddlePanel(s.view, "Combat", "Ratio", computeRatio(combat));
            s.view.middleAlpha = 255;
            s.view.middleShiftY =
                middleSlideOffset(s.view, s.view.middlePanel ? s.view.middlePanel->h : 0,
                                  combat.elapsedMs, combatMoveMs(speed), true);
        }
        break;
    case 2: // random number
        if (combat.step == 1) {
            // The panel fades in while the table picks; the fade does not hold up the pick.
            s.view.middleAlpha = fadeIn(combat.elapsedMs, fade);
            const int n = pickDelivered(rnt, elapsedMs, rntSpeed, env);
            if (n >= 0) {
                s.view.middleAlpha = 255;
                // setRoundNumber's result chooses the "(+3)" label; the panel shows
                // combat.randomNumber as it stands after the call.
                bool bonus = setRoundNumber(combat, env, n);
                drawMiddlePanel(s.view, "Random", bonus ? "Number (+3)" : "Number",
                                combat.randomNumber);
                next(combat, 2, 2);
            }
        } else if (combat.elapsedMs >= fade) {
            drawTable(crt, table, combat.combatRatio);
            // Both losses are set to CRT_WAITING so phase 3 can tell when the table has written
            // its result through these pointers.
            combat.heroLoss = combat.enemyLoss = CRT_WAITING;
            startResult(crt, table, combat.combatRatio, combat.randomNumber, &combat.heroLoss,
                        &combat.enemyLoss, speed);
            next(combat, 3, 1);
        }
        break;
    case 3: // the table's result
        if (combat.step == 1) {
            // Waits until the results table has written the hero's loss.
            if (combat.heroLoss != CRT_WAITING) {
                // The table showed the plain cell; the engine's rules follow.
                tableLosses(combat, env, table);
                if (needsSecondPick(combat)) {
                    // The hurt hero picks again in the number's place.
                    drawPickPanel(s.view, {"Second", "Random Number"}, "");
                    s.view.middleShiftY = 0;
                    s.view.middleAlpha = 255;
                    startExtraPick(rnt, env);
                    next(combat, 3, 4);
                } else {
                    showLosses(s, combat, env, crt);
                }
            }
        } else if (combat.step == 4) {
            const int n = pickDelivered(rnt, elapsedMs, rntSpeed, env);
            if (n >= 0) {
                applySecondPick(combat, n);
                drawPickPanel(s.view, {"Second", "Random Number"}, std::to_string(n));
                next(combat, 3, 5);
            }
        } else if (combat.step == 5) {
            // Holds the second number for one fade before the losses replace it.
            if (combat.elapsedMs >= fade) showLosses(s, combat, env, crt);
        } else if (slideMiddleAway(s, combat, speed)) {
            // The number's panel has slid away as the losses came in.
            goOnAfterTable(s, combat, env, phaseAfterTable(combat, env.hero));
        }
        break;
    case PHASE_STAFF_BLAST:
        if (combat.step == 0) {
            // Without a pick the blast is applied with −1 and the phase goes on at once, with no
            // panel.
            if (staffBlastPicks(combat)) {
                beginPickPanel(s, rnt, env, STAFF_HEADING);
                next(combat, PHASE_STAFF_BLAST, 1);
            } else {
                applyStaffBlast(combat, env, -1);
                goOnAfterTable(s, combat, env, phaseAfterStaffBlast(env.hero));
            }
        } else if (combat.step == 1) {
            s.view.middleAlpha = fadeIn(combat.elapsedMs, fade);
            const int n = pickDelivered(rnt, elapsedMs, rntSpeed, env);
            if (n >= 0) {
                s.view.middleAlpha = 255;
                applyStaffBlast(combat, env, n);
                drawPickPanel(s.view, STAFF_HEADING, std::to_string(n));
                next(combat, PHASE_STAFF_BLAST, 2);
            }
        } else if (combat.step == 2) {
            // Holds the number for one fade, then step 3 slides the panel away.
            if (combat.elapsedMs >= fade) next(combat, PHASE_STAFF_BLAST, 3);
        } else if (slideMiddleAway(s, combat, speed)) {
            goOnAfterTable(s, combat, env, phaseAfterStaffBlast(env.hero));
        }
        break;
    case PHASE_PSYCHIC_BLAST:
        // Two picks, each 0 counting 1, make the blast's damage.
        if (combat.step == 0) {
            beginPickPanel(s, rnt, env, {"Vael-blast", "First Pick"});
            next(combat, PHASE_PSYCHIC_BLAST, 1);
        } else if (combat.step == 1) {
            s.view.middleAlpha = fadeIn(combat.elapsedMs, fade);
            const int n = pickDelivered(rnt, elapsedMs, rntSpeed, env);
            if (n >= 0) {
                s.view.middleAlpha = 255;
                // The first pick is kept on the screen because step 3 needs it for the total.
                s.blastFirst = n;
                drawPickPanel(s.view, {"Vael-blast", "First Pick"},
                              std::to_string(psychicBlastCount(n)));
                next(combat, PHASE_PSYCHIC_BLAST, 2);
            }
        } else if (combat.step == 2) {
            if (combat.elapsedMs >= fade) {
                drawPickPanel(s.view, {"Vael-blast", "Second Pick"}, "");
                // The second pick runs with no fade, as the panel is already opaque.
                startExtraPick(rnt, env);
                next(combat, PHASE_PSYCHIC_BLAST, 3);
            }
        } else if (combat.step == 3) {
            const int n = pickDelivered(rnt, elapsedMs, rntSpeed, env);
            if (n >= 0) {
                applyPsychicBlast(combat, s.blastFirst, n);
                drawPickPanel(
                    s.view, {"Vael-blast", "Damage"},
                    std::to_string(psychicBlastCount(s.blastFirst) + psychicBlastCount(n)));
                next(combat, PHASE_PSYCHIC_BLAST, 4);
            }
        } else if (combat.step == 4) {
            if (combat.elapsedMs >= fade) next(combat, PHASE_PSYCHIC_BLAST, 5);
        } else if (slideMiddleAway(s, combat, speed)) {
            // The psychic blast always goes on to the aftermath.
            goOnAfterTable(s, combat, env, PHASE_AFTERMATH);
        }
        break;
    case PHASE_AFTERMATH:
        if (combat.step == 1) {
            if (s.nextAction >= s.actions.size()) {
                next(combat, 4, 2);
            } else {
                modifierTurn(s, combat, speed, [&](const ModifierAction& a) {
                    // Each damage modifier redraws the damage panels, so the changed loss shows as
                    // the plate reaches its panel.
                    performDamageModifier(combat, env, a);
                    drawDamagePanels(s.view, combat, permanentLoss(combat, env));
                });
            }
        } else if (combat.step == 2) {
            // finishRound runs once, at step 2; its outcome decides in step 3 whether an Adgana
            // check follows.
            s.outcome = finishRound(combat, env);
            next(combat, 4, 3);
        } else if (combat.elapsedMs >= fade) {
            s.alpha = 0;
            if (s.outcome.adganaCheck)
                next(combat, PHASE_ADGANA, 0);
            else
                endRound(s, combat);
        } else {
            // Step 3 fades the side panels out over one fade.
            s.alpha = static_cast<Uint8>(255 - fadeIn(combat.elapsedMs, fade));
        }
        break;
    case PHASE_ADGANA:
        // The victory's panels are gone; the check has the screen to itself.
        if (combat.step == 0) {
            // Step 0 frees the side panels; s.alpha is set to 255 only so the middle panel's alpha
            // is not scaled down.
            freeSurface(s.view.heroPanel);
            freeSurface(s.view.enemyPanel);
            s.alpha = 255;
            beginPickPanel(s, rnt, env, ADGANA_HEADING);
            next(combat, PHASE_ADGANA, 1);
        } else if (combat.step == 1) {
            s.view.middleAlpha = fadeIn(combat.elapsedMs, fade);
            const int n = pickDelivered(rnt, elapsedMs, rntSpeed, env);
            if (n >= 0) {
                s.view.middleAlpha = 255;
                finishAdganaCheck(combat, env.hero, n, s.outcome);
                drawPickPanel(s.view, ADGANA_HEADING, std::to_string(n));
                next(combat, PHASE_ADGANA, 2);
            }
        } else if (combat.step == 2) {
            // Long enough to read the number before it goes.
            if (combat.elapsedMs >= 2 * fade) next(combat, PHASE_ADGANA, 3);
        } else if (combat.elapsedMs >= fade) {
            endRound(s, combat);
        } else {
            // Step 3 fades the middle panel out, then the round ends.
            s.view.middleAlpha = static_cast<Uint8>(255 - fadeIn(combat.elapsedMs, fade));
        }
        break;
    default:
        // An unknown phase stops the round without setting outcomeReady.
        s.running = false;
        break;
    }
    // The results table updates every frame, while the panels and the plate are drawn only while
    // the round still runs, so nothing of them is drawn on the frame that ends it.
    updateTable(crt, table, surface, elapsedMs, speed);
    if (surface && s.running) {
        drawPanels(s.view, surface, s.alpha);
        drawPlate(s, combat, surface, speed);
    }
}
