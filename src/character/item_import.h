// Which Special Items a hero may bring into the Grand Master series: the
// list lives in the data folder, so that a modder can change it, and the
// strict importing rule ("GM_ITEM_IMPORT:" 0) sieves the carried and stored
// Special Items through it as book 13 begins.
#pragma once

#include <string>
#include <vector>

struct Character;
struct Item;
struct RuleOptions;

constexpr const char* GRAND_MASTER_IMPORTS_FILE = "/data/misc/gm_imports.txt";

struct ImportList {
    std::vector<int> ids;              // item IDs admitted, in file order
    std::vector<std::string> problems; // lines that could not be read, for validate
    bool loaded = false;               // the file was found
};

// "ITEM: id  name…" lines; comments and blank lines are skipped. Each bad line
// (no number, an ID outside the catalogue, not a Special Item) is recorded in
// `problems` and left out.
ImportList readImportList(const std::string& text, const std::vector<Item>& catalogue);
ImportList loadImportList(const std::vector<Item>& catalogue,
                          const std::string& path = GRAND_MASTER_IMPORTS_FILE);

// Entering book 13 under the strict rule: Special Items (carried and in
// storage) whose ID is not admitted are left behind; their names are
// returned, in order, for the player's message. Under the relaxed rule, or
// when the list could not be read (we never take what we cannot justify),
// nothing is removed.
std::vector<std::string> leaveBehindForGrandMaster(Character& c, const RuleOptions& rules,
                                                   const ImportList& admitted);

// The player's message about what stayed behind ("" when nothing did).
std::string leftBehindText(const std::vector<std::string>& names);
