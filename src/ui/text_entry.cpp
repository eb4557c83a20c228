/*
 * Starts, edits and closes the single TextEntry. Each begin call resets the entry through start,
 * seeds the text from its target, then opens it, which turns on key translation and asks for the
 * popup. entryKey applies one key press at a time. closeEntry writes the text back on a commit,
 * turns translation off, and hands control either to the starting button's effects or to the
 * screen's commit or cancel callback.
 */
#include "ui/text_entry.h"

#include "fs/data_file.h"
#include "ui/button.h"

#include <SDL/SDL.h>

namespace {

// With no hook installed, SDL's own translation switch is used.
void turnUnicode(TextEntry& e, bool on) {
    if (e.setUnicode)
        e.setUnicode(on);
    else
        SDL_EnableUNICODE(on ? 1 : 0);
}

void start(TextEntry& e, const std::string& prompt, Button* button, int window, int id) {
    // The four hooks are saved because the reset below wipes every field, and without them the
    // popup and reports would stop after the first entry.
    std::function<void(TextEntry&)> show = e.showPopup;
    std::function<void(int, int)> report = e.reportCommit;
    std::function<void(int, int)> cancel = e.reportCancel;
    std::function<void(bool)> unicode = e.setUnicode;
    // An entry still open is dropped: its button stops waiting, but its effects do not run and no
    // commit or cancel report is made.
    if (e.active && e.button) e.button->awaitingEntry = false; // one entry at a time
    e = TextEntry{};
    e.showPopup = show;
    e.reportCommit = report;
    e.reportCancel = cancel;
    e.setUnicode = unicode;
    e.prompt = prompt;
    e.button = button;
    // The callback ids are kept only when there is no button, so a button-started entry keeps both
    // ids at -1.
    if (button) {
        button->awaitingEntry = true;
    } else {
        e.callbackWindow = window;
        e.callbackId = id;
    }
}

void open(TextEntry& e) {
    e.active = true;
    turnUnicode(e, true);
    if (e.showPopup) e.showPopup(e);
}

// The number rules after every key: the limit, then the canonical decimal form.
void normaliseNumber(TextEntry& e) {
    long long v = parseInt(e.text);
    // The limit is applied before the sign rule; with a limit of 50, "123" becomes "50".
    if (e.limit >= 0 && v > e.limit) v = e.limit;
    if (!e.allowNegative && v < 0) v = 0;
    e.text = std::to_string(v);
}

} // namespace

void beginNumberEntry(TextEntry& e, int* target, const std::string& prompt, int limit,
                      bool allowNegative, Button* button, int callbackWindow, int callbackId) {
    start(e, prompt, button, callbackWindow, callbackId);
    e.numeric = true;
    e.targetNumber = target;
    // Any negative limit is stored as -1, meaning no limit.
    e.limit = limit < 0 ? -1 : limit;
    e.allowNegative = allowNegative;
    int value = target ? *target : 0;
    e.text = (value < 0 && !allowNegative) ? "0" : std::to_string(value);
    open(e);
}

void beginTextEntry(TextEntry& e, std::string* target, const std::string& prompt, Button* button,
                    int callbackWindow, int callbackId, bool forbidBacktick) {
    start(e, prompt, button, callbackWindow, callbackId);
    e.targetText = target;
    e.forbidBacktick = forbidBacktick;
    e.text = target ? *target : "";
    // A longer target is cut to 200 characters before it is shown.
    if (e.text.size() > MAX_ENTRY_LENGTH) e.text.resize(MAX_ENTRY_LENGTH);
    open(e);
}

EntryKey entryKey(TextEntry& e, int sym, int unicode) {
    if (!e.active) return EntryKey::Ignored;
    if (sym == SDLK_ESCAPE) {
        closeEntry(e, false);
        return EntryKey::Cancelled;
    }
    if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
        closeEntry(e, true);
        return EntryKey::Committed;
    }
    EntryKey result = EntryKey::Typed;
    // Delete clears the whole text, not one character.
    if (sym == SDLK_DELETE) {
        e.text.clear();
    } else if (sym == SDLK_BACKSPACE) {
        if (!e.text.empty()) e.text.pop_back();
    } else if (unicode >= 32 && unicode <= 126) {
        char c = static_cast<char>(unicode);
        if (e.numeric) {
            if (c == '-') {
                if (e.allowNegative) {
                    // Minus flips the sign of the whole value instead of inserting a character, so
                    // "12" becomes "-12" and then "12" again.
                    long long v = -static_cast<long long>(parseInt(e.text));
                    e.text = std::to_string(v);
                }
            } else if (c >= '0' && c <= '9') {
                e.text += c;
            } else {
                result = EntryKey::Ignored;
            }
        } else if ((c == '`' && e.forbidBacktick) || e.text.size() >= MAX_ENTRY_LENGTH) {
            result = EntryKey::Ignored;
        } else {
            e.text += c;
        }
    } else {
        result = EntryKey::Ignored;
    }
    // This runs after every key that gets this far, including ignored ones and Delete.
    if (e.numeric) normaliseNumber(e);
    return result;
}

void closeEntry(TextEntry& e, bool commit) {
    // A second close does nothing, so no report is made twice.
    if (!e.active) return;
    e.active = false;
    if (commit) {
        if (e.numeric && e.targetNumber) *e.targetNumber = parseInt(e.text);
        if (!e.numeric && e.targetText) *e.targetText = e.text;
    }
    turnUnicode(e, false);
    if (e.button) {
        Button* b = e.button;
        // The entry lets go of the button before its effects run, so those effects can start a new
        // entry.
        e.button = nullptr;
        b->awaitingEntry = false;
        b->runEffects();
    } else if (commit && e.reportCommit) {
        e.reportCommit(e.callbackWindow, e.callbackId);
    } else if (!commit && e.reportCancel) {
        e.reportCancel(e.callbackWindow, e.callbackId);
    }
}
