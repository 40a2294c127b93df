// The battle result window and its record page over the generated result
// layouts: which parts a mode keeps, who is shown as the winner, what each
// total grade plays, how numbers are grouped, how rounds are listed and
// how far a long victory line is shrunk.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattleresultrecord.h"
#include "battle/ui/kxuibattleresult.h"
#include "battleoverlaybuilder.h"
#include "cmn/kxgame.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "messagefilebuilder.h"
#include "speakinglinebuilder.h"
#include "gamedatafolder.h"
#include "ui/kxmessagemanager.h"
#include "zokxhash.h"
#include "sound/kxsndsys.h"
#include "system/ui/draw/kxuifontapp.h"
#include "testfighter.h"
#include "tgbinloadsystem.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "animation/zokxanmbase.h"
#include "model/zokxclump.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiresourcemanager.h"
#include "kxpadinput.h"
#include "zokxsystem.h"
#include "system/message/kxspeakingline.h"
#include "system/message/kxspeakinglinemanager.h"

namespace {

class ResultSound : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  int32_t Play(int32_t id, int32_t) override {
    played.push_back(id);
    return -1;
  }
  int32_t PlayBgm(int32_t, int32_t cue, int32_t, float) override {
    cues.push_back(cue);
    return 1;
  }
  std::vector<int32_t> played, cues;
};

// A stand-in fighter with a fighter code of its own.
class CodedFighter : public testsupport::TestFighter {
 public:
  const char* GetCharaCode() const override { return code.empty() ? TestFighter::GetCharaCode() : code.c_str(); }
  std::string code;
};

class BattleResultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::InstallKernelManagers();
    for (const testsupport::GameDataFile& f : testsupport::BuildBattleResultFiles())
      ASSERT_TRUE(sys_.Write(f.path, f.bytes));
    kxFramework::Get().uiManager = &manager_;
    kxGame::Get().owned.uiObjectList = &list_;
    kxGame::Get().owned.duelManager = &duel_;
    kxBattleResultRecord::SetInstance(&result_);
    for (const char* path : {kxUiBattleResult::kFile, kxUiBattleResult::kTextFile}) {
      kxFramework::Get().uiResources->RequestLoad(path, nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path), 2u) << path;
    }
    for (int32_t side = 0; side < 2; ++side) {
      fighters_[side].SetSide(side);
      duel_.GetSideSlot(side).AddPlayer(&fighters_[side]);
      duel_.GetSideSlot(side).SetMaxLife(1000.0f);
      duel_.GetSideSlot(side).SetLife(1000.0f);
    }
    duel_.GetDuelParam().SetMode(1);
    duel_.GetDuelParam().GetRule().SetRoundCount(3);
    duel_.SetupJudge();
    kxSndSys::SetInstance(&sound_);
    savedMaker_ = kxUiObjectHelper::GetFontAppMaker();
    kxInstallFontAppMaker();
  }
  void TearDown() override {
    window_.reset();
    kxUiObjectHelper::SetFontAppMaker(savedMaker_);
    kxSndSys::SetInstance(nullptr);
    for (int32_t side = 0; side < 2; ++side) duel_.GetSideSlot(side).RemovePlayer(&fighters_[side]);
    list_.Clear();
    kxBattleResultRecord::SetInstance(nullptr);
    kxGame::Get().owned.duelManager = nullptr;
    kxGame::Get().owned.uiObjectList = nullptr;
    kxFramework::Get().uiManager = nullptr;
    testsupport::RemoveKernelManagers();
    testsupport::TgbinLoadSystem::WaitIdle();
  }
  // Side `winner` takes two rounds by knock-out.
  void WinMatch(int32_t winner) {
    kxDuelJudge& judge = duel_.GetJudge();
    for (int32_t round = 0; round < 2; ++round) {
      judge.BeginRound();
      judge.SetActive();
      fighters_[winner ^ 1].dead = true;
      judge.Update();
      fighters_[winner ^ 1].dead = false;
    }
  }
  kxUiBattleResult& Build(int32_t noDetail = 0) {
    window_ = std::make_unique<kxUiBattleResult>();
    window_->SetNoDetail(noDetail);
    window_->ResetState();
    return *window_;
  }

  testsupport::TgbinLoadSystem sys_;
  kxUiManager manager_;
  kxUiObjectList list_;
  kxDuelManager duel_;
  kxBattleResultRecord result_;
  CodedFighter fighters_[2];
  ResultSound sound_;
  std::unique_ptr<kxUiBattleResult> window_;
  kxUiObjectHelper::FontAppMaker savedMaker_ = nullptr;
};

