/*
 * Saves and loads a fight as keyed text blocks closed by END: the combat's own keys, then one
 * nested block per enemy, its progress counters, and one nested block per modifier. Each reader
 * resets its target, skips any token it does not know, keeps numbers within fixed ranges, and
 * returns true only when it reaches END. A file that ends first gives false, with whatever was
 * read so far left in place. Writers try every write even after one fails and report whether all
 * of them succeeded.
 */
#include "combat/combat_record.h"

#include "fs/data_file.h"
#include "fs/record_fields.h"
#include "script/script_io.h"

using namespace scriptio;

namespace {

// Any nonzero number reads as set, so a saved 1 and a hand-edited 5 both give true.
bool readFlag(DataFile& file) { return readInt(file) != 0; }

// Ranges of a fight's numbers, as wide as the hero's own: a damaged save or
// script cannot make the rounds' sums, products and counters overflow.
constexpr int MAX_SCORE = 9999;
constexpr int MAX_COUNTER = 999999;

// Scores and losses are held to ±9999, for example the CS, EP, VALUE and the round's losses.
// Counters, kinds, ids and rounds are held to the wider ±999999.
int readScore(DataFile& file) {
    return readNumber(file, -MAX_SCORE, MAX_SCORE);
}
int readCounter(DataFile& file) {
    return readNumber(file, -MAX_COUNTER, MAX_COUNTER);
}

} // namespace

// Starts from a default EnemyRecord, so any key the block leaves out keeps its default. Returns
// true only at END; running out of file gives false.
bool readEnemy(DataFile& file, EnemyRecord& e) {
    e = EnemyRecord();
    std::string token;
    while (readValue(file, token)) {
        if (token == "END") return true;
        if (token == "NAME:") {
            e.name = emptyIfBlank(lineValue(file));
            if (e.name.empty()) e.name = "Enemy"; // a plate with no name reads badly
        } else if (token == "DESCRIPTOR:") {
            e.descriptor = emptyIfBlank(lineValue(file));
        } else if (token == "CS:") {
            e.cs = readScore(file);
        } else if (token == "EP:") {
            e.ep = readScore(file);
        } else if (token == "IMMUNETOMB:") {
            e.immuneToMindblast = readFlag(file);
        } else if (token == "IMMUNETOPS:") {
            e.immuneToPsiSurge = readFlag(file);
        } else if (token == "IMMUNETOKS:") {
            e.immuneToVaelSurge = readFlag(file);
        } else if (token == "SUSCEPT_MB:") {
            e.susceptibleToMindblast = readFlag(file);
        } else if (token == "SUSCEPT_PS:") {
            e.susceptibleToPsiSurge = readFlag(file);
        } else if (token == "SUSCEPT_KS:") {
            e.susceptibleToVaelSurge = readFlag(file);
        } else if (token == "EPBUTTONID:") {
            e.epButtonId = readCounter(file);
        }
    }
    return false;
}

// The block is written one level deeper than its combat. blankIfEmpty on write pairs with
// emptyIfBlank on read, so an empty descriptor comes back empty.
bool writeEnemy(int level, DataFile& file, const EnemyRecord& e) {
    std::string text;
    keyLine(text, "NAME: ", blankIfEmpty(e.name));
    keyLine(text, "DESCRIPTOR: ", blankIfEmpty(e.descriptor));
    keyLine(text, "CS: ", e.cs);
    keyLine(text, "EP: ", e.ep);
    keyLine(text, "IMMUNETOMB: ", flag(e.immuneToMindblast));
    keyLine(text, "IMMUNETOPS: ", flag(e.immuneToPsiSurge));
    keyLine(text, "IMMUNETOKS: ", flag(e.immuneToVaelSurge));
    keyLine(text, "SUSCEPT_MB: ", flag(e.susceptibleToMindblast));
    keyLine(text, "SUSCEPT_PS: ", flag(e.susceptibleToPsiSurge));
    keyLine(text, "SUSCEPT_KS: ", flag(e.susceptibleToVaelSurge));
    keyLine(text, "EPBUTTONID: ", e.epButtonId);
    text += "END\n";
    return writeText(level + 1, file, text);
}

