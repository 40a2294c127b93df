#include "textidcheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "battle/duelmanager/kxduelspeakingline.h"
#include "battlecommonbuilder.h"
#include "commandlistbuilder.h"
#include "fightertablebuilder.h"
#include "guidecharparambuilder.h"
#include "tutorialparambuilder.h"

namespace testsupport {

namespace {

int LineOf(const std::string& source, size_t offset) {
  return 1 + static_cast<int>(std::count(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// Each match of `pattern` in `source`, as std::sregex_iterator finds them:
// every match starts at one of `words`, so the pattern is tried only where
// one stands instead of at every character of the file.
template <typename Found>
void EachMatch(const std::string& source, const std::regex& pattern, std::initializer_list<const char*> words,
               Found found) {
  size_t from = 0;
  while (from < source.size()) {
    size_t at = std::string::npos;
    for (const char* word : words) at = std::min(at, source.find(word, from));
    if (at == std::string::npos) return;
    std::smatch match;
    const auto flags = at > 0 ? std::regex_constants::match_continuous | std::regex_constants::match_prev_avail
                              : std::regex_constants::match_continuous;
    if (std::regex_search(source.begin() + static_cast<std::ptrdiff_t>(at), source.end(), match, pattern, flags) &&
        match.length(0) > 0) {
      found(match[1].str(), at);
      from = at + static_cast<size_t>(match.length(0));
    } else {
      from = at + 1;
    }
  }
}

}  // namespace

std::vector<TextIdUse> FindTextIdUses(const std::string& source, const std::string& file) {
  // A look-up by a literal id, and a literal given to a key bar entry as its
  // shown text (the id pattern only: entries with real words pass).
  static const std::regex lookUp(
      R"(\b(?:kxGetText|kxGetAltText|kxFindMessage|kxUiVsOnlineShowGuideText)\s*\(\s*"([^"\\]+)\")");
  static const std::regex shown(R"(\bAddKey\s*\(\s*[^,()]+,\s*"([A-Za-z][A-Za-z0-9]*_[A-Za-z0-9_]+)\"\s*\))");
  // A window's or dialog's message by a literal id, and a named constant
  // that holds a message's id ("kWelcomeMessage", "kTutorialEndText"): a
  // window opened with an id the tables lack stands empty.
  static const std::regex message(R"(\b(?:SetMessageById|SetTitleById|SetYesNoMessage)\s*\(\s*"([^"\\]+)\")");
  static const std::regex named(
      R"(\bconstexpr\s+const\s+char\s*\*\s*k\w*(?:Text|Message)\s*=\s*"([A-Za-z][A-Za-z0-9]*_[A-Za-z0-9_]+)\")");
  std::vector<TextIdUse> uses;
  auto add = [&](bool raw) {
    return [&, raw](std::string id, size_t at) { uses.push_back({std::move(id), file, LineOf(source, at), raw}); };
  };
  EachMatch(source, lookUp, {"kxGetText", "kxGetAltText", "kxFindMessage", "kxUiVsOnlineShowGuideText"}, add(false));
  EachMatch(source, shown, {"AddKey"}, add(true));
  EachMatch(source, message, {"SetMessageById", "SetTitleById", "SetYesNoMessage"}, add(false));
  EachMatch(source, named, {"constexpr"}, add(false));
  std::sort(uses.begin(), uses.end(), [](const TextIdUse& a, const TextIdUse& b) { return a.line < b.line; });
  return uses;
}

std::vector<TextIdUse> FindTextIdUsesInTree(const std::string& root) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<TextIdUse> uses;
  for (const fs::path& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    for (TextIdUse& use : FindTextIdUses(text.str(), fs::relative(path, root).generic_string()))
      uses.push_back(std::move(use));
  }
  return uses;
}

std::vector<TextIdUse> GeneratedTableTextIdUses() {
  std::vector<TextIdUse> uses;
  auto add = [&uses](const std::string& id, const char* table) {
    if (!id.empty()) uses.push_back({id, table, 0, false});
  };
  for (const std::string& id : TutorialParamBuilder::SyntheticTextIds()) add(id, "TutorialParam");
  const GuideCharParamBuilder guide = GameGuideTable();
  for (const GuideCharRow& row : guide.Rows())
    for (const auto& [speaker, line] : row.lines) {
      add(speaker, GuideCharParamBuilder::kChunkName);
      add(line, GuideCharParamBuilder::kChunkName);
    }
  for (const CommandListRecord& rec : SyntheticCommandList("")) {
    add(rec.name, "CommandListParam");
    add(rec.notation, "CommandListParam");
    add(rec.description, "CommandListParam");
  }
  for (const SyntheticFighterSpec& fighter : SyntheticFighters())
    for (const CommandListRecord& rec : SyntheticCommandList(fighter.code)) add(rec.notation, "CommandListParam");
  // The result window's battle-win line of every fighter: its pair's line
  // of the speaking-line table, else its own.
  for (const SyntheticFighterSpec& fighter : SyntheticFighters()) {
    char line[64];
    kxFormatVoiceLineName(3, fighter.code.c_str(), line, sizeof line);
    add(line, "SpeakingLineParam");
  }
  for (const SpeakingLineRecord& record : SyntheticSpeakingLines())
    for (const std::string& line : record.lines)
      if (record.kind == 3) add(line, "SpeakingLineParam");
  for (const TermListRecord& rec : SyntheticTermList()) {
    add(rec.name, "TermListParam");
    add(rec.subText, "TermListParam");
    add(rec.content, "TermListParam");
  }
  return uses;
}

std::vector<std::string> TextIdProblems(const std::vector<TextIdUse>& uses, const std::vector<std::string>& tableIds) {
  const std::set<std::string> table(tableIds.begin(), tableIds.end());
  std::vector<std::string> problems;
  for (const TextIdUse& use : uses) {
    const bool known = table.count(use.id) != 0;
    const std::string where = use.file + ":" + std::to_string(use.line) + ": ";
    if (use.shownAsText && known)
      problems.push_back(where + "the text id \"" + use.id + "\" is shown as the key's text; look it up");
    else if (!use.shownAsText && !known)
      problems.push_back(where + "no message has the text id \"" + use.id + "\"");
  }
  return problems;
}

std::vector<std::string> MessageIdConflicts(const std::vector<MessageRecordSpec>& records) {
  std::vector<std::string> problems;
  std::map<std::string, const MessageRecordSpec*> first;
  const auto shown = [](const std::optional<std::string>& text) {
    return text.has_value() ? "\"" + *text + "\"" : "none";
  };
  for (const MessageRecordSpec& record : records) {
    const auto [at, added] = first.emplace(record.id, &record);
    if (added) continue;
    const MessageRecordSpec& before = *at->second;
    if (before.text == record.text && before.altText == record.altText) continue;
    problems.push_back("text id \"" + record.id + "\" is given twice: " + shown(before.text) + " and " +
                       shown(record.text));
  }
  return problems;
}

}  // namespace testsupport
