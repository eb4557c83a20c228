/*
 * Runs the hero's possessions under the game's rules: taking items and coins, wielding and wearing
 * them, using Meals and potions, discarding, storing and reclaiming, and the questions the Action
 * Chart raises about them. Each operation works on the GameState's Character; a refusal is shown
 * through raiseMessage and leaves the character unchanged. Questions go through raisePrompt, which
 * files a RulesPrompt under a fresh serial and gives each answer button the id serial *
 * PROMPT_REPLY_STRIDE + caption index. findPrompt and answerPrompt decode that id, close the
 * question and then carry out the choice. A Special Item's ENDURANCE bonus is added when it joins
 * the list and is taken back when removeItemAt drops it.
 */
#include "character/inventory.h"

#include "app/game_state.h"
#include "character/character.h"
#include "combat/rule_modifiers.h"

#include <algorithm>
#include <cstdio>

// Tooltip texts; a ` in any shown text starts a new line.
const char* const DISCARD_ITEM_TIP = "Discard this item (Cannot be reclaimed)";
const char* const DISCARD_ARROW_TIP =
    "Click to discard a single arrow.`If the quiver is empty, clicking this button`will discard "
    "the quiver. (Cannot be reclaimed.)";
const char* const DISCARD_FIRESEED_TIP = "Click to discard a single Fireseed.`(Cannot be reclaimed.)";
const char* const STORE_DIRECTLY_TIP =
    "Place this item directly into storage.`You can reclaim it at the beginning of any book,`"
    "including this one, by accessing the \"Storage\" page.";

namespace {

const char* const CANT_NOW = "Can't do that right now";
const char* const CANT_USE_NOW = "Cannot use this Item right now";

// A fight counts as running from its start until it is won; a fight never started, or one already
// won, lets Meals and potions through.
bool fightRunning(const GameState& g) {
    return g.combat.started && !g.combat.won;
}

// Together with book and section, this forms the key of the one-equip-per-round limit in
// equipToggle.
int combatRound(const GameState& g) {
    return g.combat.roundsFinished;
}

// Weapon-like Special Items are wielded like weapons and share the hands, but they do not count
// toward the two-weapon limit in canTake.
bool weaponLike(const Item& it) {
    return it.type == ITEM_SPECIAL && it.subType == SUB_WEAPON_LIKE;
}

// Relies on the armour slot sub-types forming one range from head to legs; only one item per slot
// may be carried.
bool isArmourSlot(int subType) {
    return subType >= SUB_ARMOR_HEAD && subType <= SUB_ARMOR_LEGS;
}

// Gives the first item of that archetype, or nullptr; the pointer stays good only until the list
// next changes.
Item* findArchetype(std::vector<Item>& list, const std::string& archetype) {
    for (Item& it : list)
        if (it.archetype == archetype) return &it;
    return nullptr;
}

// A question with one line per caption; returns it so the caller can fill in
// what each line means.
RulesPrompt& raisePrompt(GameState& g, PromptKind kind, const std::string& title,
                         const std::string& text, const std::vector<std::string>& captions,
                         bool numberEntry = false, bool textEntry = false) {
    RulesState& s = g.rulesState;
    RulesPrompt p;
    // Serials only grow, so a reply id can never reach a question that was closed before it.
    p.serial = s.nextSerial++;
    p.kind = kind;
    s.prompts.push_back(p);
    MessageRequest m;
    m.title = title;
    m.text = text;
    m.targetWindow = RULES_REPLY_TARGET;
    // A text question is asked as text only; numberEntry is then widened, so text questions also
    // take the two-button layout below and skip the choice list.
    m.numberEntry = numberEntry && !textEntry;
    m.textEntry = textEntry;
    numberEntry = numberEntry || textEntry;
    // Caption i answers with base + i; findPrompt recovers the serial as id / PROMPT_REPLY_STRIDE
    // and answerPrompt the choice as id % PROMPT_REPLY_STRIDE. For example, the third caption of
    // question 4 replies 4 * PROMPT_REPLY_STRIDE + 2.
    const int base = p.serial * PROMPT_REPLY_STRIDE;
    if (numberEntry || captions.size() <= 2) {
        // Two buttons at most: the message box's own.
        m.caption1 = captions.empty() ? "OK" : captions[0];
        m.id1 = base;
        m.caption2 = captions.size() > 1 ? captions[1] : "";
        // -1 marks an absent second button; findPrompt rejects negative ids.
        m.id2 = captions.size() > 1 ? base + 1 : -1;
    }
    // Without an entry field every caption is also listed as a choice, so a question with two
    // captions carries both the buttons and the list.
    if (!numberEntry)
        for (size_t i = 0; i < captions.size(); ++i) {
            m.choices.push_back(captions[i]);
            m.choiceIds.push_back(base + static_cast<int>(i));
        }
    showMessage(g.messages, m);
    // The reference points into the prompts vector: callers fill it in at once, before another
    // question is raised, because a later push_back may move it.
    return s.prompts.back();
}

// The title names the Zejar-dulaga itself, or says whether any quiver exists at all.
void refuseArrow(GameState& g, const Item& item, bool haveQuiver) {
    std::string what = item.id == ITEM_ID_ZEJAR_DULAGA ? "Zejar-dulaga"
                       : haveQuiver                    ? "All Arrow(s)"
                                                       : "Any Arrow(s)";
    raiseMessage(g, "Cannot Take " + what,
                 haveQuiver ? "You have no more room in your quiver(s)"
                            : "You do not have a quiver in which to keep arrows");
}

// Arrows live in quivers: the fullest quiver that still has room takes it.
bool takeArrow(GameState& g, const Item& item) {
    // Picks the fullest quiver that still has room. For example, with quivers holding 3 and 5
    // arrows and room in both, the one with 5 takes the arrow; on a tie the first one found wins.
    Item* best = nullptr;
    bool haveQuiver = false;
    for (Item& q : g.character.specialItems) {
        if (q.archetype != "Quiver") continue;
        // This is set even for full quivers, so the refusal can tell a full quiver apart from
        // having none.
        haveQuiver = true;
        if (q.uses < QUIVER_CAPACITY && (!best || q.uses > best->uses)) best = &q;
    }
    if (!best) {
        refuseArrow(g, item, haveQuiver);
        return false;
    }
    best->uses += 1;
    // The quiver is only flagged as holding the special arrow; spendArrow reads the flag and
    // clears it.
    if (item.id == ITEM_ID_ZEJAR_DULAGA) best->zejarDulaga = true;
    return true;
}

bool takeSpecialItem(GameState& g, const Item& item) {
    Character& c = g.character;
    // Items with spaceTaken 0 never hit the limit, and this check comes before every other one, so
    // arrows and Fireseeds face it too.
    if (specialItemLimitApplies(c, g.rules) && item.spaceTaken != 0 &&
        specialItemSpaceUsed(c) + item.spaceTaken > SPECIAL_ITEM_LIMIT) {
        raiseMessage(g, "You do not have room",
                     "You cannot carry more than 12 Special Items at once.`(Certain Special Items "
                     "do not count toward this limit.)``Discard an Item to pick this up");
        return false;
    }
    // Only one armour item per slot may be carried, whether it is worn or not.
    if (isArmourSlot(item.subType)) {
        for (const Item& it : c.specialItems)
            if (it.subType == item.subType) {
                raiseMessage(g, "Cannot wear this item",
                             "You already have on armor of this type.``Discard Armor to pick this up");
                return false;
            }
    }
    if (item.archetype == "Shield" && findArchetype(c.specialItems, "Shield")) {
        raiseMessage(g, "Cannot take another Shield", "You may only carry one Shield at a time");
        return false;
    }
    if (item.archetype == "Fireseed") {
        // Fireseeds stack into the one already carried: the uses add up, and neither a new entry
        // nor an ENDURANCE bonus is added.
        if (Item* seeds = findArchetype(c.specialItems, "Fireseed")) {
            seeds->uses += item.uses;
            return true;
        }
    }
    // An arrow never enters the list itself; it becomes one use of a quiver.
    if (item.archetype == "Arrow") return takeArrow(g, item);
    c.specialItems.push_back(item);
    // The item's ENDURANCE share is granted once, when it joins the list; removeItemAt takes it
    // back.
    itemEnduranceGained(c, item, g.rules.armorRules);
    return true;
}


} // namespace

