/*
 * Keeps a character's disciplines, ranks and stat bookkeeping consistent. Each known discipline is
 * recorded twice, as a flag in `hasDiscipline` at `DISCIPLINE_FLAG_OFFSET[tier] + id` and in the
 * tier's `disciplineOrder` list, so learning and forgetting must go through the functions here to
 * keep the two in step. Rank levels and titles come from the current book series and
 * completed-book counts, and the bonus and improvement texts are chosen from that rank. Under the
 * limited-disciplines rule option, how many disciplines and mastery weapons may be picked is
 * capped.
 */
#include "character/character.h"

#include "character/rule_options.h"

#include <algorithm>

namespace {

bool validDiscipline(Tier tier, int id) {
    return tier >= 0 && tier < TIER_COUNT && id >= 0 && id < disciplineCount(tier);
}

// Count of characters since the last break after which the next space becomes a line break.
constexpr int IMPROVEMENT_WRAP = 60;

// The book events that raise the base COMBAT SKILL, by (book, section).
struct CsEvent {
    int book;
    int section;
    int amount;
};
// Looked up by `rebuildInitialStats` in the travel log: passing (1, 236) adds 1 and (3, 55) adds
// 2.
constexpr CsEvent CS_RAISING_EVENTS[] = {{1, 236, 1}, {3, 55, 2}};

} // namespace

void resetCharacter(Character& c) {
    c = Character();
}

bool hasDiscipline(const Character& c, Tier tier, int id) {
    return validDiscipline(tier, id) && c.hasDiscipline[DISCIPLINE_FLAG_OFFSET[tier] + id];
}

void learnDiscipline(Character& c, Tier tier, int id) {
    // Both checks keep `disciplineOrder` free of duplicates, so its size is the known count.
    if (!validDiscipline(tier, id) || hasDiscipline(c, tier, id)) return;
    c.hasDiscipline[DISCIPLINE_FLAG_OFFSET[tier] + id] = true;
    c.disciplineOrder[tier].push_back(id);
}

void forgetDiscipline(Character& c, Tier tier, int id) {
    if (!validDiscipline(tier, id)) return;
    c.hasDiscipline[DISCIPLINE_FLAG_OFFSET[tier] + id] = false;
    std::vector<int>& order = c.disciplineOrder[tier];
    // Removes every copy of `id` from the order list, not only the first.
    order.erase(std::remove(order.begin(), order.end(), id), order.end());
}

int knownCount(const Character& c, Tier tier) {
    if (tier < 0 || tier >= TIER_COUNT) return 0;
    return static_cast<int>(c.disciplineOrder[tier].size());
}

int booksCompleted(const Character& c, Tier tier) {
    switch (tier) {
    case TIER_VAEL:
        return c.vaelBooksCompleted;
    case TIER_DRAVIC:
        return c.dravicBooksCompleted;
    case TIER_GRAND_MASTER:
        return c.grandMasterBooksCompleted;
    default:
        return 0;
    }
}

int rankLevel(const Character& c, Tier tier) {
    Tier current = std::clamp(c.onBookSeries, TIER_VAEL, TIER_GRAND_MASTER);
    // A tier later than the one being played is shown as the current one.
    Tier shown = std::clamp(tier, TIER_VAEL, current);
    int base = rankBase(shown);
    // Looking back at a series left before its last book.
    if (shown < current) {
        // Example: playing Dravic, looking back at Vael with 4 books done gives rankBase(Vael) - 1
        // + 4.
        if (shown == TIER_VAEL && c.vaelBooksCompleted < 5) --base;
        if (shown == TIER_DRAVIC && c.dravicBooksCompleted < 7) --base;
    }
    return base + booksCompleted(c, shown);
}

std::string rankTitle(const Character& c, Tier tier) {
    Tier current = std::clamp(c.onBookSeries, TIER_VAEL, TIER_GRAND_MASTER);
    const std::vector<std::string>& titles =
        rankTitles(std::clamp(tier, TIER_VAEL, current), c.warmarn);
    // Clamped so an out-of-range level picks the first or last title.
    int level = std::clamp(rankLevel(c, tier), 0, static_cast<int>(titles.size()) - 1);
    return titles[static_cast<size_t>(level)];
}

std::string bonusTextFor(const Character& c, Tier tier, int id) {
    if (!validDiscipline(tier, id)) return "";
    if (tier == TIER_GRAND_MASTER) {
        if (id == DISC_WEAPONSKILL) return ": +5 CS";
        if (id == DISC_MINDBLAST) return ": +8 CS, -1 EP";
        return "";
    }
    if (tier == TIER_DRAVIC) {
        // The tier's rank level without the look-back adjustment of `rankLevel`.
        int level = c.dravicBooksCompleted + rankBase(TIER_DRAVIC);
        if (id == DISC_WEAPONSKILL) return level < 8 ? ": +3 CS" : ": +4 CS";
        if (id == DISC_MINDBLAST) return level < 9 ? ": +4 CS, -2 EP" : ": +6 CS, -1 EP";
    }
    return disciplineInfo(tier, id).bonusText;
}

std::string wrapImprovement(const std::string& paragraph) {
    std::string out;
    out.reserve(paragraph.size());
    int sinceBreak = 0;
    for (char ch : paragraph) {
        // A backtick is a break of its own and resets the count; a space met once 60 or more
        // characters have passed since the last break is turned into one.
        if (ch == '`' || (ch == ' ' && sinceBreak >= IMPROVEMENT_WRAP)) {
            out += '`';
            sinceBreak = 0;
            continue;
        }
        out += ch;
        ++sinceBreak;
    }
    return out;
}

