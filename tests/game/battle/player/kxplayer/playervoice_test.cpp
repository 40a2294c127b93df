// The fighter's sounds and voices: silence under the other side's time stop
// and after a once-only voice, nothing for id -1, every sound flat in a
// kind-6 direction, and the damage cries' throttle with its generator draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "duelharness.h"
#include "sound/kxsndsys.h"

namespace {

using namespace testsupport;

// Notes every fighter sound request as "<kind> <id>".
class VoiceSound : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  int32_t Play(int32_t id, int32_t) override { return Note("plain", id); }
  void PlayAt(int32_t id, const zokxVector3&) override { Note("at", id); }
  int32_t PlayAt(int32_t id, const zokxVector3&, const void*, int32_t, int32_t) override { return Note("at", id); }
  void PlayFlat(int32_t id, float, int32_t) override { Note("flat", id); }
  int32_t PlayVoice(int32_t id, int32_t, int32_t, const zokxVector3&) override { return Note("voice", id); }
  int32_t PlayVoiceFlat(int32_t id, int32_t, int32_t, float, float, int32_t) override { return Note("flatvoice", id); }
  void CutSideVoices(int32_t side, int32_t tag) override { Note("cut", side * 100 + tag); }
  int32_t PlaySupportVoice(int32_t id, int32_t, const zokxVector3&) override { return Note("supportvoice", id); }
  void PlayFloorSound(int32_t, int32_t, uint32_t floor, const zokxVector3&) override {
    Note("floor", static_cast<int32_t>(floor));
  }
  int32_t Note(const char* kind, int32_t id) {
    calls.push_back(std::string(kind) + " " + std::to_string(id));
    return 0;
  }
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// At 30 frames per second every duel frame ticks the voice gates.
class FighterVoices : public testing::Test {
 protected:
  FighterVoices() : h_(30) {}
  void SetUp() override {
    h_.Start(11, false);
    previous_ = kxSndSys::GetInstance();
    kxSndSys::SetInstance(&sound_);
  }
  void TearDown() override {
    kxSndSys::SetInstance(previous_);
    kxBattleDirectionManager::Destroy();
  }
  kxPlayer& P() { return h_.Fighter(1); }
  void Become(int32_t action) { P().GetActionManager().MakeRequestCurrent({action, 0, -1}); }
  void Frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) P().UpdateVoiceGates();
  }

  DuelHarness h_;
  VoiceSound sound_;
  kxSndSys* previous_ = nullptr;
};

TEST_F(FighterVoices, TheOtherSidesTimeStopSilencesEvenFlatVoices) {
  h_.Duel().GetTimeStopManager().BeginTimeStop(0, 0, 0);
  ASSERT_TRUE(P().IsTimeStopped());
  EXPECT_EQ(P().PlayVoiceSlot(8200, 0, 1.0f), -1);
  EXPECT_EQ(P().PlayVoiceSlot(8200, 1, 1.0f), -1);
  EXPECT_EQ(sound_.calls, Calls{});
  // The side that stops time still speaks.
  EXPECT_EQ(h_.Fighter(0).PlayVoiceSlot(8200, 1, 1.0f), 0);
  EXPECT_EQ(sound_.calls, Calls{"flatvoice 8200"});
}

TEST_F(FighterVoices, AOnceOnlyVoiceSilencesTheNextUntilVoicesAreOnAgain) {
  EXPECT_EQ(P().PlayVoiceSlotOnce(8260), 0);
  EXPECT_EQ(P().PlayVoiceSlot(8201, 0, 1.0f), -1);
  P().ResetMoveState();
  EXPECT_EQ(P().PlayVoiceSlot(8202, 0, 1.0f), 0);
  EXPECT_EQ(sound_.calls, (Calls{"voice 8260", "voice 8202"}));
}

TEST_F(FighterVoices, IdMinusOnePlaysNothing) {
  P().PlaySoundAt(-1);
  P().PlaySound(-1, 0);
  P().PlaySoundFlat(-1);
  EXPECT_EQ(P().PlayVoiceSlot(-1, 0, 1.0f), -1);
  EXPECT_EQ(P().PlayVoiceSlot(-1, 1, 1.0f), -1);
  EXPECT_EQ(sound_.calls, Calls{});
}

TEST_F(FighterVoices, ASupportCharacterSpeaksThroughTheSupportVoiceUnlessFlat) {
  P().isSupport = 1;
  P().PlayVoiceSlot(8200, 0, 1.0f);
  P().PlayVoiceSlot(8201, 1, 1.0f);
  P().isSupport = 0;
  P().PlayVoiceSlot(8202, 0, 1.0f);
  EXPECT_EQ(sound_.calls, (Calls{"supportvoice 8200", "flatvoice 8201", "voice 8202"}));
}

