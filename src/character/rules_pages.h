// The rules screen as the player meets it, without a window: five pages of
// option rows, each with its label, the name of its current value and what
// it does; the presets and their tooltips; what may be changed when. The
// window and the text player both edit the campaign's rules through these.
#pragma once

#include "character/rule_options.h"

#include <string>
#include <vector>

constexpr int RULES_PAGE_COUNT = 5;

extern const char* const RULES_STAR_NOTE;    // "(Rules marked * can still be changed ...)"
extern const char* const RULES_PREVIOUS_TIP; // "Switch to previous Gameplay Rules page"
extern const char* const RULES_NEXT_TIP;     // "Switch to next Gameplay Rules page"
extern const char* const RULES_ACCEPT_TIP;   // "Accept the current Gameplay settings ..."
extern const char* const RULES_BY_THE_BOOK_TIP;
extern const char* const RULES_HARDCORE_TIP;
extern const char* const RULES_PRODIGY_TIP;
extern const char* const RULES_CUSTOM_TIP;

enum class RulesPreset { ByTheBook, Hardcore, Prodigy, Custom };

// The option indices (into ruleOptionInfos()) shown on page 0..4, top to bottom.
const std::vector<int>& rulesPage(int page);
// "1/5" for page 0.
std::string rulesPageLabel(int page);
// The row's caption: the option's label, and for options that share a label
// (a group of switches) the part that tells them apart ("... Mindblast").
std::string ruleRowCaption(int option);
// The current value by name ("Roll", "Keep", "Strict", "Yes"...).
std::string ruleValueName(int option, int value);
// What the option does, for the row's tooltip.
std::string ruleDescription(int option);

// The set in force, as the screen highlights it.
RulesPreset presetOf(const RuleOptions& rules);
void applyRulesPreset(RuleOptions& rules, RulesPreset preset);

// May this option change now? Before the campaign only in a set of one's own
// (`custom`); during it only the options marked "*".
bool canChangeRule(int option, bool campaignBegun, bool custom);
// Steps the option to its next value (wrapping round). False when it may not
// change now.
bool stepRule(RuleOptions& rules, int option, bool campaignBegun, bool custom);
