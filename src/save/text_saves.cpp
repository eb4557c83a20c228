/*
 * Runs the text player's saves over the same user folder and profile list as the window.
 * openUserSaves must come first, because every later call reads g.campaign.profile.
 * resumeSavedGame and campaignAfterUnreadableSave choose where play goes on, and
 * saveGameAsPlayStops writes the resume save at the end. The draw and round hooks keep a
 * pending-result file while a draw or combat is open, and turn it into a resume save once it is
 * resolved. Notices and reports come as bracketed lines.
 */
#include "save/text_saves.h"

#include "app/game_state.h"
#include "book/random_table_pending.h"
#include "character/inventory.h"
#include "fs/file_system.h"
#include "fs/vfs.h"
#include "save/profiles.h"
#include "save/save_files.h"
#include "script/section_combat.h"

#include <algorithm>
#include <string>

namespace {

// The window's message as lines of the terminal.
std::string asLines(const std::string& text) {
    // Backticks become spaces and the whole is bracketed, so "Fixed`two slots" gives "(Fixed two
    // slots)".
    std::string out = text;
    std::replace(out.begin(), out.end(), '`', ' ');
    return "(" + out + ")";
}

} // namespace

bool openUserSaves(GameState& g, std::string& notice) {
    notice.clear();
    FileSystemPaths paths;
    if (!establishFolders(paths)) return false;
    // The user folder hides the program's copies, as in the window.
    vfsMountFirst(paths.userFolder, "");
    ProfileList list;
    loadProfiles(list);
    const std::string mended = settleDamagedProfiles(list, paths);
    if (!mended.empty()) notice = asLines(mended);
    // A stored index out of range is pulled back into 0..PROFILE_COUNT-1, and the campaign counts
    // profiles from 1, so index 0 becomes profile 1.
    const int active = std::clamp(list.active, 0, PROFILE_COUNT - 1);
    g.campaign.profile = active + 1;
    g.campaign.profileName = list.slots[static_cast<size_t>(active)].name;
    installResumeSaveHook();
    return true;
}

bool resumeSavedGame(GameState& g, const Catalogues& cat, std::string& notice) {
    notice.clear();
    bool accepted = true; // the text player shows no licence page
    ResumeData data;
    const LoadResult r = readResumeFile(g, cat, g.campaign.profile, false, data);
    if (r == LoadResult::Loaded) {
        finishResumeLoad(g, cat, g.campaign.profile, false, data, accepted);
        if (data.repairs > 0) notice = asLines(repairedSaveText(data));
        return true;
    }
    // Any result other than Loaded or Damaged returns false with an empty notice.
    if (r != LoadResult::Damaged) return false;
    // The save of the start of the book, when it can be read, is where the
    // campaign goes on; the unreadable save stays as it is.
    ResumeData start;
    if (vfsExists(sectionOnePath(g.campaign.profile)) &&
        readResumeFile(g, cat, g.campaign.profile, true, start) == LoadResult::Loaded) {
        finishResumeLoad(g, cat, g.campaign.profile, true, start, accepted);
        notice = asLines(unreadableSaveText(true));
        return true;
    }
    notice = asLines(unreadableSaveText(false));
    return false;
}

bool campaignAfterUnreadableSave(GameState& g, const Catalogues& cat, std::string& notice) {
    // Goes on only when the resume save was marked unreadable and the campaign file loads.
    if (!g.campaign.resumeUnreadable || !loadCampaign(g, cat, g.campaign.profile, 0)) return false;
    notice = asLines(unreadableSaveText(true));
    return true;
}

bool saveGameAsPlayStops(GameState& g, std::string& report) {
    if (g.rules.allowMidSaves) {
        report = "(your rules save by hand only: nothing was saved)";
        return false;
    }
    if (g.campaign.resumeUnreadable) {
        report = "(your saved game could not be read and is kept as it is: this game was not "
                 "saved)";
        return false;
    }
    settleMealsOnStop(g); // the hunger of the page is not left behind
    if (!saveResume(g, g.campaign.profile, false)) {
        report = "(the game could not be saved)";
        return false;
    }
    const Character& c = g.character;
    report = "(game saved: book " + std::to_string(c.onBook) + ", section " +
             std::to_string(c.onSection) + ", draws " + std::to_string(g.random.draws) + ")";
    return true;
}

void drawStarts(GameState& g, const char* kind) {
    writePendingResult(g.campaign.profile, g, kind);
}

namespace {

std::string savedReport(const GameState& g) {
    const Character& c = g.character;
    return "(game saved: book " + std::to_string(c.onBook) + ", section " +
           std::to_string(c.onSection) + ", draws " + std::to_string(g.random.draws) + ")";
}

} // namespace

std::string drawEnds(GameState& g) {
    drawResolved(g, g.campaign.profile);
    // No report when hand saves are the rule, or when the pending file still stands after
    // drawResolved.
    if (g.rules.allowMidSaves || pendingResultExists(g.campaign.profile)) return "";
    return savedReport(g);
}

void roundStarts(GameState& g) {
    // Writes the file when no combat has started yet, or when the file has gone; once a started
    // combat has its file, later rounds leave it as it is.
    if (!g.combat.started || !pendingResultExists(g.campaign.profile))
        drawStarts(g, PENDING_COMBAT);
}

std::string roundEnds(GameState& g) {
    // A round that ended the combat resolves it like any draw; a round that leaves it under way
    // only rewrites the resume save.
    if (!combatUnderWay(g)) return drawEnds(g);
    if (g.rules.allowMidSaves || !saveResume(g, g.campaign.profile, false)) return "";
    return savedReport(g);
}
