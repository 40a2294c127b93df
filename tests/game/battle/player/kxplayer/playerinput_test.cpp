// The fighter's command input: the run-length history, stick directions,
// the practice recorder and the command searches, driven by pad scripts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/kxplayerinput.h"
#include "characterdatabuilder.h"
#include "cmn/kxkeyconfig.h"
#include "duelsetup.h"
#include "padscript.h"
#include "fw/zokxvibration.h"
#include "zokxsystem.h"

namespace {

using testsupport::PadRow;
using testsupport::PadStick;

// Pad bits of the default key assignment.
constexpr uint32_t kUp = 16, kRight = 32, kDown = 64, kLeft = 128;
constexpr uint32_t kLight = 0x8000, kMedium = 0x1000, kHeavy = 0x2000;

class PlayerInputTest : public ::testing::Test {
 protected:
  void SetUp() override { UseFrameRate(30); }
  void TearDown() override {
    input_.reset();
    zokxSystem::Destroy();
  }
  void UseFrameRate(int32_t rate) {
    if (zokxSystem::Get() == nullptr) zokxSystem::Create();
    zokxSystem::Get()->SetFrameRate(static_cast<uint8_t>(rate));
    input_ = std::make_unique<kxPlayerInput>();
  }
  // Runs the script's logic frames from the first on.
  void Play(const std::vector<PadRow>& rows, int32_t tail = 0) {
    const std::vector<kxPadFrame> frames = testsupport::MakePadFrames(rows, tail);
    script_.SetFrames(0, frames);
    for (size_t f = 0; f < frames.size(); ++f) Step(static_cast<int32_t>(f));
  }
  void Step(int32_t frame) {
    script_.SetFrame(frame);
    input_->BeginFrame();
    input_->Update();
  }
  struct Entry {
    int32_t direction;
    uint32_t pressed, held;
    int32_t frames;
  };
  // Writes the newest entries (the rest emptied).
  void SetHistory(const std::vector<kxInputHistoryEntry>& newest) {
    input_->ClearHistory();
    for (size_t i = 0; i < newest.size(); ++i) input_->m_history[i] = newest[i];
  }
  std::vector<Entry> Newest(int32_t n) const {
    std::vector<Entry> out;
    for (int32_t i = 0; i < n; ++i) {
      const kxInputHistoryEntry& e = input_->GetEntry(i);
      out.push_back({e.direction, e.pressed, e.held, e.frames});
    }
    return out;
  }

  testsupport::PadScript script_;
  std::unique_ptr<kxPlayerInput> input_;
};

}  // namespace

