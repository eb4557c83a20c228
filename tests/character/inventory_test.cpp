/*
 * Checks the inventory rules against a fresh GameState and a small catalogue of books and items.
 * The rules covered are taking items and coins, equipping, using, discarding, storage, meals and
 * the questions the game asks. Each test calls a rule function, then inspects g.character and
 * g.messages.pending, where every refusal, notice and question is queued. expectOneMessage checks
 * the queue and empties it, so the next check sees only new messages. A question is answered by
 * passing the id that reply() picks from the latest message to answerPrompt or answerPromptText.
 * The ask must therefore come first, and the tests expect a second answer to the same question to
 * be refused.
 */
#include "app/game_state.h"
#include "character/character.h"
#include "character/inventory.h"
#include "character/new_campaign.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sets only id, name and type; every other field keeps Item's defaults, so each test sets just the
// flags its rule reads.
Item makeItem(int id, const std::string& name, int type) {
    Item it;
    it.id = id;
    it.name = name;
    it.type = type;
    return it;
}

// An equipable weapon, one-handed unless twoHanded is passed; the wield tests rely on that flag to
// free or refuse both hands.
Item weapon(int id, const std::string& name, bool twoHanded = false) {
    Item it = makeItem(id, name, ITEM_WEAPON);
    it.equipable = true;
    it.twoHanded = twoHanded;
    return it;
}

// A usable backpack Meal; ep is the Endurance it restores, and a non-zero value shows up in the
// choice text, as in "Eat a Honeycake: +2 EP".
Item meal(int id, const std::string& name, int ep = 0) {
    Item it = makeItem(id, name, ITEM_BACKPACK);
    it.meal = true;
    it.usable = true;
    it.epRestore = ep;
    return it;
}

// Each test gets its own GameState and Catalogues, so state changed by one test never reaches
// another.
struct InventoryTest : ::testing::Test {
    GameState g;
    Catalogues cat;
    void SetUp() override {
        // Endurance starts full at 25 of 25, so the use and heal tests begin from known values.
        g.character.epMax = 25;
        g.character.epCur = 25;
        // Books numbered 1 to 20 sit at index number - 1, so cat.books[4] is book 5.
        cat.books.resize(20);
        for (int i = 0; i < 20; ++i) cat.books[i].number = i + 1;
        // Only book 5 opens storage by default; the excess-coin and storage tests lean on this.
        cat.books[4].storageAccess = 1; // book 5
        // Item ids equal their index here, so canTakeById(5) finds a valid entry while 9999 and -1
        // fall outside the 250 entries.
        for (int i = 0; i < 250; ++i) cat.items.push_back(makeItem(i, "Thing", ITEM_BACKPACK));
    }
    // Returns a reference into the queue; it is invalid once the queue is cleared or grows, and
    // calling it on an empty queue is undefined.
    const MessageRequest& lastMessage() { return g.messages.pending.back(); }
    // The only message raised since the queue was last cleared.
    void expectOneMessage(const std::string& title, const std::string& text) {
        // ASSERT stops the test before front() could be read from an empty queue.
        ASSERT_EQ(g.messages.pending.size(), 1u);
        EXPECT_EQ(g.messages.pending.front().title, title);
        EXPECT_EQ(g.messages.pending.front().text, text);
        // Emptying the queue here lets the next check count only the messages raised after it.
        g.messages.pending.clear();
    }
    // A message without choiceIds is a two-button question: choice 0 gives id1 and any other gives
    // id2. Otherwise the index selects from choiceIds, and at() throws if it is out of range.
    int reply(int choice) {
        const MessageRequest& m = g.messages.pending.back();
        if (m.choiceIds.empty()) return choice == 0 ? m.id1 : m.id2;
        return m.choiceIds.at(static_cast<size_t>(choice));
    }
};

} // namespace

// Two weapons are the limit: the third is refused with a message and nothing is added.
TEST_F(InventoryTest, ThirdWeaponIsRefusedAndNothingChanges) {
    EXPECT_TRUE(canTake(g, weapon(0, "Dagger")));
    EXPECT_TRUE(canTake(g, weapon(7, "Sword")));
    // Snapshot taken before the refused take, so the weapon count can be compared afterwards.
    Character before = g.character;
    EXPECT_FALSE(canTake(g, weapon(6, "Axe")));
    expectOneMessage("You already have two Weapons",
                     "You cannot possess more than two Weapons at one time.`(This does not apply to "
                     "Weapon-like Special Items.)``Discard a Weapon to pick this up");
    EXPECT_EQ(g.character.weapons.size(), before.weapons.size());
    // Weapon-like Special Items do not count toward the two.
    Item staff = makeItem(30, "Staff", ITEM_SPECIAL);
    staff.subType = SUB_WEAPON_LIKE;
    EXPECT_TRUE(canTake(g, staff));
}

// Rope takes 3 spaces: after one take 3 are used, after two 6, and a third would make 9, over the
// 8 allowed.
TEST_F(InventoryTest, BackpackRoomAndOwnership) {
    Item rope = makeItem(40, "Rope", ITEM_BACKPACK);
    rope.spaceTaken = 3;
    EXPECT_TRUE(canTake(g, rope));
    EXPECT_TRUE(canTake(g, rope));
    EXPECT_FALSE(canTake(g, rope)); // 9 > 8
    expectOneMessage("Your Backpack is too full``Discard an item to pick this up",
                     "You do not have enough room in your Backpack.`(You can carry a maximum of 8 articles)");
    // At the Grand Master tier the limit becomes 10: the 6 spaces used plus the 4 of this item
    // make exactly 10, which still fits.
    g.character.onBookSeries = TIER_GRAND_MASTER; // room for 10 in the third tier
    Item small = rope;
    small.spaceTaken = 4;
    EXPECT_TRUE(canTake(g, small));
    EXPECT_EQ(backpackSpaceUsed(g.character), 10);

    // With no Backpack even an empty pack cannot receive an item; taking ITEM_THE_BACKPACK sets
    // haveBackpack, and a second one is refused.
    g.character.backpackItems.clear();
    g.character.haveBackpack = false;
    EXPECT_FALSE(canTake(g, rope));
    expectOneMessage("You do not have a Backpack", "You must have a Backpack in order to take this item.`");
    EXPECT_TRUE(canTake(g, makeItem(50, "Backpack", ITEM_THE_BACKPACK)));
    EXPECT_TRUE(g.character.haveBackpack);
    EXPECT_FALSE(canTake(g, makeItem(50, "Backpack", ITEM_THE_BACKPACK)));
    expectOneMessage("You already have a Backpack", "You cannot wear more than one Backpack at a time.`");
    // The character already wears a Belt Pouch from the start, so taking another is refused.
    EXPECT_FALSE(canTake(g, makeItem(51, "Belt Pouch", ITEM_THE_BELT_POUCH)));
    expectOneMessage("You already have a Belt Pouch", "You cannot wear more than one Belt Pouch at a time.`");
}

