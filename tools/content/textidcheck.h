// The text-id check: every text id the game's code asks the message tables
// for must be in the generated tables, and no key bar entry may be given a
// text id where it shows its text as is (the player would read the id).
//
//   auto uses = FindTextIdUsesInTree(sourceRoot + "/prog");
//   for (const std::string& file : GameMessageFiles())
//     problems = TextIdProblems(uses, GameMessageTextIds(file));
#pragma once

#include <string>
#include <vector>

#include "messagefilebuilder.h"

namespace testsupport {

struct TextIdUse {
  std::string id;
  std::string file;
  int line = 0;
  // Given as the shown text of a key bar entry ("AddKey(key, \"id\")"),
  // not looked up.
  bool shownAsText = false;
};

// The string literals looked up by text id (kxGetText, kxGetAltText,
// kxFindMessage, kxUiVsOnlineShowGuideText) and those given as a key bar
// entry's text, in one source file's text.
std::vector<TextIdUse> FindTextIdUses(const std::string& source, const std::string& file);
// The same over every .cpp and .h file below `root`, in path order.
std::vector<TextIdUse> FindTextIdUsesInTree(const std::string& root);

// The text ids the generated tables show: the tutorial pages, the guide's
// speakers and lines, the command list's and the term list's rows, and the
// battle-win line the result window shows for each fighter.
std::vector<TextIdUse> GeneratedTableTextIdUses();

// One line per fault, "file:line: ..." : a looked-up id the table lacks, or
// a table id shown as the key bar's text.
std::vector<std::string> TextIdProblems(const std::vector<TextIdUse>& uses, const std::vector<std::string>& tableIds);

// One line per text id that two records of one message table give
// different texts (or alternative texts): the game reads one of them, so
// two screens showing the id would not read alike. An id given twice with
// the same text is no fault.
std::vector<std::string> MessageIdConflicts(const std::vector<MessageRecordSpec>& records);

}  // namespace testsupport