TEST_F(FighterVoices, EverySoundIsFlatInAKindSixDirection) {
  kxBattleDirectionManager::Create();
  kxBattleDirectionManager::BeginDirection(0, 6);
  P().PlaySoundAt(4142);
  P().PlaySound(4143, 3);
  P().PlayHitSound(0);
  P().PlayVoiceSlot(8203, 0, 1.0f);
  EXPECT_EQ(sound_.calls, (Calls{"flat 4142", "flat 4143", "flat 4129", "flatvoice 8203"}));
  kxBattleDirectionManager::Reset();
  sound_.calls.clear();
  P().PlaySoundAt(4142);
  P().PlayVoiceSlot(8203, 0, 1.0f);
  EXPECT_EQ(sound_.calls, (Calls{"at 4142", "voice 8203"}));
}

// A positional fighter sound moves with the fighter: the frame's
// displacement is the source's motion.
TEST_F(FighterVoices, APositionalSoundCarriesTheFightersFrameMotion) {
  struct MovingSound : VoiceSound {
    void PlayAtMoving(int32_t id, const zokxVector3&, const zokxVector3& v) override {
      Note("moving", id);
      velocity = v;
    }
    zokxVector3 velocity;
  } moving;
  kxSndSys::SetInstance(&moving);
  P().GetMovement().displacement = zokxVector3(3.0f, -1.0f, 0.5f);
  P().PlaySoundAt(4142);
  EXPECT_EQ(moving.calls, Calls{"moving 4142"});
  EXPECT_FLOAT_EQ(moving.velocity.x, 3.0f);
  EXPECT_FLOAT_EQ(moving.velocity.y, -1.0f);
  EXPECT_FLOAT_EQ(moving.velocity.z, 0.5f);
  kxSndSys::SetInstance(&sound_);
}

TEST_F(FighterVoices, LightHitsCryOnceInTwentyTicksAndABlownReactionOncePerDamageSequence) {
  ASSERT_NE(IsKindOf<kxPlAct_Damage>(P().GetActionManager().GetAction(27)), nullptr);
  Become(16);
  P().PlayDamageVoice();
  Frames(10);
  P().PlayDamageVoice();  // 10 frames later: still cooling down
  EXPECT_EQ(sound_.calls, (Calls{"voice 8246", "cut 111"}));
  // A blown reaction right after them cries anyway, once.
  Become(27);
  P().PlayDamageVoice();
  Frames(30);
  P().PlayDamageVoice();
  EXPECT_EQ(sound_.calls, (Calls{"voice 8246", "cut 111", "voice 8252", "cut 111"}));
  // Out of the damage actions the gate arms again.
  Become(1);
  Frames(1);
  Become(28);
  P().PlayDamageVoice();
  EXPECT_EQ(sound_.calls.size(), 6u);
  EXPECT_EQ(sound_.calls[4], "voice 8252");
}

TEST_F(FighterVoices, ALightCryDrawsFromTheGeneratorWhetherOrNotItPlays) {
  struct Case {
    const char* what;
    int32_t action;
    bool skip;
    int32_t draws;
  } const cases[] = {
      {"light hit", 16, false, 1},      {"light hit while cooling down", 16, false, 1},
      {"blown reaction", 27, false, 0}, {"lying down", 20, false, 0},
      {"skipped", 16, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Become(c.action);
    if (c.skip) P().SkipNextDamageVoice();
    kxPlayer& other = h_.Fighter(0);
    other.SetRandomState(P().GetRandomState());
    for (int32_t i = 0; i < c.draws; ++i) other.Rand();
    P().PlayDamageVoice();
    EXPECT_EQ(P().GetRandomState(), other.GetRandomState());
  }
  // Without any sound system the draws happen all the same.
  kxSndSys::SetInstance(nullptr);
  Become(16);
  const uint64_t before = P().GetRandomState();
  P().PlayDamageVoice();
  EXPECT_NE(P().GetRandomState(), before);
}

TEST_F(FighterVoices, TheFloorSoundKeepsTheMaterialBitsOfTheGround) {
  P().SetGroundAttribute(static_cast<int32_t>(0x0F3F2F1Fu));
  P().PlayHitSound(3);
  P().PlayHitSound(5);  // other kinds play nothing
  EXPECT_EQ(sound_.calls, Calls{"floor " + std::to_string(0x0F3F2F1Fu & 0xF0F0F0u)});
}

}  // namespace
