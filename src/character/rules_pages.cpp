/*
 * Supplies the texts and the paging of the Gameplay Rules screen and applies the changes made on
 * it. Rows are found by option key, so the row table need not follow the order of ruleOptionInfos.
 * The public functions take an option index into that list, look up its row, and give captions,
 * value names and descriptions. Presets set whole rule sets, while canChangeRule and stepRule
 * decide whether one option may change and move it to its next value.
 */
#include "character/rules_pages.h"

#include <algorithm>
#include <cstring>

const char* const RULES_STAR_NOTE =
    "(Rules marked * can still be changed after you begin your campaign.)";
const char* const RULES_PREVIOUS_TIP = "Switch to previous Gameplay Rules page";
const char* const RULES_NEXT_TIP = "Switch to next Gameplay Rules page";
const char* const RULES_ACCEPT_TIP =
    "Accept the current Gameplay settings and return to/begin campaign.";
const char* const RULES_BY_THE_BOOK_TIP =
    "Select the default rules for 'By-The-Book'`If you finish a complete series of books "
    "following these rules,`you will earn a place on the 'By-The-Book Hall of Fame'``(Most rules "
    "cannot be changed once you begin your campaign)";
const char* const RULES_HARDCORE_TIP =
    "Select the default rules for 'Hardcore'`If you finish a complete series of books following "
    "these rules,`you will earn a place on the 'Hardcore Hall of Fame'``(Most rules cannot be "
    "changed once you begin your campaign)";
const char* const RULES_PRODIGY_TIP =
    "Select the default rules for 'Prodigy'`Most of the in-game book/series Awards can only "
    "be`earned by following this set of rules,and completing certain tasks.``Note: There are "
    "many varied awards -` you will need to retry the books many times,`using different paths, "
    "to earn them all.``(Most rules cannot be changed once you begin your campaign)";
const char* const RULES_CUSTOM_TIP =
    "Make a set of rules of your own, starting from the rules in force.`Your set is kept for "
    "your next campaign.``(A custom set earns no place in a Hall of Fame)";

