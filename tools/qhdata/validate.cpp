// qhdata validate DATA_DIR: loads the type registries, the item catalogue, the
// book catalogue and every section and script of every shipped book as the
// game does, without a window, and reports every reference that does not
// resolve (see README, "Checking a book's scripts").
#include "app/game_state.h"
#include "book/book_catalogue.h"
#include "book/section_script.h"
#include "book/section_text.h"
#include "character/item_catalogue.h"
#include "combat/combat_record.h"
#include "fs/file_system.h"
#include "fs/vfs.h"
#include "script/type_registry.h"
#include "data_tree.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Effect and condition type numbers the checks read.
constexpr int EFFECT_TURN_TO = 1;
// Only the types named here get checks beyond being in the definitions; every other known type
// falls to the default cases of checkCondition and checkEffect and passes unchecked.
constexpr int EFFECT_SET_VALUE = 3;
constexpr int EFFECT_CHANGE_VALUE = 4;
constexpr int EFFECT_SET_COLOUR = 7;
constexpr int EFFECT_SET_TEXT = 10;
constexpr int EFFECT_SET_TOOLTIP = 11;
constexpr int EFFECT_PRESS = 12;
constexpr int EFFECT_ADD_ITEM = 21;
constexpr int EFFECT_LOSE_ENDURANCE = 22;
constexpr int EFFECT_LOSE_MAX_ENDURANCE = 24;
constexpr int EFFECT_EVADE = 33;
constexpr int EFFECT_TOGGLE_EQUIPPED = 48;
constexpr int CONDITION_BUTTON_VALUE = 1;
constexpr int CONDITION_TWO_BUTTONS = 2;
constexpr int CONDITION_BUTTON_COLOUR = 3;
constexpr int CONDITION_CARRIES_ITEM = 9;
constexpr int CONDITION_INVENTORY_NAMED = 10;
constexpr int CONDITION_INVENTORY = 11;

// One way out of a section. It is gathered only for pages checked as sections, from turn-to
// effects and from evade effects with a non-zero section.
struct Choice {
    int target = 0;    // the section it turns to
    std::string where; // the button and effect, for the report
};

// What checkPage learns of one page. checkReachability walks its choices, and `death` spares a
// section with no choices from the dead-end report.
struct PageCheck {
    std::vector<Choice> choices;
    // Set when a lose-ENDURANCE or lose-max-ENDURANCE effect's value is at least KILL_VALUE.
    bool death = false;       // it takes all the hero's ENDURANCE
};

// Checks one book at a time through checkBook, counting every problem it prints. It keeps
// references to the registries and the item list, so those must outlive it. checkPage sets the
// per-page state (book_, pageName_, page_, pageIsSection_) that problem, hasButton and checkEffect
// read.
class Validator {
  public:
    Validator(const ConditionTypes& c, const EffectTypes& e, const std::vector<Item>& items)
        : conditionTypes_(c), effectTypes_(e), items_(items) {}

    int problems() const { return problems_; }
    int pagesChecked() const { return pages_; }
    int buttonsChecked() const { return buttons_; }

    // Every printed problem is counted; validateCommand adds the count to its total and exits 1
    // when the total is non-zero.
    void report(const BookEntry& book, const std::string& page, const std::string& what) {
        std::printf("book %d (%s), %s: %s\n", book.number, book.code.c_str(), page.c_str(),
                    what.c_str());
        ++problems_;
    }

    // Sections 1..lastSection are checked first. Only those with text enter `sections`, so a
    // choice to a textless section is later reported as one the book does not have. Front-matter
    // pages are checked afterwards as non-sections, so their choices are neither gathered nor
    // followed.
    void checkBook(const BookEntry& book, const std::vector<FrontMatterPage>& frontMatter) {
        book_ = &book;
        std::map<int, PageCheck> sections;
        for (int s = 1; s <= book.lastSection; ++s) {
            const std::string name = "sect" + std::to_string(s);
            if (!hasText(book, name)) {
                if (vfsExists(sectionScriptPath(book.code, name)))
                    report(book, name, "a script for a section that has no text");
                continue;
            }
            sections[s] = checkPage(book, name, true);
        }
        for (const FrontMatterPage& fm : frontMatter) {
            // Index 0, the "notice" page and pages without text are skipped.
            if (fm.index == 0 || fm.file == "notice" || !hasText(book, fm.file)) continue;
            checkPage(book, fm.file, false);
        }
        // Choices to sections the book does not have.
        for (const auto& [number, page] : sections)
            for (const Choice& c : page.choices)
                if (!sections.count(c.target))
                    report(book, "sect" + std::to_string(number),
                           c.where + " turns to section " + std::to_string(c.target) +
                               ", which the book does not have");
        checkReachability(book, sections);
    }