// Gives how many coins of a currency make one Gold Crown's worth: 4 Lune or 10 Kika; any other
// currency value counts as crowns.
int coinsPerCrown(int currency) {
    return currency == CURRENCY_LUNE ? 4 : currency == CURRENCY_KIKA ? 10 : 1;
}

std::string currencyName(int currency) {
    return currency == CURRENCY_LUNE ? "Lune" : currency == CURRENCY_KIKA ? "Kika" : "Gold Crowns";
}

// Integer division drops remainders: 3 crowns, 9 Lune and 25 Kika are worth 3 + 2 + 2 = 7.
int beltPouchWorth(const Character& c) {
    return c.goldCrowns + c.lune / 4 + c.kika / 10;
}

// The count is in articles, summed by spaceTaken: 10 in the Grand Master series and 8 otherwise.
int backpackCapacity(const Character& c) {
    return c.onBookSeries == TIER_GRAND_MASTER ? 10 : 8;
}

int backpackSpaceUsed(const Character& c) {
    int n = 0;
    for (const Item& it : c.backpackItems) n += it.spaceTaken;
    return n;
}

int specialItemSpaceUsed(const Character& c) {
    int n = 0;
    for (const Item& it : c.specialItems) n += it.spaceTaken;
    return n;
}

// limitSi 2 turns the limit off and 1 turns it on in every book; any other value leaves it on from
// book 9.
bool specialItemLimitApplies(const Character& c, const RuleOptions& rules) {
    if (rules.limitSi == 2) return false;
    return rules.limitSi == 1 || c.onBook >= 9;
}

// Returns a reference, so callers add or spend in place; any currency other than Lune or Kika
// selects Gold Crowns, here and in the two functions below.
int& currencyField(Character& c, int currency) {
    return currency == CURRENCY_LUNE ? c.lune : currency == CURRENCY_KIKA ? c.kika : c.goldCrowns;
}

int& storageCurrencyField(Character& c, int currency) {
    return currency == CURRENCY_LUNE   ? c.storageLune
           : currency == CURRENCY_KIKA ? c.storageKika
                                       : c.storageCrowns;
}

int& lostCurrencyField(Character& c, int currency) {
    return currency == CURRENCY_LUNE ? c.lostLune : currency == CURRENCY_KIKA ? c.lostKika : c.lostCrowns;
}

// Only the weapons, Backpack and Special Items lists map to a vector; any other list number gives
// nullptr.
std::vector<Item>* carriedList(Character& c, int list) {
    switch (list) {
    case LIST_WEAPONS:
        return &c.weapons;
    case LIST_BACKPACK:
        return &c.backpackItems;
    case LIST_SPECIAL:
        return &c.specialItems;
    default:
        return nullptr;
    }
}

// Shares the switch of the non-const version; the result is only read through the const pointer.
const std::vector<Item>* carriedList(const Character& c, int list) {
    return carriedList(const_cast<Character&>(c), list);
}

bool carriesItem(const Character& c, int id) {
    for (int l = LIST_WEAPONS; l <= LIST_SPECIAL; ++l)
        for (const Item& it : *carriedList(c, l))
            if (it.id == id) return true;
    return false;
}

// An item with uses 0 or 1 still counts as one Meal; one with uses 3 counts as three.
int mealCount(const Character& c) {
    int n = 0;
    for (const Item& it : c.backpackItems)
        if (it.meal) n += std::max(1, it.uses);
    return n;
}

// Storage closes once the opening section is completed. Otherwise the current book's catalogue
// entry decides: 1 opens it, 0 opens it only under the extraStorage rule, and any other value, or
// a book outside the catalogue (-1), keeps it shut.
bool storageOpen(const GameState& g, const Catalogues& cat) {
    const Character& c = g.character;
    if (c.completedOpeningSection) return false;
    int access = -1;
    if (c.onBook >= 1 && c.onBook <= static_cast<int>(cat.books.size()))
        access = cat.books[c.onBook - 1].storageAccess;
    return access == 1 || (access == 0 && g.rules.extraStorage != 0);
}

// Shows a plain notice with the message box's default button; it files no question, so no reply
// comes back for it.
void raiseMessage(GameState& g, const std::string& title, const std::string& text) {
    MessageRequest m;
    m.title = title;
    m.text = text;
    showMessage(g.messages, m);
}

namespace {

// A weapon taken while the hero wields none is wielded at once: a hero who
// carries a weapon fights with it (the Action Chart can still put it away).
// Not where the section forbids changing weapons, nor a two-handed one that
// the hero's illness forbids.
void wieldIfEmptyHanded(GameState& g, Item& item) {
    Character& c = g.character;
    if (g.section.preventEquipping) return;
    // The item is already in its list, so it is skipped by address when looking for another held
    // weapon.
    for (const Item& w : c.weapons)
        if (w.equipped && &w != &item) return;
    for (const Item& s : c.specialItems)
        if (weaponLike(s) && s.equipped && &s != &item) return;
    if (handsNeeded(c, item) == 2 &&
        std::find(c.disease.begin(), c.disease.end(), DISEASE_LIMBDEATH) != c.disease.end())
        return;
    item.equipped = true;
}

} // namespace

// Adds the item to its place when the rules allow it; otherwise it shows why and changes nothing.
// takeFromPool erases a pool entry only after a true result. Types not handled below are accepted
// with nothing stored.
bool canTake(GameState& g, const Item& item) {
    Character& c = g.character;
    switch (item.type) {
    case ITEM_WEAPON:
        // Two weapons at most; weapon-like Special Items do not count.
        if (c.weapons.size() >= 2) {
            raiseMessage(g, "You already have two Weapons",
                         "You cannot possess more than two Weapons at one time.`(This does not "
                         "apply to Weapon-like Special Items.)``Discard a Weapon to pick this up");
            return false;
        }
        c.weapons.push_back(item);
        // back() is the weapon just pushed; it is wielded only if no other weapon is held.
        wieldIfEmptyHanded(g, c.weapons.back());
        return true;
    case ITEM_BACKPACK: {
        int capacity = backpackCapacity(c);
        // Fullness is checked first, so the no-Backpack refusal appears only when the item would
        // fit.
        if (backpackSpaceUsed(c) + item.spaceTaken > capacity) {
            raiseMessage(g, "Your Backpack is too full``Discard an item to pick this up",
                         "You do not have enough room in your Backpack.`(You can carry a maximum of " +
                             std::to_string(capacity) + " articles)");
            return false;
        }
        if (!c.haveBackpack) {
            raiseMessage(g, "You do not have a Backpack",
                         "You must have a Backpack in order to take this item.`");
            return false;
        }
        c.backpackItems.push_back(item);
        return true;
    }
    case ITEM_SPECIAL:
        if (!takeSpecialItem(g, item)) return false;
        // Checking that the last entry carries the item's id makes sure the copy just pushed is
        // the one wielded.
        if (weaponLike(item) && !c.specialItems.empty() && c.specialItems.back().id == item.id)
            wieldIfEmptyHanded(g, c.specialItems.back());
        return true;
    case ITEM_THE_BACKPACK:
        if (c.haveBackpack) {
            raiseMessage(g, "You already have a Backpack",
                         "You cannot wear more than one Backpack at a time.`");
            return false;
        }
        c.haveBackpack = true;
        return true;
    case ITEM_THE_BELT_POUCH:
        if (c.haveBeltPouch) {
            raiseMessage(g, "You already have a Belt Pouch",
                         "You cannot wear more than one Belt Pouch at a time.`");
            return false;
        }
        c.haveBeltPouch = true;
        return true;
    default:
        return true;
    }
}