namespace {

// One row: the option's key, the names of its values, and what it does.
struct RowText {
    // Matched with strcmp against RuleOptionInfo::key; the first row with the key is used.
    const char* key;
    // When not empty, ruleRowCaption puts it between the option's label and its colon.
    const char* part; // tells apart options that share a label; may be empty
    // Names indexed by the option's value; a value with no name is shown as its number.
    std::vector<const char*> values;
    const char* description;
};

const std::vector<RowText>& rowTexts() {
    // Built once on first call; rowText returns a pointer into it, which stays valid for the rest
    // of the program.
    static const std::vector<RowText> ROWS = {
        {"WEAPON_RULES:",
         "",
         {"Regular", "Hardcore", "Enhanced"},
         "Regular: the books' own weapon bonuses.`Hardcore: the Sunblade gives +8 CS only against "
         "the mightiest evil foes`and +2 otherwise (still double damage against the Undead); a "
         "two-handed`weapon spares you damage in the first round of a combat.`Enhanced: named "
         "weapons get bonuses against particular enemies."},
        {"ARMOR_RULES:",
         "",
         {"Regular", "EP to CS", "Half EP to CS"},
         "Regular: armour adds to your ENDURANCE maximum.`EP to CS: armour's ENDURANCE bonuses "
         "become COMBAT SKILL bonuses.`Half EP to CS: half of each bonus becomes COMBAT SKILL."},
        {"ARMOR_REMOVAL:",
         "",
         {"No", "Yes"},
         "Yes: taking armour off lowers only your maximum ENDURANCE`(your current score is cut "
         "down to the maximum).`No: it lowers both (never below 1)."},
        {"HEAL_WITH_MEAL:",
         "",
         {"No", "Yes"},
         "Yes: an extra Meal eaten at any time heals up to 3 points`of damage from starvation."},
        {"HEAL_STACKING:",
         "(Healing)",
         {"No", "Yes"},
         "Yes: the healing Disciplines of earlier series add up,`up to +2 ENDURANCE per section "
         "without combat."},
        {"HEALING_RULES:",
         "",
         {"Combat damage", "All but starvation", "All damage"},
         "Which damage the healing Disciplines heal: only combat damage,`all damage except "
         "starvation, or all damage."},
        {"INTELLIGENT_DAMAGE:",
         "",
         {"No", "Yes"},
         "Yes: damage from combat-like and starvation-like text counts`as combat or starvation "
         "damage. No: it counts as 'Other'."},
        {"INTELLIGENT_AUTOHEAL:",
         "",
         {"No", "Yes"},
         "Yes: no Discipline healing in sections without combat where`you are in a combat "
         "situation or are hurt."},
        {"INITIAL_STATS:",
         "",
         {"Roll", "Distribute 10", "Fixed 17/23", "Fixed 19/29"},
         "Roll: COMBAT SKILL 10 and ENDURANCE 20, each plus a pick from the`Random Number "
         "Table.`Distribute 10: 10 points over COMBAT SKILL 10 and ENDURANCE 20,`at most 7 to one "
         "score.`Fixed: CS 17, EP 23 (hardcore) or CS 19, EP 29 (maximum)."},
        {"LIMITED_DISCIPLINES:",
         "",
         {"No", "Yes"},
         "Yes: at most 5 Disciplines in each of the first two series; later`series may only take "
         "the successors of Disciplines learnt before,`Weaponmastery keeps its first three "
         "weapons, and the third series`ends with a 6th Discipline.`No: one Discipline (and one "
         "Weaponmastery weapon) per completed book."},
        {"LORE_CIRCLES_HC:",
         "",
         {"No", "Yes"},
         "Yes: +1 CS and +2 EP per book completed in the second series`instead of the "
         "Lore-circle bonuses."},
        {"DUAL_WIELD:",
         "",
         {"No", "Yes"},
         "Yes: one one-handed weapon in each hand, each earning`its Weaponskill or Weaponmastery "
         "bonus."},
        {"LIMIT_SI:",
         "",
         {"By the book", "Always 12", "No limit"},
         "By the book: at most 12 Special Items from book 9 on.`Always 12: from the first "
         "book.`No limit (one worn item per armour slot still)."},
        {"EXTENDED_CRT:",
         "",
         {"No", "Yes"},
         "Yes: the extended Combat Results Table for Combat Ratios beyond +/-11."},
        {"EXTRA_STORAGE:",
         "",
         {"No", "Yes"},
         "Yes: storage can be used at the start of every book that does not forbid it."},
        {"WS_STACKING:",
         "(Weaponskill)",
         {"No", "Yes"},
         "Yes: the weapon bonuses of earlier series add to the current series'."},
        {"SHIELD_ON_ARM:",
         "",
         {"No", "Yes"},
         "Yes: a Shield is worn on the arm and takes no hand.`No: it takes a hand, so it cannot "
         "be held with a two-handed weapon`or beside a second weapon."},
        {"ALLOW_MINDBLAST:",
         "(Mindblast)",
         {"No", "Yes"},
         "Archery contest of book 6: +2 CS from Mindblast."},
        {"ALLOW_PSI_SURGE:",
         "(Psi-surge)",
         {"No", "Yes"},
         "Archery contest of book 6: +4 CS from Psi-surge, paid in 'Real EP'."},
        {"DOUBLE_PSYCHIC_BONUSES:",
         "(doubled)",
         {"No", "Yes"},
         "Archery contest of book 6: the psychic bonuses are doubled."},
        {"ALLOW_ALETHER:",
         "",
         {"No", "Yes"},
         "Archery contest of book 6: the COMBAT SKILL potion may be used."},
        {"ALLOW_SILVER_HELMET:",
         "",
         {"No", "Yes"},
         "Archery contest of book 6: +2 CS from the Silver Helmet."},
        {"ALLOW_SUNBLADE:",
         "(Sunblade)",
         {"No", "Yes"},
         "Archery contest of book 6: the Sunblade's bonus."},
        {"ALLOW_SHIELD:",
         "(Shield)",
         {"No", "Yes"},
         "Archery contest of book 6: +2 CS for a Shield."},
        {"WM_BOW_CS_BOOST:",
         "(CS)",
         {"No", "Yes"},
         "Archery contest of book 6: +3 CS with Weaponmastery in Bow."},
        {"WM_BOW_RN_BOOST:",
         "(number)",
         {"No", "Yes"},
         "Archery contest of book 6: +3 to the random number picked`(0 stays 0; 7, 8 and 9 "
         "become 0)."},
        {"WM_BOW_DAMAGE_BOOST:",
         "(damage)",
         {"No", "Yes"},
         "Archery contest of book 6: +3 damage to your opponent each round."},
        {"ALLOW_MID_SAVES:",
         "",
         {"No", "Yes"},
         "Yes: save and load at will (\"Save/Load Progress\"), which disqualifies`from the Halls "
         "of Fame. No: the game is saved when play stops`and at the start of each book."},
        {"ALLOW_GUIDED_RTN:",
         "",
         {"No", "Yes"},
         "Yes: the arrow keys pick a 4 x 4 area of the Random Number Table`while it slides in. "
         "No: the whole 10 x 10 grid."},
        {"GM_STATS_TRANSFER:",
         "",
         {"Keep", "Choose", "Maximum 34/39"},
         "Entering book 13: Keep your scores; Choose to keep them or`re-roll (+25/+30); or take "
         "the maximum base scores 34/39.`(Re-rolling forfeits Lore-circle, Discipline and "
         "loyalty bonuses.)"},
        {"GM_ITEM_IMPORT:",
         "",
         {"Strict", "Relaxed"},
         "Entering book 13: Strict: only the Special Items that book 13's`rules allow, in your "
         "Action Chart and in storage: armour, Shields,`quivers and arrows, the Sunblade and the "
         "relics of the order.`Relaxed: all of them."},
        {"GM_EXTRA_DISC_BONUS:",
         "",
         {"No", "Yes"},
         "Yes: +1 CS/+2 EP per initial third-series Discipline (up to 4)`on top of +1 CS/+2 EP "
         "per third-series book."},
    };
    return ROWS;
}

// Linear search by key; -1 when ruleOptionInfos has no such key.
int optionIndex(const char* key) {
    const std::vector<RuleOptionInfo>& infos = ruleOptionInfos();
    for (size_t i = 0; i < infos.size(); ++i)
        if (std::strcmp(infos[i].key, key) == 0) return static_cast<int>(i);
    return -1;
}

const RowText* rowText(int option) {
    const std::vector<RuleOptionInfo>& infos = ruleOptionInfos();
    // An index outside ruleOptionInfos gives nullptr, as does an option that has no row.
    if (option < 0 || option >= static_cast<int>(infos.size())) return nullptr;
    for (const RowText& r : rowTexts())
        if (std::strcmp(r.key, infos[static_cast<size_t>(option)].key) == 0) return &r;
    return nullptr;
}

} // namespace