  private:
    const ConditionTypes& conditionTypes_;
    const EffectTypes& effectTypes_;
    const std::vector<Item>& items_;
    // book_, pageName_ and page_ describe the page checkPage is on. page_ points at a local of
    // checkPage and is cleared when it returns, so hasButton and needButton may only run inside
    // checkPage.
    const BookEntry* book_ = nullptr;
    std::string pageName_;
    const SectionPage* page_ = nullptr;
    int problems_ = 0, pages_ = 0, buttons_ = 0;

    // A page has text when any of the candidate source paths exists in the mounted tree; the probe
    // page needs only its book code for the paths to be made.
    static bool hasText(const BookEntry& book, const std::string& name) {
        SectionPage probe;
        probe.bookCode = book.code;
        for (const std::string& path : sectionSourcePaths(probe, name))
            if (vfsExists(path)) return true;
        return false;
    }

    // Attributes the problem to the page checkPage is currently on.
    void problem(const std::string& what) { report(*book_, pageName_, what); }

    bool hasButton(int id) const {
        for (const SectionButton& b : page_->buttons)
            if (b.id == id) return true;
        return false;
    }

    void needButton(int id, const std::string& who) {
        if (!hasButton(id))
            problem(who + " names button ID " + std::to_string(id) + ", which the page lacks");
    }

    // The message gives the catalogue's size; for example, item ID 300 against a catalogue of 250
    // entries reads "(250 entries) lacks".
    void needItem(int id, const std::string& who) {
        if (!isValidItemId(items_, id))
            problem(who + " names item ID " + std::to_string(id) + ", which the item catalogue (" +
                    std::to_string(items_.size()) + " entries) lacks");
    }

    // Walks the chain through `secondary`. An unknown type is reported and the walk goes on to the
    // next link, so every link of the chain is checked.
    void checkCondition(const Condition& c, const std::string& where) {
        for (const Condition* link = &c; link; link = link->secondary.get()) {
            const int type = link->type.typeId;
            const std::string who = where + ", condition type " + std::to_string(type);
            if (!link->type.known) {
                problem(who + " is not in the condition definitions");
                continue;
            }
            switch (type) {
            case CONDITION_BUTTON_VALUE:
            case CONDITION_BUTTON_COLOUR:
                needButton(link->idToCheck, who);
                break;
            case CONDITION_TWO_BUTTONS:
                needButton(link->idToCheck, who);
                needButton(link->value, who);
                break;
            case CONDITION_CARRIES_ITEM:
                // With an ID to check and no item, it asks for any item at all.
                if (!(link->idToCheck != 0 && link->value < 1)) needItem(link->value, who);
                break;
            case CONDITION_INVENTORY_NAMED:
            case CONDITION_INVENTORY:
                needItem(link->value, who);
                break;
            default:
                break;
            }
        }
    }

    // The effect's conditions are checked before its type, so they are still checked when the type
    // itself is unknown.
    void checkEffect(const Effect& e, const std::string& where, PageCheck& out) {
        const int type = e.type.typeId;
        const std::string who = where + ", effect type " + std::to_string(type);
        for (const Condition& c : e.conditions) checkCondition(c, who);
        if (!e.type.known) {
            problem(who + " is not in the effect definitions");
            return;
        }
        switch (type) {
        case EFFECT_TURN_TO:
            if (pageIsSection_) out.choices.push_back({e.value, who});
            break;
        case EFFECT_EVADE:
            // An evade with value 0 names no section and adds no choice.
            if (pageIsSection_ && e.value != 0) out.choices.push_back({e.value, who});
            break;
        case EFFECT_SET_VALUE:
        case EFFECT_CHANGE_VALUE:
        case EFFECT_SET_COLOUR:
        case EFFECT_SET_TEXT:
        case EFFECT_SET_TOOLTIP:
        case EFFECT_PRESS:
            needButton(e.idToAffect, who);
            break;
        case EFFECT_ADD_ITEM:
            needItem(e.value, who);
            break;
        case EFFECT_TOGGLE_EQUIPPED:
            // An idToAffect of 0 names no item and is not looked up.
            if (e.idToAffect != 0) needItem(e.idToAffect, who);
            break;
        case EFFECT_LOSE_ENDURANCE:
        case EFFECT_LOSE_MAX_ENDURANCE:
            if (e.value >= KILL_VALUE) out.death = true;
            break;
        default:
            break;
        }
    }

