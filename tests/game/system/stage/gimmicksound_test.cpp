// The stage gimmicks' sound cues: the index tables, what is kept of each
// sound, and what the stops and the per-frame purge do with the kept
// entries, against a sound system that keeps voice slots and playbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "math/zokxvector.h"
#include "slotsound.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"

namespace {

namespace gs = kxStageGimmickSound;
using Calls = std::vector<std::string>;

class GimmickSound : public ::testing::Test {
 protected:
  void SetUp() override {
    gs::ClearLists();
    kxSndSys::SetInstance(&sound_);
  }
  void TearDown() override {
    gs::ClearLists();
    kxSndSys::SetInstance(nullptr);
  }
  testsupport::SlotSound sound_;
};

TEST_F(GimmickSound, IndicesPlayTheirTableEntriesAndKeepWhatStarted) {
  struct Case {
    const char* name;
    void (*play)();
    Calls calls;
    int32_t kept;
  } cases[] = {
      {"effect 0 has no sound", [] { gs::PlaySe(0); }, {}, 0},
      {"effect 43", [] { gs::PlaySe(43); }, {"Play 0x104b -> 0"}, 1},
      {"effect 51, the last", [] { gs::PlaySe(51); }, {"Play 0x301c -> 0"}, 1},
      {"effect 52 lies outside", [] { gs::PlaySe(52); }, {}, 0},
      {"effect at a position", [] { gs::PlaySeAt(12, zokxVector3(1, 2, 3)); }, {"PlayAt 0x3000 (1, 2, 3) -> 0"}, 1},
      {"voice 0 has no cue", [] { gs::PlayVoice(0); }, {}, 0},
      {"voice 13 is cue 14 of entry 2 on player 0", [] { gs::PlayVoice(13); }, {"PlayBgm 2 14 0 -> 100"}, 1},
      {"voice 14 has no cue", [] { gs::PlayVoice(14); }, {}, 0},
      {"voice 81, the last", [] { gs::PlayVoice(81); }, {"PlayBgm 2 51 0 -> 100"}, 1},
      {"direction sound, not kept", [] { gs::PlayDirectionSound(); }, {"PlayWithPitch 0x11 500 -> 0"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::SlotSound sound;
    kxSndSys::SetInstance(&sound);
    gs::ClearLists();
    c.play();
    EXPECT_EQ(sound.calls, c.calls);
    EXPECT_EQ(gs::GetSeEntryCount() + gs::GetVoiceEntryCount(), c.kept);
  }
  EXPECT_STREQ(gs::GetVoiceName(13), "gimmick_voice_3_yekcastle_00");
  EXPECT_STREQ(gs::GetVoiceName(14), "");
}

TEST_F(GimmickSound, ASoundWithoutSlotIsNotKept) {
  sound_.slotsFull = true;
  gs::PlaySe(43);
  EXPECT_EQ(sound_.calls, Calls({"Play 0x104b -> -1"}));
  EXPECT_EQ(gs::GetSeEntryCount(), 0);
  sound_.calls.clear();
  gs::StopAllSe();
  EXPECT_TRUE(sound_.calls.empty());
}

TEST_F(GimmickSound, StoppingSparesASlotAnotherSoundHasTaken) {
  gs::PlaySe(1);  // slot 0
  gs::PlaySe(2);  // slot 1
  gs::PlayVoice(2);
  gs::PlayVoice(3);
  sound_.Finish(0);
  sound_.Take(0, 0x1234);  // another sound now plays in slot 0
  sound_.calls.clear();
  gs::StopAllSe();
  gs::StopAllVoices();
  EXPECT_EQ(sound_.calls, Calls({"StopSlot 1", "StopPlayback 100", "StopPlayback 101"}));
  EXPECT_EQ(sound_.ids[0], 0x1234);
  EXPECT_EQ(gs::GetSeEntryCount(), 0);
  EXPECT_EQ(gs::GetVoiceEntryCount(), 0);
}

TEST_F(GimmickSound, PurgeDropsWhatEndedAndClearForgetsWithoutStopping) {
  gs::PlaySe(1);     // slot 0
  gs::PlaySe(2);     // slot 1
  gs::PlayVoice(2);  // 100
  gs::PlayVoice(3);  // 101
  sound_.Finish(1);
  sound_.EndPlayback(100);
  gs::Purge();
  EXPECT_EQ(gs::GetSeEntryCount(), 1);
  EXPECT_EQ(gs::GetVoiceEntryCount(), 1);
  sound_.calls.clear();
  gs::StopAllSe();
  gs::StopAllVoices();
  EXPECT_EQ(sound_.calls, Calls({"StopSlot 0", "StopPlayback 101"}));

  gs::PlaySe(1);
  gs::PlayVoice(2);
  sound_.calls.clear();
  gs::ClearLists();
  gs::StopAllSe();
  gs::StopAllVoices();
  EXPECT_TRUE(sound_.calls.empty());
  EXPECT_EQ(sound_.ids[0], 0x300A);  // still playing
}

}  // namespace