TEST_F(BattleResultTest, TeamBattleAndMode5KeepTheFirstThreePartsAndCloseOnTheSecondFrame) {
  for (int32_t mode : {5, 13}) {
    SCOPED_TRACE(mode);
    duel_.GetDuelParam().SetMode(mode);
    kxUiBattleResult& window = Build(1);
    for (int32_t part = 0; part < 3; ++part) EXPECT_NE(window.GetPart(part), nullptr) << part;
    for (int32_t part = 3; part < kxUiBattleResult::kPartCount; ++part)
      EXPECT_EQ(window.GetPart(part), nullptr) << part;
    EXPECT_EQ(window.GetKeyHelp(), nullptr);
    EXPECT_FALSE(window.IsClosed()) << "the frame it is built";
    window.Ctrl();
    EXPECT_TRUE(window.IsClosed());
  }
  // Any other mode keeps every part and the key-help bar.
  duel_.GetDuelParam().SetMode(1);
  kxUiBattleResult& window = Build(0);
  for (int32_t part = 0; part < kxUiBattleResult::kPartCount; ++part) EXPECT_NE(window.GetPart(part), nullptr) << part;
  EXPECT_NE(window.GetKeyHelp(), nullptr);
  window.Ctrl();
  EXPECT_FALSE(window.IsClosed());
}

// A row's name comes with its row: the team battle's bouts (and mode 5),
// built without their rows of grades, show no name that would stand there
// without its bar and its points; a full window shows the three.
TEST_F(BattleResultTest, TheRowsNamesStandOnlyInAWindowWithItsRows) {
  auto rowNames = [](kxUiBattleResult& window) {
    size_t count = 0;
    for (int32_t part = 0; part < kxUiBattleResult::kPartCount; ++part) {
      std::vector<zokxClump*> clumps;
      if (kxUiAnm* anm = IsKindOf<kxUiAnm>(window.GetPart(part))) {
        if (anm->GetPlayer() != nullptr)
          for (const zokxAnmEntry& entry : anm->GetPlayer()->entries) clumps.push_back(entry.clump);
      } else if (kxUiClump* clump = IsKindOf<kxUiClump>(window.GetPart(part))) {
        clumps.push_back(clump->GetClump());
      }
      for (zokxClump* clump : clumps) {
        if (clump == nullptr) continue;
        zokxVector<zokxChunkObject*> models;
        count += clump->CollectObjects(&zokxChunkTypeModel, "result_base_txt_*", &models);
      }
    }
    return count;
  };
  for (int32_t mode : {5, 13}) {
    SCOPED_TRACE(mode);
    duel_.GetDuelParam().SetMode(mode);
    EXPECT_EQ(rowNames(Build(1)), 0u);
  }
  duel_.GetDuelParam().SetMode(1);
  EXPECT_EQ(rowNames(Build(0)), 3u) << "time, life and quality";
}

TEST_F(BattleResultTest, TheBannerShowsTheWinnerADrawCountingAsSide0) {
  struct Case {
    const char* name;
    int32_t winner;  // -1 a drawn match
    int32_t shown, bannerTime, cue;
    const char* node;
  } const cases[] = {
      {"drawn offline match", -1, 0, 0, 34, "dmy_result_txt_title"},
      {"side 0 won", 0, 0, 0, 34, "dmy_result_txt_title"},
      {"side 1 won", 1, 1, 100, 36, "dmy_result_txt_title_2p"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    duel_.SetupJudge();
    if (c.winner >= 0) WinMatch(c.winner);
    sound_.cues.clear();
    kxUiBattleResult& window = Build();
    EXPECT_EQ(window.GetWinner(), c.shown);
    EXPECT_EQ(sound_.cues, std::vector<int32_t>{c.cue});
    kxUiAnm* banner = IsKindOf<kxUiAnm>(window.GetPart(kxUiBattleResult::kBanner));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->GetTime(), c.bannerTime);
    // Held on its side's frame: playing on would show the next frame's
    // lettering (the other side's, the computer's).
    EXPECT_EQ(banner->playState, kxUiAnm::kHeld);
    EXPECT_EQ(banner->visible, 1);
    ASSERT_NE(banner->attachment, nullptr);
    EXPECT_STREQ(banner->attachment->nodeName.c_str(), c.node);
  }
}

