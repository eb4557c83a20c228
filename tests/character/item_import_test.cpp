/*
 * Tests reading an import list of item IDs against an item catalogue and handing it to
 * leaveBehindForGrandMaster. readImportList keeps each valid ITEM: line's ID in file order and
 * adds one problem per bad line, naming the line.
 */
#include "character/item_import.h"

#include "character/character.h"
#include "character/item_catalogue.h"
#include "character/rule_options.h"

#include <gtest/gtest.h>

namespace {

// Builds four Special Items whose IDs equal their index. Entry 2 is made a Backpack item named
// Rope, so the import reader has one entry it must refuse.
std::vector<Item> smallCatalogue() {
    std::vector<Item> items(4);
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].id = static_cast<int>(i);
        items[i].type = ITEM_SPECIAL;
        items[i].name = "Relic " + std::to_string(i);
    }
    items[2].type = ITEM_BACKPACK;
    items[2].name = "Rope";
    return items;
}

} // namespace

TEST(ImportListReader, get) {
    // The reader skips comment lines, blank lines, leading spaces and CR characters. Any text
    // after the ID is ignored.
    const ImportList list =
        readImportList("## a comment\r\n\n  ITEM: 3 Relic 3\r\nITEM: 1\n", smallCatalogue());
    EXPECT_TRUE(list.loaded);
    EXPECT_EQ(list.ids, std::vector<int>({3, 1}));
    EXPECT_TRUE(list.problems.empty());
}

// Each bad line is named and left out; the good ones still count.
TEST(ImportListReader, syntax_error) {
    const ImportList list =
        readImportList("ITEM: x\nITEM: 99 Far\nITEM: -4\nITEM: 2 Rope\nKEEP: 1\nITEM: 0 Relic\n",
                       smallCatalogue());
    // Five of the six lines fail: a non-number, an ID past the catalogue, a negative ID, a
    // non-Special item and an unknown key. Only the last line's ID 0 is kept.
    EXPECT_EQ(list.ids, std::vector<int>({0}));
    ASSERT_EQ(list.problems.size(), 5u);
    EXPECT_EQ(list.problems[0].rfind("line 1: ", 0), 0u);
    EXPECT_NE(list.problems[1].find("not in the item catalogue"), std::string::npos);
    EXPECT_NE(list.problems[3].find("Rope) is not a Special Item"), std::string::npos);
    EXPECT_EQ(list.problems[4].rfind("line 5: ", 0), 0u);
}

// A list that could not be read takes nothing away from the hero.
TEST(ImportListReader, MissingListLeavesEverything) {
    Character c;
    c.specialItems = smallCatalogue();
    RuleOptions strict;
    strict.gmItemImport = 0;
    // With a default-constructed list, nothing is returned and all four Special Items stay, even
    // with gmItemImport set to 0.
    EXPECT_TRUE(leaveBehindForGrandMaster(c, strict, ImportList()).empty());
    EXPECT_EQ(c.specialItems.size(), 4u);
}
