// The staff roll: credits placed in blocks and by kind, records that run
// past their chunk, the end of the scroll at 30 and 60 frames a second,
// and scene 81 over the generated credits: the roll after a battle cannot
// be skipped the first time, the skip question pauses and resumes the
// movie and the credits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cmn/kxgame.h"
#include "kernelmanagers.h"
#include "kxeventmanager.h"
#include "kxpadinput.h"
#include "kxscenemanager.h"
#include "kxtaskmanager.h"
#include "network/kxbuttonsetting.h"
#include "saverecord.h"
#include "staffroll/kxscenestaffroll.h"
#include "staffroll/kxuistaffroll.h"
#include "staffrollbuilder.h"
#include "sys/kxmovie.h"
#include "app/scene/kxscenefactory.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "ui/kxuimanager.h"
#include "tgbinloadsystem.h"
#include "uiwindowfixture.h"

namespace {

using testsupport::StaffRollPayload;
using testsupport::StaffRollRecord;

// Measures without a font: a text starting "h<N>" is N units high (else
// 20), every byte is 10 wide and one more when laid out; the text scale
// multiplies both. Keeps what Ctrl draws.
class MeasuredStaffRoll : public kxUiStaffRoll {
 public:
  struct Drawn {
    std::string text;
    float x, y;
  };
  std::vector<Drawn> drawn;

  void Load(const std::vector<StaffRollRecord>& records, int64_t lastDeclaredLength = -1) {
    payload_ = StaffRollPayload(records, lastDeclaredLength);
    Parse(payload_.data(), payload_.size());
  }
  void LoadBytes(std::vector<uint8_t> bytes) {
    payload_ = std::move(bytes);
    Parse(payload_.data(), payload_.size());
  }

 protected:
  zokxVector2 MeasureLine(const char* text) override { return zokxVector2(Width(text), Height(text)); }
  float MeasureLaidOutWidth(const char* text) override { return Width(text) + 1.0f; }
  float MeasureLaidOutHeight(const char* text) override { return Height(text); }
  void ApplyTextScale(float scale) override { scale_ = scale; }
  void DrawLine(const kxStaffRollLine& line, float x, float y) override { drawn.push_back({line.text.c_str(), x, y}); }