// Two Idols of 6 spaces each use 12. On book 8 no limit applies, so a third is taken and 18 spaces
// are used.
TEST_F(InventoryTest, SpecialItemLimitByBookAndRule) {
    Item heavy = makeItem(60, "Brass Idol", ITEM_SPECIAL);
    heavy.spaceTaken = 6;
    g.character.specialItems = {heavy, heavy};
    g.character.onBook = 8; // by the book: no limit before book 9
    EXPECT_TRUE(canTake(g, heavy));
    // The weightless Feather is accepted at book 9 even though 18 spaces are already in use.
    g.character.onBook = 9; // 18 counted from book 8: a weightless one still fits
    Item feather = makeItem(61, "Feather", ITEM_SPECIAL);
    feather.spaceTaken = 0;
    EXPECT_TRUE(canTake(g, feather));
    // Cutting the list back to two Idols leaves 12 used; another 6 would make 18, over 12, so it
    // is refused.
    g.character.specialItems.resize(2);
    EXPECT_FALSE(canTake(g, heavy));
    expectOneMessage("You do not have room",
                     "You cannot carry more than 12 Special Items at once.`(Certain Special Items do "
                     "not count toward this limit.)``Discard an Item to pick this up");
    EXPECT_TRUE(canTake(g, feather)); // takes no space: always welcome
    // Changing rules.limitSi changes the outcome. Value 2 lets the Idol in at book 9, while value
    // 1 refuses it on book 2, where the book alone set no limit.
    g.rules.limitSi = 2;
    EXPECT_TRUE(canTake(g, heavy));
    g.rules.limitSi = 1;
    g.character.onBook = 2;
    EXPECT_FALSE(canTake(g, heavy));
}

// Armour is limited by slot: a second item with SUB_ARMOR_HEAD is refused even though its id
// differs.
TEST_F(InventoryTest, ArmourSlotsShieldsAndFireseeds) {
    Item helm = makeItem(76, "Silver Helmet", ITEM_SPECIAL);
    helm.subType = SUB_ARMOR_HEAD;
    Item helm2 = helm;
    helm2.id = 77;
    ASSERT_TRUE(canTake(g, helm));
    EXPECT_FALSE(canTake(g, helm2));
    expectOneMessage("Cannot wear this item", "You already have on armor of this type.``Discard Armor to pick this up");
    // Only one Shield archetype may be carried, so the same Shield offered twice is refused the
    // second time.
    Item shield = makeItem(36, "Shield", ITEM_SPECIAL);
    shield.archetype = "Shield";
    ASSERT_TRUE(canTake(g, shield));
    EXPECT_FALSE(canTake(g, shield));
    expectOneMessage("Cannot take another Shield", "You may only carry one Shield at a time");
    // Fireseeds merge into one stack: 2 uses plus 3 give 5 in the third Special Item, after the
    // helm and the Shield. The list stays at 3 entries.
    Item seeds = makeItem(140, "Fireseed", ITEM_SPECIAL);
    seeds.archetype = "Fireseed";
    seeds.uses = 2;
    ASSERT_TRUE(canTake(g, seeds));
    seeds.uses = 3;
    ASSERT_TRUE(canTake(g, seeds));
    ASSERT_EQ(g.character.specialItems.size(), 3u);
    EXPECT_EQ(g.character.specialItems[2].uses, 5);
}

// Arrows need a Quiver: with none, taking one is refused with a message.
TEST_F(InventoryTest, ArrowsGoIntoTheFullestQuiverWithRoom) {
    Item arrow = makeItem(117, "Arrow", ITEM_SPECIAL);
    arrow.archetype = "Arrow";
    EXPECT_FALSE(canTake(g, arrow));
    expectOneMessage("Cannot Take Any Arrow(s)", "You do not have a quiver in which to keep arrows");
    Item quiver = makeItem(100, "Quiver", ITEM_SPECIAL);
    quiver.archetype = "Quiver";
    quiver.spaceTaken = 0;
    quiver.uses = 6;
    // Three Quivers hold 6, 2 and 4 arrows; the first is already full at 6.
    g.character.specialItems = {quiver, quiver, quiver};
    g.character.specialItems[1].uses = 2;
    g.character.specialItems[2].uses = 4;
    // The arrow goes to the fullest Quiver that still has room: index 2 goes from 4 to 5, and
    // index 1 stays at 2.
    EXPECT_TRUE(canTake(g, arrow));
    EXPECT_EQ(g.character.specialItems[2].uses, 5);
    EXPECT_EQ(g.character.specialItems[1].uses, 2);
    // An arrow with the ITEM_ID_ZEJAR_DULAGA id also goes into index 2, which rises from 5 to 6,
    // and that Quiver is flagged zejarDulaga.
    Item zejar = arrow;
    zejar.id = ITEM_ID_ZEJAR_DULAGA;
    EXPECT_TRUE(canTake(g, zejar));
    EXPECT_TRUE(g.character.specialItems[2].zejarDulaga);
    // With index 1 also set to 6, every Quiver is full, so both kinds of arrow are refused, each
    // with its own title.
    g.character.specialItems[1].uses = 6;
    EXPECT_FALSE(canTake(g, zejar));
    expectOneMessage("Cannot Take Zejar-dulaga", "You have no more room in your quiver(s)");
    EXPECT_FALSE(canTake(g, arrow));
    expectOneMessage("Cannot Take All Arrow(s)", "You have no more room in your quiver(s)");
}

// Ids outside the catalogue, whether too large or negative, are refused with an Error message and
// nothing reaches the Backpack; a valid id adds its item.
TEST_F(InventoryTest, InvalidItemIdIsRefused) {
    EXPECT_FALSE(canTakeById(g, cat, 9999));
    EXPECT_EQ(lastMessage().title, "Error");
    EXPECT_EQ(lastMessage().text, "Invalid item ID (9999) passed in to Inventory Manager.\n``Please contact game author!");
    EXPECT_FALSE(canTakeById(g, cat, -1));
    EXPECT_TRUE(g.character.backpackItems.empty());
    EXPECT_TRUE(canTakeById(g, cat, 5));
    EXPECT_EQ(g.character.backpackItems.size(), 1u);
}

