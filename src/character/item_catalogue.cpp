/*
 * Reads and writes the item catalogue and the state-only item records of saves, through field
 * tables that describe each record once for both directions, and builds the text shown for items.
 * Bonus blocks have their own readers: one for the keyed layout, closed block by block, and one
 * for an older fixed-order layout. loadCatalogue makes each entry's ID its position, and
 * readItemState and item() use that ID to copy an entry before save data is read over it.
 * bonusBlock picks the block for one rule variant, and itemLabel uses it to show weapon and armour
 * bonuses.
 */
#include "character/item_catalogue.h"

#include "fs/data_file.h"
#include "fs/record_fields.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// Bounds for what a record may claim; anything beyond is malformed data.
constexpr int MAX_BONUS_BLOCKS = 16;
constexpr int MAX_BONUS_ENTRIES = 64;
// Upper bound for the count line of the catalogue file; loadCatalogue clamps the count into
// 0..this before reading records.
constexpr int MAX_CATALOGUE_SIZE = 100000;

// Closing word of each keyed bonus block: writeBonusBlocks writes it after every block, and
// readBonusBlocks gives it to readRecord as the block's own closer.
constexpr const char* BONUS_CLOSER = "DONE_WITH_THESE_BONUSES";

// Ranges of an item's numbers: wide enough for any book, narrow enough that
// sums over a whole inventory cannot overflow.
constexpr int MAX_BONUS = 999;
constexpr int MAX_USES = 9999;
constexpr int MAX_SPACE = 99;
constexpr int MAX_KIND = 99;
constexpr int MAX_MULTIPLIER = 1000;
// Highest weapon type a record may give; the WEAPON_TYPE: key is held to 0..9.
constexpr int LAST_WEAPON_TYPE = 9;

// Built once on first call and shared by reading and writing, so both sides use the same keys and
// ranges. List keys hold at most MAX_BONUS_ENTRIES entries, and each number in a list is held to
// its range.
const FieldTable<ItemBonus>& bonusFields() {
    using B = ItemBonus;
    static const FieldTable<ItemBonus> T = {
        intField("EP_BONUS:", &B::epBonus).clamp(-MAX_BONUS, MAX_BONUS),
        intListField("CS_BONUSES:", &B::csBonuses)
            .maxCount(MAX_BONUS_ENTRIES)
            .values(-MAX_BONUS, MAX_BONUS),
        lineListField("BONUS_AGAINSTS:", &B::bonusAgainsts).maxCount(MAX_BONUS_ENTRIES),
        intListField("DAMAGE_MULTIPLIERS:", &B::damageMultipliers)
            .maxCount(MAX_BONUS_ENTRIES)
            .values(0, MAX_MULTIPLIER),
        lineListField("MULTIPLY_AGAINSTS:", &B::multiplyAgainsts).maxCount(MAX_BONUS_ENTRIES),
        intField("BOW_BONUS:", &B::bowBonus).clamp(-MAX_BONUS, MAX_BONUS),
        intField("EP_PENALTY:", &B::epPenalty).clamp(-MAX_BONUS, MAX_BONUS),
    };
    return T;
}

// "BONUS_ENHANCED:" n and n keyed blocks, each closed by its own word. Blocks
// are kept as they are read; an "END" where a block or its closing word
// should be closes the whole item.
RecordEnd readBonusBlocks(DataFile& file, Item& item) {
    const int count = readCount(file, MAX_BONUS_BLOCKS);
    // Cleared first, so a record read over a catalogue copy replaces the copy's blocks instead of
    // adding to them.
    item.bonuses.clear();
    std::string next;
    for (int i = 0; i < count; ++i) {
        // Peeked, not read, so an "END" stays in the file and the enclosing item record closes on
        // it.
        if (!peekValue(file, next)) return RecordEnd::Eof;
        if (next == "END") return RecordEnd::Open;
        ItemBonus b;
        const RecordEnd end = readRecord(file, b, bonusFields(), BONUS_CLOSER, "END");
        // A block cut short by "END" is still kept. A record that announces 3 blocks but holds 1
        // before "END" gives one block, and bonusBlock then uses that block for every rule
        // variant.
        item.bonuses.push_back(b);
        // The item's own "END" was consumed inside the block, so the whole item is reported
        // closed.
        if (end == RecordEnd::OuterClosed) return RecordEnd::Closed;
        if (end == RecordEnd::Eof) return end;
    }
    return RecordEnd::Open;
}

