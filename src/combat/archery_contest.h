// Book 6's archery contest is fought as a combat, but the arrows score points
// rather than wounds: while it runs the hero's ENDURANCE counter holds his
// contest points (as many as his rival starts with) and his real ENDURANCE
// waits aside as "Real EP", from which Psi-surge is paid. When the contest is
// decided, or the hero walks away from it, his real ENDURANCE comes back.
#pragma once

struct Character;
struct CombatRecord;

// The points each archer starts with: the rival's ENDURANCE before the first
// round.
int archeryContestPoints(const CombatRecord& combat);
// The contest has begun and is not yet decided.
bool archeryContestRunning(const CombatRecord& combat, const Character& hero);
// The rival has won: no more rounds are shot.
bool archeryContestLost(const CombatRecord& combat, const Character& hero);
// The first round: the real ENDURANCE is set aside and the points dealt.
void openArcheryContest(const CombatRecord& combat, Character& hero);
// The real ENDURANCE comes back, less what Psi-surge cost.
void closeArcheryContest(Character& hero);
// A flight is shot from a Bow in the hand: an equipped weapon, or weapon-like
// Special Item, of the bow class.
bool holdsBow(const Character& hero);