// The numbers here imply 4 Lune and 10 Kika to a Gold Crown: 40 Crowns plus 20 Lune (5 Crowns)
// plus 50 Kika (5 Crowns) fill the 50-Crown pouch.
TEST_F(InventoryTest, CoinsUpToTheBeltPouchLimit) {
    Character& c = g.character;
    int excess = -1;
    c.goldCrowns = 40;
    c.lune = 20;
    c.kika = 50; // exactly 50 crowns' worth
    // When the pouch is already full, the single Kika comes back as excess and the stored amount
    // does not change.
    EXPECT_FALSE(addCoins(g, cat, 1, CURRENCY_KIKA, excess));
    EXPECT_EQ(excess, 1);
    EXPECT_EQ(c.kika, 50);
    expectOneMessage("Your Belt Pouch is full", "You cannot hold any more money in your Belt Pouch.");

    c.goldCrowns = 45;
    c.lune = 0;
    c.kika = 0;
    // 45 Crowns leave room for 5 Crowns' worth, which is 20 Lune. Of the 30 offered, 20 are kept
    // and 10 are returned as excess.
    EXPECT_FALSE(addCoins(g, cat, 30, CURRENCY_LUNE, excess));
    EXPECT_EQ(excess, 10);
    EXPECT_EQ(c.lune, 20);
    expectOneMessage("Your Belt Pouch is now full", "You are unable to take all of the coins.");

    c.goldCrowns = 10;
    // 10 plus 12 stays under the limit, so all coins are kept, excess is 0 and no message is
    // raised.
    EXPECT_TRUE(addCoins(g, cat, 12, CURRENCY_CROWNS, excess));
    EXPECT_EQ(excess, 0);
    EXPECT_EQ(c.goldCrowns, 22);
    EXPECT_TRUE(g.messages.pending.empty());

    c.haveBeltPouch = false;
    // Without a Belt Pouch, all 3 coins come back as excess.
    EXPECT_FALSE(addCoins(g, cat, 3, CURRENCY_CROWNS, excess));
    EXPECT_EQ(excess, 3);
    EXPECT_EQ(c.goldCrowns, 22);
    expectOneMessage("You have no Belt Pouch", "You must have a Belt Pouch in order to carry money.");
}

// Book 5 opens storage before the opening section is done: 48 plus 5 Crowns fills the pouch to 50,
// and the 3 over go to storageCrowns. The message names the count.
TEST_F(InventoryTest, ExcessCoinsGoToStorageBeforeTheOpeningSection) {
    Character& c = g.character;
    int excess = 0;
    c.onBook = 5;
    c.goldCrowns = 48;
    EXPECT_FALSE(addCoins(g, cat, 5, CURRENCY_CROWNS, excess));
    EXPECT_EQ(c.goldCrowns, 50);
    EXPECT_EQ(c.storageCrowns, 3);
    expectOneMessage("Your Belt Pouch is now full",
                     "You are unable to take all of the coins.`(The 3 excess coins have been added to your storage)");
    // Book 1 never has storage; after the opening section it is closed anyway.
    c.onBook = 1;
    // On book 1 the 5 excess Crowns are not stored, so storage stays at 3.
    EXPECT_FALSE(addCoins(g, cat, 5, CURRENCY_CROWNS, excess));
    EXPECT_EQ(c.storageCrowns, 3);
    g.messages.pending.clear();
    c.onBook = 5;
    c.completedOpeningSection = true;
    // With the opening section completed, book 5 no longer takes excess coins into storage.
    EXPECT_FALSE(addCoins(g, cat, 5, CURRENCY_CROWNS, excess));
    EXPECT_EQ(c.storageCrowns, 3);
}

// Without dualWield only one weapon is held: equipping the Dagger unequips the Sword.
TEST_F(InventoryTest, WieldRule) {
    Character& c = g.character;
    c.weapons = {weapon(7, "Sword"), weapon(0, "Dagger")};
    ASSERT_TRUE(equipToggle(g, LIST_WEAPONS, 0));
    ASSERT_TRUE(equipToggle(g, LIST_WEAPONS, 1)); // one at a time: the Sword goes
    EXPECT_FALSE(c.weapons[0].equipped);
    EXPECT_TRUE(c.weapons[1].equipped);
    // With rules.dualWield set, a second one-handed weapon is held beside the first.
    g.rules.dualWield = 1;
    ASSERT_TRUE(equipToggle(g, LIST_WEAPONS, 0)); // one in each hand
    EXPECT_TRUE(c.weapons[0].equipped);
    EXPECT_TRUE(c.weapons[1].equipped);
    ASSERT_TRUE(equipToggle(g, LIST_WEAPONS, 0)); // equipped: simply taken off
    EXPECT_FALSE(c.weapons[0].equipped);

    // Rebuilds the list so it holds the equipped Sword and the Broadsword, with an equipped
    // weapon-like Staff alongside.
    c.weapons[0].equipped = true;
    c.weapons.push_back(weapon(9, "Broadsword", true));
    c.weapons.erase(c.weapons.begin() + 1); // Sword (equipped), Broadsword
    c.specialItems = {makeItem(30, "Staff", ITEM_SPECIAL)};
    c.specialItems[0].subType = SUB_WEAPON_LIKE;
    c.specialItems[0].equipped = true;
    // Wielding the two-handed Broadsword unequips both the Sword and the Staff.
    ASSERT_TRUE(equipToggle(g, LIST_WEAPONS, 1)); // a two-handed weapon frees both hands
    EXPECT_FALSE(c.weapons[0].equipped);
    EXPECT_FALSE(c.specialItems[0].equipped);
    EXPECT_TRUE(c.weapons[1].equipped);

    c.weapons[1].equipped = false;
    // Limbdeath refuses a two-handed weapon outright, leaving it unequipped.
    c.disease = {DISEASE_LIMBDEATH};
    EXPECT_FALSE(equipToggle(g, LIST_WEAPONS, 1));
    expectOneMessage("Can't do that right now", "While infected with Limbdeath, you are`unable to wield two-handed weapons");
    EXPECT_FALSE(c.weapons[1].equipped);

    // While the section sets preventEquipping, both changing weapons and dropping one from the
    // chart are refused, and the list keeps its 2 weapons.
    g.section.preventEquipping = true;
    EXPECT_FALSE(equipToggle(g, LIST_WEAPONS, 0));
    expectOneMessage("Can't do that right now", "You are unable to change your equipped weapon at this time");
    EXPECT_FALSE(discardItem(g, LIST_WEAPONS, 0));
    expectOneMessage("Can't do that right now", "You are unable to drop a weapon directly`from the Action Chart at this time");
    EXPECT_EQ(c.weapons.size(), 2u);

    // unequipAllWeapons also clears weapon-like Special Items, not just entries in the weapons
    // list.
    unequipAllWeapons(c);
    c.specialItems[0].equipped = true;
    unequipAllWeapons(c);
    EXPECT_FALSE(c.specialItems[0].equipped);
}