// An id outside the catalogue is reported both on stdout and on screen, then refused; a valid id
// goes through canTake with the catalogue's copy of the item.
bool canTakeById(GameState& g, const Catalogues& cat, int id) {
    if (!isValidItemId(cat.items, id)) {
        std::string text = "Invalid item ID (" + std::to_string(id) + ") passed in to Inventory Manager.\n";
        fputs(text.c_str(), stdout);
        raiseMessage(g, "Error", text + "``Please contact game author!");
        return false;
    }
    return canTake(g, cat.items[static_cast<size_t>(id)]);
}

// Puts `amount` coins into the Belt Pouch, which holds at most BELT_POUCH_LIMIT crowns' worth, and
// reports in `excess` the coins that did not fit. It returns true only when every coin went in, or
// when amount is zero or negative. When storage is open the excess moves there and the message
// says so, except when there is no Belt Pouch, where nothing is stored.
bool addCoins(GameState& g, const Catalogues& cat, int amount, int currency, int& excess) {
    Character& c = g.character;
    excess = 0;
    if (amount <= 0) return true;
    int k = coinsPerCrown(currency);
    int worth = beltPouchWorth(c);
    bool toStorage = storageOpen(g, cat);
    std::string title, text;
    // A full pouch is tested before a missing one, so a full pouch still sends its excess to
    // storage.
    if (worth >= BELT_POUCH_LIMIT) {
        excess = amount;
        title = "Your Belt Pouch is full";
        text = "You cannot hold any more money in your Belt Pouch.";
    } else if (!c.haveBeltPouch) {
        excess = amount;
        raiseMessage(g, "You have no Belt Pouch", "You must have a Belt Pouch in order to carry money.");
        return false;
    } else if (amount / k + worth > BELT_POUCH_LIMIT) {
        // Whatever goes beyond the room left, in whole crowns' worth, stays out.
        excess = amount - k * (BELT_POUCH_LIMIT - worth);
        title = "Your Belt Pouch is now full";
        text = "You are unable to take all of the coins.";
        currencyField(c, currency) += amount - excess;
    } else {
        currencyField(c, currency) += amount;
        return true;
    }
    // Only a full or overflowing pouch reaches this point, with excess already set.
    if (toStorage) {
        text += "`(The " + std::to_string(excess) + " excess coins have been added to your storage)";
        storageCurrencyField(c, currency) += excess;
    }
    raiseMessage(g, title, text);
    return false;
}

// ---- Equipping -------------------------------------------------------------

void unequipAllWeapons(Character& c) {
    for (Item& w : c.weapons) w.equipped = false;
    for (Item& s : c.specialItems)
        if (weaponLike(s)) s.equipped = false;
}

// A two-handed weapon needs just one hand only in the Grand Master series, with One Hand Mastery,
// and after at least two Grand Master books are completed.
int handsNeeded(const Character& c, const Item& weapon) {
    if (!weapon.twoHanded) return 1;
    if (c.onBookSeries == TIER_GRAND_MASTER && hasDiscipline(c, TIER_GRAND_MASTER, DISC_ONE_HAND_MASTERY) &&
        c.grandMasterBooksCompleted > 1)
        return 1;
    return 2;
}

namespace {

// With SHIELD_ON_ARM off a Shield takes a hand: after `newest` is taken up,
// whatever else is held (weapons first, then the Shield) goes until two hands
// are enough.
void freeHands(Character& c, const Item& newest, const RuleOptions& rules) {
    // With the Shield worn on the arm it takes no hand, so nothing needs freeing.
    if (rules.shieldOnArm) return;
    auto isShield = [](const Item& it) { return it.archetype == "Shield" || it.id == ITEM_ID_SHIELD; };
    // The order of collection is the order of giving up: weapons, then weapon-like items, then
    // Shields; the newest item is always kept.
    std::vector<Item*> held;
    for (Item& w : c.weapons)
        if (w.equipped) held.push_back(&w);
    for (Item& s : c.specialItems)
        if (s.equipped && weaponLike(s)) held.push_back(&s);
    for (Item& s : c.specialItems)
        if (s.equipped && isShield(s)) held.push_back(&s);
    // Hands are counted again on each pass as items are put down; a Shield counts as one hand.
    auto hands = [&]() {
        int n = 0;
        for (Item* it : held)
            if (it->equipped) n += isShield(*it) ? 1 : handsNeeded(c, *it);
        return n;
    };
    // For example, if a Shield is readied while a two-handed sword is held, 2 + 1 = 3 hands are
    // needed: the sword comes first and is put down, leaving 1. If the sword is taken up while the
    // Shield is held, the sword skips itself and the Shield is put down instead.
    for (Item* it : held) {
        if (hands() <= 2) break;
        if (it != &newest) it->equipped = false;
    }
}

// Wields `item` (a weapon or weapon-like Special Item), freeing the hands it
// needs. False (and the refusal) when the disease forbids it.
bool wield(GameState& g, Item& item) {
    Character& c = g.character;
    bool twoHands = handsNeeded(c, item) == 2;
    if (twoHands && std::find(c.disease.begin(), c.disease.end(), DISEASE_LIMBDEATH) != c.disease.end()) {
        raiseMessage(g, CANT_NOW, "While infected with Limbdeath, you are`unable to wield two-handed weapons");
        return false;
    }
    // first is the first other held weapon found (the weapons list before weapon-like items);
    // other is that same one if it is two-handed, otherwise the second held one.
    Item* first = nullptr;
    Item* other = nullptr; // a two-handed one, or the second one found
    auto note = [&](Item& it) {
        if (&it == &item || !it.equipped) return;
        if (!first) {
            first = &it;
            if (handsNeeded(c, it) == 2) other = &it;
        } else if (!other) {
            other = &it;
        }
    };
    for (Item& w : c.weapons) note(w);
    for (Item& s : c.specialItems)
        if (weaponLike(s)) note(s);
    if (twoHands || !g.rules.dualWield) {
        // Two hands, or one weapon at a time: whatever is held goes.
        if (first) first->equipped = false;
        if (twoHands && other) other->equipped = false;
    } else if (other) {
        // When dual wielding a one-handed weapon, a single one-handed weapon already held stays
        // beside it; a two-handed one, or the second of two held weapons, is put down.
        other->equipped = false;
    }
    item.equipped = true;
    // This runs last, so a Shield goes only if the weapons now held still need more than two hands
    // together with it.
    freeHands(c, item, g.rules);
    return true;
}

} // namespace

