// The Stats and Weapons pages: scores with their breakdowns, rank,
// Disciplines of the viewed tier, Lore-circles and Grand Master advancement,
// emergency healing and the psychic attacks; weapons, armour and quiver.
#include "actionchart/chart_model.h"
#include "actionchart/chart_pages.h"

#include "app/game_state.h"
#include "character/inventory.h"
#include "character/scores.h"
#include "combat/archery_contest.h"

#include <algorithm>

namespace {

// Indexed by the Tier that buildStatsPage clamps to the range 0 to TIER_COUNT-1. The entries run
// in the same order as TIER_NAME below.
const char* const TIER_DISCIPLINE_HEADING[TIER_COUNT] = {"VAEL DISCIPLINES", "DRAVIC DISCIPLINES",
                                                         "GRANDMASTER DISCIPLINES"};
const char* const TIER_NAME[TIER_COUNT] = {"Vael", "Dravic", "Grand Master"};

// The heading shows the effective COMBAT SKILL, and the base score follows on an indented line.
// Each "Lesser value" button appears only when canLowerBaseScore allows that score to be lowered.
// The button carries LOWER_CS or LOWER_EP in its action's last field.
void addScores(ChartPageBuilder& p, const GameState& g) {
    const Character& c = g.character;
    const int cs = effectiveCombatSkill(c, g.rules, nullptr);
    p.heading("COMBAT SKILL: " + std::to_string(cs), combatSkillTooltip(g));
    if (canLowerBaseScore(c, LOWER_CS))
        p.button("Lesser value", std::string("Choose a lower COMBAT SKILL score`") + LOWER_CS_TOOLTIP,
                 {ChartActionKind::LowerScore, 0, 0, LOWER_CS});
    p.text("Base CS: " + std::to_string(c.csBase), "", 1);
    p.heading("ENDURANCE POINTS: " + std::to_string(c.epCur), enduranceTooltip(g));
    if (canLowerBaseScore(c, LOWER_EP))
        p.button("Lesser value",
                 std::string("Choose a lower ENDURANCE POINTS score`") + LOWER_EP_TOOLTIP,
                 {ChartActionKind::LowerScore, 0, 0, LOWER_EP});
    // Armour set aside for a fight (effect 71) shows as a modified maximum.
    const bool modified = c.epMax < c.epInitial + enduranceMaximum(c, g.rules).bonus &&
                          g.combat.enemies.size() > 0;
    // With epInitial 25, an armour bonus of 4 and epMax 25 during a fight, 25 < 29 holds, so the
    // line reads "Maximum EP: 25 (Modified)". With no enemies listed, the same numbers show no
    // mark.
    p.text("Maximum EP: " + std::to_string(c.epMax) + (modified ? " (Modified)" : ""),
           modified ? "Your max EP is altered to have no armor bonuses.`When combat is over, it "
                      "will be restored."
                    : "",
           1);
    // Other damage is whatever part of the gap between maximum and current ENDURANCE the two
    // tracked kinds do not explain, and it never goes below zero. For example, epMax 30, epCur 18,
    // combat 8 and starvation 2 give 2. With combat 10 and starvation 5, the sum would be -3, so 0
    // is shown.
    const int other = std::max(0, c.epMax - c.epCur - c.damageFromCombat - c.damageFromStarvation);
    p.text("Damage: " + std::to_string(c.damageFromCombat) + " / " +
               std::to_string(c.damageFromStarvation) + " / " + std::to_string(other),
           "The first number is Combat Damage`The second is Starvation Damage`The third is "
           "'Other' Damage",
           1);
    // Shown only while an archery contest is under way.
    if (archeryContestRunning(g.combat, c))
        p.text("Real EP: " + std::to_string(c.archeryRealEp) + " (PS: -" +
                   std::to_string(c.archeryDamage) + ")",
               "", 1);
    // A kind of 0 hides the whole healing block. A non-zero kind shows the button, and
    // canUseEmergencyHealing alone decides whether it carries an action.
    if (emergencyHealingKind(c) != 0) {
        p.text("Emergency healing", "", 1);
        // Used already this book, or ENDURANCE not low enough: the button
        // stays to show its tooltip but cannot be pressed.
        p.button("+20 EP", emergencyHealingTooltip(c),
                 {canUseEmergencyHealing(c) ? ChartActionKind::EmergencyHeal : ChartActionKind::None});
    }
}

// Rank heading and title follow the viewed tier, so an earlier tier shows the rank it had. The
// title toggle is offered only on the Vael tier from rank level 8 up.
void addRank(ChartPageBuilder& p, const GameState& g, Tier tier) {
    const Character& c = g.character;
    p.heading(rankHeading(tier));
    p.text(rankTitle(c, tier), "", 1);
    // The caption is "Journeyman" while warmarn is set and "Warmarn" otherwise.
    if (tier == TIER_VAEL && rankLevel(c, tier) >= 8)
        p.button(c.warmarn ? "Journeyman" : "Warmarn",
                 "Pressing this button will let you select between`Warmarn and Journeyman for "
                 "your rank",
                 {ChartActionKind::ToggleRankTitle});
}

// Lists the tier's Disciplines in the order kept in disciplineOrder for that tier. Each name
// carries its bonus text, and each tooltip carries its description and improvements.
void addDisciplines(ChartPageBuilder& p, const GameState& g, const Catalogues& cat, Tier tier) {
    const Character& c = g.character;
    p.heading(TIER_DISCIPLINE_HEADING[tier]);
    const std::vector<int>& order = c.disciplineOrder[static_cast<size_t>(tier)];
    if (order.empty()) p.text("(none yet)", "", 1);
    // The number of Disciplines a tier starts with: Vael 5, Dravic 3, Grand Master 4. On the
    // Dravic tier with five entries, the subheading comes before the fourth entry, so entries four
    // and five fall under it. With three or fewer entries, it never appears.
    const int base = tier == TIER_VAEL ? 5 : tier == TIER_DRAVIC ? 3 : 4;
    for (size_t i = 0; i < order.size(); ++i) {
        const int id = order[i];
        DisciplineInfo info = disciplineInfo(cat.disciplineTexts, tier, id);
        std::string line = info.name + bonusTextFor(c, tier, id);
        // Each weapon type flagged in weaponskillIn adds its own " in <weapon>", so two flags give
        // two such phrases.
        if (tier == TIER_VAEL && id == DISC_WEAPONSKILL)
            for (int w = 0; w < WEAPON_TYPE_COUNT; ++w)
                if (c.weaponskillIn[static_cast<size_t>(w)]) line += " in " + weaponName(w);
        std::string tip = info.description + improvementText(cat.disciplineTexts, c, tier, id);
        // The note follows the rule it explains: the Prodigy preset's extra point.
        if (id == DISC_HEALING && tier == TIER_GRAND_MASTER && isProdigy(g.rules, false))
            tip += PRODIGY_DELIVERANCE_NOTE;
        // Disciplines beyond the tier's starting number are bonus Disciplines.
        if (static_cast<int>(i) == base) p.subheading("BONUS DISCIPLINES");
        p.text(line, tip, 1);
    }
    // The reminder shows only on the tier of the series now being played.
    if (c.disciplinesToChoose > 0 && tier == c.onBookSeries)
        p.small("You have " + std::to_string(c.disciplinesToChoose) +
                " Discipline(s) left to choose on the opening pages.");
}

// The four circles line up with c.loreCircles by index. A circle's line gets "(completed)" when
// its flag is set, and its tooltip says which holds.
void addLoreCircles(ChartPageBuilder& p, const GameState& g) {
    const Character& c = g.character;
    struct Circle {
        const char* name;
        const char* bonus;
        const char* members;
        int cs, ep;
    };
    static const Circle CIRCLES[4] = {
        {"Fire", "+1 CS, +2 EP", "The Circle of Fire is comprised of:`Weaponmastery and Huntmastery",
         1, 2},
        {"Solaris", "+1 CS, +3 EP",
         "The Circle of Solaris is comprised of:`Invisibility, Huntmastery and Pathsmanship", 1, 3},
        {"Light", "+0 CS, +3 EP", "The Circle of Light is comprised of:`Animal Control and Curing",
         0, 3},
        {"The Spirit", "+3 CS, +3 EP",
         "The Circle of The Spirit is comprised of:`Psi-surge, Psi-screen, Nexus and Divination", 3,
         3},
    };
    p.heading("LORE-CIRCLES of the DRAVIC");
    for (int i = 0; i < 4; ++i) {
        const Circle& circle = CIRCLES[i];
        std::string tip = circle.members;
        // The double back-tick leaves an empty line between the member list and the completion
        // note.
        tip += c.loreCircles[static_cast<size_t>(i)] ? "``You have completed this Lore-circle"
                                                     : "``You have not yet completed this Lore-circle";
        if (c.gmRerollStats) tip += "``(Taking GM Base stats forfeits Lore-circle Bonuses)";
        p.text(std::string(circle.name) + ": " + circle.bonus +
                   (c.loreCircles[static_cast<size_t>(i)] ? "  (completed)" : ""),
               tip, 1);
    }
    // The alternate bonus grows with Dravic books completed. Three books give "+3 CS, +6 EP".
    if (g.rules.loreCirclesHc)
        p.small("Alternate Bonus: +" + std::to_string(c.dravicBooksCompleted) + " CS, +" +
                std::to_string(2 * c.dravicBooksCompleted) + " EP");
    if (c.gmRerollStats) p.small("(GM base stats forfeit bonus)");
}

void addAdvancement(ChartPageBuilder& p, const GameState& g) {
    const Character& c = g.character;
    // With gmExtraDiscBonus on, known Grand Master Disciplines count up to 4, and each completed
    // Grand Master book adds 1. For example, 6 Disciplines and 2 books give 4 + 2 = 6, shown as
    // "+6 CS, +12 EP". With the option off, the same character gets only 2.
    const int a = (g.rules.gmExtraDiscBonus ? std::min(4, knownCount(c, TIER_GRAND_MASTER)) : 0) +
                  c.grandMasterBooksCompleted;
    p.heading("GRANDMASTER Advancement");
    p.text("Advancement Bonus: +" + std::to_string(a) + " CS, +" + std::to_string(2 * a) + " EP",
           "", 1);
}

void addPsychic(ChartPageBuilder& p, const GameState& g) {
    const Character& c = g.character;
    // Each flag needs the Discipline in that tier and that tier as the current series, so at most
    // one is true. The page shows nothing unless one is.
    const bool surge = hasDiscipline(c, TIER_DRAVIC, DISC_MINDBLAST) && c.onBookSeries == TIER_DRAVIC;
    const bool vael = hasDiscipline(c, TIER_GRAND_MASTER, DISC_MINDBLAST) &&
                      c.onBookSeries == TIER_GRAND_MASTER;
    if (!surge && !vael) return;
    const std::string name = vael ? "Vael-Surge" : "Psi-surge";
    p.heading("PSYCHIC ATTACKS");
    ChartButton box;
    box.caption = "Use " + name;
    box.tooltip = "Check this box to use " + name +
                  " whenever possible in combat.`When unchecked, only the lesser form, Mindblast, "
                  "will be used.`(Some enemies are immune to Mindblast and/or Psi-surge.)`You may "
                  "change this option at any point during combat.";
    box.action = {ChartActionKind::ToggleSurge};
    box.checkBox = true;
    // The box shows ticked unless the player has limited combat to Mindblast.
    box.checked = !c.useOnlyMindblast;
    p.text("", "", 1);
    p.addButton(box);
    // Vael-blast and Vael-ray are offered only in the Grand Master series.
    if (!vael) return;
    ChartButton blast;
    blast.caption = "Vael-blast";
    blast.tooltip = "Check this box to use Vael-blast this round:`2-18 damage to your enemy for 4 "
                    "EP.`(You need at least 5 EP to use it.)";
    blast.action = {ChartActionKind::VaelBlast};
    blast.checkBox = true;
    blast.checked = c.usingVaelBlast;
    p.addButton(blast);
    ChartButton ray;
    ray.caption = "Vael-ray";
    ray.tooltip = "Check this box to use Vael-ray this round:`15 damage to your enemy for 4 "
                  "EP.`(You need more than 10 EP; once per combat.)";
    if (c.usedVaelRay) ray.tooltip += "``(You have already used Vael-ray during this combat.)";
    // Once Vael-ray has been used in this combat, the box still shows with its extra tooltip line,
    // but it carries no action.
    ray.action = {c.usedVaelRay ? ChartActionKind::None : ChartActionKind::VaelRay};
    ray.checkBox = true;
    ray.checked = c.usingVaelRay;
    p.addButton(ray);
}

} // namespace