// A weapon taken with empty hands is wielded at once; the next one, taken while a weapon is held,
// stays unequipped, and neither take raises a message.
TEST_F(InventoryTest, ATakenWeaponIsWieldedWhenTheHandsAreEmpty) {
    Character& c = g.character;
    ASSERT_TRUE(canTake(g, weapon(9, "Broadsword", true)));
    EXPECT_TRUE(c.weapons[0].equipped);
    ASSERT_TRUE(canTake(g, weapon(0, "Dagger"))); // one is held already
    EXPECT_FALSE(c.weapons[1].equipped);
    EXPECT_TRUE(c.weapons[0].equipped);
    EXPECT_TRUE(g.messages.pending.empty());

    // Put away by hand: the next one taken is wielded again, and the first
    // stays put away.
    ASSERT_TRUE(equipToggle(g, LIST_WEAPONS, 0));
    c.weapons.pop_back();
    ASSERT_TRUE(canTake(g, weapon(1, "Spear")));
    EXPECT_FALSE(c.weapons[0].equipped);
    EXPECT_TRUE(c.weapons[1].equipped);

    // A weapon-like Special Item counts as a weapon, both ways.
    c.weapons.clear();
    // A weapon-like Staff taken with empty hands is wielded. The Sword that follows is not,
    // because the Staff fills the hand.
    Item staff = makeItem(30, "Staff", ITEM_SPECIAL);
    staff.subType = SUB_WEAPON_LIKE;
    ASSERT_TRUE(canTake(g, staff));
    EXPECT_TRUE(c.specialItems.back().equipped);
    ASSERT_TRUE(canTake(g, weapon(7, "Sword")));
    EXPECT_FALSE(c.weapons.back().equipped);

    // Not where the section forbids changing weapons, nor a two-handed one
    // the illness forbids; nothing is refused for it.
    c.specialItems.clear();
    // Under preventEquipping the Sword is still taken but not wielded. With Limbdeath the
    // two-handed Broadsword is taken unwielded too, and neither case raises a message.
    c.weapons.clear();
    g.section.preventEquipping = true;
    ASSERT_TRUE(canTake(g, weapon(7, "Sword")));
    EXPECT_FALSE(c.weapons.back().equipped);
    g.section.preventEquipping = false;
    c.weapons.clear();
    c.disease = {DISEASE_LIMBDEATH};
    ASSERT_TRUE(canTake(g, weapon(9, "Broadsword", true)));
    EXPECT_FALSE(c.weapons.back().equipped);
    EXPECT_TRUE(g.messages.pending.empty());
}

TEST_F(InventoryTest, ANoteIsALineOfTextKeptInTheChart) {
    // The window shows a request the moment it is raised: it must already
    // ask for text then, not for a number.
    std::vector<MessageRequest> shown;
    // The show callback records each request as it is raised, so shown captures its state at that
    // moment.
    g.messages.show = [&](const MessageRequest& m) { shown.push_back(m); };
    askNote(g);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Enter your new note");
    EXPECT_TRUE(shown[0].textEntry);
    EXPECT_FALSE(shown[0].numberEntry);
    // Answering with id1 stores the text as a note. A second answer to the same id returns false,
    // because the question is already settled.
    EXPECT_TRUE(answerPromptText(g, shown[0].id1, "Ferryman owes me 3 Crowns"));
    ASSERT_EQ(g.character.notes.size(), 1u);
    EXPECT_EQ(g.character.notes[0], "Ferryman owes me 3 Crowns");
    EXPECT_FALSE(answerPromptText(g, shown[0].id1, "again")); // answered once

    askNote(g);
    // Answering the second question with id2 closes it without keeping a note, so the count stays
    // at 1.
    EXPECT_TRUE(answerPromptText(g, shown[1].id2, "")); // Cancel keeps nothing
    EXPECT_EQ(g.character.notes.size(), 1u);
}

// cancelPrompt removes the open question from rulesState.prompts, so findPrompt can no longer find
// its id.
TEST_F(InventoryTest, ACancelledQuestionLeavesNoTrace) {
    std::vector<MessageRequest> shown;
    g.messages.show = [&](const MessageRequest& m) { shown.push_back(m); };
    askNote(g);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(cancelPrompt(g, shown[0].id1));
    EXPECT_TRUE(g.rulesState.prompts.empty());
    EXPECT_EQ(findPrompt(g, shown[0].id1), nullptr);
    // Nothing answers it afterwards, and nothing was written.
    EXPECT_FALSE(cancelPrompt(g, shown[0].id1));
    // A late answer after the cancel returns false and writes no note.
    EXPECT_FALSE(answerPromptText(g, shown[0].id1, "late"));
    EXPECT_TRUE(g.character.notes.empty());

    // The next question is answered as usual.
    askNote(g);
    // A fresh question gets its own ids and is answered normally, leaving no prompt open.
    EXPECT_TRUE(answerPromptText(g, shown.back().id1, "Ask the ferryman"));
    EXPECT_EQ(g.character.notes, std::vector<std::string>{"Ask the ferryman"});
    EXPECT_TRUE(g.rulesState.prompts.empty());
}