// Equips an item not yet equipped, or takes off one that is; the index must lie within the list.
// While the section forbids equipping nothing changes, and that includes taking items off.
bool equipToggle(GameState& g, int list, int index) {
    std::vector<Item>* items = carriedList(g.character, list);
    if (!items || index < 0 || index >= static_cast<int>(items->size())) return false;
    Item& item = (*items)[static_cast<size_t>(index)];
    Character& c = g.character;
    if (g.section.preventEquipping) {
        raiseMessage(g, CANT_NOW, "You are unable to change your equipped weapon at this time");
        return false;
    }
    // Taking an item off skips the per-round limit below, even in the middle of a fight.
    if (item.equipped) {
        item.equipped = false;
        return true;
    }
    RulesState& s = g.rulesState;
    if (fightRunning(g)) {
        int round = combatRound(g);
        // The limit allows one equip per round, keyed by book, section and finished rounds, so a
        // new section or the next round frees it. For example, after equipping in round 2 of a
        // section, a second equip in round 2 is refused, while one in round 3 is allowed.
        if (s.equipBook == c.onBook && s.equipSection == c.onSection && s.equipRound == round) {
            raiseMessage(g, CANT_NOW, "You can only equip one item per round`while in the middle of combat!");
            return false;
        }
        s.equipBook = c.onBook;
        s.equipSection = c.onSection;
        s.equipRound = round;
        if (item.id == ITEM_ID_SHIELD) {
            // Readied now, held from the next round on.
            s.shieldPendingRound = round;
            // The flag lives on the GameState, so the notice shows once for as long as that state
            // lasts.
            if (!g.shieldNoticeShown) {
                g.shieldNoticeShown = true;
                raiseMessage(g, "Notice: Equipping Limit",
                             "You can only equip one item per round`while in the middle of "
                             "combat.``Your Shield will become equipped in the next round.``(This "
                             "message will appear only once per game -`It will not be shown again "
                             "until the next time you play.)");
            }
        }
    }
    // Weapons and weapon-like items go through wield, which may refuse because of Limbdeath and
    // frees the other hands.
    if (list == LIST_WEAPONS || weaponLike(item)) return wield(g, item);
    // Worn things: one per armour slot.
    if (isArmourSlot(item.subType))
        for (Item& other : c.specialItems)
            if (&other != &item && other.subType == item.subType) other.equipped = false;
    item.equipped = true;
    // A Shield equipped here may make held weapons be put down.
    freeHands(c, item, g.rules);
    return true;
}

// ---- Using items -----------------------------------------------------------

void gainEndurance(Character& c, int amount) {
    // Healing fills untracked loss first (loss booked to neither combat nor hunger), then combat
    // damage, then starvation damage. For example, with epMax 30, epCur 20, combat 4 and
    // starvation 3, untracked loss is 10 - 7 = 3; gaining 5 covers those 3 and then 2 of combat,
    // leaving combat 2 and starvation 3.
    if (amount <= 0) return;
    int gained = std::min(amount, std::max(0, c.epMax - c.epCur));
    c.epCur += gained;
    // epMax - epCur + gained is the loss before healing; subtracting both damage counters leaves
    // the untracked part.
    int other = std::max(0, c.epMax - c.epCur + gained - c.damageFromCombat - c.damageFromStarvation);
    int left = gained - std::min(gained, other);
    int fromCombat = std::min(left, c.damageFromCombat);
    c.damageFromCombat -= fromCombat;
    left -= fromCombat;
    c.damageFromStarvation -= std::min(left, c.damageFromStarvation);
}

// The loss is capped at the current ENDURANCE, and the capped amount is returned. kind 1 books it
// as combat damage, kind 2 as starvation, and anything else leaves it untracked. Neither counter
// grows past epMax.
int loseEndurance(Character& c, int amount, int kind) {
    if (amount <= 0) return 0;
    int lost = std::min(amount, c.epCur);
    c.epCur -= lost;
    if (kind == 1) c.damageFromCombat = std::min(c.epMax, c.damageFromCombat + lost);
    if (kind == 2) c.damageFromStarvation = std::min(c.epMax, c.damageFromStarvation + lost);
    return lost;
}

namespace {

bool hasDisease(const Character& c, int id) {
    return std::find(c.disease.begin(), c.disease.end(), id) != c.disease.end();
}

// Removes one occurrence only, so a disease listed twice stays.
void cureDisease(Character& c, int id) {
    auto it = std::find(c.disease.begin(), c.disease.end(), id);
    if (it != c.disease.end()) c.disease.erase(it);
}

// One dose of a used item: the item leaves its list when the last is gone.
void consumeOne(Character& c, int list, int index) {
    std::vector<Item>* items = carriedList(c, list);
    if (!items || index < 0 || index >= static_cast<int>(items->size())) return;
    Item& it = (*items)[static_cast<size_t>(index)];
    // A uses value of 0 or 1 both mean the last dose.
    if (it.uses > 1)
        --it.uses;
    else
        items->erase(items->begin() + index);
}

} // namespace

// Each Meal counts toward mealsEaten. offerMeal raises mealsExpected before each Meal it asks for,
// so under healWithMeal only a Meal beyond what was asked heals hunger. Setting the expectation to
// the count stops the next Meal from healing again. For example, with starvation 5 and 10 points
// of room, the Meal heals 3.
void eatMeal(GameState& g, const Item& item) {
    Character& c = g.character;
    c.mealsEaten += 1;
    if (g.rules.healWithMeal && c.mealsEaten > g.rulesState.mealsExpected) {
        // An extra Meal heals what hunger took.
        int heal = std::min({3, c.damageFromStarvation, std::max(0, c.epMax - c.epCur)});
        c.epCur += heal;
        c.damageFromStarvation -= heal;
        g.rulesState.mealsExpected = c.mealsEaten;
    }
    // The food's own EP comes next and follows gainEndurance's order of healing.
    if (item.epRestore != 0) gainEndurance(c, item.epRestore);
}

// Applies a potion after its gating has been checked; it returns false only for a second COMBAT
// SKILL booster in the same combat, so callers consume the dose only after true.
bool usePotion(GameState& g, const Item& item) {
    Character& c = g.character;
    if (item.epRestore != 0) {
        // The bacillus cure and the Laumspur check both sit inside the EP branch, so a potion with
        // epRestore 0 does neither.
        if (curesBacillusNow(c, item)) cureDisease(c, DISEASE_BACILLUS);
        // A negative epRestore is a loss, left untracked (kind 0).
        if (item.epRestore > 0)
            gainEndurance(c, item.epRestore);
        else
            loseEndurance(c, -item.epRestore, 0);
        if (item.name.find("Laumspur") != std::string::npos) cureDisease(c, DISEASE_BLOOD_POISONING);
    }
    if (item.csBoost != 0) {
        if (g.combat.usedCsBooster) {
            raiseMessage(g, CANT_USE_NOW, "You can only use one COMBAT SKILL enhancer per combat.");
            return false;
        }
        // The combat record keeps the boost for the rest of the fight.
        g.combat.usedCsBooster = true;
        const bool adgana = item.name.find("Adgana") != std::string::npos;
        if (adgana) c.usedAdganaThisBook = true;
        addPotionModifier(g.combat, item.name, item.csBoost, adgana);
    }
    return true;
}

namespace {

bool noEnduranceLeft(GameState& g) {
    // Zero or less ENDURANCE blocks every item use and shows why.
    if (g.character.epCur > 0) return false;
    raiseMessage(g, "Cannot use any items", "You have no Endurance Points -`you cannot use any items!");
    return true;
}

// A potion waits for the end of a fight, and for a section that allows it before one.
bool potionRefusedNow(GameState& g) {
    if (fightRunning(g)) {
        raiseMessage(g, CANT_USE_NOW, "You can use this item before or after combat,`but not in the midst of the fight!");
        return true;
    }
    // The state of no fight started and none won holds before a fight and also in a section with
    // no fight at all; potionsAllowed then decides.
    if (!g.combat.started && !g.combat.won && !g.combat.potionsAllowed) {
        raiseMessage(g, CANT_USE_NOW, "You are unable to use this item before combat`in this section.");
        return true;
    }
    return false;
}

} // namespace

// True only for the two cure ids, and only while the hero has the bacillus.
bool curesBacillusNow(const Character& c, const Item& item) {
    return (item.id == ITEM_ID_BACILLUS_CURE_A || item.id == ITEM_ID_BACILLUS_CURE_B) &&
           hasDisease(c, DISEASE_BACILLUS);
}

