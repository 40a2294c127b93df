#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gamedatafolder.h"
#include "textidcheck.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

TEST(TextIds, EveryIdTheCodeAndTheTablesAskForIsInEveryLanguageFolder) {
  std::vector<testsupport::TextIdUse> uses = testsupport::FindTextIdUsesInTree(QEL_SOURCE_ROOT "/prog");
  ASSERT_GT(uses.size(), 100u);
  const std::vector<testsupport::TextIdUse> tables = testsupport::GeneratedTableTextIdUses();
  ASSERT_GT(tables.size(), 50u);
  uses.insert(uses.end(), tables.begin(), tables.end());
  const std::vector<std::string> files = testsupport::GameMessageFiles();
  ASSERT_EQ(files.size(), 9u);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const std::vector<std::string> problems = testsupport::TextIdProblems(uses, testsupport::GameMessageTextIds(file));
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << Joined(problems);
  }
}

TEST(TextIds, NoIdOfAMessageTableHasTwoTexts) {
  const std::vector<std::string> files = testsupport::GameMessageFiles();
  ASSERT_EQ(files.size(), 9u);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const std::vector<std::string> problems = testsupport::MessageIdConflicts(testsupport::GameMessageTable(file));
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << Joined(problems);
  }
}

TEST(TextIds, TheConflictCheckFindsAnIdWithTwoTexts) {
  using testsupport::MessageRecordSpec;
  struct Case {
    const char* name;
    std::vector<MessageRecordSpec> records;
    size_t problems;
  } const cases[] = {
      {"distinct ids", {{"a_00", "One"}, {"a_01", "Two"}}, 0},
      {"the same text twice", {{"a_00", "One"}, {"a_00", "One"}}, 0},
      {"two texts", {{"a_00", "One"}, {"a_01", "Two"}, {"a_00", "Uno"}}, 1},
      {"a text and none", {{"a_00", "One"}, {"a_00", std::nullopt}}, 1},
      {"three texts", {{"a_00", "One"}, {"a_00", "Two"}, {"a_00", "Three"}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(testsupport::MessageIdConflicts(c.records).size(), c.problems);
  }
  const std::vector<std::string> one = testsupport::MessageIdConflicts({{"a_00", "One"}, {"a_00", "Uno"}});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0], "text id \"a_00\" is given twice: \"One\" and \"Uno\"");
}

TEST(TextIds, TheCheckFindsMissingIdsAndIdsShownAsText) {
  const std::vector<std::string> table = {"tips_show", "btlcmd_021"};
  struct Case {
    const char* source;
    size_t problems;
  } const cases[] = {
      {"bar->AddKey(18, kxGetText(\"tips_show\"));", 0},
      {"kxGetText(\"made_up_999\");", 1},
      {"kxGetAltText( \"made_up_998\" ); kxFindMessage(\"btlcmd_021\");", 1},
      {"keyHelp_->AddKey(18, \"btlcmd_021\");", 1},
      // Words, not an id, and an id the table lacks given as words.
      {"keyHelp_->AddKey(18, \"Back\"); keyHelp_->AddKey(2, \"not_an_id_here\");", 0},
      {"const char* id = \"made_up_997\"; kxGetText(id);", 0},
      // A window's message, and a named constant holding one.
      {"window->SetMessageById(\"made_up_996\", 1);", 1},
      {"static constexpr const char* kWelcomeMessage = \"made_up_995\";", 1},
      {"static constexpr const char* kEndText = \"tips_show\"; constexpr const char* kFile = \"a_b\";", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const std::vector<std::string> problems =
        testsupport::TextIdProblems(testsupport::FindTextIdUses(c.source, "x.cpp"), table);
    EXPECT_EQ(problems.size(), c.problems) << Joined(problems);
  }
  const std::vector<std::string> one =
      testsupport::TextIdProblems(testsupport::FindTextIdUses("\n\nkxGetText(\"made_up_999\");", "a/b.cpp"), table);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0], "a/b.cpp:3: no message has the text id \"made_up_999\"");
}

}  // namespace