// Like readEnemy, the modifier starts from its defaults, and only END gives true. A failed
// condition list ends the read at once with false.
bool readModifier(DataFile& file, CombatModifier& m, const ConditionTypes& types) {
    m = CombatModifier();
    std::string token;
    while (readValue(file, token)) {
        if (token == "END") {
            // Only the rules give a modifier an item: a saved fight's rule
            // modifiers are rebuilt, not doubled, when it goes on.
            m.ruleBuilt = m.fromEqWeap >= 0 || m.exclWeaponId != 0;
            return true;
        }
        if (token == "NAME:") {
            m.name = emptyIfBlank(lineValue(file));
        } else if (token == "VALUE:") {
            m.value = readScore(file);
        } else if (token == "EQUATION:") {
            m.equation = emptyIfBlank(lineValue(file));
        } else if (token == "AFFECT_WHAT:") {
            m.affectWhat = readCounter(file);
        } else if (token == "AFFECT_ENEMY:") {
            m.affectEnemy = readFlag(file);
        } else if (token == "LENGTH_OF_EFFECT:") {
            m.lengthOfEffect = readCounter(file);
        } else if (token == "BEGIN_ON_ROUND:") {
            m.beginOnRound = readCounter(file);
        } else if (token == "CONDITIONS:") {
            // The key is followed by a count, then that many conditions. They are read with the
            // caller's condition types.
            if (!readConditionList(file, readInt(file), m.conditions, types)) return false;
        } else if (token == "EXCL_WEAPON_ID:") {
            m.exclWeaponId = readCounter(file);
        } else if (token == "FROM_EQ_WEAP:") {
            m.fromEqWeap = readCounter(file);
        }
    }
    return false;
}

// Writes the keyed lines, then the conditions the CONDITIONS count announces, then END, all one
// level inside the caller's level. Each write is done before `&& ok`, so a failed write does not
// skip the rest.
bool writeModifier(int level, DataFile& file, const CombatModifier& m, bool combatStarted) {
    const int inner = level + 1;
    std::string text;
    keyLine(text, "NAME: ", blankIfEmpty(m.name));
    keyLine(text, "VALUE: ", m.value);
    keyLine(text, "EQUATION: ", blankIfEmpty(m.equation));
    keyLine(text, "AFFECT_WHAT: ", m.affectWhat);
    keyLine(text, "AFFECT_ENEMY: ", flag(m.affectEnemy));
    keyLine(text, "LENGTH_OF_EFFECT: ", m.lengthOfEffect);
    keyLine(text, "BEGIN_ON_ROUND: ", m.beginOnRound);
    keyLine(text, "CONDITIONS: ", static_cast<int>(m.conditions.size()));
    bool ok = writeText(inner, file, text);
    ok = writeConditionList(inner, file, m.conditions) && ok;
    // Weapon modifiers are added by the rules once the fight is on; a script's
    // own modifiers never carry these keys.
    if (combatStarted) {
        // These keys sit one level deeper than the other modifier keys. readModifier accepts them
        // wherever they appear before END.
        ok = writeText(inner + 1, file,
                       "EXCL_WEAPON_ID: " + std::to_string(m.exclWeaponId) + "\n") &&
             ok;
        ok = writeText(inner + 1, file, "FROM_EQ_WEAP: " + std::to_string(m.fromEqWeap) + "\n") &&
             ok;
    }
    return writeText(inner, file, "END\n") && ok;
}