// The item is copied because consumeOne may erase it. Nothing is touched, and false is returned,
// when the item is not a cure needed now, the hero has no ENDURANCE, or the fight state forbids
// it.
bool cureWithItem(GameState& g, int list, int index) {
    std::vector<Item>* items = carriedList(g.character, list);
    if (!items || index < 0 || index >= static_cast<int>(items->size())) return false;
    const Item item = (*items)[static_cast<size_t>(index)];
    if (!curesBacillusNow(g.character, item)) return false;
    if (noEnduranceLeft(g) || potionRefusedNow(g)) return false;
    // The dose goes on the infection alone: no ENDURANCE, no combat boost.
    cureDisease(g.character, DISEASE_BACILLUS);
    consumeOne(g.character, list, index);
    return true;
}

bool itemHasUse(const Item& item) {
    // rfind("Map", 0) == 0 is a prefix test: it matches any archetype that starts with Map.
    return item.meal || item.potion || item.archetype.rfind("Map", 0) == 0;
}

bool isFireseedItem(const Item& item) {
    return item.id == ITEM_ID_FIRESEED || item.archetype == "Fireseed";
}

// Uses one carried item: Meals and potions spend a dose, and maps open their window. Other items
// do nothing but still return true. The item is copied because spending the dose may erase its
// entry.
bool useItem(GameState& g, int list, int index) {
    std::vector<Item>* items = carriedList(g.character, list);
    if (!items || index < 0 || index >= static_cast<int>(items->size())) return false;
    Item item = (*items)[static_cast<size_t>(index)];
    Character& c = g.character;
    if (noEnduranceLeft(g)) return false;
    if (item.meal) {
        if (fightRunning(g)) {
            raiseMessage(g, CANT_USE_NOW, "You can eat a meal before or after combat,`but not in the midst of the fight!");
            return false;
        }
        // The Meal is consumed before eating, and the copy supplies its values.
        consumeOne(c, list, index);
        eatMeal(g, item);
        return true;
    }
    if (!item.potion) {
        // Maps open their map; other items have no use of their own.
        if (item.archetype.rfind("Map", 0) == 0)
            g.pendingWindowArgs[1] = std::to_string(item.uses);
        return true;
    }
    if (potionRefusedNow(g)) return false;
    // In the Book 6 Archery Contest section, COMBAT SKILL boosters are refused unless allowAlether
    // is set; healing potions still pass.
    if (c.onBook == 6 && c.onSection == 26 && !g.rules.allowAlether && item.csBoost != 0) {
        raiseMessage(g, "Cannot use this Item",
                     "You are unable to use this item because of the current`rules set for the "
                     "Archery Contest in Gameplay Rules.``You can change this rule before the "
                     "combat begins.");
        return false;
    }
    // The dose is consumed only after usePotion accepts it, so a refused second booster stays in
    // the pack.
    if (!usePotion(g, item)) return false;
    consumeOne(c, list, index);
    return true;
}

// ---- Meals -----------------------------------------------------------------

int huntingTier(const Character& c, int situation) {
    if (situation == 1) return -1;
    bool hunting = hasDiscipline(c, TIER_VAEL, DISC_HUNTING);
    bool huntmastery = hasDiscipline(c, TIER_DRAVIC, DISC_HUNTING);
    bool grand = hasDiscipline(c, TIER_GRAND_MASTER, DISC_HUNTING);
    bool vaelDone = c.vaelBooksCompleted >= 5;
    bool dravicDone = c.dravicBooksCompleted >= 7;
    switch (c.onBookSeries) {
    case TIER_VAEL:
        if (situation == 6 || situation == 7) return -1;
        // First-tier Hunting fails in book 3.
        return hunting && c.onBook != 3 ? TIER_VAEL : -1;
    case TIER_DRAVIC:
        if (situation == 7) return -1;
        if (huntmastery) return TIER_DRAVIC;
        return hunting && vaelDone && situation != 6 ? TIER_VAEL : -1;
    case TIER_GRAND_MASTER:
        if (grand) return TIER_GRAND_MASTER;
        // After gmRerollStats only the Grand Master's own Hunting counts.
        if (situation == 7 || c.gmRerollStats) return -1;
        if (huntmastery && dravicDone) return TIER_DRAVIC;
        return hunting && vaelDone && situation != 6 ? TIER_VAEL : -1;
    default:
        return -1;
    }
}

// Builds the captions of a Meal question. With `build`, each caption's action and item id are
// filed at the same index, which is the choice index a reply carries. Situations 2 to 5 never use
// huntingTier for the first line; situation 4 offers first-tier Hunting after the Meals instead.
std::vector<std::string> mealChoiceTexts(const GameState& g, const Catalogues& cat, int situation,
                                         RulesPrompt* build) {
    const Character& c = g.character;
    std::vector<std::string> texts;
    auto add = [&](const std::string& text, MealChoice what, int itemId) {
        texts.push_back(text);
        if (build) {
            build->meals.push_back(what);
            build->mealItems.push_back(itemId);
        }
    };
    int tier = (situation == 2 || situation == 3 || situation == 4 || situation == 5)
                   ? -1
                   : huntingTier(c, situation);
    if (situation == 3)
        add("Eat only the Captain's food - Lose 2 EP", MealChoice::Starve, -1);
    else if (situation == 5)
        add("Eat Nothing - Lose 3 EP", MealChoice::Starve, -1);
    else if (tier >= 0)
        add("Use your " + disciplineInfo(tier, DISC_HUNTING).name + " Discipline to get a Meal",
            MealChoice::Hunt, -1);
    else
        add("Don't Eat - Lose 3 EP", MealChoice::Starve, -1);
    // Gives one line per distinct Meal id, at most 10 different ones; copies with the same id
    // share one choice, and resolveMeal eats the first one it finds.
    std::vector<int> seen;
    for (const Item& it : c.backpackItems) {
        if (!it.meal || seen.size() >= 10 ||
            std::find(seen.begin(), seen.end(), it.id) != seen.end())
            continue;
        seen.push_back(it.id);
        std::string text = "Eat a " + it.name;
        if (it.epRestore != 0) text += ": +" + std::to_string(it.epRestore) + " EP";
        if (situation == 5) text += " from your Backpack";
        add(text, MealChoice::EatItem, it.id);
    }
    if (situation == 2 && c.goldCrowns >= 1) add("Pay 1 Gold Crown for a Meal", MealChoice::Pay, -1);
    if (situation == 4 && hasDiscipline(c, TIER_VAEL, DISC_HUNTING))
        add("Use your Hunting Discipline to get a Meal", MealChoice::Hunt, -1);
    if (situation == 5 && !hasDiscipline(c, TIER_VAEL, DISC_HUNTING))
        add("Eat the hot Meal on the tray", MealChoice::HotMeal, -1);
    (void)cat;
    return texts;
}

void offerMeal(GameState& g, const Catalogues& cat, int situation) {
    g.rulesState.mealSituation = situation;
    // mealsExpected is raised before the question, so the Meal it asks for does not count as extra
    // in eatMeal.
    g.rulesState.mealsExpected += 1;
    RulesPrompt built;
    std::vector<std::string> texts = mealChoiceTexts(g, cat, situation, &built);
    RulesPrompt& p = raisePrompt(g, PromptKind::Meal, "Choose from options below", "", texts);
    p.situation = situation;
    // The prompt is filled through the returned reference right away, with the parallel lists
    // built above.
    p.meals = built.meals;
    p.mealItems = built.mealItems;
}