    // Set by checkPage before any effect is checked, so checkEffect gathers choices only on
    // sections.
    bool pageIsSection_ = false;

    // Loads the page through the game's own loadSection and only then points the shared state at
    // it. Buttons, button words and combat entries are then checked against the buttons the page
    // actually has.
    PageCheck checkPage(const BookEntry& book, const std::string& name, bool isSection) {
        PageCheck out;
        SectionPage page;
        page.bookCode = book.code;
        page.sectionName = name;
        CombatRecord combat;
        SectionLoadReport loaded;
        // Front-matter pages are not the main page: their combat is not kept.
        loadSection(page, ScriptContext{conditionTypes_, effectTypes_, isSection ? &combat : nullptr},
                    &loaded);
        ++pages_;
        book_ = &book;
        pageName_ = name;
        page_ = &page;
        pageIsSection_ = isSection;
        // A script that was found but never reached its closing END.
        if (loaded.scriptFound && !loaded.scriptComplete)
            problem("the script ends before its closing END");
        // Every button word must name a button the page defines.
        for (const PageWord& w : page.words)
            if (w.isButton && !hasButton(w.buttonId))
                problem("word " + std::to_string(w.wordId) + " (\"" + w.text +
                        "\") is a button word for button ID " + std::to_string(w.buttonId) +
                        ", which the page lacks");
        for (const SectionButton& b : page.buttons) {
            ++buttons_;
            const std::string where = "button " + std::to_string(b.id);
            for (const Condition& c : b.conditions) checkCondition(c, where);
            for (const Effect& e : b.effects) checkEffect(e, where, out);
        }
        // `combat` is filled only when a section is loaded, so front-matter pages add no combat
        // checks.
        for (const CombatModifier& m : combat.modifiers)
            for (const Condition& c : m.conditions) checkCondition(c, "combat modifier " + m.name);
        for (const EnemyRecord& e : combat.enemies)
            if (e.epButtonId != 0 && !hasButton(e.epButtonId))
                problem("enemy " + e.name + " shows its ENDURANCE on button ID " +
                        std::to_string(e.epButtonId) + ", which the page lacks");
        // `page` is about to go out of scope, so its pointer is dropped.
        page_ = nullptr;
        return out;
    }

    // A depth-first walk from section 1 with an explicit stack. A target enters the stack only if
    // the book has it and it has not been reached before, so each section is expanded at most
    // once.
    void checkReachability(const BookEntry& book, const std::map<int, PageCheck>& sections) {
        if (!sections.count(1)) {
            report(book, "sect1", "the book has no section 1");
            return;
        }
        std::set<int> reached{1};
        std::vector<int> todo{1};
        while (!todo.empty()) {
            const int s = todo.back();
            todo.pop_back();
            auto it = sections.find(s);
            if (it == sections.end()) continue;
            for (const Choice& c : it->second.choices)
                if (sections.count(c.target) && reached.insert(c.target).second)
                    todo.push_back(c.target);
        }
        for (const auto& [number, page] : sections) {
            const std::string name = "sect" + std::to_string(number);
            if (!reached.count(number)) {
                report(book, name, "no choice reaches this section from section 1");
                continue;
            }
            // A reached section with no choices passes only if it kills the hero or is
            // lastSection. In a book with lastSection 350, section 350 passes and section 200 does
            // not.
            if (page.choices.empty() && !page.death && number != book.lastSection)
                report(book, name,
                       "a dead end: no choice leads on, and it is neither a death nor the "
                       "final section");
        }
    }
};

} // namespace

