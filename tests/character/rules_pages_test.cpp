#include "character/rules_pages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// Every option has its row on one of the five pages, with a name for each of
// its values and a description.
TEST(RulesPages, EveryOptionOnePageRow) {
    std::set<int> seen;
    for (int page = 0; page < RULES_PAGE_COUNT; ++page) {
        EXPECT_LE(rulesPage(page).size(), 7u);
        for (int option : rulesPage(page)) {
            EXPECT_TRUE(seen.insert(option).second) << option;
            const RuleOptionInfo& info = ruleOptionInfos()[static_cast<size_t>(option)];
            for (int v = 0; v <= info.maxValue; ++v)
                EXPECT_NE(ruleValueName(option, v), std::to_string(v)) << info.key << v;
            EXPECT_FALSE(ruleDescription(option).empty()) << info.key;
        }
    }
    EXPECT_EQ(seen.size(), ruleOptionInfos().size());
    EXPECT_EQ(rulesPageLabel(0), "1/5");
    EXPECT_EQ(rulesPageLabel(4), "5/5");
    EXPECT_EQ(ruleValueName(rulesPage(2)[0], 0), "Roll");
    // Options that share a label are told apart.
    EXPECT_NE(ruleRowCaption(rulesPage(3)[0]), ruleRowCaption(rulesPage(3)[1]));
}

// Before the campaign a preset fixes every option, "Custom" opens them all
// from the set in force; during it only the options marked "*" change.
TEST(RulesPages, WhatMayChangeWhen) {
    RuleOptions rules;
    applyRulesPreset(rules, RulesPreset::Hardcore);
    EXPECT_EQ(presetOf(rules), RulesPreset::Hardcore);
    const int weaponRules = rulesPage(0)[0];
    const int removal = rulesPage(0)[2];
    EXPECT_FALSE(stepRule(rules, weaponRules, false, false));
    applyRulesPreset(rules, RulesPreset::Custom); // starts from the rules in force
    EXPECT_EQ(rules.weaponRules, 1);
    EXPECT_TRUE(stepRule(rules, weaponRules, false, true));
    EXPECT_EQ(rules.weaponRules, 2);
    EXPECT_TRUE(stepRule(rules, weaponRules, false, true));
    EXPECT_EQ(rules.weaponRules, 0); // wraps round
    EXPECT_EQ(presetOf(rules), RulesPreset::Custom);

    applyRulesPreset(rules, RulesPreset::ByTheBook);
    EXPECT_FALSE(stepRule(rules, weaponRules, true, true));
    EXPECT_TRUE(stepRule(rules, removal, true, false));
    EXPECT_EQ(rules.armorRemoval, 0);
    // A "*" option is not one a preset decides: the set is still By-The-Book.
    EXPECT_EQ(presetOf(rules), RulesPreset::ByTheBook);
    EXPECT_EQ(std::string(RULES_STAR_NOTE),
              "(Rules marked * can still be changed after you begin your campaign.)");
    EXPECT_EQ(std::string(RULES_ACCEPT_TIP),
              "Accept the current Gameplay settings and return to/begin campaign.");
}