// During combat only one item may be equipped per finished-round count: a second toggle in round 2
// is refused and the first weapon stays equipped.
TEST_F(InventoryTest, OneEquipPerCombatRound) {
    Character& c = g.character;
    c.weapons = {weapon(7, "Sword"), weapon(0, "Dagger")};
    Item shield = makeItem(ITEM_ID_SHIELD, "Shield", ITEM_SPECIAL);
    shield.archetype = "Shield";
    shield.equipable = true;
    c.specialItems = {shield};
    g.combat.started = true;
    g.combat.roundsFinished = 2;
    ASSERT_TRUE(equipToggle(g, LIST_WEAPONS, 0));
    EXPECT_FALSE(equipToggle(g, LIST_WEAPONS, 1));
    expectOneMessage("Can't do that right now", "You can only equip one item per round`while in the middle of combat!");
    EXPECT_TRUE(c.weapons[0].equipped);
    g.combat.roundsFinished = 3;
    // In round 3 equipping the Shield is allowed but raises a one-time notice, and
    // shieldPendingRound records round 3.
    ASSERT_TRUE(equipToggle(g, LIST_SPECIAL, 0));
    ASSERT_EQ(g.messages.pending.size(), 1u);
    EXPECT_EQ(g.messages.pending.front().title, "Notice: Equipping Limit");
    EXPECT_EQ(g.rulesState.shieldPendingRound, 3);
    g.messages.pending.clear();
    c.specialItems[0].equipped = false;
    g.combat.roundsFinished = 4;
    // Equipping again in round 4 raises no notice.
    ASSERT_TRUE(equipToggle(g, LIST_SPECIAL, 0));
    EXPECT_TRUE(g.messages.pending.empty()); // the notice shows once per run
    // Nor again in the next book's fights: once per run of the program.
    openBookPages(g);
    c.specialItems[0].equipped = false;
    g.combat.started = true;
    g.combat.roundsFinished = 1;
    ASSERT_TRUE(equipToggle(g, LIST_SPECIAL, 0));
    EXPECT_TRUE(g.messages.pending.empty());
}

// The Laumspur potion restores 4: Endurance goes from 10 to 14 and damageFromCombat from 15 to 11.
// It also cures Blood Poisoning, and its uses drop from 2 to 1.
TEST_F(InventoryTest, UsingItems) {
    Character& c = g.character;
    Item potion = makeItem(15, "Potion of Laumspur", ITEM_BACKPACK);
    potion.potion = true;
    potion.epRestore = 4;
    potion.uses = 2;
    c.backpackItems = {potion};
    c.epCur = 10;
    c.damageFromCombat = 15;
    c.disease = {DISEASE_BLOOD_POISONING};
    ASSERT_TRUE(useItem(g, LIST_BACKPACK, 0));
    EXPECT_EQ(c.epCur, 14);
    EXPECT_EQ(c.damageFromCombat, 11);
    EXPECT_TRUE(c.disease.empty());
    ASSERT_EQ(c.backpackItems.size(), 1u);
    EXPECT_EQ(c.backpackItems[0].uses, 1);

    // A started combat refuses the potion; once the fight is won it may be used again, and its
    // last use removes it from the Backpack.
    g.combat.started = true;
    EXPECT_FALSE(useItem(g, LIST_BACKPACK, 0));
    expectOneMessage("Cannot use this Item right now", "You can use this item before or after combat,`but not in the midst of the fight!");
    g.combat.won = true;
    ASSERT_TRUE(useItem(g, LIST_BACKPACK, 0));
    EXPECT_TRUE(c.backpackItems.empty());

    c.backpackItems = {meal(11, "Meal")};
    // At 0 Endurance no item may be used.
    c.epCur = 0;
    EXPECT_FALSE(useItem(g, LIST_BACKPACK, 0));
    expectOneMessage("Cannot use any items", "You have no Endurance Points -`you cannot use any items!");
    c.epCur = 5;
    // A Meal is refused in the midst of a fight, with text that names eating rather than using.
    g.combat.won = false;
    EXPECT_FALSE(useItem(g, LIST_BACKPACK, 0));
    expectOneMessage("Cannot use this Item right now", "You can eat a meal before or after combat,`but not in the midst of the fight!");
    // Resets the combat record; with potionsAllowed false, the Alether is refused before combat.
    g.combat = CombatRecord();
    g.combat.potionsAllowed = false;
    Item alether = makeItem(26, "Potion of Alether", ITEM_BACKPACK);
    alether.potion = true;
    alether.csBoost = 2;
    c.backpackItems.push_back(alether);
    EXPECT_FALSE(useItem(g, LIST_BACKPACK, 1));
    expectOneMessage("Cannot use this Item right now", "You are unable to use this item before combat`in this section.");
    g.combat.potionsAllowed = true;
    ASSERT_TRUE(useItem(g, LIST_BACKPACK, 1));
    c.backpackItems.push_back(alether);
    // Only one COMBAT SKILL potion per combat: the second Alether is refused and the Backpack
    // keeps 2 items.
    EXPECT_FALSE(useItem(g, LIST_BACKPACK, 1));
    expectOneMessage("Cannot use this Item right now", "You can only use one COMBAT SKILL enhancer per combat.");
    EXPECT_EQ(c.backpackItems.size(), 2u);
    // The Meal at index 0 is eaten and counted in mealsEaten.
    ASSERT_TRUE(useItem(g, LIST_BACKPACK, 0)); // the Meal: eaten
    EXPECT_EQ(c.mealsEaten, 1);
}