 private:
  float Width(const char* text) const { return 10.0f * static_cast<float>(std::strlen(text)) * scale_; }
  float Height(const char* text) const {
    return (text[0] == 'h' ? static_cast<float>(std::atof(text + 1)) : 20.0f) * scale_;
  }
  float scale_ = 1.0f;
  std::vector<uint8_t> payload_;
};

std::vector<float> LineYs(const kxUiStaffRoll& roll) {
  std::vector<float> ys;
  for (const kxStaffRollLine* line : roll.GetLines()) ys.push_back(line->y);
  return ys;
}

TEST(StaffRollCredits, BlocksStackByTheirTallestTextPlusFifteenAndTheLastLineTrails) {
  MeasuredStaffRoll roll;
  // The first record starts no block; the first block start adds nothing.
  roll.Load({{6, "h20 a"}, {100, "h30 b"}, {100, "h40 c"}, {6, "h10 d"}, {100, "h20 e"}});
  EXPECT_EQ(LineYs(roll), (std::vector<float>{0, 0, 45, 45, 100 + 720}));
  EXPECT_FLOAT_EQ(roll.GetTotalHeight(), 100);
}

TEST(StaffRollCredits, KindsPlaceTheirTextAndSettingsApplyToLaterRecords) {
  MeasuredStaffRoll roll;
  roll.Load({{1, "300"},
             {4, "200.9"},
             {3, "640"},
             {100, "ab"},
             {5, "abc"},
             {6, "ab"},
             {7, "ab"},
             {9, "ab"},
             {10, "ab"},
             {12, "ab"},
             {13, "ab"},
             {2, "2"},
             {0, "ab"}});
  struct Want {
    uint32_t kind;
    float offsetX, drawX;
  } const want[] = {
      {0, -10, 630},  // centred on the screen
      {5, -46, 594},  // laid-out width 31, 15 left of the side offset
      {6, 15, 655},  {7, -10, 390}, {9, -10, 790}, {10, 0, 300},
      {12, 0, 700},  {13, 0, 0},    {0, -20, 620},  // measured at scale 2
  };
  ASSERT_EQ(roll.GetLines().size(), std::size(want));  // the four settings are not lines
  for (size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    const kxStaffRollLine& line = *roll.GetLines()[i];
    EXPECT_EQ(line.kind, want[i].kind);
    EXPECT_FLOAT_EQ(line.offsetX, want[i].offsetX);
    EXPECT_FLOAT_EQ(roll.GetDrawX(line), want[i].drawX);
  }
}

// A damaged roll's setting beyond an int is held at the end of the int's
// range and "nan" counts as 0, so a line is drawn at the edge of the range
// instead of wherever the conversion's overflow puts it.
TEST(StaffRollCredits, SettingsBeyondAnIntAreHeldAtTheEndsOfTheRange) {
  constexpr float kIntMax = 2147483647.0f, kIntMin = -2147483648.0f;
  struct Case {
    const char* name;
    uint32_t setting;
    const char* value;
    uint32_t lineKind;
    float drawX;
  };
  const Case cases[] = {
      {"a side offset of 2e36", 3, "2e36", 6, kIntMax + 15.0f},
      {"a side offset of -2e36", 3, "-2e36", 6, kIntMin + 15.0f},
      {"a base beyond a long", 1, "99999999999999999999", 10, kIntMax},
      {"a base below a long", 1, "-99999999999999999999", 10, kIntMin},
      {"a spacing of 1e30", 4, "1e30", 8, 1.5f * kIntMax - 10.0f},
      {"a spacing of nan", 4, "nan", 7, -10.0f},
  };
  for (const Case& c : cases) {
    MeasuredStaffRoll roll;
    roll.Load({{c.setting, c.value}, {c.lineKind, "ab"}});
    ASSERT_EQ(roll.GetLines().size(), 1u) << c.name;
    EXPECT_FLOAT_EQ(roll.GetDrawX(*roll.GetLines()[0]), c.drawX) << c.name;
  }
}

TEST(StaffRollCredits, ARecordThatDoesNotFitEndsTheParseAndKeepsTheEarlierLines) {
  const std::vector<StaffRollRecord> good = {{100, "h30 one"}, {6, "two"}};
  struct Case {
    const char* name;
    std::vector<uint8_t> tail;
  } cases[] = {
      {"length above 1,024", {}},
      {"length past the chunk", {}},
      {"header cut", {0x06, 0x00, 0x00, 0x00, 0x03}},
  };
  {
    std::vector<StaffRollRecord> over = good;
    over.push_back({6, std::string(1025, 'x')});
    cases[0].tail = StaffRollPayload(over);
    cases[0].tail.erase(cases[0].tail.begin(), cases[0].tail.begin() + StaffRollPayload(good).size());
    std::vector<StaffRollRecord> lying = good;
    lying.push_back({6, "abc"});
    cases[1].tail = StaffRollPayload(lying, 50);
    cases[1].tail.erase(cases[1].tail.begin(), cases[1].tail.begin() + StaffRollPayload(good).size());
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = StaffRollPayload(good);
    bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
    MeasuredStaffRoll roll;
    roll.LoadBytes(bytes);
    ASSERT_EQ(roll.GetLines().size(), 2u);
    EXPECT_EQ(std::string(roll.GetLines()[1]->text.c_str()), "two");
    EXPECT_FLOAT_EQ(roll.GetLines()[1]->y, 720);
  }
  MeasuredStaffRoll empty;
  empty.Parse(nullptr, 0);
  EXPECT_TRUE(empty.IsFinished());
}

TEST(StaffRollCredits, TheRollEndsAfterItsLengthAtThirtyAndSixtyFrames) {
  for (uint32_t rate : {30u, 60u}) {
    SCOPED_TRACE(rate);
    MeasuredStaffRoll roll;
    roll.Load({{100, "h30 first"}, {100, "h40 second"}});
    ASSERT_FLOAT_EQ(roll.GetTotalHeight(), 45);
    roll.Start(rate);
    roll.Ctrl();
    // Only the first block is on the screen yet.
    ASSERT_EQ(roll.drawn.size(), 1u);
    EXPECT_EQ(roll.drawn[0].text, "h30 first");
    EXPECT_GT(roll.drawn[0].y, 719.0f);
    const double want = 300.0 * rate * (1.0 + 740.0 / (45.0 + 720.0));
    int32_t frames = 1;
    while (!roll.IsFinished() && frames < static_cast<int32_t>(700 * rate)) {
      roll.Ctrl();
      ++frames;
    }
    EXPECT_LE(std::fabs(frames - want), 1.0) << frames;
  }
}

// ---- scene 81

class StaffRollScene : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    for (const testsupport::GameDataFile& file : testsupport::BuildStaffRollFiles())
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
    testsupport::InstallKernelManagers(false);
    RegisterScenes();
    save_ = std::make_unique<ScopedSaveRecord>();
    kxGame::InstallStaffRollMovieCalls();
  }
  void TearDown() override {
    Scenes().ScenePopAll();
    Scenes().Update();
    testsupport::RemoveKernelManagers();
    save_.reset();
    kxGame::RemoveStaffRollMovieCalls();
    kxGetMovieState() = kxMovieState{};
    UiWindowFixture::TearDown();
  }

  kxSceneManager& Scenes() { return *kxFramework::Get().sceneManager; }
  void Frame(uint32_t triggered = 0) {
    manager_.padInput->ClearMasks();
    manager_.padInput->AddMasks(triggered, 0, triggered, 0, triggered);
    kxFramework& fw = kxFramework::Get();
    fw.taskManager->RunTasks(0, 1, false);
    fw.eventManager->Update();
    fw.sceneManager->Update();
    fw.taskManager->RunTasks(2, 79, true);
    fw.taskManager->RunTasks(85, -1, true);
  }
  template <class Done>
  bool RunUntil(Done done, int32_t limit = 300) {
    for (int32_t i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  kxStateStaffRoll* Roll() {
    const int level = Scenes().FindSceneLevel(kxSceneStaffRoll::kSceneId);
    auto* scene = level < 0 ? nullptr : dynamic_cast<kxSceneStaffRoll*>(Scenes().GetSceneAt(level));
    return scene != nullptr ? scene->GetState() : nullptr;
  }
  // The roll requested after a battle, running its credits.
  void OpenAfterBattle() {
    RequestStaffRoll();
    // The credits load on the load threads: each frame waits for them, so
    // that a loaded machine does not run out of frames.
    ASSERT_TRUE(RunUntil([&] {
      EXPECT_TRUE(testsupport::TgbinLoadSystem::WaitIdle());
      return Roll() != nullptr && Roll()->GetState() == kxStateStaffRoll::kExec;
    }));
    ASSERT_NE(Roll()->ui, nullptr);
    ASSERT_FALSE(Roll()->ui->GetLines().empty());
  }

  std::unique_ptr<ScopedSaveRecord> save_;
};

TEST_F(StaffRollScene, TheFirstRollAfterABattleIgnoresTheButtonsTheNextOffersTheSkip) {
  ASSERT_NO_FATAL_FAILURE(OpenAfterBattle());
  EXPECT_EQ(Roll()->skippable, 0);
  EXPECT_TRUE((*save_)->IsStaffRollShown());
  for (uint32_t button : {kxGetDecideButton(), kxGetCancelButton(), kxStateStaffRoll::kSkipButton}) {
    Frame(button);
    Frame();
    EXPECT_EQ(Roll()->GetState(), kxStateStaffRoll::kExec) << button;
  }
  Scenes().ScenePopAll();
  Frame();
  ASSERT_EQ(Roll(), nullptr);

  ASSERT_NO_FATAL_FAILURE(OpenAfterBattle());
  EXPECT_EQ(Roll()->skippable, 1);
  Frame(kxStateStaffRoll::kSkipButton);
  Frame();
  EXPECT_EQ(Roll()->GetState(), kxStateStaffRoll::kSkipConfirm);
}

TEST_F(StaffRollScene, CancellingTheSkipQuestionResumesMovieAndCreditsWhereTheyStopped) {
  ChangeToStaffRoll(1);
  ASSERT_TRUE(RunUntil([&] {
    EXPECT_TRUE(testsupport::TgbinLoadSystem::WaitIdle());
    return Roll() != nullptr && Roll()->GetState() == kxStateStaffRoll::kExec;
  }));
  for (int i = 0; i < 10; ++i) Frame();
  Frame(kxGetDecideButton());
  ASSERT_TRUE(RunUntil([&] {
    return Roll()->GetState() == kxStateStaffRoll::kSkipConfirm &&
           Roll()->skipWindow->GetPhase() == kxUiTransition::kOpened;
  }));
  EXPECT_EQ(Roll()->skipWindow->GetList()->cursor, 1);  // on "MSG_GAME_No"
  EXPECT_EQ(Roll()->skipWindow->GetList()->cursor - Roll()->skipWindow->GetList()->windowRow, 0)
      << "both answers shown, yes first";
  EXPECT_EQ(kxGetMovieState().callerPause, 1);
  const int32_t stoppedAt = Roll()->ui->GetElapsed();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Roll()->ui->GetElapsed(), stoppedAt);

  Frame(kxGetCancelButton());
  ASSERT_TRUE(RunUntil([&] { return Roll()->GetState() == kxStateStaffRoll::kExec; }));
  EXPECT_EQ(kxGetMovieState().callerPause, 0);
  const int32_t resumed = Roll()->ui->GetElapsed();
  EXPECT_GE(resumed, stoppedAt);
  EXPECT_LE(resumed, stoppedAt + 2 * 25);
  Frame();
  EXPECT_EQ(Roll()->ui->GetElapsed(), resumed + 25);  // one frame on at 60 frames a second
}

}  // namespace