// c.reset() clears any earlier fight first, so a load never merges with the record already held.
bool readCombat(DataFile& file, CombatRecord& c, const ConditionTypes& types) {
    c.reset();
    std::string token;
    while (readValue(file, token)) {
        if (token == "END") return true;
        if (token == "COMBAT_TITLE:") {
            c.title = emptyIfBlank(lineValue(file));
        } else if (token == "SPECIAL:") {
            c.specialType = readCounter(file);
        } else if (token == "UNARMED_X:") {
            c.unarmed = readCounter(file);
        } else if (token == "POTIONS_ARE_ALLOWED:") {
            c.potionsAllowed = readFlag(file);
        } else if (token == "ENEMIES:") {
            // A corrupt count cannot force more than MAX_RECORD_LIST blocks. The loop also stops
            // early when the record's END comes before the count is used up.
            const int count = boundedCount(readInt(file), MAX_RECORD_LIST);
            for (int i = 0; i < count && !atRecordEnd(file); ++i) {
                EnemyRecord e;
                const bool complete = readEnemy(file, e);
                // The enemy is stored even when its block is incomplete, so a failed load still
                // keeps what it read.
                c.enemies.push_back(std::move(e));
                if (!complete) return false;
            }
        } else if (token == "ON_ENEMY_NUMBER:") {
            c.currentEnemy = readCounter(file);
        } else if (token == "ROUNDS_FINISHED:") {
            c.roundsFinished = readCounter(file);
        } else if (token == "COMBAT_IS_STARTED:") {
            c.started = readFlag(file);
        } else if (token == "WON:") {
            c.won = readFlag(file);
        } else if (token == "ENEMY_EP_LOST:") {
            c.enemyEpLost = readCounter(file);
        } else if (token == "GS_EP_LOST:") {
            c.heroEpLost = readCounter(file);
        } else if (token == "GS_EP_LOSS:") {
            c.heroLoss = readScore(file);
        } else if (token == "EN_EP_LOSS:") {
            c.enemyLoss = readScore(file);
        } else if (token == "USED_CS_BOOSTER:") {
            c.usedCsBooster = readFlag(file);
        } else if (token == "USED_ADGANA:") {
            c.usedAdgana = readFlag(file);
        } else if (token == "MODIFIERS:") {
            const int count = boundedCount(readInt(file), MAX_RECORD_LIST);
            for (int i = 0; i < count && !atRecordEnd(file); ++i) {
                CombatModifier m;
                const bool complete = readModifier(file, m, types);
                // As with enemies, a partial modifier is kept before the read gives up.
                c.modifiers.push_back(std::move(m));
                if (!complete) return false;
            }
        }
    }
    return false;
}

bool writeCombat(int level, DataFile& file, const CombatRecord& c) {
    // Without enemies there is no fight to keep, so only an empty COMBAT block is written. Reading
    // it back gives the reset record.
    if (c.enemies.empty()) return writeText(level, file, "COMBAT\nEND\n");
    std::string text = "COMBAT\n";
    keyLine(text, "COMBAT_TITLE: ", blankIfEmpty(c.title));
    keyLine(text, "SPECIAL: ", c.specialType);
    keyLine(text, "UNARMED_X: ", c.unarmed);
    keyLine(text, "POTIONS_ARE_ALLOWED: ", flag(c.potionsAllowed));
    keyLine(text, "ENEMIES: ", static_cast<int>(c.enemies.size()));
    bool ok = writeText(level, file, text);
    // The enemy blocks go between the ENEMIES count and the progress keys, matching the order
    // readCombat expects. readCombat itself accepts any key order.
    for (const EnemyRecord& e : c.enemies)
        ok = writeEnemy(level, file, e) && ok;
    text.clear();
    keyLine(text, "ON_ENEMY_NUMBER: ", c.currentEnemy);
    keyLine(text, "ROUNDS_FINISHED: ", c.roundsFinished);
    keyLine(text, "COMBAT_IS_STARTED: ", flag(c.started));
    keyLine(text, "WON: ", flag(c.won));
    keyLine(text, "ENEMY_EP_LOST: ", c.enemyEpLost);
    keyLine(text, "GS_EP_LOST: ", c.heroEpLost);
    keyLine(text, "GS_EP_LOSS: ", c.heroLoss);
    keyLine(text, "EN_EP_LOSS: ", c.enemyLoss);
    keyLine(text, "USED_CS_BOOSTER: ", flag(c.usedCsBooster));
    keyLine(text, "USED_ADGANA: ", flag(c.usedAdgana));
    keyLine(text, "MODIFIERS: ", static_cast<int>(c.modifiers.size()));
    ok = writeText(level, file, text) && ok;
    for (const CombatModifier& m : c.modifiers)
        ok = writeModifier(level, file, m, c.started) && ok;
    return writeText(level, file, "END\n") && ok;
}
