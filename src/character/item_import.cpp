/*
 * Builds the list of Special Item IDs admitted into the Grand Master series and applies it to a
 * hero. loadImportList joins the file's lines into text for readImportList, which checks each ID
 * against the catalogue. leaveBehindForGrandMaster then removes the Special Items that are not
 * admitted, and leftBehindText turns the removed names into one message.
 */
#include "character/item_import.h"

#include "character/character.h"
#include "character/item_catalogue.h"
#include "character/rule_options.h"
#include "fs/data_file.h"

#include <algorithm>
#include <sstream>

ImportList readImportList(const std::string& text, const std::vector<Item>& catalogue) {
    ImportList list;
    // Set even for empty text; only loadImportList's default result, returned when the file cannot
    // be opened, has it false.
    list.loaded = true;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Drops the carriage return of files with CRLF line ends before the line is parsed.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, 2, "##") == 0) continue;
        std::istringstream words(line.substr(start));
        std::string key;
        long id = -1;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (!(words >> key) || key != "ITEM:" || !(words >> id)) {
            list.problems.push_back(where + "expected \"ITEM: <id> <name>\"");
            continue;
        }
        // The range is checked on the long before narrowing, so an out-of-range value never
        // reaches the int cast; duplicate IDs are kept.
        if (id < 0 || id > 1000000 || !isValidItemId(catalogue, static_cast<int>(id))) {
            list.problems.push_back(where + "item " + std::to_string(id) +
                                    " is not in the item catalogue");
            continue;
        }
        if (catalogue[static_cast<size_t>(id)].type != ITEM_SPECIAL) {
            list.problems.push_back(where + "item " + std::to_string(id) + " (" +
                                    catalogue[static_cast<size_t>(id)].name +
                                    ") is not a Special Item");
            continue;
        }
        list.ids.push_back(static_cast<int>(id));
    }
    return list;
}

ImportList loadImportList(const std::vector<Item>& catalogue, const std::string& path) {
    DataFile file = openRead(path);
    if (!file.isOpen()) return {};
    std::string text, line;
    while (readLine(file, line))
        text += line + "\n";
    closeFile(file);
    return readImportList(text, catalogue);
}

std::vector<std::string> leaveBehindForGrandMaster(Character& c, const RuleOptions& rules,
                                                   const ImportList& admitted) {
    std::vector<std::string> left;
    if (rules.gmItemImport != 0 || !admitted.loaded) return left;
    auto sieve = [&](std::vector<Item>& items) {
        // stable_partition moves admitted items and non-Special items to the front in their order,
        // so the names gathered next keep the order of the list.
        auto kept = std::stable_partition(items.begin(), items.end(), [&](const Item& it) {
            return it.type != ITEM_SPECIAL ||
                   std::find(admitted.ids.begin(), admitted.ids.end(), it.id) != admitted.ids.end();
        });
        for (auto it = kept; it != items.end(); ++it)
            left.push_back(it->name);
        items.erase(kept, items.end());
    };
    sieve(c.specialItems);
    sieve(c.storageItems);
    return left;
}

std::string leftBehindText(const std::vector<std::string>& names) {
    if (names.empty()) return "";
    // With names {"A","B"} the text ends "behind:``A`B", one name to a line after a blank one.
    std::string text = "These Special Items cannot be brought into the Grand Master series`and "
                       "have been left behind:`";
    for (const std::string& n : names)
        text += "`" + n;
    return text;
}