void buildStatsPage(ChartPageBuilder& p, const ChartState& state, const GameState& g,
                    const Catalogues& cat) {
    const Character& c = g.character;
    // The current series is clamped into the tier tables' range before anything indexes them.
    const Tier current = std::clamp(static_cast<int>(c.onBookSeries), 0, TIER_COUNT - 1);
    // A negative viewedTier means the current tier. Otherwise the view is clamped to 0 through
    // current, so a later tier cannot be shown. For example, current Dravic with viewedTier 2
    // shows Dravic.
    const Tier tier = state.viewedTier < 0 ? current : std::clamp(state.viewedTier, 0, current);
    addScores(p, g);
    addRank(p, g, tier);
    addDisciplines(p, g, cat, tier);
    if (tier == TIER_DRAVIC) addLoreCircles(p, g);
    if (tier == TIER_GRAND_MASTER) addAdvancement(p, g);
    // Psychic attacks belong to the series being played and are left off when an earlier tier is
    // viewed.
    if (tier == current) addPsychic(p, g);
    // The NOTES block, in every tier; earlier tiers can be looked at again.
    p.heading("NOTES");
    p.text("Currently viewing " + std::string(TIER_NAME[tier]) + " Rank and Disciplines", "", 1);
    {
        // Every tier from the first up to the current one, except the viewed one, gets a button.
        // The button's ViewTier action carries the tier in its last field.
        for (Tier t = 0; t <= current; ++t) {
            if (t == tier) continue;
            std::string tip = "View your " + std::string(TIER_NAME[t]) + " Rank and Disciplines";
            // The re-roll reminder is added to the Vael and Dravic buttons only.
            if (c.gmRerollStats && t < TIER_GRAND_MASTER)
                tip += std::string("`(Remember, you receive no ") + TIER_NAME[t] +
                       " loyalty bonuses,`as you opted to re-roll your stats in GM series)";
            p.button(TIER_NAME[t], tip, {ChartActionKind::ViewTier, 0, 0, t});
        }
    }
}