// The third argument selects the situation. With two Meals and a Honeycake, situation 0 lists
// going without first, then one line for each kind of food.
TEST_F(InventoryTest, MealChoicesBySituation) {
    Character& c = g.character;
    c.backpackItems = {meal(11, "Meal"), meal(11, "Meal"), meal(51, "Honeycake", 2)};
    auto texts = mealChoiceTexts(g, cat, 0, nullptr);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Don't Eat - Lose 3 EP");
    EXPECT_EQ(texts[1], "Eat a Meal");
    EXPECT_EQ(texts[2], "Eat a Honeycake: +2 EP");
    // Knowing Hunting puts it first in situation 0 but not in situation 1. Situation 3 offers the
    // Captain's food for 2 EP. In situation 5 the tray option is dropped, and situation 4 lists
    // Hunting last.
    learnDiscipline(c, TIER_VAEL, DISC_HUNTING);
    EXPECT_EQ(mealChoiceTexts(g, cat, 0, nullptr)[0], "Use your Hunting Discipline to get a Meal");
    EXPECT_EQ(mealChoiceTexts(g, cat, 1, nullptr)[0], "Don't Eat - Lose 3 EP");
    EXPECT_EQ(mealChoiceTexts(g, cat, 3, nullptr)[0], "Eat only the Captain's food - Lose 2 EP");
    auto tray = mealChoiceTexts(g, cat, 5, nullptr);
    EXPECT_EQ(tray[0], "Eat Nothing - Lose 3 EP");
    EXPECT_EQ(tray[1], "Eat a Meal from your Backpack");
    EXPECT_EQ(tray.size(), 3u); // Hunting known: no tray
    auto four = mealChoiceTexts(g, cat, 4, nullptr);
    EXPECT_EQ(four.front(), "Don't Eat - Lose 3 EP");
    EXPECT_EQ(four.back(), "Use your Hunting Discipline to get a Meal");
    c.onBook = 3; // Hunting never feeds the hero in book 3
    EXPECT_EQ(mealChoiceTexts(g, cat, 0, nullptr)[0], "Don't Eat - Lose 3 EP");
    // With at least 1 Crown, situation 2 ends with a paid Meal. Once Hunting is forgotten,
    // situation 5 ends with the tray.
    c.goldCrowns = 1;
    EXPECT_EQ(mealChoiceTexts(g, cat, 2, nullptr).back(), "Pay 1 Gold Crown for a Meal");
    forgetDiscipline(c, TIER_VAEL, DISC_HUNTING);
    EXPECT_EQ(mealChoiceTexts(g, cat, 5, nullptr).back(), "Eat the hot Meal on the tray");

    // Later tiers: Huntmastery, or Hunting once the first series is done.
    c.onBook = 7;
    // In the second series, Hunting from the first counts only once vaelBooksCompleted is 5, and
    // not in situation 6.
    c.onBookSeries = TIER_DRAVIC;
    learnDiscipline(c, TIER_VAEL, DISC_HUNTING);
    EXPECT_EQ(huntingTier(c, 0), -1);
    c.vaelBooksCompleted = 5;
    EXPECT_EQ(huntingTier(c, 0), TIER_VAEL);
    EXPECT_EQ(huntingTier(c, 6), -1);
    // Learning the Dravic discipline shows Huntmastery in situation 6, yet huntingTier still gives
    // -1 in situation 7.
    learnDiscipline(c, TIER_DRAVIC, DISC_HUNTING);
    EXPECT_EQ(mealChoiceTexts(g, cat, 6, nullptr)[0], "Use your Huntmastery Discipline to get a Meal");
    EXPECT_EQ(huntingTier(c, 7), -1);
    // At Grand Master, dravicBooksCompleted of 7 makes the Dravic tier count, but gmRerollStats
    // turns it off. The Grand Master discipline counts in situation 7 but not in situation 1.
    c.onBookSeries = TIER_GRAND_MASTER;
    c.dravicBooksCompleted = 7;
    EXPECT_EQ(huntingTier(c, 0), TIER_DRAVIC);
    c.gmRerollStats = true;
    EXPECT_EQ(huntingTier(c, 0), -1);
    learnDiscipline(c, TIER_GRAND_MASTER, DISC_HUNTING);
    EXPECT_EQ(huntingTier(c, 7), TIER_GRAND_MASTER);
    EXPECT_EQ(huntingTier(c, 1), -1);
}

// Going without at 2 EP floors Endurance at 0, yet damageFromStarvation records the full 3. The
// demand counts in mealsEaten, and the carried Meal is kept.
TEST_F(InventoryTest, MealQuestionAndAnswers) {
    Character& c = g.character;
    c.epCur = 2;
    c.backpackItems = {meal(11, "Meal")};
    offerMeal(g, cat, 0);
    ASSERT_EQ(g.messages.pending.size(), 1u);
    EXPECT_EQ(lastMessage().choices.size(), 2u);
    ASSERT_TRUE(answerPrompt(g, cat, reply(0))); // go without at 2 EP
    EXPECT_EQ(c.epCur, 0);
    EXPECT_EQ(c.damageFromStarvation, 3);
    EXPECT_EQ(c.mealsEaten, 1);
    EXPECT_EQ(c.backpackItems.size(), 1u);
    // The same reply again is refused, since the question is already settled.
    EXPECT_FALSE(answerPrompt(g, cat, reply(0))); // answered already

    c.epCur = 10;
    offerMeal(g, cat, 0);
    // Choosing to eat uses up the carried Meal, and Endurance stays at 10.
    ASSERT_TRUE(answerPrompt(g, cat, reply(1)));
    EXPECT_TRUE(c.backpackItems.empty());
    EXPECT_EQ(c.mealsEaten, 2);
    EXPECT_EQ(c.epCur, 10);

    c.goldCrowns = 3;
    offerMeal(g, cat, 2);
    ASSERT_EQ(lastMessage().choices.back(), "Pay 1 Gold Crown for a Meal");
    // Paying in situation 2 spends one Crown, 3 to 2, and counts as a Meal.
    ASSERT_TRUE(answerPrompt(g, cat, reply(1)));
    EXPECT_EQ(c.goldCrowns, 2);
    EXPECT_EQ(c.mealsEaten, 3);
    offerMeal(g, cat, 3);
    // The Captain's food costs 2: Endurance goes from 10 to 8 and starvation damage from 3 to 5.
    ASSERT_TRUE(answerPrompt(g, cat, reply(0)));
    EXPECT_EQ(c.epCur, 8);
    EXPECT_EQ(c.damageFromStarvation, 5);
}

// Play that stops while a Meal is asked for (the window closed, the text
// player's input at its end) cannot skip the hunger: the hero eats as the page
// demands, the free way first, else a Meal he carries, else he goes hungry.
TEST_F(InventoryTest, AMealAskedForAsPlayStopsIsSettledNotSkipped) {
    Character& c = g.character;
    c.epCur = 10;
    c.backpackItems = {meal(11, "Meal")};
    offerMeal(g, cat, 0);
    // With the question still open, the carried Meal is eaten and Endurance is untouched. Settling
    // closes the question, so a later reply fails.
    settleMealsOnStop(g);
    EXPECT_TRUE(c.backpackItems.empty());
    EXPECT_EQ(c.mealsEaten, 1);
    EXPECT_EQ(c.epCur, 10);
    EXPECT_FALSE(answerPrompt(g, cat, reply(1))) << "the question is still open";

    learnDiscipline(c, TIER_VAEL, DISC_HUNTING);
    c.backpackItems = {meal(11, "Meal")};
    offerMeal(g, cat, 0);
    // Hunting is preferred over the carried Meal, so the Meal stays and only mealsEaten rises.
    settleMealsOnStop(g);
    EXPECT_EQ(c.backpackItems.size(), 1u) << "Hunting feeds him: the Meal is kept";
    EXPECT_EQ(c.mealsEaten, 2);

    forgetDiscipline(c, TIER_VAEL, DISC_HUNTING);
    c.backpackItems.clear();
    offerMeal(g, cat, 0);
    // With no free way and no Meal, the hero goes hungry: Endurance falls from 10 to 7 and
    // starvation damage is recorded as 3.
    settleMealsOnStop(g);
    EXPECT_EQ(c.epCur, 7);
    EXPECT_EQ(c.damageFromStarvation, 3);
    EXPECT_EQ(c.mealsEaten, 3);
}

