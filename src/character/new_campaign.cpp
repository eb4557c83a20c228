/*
 * Starts a campaign: it resets the hero, places him in the clamped book's tier, and drops pending
 * messages. openBookPages then clears the per-book rules and combat state.
 */
#include "character/new_campaign.h"

#include "app/game_state.h"
#include "character/character.h"

#include <algorithm>

void startNewCampaign(GameState& g, int book) {
    Character& c = g.character;
    resetCharacter(c);
    c.onBook = std::clamp(book, 1, 20);
    // Books 1-5 are TIER_VAEL, 6-12 TIER_DRAVIC and 13 on TIER_GRAND_MASTER; a book below 1
    // becomes 1.
    startCampaignInTier(c, c.onBook <= 5 ? TIER_VAEL : c.onBook <= 12 ? TIER_DRAVIC : TIER_GRAND_MASTER);
    // Questions, screens and picks of an earlier game do not carry over.
    g.messages.pending.clear();
    openBookPages(g);
}

void openBookPages(GameState& g) {
    const Character& c = g.character;
    g.rulesState = RulesState();
    g.rulesState.sectionStartEp = c.epCur;
    g.rulesState.mealsExpected = c.mealsEaten;
    ++g.rulesState.pageRevision;
    g.combat = CombatRecord();
    g.pendingSection = 0;
    g.pendingItem = -1;
    g.pendingCoins = 0;
    g.pendingBookComplete = false;
}
