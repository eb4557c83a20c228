/*
 * Works out a hero's COMBAT SKILL and ENDURANCE maximum as lists of labelled ScoreLines. Each list
 * is summed into a bonus and joined into backtick-ended text. combatSkill walks numbered steps by
 * book series (tier), discipline, item and fight, while enduranceMaximum does the same for
 * ENDURANCE. The same file sets starting scores, handles the third-series reroll or transfer, and
 * lowers base scores before play. It also applies emergency and per-section healing, which share
 * the Character's damageFromCombat and damageFromStarvation counters. A caller that changes what
 * ENDURANCE bonuses count must note enduranceMaximum's bonus first and pass it to
 * followEnduranceBonus afterwards.
 */
#include "character/scores.h"

#include "character/character.h"
#include "character/item_catalogue.h"
#include "character/rule_options.h"
#include "fs/data_file.h"

#include <algorithm>
#include <array>
#include <cctype>

// lowerBaseScorePrompt returns these two prompts for LOWER_CS and LOWER_EP.
const char* const LOWER_CS_PROMPT = "Enter new COMBAT SKILL score";
const char* const LOWER_EP_PROMPT = "Enter new ENDURANCE POINTS score";
const char* const LOWER_CS_TOOLTIP = "(You cannot pick an initial score below 5 COMBAT SKILL.)";
const char* const LOWER_EP_TOOLTIP =
    "(You cannot pick an initial score below 15 ENDURANCE POINTS.)";
const char* const PRODIGY_DELIVERANCE_NOTE =
    "` `(Prodigy rules grant +1 EP per section w/o combat from Deliverance)";