// Writes the count line, then each block's keys followed by BONUS_CLOSER, which is the layout
// readBonusBlocks expects. The Nest object lives to the end of the function, so it spans every
// block.
void writeBonusBlocks(RecordWriter& w, const Item& item) {
    w.line("BONUS_ENHANCED: " + std::to_string(item.bonuses.size()));
    Nest blocks(w);
    for (const ItemBonus& b : item.bonuses) {
        writeFields(w, b, bonusFields());
        w.line(BONUS_CLOSER);
    }
}

// Reads a count, then up to that many numbers, each held to low..high. The loop stops early at the
// end of the file, so the list can be shorter than its count.
std::vector<int> readNumbers(DataFile& file, int low, int high) {
    int n = readCount(file, MAX_BONUS_ENTRIES);
    std::vector<int> values;
    for (int i = 0; i < n && !atEnd(file); ++i)
        values.push_back(readNumber(file, low, high));
    return values;
}

std::vector<std::string> readTextLines(DataFile& file) {
    int n = readCount(file, MAX_BONUS_ENTRIES);
    std::vector<std::string> lines;
    for (int i = 0; i < n && !atEnd(file); ++i)
        lines.push_back(readListLine(file));
    return lines;
}

// The older "BONUS:" layout: fixed order, labels instead of keys, no closing line.
RecordEnd readOldBonusBlocks(DataFile& file, Item& item) {
    const int count = readCount(file, MAX_BONUS_BLOCKS);
    item.bonuses.clear();
    // Each block is five label/value pairs in a fixed order. Labels are read and thrown away, so
    // their text is never checked. BOW_BONUS and EP_PENALTY have no place here and keep their
    // defaults.
    for (int i = 0; i < count && !atEnd(file); ++i) {
        ItemBonus b;
        std::string label;
        readValue(file, label);
        b.epBonus = readNumber(file, -MAX_BONUS, MAX_BONUS);
        readValue(file, label);
        b.csBonuses = readNumbers(file, -MAX_BONUS, MAX_BONUS);
        readValue(file, label);
        b.bonusAgainsts = readTextLines(file);
        readValue(file, label);
        b.damageMultipliers = readNumbers(file, 0, MAX_MULTIPLIER);
        readValue(file, label);
        b.multiplyAgainsts = readTextLines(file);
        item.bonuses.push_back(b);
    }
    // With no closing word to consume, the item's "END" is left for the enclosing record.
    return RecordEnd::Open;
}

// The catalogue's record, in written order. The two state flags are never in
// the catalogue, but any key may be read over a copy in a save.
const FieldTable<Item>& itemFields() {
    using I = Item;
    // "BONUS:" has no writer, so an item read in the old layout is written back with
    // "BONUS_ENHANCED:" the next time the catalogue is saved.
    static const FieldTable<Item> T = {
        intField("ID:", &I::id),
        lineField("NAME:", &I::name),
        lineField("NOTE:", &I::note),
        lineField("DESCRIPTION:", &I::description),
        lineField("PIC:", &I::picture),
        intField("TYPE:", &I::type).clamp(0, MAX_KIND),
        intField("SUB_TYPE:", &I::subType).clamp(0, MAX_KIND),
        lineField("ARCHETYPE:", &I::archetype),
        intField("WEAPON_TYPE:", &I::weaponType).clamp(0, LAST_WEAPON_TYPE),
        boolField("TWO_HANDED:", &I::twoHanded),
        boolField("METAL_EDGE:", &I::metalEdge),
        boolField("EQUIPABLE:", &I::equipable),
        boolField("EQUIPPED:", &I::equipped),
        customField<Item>("BONUS_ENHANCED:", readBonusBlocks, writeBonusBlocks),
        customField<Item>("BONUS:", readOldBonusBlocks, nullptr),
        boolField("USABLE:", &I::usable),
        intField("USES:", &I::uses).clamp(0, MAX_USES),
        intField("CS_BOOST:", &I::csBoost).clamp(-MAX_BONUS, MAX_BONUS),
        intField("EP_RESTORE:", &I::epRestore).clamp(-MAX_BONUS, MAX_BONUS),
        boolField("MEAL:", &I::meal),
        boolField("POTION:", &I::potion),
        intField("SPACE_TAKEN:", &I::spaceTaken).clamp(0, MAX_SPACE),
        intField("EARMARK:", &I::earmark),
        boolField("ZEJAR_DULAGA:", &I::zejarDulaga).readOnly(),
        boolField("DESSI_STONE:", &I::dessiStone).readOnly(),
    };
    return T;
}