// Carries out one choice of a Meal question. It returns false for a bad index, for a Meal no
// longer in the Backpack, or when there is no Gold Crown to pay. Every accepted way, going hungry
// included, counts as a Meal eaten.
bool resolveMeal(GameState& g, const RulesPrompt& prompt, int choice) {
    if (choice < 0 || choice >= static_cast<int>(prompt.meals.size())) return false;
    Character& c = g.character;
    switch (prompt.meals[static_cast<size_t>(choice)]) {
    case MealChoice::Starve: {
        // The Captain's food (situation 3) costs 2 EP; every other way of going hungry costs 3.
        int cost = prompt.situation == 3 ? 2 : 3;
        // Hunger counts in full even when less was left to lose.
        loseEndurance(c, cost, 0);
        c.damageFromStarvation += cost;
        c.mealsEaten += 1;
        return true;
    }
    case MealChoice::Hunt:
    case MealChoice::HotMeal:
        // Hunting and a hot meal cost nothing and heal nothing.
        c.mealsEaten += 1;
        return true;
    case MealChoice::Pay:
        if (c.goldCrowns < 1) return false;
        c.goldCrowns -= 1;
        c.mealsEaten += 1;
        return true;
    case MealChoice::EatItem: {
        // The Meal is found by id rather than by index, because the Backpack may have changed
        // since the question was asked.
        int id = prompt.mealItems[static_cast<size_t>(choice)];
        for (size_t i = 0; i < c.backpackItems.size(); ++i) {
            if (c.backpackItems[i].id != id) continue;
            Item eaten = c.backpackItems[i];
            consumeOne(c, LIST_BACKPACK, static_cast<int>(i));
            eatMeal(g, eaten);
            return true;
        }
        return false; // the Meal was eaten or dropped meanwhile
    }
    }
    return false;
}

// ---- Removing, storage, lost items -----------------------------------------

int itemEnduranceShare(const Item& item, int armorRules) {
    // Only Special Items give ENDURANCE; the amount comes from bonusBlock and itemEpShare under
    // the armour rule.
    if (item.type != ITEM_SPECIAL) return 0;
    return itemEpShare(bonusBlock(item, armorRules).epBonus, armorRules);
}

void itemEnduranceGained(Character& c, const Item& item, int armorRules) {
    int share = itemEnduranceShare(item, armorRules);
    if (share <= 0) return;
    // Maximum and current rise together, so taking up a bonus also heals by the same amount.
    c.epMax += share;
    c.epCur += share;
}

// Undoes a share: the maximum drops, floored at 0. With armorRemoval 0 the current value drops
// too, but a living hero keeps at least 1; otherwise the current value is only clamped to the new
// maximum. For example, with max 30, cur 12 and share 2, the result is 28 and 10, or 28 and 12.
void itemEnduranceLost(Character& c, const Item& item, int armorRules, int armorRemoval) {
    int share = itemEnduranceShare(item, armorRules);
    if (share <= 0) return;
    c.epMax = std::max(0, c.epMax - share);
    if (armorRemoval == 0 && c.epCur > 0) c.epCur = std::max(1, c.epCur - share);
    c.epCur = std::min(c.epCur, c.epMax);
}

// Removes an item and takes back its ENDURANCE share; the item is copied first because erase
// destroys it.
bool removeItemAt(GameState& g, int list, int index) {
    std::vector<Item>* items = carriedList(g.character, list);
    if (!items || index < 0 || index >= static_cast<int>(items->size())) return false;
    Item gone = (*items)[static_cast<size_t>(index)];
    items->erase(items->begin() + index);
    itemEnduranceLost(g.character, gone, g.rules.armorRules, g.rules.armorRemoval);
    return true;
}

// Discards one unit; weapons are refused while the section forbids equipping. Each call adds one
// to the list's discard counter, single arrows and Fireseeds included.
bool discardItem(GameState& g, int list, int index) {
    Character& c = g.character;
    std::vector<Item>* items = carriedList(c, list);
    if (!items || index < 0 || index >= static_cast<int>(items->size())) return false;
    Item& it = (*items)[static_cast<size_t>(index)];
    if ((list == LIST_WEAPONS || weaponLike(it)) && g.section.preventEquipping) {
        raiseMessage(g, CANT_NOW, "You are unable to drop a weapon directly`from the Action Chart at this time");
        return false;
    }
    // Quivers lose their arrows one by one, then themselves; Fireseeds go singly.
    if ((it.archetype == "Quiver" && it.uses > 0) || (isFireseedItem(it) && it.uses > 1)) {
        --it.uses;
        if (it.archetype == "Quiver" && it.uses == 0) it.zejarDulaga = false;
    } else {
        removeItemAt(g, list, index);
    }
    if (list == LIST_WEAPONS)
        ++c.weaponDiscards;
    else if (list == LIST_BACKPACK)
        ++c.backpackDiscards;
    else
        ++c.specialItemDiscards;
    return true;
}

// Stored items are unequipped, and removeItemAt takes away their ENDURANCE share. Storage access
// is not checked here.
bool depositItem(GameState& g, int list, int index) {
    Character& c = g.character;
    std::vector<Item>* items = carriedList(c, list);
    if (!items || index < 0 || index >= static_cast<int>(items->size())) return false;
    Item it = (*items)[static_cast<size_t>(index)];
    it.equipped = false;
    removeItemAt(g, list, index);
    c.storageItems.push_back(it);
    return true;
}

namespace {

// Takes an item out of a pool (storage or lost) if the hero can carry it.
bool takeFromPool(GameState& g, std::vector<Item>& pool, int index) {
    // canTake both checks the item and adds it, so the pool entry is erased only once the hero has
    // it; a refused item stays in the pool. Equipped is cleared first, but canTake may wield a
    // weapon again.
    if (index < 0 || index >= static_cast<int>(pool.size())) return false;
    Item it = pool[static_cast<size_t>(index)];
    it.equipped = false;
    if (!canTake(g, it)) return false;
    pool.erase(pool.begin() + index);
    return true;
}

} // namespace

bool withdrawItem(GameState& g, int index) {
    return takeFromPool(g, g.character.storageItems, index);
}

bool reclaimItem(GameState& g, int index) {
    // reclaiming is raised only for the take and is cleared whatever the result.
    g.character.reclaiming = true;
    bool ok = takeFromPool(g, g.character.lostItems, index);
    g.character.reclaiming = false;
    return ok;
}

// Moves up to `amount` coins and returns how many moved; currency must be 0 to 2 and amount
// positive, otherwise nothing moves. Deposit and Discard take at most what the pouch holds.
int moveCoins(GameState& g, const Catalogues& cat, CoinMove move, int currency, int amount) {
    Character& c = g.character;
    if (amount <= 0 || currency < 0 || currency > 2) return 0;
    int& pouch = currencyField(c, currency);
    switch (move) {
    case CoinMove::Deposit: {
        int n = std::min(amount, pouch);
        pouch -= n;
        storageCurrencyField(c, currency) += n;
        return n;
    }
    case CoinMove::Discard: {
        int n = std::min(amount, pouch);
        pouch -= n;
        return n;
    }
    case CoinMove::Withdraw:
    case CoinMove::Reclaim: {
        // Withdraw draws from storage and Reclaim from the lost coins; both go through addCoins
        // and so keep the pouch limit.
        int& pool = move == CoinMove::Withdraw ? storageCurrencyField(c, currency)
                                               : lostCurrencyField(c, currency);
        int n = std::min(amount, pool);
        int excess = 0;
        // Coins that do not fit stay where they were, not in storage.
        Character before = c;
        // addCoins may have sent the excess to storage; the snapshot undoes that, so the pool
        // keeps it instead. For example, withdrawing 10 crowns with room for 6 gives excess 4:
        // storage reverts to its old count and then drops by 6.
        addCoins(g, cat, n, currency, excess);
        if (excess > 0 && storageCurrencyField(c, currency) != storageCurrencyField(before, currency))
            storageCurrencyField(c, currency) = storageCurrencyField(before, currency);
        pool -= n - excess;
        return n - excess;
    }
    }
    return 0;
}