// Mounts the folder as "data", mounts the files of every playable book, then loads the condition
// and effect types, the item catalogue and the book 13 import list. Each load that fails adds to
// `missing`, but the result is still true. False means only that the folder is absent or could not
// be mounted. The caller must call vfsDeinit afterwards.
bool mountDataTree(const char* argv0, const char* dataDir, Catalogues& app, int& missing) {
    missing = 0;
    std::error_code ec;
    const fs::path dir = fs::absolute(dataDir, ec).lexically_normal();
    if (!fs::is_directory(dir)) {
        std::fprintf(stderr, "qhdata: %s is not a folder\n", dataDir);
        return false;
    }
    // Any folder laid out as the data folder will do, whatever its name: it
    // is seen where the game sees its own.
    std::string base = dir.parent_path().string();
    // The base folder is the data folder's parent and always ends in '/'.
    if (base.empty() || base.back() != '/') base += '/';
    if (!vfsInit(argv0) || !vfsMount(dir.string(), "data")) {
        std::fprintf(stderr, "qhdata: cannot mount %s\n", dir.string().c_str());
        return false;
    }
    FileSystemPaths paths;
    paths.baseDir = base;
    paths.dirSeparator = "/";
    // Covers the first FIRST_UNPLAYABLE_BOOK - 1 catalogue entries, the playable books.
    for (int i = 0; i < FIRST_UNPLAYABLE_BOOK - 1; ++i) {
        BookMountInfo info;
        info.number = app.books[i].number;
        info.code = app.books[i].code;
        info.archiveSize = app.books[i].archiveSize;
        mountBookFilesFrom(paths, dir.string(), info);
    }
    if (!loadConditionTypes(CONDITION_TYPES_FILE, app.conditionTypes)) ++missing;
    if (!loadEffectTypes(EFFECT_TYPES_FILE, app.effectTypes)) ++missing;
    if (!loadCatalogue(app.items)) {
        std::printf("the item catalogue %s cannot be read\n", ITEMS_PATH);
        ++missing;
    }
    // The Special Items a hero may bring into book 13: a missing list would
    // let everything through the strict importing rule unnoticed.
    const ImportList imports = loadImportList(app.items);
    if (!imports.loaded) {
        std::printf("the list of Special Items book 13 admits, %s, cannot be read\n",
                    GRAND_MASTER_IMPORTS_FILE);
        ++missing;
    }
    // Each problem found in the import list is printed and counted apart.
    for (const std::string& p : imports.problems) {
        std::printf("%s, %s\n", GRAND_MASTER_IMPORTS_FILE, p.c_str());
        ++missing;
    }
    return true;
}

// Exits 2 on a wrong argument count or a failed mount. Otherwise it exits 1 when the load failures
// plus the validator's problems add up to anything, and 0 when there are none.
int validateCommand(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qhdata validate DATA_DIR\n");
        return 2;
    }
    Catalogues app = compiledCatalogues(); // the book catalogue and front-matter table
    int fatal = 0;
    if (!mountDataTree(argv[0], argv[2], app, fatal)) return 2;
    Validator v(app.conditionTypes, app.effectTypes, app.items);
    int books = 0;
    for (int i = 0; i < FIRST_UNPLAYABLE_BOOK - 1; ++i) {
        const BookEntry& book = app.books[i];
        SectionPage probe;
        probe.bookCode = book.code;
        bool shipped = false;
        // A book is checked when its sect1 source exists or its code folder lists any file;
        // otherwise it is passed over and not counted.
        for (const std::string& path : sectionSourcePaths(probe, "sect1"))
            shipped = shipped || vfsExists(path);
        if (!shipped && vfsList(book.code).empty()) continue;
        ++books;
        v.checkBook(book, app.frontMatter);
    }
    // The file system is closed before the summary; the counts printed after it are already held
    // in memory.
    vfsDeinit();
    const int total = fatal + v.problems();
    if (total) {
        std::printf("qhdata validate: %d problem%s found\n", total, total == 1 ? "" : "s");
        return 1;
    }
    std::printf("qhdata validate: %d book%s, %d pages, %d buttons, %zu condition and %zu effect "
                "types, %zu items: no problems\n",
                books, books == 1 ? "" : "s", v.pagesChecked(), v.buttonsChecked(),
                app.conditionTypes.size(), app.effectTypes.size(), app.items.size());
    return 0;
}