const std::vector<int>& rulesPage(int page) {
    static const std::vector<std::vector<int>> PAGES = [] {
        // One inner list per screen page, in display order; keys that ruleOptionInfos does not
        // know are dropped, so a page can come out shorter.
        const std::vector<std::vector<const char*>> keys = {
            {"WEAPON_RULES:", "ARMOR_RULES:", "ARMOR_REMOVAL:", "DUAL_WIELD:", "SHIELD_ON_ARM:",
             "LIMIT_SI:", "EXTENDED_CRT:"},
            {"HEAL_WITH_MEAL:", "HEAL_STACKING:", "WS_STACKING:", "HEALING_RULES:",
             "INTELLIGENT_DAMAGE:", "INTELLIGENT_AUTOHEAL:"},
            {"INITIAL_STATS:", "LIMITED_DISCIPLINES:", "LORE_CIRCLES_HC:", "EXTRA_STORAGE:",
             "ALLOW_MID_SAVES:", "ALLOW_GUIDED_RTN:"},
            {"ALLOW_MINDBLAST:", "ALLOW_PSI_SURGE:", "DOUBLE_PSYCHIC_BONUSES:", "ALLOW_ALETHER:",
             "ALLOW_SILVER_HELMET:", "ALLOW_SUNBLADE:", "ALLOW_SHIELD:"},
            {"WM_BOW_CS_BOOST:", "WM_BOW_RN_BOOST:", "WM_BOW_DAMAGE_BOOST:", "GM_STATS_TRANSFER:",
             "GM_ITEM_IMPORT:", "GM_EXTRA_DISC_BONUS:"},
        };
        std::vector<std::vector<int>> out;
        for (const auto& page : keys) {
            out.emplace_back();
            for (const char* k : page)
                if (int i = optionIndex(k); i >= 0) out.back().push_back(i);
        }
        return out;
    }();
    // The page number is clamped into 0..RULES_PAGE_COUNT-1, so -1 shows the first page.
    return PAGES[static_cast<size_t>(std::clamp(page, 0, RULES_PAGE_COUNT - 1))];
}