TEST_F(BattleResultTest, TheTotalGradeChoosesItsLetterSoundAndEffects) {
  struct Case {
    int32_t grade;
    std::vector<int32_t> sounds;
    bool effect, effectS;
  } const cases[] = {
      {0, {91}, true, true}, {1, {90}, true, false}, {2, {}, false, false},
      {3, {}, false, false}, {4, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grade);
    result_.evaluation.totalGrade = c.grade;
    kxUiBattleResult& window = Build();
    sound_.played.clear();
    // The start frame, then the 30 frames before the grade appears.
    for (int32_t frame = 0; frame < 31; ++frame) window.Ctrl();
    EXPECT_EQ(window.GetSubStep(), 4);
    window.Ctrl();
    EXPECT_EQ(window.GetSubStep(), 5);
    EXPECT_EQ(sound_.played, c.sounds);
    for (int32_t g = 0; g < 5; ++g)
      EXPECT_EQ(window.GetPart(kxUiBattleResult::kGradeS + g)->visible, g == c.grade ? 1 : 0) << g;
    EXPECT_EQ(window.GetPart(kxUiBattleResult::kGradeEffect)->visible, c.effect ? 1 : 0);
    EXPECT_EQ(window.GetPart(kxUiBattleResult::kGradeEffectS)->visible, c.effectS ? 1 : 0);
  }
}

// Each row of grades shows its own points, grouped as the record page
// writes them (a row without them would stand empty beside its name).
TEST_F(BattleResultTest, EachRowOfGradesHoldsItsOwnPoints) {
  // The points' template as the generated message table has it.
  kxMessageManager messages;
  testsupport::MessageRecordSpec points;
  points.id = "btlresult_026";
  points.text = "<string /> pts";
  const std::vector<uint8_t> payload = testsupport::BuildMessagePayload({points});
  messages.AddTablePayload(NameCrc32String("messageInfo"), "messageInfo", -1, payload.data(),
                           static_cast<uint32_t>(payload.size()));
  kxMessageManager* const savedMessages = kxFramework::Get().messages;
  kxFramework::Get().messages = &messages;
  result_.evaluation.timePoints = 2500;
  result_.evaluation.lifePoints = 12000;
  result_.evaluation.qualityPoints = 0;
  kxUiBattleResult& window = Build();
  const char* const want[3] = {"2,500", "12,000", "0"};
  for (int32_t row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    EXPECT_NE(window.GetRowValue(row).find(want[row]), std::string::npos) << window.GetRowValue(row);
    EXPECT_EQ(window.GetRowValue(row), std::string(want[row]) + " pts") << "as the record page writes it";
  }
  window_.reset();
  kxFramework::Get().messages = savedMessages;
}

TEST_F(BattleResultTest, NumbersAreGroupedByThreeWithTheLanguagesSeparator) {
  struct Case {
    int32_t value, language;
    const char* text;
  } const cases[] = {
      {1234567, 1, "1,234,567"}, {1234567, 0, "1,234,567"},
      {1234567, 2, "1 234 567"}, {1234567, 3, "1.234.567"},
      {1234567, 4, "1.234.567"}, {1234567, 5, "1.234.567"},
      {1234567, 9, "1,234,567"}, {123, 1, "123"},
      {1000, 2, "1 000"},        {0, 1, "0"},
  };
  for (const Case& c : cases) {
    char out[32];
    kxUiBattleResultDetail::GroupDigits(c.value, c.language, out, sizeof out);
    EXPECT_STREQ(out, c.text) << c.value << " in language " << c.language;
  }
}