namespace {

// Sections where the legendary sword burns brighter on the Plane of Darkness.
constexpr int SUNBLADE_BOOK16[] = {52, 97, 132, 152, 158, 216, 232, 254, 334};
// Step 13 of combatSkill checks the section against this list only while onBook is 17, and against
// the list above only while it is 16.
constexpr int SUNBLADE_BOOK17[] = {27,  38,  53,  67,  111, 137, 142, 145,
                                   154, 210, 230, 278, 285, 308, 337, 347};

// A linear search of a fixed array: true when the value appears anywhere in it.
template <size_t N> bool listed(const int (&list)[N], int value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// Matches by id alone, so an item counts whether or not it is equipped.
bool carries(const std::vector<Item>& list, int id) {
    return std::any_of(list.begin(), list.end(), [id](const Item& i) { return i.id == id; });
}

// Looks in weapons, special items and backpack alike, so the archery contest counts a carried
// Shield or Sunblade even when it is not in hand.
bool carriesAnywhere(const Character& c, int id) {
    return carries(c.weapons, id) || carries(c.specialItems, id) || carries(c.backpackItems, id);
}


// How many of the wielded weapons fall in a class of the list (at most two
// count, and the second only when both hands may hold one).
int matchingWeapons(const std::vector<const Item*>& wielded,
                    const std::array<bool, WEAPON_TYPE_COUNT>& classes, bool dualWield) {
    // Weapons whose type is negative or not below WEAPON_TYPE_COUNT are skipped rather than used
    // as an index.
    int n = 0;
    for (const Item* w : wielded)
        if (w->weaponType >= 0 && w->weaponType < WEAPON_TYPE_COUNT && classes[w->weaponType]) ++n;
    // Two matching swords give n = 2, but the result is 1 unless dualWield is set.
    return std::min(n, dualWield ? 2 : 1);
}

// Splits on the exact two-character ", " and drops empty parts: "Undead, Darklord" gives two
// kinds, "A, , B" gives "A" and "B", and an empty descriptor gives none.
std::vector<std::string> splitDescriptor(const std::string& list) {
    std::vector<std::string> out;
    size_t start = 0;
    // start never passes list.size(), because it only moves to just past a separator that was
    // found inside the string.
    while (start <= list.size()) {
        size_t end = list.find(", ", start);
        std::string part =
            list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!part.empty()) out.push_back(part);
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return out;
}

// An against-entry applies to every enemy ("All"), to enemies of a kind named
// in their descriptor, or to one enemy by number.
bool bonusApplies(const std::string& against, const FightContext* fight) {
    // "All" fits even without a fight, while every other entry needs one.
    if (against == "All") return true;
    if (!fight) return false;
    // An entry that begins with a digit is an enemy number, compared with parseInt's value. Any
    // other entry must equal one kind in the descriptor exactly, letter for letter.
    if (!against.empty() && (std::isdigit(static_cast<unsigned char>(against[0])) != 0))
        return parseInt(against) == fight->enemyNumber;
    for (const std::string& kind : splitDescriptor(fight->enemyDescriptor))
        if (kind == against) return true;
    return false;
}


} // namespace

// Equipped weapons come first, then equipped weapon-like special items. The pointers point into
// the Character's own vectors, so they must not outlive changes to those vectors.
std::vector<const Item*> wieldedWeapons(const Character& c) {
    std::vector<const Item*> out;
    for (const Item& i : c.weapons)
        if (i.equipped) out.push_back(&i);
    for (const Item& i : c.specialItems)
        if (i.equipped && i.subType == SUB_WEAPON_LIKE) out.push_back(&i);
    return out;
}

// Every equipped special item that is not weapon-like, so it and wieldedWeapons never list the
// same item.
std::vector<const Item*> wornCsItems(const Character& c) {
    std::vector<const Item*> out;
    for (const Item& i : c.specialItems)
        if (i.equipped && i.subType != SUB_WEAPON_LIKE) out.push_back(&i);
    return out;
}

// Entries are listed most particular first ("Darklord" before "All"): the
// first that fits the enemy is the one that counts.
int itemCsBonus(const Item& item, const RuleOptions& rules, const FightContext* fight) {
    // The bonus block depends on rules.weaponRules. csBonuses[k] pairs with bonusAgainsts[k], and
    // a bonus with no matching against-entry counts as "All". With no bonus that fits, the result
    // is 0.
    const ItemBonus& block = bonusBlock(item, rules.weaponRules);
    for (size_t k = 0; k < block.csBonuses.size(); ++k) {
        std::string against = k < block.bonusAgainsts.size() ? block.bonusAgainsts[k] : "All";
        if (bonusApplies(against, fight)) return block.csBonuses[k];
    }
    return 0;
}

// Pairs damageMultipliers with multiplyAgainsts the same way itemCsBonus pairs its lists, and
// gives 10 when no entry fits.
int itemDamageMultiplier(const Item& item, const RuleOptions& rules, const FightContext* fight) {
    const ItemBonus& block = bonusBlock(item, rules.weaponRules);
    for (size_t k = 0; k < block.damageMultipliers.size(); ++k) {
        std::string against = k < block.multiplyAgainsts.size() ? block.multiplyAgainsts[k] : "All";
        if (bonusApplies(against, fight)) return block.damageMultipliers[k];
    }
    return 10;
}

// Leaves out "All", so it is true only for a real kind or enemy number, and false when there is no
// fight.
bool enemyIsKind(const FightContext* fight, const std::string& kind) {
    return fight && kind != "All" && bonusApplies(kind, fight);
}

namespace {

// Collects ScoreLines into a caller's list. Zero amounts are dropped, so no "+0" rows reach the
// text, and every line added here is non-fixed.
struct Lines {
    std::vector<ScoreLine>& out;
    void add(int amount, const std::string& label) {
        if (amount != 0) out.push_back({amount, label, false});
    }
};

// With five Dravic books completed the level is 8. That is where Weaponmastery rises to +4 and the
// unarmed penalty eases to -1.
int dravicLevel(const Character& c) {
    return c.dravicBooksCompleted + 3;
}
bool vaelStacked(const Character& c) {
    return c.vaelBooksCompleted >= 5;
}
bool dravicStacked(const Character& c) {
    // Once the Grand Master reroll has happened, no Dravic bonus stacks any longer, whatever the
    // count.
    return c.dravicBooksCompleted >= 7 && !c.gmRerollStats;
}
int gmAdvancement(const Character& c, const RuleOptions& rules) {
    // With the option on, 6 known Grand Master disciplines and 2 books completed give min(4, 6) +
    // 2 = 6. That is +6 COMBAT SKILL and +12 ENDURANCE.
    int extra = rules.gmExtraDiscBonus ? std::min(4, knownCount(c, TIER_GRAND_MASTER)) : 0;
    return extra + c.grandMasterBooksCompleted;
}
int psiSurgeAmount(const Character& c) {
    // Below level 9 (fewer than six Dravic books), Psi-surge gives +4, costs 2 EP and needs more
    // than 6 EP. From level 9 on, it gives +6, costs 1 EP and needs more than 4 EP.
    return dravicLevel(c) < 9 ? 4 : 6;
}
int psiSurgeCost(const Character& c) {
    return dravicLevel(c) < 9 ? 2 : 1;
}
int psiSurgeThreshold(const Character& c) {
    return dravicLevel(c) < 9 ? 6 : 4;
}

// The Vael-surge bonus before the lesser form: section and fight kinds
// change it.
int vaelSurgeAmount(const Character& c, const FightContext* fight) {
    // The section changes apply before the doubling. Book 13, section 301 in a double-surge fight
    // with a Grand Master book completed gives (8 + 2) * 2 = 20.
    int amount = 8;
    if (c.onBook == 16 && (c.onSection == 97 || c.onSection == 132)) amount = 4;
    if (c.onBook == 13 && c.onSection == 301) amount += 2;
    if (c.onBook == 15 && (c.onSection == 121 || c.onSection == 297)) amount -= 7;
    if (fight && fight->specialType == SPECIAL_WEAKER_VAEL_SURGE) amount -= 4;
    if (fight && fight->specialType == SPECIAL_DOUBLE_VAEL_SURGE && c.grandMasterBooksCompleted > 0)
        amount *= 2;
    return amount;
}

// Replaces the whole normal calculation during the contest. Items count wherever they are carried,
// and Psi-surge is tested against archeryRealEp rather than epCur. The Vael Mindblast counts only
// when Dravic Mindblast is not known.
void archeryContest(const Character& c, const RuleOptions& rules, CombatSkillResult& r) {
    Lines l{r.lines};
    bool psiSurge = hasDiscipline(c, TIER_DRAVIC, DISC_MINDBLAST);
    if (!psiSurge && rules.allowMindblast && vaelStacked(c) &&
        hasDiscipline(c, TIER_VAEL, DISC_MINDBLAST)) {
        l.add(2, "Vael Mindblast");
        if (rules.doublePsychicBonuses) l.add(2, "Double Mindblast");
    }
    if (psiSurge && rules.allowPsiSurge && c.archeryRealEp > psiSurgeThreshold(c)) {
        l.add(psiSurgeAmount(c), "Psi-surge");
        if (rules.doublePsychicBonuses) l.add(psiSurgeAmount(c), "Double Psi-surge");
        r.psychicEpCost = psiSurgeCost(c);
        r.psychicEpThreshold = psiSurgeThreshold(c);
        r.psychicFromRealEp = true;
    }
    if (rules.allowSilverHelmet && carriesAnywhere(c, ITEM_ID_SILVER_HELMET))
        l.add(2, "Silver Helmet");
    if (rules.allowSunblade && carriesAnywhere(c, ITEM_ID_SUNBLADE)) {
        // Indexed by weaponRules clamped to 0..2, so an out-of-range setting uses the nearest
        // entry.
        static const int SUNBLADE_BY_RULES[] = {8, 2, 1};
        l.add(SUNBLADE_BY_RULES[std::clamp(rules.weaponRules, 0, 2)], "Sunblade");
    }
    if (rules.allowShield && carriesAnywhere(c, ITEM_ID_SHIELD)) l.add(2, "Shield");
    if (carriesAnywhere(c, ITEM_ID_CRACKED_JAKAN)) l.add(-2, "Cracked Jakan");
    if (carriesAnywhere(c, ITEM_ID_KALTE_BONE_BOW)) l.add(-4, "Kalte Bone Bow");
    if (rules.wmBowCsBoost && hasDiscipline(c, TIER_DRAVIC, DISC_WEAPONSKILL) &&
        c.weaponmasteryIn[WEAPON_BOW])
        l.add(3, "Weaponmastery");
    // Only wielded bows add their bowBonus, taken from the block chosen by weaponRules.
    for (const Item* w : wieldedWeapons(c))
        if (w->weaponType == WEAPON_BOW) l.add(bonusBlock(*w, rules.weaponRules).bowBonus, w->name);
}

} // namespace

std::string scoreLineText(const ScoreLine& line) {
    // A fixed line shows only its label. Each line ends in a backtick, so joined lines stay apart:
    // {3, "Shield"} gives "+3 Shield`" and {-2, "Limbdeath"} gives "-2 Limbdeath`".
    if (line.fixed) return line.label + "`";
    std::string amount =
        line.amount >= 0 ? "+" + std::to_string(line.amount) : std::to_string(line.amount);
    return amount + " " + line.label + "`";
}

std::string scoreLinesText(const std::vector<ScoreLine>& lines) {
    std::string out;
    for (const ScoreLine& l : lines)
        out += scoreLineText(l);
    return out;
}

// Sign and size split for display. An amount of 0 shows as "+" and 0.
std::string scoreLineSign(const ScoreLine& line) {
    return line.amount < 0 ? "-" : "+";
}

int scoreLineValue(const ScoreLine& line) {
    return line.amount < 0 ? -line.amount : line.amount;
}

bool inArcheryContest(const Character& c) {
    return c.onBook == ARCHERY_BOOK && c.onSection == ARCHERY_SECTION;
}

// armorRules 1 moves the whole EP bonus to COMBAT SKILL. Rule 2 halves it: a bonus of 5 gives 2 to
// COMBAT SKILL and 2 to ENDURANCE, as itemEpShare shows. Any other setting leaves it all on
// ENDURANCE. A zero or negative bonus gives nothing to either score.
int itemCsShare(int epBonus, int armorRules) {
    if (epBonus <= 0) return 0;
    if (armorRules == 1) return epBonus;
    if (armorRules == 2) return epBonus / 2; // an odd point is lost, as the item label shows
    return 0;
}

int itemEpShare(int epBonus, int armorRules) {
    if (epBonus <= 0) return 0;
    if (armorRules == 1) return 0;
    if (armorRules == 2) return epBonus / 2;
    return epBonus;
}

CombatSkillResult combatSkill(const Character& c, const RuleOptions& rules,
                              const FightContext* fight, std::string* withText) {
    // Lines are added in the numbered steps below. finish sums them into r.bonus and, when asked,
    // fills *withText. Either early return skips every later step.
    CombatSkillResult r;
    Lines l{r.lines};
    const Tier tier = c.onBookSeries;
    const int lv = dravicLevel(c);
    const std::vector<const Item*> wielded = wieldedWeapons(c);
    const bool dual = rules.dualWield != 0;
    auto finish = [&]() {
        for (const ScoreLine& line : r.lines)
            r.bonus += line.amount;
        if (withText) *withText = scoreLinesText(r.lines);
        return r;
    };

    // 1. A fight that fixes COMBAT SKILL ignores every other bonus.
    if (fight && fight->specialType == SPECIAL_FIXED_CS_15) {
        // The line is fixed and worth 15 - csBase, so csBase plus the bonus is exactly 15. A base
        // of 18 gives -3.
        r.lines.push_back({15 - c.csBase, "Combat Skill = 15", true});
        return finish();
    }
    // The contest rules apply only inside a fight, at the contest section.
    if (fight && inArcheryContest(c)) {
        archeryContest(c, rules, r);
        return finish();
    }

    // 2. Lore-circles of the second tier.
    if (tier == TIER_DRAVIC) {
        // The hardcore option gives one point per completed Dravic book in place of the per-circle
        // bonuses.
        if (rules.loreCirclesHc) {
            l.add(c.dravicBooksCompleted, "Lore-circle Bonus");
        } else {
            if (c.loreCircles[LORE_CIRCLE_FIRE]) l.add(1, "Lore-circle of Fire");
            if (c.loreCircles[LORE_CIRCLE_SOLARIS]) l.add(1, "Lore-circle of Solaris");
            if (c.loreCircles[LORE_CIRCLE_SPIRIT]) l.add(3, "Lore-circle of The Spirit");
        }
    }
    // 3-4. First tier.
    if (tier == TIER_VAEL) {
        if (hasDiscipline(c, TIER_VAEL, DISC_MINDBLAST) && !(fight && fight->immuneMindblast))
            l.add(2, "Mindblast");
        if (hasDiscipline(c, TIER_VAEL, DISC_WEAPONSKILL)) {
            // One +2 for a wielded weapon in a Weaponskill class, and a second only when dual
            // wielding and two such weapons are wielded.
            int n = matchingWeapons(wielded, c.weaponskillIn, dual);
            if (n >= 1) l.add(2, "Weaponskill");
            if (n >= 2) l.add(2, "Dual Wield Weaponskill");
        }
    }
    // 5-6. Second tier.
    if (tier == TIER_DRAVIC) {
        // Psi-surge needs EP above the threshold for the current level. When the hero chooses
        // Mindblast only, or cannot surge, Mindblast gives half the surge: 2 below level 9, 3 from
        // it.
        bool canSurge = !(fight && fight->immunePsiSurge) && c.epCur > psiSurgeThreshold(c);
        bool canBlast = !(fight && fight->immuneMindblast);
        if (hasDiscipline(c, TIER_DRAVIC, DISC_MINDBLAST)) {
            if (canSurge && !c.useOnlyMindblast) {
                l.add(psiSurgeAmount(c), "Psi-surge");
                r.psychicEpCost = psiSurgeCost(c);
                r.psychicEpThreshold = psiSurgeThreshold(c);
            } else if (canBlast) {
                l.add(psiSurgeAmount(c) / 2, "Mindblast");
            }
        } else if (vaelStacked(c) && hasDiscipline(c, TIER_VAEL, DISC_MINDBLAST) && canBlast) {
            l.add(2, "Vael Mindblast");
        }
        if (hasDiscipline(c, TIER_DRAVIC, DISC_WEAPONSKILL)) {
            int amount = lv < 8 ? 3 : 4;
            int n = matchingWeapons(wielded, c.weaponmasteryIn, dual);
            if (n >= 1) l.add(amount, "Weaponmastery");
            if (n >= 2) l.add(amount, "Dual Wield Weaponmastery");
        }
        // Checked without dual wield, so the stacked Vael Weaponskill is at most one +2.
        if (rules.wsStacking && vaelStacked(c) && hasDiscipline(c, TIER_VAEL, DISC_WEAPONSKILL) &&
            matchingWeapons(wielded, c.weaponskillIn, false) > 0)
            l.add(2, "Vael Weaponskill");
    }
    // 7-10. Third tier.
    if (tier == TIER_GRAND_MASTER) {
        bool canBlast = !(fight && fight->immuneMindblast);
        if (hasDiscipline(c, TIER_GRAND_MASTER, DISC_MINDBLAST)) {
            // Grand Master Mindblast, when known, shuts out the stacked Dravic powers in the
            // branch below, even when it adds nothing here.
            if (!c.usingVaelBlast && !c.usingVaelRay && !(fight && fight->immuneVaelSurge)) {
                if (c.useOnlyMindblast) {
                    if (canBlast) l.add(4, "Mindblast");
                } else {
                    l.add(vaelSurgeAmount(c, fight), "Vael-surge");
                    r.psychicEpCost = 1;
                }
            }
        } else if (dravicStacked(c) && hasDiscipline(c, TIER_DRAVIC, DISC_MINDBLAST)) {
            if (c.useOnlyMindblast || (fight && fight->immunePsiSurge)) {
                if (canBlast) l.add(3, "Dravic Mindblast");
            } else {
                l.add(6, "Dravic Psi-surge");
                r.psychicEpCost = 1;
            }
        }
        if (hasDiscipline(c, TIER_GRAND_MASTER, DISC_WEAPONSKILL)) {
            int n = matchingWeapons(wielded, c.grandWeaponmasteryIn, dual);
            if (n >= 1) l.add(5, "Grand Weaponmastery");
            if (n >= 2) l.add(5, "Dual Wield Grand Weaponmastery");
        }
        if (dravicStacked(c) && hasDiscipline(c, TIER_DRAVIC, DISC_WEAPONSKILL)) {
            int n = matchingWeapons(wielded, c.weaponmasteryIn, dual);
            // One +4 line for each matching wielded weapon, at most two.
            for (int k = 0; k < n; ++k)
                l.add(4, "Dravic Weaponmastery");
        }
        if (dravicStacked(c)) l.add(rules.loreCirclesHc ? 7 : 5, "Dravic Lore-circles");
        l.add(gmAdvancement(c, rules), "GM Advancement");
    }
    // 11. Items. In a combat the wielded and worn items' bonuses (and a
    // potion's) are the combat's own modifiers, rebuilt as equipment changes.
    if (!(fight && fight->itemsAsModifiers)) {
        for (const Item* w : wielded)
            l.add(itemCsBonus(*w, rules, fight), w->name);
        for (const Item* worn : wornCsItems(c))
            l.add(itemCsBonus(*worn, rules, fight), worn->name);
    }
    // Each special item's armour share counts, equipped or not, and whether or not the fight
    // counts items as modifiers.
    for (const Item& i : c.specialItems)
        l.add(itemCsShare(bonusBlock(i, rules.armorRules).epBonus, rules.armorRules), i.name);
    // 12. Bare hands.
    if (wielded.empty() || (fight && fight->unarmed)) {
        l.add(unarmedModifier(c), "Unarmed");
    }
    // 13. The legendary sword against the Plane of Darkness.
    bool sunbladeReady =
        std::any_of(c.specialItems.begin(), c.specialItems.end(), [](const Item& i) {
            // Matches the Sunblade by id or by name, among equipped special items only.
            return i.equipped && (i.id == ITEM_ID_SUNBLADE || i.name == "Sunblade");
        });
    if (sunbladeReady && ((c.onBook == 16 && listed(SUNBLADE_BOOK16, c.onSection)) ||
                          (c.onBook == 17 && listed(SUNBLADE_BOOK17, c.onSection))))
        l.add(4, "Sunblade Bonus - Plane of Darkness");
    // 14. Afflictions.
    if (std::find(c.disease.begin(), c.disease.end(), DISEASE_LIMBDEATH) != c.disease.end())
        l.add(-3, "Limbdeath");
    // 15. A fight that counts the second tier's Disciplines.
    if (fight && fight->specialType == SPECIAL_COUNT_DRAVIC_DISCIPLINES &&
        knownCount(c, TIER_DRAVIC) > 3)
        l.add(knownCount(c, TIER_DRAVIC) - 3, "Dravic Disciplines");
    // 16. Rings.
    if (carries(c.specialItems, ITEM_ID_GREY_CRYSTAL_RING)) l.add(3, "Grey Crystal Ring");
    if (carries(c.specialItems, ITEM_ID_PSYCHIC_RING)) l.add(3, "Psychic Ring");
    return finish();
}

int unarmedModifier(const Character& c) {
    const int lv = dravicLevel(c);
    if (c.onBookSeries == TIER_VAEL) return -4;
    // Dravic levels below 5 give -4, levels 5 to 7 give -2, and from 8 on -1. The third series
    // gives +3 after six Grand Master books, otherwise 0.
    if (c.onBookSeries == TIER_DRAVIC) return lv >= 8 ? -1 : lv >= 5 ? -2 : -4;
    return c.grandMasterBooksCompleted >= 6 ? 3 : 0;
}

int weaponDisciplineBonus(const Character& c) {
    // The same per-weapon amounts that combatSkill adds in its discipline steps.
    if (c.onBookSeries == TIER_VAEL) return 2;
    if (c.onBookSeries == TIER_DRAVIC) return dravicLevel(c) >= 8 ? 4 : 3;
    return 5;
}

int effectiveCombatSkill(const Character& c, const RuleOptions& rules, const FightContext* fight) {
    // Builds the full line list only to read its sum, and no text.
    return c.csBase + combatSkill(c, rules, fight).bonus;
}

EnduranceResult enduranceMaximum(const Character& c, const RuleOptions& rules,
                                 std::string* withText) {
    EnduranceResult r;
    Lines l{r.lines};
    const Tier tier = c.onBookSeries;
    // Each special item adds its ENDURANCE share as a line. Its COMBAT SKILL share goes only into
    // armorToCs, so it is never counted twice here.
    for (const Item& i : c.specialItems) {
        int ep = bonusBlock(i, rules.armorRules).epBonus;
        l.add(itemEpShare(ep, rules.armorRules), i.name);
        r.armorToCs += itemCsShare(ep, rules.armorRules);
    }
    if (tier == TIER_DRAVIC) {
        if (rules.loreCirclesHc) {
            l.add(2 * c.dravicBooksCompleted, "Lore-circle Bonus");
        } else {
            if (c.loreCircles[LORE_CIRCLE_FIRE]) l.add(2, "Lore-circle of Fire");
            if (c.loreCircles[LORE_CIRCLE_SOLARIS]) l.add(3, "Lore-circle of Solaris");
            if (c.loreCircles[LORE_CIRCLE_SPIRIT]) l.add(3, "Lore-circle of The Spirit");
            // The Lore-circle of Light counts only toward ENDURANCE, and has no COMBAT SKILL step.
            if (c.loreCircles[LORE_CIRCLE_LIGHT]) l.add(3, "Lore-circle of Light");
        }
    }
    if (tier == TIER_GRAND_MASTER) {
        // Stacked Dravic lore-circles give 14 or 11, and advancement gives twice the COMBAT SKILL
        // amount.
        if (dravicStacked(c)) l.add(rules.loreCirclesHc ? 14 : 11, "Dravic Lore-circle Bonus");
        l.add(2 * gmAdvancement(c, rules), "Grandmaster Advancement");
    }
    for (const ScoreLine& line : r.lines)
        r.bonus += line.amount;
    if (withText) *withText = scoreLinesText(r.lines);
    return r;
}

// ---- Starting scores --------------------------------------------------------

StartingScores startingBase(bool thirdTierReroll) {
    // A rerolled third-series hero starts from 25/30 instead of 10/20. The fixed maximum then
    // gives 34/39.
    return thirdTierReroll ? StartingScores{25, 30} : StartingScores{10, 20};
}

bool initialStatsNeedPicks(int method) {
    return method == INITIAL_ROLL;
}

bool initialStatsNeedDistribution(int method) {
    return method == INITIAL_DISTRIBUTE;
}

StartingScores initialStats(int method, bool thirdTierReroll, int csPick, int epPick,
                            int csPoints) {
    // Each method adds to the chosen base. Distribution clamps: a request of 9 COMBAT SKILL points
    // becomes 7, leaving 3 for ENDURANCE. Rolled picks are clamped to 0..9 each.
    StartingScores base = startingBase(thirdTierReroll);
    switch (method) {
    case INITIAL_DISTRIBUTE: {
        // At most 7 on either score, so COMBAT SKILL takes 3 to 7 of the ten.
        int cs = std::clamp(csPoints, DISTRIBUTE_POINTS - DISTRIBUTE_MAX_PER_SCORE,
                            DISTRIBUTE_MAX_PER_SCORE);
        return {base.cs + cs, base.ep + DISTRIBUTE_POINTS - cs};
    }
    case INITIAL_FIXED_HARDCORE:
        return {base.cs + 7, base.ep + 3};
    case INITIAL_FIXED_MAXIMUM:
        return {base.cs + 9, base.ep + 9};
    default:
        return {base.cs + std::clamp(csPick, 0, 9), base.ep + std::clamp(epPick, 0, 9)};
    }
}

void setInitialStats(Character& c, const StartingScores& scores) {
    // Sets base and initial together, and the maximum, current and initial ENDURANCE together, so
    // the hero starts at full ENDURANCE.
    c.csBase = c.csInitial = scores.cs;
    c.epMax = c.epCur = c.epInitial = scores.ep;
}

bool bringsEarlierScores(const Character& c) {
    // A hero begun in this series has learnt nothing of the older ones.
    const bool earlier = knownCount(c, TIER_VAEL) + knownCount(c, TIER_DRAVIC) > 0;
    // Zero initial scores count as none brought.
    return earlier && (c.csInitial != 0 || c.epInitial != 0);
}

namespace {
// True only before the opening section of book 13, for a hero with earlier scores who has not
// rerolled yet. Setting gmRerollStats makes the reroll happen at most once.
bool enteringThirdSeries(const Character& c) {
    return c.onBookSeries == TIER_GRAND_MASTER && c.onBook == 13 && !c.completedOpeningSection &&
           bringsEarlierScores(c) && !c.gmRerollStats;
}
} // namespace

bool grandMasterRerollOffered(const Character& c, const RuleOptions& rules) {
    // Setting 1 offers the choice to the player, and setting 2 applies the fixed maximum in
    // applyGrandMasterTransfer.
    return rules.gmStatsTransfer == 1 && enteringThirdSeries(c);
}

void rerollAsGrandMaster(Character& c, const RuleOptions& rules, const StartingScores& scores) {
    // The flag must be set before the bonus is worked out: it turns off the stacked Dravic
    // bonuses. setInitialStats leaves epMax at the bare base, so passing 0 adds the whole
    // remaining bonus on top.
    c.gmRerollStats = true;
    setInitialStats(c, scores);
    followEnduranceBonus(c, rules, 0); // the new maximum with what still counts
}

void followEnduranceBonus(Character& c, const RuleOptions& rules, int bonusBefore) {
    // bonusBefore is the enduranceMaximum bonus noted before the change. From 4 to 7, a 30/25 hero
    // becomes 33/28. A loss can trim current ENDURANCE but never below 0.
    const int change = enduranceMaximum(c, rules).bonus - bonusBefore;
    if (change == 0) return;
    c.epMax = std::max(0, c.epMax + change);
    c.epCur = std::clamp(c.epCur + change, 0, c.epMax);
}

void applyGrandMasterTransfer(Character& c, const RuleOptions& rules) {
    if (rules.gmStatsTransfer == 2 && enteringThirdSeries(c))
        rerollAsGrandMaster(c, rules, initialStats(INITIAL_FIXED_MAXIMUM, true, 0, 0, 0));
}

// ---- Lowering a base score ----------------------------------------------------

std::string lowerBaseScorePrompt(int kind) {
    if (kind == LOWER_CS) return LOWER_CS_PROMPT;
    if (kind == LOWER_EP) return LOWER_EP_PROMPT;
    // Any other kind gets an empty prompt.
    return std::string();
}

namespace {

// The scores may be lowered only in the book where they were chosen: the first
// of a campaign, or the third tier's first when its scores were taken anew.
bool scoresChosenThisBook(const Character& c) {
    // Completed books are counted over all tiers. Any completed book ends the first chance, and
    // only a Grand Master reroll with no Grand Master book completed opens a second.
    const int completed =
        c.vaelBooksCompleted + c.dravicBooksCompleted + c.grandMasterBooksCompleted;
    if (completed == 0) return true;
    return c.onBookSeries == TIER_GRAND_MASTER && c.gmRerollStats &&
           c.grandMasterBooksCompleted == 0;
}

} // namespace

bool canLowerBaseScore(const Character& c, int kind) {
    // Nothing may be lowered once the opening section is completed.
    if (c.completedOpeningSection || !scoresChosenThisBook(c)) return false;
    if (kind == LOWER_CS) return c.csBase > LOWEST_INITIAL_CS;
    if (kind != LOWER_EP) return false;
    // ENDURANCE is refused while any carried item, in any list or bonus block, has a non-zero EP
    // bonus.
    auto changesEp = [](const Item& i) {
        return std::any_of(i.bonuses.begin(), i.bonuses.end(),
                           [](const ItemBonus& b) { return b.epBonus != 0; });
    };
    for (const std::vector<Item>* list : {&c.weapons, &c.backpackItems, &c.specialItems})
        if (std::any_of(list->begin(), list->end(), changesEp)) return false;
    return c.epMax > LOWEST_INITIAL_EP;
}

int lowerBaseScoreMinimum(int kind) {
    return kind == LOWER_EP ? LOWEST_INITIAL_EP : LOWEST_INITIAL_CS;
}

int lowerBaseScoreMaximum(const Character& c, int kind) {
    // The current value is the ceiling, so a value can only be lowered or kept.
    return kind == LOWER_EP ? c.epMax : c.csBase;
}

bool lowerBaseScore(Character& c, int kind, int value) {
    if (!canLowerBaseScore(c, kind)) return false;
    // Out-of-range requests are clamped, not refused. A result equal to the current score reports
    // false, with no change.
    int v = std::clamp(value, lowerBaseScoreMinimum(kind), lowerBaseScoreMaximum(c, kind));
    if (kind == LOWER_CS) {
        if (v == c.csBase) return false;
        c.csBase = c.csInitial = v;
        return true;
    }
    if (v == c.epMax) return false;
    c.epMax = c.epInitial = v;
    // Current ENDURANCE is trimmed to the new maximum, never raised.
    c.epCur = std::min(c.epCur, v);
    return true;
}

// ---- Emergency healing ---------------------------------------------------------

int emergencyHealingKind(const Character& c) {
    // Kind 1 is the Dravic form at rank 9 or above, kind 2 the Grand Master form, and 0 means no
    // button.
    if (c.onBookSeries == TIER_DRAVIC && hasDiscipline(c, TIER_DRAVIC, DISC_HEALING) &&
        rankLevel(c, TIER_DRAVIC) >= 9)
        return 1;
    if (c.onBookSeries == TIER_GRAND_MASTER && hasDiscipline(c, TIER_GRAND_MASTER, DISC_HEALING))
        return 2;
    return 0;
}

bool canUseEmergencyHealing(const Character& c) {
    switch (emergencyHealingKind(c)) {
    case 1:
        // The hero must be alive and at 6 or less for kind 1, or 8 or less for kind 2. Each form
        // can be used only until its flag is set.
        return !c.usedMegaCuring && c.epCur > 0 && c.epCur <= 6;
    case 2:
        return !c.usedMegaDeliverance && c.epCur > 0 && c.epCur <= 8;
    default:
        return false;
    }
}

std::string emergencyHealingTooltip(const Character& c) {
    int kind = emergencyHealingKind(c);
    if (kind == 0) return std::string();
    std::string text =
        kind == 1 ? "You may use this button to restore 20 EP when`your ENDURANCE falls to 6 or "
                    "fewer points.`You may use this ability once every 100 days(once per book)"
                  : "You may use this button to restore 20 EP when`your ENDURANCE falls to 8 or "
                    "fewer points.`You may use this ability once every 20 days(once per book)";
    // Adds a note once this book's use is spent.
    if (kind == 1 ? c.usedMegaCuring : c.usedMegaDeliverance)
        text += "`(You have already used this ability during this book.)";
    return text;
}

bool useEmergencyHealing(Character& c) {
    if (!canUseEmergencyHealing(c)) return false;
    int kind = emergencyHealingKind(c);
    // Heals up to EMERGENCY_HEAL_AMOUNT, never past the maximum.
    int healed = std::max(0, std::min(EMERGENCY_HEAL_AMOUNT, c.epMax - c.epCur));
    c.epCur += healed;
    // Healing mends the recorded damage too, combat damage first.
    int fromCombat = std::min(healed, c.damageFromCombat);
    c.damageFromCombat -= fromCombat;
    // The use is spent even when nothing could be healed. The starvation counter is never touched
    // here.
    if (kind == 1)
        c.usedMegaCuring = true;
    else
        c.usedMegaDeliverance = true;
    return true;
}

// ---- Healing per section ----------------------------------------------------------

int sectionHealingAmount(const Character& c, const RuleOptions& rules,
                         const SectionHealingContext& ctx) {
    // No healing after a combat or where the section bars it. With intelligent autoheal, none in a
    // combat situation either. A dead or full hero gets none.
    if (ctx.hadCombat || ctx.noAutoHeal) return 0;
    if (rules.intelligentAutoheal && ctx.combatSituation) return 0;
    if (c.epCur <= 0 || c.epCur >= c.epMax) return 0;
    // Clamped so the loop below and hasDiscipline only see the three known tiers.
    const Tier tier = std::clamp(c.onBookSeries, TIER_VAEL, TIER_GRAND_MASTER);
    int amount = hasDiscipline(c, tier, DISC_HEALING) ? 1 : 0;
    if (rules.healStacking) {
        // Stacking adds one point per earlier tier with Healing, capped at 2. The Prodigy point
        // below can raise this to 3.
        for (Tier t = TIER_VAEL; t < tier; ++t)
            if (hasDiscipline(c, t, DISC_HEALING)) ++amount;
        amount = std::min(amount, 2);
    }
    if (tier == TIER_GRAND_MASTER && hasDiscipline(c, tier, DISC_HEALING) &&
        isProdigy(rules, false))
        ++amount;
    int missing = c.epMax - c.epCur;
    int healable = missing;
    // With 5 missing, 2 from combat and 1 from starvation, rule 0 can heal 2, rule 1 can heal 4,
    // and any other rule all 5.
    if (rules.healingRules == 0)
        healable = std::min(missing, c.damageFromCombat);
    else if (rules.healingRules == 1)
        healable = missing - std::min(missing, c.damageFromStarvation);
    return std::max(0, std::min(amount, healable));
}

int sectionHealing(Character& c, const RuleOptions& rules, const SectionHealingContext& ctx) {
    int healed = sectionHealingAmount(c, rules, ctx);
    if (healed <= 0) return 0;
    c.epCur += healed;
    int left = healed;
    // Healing pays off combat damage first, matching what rule 0 allows.
    int fromCombat = std::min(left, c.damageFromCombat);
    c.damageFromCombat -= fromCombat;
    left -= fromCombat;
    // Other damage is not counted on its own (it is what the two counters leave),
    // so only what exceeds it can have come off starvation.
    if (left > 0 && rules.healingRules == 2) {
        // other equals the missing ENDURANCE before healing minus the two counters before it. With
        // 6 missing, 1 from combat and 4 from starvation, other is 1. Healing 3 clears the combat
        // point, spends 1 on other and takes 1 off starvation.
        int other = std::max(0, c.epMax - (c.epCur - healed) - c.damageFromCombat - fromCombat -
                                    c.damageFromStarvation);
        int fromStarvation = std::min(c.damageFromStarvation, std::max(0, left - other));
        c.damageFromStarvation -= fromStarvation;
    }
    return healed;
}