// What saves carry of an inventory item.
const FieldTable<Item>& itemStateFields() {
    using I = Item;
    // writeItem uses this table for stateOnly records. readItemState reads with itemFields
    // instead, so a save may carry any catalogue key.
    static const FieldTable<Item> T = {
        intField("ID:", &I::id),
        boolField("EQUIPPED:", &I::equipped),
        intField("USES:", &I::uses).clamp(0, MAX_USES),
        intField("EARMARK:", &I::earmark),
        boolField("ZEJAR_DULAGA:", &I::zejarDulaga),
        boolField("DESSI_STONE:", &I::dessiStone),
    };
    return T;
}

// Only positive numbers get a sign: 3 gives "+3", -2 gives "-2", and 0 gives "0".
std::string signedValue(int v) {
    return (v > 0 ? "+" : "") + std::to_string(v);
}

} // namespace

bool ItemBonus::operator==(const ItemBonus& o) const {
    return csBonuses == o.csBonuses && bonusAgainsts == o.bonusAgainsts &&
           damageMultipliers == o.damageMultipliers && multiplyAgainsts == o.multiplyAgainsts &&
           epBonus == o.epBonus && bowBonus == o.bowBonus && epPenalty == o.epPenalty;
}

// Every field counts, including the ID and the state fields; bonuses is compared block by block
// through ItemBonus::operator==.
bool Item::operator==(const Item& o) const {
    return id == o.id && name == o.name && note == o.note && description == o.description &&
           picture == o.picture && type == o.type && subType == o.subType &&
           archetype == o.archetype && weaponType == o.weaponType && twoHanded == o.twoHanded &&
           metalEdge == o.metalEdge && equipable == o.equipable && equipped == o.equipped &&
           bonuses == o.bonuses && usable == o.usable && uses == o.uses && csBoost == o.csBoost &&
           epRestore == o.epRestore && meal == o.meal && potion == o.potion &&
           spaceTaken == o.spaceTaken && earmark == o.earmark && zejarDulaga == o.zejarDulaga &&
           dessiStone == o.dessiStone;
}

// Negative variants count as 0, and variants past the last block take the last block: with 3
// blocks, variant 5 gives block 2 and -1 gives block 0. An item without blocks gets a reference to
// one static default block shared by all callers.
const ItemBonus& bonusBlock(const Item& item, int ruleVariant) {
    static const ItemBonus DEFAULT_BLOCK;
    if (item.bonuses.empty()) return DEFAULT_BLOCK;
    size_t i = static_cast<size_t>(std::max(ruleVariant, 0));
    return item.bonuses[std::min(i, item.bonuses.size() - 1)];
}

bool writeItem(const Item& item, DataFile& file, bool stateOnly, int& nesting) {
    RecordWriter w(file, nesting);
    writeRecord(w, item, stateOnly ? itemStateFields() : itemFields());
    return w.ok();
}

bool readItem(DataFile& file, Item& item) {
    // Reset first, so keys the record leaves out keep their defaults instead of values from the
    // item passed in.
    item = Item();
    return readRecord(file, item, itemFields()) == RecordEnd::Closed;
}