TEST_F(BattleResultTest, TheRecordPageListsPlayedRoundsWithTheirIcons) {
  kxBattleEvaluation record = kxUiBattleResult::NoResult();
  record.roundMarks[0] = 0;  // a win: name and icon
  record.roundMarks[1] = 7;  // a loss: name without icon
  record.roundMarks[2] = 4;  // an empty name with its icon
  kxUiBattleResultDetail page;
  page.Build(record);
  ASSERT_NE(page.FindText("dmy_txt_round1"), nullptr);
  ASSERT_NE(page.FindText("dmy_txt_round1_name"), nullptr);
  ASSERT_NE(page.GetRoundIcon(0), nullptr);
  EXPECT_STREQ(page.GetRoundIcon(0)->nodeName.c_str(), "result_win_icon_v");
  ASSERT_NE(page.FindText("dmy_txt_round2_name"), nullptr);
  EXPECT_EQ(page.GetRoundIcon(1), nullptr);
  EXPECT_NE(page.GetRoundIcon(2), nullptr);
  for (const char* node : {"dmy_txt_round4", "dmy_txt_round4_name", "dmy_txt_round5", "dmy_txt_round5_name"})
    EXPECT_EQ(page.FindText(node), nullptr) << node;
  EXPECT_EQ(page.GetRoundIcon(3), nullptr);
  EXPECT_EQ(page.GetRoundIcon(4), nullptr);
  EXPECT_STREQ(kxUiBattleResultDetail::RoundKindText(8), nullptr);
  EXPECT_STREQ(kxUiBattleResultDetail::RoundKindIcon(7), nullptr);
  // The page opens, waits, and is closed only by the player.
  for (int32_t frame = 0; frame < 60; ++frame) page.Ctrl();
  EXPECT_EQ(page.GetPageState(), kxUiBattleResultDetail::kWaiting);
}

// The record page over the generated English texts: the averages beside
// their rows, and each played round's label and the name of its kind (the
// icon's badge beside it), nothing for a round not played.
TEST_F(BattleResultTest, TheRecordPageLettersItsAveragesAndRoundsFromTheGeneratedTexts) {
  std::string english;
  for (const std::string& file : testsupport::GameMessageFiles())
    if (file.find("/eng/") != std::string::npos) english = file;
  ASSERT_FALSE(english.empty());
  const std::vector<uint8_t> payload = testsupport::BuildMessagePayload(testsupport::GameMessageTable(english));
  kxMessageManager messages;
  messages.AddTablePayload(NameCrc32String("messageInfo"), "messageInfo", -1, payload.data(),
                           static_cast<uint32_t>(payload.size()));
  kxMessageManager* const savedMessages = kxFramework::Get().messages;
  kxFramework::Get().messages = &messages;
  kxBattleEvaluation record = kxUiBattleResult::NoResult();
  record.averageTime = 42;
  record.averageLife = 63;
  record.roundMarks[0] = 0;
  record.roundMarks[1] = 7;
  record.roundMarks[2] = 1;
  {
    kxUiBattleResultDetail page;
    page.Build(record);
    struct Row {
      const char* node;
      const char* text;
    } const rows[] = {
        {"dmy_txt_time_count", "42 s"},      {"dmy_txt_life_percent", "63 %"},   {"dmy_txt_round1", "Round 1"},
        {"dmy_txt_round1_name", "Knockout"}, {"dmy_txt_round2", "Round 2"},      {"dmy_txt_round2_name", "Lost"},
        {"dmy_txt_round3", "Round 3"},       {"dmy_txt_round3_name", "Time up"},
    };
    for (const Row& row : rows) {
      const kxUiFontApp* text = page.FindText(row.node);
      ASSERT_NE(text, nullptr) << row.node;
      EXPECT_STREQ(text->GetText().c_str(), row.text) << row.node;
    }
    EXPECT_EQ(page.FindText("dmy_txt_round4"), nullptr);
    ASSERT_NE(page.GetRoundIcon(0), nullptr);
    ASSERT_NE(page.GetRoundIcon(2), nullptr);
  }
  kxFramework::Get().messages = savedMessages;
}