// Lists the carried weapons, then what is equipped, the weapon bonus lines, the mastery checklist
// of the later tiers and the quiver.
void buildWeaponsPage(ChartPageBuilder& p, const GameState& g, const Catalogues& cat) {
    const Character& c = g.character;
    p.heading("WEAPONS", "", "(maximum 2 weapons)");
    if (c.weapons.empty()) p.text("(no weapons)", "", 1);
    for (size_t i = 0; i < c.weapons.size(); ++i) addItemLine(p, g, LIST_WEAPONS, static_cast<int>(i));
    addWeaponDeposits(p, g, cat);

    std::vector<std::string> wielded, worn;
    // Equipped weapons and equipped weapon-like Special Items both count as wielded. Every other
    // equipped Special Item is listed as armour.
    for (const Item& w : c.weapons)
        if (w.equipped) wielded.push_back(chartItemLabel(w, g));
    for (const Item& s : c.specialItems) {
        if (!s.equipped) continue;
        (s.subType == SUB_WEAPON_LIKE ? wielded : worn).push_back(chartItemLabel(s, g));
    }
    // The heading only changes to the plural when dual wielding is on. The list can hold more than
    // one entry either way.
    p.subheading(g.rules.dualWield ? "EQUIPPED WEAPON(S):" : "EQUIPPED WEAPON:");
    if (wielded.empty()) p.text("(none)", "", 1);
    for (const std::string& w : wielded) p.text(w, "", 1);
    p.subheading("EQUIPPED ARMOR:");
    if (worn.empty()) p.text("(none)", "", 1);
    for (const std::string& w : worn) p.text(w, "", 1);

    // The weapon-bonus and unarmed lines.
    const int tier = c.onBookSeries;
    // The same Discipline id is looked up in the current series. The bonus line then names it
    // Weaponskill on the Vael tier and Weaponmastery above it.
    const bool skill = hasDiscipline(c, tier, DISC_WEAPONSKILL);
    if (skill)
        p.small("If holding Weapon and appropriate " +
                std::string(tier == TIER_VAEL ? "Weaponskill" : "Weaponmastery") +
                " in combat: +" + std::to_string(weaponDisciplineBonus(c)) + " CS");
    // A modifier of -4 reads "-4 CS", a modifier of 2 reads "+2 CS", and 0 reads "No penalty".
    const int unarmed = unarmedModifier(c);
    p.small(std::string("If combat entered carrying no weapon: ") +
            (unarmed == 0 ? "No penalty"
                          : (unarmed < 0 ? "-" : "+") + std::to_string(std::abs(unarmed)) + " CS"));

    // The weapon-mastery checklists of the later tiers.
    if (tier >= TIER_DRAVIC && skill) {
        const bool grand = tier == TIER_GRAND_MASTER;
        // The Grand Master tier uses the Grand Weaponmastery list and passes 2 to
        // masteryWeaponsLeft and to the ChooseWeapon action. The Dravic tier uses Weaponmastery
        // and passes 1.
        const auto& list = grand ? c.grandWeaponmasteryIn : c.weaponmasteryIn;
        const int left = masteryWeaponsLeft(c, grand ? 2 : 1, g.rules);
        const std::string discipline = grand ? "Grand Weaponmastery" : "Weaponmastery";
        p.heading(grand ? "GRAND WEAPONMASTERY CHECKLIST" : "WEAPONMASTERY CHECKLIST");
        if (left > 0)
            p.small("You have " + std::to_string(left) +
                    " weapon(s) left to select...`(Once a box is checked, it cannot be changed.)");
        for (int w = 0; w < WEAPON_TYPE_COUNT; ++w) {
            const bool have = list[static_cast<size_t>(w)];
            ChartButton box;
            box.caption = weaponNameUpper(w);
            box.checkBox = true;
            box.checked = have;
            // Only an unchecked box with selections still left is given an action. Checked boxes,
            // and unchecked ones once none are left, only explain themselves in the tooltip.
            if (!have && left > 0) {
                box.tooltip = "Check this box to select " + weaponName(w) + " for " + discipline;
                box.action = {ChartActionKind::ChooseWeapon, grand ? 2 : 1, 0, w};
            } else if (!have) {
                box.tooltip = "You do not have " + discipline + " in this weapon";
            } else {
                box.tooltip = "You have " + discipline + " in this weapon";
            }
            p.text("", "", 1);
            p.addButton(box);
        }
    }

    // The quiver block.
    int arrows = 0;
    // Every Special Item of the Quiver archetype counts. Their uses are summed, so two quivers
    // holding 6 and 4 show 10 arrows.
    bool quiver = false;
    for (const Item& s : c.specialItems)
        if (s.archetype == "Quiver") {
            quiver = true;
            arrows += s.uses;
        }
    // Like the paper chart's "YES / NO": the box beside it says which holds.
    p.heading("QUIVER");
    p.text("YES   /   NO", quiver ? "You carry a Quiver" : "You carry no Quiver", 1);
    // This box has no caption and is given no action. It only shows whether a quiver is carried.
    ChartButton carried;
    carried.tooltip = quiver ? "YES: you carry a Quiver" : "NO: you carry no Quiver";
    carried.checkBox = true;
    carried.checked = quiver;
    p.addButton(carried);
    p.subheading("ARROWS");
    p.text(std::to_string(arrows), "", 1);
}