std::string rulesPageLabel(int page) {
    // Pages are shown counting from 1: page 2 gives "3/" followed by RULES_PAGE_COUNT.
    return std::to_string(std::clamp(page, 0, RULES_PAGE_COUNT - 1) + 1) + "/" +
           std::to_string(RULES_PAGE_COUNT);
}

std::string ruleRowCaption(int option) {
    const std::vector<RuleOptionInfo>& infos = ruleOptionInfos();
    if (option < 0 || option >= static_cast<int>(infos.size())) return std::string();
    std::string caption = infos[static_cast<size_t>(option)].label;
    const RowText* t = rowText(option);
    // A label "X:" with part "(Healing)" becomes "X (Healing):"; a label without a trailing colon
    // gets the part and a colon added.
    if (t && *t->part) {
        if (!caption.empty() && caption.back() == ':') caption.pop_back();
        caption += " " + std::string(t->part) + ":";
    }
    return caption;
}

std::string ruleValueName(int option, int value) {
    const RowText* t = rowText(option);
    // For WEAPON_RULES: value 2 gives "Enhanced"; value 7, which has no name, gives "7".
    if (t && value >= 0 && value < static_cast<int>(t->values.size()))
        return t->values[static_cast<size_t>(value)];
    return std::to_string(value);
}

std::string ruleDescription(int option) {
    const RowText* t = rowText(option);
    return t ? t->description : "";
}

RulesPreset presetOf(const RuleOptions& rules) {
    // Checked in a fixed order and the first match wins, so a set that meets two presets is
    // reported as By-The-Book before Hardcore, and Hardcore before Prodigy.
    if (isByTheBook(rules, false)) return RulesPreset::ByTheBook;
    if (isHardcore(rules, false)) return RulesPreset::Hardcore;
    if (isProdigy(rules, false)) return RulesPreset::Prodigy;
    return RulesPreset::Custom;
}

void applyRulesPreset(RuleOptions& rules, RulesPreset preset) {
    switch (preset) {
    case RulesPreset::ByTheBook:
        applyByTheBook(rules);
        break;
    case RulesPreset::Hardcore:
        applyHardcore(rules);
        break;
    case RulesPreset::Prodigy:
        applyProdigy(rules);
        break;
    case RulesPreset::Custom: // a set of one's own starts from the rules in force
        break;
    }
}

bool canChangeRule(int option, bool campaignBegun, bool custom) {
    const std::vector<RuleOptionInfo>& infos = ruleOptionInfos();
    if (option < 0 || option >= static_cast<int>(infos.size())) return false;
    // Once the campaign has begun, only the option's own changeable-in-campaign rule decides,
    // whatever `custom` says. Before that, only a custom set may be edited.
    if (campaignBegun) return changeableInCampaign(infos[static_cast<size_t>(option)]);
    return custom;
}

bool stepRule(RuleOptions& rules, int option, bool campaignBegun, bool custom) {
    if (!canChangeRule(option, campaignBegun, custom)) return false;
    const RuleOptionInfo& info = ruleOptionInfos()[static_cast<size_t>(option)];
    const int next = ruleValue(rules, info) + 1;
    // Values cycle: with maxValue 2, the value 2 steps to 0. When the change is not allowed,
    // nothing is touched and the result is false.
    setRuleValue(rules, info, next > info.maxValue ? 0 : next);
    return true;
}