// Each language folder's record page letters its rows' names, the
// played rounds' labels and the names of their kinds in that folder's own
// language, from the folder's generated message table.
TEST_F(BattleResultTest, EveryLanguageLettersTheRecordPageInItsOwnTexts) {
  // Words a language writes as English does.
  const std::vector<std::pair<std::string, std::string>> same = {
      {"fre", "Score"},   {"fre", "Technique"}, {"fre", "Total"},  {"spa", "Total"},
      {"ita", "Round 1"}, {"ita", "Round 2"},   {"ita", "Round 3"}};
  kxMessageManager messages;
  kxMessageManager* const savedMessages = kxFramework::Get().messages;
  kxFramework::Get().messages = &messages;
  kxBattleEvaluation record = kxUiBattleResult::NoResult();
  record.roundMarks[0] = 0;
  record.roundMarks[1] = 7;
  record.roundMarks[2] = 1;
  const char* const nodes[] = {"dmy_txt_title",  "dmy_txt_time",        "dmy_txt_life",   "dmy_txt_quality",
                               "dmy_txt_total",  "dmy_txt_next",        "dmy_txt_round1", "dmy_txt_round1_name",
                               "dmy_txt_round2", "dmy_txt_round2_name", "dmy_txt_round3", "dmy_txt_round3_name"};
  std::vector<uint8_t> payload;
  auto lettered = [&](const char* folder) {
    messages.RemoveAll();
    payload = testsupport::BuildMessagePayload(
        testsupport::GameMessageTable(std::string("data/message/WIN64/") + folder + "/messageInfo.bin.tgbin"));
    messages.AddTablePayload(NameCrc32String("messageInfo"), "messageInfo", -1, payload.data(),
                             static_cast<uint32_t>(payload.size()));
    std::vector<std::string> texts;
    kxUiBattleResultDetail page;
    page.Build(record);
    for (const char* node : nodes) {
      const kxUiFontApp* text = page.FindText(node);
      texts.push_back(text != nullptr ? text->GetText().c_str() : "(none)");
    }
    return texts;
  };
  const std::vector<std::string> english = lettered("eng");
  for (const std::string& text : english) EXPECT_NE(text, "(none)");
  for (const char* folder : {"jpn", "fre", "spa", "ger", "ita", "kor", "cht", "chs"}) {
    SCOPED_TRACE(folder);
    const std::vector<std::string> texts = lettered(folder);
    for (size_t i = 0; i < texts.size(); ++i)
      if (std::find(same.begin(), same.end(), std::make_pair(std::string(folder), texts[i])) == same.end()) {
        EXPECT_NE(texts[i], english[i]) << nodes[i] << " in English";
      }
  }
  kxFramework::Get().messages = savedMessages;
}

// The buttons a test presses on the screen input for the next frame.
class ResultPad : public kxPadInput {
 public:
  uint32_t GetTriggered() const override { return triggered; }
  uint32_t triggered = 0;
};

// The details button opens the record page over the result, the decide
// button closes it, and the window takes the page away and offers its bar
// again, as often as the player likes (the page is made in the window's
// heap and must go back there).
TEST_F(BattleResultTest, TheRecordPageOpensAndClosesAgainAndAgain) {
  constexpr uint32_t kDecide = 0x2000;
  zokxSystem* const system = zokxSystem::Get() != nullptr ? nullptr : zokxSystem::Create();
  zokxSystem::Get()->confirmMask = kDecide;
  ResultPad pad;
  manager_.padInput = &pad;
  kxUiBattleResult& window = Build();
  auto frames = [&](int32_t n, uint32_t pressed) {
    for (int32_t i = 0; i < n; ++i) {
      pad.triggered = i == 0 ? pressed : 0;
      window.Ctrl();
    }
    pad.triggered = 0;
  };
  // The grades come in; the bar then waits for a press.
  for (int32_t frame = 0; frame < 600 && window.GetSubStep() != 7; ++frame) frames(1, 0);
  ASSERT_EQ(window.GetSubStep(), 7);
  for (int32_t visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    frames(1, kxUiBattleResult::kDetailsButton);
    ASSERT_NE(window.GetDetail(), nullptr);
    EXPECT_EQ(window.GetSubStep(), 8);
    frames(60, 0);
    EXPECT_EQ(window.GetDetail()->GetPageState(), kxUiBattleResultDetail::kWaiting);
    frames(1, kDecide);
    frames(60, 0);
    EXPECT_EQ(window.GetDetail(), nullptr);
    EXPECT_EQ(window.GetSubStep(), 7);
    EXPECT_FALSE(window.IsClosed()) << "the press that closed the page decides nothing";
  }
  frames(1, kDecide);
  EXPECT_TRUE(window.IsClosed());
  window_.reset();
  manager_.padInput = nullptr;
  if (system != nullptr) zokxSystem::Destroy();
}