ItemStateRead readItemState(DataFile& file, const std::vector<Item>& catalogue, Item& out,
                            const std::function<bool(const std::string&)>& endsItem) {
    std::string token;
    // Peeked so that, when no item stands here, the token stays in the file for the enclosing
    // record.
    if (!peekValue(file, token)) {
        reportUnexpectedEof(file);
        return ItemStateRead::Cut;
    }
    if (token != "ID:") {
        std::printf("Unexpected error reading items... \n");
        // A key of the enclosing record, or no number to take as the ID: no
        // item stands here, and the list ends (its count was wrong).
        std::string id;
        const size_t at = file.pos;
        readValue(file, token);
        const bool number = peekValue(file, id) && !id.empty() &&
                            (std::isdigit(static_cast<unsigned char>(id[0])) || id[0] == '-');
        // A mistyped key followed by a number is taken as a damaged "ID:": "IDX: 12" goes on to
        // read item 12 and notes a repair. "END", a token not followed by a number, or a key of
        // the enclosing record rewinds to `at` instead.
        if (token == "END" || !number || (endsItem && endsItem(token))) {
            file.pos = at;
            noteRepair(file);
            return ItemStateRead::NotAnItem;
        }
        noteRepair(file);
    } else {
        readValue(file, token);
    }
    const int id = readNumber(file);
    // An unknown ID is noted as a repair. item() then prints its diagnostic and gives the first
    // entry, or a default item when the catalogue is empty.
    if (!isValidItemId(catalogue, id)) noteRepair(file);
    out = item(catalogue, id);
    // The ID of the entry actually taken, which differs from `id` when that ID was invalid; it is
    // put back once the keys have been read.
    const int takenId = out.id;
    // The full catalogue table, not itemStateFields, so any catalogue key in a save overwrites the
    // copy.
    const FieldTable<Item>& fields = itemFields();
    for (;;) {
        const size_t at = file.pos;
        if (!readValue(file, token)) {
            reportUnexpectedEof(file);
            return ItemStateRead::Cut;
        }
        if (token == "END") break;
        // The item is the catalogue entry it was taken from: a second "ID:"
        // must not turn it into an item the catalogue does not have.
        if (token == "ID:") {
            readNumber(file);
            noteRepair(file);
            continue;
        }
        const Field<Item>* f = fields.find(token);
        // Only tokens that are not keys of the item are tested with endsItem, so a key shared by
        // both records is read as the item's.
        if (!f && endsItem && endsItem(token)) {
            // The record lost its "END": the enclosing record goes on here.
            file.pos = at;
            noteRepair(file);
            break;
        }
        // An unknown token is skipped on its own and noted as a repair; reading goes on with the
        // next token.
        if (!f) {
            noteRepair(file);
            continue;
        }
        if (readField(file, out, *f) == RecordEnd::Eof) {
            reportUnexpectedEof(file);
            return ItemStateRead::Cut;
        }
    }
    out.id = takenId;
    return ItemStateRead::Taken;
}

bool isValidItemId(const std::vector<Item>& catalogue, int id) {
    // Valid IDs are exactly the positions 0..size-1, which loadCatalogue gives each entry as its
    // ID.
    return id >= 0 && static_cast<size_t>(id) < catalogue.size();
}

Item item(const std::vector<Item>& catalogue, int id) {
    if (isValidItemId(catalogue, id)) return catalogue[static_cast<size_t>(id)];
    std::printf("Invalid item ID (%d) requested from the item catalogue.\n", id);
    return catalogue.empty() ? Item() : catalogue.front();
}

bool loadCatalogue(std::vector<Item>& catalogue, const std::string& path) {
    catalogue.clear();
    DataFile file = openRead(path);
    if (!file.isOpen()) {
        std::printf("Couldn't open the items file for reading. Proceeding with NO ITEMS!\n");
        // Even on failure one default item is added, so callers can always take entry 0.
        catalogue.emplace_back();
        return false;
    }
    // A negative or oversized count is clamped. If the count is larger than the records present,
    // reading stops at the first record that does not close.
    int count = std::clamp(readInt(file), 0, MAX_CATALOGUE_SIZE);
    for (int i = 0; i < count; ++i) {
        Item entry;
        if (!readItem(file, entry)) break; // the reader said where the file ended
        entry.id = i;                      // the position is the ID sections refer to
        catalogue.push_back(entry);
    }
    closeFile(file);
    if (catalogue.empty()) catalogue.emplace_back();
    // True whenever the file opened, even if it held no item.
    return true;
}