// Only the pouch's coins go to the lost pool, from which Reclaim may return them; storage is
// untouched.
void loseAllCoins(Character& c) {
    c.lostCrowns += c.goldCrowns;
    c.lostLune += c.lune;
    c.lostKika += c.kika;
    c.goldCrowns = c.lune = c.kika = 0;
}

// ---- Questions -------------------------------------------------------------

void askCoinAmount(GameState& g, CoinMove move, int currency) {
    if (currency < 0 || currency > 2) return;
    const char* verb = move == CoinMove::Deposit    ? "deposit"
                       : move == CoinMove::Withdraw ? "withdraw"
                       : move == CoinMove::Reclaim  ? "reclaim"
                                                    : "discard";
    // The number field's OK answers as choice 0; the move and the currency ride on the prompt for
    // answerPrompt.
    RulesPrompt& p = raisePrompt(g, PromptKind::CoinAmount,
                                 "How many " + currencyName(currency) + " to " + verb + "?", "",
                                 {"OK", "Cancel"}, true);
    p.move = move;
    p.currency = currency;
}

namespace {

std::string labelOf(const GameState& g, const Item& it) {
    return itemLabel(it, g.rules.weaponRules, g.rules.armorRules, g.rules.limitSi, g.character.onBook);
}

void askFromPool(GameState& g, PromptKind kind, const std::string& title, const std::vector<Item>& pool) {
    std::vector<std::string> captions;
    std::vector<ItemPlace> places;
    for (size_t i = 0; i < pool.size(); ++i) {
        captions.push_back(labelOf(g, pool[i]));
        // Pool questions record list 0, because withdraw and reclaim use only the index.
        places.push_back({0, static_cast<int>(i)});
    }
    // Cancel sits at index pool size, past the last place, so pick in answerPrompt treats it as a
    // cancel.
    captions.push_back("Cancel");
    RulesPrompt& p = raisePrompt(g, kind, title, "", captions);
    p.places = places;
}

// Asks which carried item (among those `fits` accepts) the question is about.
template <typename Fits>
void askCarried(GameState& g, PromptKind kind, const std::string& title, Fits fits, int price = 0) {
    std::vector<std::string> captions;
    std::vector<ItemPlace> places;
    // Captions and places stay parallel, list by list, so the reply's choice index finds both the
    // list and the index.
    for (int l = LIST_WEAPONS; l <= LIST_SPECIAL; ++l) {
        const std::vector<Item>& items = *carriedList(g.character, l);
        for (size_t i = 0; i < items.size(); ++i)
            if (fits(l, items[i])) {
                captions.push_back(labelOf(g, items[i]));
                places.push_back({l, static_cast<int>(i)});
            }
    }
    captions.push_back("Cancel");
    RulesPrompt& p = raisePrompt(g, kind, title, "", captions);
    p.places = places;
    p.price = price;
}

// Indexed by askDiscard's kind: 0 weapons, 1 Backpack, 2 Special Items, 3 held weapons, 4 potions,
// 5 EP-restoring potions, 6 anything, 7 Laumspur potions.
const char* const DISCARD_NOUNS[] = {"Weapon", "Backpack Item", "Special Item", "equipped Weapon",
                                     "Potion", "Restorative",   "Item",         "Herb"};

} // namespace

void askWithdraw(GameState& g) {
    askFromPool(g, PromptKind::Withdraw, "Choose an Item to Withdraw", g.character.storageItems);
}

void askReclaim(GameState& g) {
    askFromPool(g, PromptKind::Reclaim, "Choose an Item to Reclaim", g.character.lostItems);
}

void askDeposit(GameState& g) {
    askCarried(g, PromptKind::Deposit, "Choose an Item to Deposit", [](int, const Item&) { return true; });
}

// weaponClass is a weapon type, or -2 for any weapon; any other value means any item.
std::string sellTitle(int weaponClass) {
    if (weaponClass >= 0 && weaponClass < WEAPON_TYPE_COUNT)
        return "Select which " + weaponName(weaponClass) + " to sell";
    return weaponClass == -2 ? "Select which Weapon to sell" : "Select which Item to sell";
}

void askSell(GameState& g, int weaponClass, int price) {
    askCarried(
        g, PromptKind::Sell, sellTitle(weaponClass),
        [weaponClass](int list, const Item& it) {
            // -1 accepts anything carried, -2 any weapon or weapon-like item, and a weapon type
            // only weapons of that type.
            bool weapon = list == LIST_WEAPONS || weaponLike(it);
            if (weaponClass == -1) return true;
            if (weaponClass == -2) return weapon;
            return weapon && it.weaponType == weaponClass;
        },
        price);
}

std::string discardTitle(int kind) {
    if (kind < 0 || kind >= 8) kind = 6;
    return std::string("Select which ") + DISCARD_NOUNS[kind] + " to discard";
}

void askDiscard(GameState& g, int kind) {
    // A kind outside 0..7 falls back to 6, any item.
    if (kind < 0 || kind >= 8) kind = 6;
    askCarried(g, PromptKind::Discard, discardTitle(kind), [kind](int list, const Item& it) {
        switch (kind) {
        case 0:
            return list == LIST_WEAPONS;
        case 1:
            return list == LIST_BACKPACK;
        case 2:
            return list == LIST_SPECIAL;
        case 3:
            return (list == LIST_WEAPONS || weaponLike(it)) && it.equipped;
        case 4:
            return it.potion;
        case 5:
            return it.potion && it.epRestore > 0;
        case 7:
            return it.potion && it.name.find("Laumspur") != std::string::npos;
        default:
            return true;
        }
    });
}

void setDessiStone(GameState& g) {
    // Candidates are any weapon but a bow, plus weapon-like Special Items other than the Sunblade.
    askCarried(g, PromptKind::DessiStone, "Select a Weapon for Dessi Stone", [](int list, const Item& it) {
        if (it.weaponType == WEAPON_BOW) return false;
        if (list == LIST_WEAPONS) return true;
        return weaponLike(it) && it.id != ITEM_ID_SUNBLADE;
    });
}

void askLowerBaseScore(GameState& g, int kind) {
    // Nothing is asked when the score may not be lowered; the kind travels in the prompt's
    // currency field.
    if (!canLowerBaseScore(g.character, kind)) return;
    RulesPrompt& p = raisePrompt(g, PromptKind::LowerScore, lowerBaseScorePrompt(kind), "",
                                 {"OK", "Cancel"}, true);
    p.currency = kind;
}

void askDistributedScores(GameState& g, bool thirdTierReroll, bool reroll) {
    const StartingScores base = startingBase(thirdTierReroll);
    std::vector<std::string> choices;
    // Offers one choice per possible COMBAT SKILL share, from DISTRIBUTE_POINTS -
    // DISTRIBUTE_MAX_PER_SCORE up to DISTRIBUTE_MAX_PER_SCORE; answerPrompt maps choice index i
    // back to share DISTRIBUTE_POINTS - DISTRIBUTE_MAX_PER_SCORE + i.
    for (int cs = DISTRIBUTE_POINTS - DISTRIBUTE_MAX_PER_SCORE; cs <= DISTRIBUTE_MAX_PER_SCORE; ++cs) {
        StartingScores s = initialStats(INITIAL_DISTRIBUTE, thirdTierReroll, 0, 0, cs);
        choices.push_back("COMBAT SKILL " + std::to_string(s.cs) + ", ENDURANCE " +
                          std::to_string(s.ep));
    }
    RulesPrompt& p = raisePrompt(
        g, PromptKind::Distribute, "Distribute 10 points",
        "Add 10 points to your COMBAT SKILL of " + std::to_string(base.cs) + "`and your ENDURANCE of " +
            std::to_string(base.ep) + ", at most 7 to one score:",
        choices);
    // 2: the scores replace those a hero brought into the third series.
    p.situation = reroll ? 2 : (thirdTierReroll ? 1 : 0);
}