std::string improvementText(const DisciplineTexts& texts, const Character& c, Tier tier, int id) {
    if (tier != TIER_DRAVIC && tier != TIER_GRAND_MASTER) return "";
    if (!validDiscipline(tier, id)) return "";
    std::vector<int> thresholds = improvementThresholds(tier, id);
    DisciplineInfo info = disciplineInfo(texts, tier, id);
    int level = rankLevel(c, tier);
    std::string text = "``Improvements to this Discipline:";
    for (size_t i = 0; i < thresholds.size() && i < info.improvements.size(); ++i) {
        // Stops at the first threshold above the rank, so later improvements stay hidden even if
        // their thresholds would be met.
        if (level < thresholds[i]) break;
        text += "``" + wrapImprovement(info.improvements[i]);
    }
    if (tier == TIER_GRAND_MASTER && c.gmRerollStats)
        text += "``(SELECTING GM BASE STATS FORFEITS ANY LOYALTY BONUSES)";
    return text;
}

bool travelLogContains(const Character& c, int book, int section) {
    return std::find(c.travelLog.begin(), c.travelLog.end(), std::make_pair(book, section)) !=
           c.travelLog.end();
}

void rebuildInitialStats(Character& c) {
    // The two book events that raise base COMBAT SKILL are added to the base,
    // as the formula for files without initial scores has always read.
    c.csInitial = c.csBase;
    for (const CsEvent& e : CS_RAISING_EVENTS)
        if (travelLogContains(c, e.book, e.section)) c.csInitial += e.amount;
    c.epInitial = c.epMax;
    for (const Item& special : c.specialItems) {
        // Only the first bonus of each special item is taken off the maximum.
        int bonus = special.bonuses.empty() ? 0 : special.bonuses.front().epBonus;
        c.epInitial -= bonus;
    }
}

int disciplineLimit(Tier tier, const RuleOptions& rules) {
    if (!rules.limitedDisciplines) return disciplineCount(tier);
    return tier == TIER_GRAND_MASTER ? 6 : 5;
}

bool mayLearnDiscipline(const Character& c, Tier tier, int id, const RuleOptions& rules) {
    if (id < 0 || id >= disciplineCount(tier) || hasDiscipline(c, tier, id)) return false;
    if (!rules.limitedDisciplines || tier == TIER_VAEL) return true;
    if (knownCount(c, tier) >= disciplineLimit(tier, rules)) return false;
    // Reaching this needs five known with a limit above five, which under the limit happens only
    // for Grand Master.
    if (knownCount(c, tier) >= 5) return true; // the third tier's sixth
    bool anyBefore = false, successor = false;
    for (Tier t = TIER_VAEL; t < tier; ++t) {
        anyBefore = anyBefore || knownCount(c, t) > 0;
        successor = successor || hasDiscipline(c, t, id);
    }
    // Once any earlier tier has a discipline, only ids already known in an earlier tier may be
    // learnt. Example: playing Dravic and knowing Vael disciplines, Dravic id 3 needs Vael id 3.
    return !anyBefore || successor;
}

namespace {
int chosenCount(const std::array<bool, WEAPON_TYPE_COUNT>& list) {
    return static_cast<int>(std::count(list.begin(), list.end(), true));
}
} // namespace

int masteryWeaponsLeft(const Character& c, int list, const RuleOptions& rules) {
    if (list == 1) {
        const int left = std::max(0, c.weaponmasteryToChoose);
        if (!rules.limitedDisciplines) return left;
        // Example: 2 left to choose and 2 already chosen gives clamp(1, 0, 2) = 1.
        return std::clamp(3 - chosenCount(c.weaponmasteryIn), 0, left);
    }
    // Any list other than 1 or 2 has nothing left.
    return list == 2 ? std::max(0, c.grandWeaponmasteryToChoose) : 0;
}

void addMasteryWeaponForBook(Character& c, const RuleOptions& rules) {
    const Tier t = c.onBookSeries;
    if (rules.limitedDisciplines || t == TIER_VAEL || !hasDiscipline(c, t, DISC_WEAPONSKILL))
        return;
    const bool grand = t == TIER_GRAND_MASTER;
    int& left = grand ? c.grandWeaponmasteryToChoose : c.weaponmasteryToChoose;
    const int chosen = chosenCount(grand ? c.grandWeaponmasteryIn : c.weaponmasteryIn);
    // Stops adding once chosen plus pending would exceed the number of weapon types.
    if (chosen + left < WEAPON_TYPE_COUNT) ++left;
}

void startCampaignInTier(Character& c, Tier tier) {
    c.onBookSeries = std::clamp(tier, TIER_VAEL, TIER_GRAND_MASTER);
    c.disciplinesToChoose = startingDisciplineCount(c.onBookSeries);
}

int highestMapNumber(const Character& c) {
    // Stays -1 when no item named "Map" is carried in any of the three lists.
    int best = -1;
    for (const std::vector<Item>* list : {&c.weapons, &c.backpackItems, &c.specialItems})
        for (const Item& it : *list)
            if (it.name == "Map") best = std::max(best, it.uses);
    return best;
}
