// The saves of the text player: the same user folder, profile list and files
// as the window, so that a game saved by one is resumed by the other.
#pragma once

#include <string>

struct Catalogues;
struct GameState;

// Makes the user folder the write folder, puts it in front of the data, and
// binds the game to the active profile of the profile list. False when there
// is no writable user folder (the game is then played without saves).
// `notice` tells the player of a profile list that needed mending.
bool openUserSaves(GameState& g, std::string& notice);
// Loads the profile's resume save when there is one that can be read; when
// it cannot be read (it is kept as it is), the save of the start of its book.
// `notice` tells the player, at once, of a save that needed mending or could
// not be read; empty otherwise.
bool resumeSavedGame(GameState& g, const Catalogues& cat, std::string& notice);
// After a resume save that could not be read and no start-of-book save: the
// campaign's hero at the start of his book, as the window goes on. False when
// there is no campaign to go on with (a new game begins).
bool campaignAfterUnreadableSave(GameState& g, const Catalogues& cat, std::string& notice);
// The resume save as play stops; a line for the player says where it went.
bool saveGameAsPlayStops(GameState& g, std::string& report);
// A random draw begins (the pending-result file) and ends (the resume save,
// then the file goes). The report is empty when nothing was saved.
void drawStarts(GameState& g, const char* kind);
std::string drawEnds(GameState& g);
// A combat's file stands from its first round to its end; each round that
// leaves the combat under way is kept by the resume save alone.
void roundStarts(GameState& g);
std::string roundEnds(GameState& g);