// The winner's line is lettered once, in the result's message window: once
// the grades are in, its voice plays on the winner's music player without a
// subtitle (which would letter it again under the window).
TEST_F(BattleResultTest, TheVictoryLineIsLetteredOnlyInItsWindow) {
  WinMatch(1);
  kxUiBattleResult& window = Build();
  kxMessageManager messages;
  testsupport::MessageRecordSpec line;
  line.id = window.GetMessageId();
  line.text = "You fought well, but not enough.";
  const std::vector<uint8_t> payload = testsupport::BuildMessagePayload({line});
  messages.AddTablePayload(NameCrc32String("messageInfo"), "messageInfo", -1, payload.data(),
                           static_cast<uint32_t>(payload.size()));
  kxMessageManager* const savedMessages = kxFramework::Get().messages;
  kxFramework::Get().messages = &messages;
  kxSpeakingLineManager::Create();
  kxSpeakingLineManager* lines = kxSpeakingLineManager::Get();
  ASSERT_NE(lines, nullptr);
  for (int32_t frame = 0; frame < 300 && lines->IsIdle(); ++frame) window.Ctrl();
  EXPECT_EQ(lines->GetMode(), kxUiBattleResult::kVoiceOnly) << "the line never started, or with a subtitle";
  EXPECT_EQ(lines->GetVoiceSlot(), 2) << "side 1's music player";
  EXPECT_TRUE(lines->GetLine() == nullptr || lines->GetLine()->GetWindow() == nullptr);
  window_.reset();
  kxSpeakingLineManager::Destroy();
  kxFramework::Get().messages = savedMessages;
}

// The message is the winner's battle-win line: the pair's line of the
// winner when the table has one for the two fighters (whichever order the
// table wrote them in, a mirror pair by the side's place), else the
// winner's own line.
TEST_F(BattleResultTest, TheMessageIsTheWinnersVictoryLine) {
  struct Case {
    const char* name;
    const char* codes[2];  // of sides 0 and 1
    int32_t winner;
    std::vector<testsupport::SpeakingLineRecord> table;
    const char* line;
  } const cases[] = {
      {"side 0 wins, no pair", {"1aaa", "2bbb"}, 0, {}, "1aaa_btlwin_00"},
      {"side 1 wins, no pair", {"1aaa", "2bbb"}, 1, {}, "2bbb_btlwin_00"},
      {"side 0 wins a pair", {"1aaa", "2bbb"}, 0, {{3, 0, {"1aaa", "2bbb"}, {"a_beats_b", "b_beats_a"}}}, "a_beats_b"},
      {"side 1 wins a pair", {"1aaa", "2bbb"}, 1, {{3, 0, {"1aaa", "2bbb"}, {"a_beats_b", "b_beats_a"}}}, "b_beats_a"},
      {"side 1 wins a pair written the other way",
       {"1aaa", "2bbb"},
       1,
       {{3, 0, {"2bbb", "1aaa"}, {"b_beats_a", "a_beats_b"}}},
       "b_beats_a"},
      {"side 1 wins a mirror pair",
       {"1aaa", "1aaa"},
       1,
       {{3, 0, {"1aaa", "1aaa"}, {"first_wins", "second_wins"}}},
       "second_wins"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::SpeakingLineBuilder builder;
    for (const testsupport::SpeakingLineRecord& record : c.table) builder.Add(record);
    const std::vector<uint8_t> payload = builder.Build();
    duel_.GetSpeakingLine().Clear();
    if (!c.table.empty()) ASSERT_TRUE(duel_.GetSpeakingLine().LoadFromPayload(payload.data(), payload.size()));
    for (int32_t side = 0; side < 2; ++side) fighters_[side].code = c.codes[side];
    duel_.SetupJudge();
    WinMatch(c.winner);
    EXPECT_STREQ(Build().GetMessageId(), c.line);
    window_.reset();
  }
  duel_.GetSpeakingLine().Clear();
}

TEST_F(BattleResultTest, ALongVictoryLineIsNeverShrunkBelowATenth) {
  struct Case {
    float width, height, scale;
  } const cases[] = {
      {100, 20, 1.0f},   // fits
      {1360, 20, 0.5f},  // twice the 680 units between the node and its mirror
      {100, 400, 0.5f},  // twice the 200 units of height
      {1e6f, 20, 0.1f},  // never below a tenth
      {0, 0, 1.0f},      // an empty line
  };
  for (const Case& c : cases)
    EXPECT_NEAR(kxUiBattleResult::FitMessageScale(c.width, c.height, 300, 500, 640, 600), c.scale, 1e-5f)
        << c.width << " x " << c.height;
}

}  // namespace