// With healWithMeal on, an extra Meal returns Endurance lost to starvation, up to 3: Endurance
// goes from 15 to 18 and starvation damage from 5 to 2.
TEST_F(InventoryTest, ExtraMealHealsStarvationWithTheHouseRule) {
    Character& c = g.character;
    g.rules.healWithMeal = 1;
    c.epCur = 15;
    c.damageFromStarvation = 5;
    c.backpackItems = {meal(11, "Meal"), meal(11, "Meal")};
    offerMeal(g, cat, 0);
    ASSERT_TRUE(answerPrompt(g, cat, reply(1))); // the demanded Meal: no healing
    EXPECT_EQ(c.epCur, 15);
    ASSERT_TRUE(useItem(g, LIST_BACKPACK, 0)); // an extra one heals up to 3
    EXPECT_EQ(c.epCur, 18);
    EXPECT_EQ(c.damageFromStarvation, 2);
    // With the rule off, an extra Meal heals nothing.
    g.rules.healWithMeal = 0;
    c.backpackItems = {meal(11, "Meal")};
    ASSERT_TRUE(useItem(g, LIST_BACKPACK, 0));
    EXPECT_EQ(c.epCur, 18);
}

TEST_F(InventoryTest, StorageLostItemsAndCoinQuestions) {
    Character& c = g.character;
    c.goldCrowns = 20;
    // A deposit of 25 when only 20 Crowns are carried moves all 20 into storage.
    askCoinAmount(g, CoinMove::Deposit, CURRENCY_CROWNS);
    EXPECT_EQ(lastMessage().title, "How many Gold Crowns to deposit?");
    EXPECT_TRUE(lastMessage().numberEntry);
    ASSERT_TRUE(answerPrompt(g, cat, reply(0), 25)); // more than carried: all of it
    EXPECT_EQ(c.goldCrowns, 0);
    EXPECT_EQ(c.storageCrowns, 20);
    // The amount is checked when the answer comes, so lostKika and goldCrowns set after the ask
    // still apply. At 49 Crowns, only 10 Kika fit, which is one Crown. 20 stay lost, and none go
    // to storage.
    askCoinAmount(g, CoinMove::Reclaim, CURRENCY_KIKA);
    EXPECT_EQ(lastMessage().title, "How many Kika to reclaim?");
    c.lostKika = 30;
    c.goldCrowns = 49;
    ASSERT_TRUE(answerPrompt(g, cat, reply(0), 30));
    EXPECT_EQ(c.kika, 10); // one crown's worth fits
    EXPECT_EQ(c.lostKika, 20);
    EXPECT_EQ(c.storageKika, 0);
    g.messages.pending.clear();

    // Deposit then withdraw moves the Meal to storage and back, each through a chosen reply.
    c.backpackItems = {meal(11, "Meal")};
    askDeposit(g);
    EXPECT_EQ(lastMessage().title, "Choose an Item to Deposit");
    ASSERT_TRUE(answerPrompt(g, cat, reply(0)));
    EXPECT_TRUE(c.backpackItems.empty());
    ASSERT_EQ(c.storageItems.size(), 1u);
    askWithdraw(g);
    EXPECT_EQ(lastMessage().title, "Choose an Item to Withdraw");
    ASSERT_TRUE(answerPrompt(g, cat, reply(0)));
    EXPECT_TRUE(c.storageItems.empty());
    EXPECT_EQ(c.backpackItems.size(), 1u);
    // Reclaiming goes through the take rules: with two weapons held, the Dagger is refused with
    // the two-Weapons message and stays lost.
    c.lostItems = {weapon(0, "Dagger")};
    c.weapons = {weapon(7, "Sword"), weapon(6, "Axe")};
    askReclaim(g);
    EXPECT_EQ(lastMessage().title, "Choose an Item to Reclaim");
    EXPECT_FALSE(answerPrompt(g, cat, reply(0))); // no room: it stays lost
    EXPECT_EQ(c.lostItems.size(), 1u);
    EXPECT_EQ(lastMessage().title, "You already have two Weapons");
}

// askSell lists the matching weapons plus Cancel. Here only one weapon matches, and selling it
// adds the given 3 Crowns.
TEST_F(InventoryTest, SellingDiscardingAndTheDessiStone) {
    Character& c = g.character;
    c.weapons = {weapon(7, "Sword"), weapon(0, "Dagger")};
    Item bow = weapon(5, "Bow");
    bow.weaponType = WEAPON_BOW;
    c.weapons[0].weaponType = WEAPON_SWORD;
    askSell(g, WEAPON_DAGGER, 3);
    EXPECT_EQ(lastMessage().title, "Select which Dagger to sell");
    ASSERT_EQ(lastMessage().choices.size(), 2u); // the Dagger, Cancel
    ASSERT_TRUE(answerPrompt(g, cat, reply(0)));
    EXPECT_EQ(c.weapons.size(), 1u);
    EXPECT_EQ(c.goldCrowns, 3);
    // sellTitle names the item kind from its argument: -2 for any Weapon, -1 for any Item, and a
    // weapon type for its own name.
    EXPECT_EQ(sellTitle(-2), "Select which Weapon to sell");
    EXPECT_EQ(sellTitle(-1), "Select which Item to sell");
    EXPECT_EQ(sellTitle(9), "Select which Broadsword to sell");

    c.weapons.push_back(bow);
    // The Dessi Stone choice leaves bows out: with the Sword and the Bow held, only the Sword is
    // listed beside Cancel.
    setDessiStone(g);
    EXPECT_EQ(lastMessage().title, "Select a Weapon for Dessi Stone");
    ASSERT_EQ(lastMessage().choices.size(), 2u); // the Sword; no bows
    ASSERT_TRUE(answerPrompt(g, cat, reply(0)));
    EXPECT_TRUE(c.weapons[0].dessiStone);

    // With the Sword and the Bow listed, reply 1 discards the Bow and weaponDiscards counts it.
    askDiscard(g, 0);
    EXPECT_EQ(lastMessage().title, "Select which Weapon to discard");
    ASSERT_TRUE(answerPrompt(g, cat, reply(1)));
    EXPECT_EQ(c.weapons.size(), 1u);
    EXPECT_EQ(c.weaponDiscards, 1);
    EXPECT_EQ(discardTitle(5), "Select which Restorative to discard");
    // In category 2 the first choice is Cancel, and choosing it leaves the weapon list unchanged.
    askDiscard(g, 2);
    ASSERT_TRUE(answerPrompt(g, cat, reply(0))); // Cancel: nothing goes
    EXPECT_EQ(c.weapons.size(), 1u);

    Item quiver = makeItem(100, "Quiver", ITEM_SPECIAL);
    quiver.archetype = "Quiver";
    quiver.uses = 1;
    c.specialItems = {quiver};
    // A Quiver holding 1 arrow loses the arrow on the first discard and the empty Quiver on the
    // second; both count in specialItemDiscards.
    ASSERT_TRUE(discardItem(g, LIST_SPECIAL, 0)); // the arrow first
    ASSERT_EQ(c.specialItems.size(), 1u);
    ASSERT_TRUE(discardItem(g, LIST_SPECIAL, 0)); // then the empty quiver
    EXPECT_TRUE(c.specialItems.empty());
    EXPECT_EQ(c.specialItemDiscards, 2);
}