TEST_F(PlayerInputTest, HistoryEntries) {
  struct Case {
    const char* name;
    std::vector<PadRow> rows;
    int32_t tail;
    std::vector<std::vector<int32_t>> newest;  // {direction, pressed, held, frames}
  };
  const Case cases[] = {
      {"down rolled to right adds a one-frame down-right entry",
       {{0, kDown, {}}, {3, kRight, {}}},
       1,
       {{32, 0, 0, 1}, {4, 0, 0, 1}, {2, 0, 0, 3}}},
      {"a button held five frames is pressed once, then held",
       {{0, kLight, {}}},
       4,
       {{16, 0, kLight, 3}, {16, kLight, 0, 1}}},
      {"presses on consecutive frames merge",
       {{0, kLight, {}}, {1, kLight | kMedium, {}}},
       0,
       {{16, kLight | kMedium, 0, 0}, {16, kLight, 0, 1}}},
      {"a released button ends its run",
       {{0, kHeavy, {}}, {2, 0, {}}},
       0,
       {{16, 0, 0, 0}, {16, 0, kHeavy, 1}, {16, kHeavy, 0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input_->ClearHistory();
    Play(c.rows, c.tail);
    const std::vector<Entry> got = Newest(static_cast<int32_t>(c.newest.size()));
    for (size_t i = 0; i < c.newest.size(); ++i) {
      SCOPED_TRACE(i);
      const std::vector<int32_t>& w = c.newest[i];
      EXPECT_EQ(got[i].direction, w[0]);
      EXPECT_EQ(got[i].pressed, static_cast<uint32_t>(w[1]));
      EXPECT_EQ(got[i].held, static_cast<uint32_t>(w[2]));
      EXPECT_EQ(got[i].frames, w[3]);
    }
  }
}

// A direction and a button seen only on the frame between two logic frames
// (60 frames per second) are folded into the next entry.
TEST_F(PlayerInputTest, InBetweenFrameIsFoldedIn) {
  UseFrameRate(60);
  std::vector<kxPadFrame> frames =
      testsupport::MakePadFrames({{0, kDown, {}}, {1, kDown | kRight | kLight, {}}, {2, kRight, {}}});
  script_.SetFrames(0, frames);
  Step(0);
  script_.SetFrame(1);
  input_->UpdateInterFrame();
  Step(2);
  const std::vector<Entry> got = Newest(3);
  EXPECT_EQ(got[0].direction, 32);
  EXPECT_EQ(got[0].pressed, kLight);
  EXPECT_EQ(got[1].direction, 4);
  EXPECT_EQ(got[2].direction, 2);
}

TEST_F(PlayerInputTest, HistoryStaysAtItsSizeAndReplaysIdentically) {
  std::vector<PadRow> rows;
  const uint32_t pattern[] = {kDown, kDown | kRight, kRight | kLight, 0, kLeft, kUp | kMedium, kHeavy};
  for (int32_t f = 0; f < 400; ++f) rows.push_back({f, pattern[(f * 7 + f / 3) % 7], {}});
  std::vector<std::vector<kxInputHistoryEntry>> first;
  for (int run = 0; run < 2; ++run) {
    input_ = std::make_unique<kxPlayerInput>();
    const std::vector<kxPadFrame> frames = testsupport::MakePadFrames(rows);
    script_.SetFrames(0, frames);
    for (size_t f = 0; f < frames.size(); ++f) {
      Step(static_cast<int32_t>(f));
      std::vector<kxInputHistoryEntry> h;
      for (int32_t i = 0; i < kxPlayerInput::kHistorySize; ++i) h.push_back(input_->GetEntry(i));
      if (run == 0) {
        first.push_back(h);
        continue;
      }
      for (int32_t i = 0; i < kxPlayerInput::kHistorySize; ++i) {
        ASSERT_EQ(h[i].direction, first[f][i].direction) << "frame " << f << " entry " << i;
        ASSERT_EQ(h[i].pressed, first[f][i].pressed) << "frame " << f << " entry " << i;
        ASSERT_EQ(h[i].held, first[f][i].held) << "frame " << f << " entry " << i;
        ASSERT_EQ(h[i].frames, first[f][i].frames) << "frame " << f << " entry " << i;
      }
    }
  }
  // Every entry was written: nothing of the cleared history is left.
  EXPECT_GE(input_->GetEntry(kxPlayerInput::kHistorySize - 1).frames, 0);
}

TEST(PlayerInputDirection, StickSectorsAndDigitalPrecedence) {
  struct Case {
    uint32_t word;
    float degrees;
    float magnitude;
    int32_t want;
  };
  const Case cases[] = {
      {0, 45, 0.09f, 16},      {0, 36, 0.5f, 256},        {kDown | kLeft, 90, 1, 1}, {kDown | kRight, 0, 1, 4},
      {kUp | kLeft, 0, 1, 64}, {kUp | kRight, 0, 1, 256}, {kLeft | kRight, 0, 1, 8}, {kRight, 180, 1, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    const int32_t angle = static_cast<int32_t>(std::lround(c.degrees * 65536.0 / 360.0));
    EXPECT_EQ(kxPlayerInput::DirectionFromWord(c.word, angle, c.magnitude), c.want);
  }
  // Each sector edge: the edge itself belongs to the sector below it.
  const struct {
    double edge;
    int32_t below, above;
  } edges[] = {{-170, 8, 1},  {-107, 1, 2},   {-73, 2, 4},    {-10, 4, 32},
               {35, 32, 256}, {73, 256, 128}, {107, 128, 64}, {135, 64, 8}};
  for (const auto& e : edges) {
    SCOPED_TRACE(e.edge);
    const int32_t at = static_cast<int32_t>(std::floor(e.edge * 65536.0 / 360.0));
    EXPECT_EQ(kxPlayerInput::DirectionFromWord(0, at, 0.5f), e.below);
    EXPECT_EQ(kxPlayerInput::DirectionFromWord(0, at + 1, 0.5f), e.above);
  }
}

TEST_F(PlayerInputTest, StickReadingFeedsTheHistory) {
  Play({{0, 0, {0.8f, 36}}});
  EXPECT_EQ(input_->GetEntry(0).direction, 256);
  EXPECT_EQ(input_->GetStick(0).justTilted, 1);
  EXPECT_EQ(input_->GetStick(1).magnitude, 0.0f);
}

TEST_F(PlayerInputTest, RecorderAtSixtyFramesASecond) {
  UseFrameRate(60);
  // Thirty seconds hold 1800 frames; the recording then stops, full.
  input_->StartRecording(0);
  std::vector<PadRow> rows;
  for (int32_t f = 0; f < 1801; ++f) rows.push_back({f, (f % 2) != 0 ? kLight : 0u, {}});
  Play(rows);
  EXPECT_EQ(input_->m_recState, kxPlayerInput::kIdle);
  EXPECT_EQ(input_->m_recFinished, 1);

  // Playback loops after 1800 frames.
  input_->StartPlayback(0, 1);
  EXPECT_EQ(input_->m_recState, kxPlayerInput::kPlaying);
  script_.SetFrames(0, {});
  for (int32_t f = 0; f < 1799; ++f) Step(f);
  EXPECT_EQ(input_->m_recPosition, 1799);
  Step(0);
  EXPECT_EQ(input_->m_recPosition, 0);
  EXPECT_EQ(input_->m_recState, kxPlayerInput::kPlaying);

  // An odd count loses its last frame at 60 frames per second.
  input_->StopRecordPlay();
  input_->StartRecording(0);
  Play({{0, 0, {}}}, 2);  // three frames
  input_->StopRecordPlay();
  input_->StartPlayback(0, 0);
  Step(0);
  Step(1);
  EXPECT_EQ(input_->m_recState, kxPlayerInput::kIdle);
}

TEST_F(PlayerInputTest, RecorderSlotsAndRefusals) {
  input_->SelectSlot(5);
  EXPECT_EQ(input_->m_recSlot, 0);
  EXPECT_EQ(input_->m_recRandomSlot, 1);
  input_->SelectSlot(3);
  input_->StartPlayback(1, 0);
  EXPECT_EQ(input_->m_recState, kxPlayerInput::kIdle) << "an empty slot plays nothing";

  // A countdown of two seconds, then recording; playback shows the recorded
  // presses and a neutral pad during its countdown.
  input_->StartRecording(1);
  EXPECT_EQ(input_->m_recPosition, -60);
  Play({{0, 0, {}}, {60, kHeavy, {}}}, 2);
  EXPECT_EQ(input_->m_recState, kxPlayerInput::kRecording);
  input_->StopRecordPlay();
  input_->StartPlayback(1, 0);
  script_.SetFrames(0, {});
  for (int32_t f = 0; f < 60; ++f) Step(f);
  EXPECT_EQ(input_->m_recState, kxPlayerInput::kPlaying);
  EXPECT_EQ(input_->m_held, 0u);
  Step(0);
  EXPECT_EQ(input_->m_held, kHeavy);
}

// A playback position copied from a linked input can lie past this input's
// own recording: it reads the neutral frame, not past the end.
TEST_F(PlayerInputTest, PositionPastTheRecordingReadsNeutral) {
  input_->StartRecording(0);
  Play({{0, kMedium, {}}}, 2);
  input_->StopRecordPlay();
  input_->StartPlayback(0, 0);
  EXPECT_EQ(input_->GetSourceFrame()->held, kMedium);
  input_->m_recPosition = 7;
  EXPECT_EQ(input_->GetSourceFrame()->held, 0u);
}

TEST_F(PlayerInputTest, PlaybackMirrorsWhenTheFacingDiffers) {
  testsupport::TgbinLoadSystem sys;
  testsupport::CharacterDataBuilder chars(sys);
  testsupport::CharacterSpec spec;
  spec.id = 7;
  spec.code = "7str";
  spec.row.modelCodes = {"7str00"};
  ASSERT_TRUE(chars.Add(spec).Install());
  testsupport::DuelSetup duel;
  duel.Start(1, {7}, {7});
  ASSERT_NE(duel.Duel().GetPlayer(0), nullptr);
  // Recorded facing the positive direction (side 0's fighter), played back
  // for a side without a fighter (facing the other way): codes mirror.
  input_->StartRecording(0);
  Play({{0, kDown | kRight, {}}}, 1);
  input_->StopRecordPlay();
  input_->StartPlayback(0, 0);
  script_.SetFrames(0, {});
  Step(0);
  EXPECT_EQ(input_->GetDirection(), 4);
  input_->m_facingSide = 1;
  EXPECT_EQ(input_->GetDirection(), 4) << "side 1's fighter faces the same way";
  input_->m_facingSide = 2;
  EXPECT_EQ(input_->GetDirection(), 1);
}

// ---- command recognition --------------------------------------------------------------

namespace {

kxInputCommand Command(std::vector<kxInputCommand::Step> steps, int32_t kind, int32_t window) {
  kxInputCommand c;
  for (const auto& s : steps) c.steps.push_back(s);
  c.kind = kind;
  c.window = window;
  return c;
}

}  // namespace

TEST_F(PlayerInputTest, QuarterCircleWindows) {
  // Newest first: right just begun, down-right one frame, down three.
  SetHistory({{32, 0, 0, 0, 0}, {4, 0, 0, 1, 0}, {2, 0, 0, 3, 0}});
  const struct {
    int32_t window;
    bool matches;
  } rows[] = {{10, true}, {4, true}, {1, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.window);
    const kxInputCommand qcf = Command({{2, 0}, {4, 0}, {32, 0}}, 0, r.window);
    EXPECT_EQ(input_->TestCommand(&qcf, nullptr, false), r.matches);
  }
  // A minimum of 2/30 s on the down step: three logic frames at 30 pass;
  // at 60 the minimum doubles to four frames and fails.
  const kxInputCommand held = Command({{2, 2}, {4, 0}, {32, 0}}, 0, 10);
  EXPECT_TRUE(input_->TestCommand(&held, nullptr, false));
  const kxInputCommand longer = Command({{2, 4}, {4, 0}, {32, 0}}, 0, 10);
  EXPECT_FALSE(input_->TestCommand(&longer, nullptr, false));

  // Mirrored: 2, 4, 32 becomes 2, 1, 8.
  kxInputCommand mirrored;
  kxPlayerInput::CopyCommand(Command({{2, 0}, {4, 0}, {32, 0}}, 5, 10), &mirrored);
  ASSERT_EQ(mirrored.steps.size(), 3u);
  EXPECT_EQ(mirrored.steps[0].condition, 2u);
  EXPECT_EQ(mirrored.steps[1].condition, 1u);
  EXPECT_EQ(mirrored.steps[2].condition, 8u);
  EXPECT_EQ(mirrored.kind, 5);
}

TEST_F(PlayerInputTest, MinimumTimesDoubleAtSixty) {
  UseFrameRate(60);
  SetHistory({{32, 0, 0, 0, 0}, {4, 0, 0, 1, 0}, {2, 0, 0, 3, 0}});
  const kxInputCommand held = Command({{2, 2}, {4, 0}, {32, 0}}, 0, 10);
  EXPECT_FALSE(input_->TestCommand(&held, nullptr, false));
  const kxInputCommand shorter = Command({{2, 1}, {4, 0}, {32, 0}}, 0, 10);
  EXPECT_TRUE(input_->TestCommand(&shorter, nullptr, false));
}

TEST_F(PlayerInputTest, ButtonKindsAndConditionWords) {
  Play({{0, kLight | kMedium | kHeavy, {}}});
  EXPECT_FALSE(input_->TestButtonAt(13, 0, true)) << "three attacks are not two";
  EXPECT_TRUE(input_->TestButtonAt(14, 0, true));
  EXPECT_TRUE(input_->TestFrame(0x8000, 0, false));
  EXPECT_TRUE(input_->TestFrame(0x10000, 0, false));
  EXPECT_FALSE(input_->TestFrame(0x200 | 0x1000, 0, false)) << "both named buttons must hold";
  EXPECT_FALSE(input_->TestFrame(0x20000000, 0, false)) << "a word of unknown bits never holds";
  EXPECT_EQ(input_->CountFreshInputs(), 4) << "kinds 5, 6, 7 and 14";
  EXPECT_EQ(kxPlayerInput::KindFromBits(0x8000), 13);
  EXPECT_EQ(kxPlayerInput::KindFromBits(0x12345), 0);
  // Searches outside the history answer nothing.
  EXPECT_FALSE(input_->TestButtonAt(5, 120, false));
  EXPECT_FALSE(input_->TestFrame(0x200, -1, false));
  input_->MarkUsed(120);
  input_->MarkUsed(-1);
}

TEST_F(PlayerInputTest, SearchesStopAtAConsumedEntry) {
  Play({{0, kLight, {}}, {1, 0, {}}, {2, kMedium, {}}});
  EXPECT_EQ(input_->FindButton(5, 10), 2);
  input_->MarkUsed(1);
  EXPECT_EQ(input_->FindButton(5, 10), -1);
  EXPECT_EQ(input_->FindFrame(0x200, 10), -1);
  EXPECT_EQ(input_->FindFrame(0x400, 10), 0);
}

TEST_F(PlayerInputTest, TriggersAndEmptyCommands) {
  Play({{0, kDown, {}}, {3, kRight, {}}, {4, kRight | kLight, {}}});
  const kxInputCommand none = Command({}, 0, 10);
  EXPECT_TRUE(input_->TestCommand(&none, nullptr, false));
  EXPECT_EQ(input_->FindCommand(&none, nullptr, 10, false), 0);
  const kxInputCommand any = Command({}, 20, 10);
  EXPECT_TRUE(input_->TestCommand(&any, nullptr, false)) << "kind 20 is no trigger";
  const kxInputCommand menu = Command({}, 15, 10);
  EXPECT_FALSE(input_->TestCommandB(&menu, nullptr, false)) << "kind 15 never holds";
  const kxInputCommand fireball = Command({{2, 0}, {4, 0}, {32, 0}}, 5, 10);
  EXPECT_EQ(input_->FindCommand(&fireball, nullptr, 10, false), 0);
  EXPECT_EQ(input_->FindCommand(nullptr, nullptr, 10, false), -1);
  EXPECT_FALSE(input_->TestCommand(nullptr, nullptr, false));
}

// Offline, a side's buttons follow the key profile the duel hands over.
TEST(PlayerInputButtons, OfflineMasksFollowTheSidesKeyProfile) {
  ASSERT_EQ(kxNetManager::GetInstance(), nullptr);
  kxKeyConfigProfile profile;
  ResetKeyConfigProfile(&profile, 0, 0);
  profile.assignment[1] = 5;    // light attack on the sixth button
  profile.assignment[6] = 0;    // throw on the first
  profile.assignment[11] = -1;  // no menu button
  kxNetManager::SetOfflineKeyProfile(1, &profile);
  kxPlayerInput side0, side1;
  side0.Reset(0, 0, 0, 0);
  side1.Reset(1, 1, 0, 1);
  kxNetManager::SetOfflineKeyProfile(1, nullptr);
  EXPECT_EQ(side0.GetButtonBits(1), 0x8000u);
  EXPECT_EQ(side0.GetButtonBits(6), 0u);
  EXPECT_EQ(side1.GetButtonBits(1), 0x200u);
  EXPECT_EQ(side1.GetButtonBits(6), 0x8000u);
  EXPECT_EQ(side1.GetButtonBits(11), 0u);
  EXPECT_EQ(kxNetManager::GetLocalPadIndex(1), 1);
}

// Vibration reaches the side's local pad only, and never from an input that
// reads no pad.
TEST_F(PlayerInputTest, VibrationGoesToTheSidesLocalPad) {
  zokxVibration::Create(
      2, [](int32_t, int32_t, float, void*) {}, nullptr);
  input_->StartVibration(1, 2);
  EXPECT_EQ(zokxVibration::Get()->GetEntry(1).active, 1);
  EXPECT_EQ(zokxVibration::Get()->GetEntry(0).active, 0);
  input_->StopVibration(1);
  EXPECT_EQ(zokxVibration::Get()->GetEntry(1).active, 0);
  input_->Reset(0, 0, 1, 0);  // disabled: no pad
  input_->StartVibration(0, 2);
  EXPECT_EQ(zokxVibration::Get()->GetEntry(0).active, 0);
  zokxVibration::Destroy();
}