void askNote(GameState& g) {
    // A line of text is typed: the window asks for it as soon as it is raised.
    raisePrompt(g, PromptKind::Note, "Enter your new note", "", {"OK", "Cancel"}, false, true);
}

namespace {
// Takes question `serial` off the open list: it is answered or withdrawn.
void closePrompt(GameState& g, int serial) {
    auto& open = g.rulesState.prompts;
    open.erase(std::remove_if(open.begin(), open.end(), [&](const RulesPrompt& q) { return q.serial == serial; }),
               open.end());
}
} // namespace

// Answers every open Meal question without the player, picking the best way on offer for each one.
void settleMealsOnStop(GameState& g) {
    // Bounded: each pass closes one question.
    for (size_t guard = 0; guard < g.rulesState.prompts.size() + 1; ++guard) {
        auto open = std::find_if(g.rulesState.prompts.begin(), g.rulesState.prompts.end(),
                                 [](const RulesPrompt& q) { return q.kind == PromptKind::Meal; });
        if (open == g.rulesState.prompts.end()) return;
        const RulesPrompt p = *open;
        closePrompt(g, p.serial);
        // The free way (hunting, a meal set before him), then a Meal carried,
        // then one bought, and hunger only when nothing else is offered.
        auto rank = [](MealChoice m) {
            switch (m) {
            case MealChoice::Hunt:
            case MealChoice::HotMeal:
                return 0;
            case MealChoice::EatItem:
                return 1;
            case MealChoice::Pay:
                return 2;
            default:
                return 3;
            }
        };
        // Ties keep the earlier option. For example, among Don't Eat, Eat a Bread and Pay, the
        // Bread (rank 1) beats paying (rank 2) and going hungry (rank 3).
        int best = -1;
        for (size_t i = 0; i < p.meals.size(); ++i)
            if (best < 0 || rank(p.meals[i]) < rank(p.meals[static_cast<size_t>(best)]))
                best = static_cast<int>(i);
        if (best >= 0 && !resolveMeal(g, p, best)) {
            // The chosen way failed (the Meal gone meanwhile): he goes hungry.
            for (size_t i = 0; i < p.meals.size(); ++i)
                if (p.meals[i] == MealChoice::Starve) resolveMeal(g, p, static_cast<int>(i));
        }
    }
}

// Handles Note questions only: OK (choice 0) with some text adds a note, while Cancel or empty
// text just closes the question.
bool answerPromptText(GameState& g, int replyId, const std::string& text) {
    const RulesPrompt* found = findPrompt(g, replyId);
    if (!found || found->kind != PromptKind::Note) return false;
    closePrompt(g, found->serial);
    if (replyId % PROMPT_REPLY_STRIDE == 0 && !text.empty()) g.character.notes.push_back(text);
    return true;
}

bool cancelPrompt(GameState& g, int replyId) {
    const RulesPrompt* found = findPrompt(g, replyId);
    if (!found) return false;
    closePrompt(g, found->serial);
    return true;
}

const RulesPrompt* findPrompt(const GameState& g, int replyId) {
    // Negative ids, such as the -1 of a missing second button, match nothing.
    if (replyId < 0) return nullptr;
    int serial = replyId / PROMPT_REPLY_STRIDE;
    for (const RulesPrompt& p : g.rulesState.prompts)
        if (p.serial == serial) return &p;
    return nullptr;
}

// Decodes a reply into its question and choice, closes the question and then does what the choice
// means. It returns false for an unknown reply or a failed action, and true for Cancel.
bool answerPrompt(GameState& g, const Catalogues& cat, int replyId, int number) {
    const RulesPrompt* found = findPrompt(g, replyId);
    if (!found) return false;
    RulesPrompt p = *found; // the answer may raise further questions
    // The question is closed before acting, so a reply arriving twice finds nothing the second
    // time.
    closePrompt(g, p.serial);
    int choice = replyId % PROMPT_REPLY_STRIDE;
    auto pick = [&](ItemPlace& out) {
        if (choice < 0 || choice >= static_cast<int>(p.places.size())) return false; // Cancel
        out = p.places[static_cast<size_t>(choice)];
        return true;
    };
    ItemPlace at;
    switch (p.kind) {
    case PromptKind::Meal:
        return resolveMeal(g, p, choice);
    case PromptKind::CoinAmount:
        if (choice != 0) return true; // Cancel
        moveCoins(g, cat, p.move, p.currency, number);
        return true;
    case PromptKind::Withdraw:
        return pick(at) ? withdrawItem(g, at.index) : true;
    case PromptKind::Reclaim:
        return pick(at) ? reclaimItem(g, at.index) : true;
    case PromptKind::Deposit:
        return pick(at) ? depositItem(g, at.list, at.index) : true;
    case PromptKind::Discard:
        if (!pick(at)) return true;
        return discardItem(g, at.list, at.index);
    case PromptKind::Sell: {
        if (!pick(at)) return true;
        // The item goes first; its price then enters the pouch as crowns, and any excess is left
        // to addCoins (storage when open).
        if (!removeItemAt(g, at.list, at.index)) return false;
        int excess = 0;
        addCoins(g, cat, p.price, CURRENCY_CROWNS, excess);
        return true;
    }
    case PromptKind::DessiStone: {
        if (!pick(at)) return true;
        std::vector<Item>* items = carriedList(g.character, at.list);
        // The index is checked again, because the list may have changed since the question was
        // raised.
        if (!items || at.index >= static_cast<int>(items->size())) return false;
        (*items)[static_cast<size_t>(at.index)].dessiStone = true;
        return true;
    }
    case PromptKind::LowerScore:
        if (choice == 0) lowerBaseScore(g.character, p.currency, number);
        return true;
    case PromptKind::Distribute:
        // Choices past the last share, such as the Cancel button, change nothing.
        if (choice < 0 || choice > 2 * DISTRIBUTE_MAX_PER_SCORE - DISTRIBUTE_POINTS) return true;
    {
        const StartingScores s = initialStats(INITIAL_DISTRIBUTE, p.situation != 0, 0, 0,
                                              DISTRIBUTE_POINTS - DISTRIBUTE_MAX_PER_SCORE + choice);
        if (p.situation == 2) {
            // Situation 2 replaces the scores through the Grand Master reroll; 1 and 0 set them as
            // initial scores.
            rerollAsGrandMaster(g.character, g.rules, s);
        } else {
            setInitialStats(g.character, s);
            // A Grand Master's bonuses (Disciplines learnt first) count.
            if (p.situation != 0) followEnduranceBonus(g.character, g.rules, 0);
        }
        return true;
    }
    case PromptKind::Notice:
    case PromptKind::Note: // answered with its text
        return true;
    }
    return false;
}

// The emptiest quiver gives first, as the fullest one with room takes.
bool spendArrow(Character& c, bool specialArrow) {
    // Takes one arrow from the emptiest quiver allowed to give it, a Zejar-dulaga when
    // specialArrow is set; returns false when no quiver can give one.
    Item* from = nullptr;
    for (Item& q : c.specialItems) {
        if (q.archetype != "Quiver" || q.uses < 1) continue;
        // A special arrow comes only from a flagged quiver. An ordinary arrow comes from a flagged
        // quiver only if it holds at least 2, so the special arrow is kept. For example, with a
        // flagged quiver holding 1 and a plain one holding 4, an ordinary arrow comes from the 4.
        if (specialArrow != q.zejarDulaga && (specialArrow || q.uses < 2)) continue;
        if (!from || q.uses < from->uses) from = &q;
    }
    if (!from) return false;
    --from->uses;
    // Spending the special arrow, or emptying the quiver, clears the flag.
    if (specialArrow || from->uses == 0) from->zejarDulaga = false;
    return true;
}