// With Shields not on the arm a Shield takes a hand: it cannot be held with a
// two-handed weapon, nor beside a second weapon.
TEST_F(InventoryTest, ShieldTakesAHandUnlessWornOnTheArm) {
    Character& c = g.character;
    Item shield = makeItem(ITEM_ID_SHIELD, "Shield", ITEM_SPECIAL);
    shield.archetype = "Shield";
    shield.equipable = true;
    c.weapons = {weapon(9, "Broadsword", true), weapon(7, "Sword"), weapon(0, "Dagger")};
    c.specialItems = {shield};
    // With shieldOnArm on, a Shield is worn beside a two-handed weapon.
    g.rules.shieldOnArm = 1;
    ASSERT_TRUE(equipToggle(g, LIST_WEAPONS, 0));
    ASSERT_TRUE(equipToggle(g, LIST_SPECIAL, 0));
    EXPECT_TRUE(c.weapons[0].equipped && c.specialItems[0].equipped);

    // With it off, equipping the Shield drops the two-handed sword, and wielding the sword again
    // drops the Shield.
    g.rules.shieldOnArm = 0;
    c.specialItems[0].equipped = false;
    ASSERT_TRUE(equipToggle(g, LIST_SPECIAL, 0)); // the two-handed sword goes
    EXPECT_FALSE(c.weapons[0].equipped);
    ASSERT_TRUE(equipToggle(g, LIST_WEAPONS, 0)); // ...and back: the Shield goes
    EXPECT_FALSE(c.specialItems[0].equipped);
    g.rules.dualWield = 1;
    ASSERT_TRUE(equipToggle(g, LIST_WEAPONS, 1));
    ASSERT_TRUE(equipToggle(g, LIST_WEAPONS, 2));
    EXPECT_TRUE(c.weapons[1].equipped && c.weapons[2].equipped);
    // Holding two one-handed weapons, equipping the Shield leaves exactly one of them equipped.
    ASSERT_TRUE(equipToggle(g, LIST_SPECIAL, 0)); // two one-handed weapons: one goes
    EXPECT_TRUE(c.specialItems[0].equipped);
    EXPECT_EQ(int(c.weapons[1].equipped) + int(c.weapons[2].equipped), 1);
}

// Taking armour off: the generous method lowers only the maximum; the other
// lowers both, never below 1.
TEST_F(InventoryTest, ArmourRemovalMethods) {
    Character& c = g.character;
    // Every entry in bonuses adds 4 EP, so removing the item lowers the maximum from 30 to 26.
    Item mail = makeItem(50, "Chainmail Waistcoat", ITEM_SPECIAL);
    for (ItemBonus& b : mail.bonuses)
        b.epBonus = 4;
    // armorRemoval 1 keeps current Endurance at 20, while 0 lowers it by the same 4, to 16.
    for (int removal : {1, 0}) {
        g.rules.armorRemoval = removal;
        c.specialItems = {mail};
        c.epMax = 30;
        c.epCur = 20;
        ASSERT_TRUE(removeItemAt(g, LIST_SPECIAL, 0));
        EXPECT_EQ(c.epMax, 26);
        EXPECT_EQ(c.epCur, removal == 1 ? 20 : 16);
    }
    // The loop left armorRemoval at 0, so current Endurance also falls. 3 minus 4 is held at 1.
    c.specialItems = {mail};
    c.epMax = 30;
    c.epCur = 3;
    ASSERT_TRUE(removeItemAt(g, LIST_SPECIAL, 0));
    EXPECT_EQ(c.epCur, 1);
}

// Options that open or close a door for the player: "EXTRA_STORAGE:" opens
// storage at the start of a book that does not forbid it, and the archery
// contest's "ALLOW_ALETHER:" keeps the COMBAT SKILL potion in its bottle.
TEST_F(InventoryTest, StorageAndAletherFollowTheirOptions) {
    Character& c = g.character;
    cat.books[1].storageAccess = 0;  // book 2: only with the house rule
    cat.books[2].storageAccess = -1; // book 3: never
    for (int extra : {0, 1}) {
        g.rules.extraStorage = extra;
        c.completedOpeningSection = false;
        c.onBook = 2;
        EXPECT_EQ(storageOpen(g, cat), extra == 1);
        c.onBook = 3;
        EXPECT_FALSE(storageOpen(g, cat)) << "the book forbids it";
        c.onBook = 5;
        EXPECT_TRUE(storageOpen(g, cat));
        c.completedOpeningSection = true; // only at the start of the book
        EXPECT_FALSE(storageOpen(g, cat));
    }

    Item alether = makeItem(26, "Potion of Alether", ITEM_BACKPACK);
    alether.potion = true;
    alether.csBoost = 2;
    // At book 6, section 26, with allowAlether off, the Alether is refused and kept. With it on,
    // the potion is used and leaves the Backpack.
    c.onBook = 6;
    c.onSection = 26;
    g.combat.potionsAllowed = true;
    g.rules.allowAlether = false;
    c.backpackItems = {alether};
    EXPECT_FALSE(useItem(g, LIST_BACKPACK, 0));
    ASSERT_EQ(g.messages.pending.size(), 1u);
    EXPECT_EQ(g.messages.pending.front().title, "Cannot use this Item");
    g.messages.pending.clear();
    EXPECT_EQ(c.backpackItems.size(), 1u);
    g.rules.allowAlether = true;
    EXPECT_TRUE(useItem(g, LIST_BACKPACK, 0));
    EXPECT_TRUE(c.backpackItems.empty());
}