std::string itemListLine(const Item& item) {
    // Item 5 named "Axe" with csBoost 2, no EP restore and description "d" gives "5: Axe: +2 CS -
    // d".
    std::string line = std::to_string(item.id) + ": " + item.name;
    if (item.csBoost != 0) line += ": " + signedValue(item.csBoost) + " CS";
    if (item.epRestore != 0) line += ": " + signedValue(item.epRestore) + " EP";
    return line + " - " + item.description;
}

bool saveCatalogue(const std::vector<Item>& catalogue, const std::string& path,
                   const std::string& listPath) {
    DataFile file = openWrite(path);
    if (!file.isOpen()) {
        std::printf("Unable to save the items file. Serious error! Check permissions!\n");
        return false;
    }
    RecordWriter w(file);
    // The count line comes first, as loadCatalogue reads it.
    w.line(std::to_string(catalogue.size()));
    for (const Item& entry : catalogue)
        writeRecord(w, entry, itemFields());
    const bool ok = w.ok();
    // The short list is only attempted once the catalogue was written and closed without error.
    if (!closeFile(file) || !ok) return false;

    DataFile list = openWrite(listPath);
    if (!list.isOpen()) {
        std::printf("Can't write the item short list. Check permissions!\n");
        return false;
    }
    std::string text;
    for (const Item& entry : catalogue)
        text += itemListLine(entry) + "\n";
    // Skipped for an empty catalogue, which leaves an empty list file.
    if (!text.empty()) writeText(0, list, text);
    return closeFile(list);
}

std::string itemLabel(const Item& item, int weaponRules, int armorRules, int limitSi, int onBook) {
    std::string label = item.name;
    if (item.dessiStone) label += " w/ Dessi Stone";
    if (item.csBoost != 0) label += ": " + signedValue(item.csBoost) + " CS";
    if (item.epRestore != 0)
        label += (item.csBoost != 0 ? ", " : ": ") + signedValue(item.epRestore) + " EP";

    // weaponRules picks the block for CS and bow bonuses, and armorRules the block for ENDURANCE.
    // Only the first CS bonus is shown, the one against bonusAgainsts[0].
    const ItemBonus& weapon = bonusBlock(item, weaponRules);
    bool shownCs = !weapon.csBonuses.empty() && weapon.csBonuses[0] != 0;
    if (shownCs) label += ": " + signedValue(weapon.csBonuses[0]) + " CS";
    if (weapon.bowBonus != 0) label += ": " + signedValue(weapon.bowBonus);

    int ep = bonusBlock(item, armorRules).epBonus;
    // An armour rule of 1 shows the EP bonus as CS, and 2 splits it with each half rounded down,
    // so 5 gives " +2 CS +2 EP"; any other rule shows EP. A colon is added only when no CS bonus
    // already opened one.
    if (ep > 0) {
        if (!shownCs) label += ":";
        if (armorRules == 1)
            label += " +" + std::to_string(ep) + " CS";
        else if (armorRules == 2)
            label += " +" + std::to_string(ep / 2) + " CS +" + std::to_string(ep / 2) + " EP";
        else
            label += " +" + std::to_string(ep) + " EP";
    }

    // The count is shown only above 1, and never for archetypes starting with "Map", whose uses
    // holds the map's number.
    if (item.uses > 1 && item.archetype.compare(0, 3, "Map") != 0)
        label += " (x" + std::to_string(item.uses) + ")";
    // The star is added for Special Items taking no space when limitSi is 1, or when limitSi is 0
    // and onBook is 8 or more.
    if (item.type == ITEM_SPECIAL && item.spaceTaken == 0 &&
        (limitSi == 1 || (limitSi == 0 && onBook >= 8)))
        label += "*";
    return label;
}
