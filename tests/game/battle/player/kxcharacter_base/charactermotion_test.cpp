// The character's motions on its model: the motion events of the current
// animation (condition word, both passes, the in-between pass, attack
// timing, frame queries), the recording and start of animations with their
// trail effects and end tests, the collision shapes placed from the events,
// the parameter row and the model, and a motion script run twice from one
// seed.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "cmn/kxgamesceneeffect.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxhitshapegroup.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/param/kxmotionrow.h"
#include "characterdatabuilder.h"
#include "characterfixture.h"
#include "charactermodelbuilder.h"
#include "cmn/kxgame.h"
#include "collisionmanagerfixture.h"
#include "effectfixture.h"
#include "effects/zokxeffectmanager.h"
#include "kxdebugprintf.h"
#include "kxkernelmemory.h"
#include "motionparambuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

using testsupport::CharacterFixture;
using testsupport::CharacterModelBuilder;
using testsupport::MotionEventSpec;
using testsupport::MotionParamBuilder;
using testsupport::MotionRowSpec;
using testsupport::RecordingCharacter;
using testsupport::TgbinLoadSystem;

constexpr int32_t kNut = 41;     // "PL_ANM_BAS_NUT": motion "m_a", 1 s
constexpr int32_t kSNut = 51;    // "PL_ANM_BAS_S_NUT": motion "m_b", 1 s, no mirrored twin
constexpr int32_t kRNut = 61;    // "PL_ANM_BAS_R_NUT": motion "m_loop", 10 frames, looping
constexpr int32_t kVoice = 128;  // "ME_VOICE": a first-pass kind without an in-between handler
constexpr int32_t kJump = 4;     // "ME_JUMPVEL_SET": has an in-between handler
constexpr int32_t kSkill = 54;   // "ME_ENTRY_SKILL_ANY": second pass

MotionEventSpec Event(uint16_t kind, int32_t frame, uint32_t required = 0, uint32_t excluded = 0) {
  MotionEventSpec e;
  e.kind = kind;
  e.frame = frame;
  e.requiredBits = required;
  e.excludedBits = excluded;
  return e;
}

// Records the handler calls of a few kinds and answers them with `answer`;
// coordinates listed in `coords` are answered from there.
class MotionCharacter : public RecordingCharacter {
 public:
  using RecordingCharacter::RecordingCharacter;
  struct Call {
    int32_t kind;
    int32_t frame;
    bool between;
  };
  int32_t Note(const kxMotionEventRecord* e, bool between = false) {
    calls.push_back({e->kind, e->frame, between});
    return answer;
  }
  int32_t OnME_ATKHIT_ON(const kxMotionEventRecord* e, const kxMotionEventRecord*) override { return Note(e); }
  int32_t OnME_ATKHIT_OFF(const kxMotionEventRecord* e, const kxMotionEventRecord*) override { return Note(e); }
  int32_t OnME_JUMPVEL_SET(const kxMotionEventRecord* e, const kxMotionEventRecord*) override {
    return Note(e, inBetween);
  }
  int32_t OnME_VOICE(const kxMotionEventRecord* e, const kxMotionEventRecord*) override { return Note(e); }
  int32_t OnME_ENTRY_SKILL_ANY(const kxMotionEventRecord* e, const kxMotionEventRecord*) override { return Note(e); }
  int32_t OnME_ANMCAMERA_OFF(const kxMotionEventRecord* e, const kxMotionEventRecord*) override { return Note(e); }
  bool GetCoordPosition(zokxVector3* out, const char* name) const override {
    auto it = coords.find(name != nullptr ? name : "");
    if (it == coords.end()) return RecordingCharacter::GetCoordPosition(out, name);
    *out = it->second;
    return true;
  }
  std::vector<int32_t> Kinds() const {
    std::vector<int32_t> kinds;
    for (const Call& c : calls) kinds.push_back(c.kind);
    return kinds;
  }

  std::vector<Call> calls;
  int32_t answer = 1;
  bool inBetween = false;
  std::map<std::string, zokxVector3> coords;
};

std::vector<std::string>& Messages() {
  static std::vector<std::string> messages;
  return messages;
}
void Capture(const char* message) { Messages().push_back(message); }

class CharacterMotion : public ::testing::Test {
 protected:
  void SetUp() override {
    zokxSystem::Create();
    zokxSystem::Get()->SetFrameRate(60);
    kxGame::Get().owned.anmIdTable = &ids_;
    ids_.AddAnimationNames();
    Messages().clear();
    kxSetDebugPrintfSink(&Capture);
    ASSERT_TRUE(sys_.Write(tst_.BodyPath(), tst_.BodyFile()));
    body_ = zokxTgbinDocManager::Get().LoadAndWait(tst_.BodyPath().c_str(), false);
    ASSERT_NE(body_, nullptr);
    ASSERT_TRUE(
        sys_.Write("data/spc/1tst01mot.tgbin",
                   tst_.MotionFile({{"m_a", 3000}, {"m_b", 3000, false, 0.0f, false}, {"m_loop", 1000, true}})));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait("data/spc/1tst01mot.tgbin", false), nullptr);
    files_.groupCount[0] = 1;
    files_.paths[0][0] = "data/spc/1tst01mot.tgbin";
    chara_ = kxNew<MotionCharacter>(fixture_.Manager());
    fixture_.Manager().AddCharacter(chara_);
    zokxEffectManager::GetInstance()->StopAll(8);
  }
  void TearDown() override {
    chara_->SetModel(nullptr);
    zokxEffectManager::GetInstance()->StopAll(8);
    kxSetDebugPrintfSink(nullptr);
    kxGame::Get().owned.anmIdTable = nullptr;
    zokxSystem::Destroy();
  }
  // Motion set 0 from the rows (with the three motions named), and the
  // model loaded over it.
  void Load(std::vector<MotionRowSpec> rows) { LoadInto(chara_, model_, std::move(rows)); }
  void LoadInto(MotionCharacter* c, kxGameObjDraw& model, std::vector<MotionRowSpec> rows) {
    MotionParamBuilder b("t_mot");
    for (MotionRowSpec& row : rows) b.AddRow(row);
    ASSERT_TRUE(sys_.Write("data/spc/t_prm.tgbin", b.Build()));
    const zokxTgbinDocument* doc = zokxTgbinDocManager::Get().LoadAndWait("data/spc/t_prm.tgbin", false);
    ASSERT_NE(doc, nullptr);
    c->LoadMotionSet(doc, "t_mot", 0);
    ASSERT_TRUE(model.Load(tst_.BodyName().c_str(), body_, c->GetMotionSet(0).rows, 672, &files_, 7, 0, 0, nullptr));
    c->SetModel(&model);
    zokxTgbinDocManager::Get().Release("data/spc/t_prm.tgbin");
  }
  static MotionRowSpec Row(int32_t id, std::vector<MotionEventSpec> events, int32_t blend = 0) {
    static const char* const kMotions[] = {"m_a", "m_b", "m_loop"};
    const int32_t slot = id == kNut ? 0 : id == kSNut ? 1 : 2;
    const char* names[] = {"PL_ANM_BAS_NUT", "PL_ANM_BAS_S_NUT", "PL_ANM_BAS_R_NUT"};
    MotionRowSpec row(names[slot], kMotions[slot], blend);
    row.events = std::move(events);
    return row;
  }
  void Start(int32_t id, uint32_t condition = 0) {
    ASSERT_TRUE(chara_->SetAnm(id, 1.0f, -1, 0, 0, condition, 0));
    chara_->calls.clear();
  }
  void At(int32_t time) {
    model_.GetMainPlayer().frame = time;
    model_.GetMainPlayer().frameValue = static_cast<float>(time);
  }

  TgbinLoadSystem sys_;
  kxConstParamTable ids_;
  CharacterModelBuilder tst_{"1tst01"};
  zokxTgbinDocument* body_ = nullptr;
  kxCharaFileTable files_;
  kxGameObjDraw model_;
  // Plays by id run as still effects.
  testsupport::ScopedEffectManager effects_;
  CharacterFixture fixture_;
  MotionCharacter* chara_ = nullptr;
};

// ---- Events.

TEST_F(CharacterMotion, ConditionBitsGateEvents) {
  Load({Row(kNut, {Event(kVoice, 0, 0x3, 0), Event(kJump, 0, 0, 0x3)})});
  struct Case {
    const char* name;
    uint32_t word;
    std::vector<int32_t> fired;
  } cases[] = {
      {"no bits: only the excluding event", 0, {kJump}},
      {"one bit: neither complete", 1, {kJump}},
      {"both bits: only the requiring event", 3, {kVoice}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(kNut, c.word);
    chara_->DispatchMotionEvents(-1, -1);
    EXPECT_EQ(chara_->Kinds(), c.fired);
    EXPECT_EQ(kxEventTest(c.word, 0x3, 0), c.word == 3);
  }
}

TEST_F(CharacterMotion, EventsFireWhenDueAndTheInBetweenPassLooksAFrameAhead) {
  Load({Row(kNut, {Event(kJump, 10), Event(kVoice, 10)})});
  Start(kNut);
  At(950);
  chara_->DispatchMotionEvents(-1, -1);
  EXPECT_TRUE(chara_->calls.empty()) << "frame 10 is due at 1000 units";
  // One frame ahead at speed 1.0 and 60 frames a second: 950 + 50.
  chara_->inBetween = true;
  chara_->DispatchBetweenFrameEvents(-1, -1);
  chara_->inBetween = false;
  ASSERT_EQ(chara_->calls.size(), 1u);
  EXPECT_EQ(chara_->calls[0].kind, kJump) << "a kind without an in-between handler waits";
  EXPECT_TRUE(chara_->calls[0].between);
  At(1000);
  chara_->DispatchMotionEvents(-1, -1);
  EXPECT_EQ(chara_->Kinds(), (std::vector<int32_t>{kJump, kVoice})) << "the jump is not fired twice";
  EXPECT_TRUE(chara_->IsEventFired(0));
  EXPECT_TRUE(chara_->IsEventFired(1));

  // At 30 frames a second there is no in-between frame.
  Start(kNut);
  zokxSystem::Get()->SetFrameRate(30);
  At(950);
  chara_->DispatchBetweenFrameEvents(-1, -1);
  EXPECT_TRUE(chara_->calls.empty());
}

// An event counts as coming up while its time lies from now to 150 units
// ahead; a fired one, one its condition bars, and the start and end events
// never do.
TEST_F(CharacterMotion, AnEventIsDueFromItsTimeBackTo150UnitsBefore) {
  struct Case {
    const char* name;
    std::vector<MotionEventSpec> events;
    uint32_t condition;
    int32_t time;
    bool fireFirst;  // dispatch once at that time before asking
    bool due;
  } const cases[] = {
      {"151 before frame 10", {Event(kJump, 10)}, 0, 849, false, false},
      {"150 before", {Event(kJump, 10)}, 0, 850, false, true},
      {"at its time", {Event(kJump, 10)}, 0, 1000, false, true},
      {"past it, never fired", {Event(kJump, 10)}, 0, 1001, false, false},
      {"fired", {Event(kJump, 10)}, 0, 1000, true, false},
      {"its condition unmet", {Event(kJump, 10, 0x1, 0)}, 0, 950, false, false},
      {"its condition met", {Event(kJump, 10, 0x1, 0)}, 0x1, 950, false, true},
      {"a later one of two", {Event(kVoice, 2), Event(kJump, 10)}, 0, 900, true, true},
      {"only the end and start events", {Event(kVoice, 9999), Event(kJump, 9998)}, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A model of the case's own, let go with it.
    kxGameObjDraw model;
    LoadInto(chara_, model, {Row(kNut, c.events)});
    Start(kNut, c.condition);
    model.GetMainPlayer().frame = c.time;
    model.GetMainPlayer().frameValue = static_cast<float>(c.time);
    if (c.fireFirst) chara_->DispatchMotionEvents(-1, -1);
    EXPECT_EQ(chara_->HasMotionEventDue(), c.due);
    chara_->SetModel(nullptr);
    EXPECT_FALSE(chara_->HasMotionEventDue()) << "no model";
  }
}

TEST_F(CharacterMotion, EndEventsWaitForTheirFilterAndStayArmed) {
  Load({Row(kNut, {Event(kVoice, 9999), Event(kJump, 0)})});
  Start(kNut);
  chara_->MarkEventsFired();
  EXPECT_FALSE(chara_->IsEventFired(0)) << "an end event stays armed";
  EXPECT_TRUE(chara_->IsEventFired(1));
  At(999899);
  chara_->DispatchMotionEvents(-1, -1);
  EXPECT_TRUE(chara_->calls.empty());
  At(0);
  chara_->DispatchMotionEvents(-1, 9999);
  EXPECT_EQ(chara_->Kinds(), std::vector<int32_t>{kVoice});
}

TEST_F(CharacterMotion, SecondPassKindsFollowTheFirstAndUnhandledEventsStayArmed) {
  Load({Row(kNut, {Event(kSkill, 0), Event(kVoice, 0), Event(9, 0), Event(300, 0)})});
  Start(kNut);
  chara_->answer = 0;
  chara_->DispatchMotionEvents(-1, -1);
  EXPECT_EQ(chara_->Kinds(), (std::vector<int32_t>{kVoice, kSkill}));
  EXPECT_FALSE(chara_->IsEventFired(0));
  EXPECT_TRUE(chara_->IsEventFired(2)) << "the brake kinds answer handled without a handler";
  EXPECT_FALSE(chara_->IsEventFired(3)) << "a kind past the table has no handler";
  chara_->answer = 1;
  chara_->DispatchMotionEvents(-1, -1);
  EXPECT_EQ(chara_->calls.size(), 4u) << "tried again on the next dispatch";
  EXPECT_EQ(chara_->GetEventState(3), 1);
}

TEST_F(CharacterMotion, EventsPastPosition255NeverFire) {
  std::vector<MotionEventSpec> many(300, Event(kVoice, 0));
  Load({Row(kNut, many)});
  Start(kNut);
  chara_->DispatchMotionEvents(-1, -1);
  chara_->DispatchMotionEvents(-1, -1);
  EXPECT_EQ(chara_->calls.size(), 256u);
}

TEST_F(CharacterMotion, AttackTimingFollowsTheConditionWordAndTheWindow) {
  MotionEventSpec late = Event(48, 12, 0x1);
  late.damageName = "late";
  Load({Row(kNut, {Event(32, 5), Event(33, 8), late, Event(36, 20)}), Row(kSNut, {})});
  Start(kNut);
  auto frames = [](const zokxVector<kxAttackTiming>& list) {
    std::vector<int32_t> out;
    for (const kxAttackTiming& t : list) out.push_back(t.frame);
    return out;
  };
  EXPECT_EQ(frames(chara_->GetAttackTiming()), (std::vector<int32_t>{5, 20}));
  chara_->AddEventCondition(0x1);
  EXPECT_EQ(frames(chara_->GetAttackTiming()), (std::vector<int32_t>{5, 12, 20}));
  zokxVector<kxAttackTiming> window;
  At(600);  // frame 6
  chara_->CollectAttackTiming(&window, 15);
  EXPECT_EQ(frames(window), (std::vector<int32_t>{12, 20}));
  chara_->CollectAttackTiming(&window, 0);
  EXPECT_TRUE(window.empty());

  int32_t frame = -1;
  const kxDamageSpec* damage = nullptr;
  EXPECT_TRUE(chara_->GetFirstEventFrameA(&frame, &damage, kNut));
  EXPECT_EQ(frame, 5);
  EXPECT_TRUE(chara_->GetLastEventFrameA(&frame, &damage, kNut));
  EXPECT_EQ(frame, 20);
  EXPECT_EQ(chara_->GetStartFrameA(kNut), 8);
  EXPECT_EQ(chara_->GetStartFrameB(kNut), 8);
  EXPECT_EQ(chara_->GetCurrentLastHitOffFrame(), 8);
  EXPECT_EQ(chara_->GetStartFrameA(kSNut), -1);
  EXPECT_FALSE(chara_->GetFirstEventFrameC(&frame, &damage, kNut));
}

TEST_F(CharacterMotion, FindsAnimationIdsByName) {
  int32_t id = -1;
  EXPECT_TRUE(kxCharacterBase::FindAnimationIdByName(&id, 0, "PL_ANM_BAS_NUT"));
  EXPECT_EQ(id, kNut);
  EXPECT_FALSE(kxCharacterBase::FindAnimationIdByName(&id, kNut + 1, "PL_ANM_BAS_NUT"));
  EXPECT_EQ(id, 672);
}

// ---- Animation control.

TEST_F(CharacterMotion, BlendComesFromTheRowScaledByTimeAndHeldByTheCurrentRow) {
  MotionRowSpec held = Row(kRNut, {}, 6);
  held.hold = 1;
  Load({Row(kNut, {}, 6), Row(kSNut, {}, 2), held});
  chara_->SetAnmInternal(kNut, 1.0f, -1, 0, 0, 0);
  EXPECT_EQ(chara_->GetPendingAnimation().blend, 600);
  chara_->SetSpeedRate(0.5f);
  chara_->SetAnmInternal(kNut, 1.0f, -1, 0, 0, 0);
  EXPECT_EQ(chara_->GetPendingAnimation().blend, 300);
  chara_->SetSpeedRate(1.0f);
  chara_->SetAnmInternal(kNut, 1.0f, 4, 0, 0, 0);
  EXPECT_EQ(chara_->GetPendingAnimation().blend, 4);

  ASSERT_TRUE(chara_->SetAnm(kRNut, 1.0f, -1, 0, 0, 0, 0));
  chara_->SetAnmInternal(kNut, 1.0f, 900, 0, 0, 0);
  EXPECT_EQ(chara_->GetPendingAnimation().blend, 0) << "the playing row holds";

  // After a reset to the start the next request starts unblended, once.
  ASSERT_TRUE(chara_->SetAnm(kNut, 1.0f, -1, 0, 0, 0, 0));
  chara_->ResetToStart(false, true);
  ASSERT_TRUE(chara_->SetAnm(kSNut, 1.0f, -1, 0, 0, 0, 0));
  EXPECT_EQ(chara_->GetPendingAnimation().blend, 0);
  ASSERT_TRUE(chara_->SetAnm(kNut, 1.0f, -1, 0, 0, 0, 0));
  EXPECT_EQ(chara_->GetPendingAnimation().blend, 600);
}

TEST_F(CharacterMotion, StartPlaysTheRowRunsEndAndStartEventsAndReArms) {
  Load({Row(kNut, {Event(kVoice, 9999), Event(kJump, 9998), Event(75, 0), Event(32, 40)}),
        Row(kSNut, {Event(kJump, 9998)})});
  Start(kNut);
  EXPECT_EQ(model_.anmId, kNut);
  EXPECT_STREQ(model_.GetAnmName(), "m_a");
  chara_->DispatchMotionEvents(-1, -1);
  model_.sceneEffect = ZOKX_NEW kxGameSceneEffect(0);
  ASSERT_TRUE(chara_->SetAnm(kSNut, 1.0f, -1, 0, 0, 0, 0));
  EXPECT_EQ(model_.sceneEffect, nullptr) << "the new motion drops the old one's scene effect";
  // The old motion's end event, then the new one's start event.
  EXPECT_EQ(chara_->Kinds(), (std::vector<int32_t>{kVoice, kJump}));
  EXPECT_STREQ(model_.GetAnmName(), "m_b");
  EXPECT_EQ(chara_->GetEventState(0), 2);
  EXPECT_EQ(chara_->GetEventState(1), 0) << "positions past the motion's events are empty";
  EXPECT_EQ(model_.loopCount, -1);

  // A request whose animation the model lacks is dropped; the old one plays.
  chara_->SetAnmInternal(100, 1.0f, -1, 0, 0, 0);
  EXPECT_TRUE(chara_->StartPendingAnimation(0));
  EXPECT_EQ(chara_->IsAnimationPending(), 0);
  EXPECT_STREQ(model_.GetAnmName(), "m_b");
  // Ids outside the table read as 1, negative ones included.
  EXPECT_EQ(chara_->GetMotionRow(-5), chara_->GetMotionRow(1));
  EXPECT_EQ(chara_->GetMotionRow(672), chara_->GetMotionRow(1));
}

TEST_F(CharacterMotion, FlippedModelPlaysTheMirroredEntryWhenThereIsOne) {
  Load({Row(kNut, {}), Row(kSNut, {})});
  model_.SetMirrorMode(1);
  ASSERT_NE(model_.GetFlip(), 0);
  ASSERT_TRUE(chara_->SetAnm(kSNut, 1.0f, -1, 0, 0, 0, 0));
  EXPECT_EQ(chara_->IsAlternateColumnUsed(), 0);
  EXPECT_STREQ(model_.GetAnmName(), "m_b");
  ASSERT_TRUE(chara_->SetAnm(kNut, 1.0f, -1, 0, 0, 0, 0));
  EXPECT_EQ(chara_->IsAlternateColumnUsed(), 1);
  EXPECT_STREQ(model_.GetAnmName(), "m_a-r");
}

TEST_F(CharacterMotion, LoopWrapReArmsEvents) {
  MotionRowSpec loop = Row(kRNut, {Event(kVoice, 5)});
  loop.loopForever = 1;
  Load({loop});
  Start(kRNut);
  std::vector<size_t> firedAfter;
  for (int32_t frame = 0; frame < 50; ++frame) {
    chara_->UpdateModel();
    chara_->DispatchMotionEvents(-1, -1);
    firedAfter.push_back(chara_->calls.size());
  }
  // The 10-frame motion plays 20 display frames a loop; frame 5 comes at
  // display frame 10 of each.
  EXPECT_EQ(firedAfter[15], 1u);
  EXPECT_EQ(firedAfter[35], 2u);
  EXPECT_EQ(firedAfter[49], 3u);
}

TEST_F(CharacterMotion, AnimationEndsAtItsEndOrLoopEndButNotWhilePending) {
  MotionRowSpec cut = Row(kSNut, {});
  cut.loopStart = 0;
  cut.loopEnd = 15;  // 1/30 s frames: 1500 units
  Load({Row(kNut, {}), cut});
  Start(kNut);
  At(2899);
  EXPECT_FALSE(chara_->IsAnmEnd());
  At(2900);  // plus the speed's 100 units reaches the end
  EXPECT_TRUE(chara_->IsAnmEnd());
  EXPECT_TRUE(chara_->IsAnmEndRounded());
  chara_->SetAnmInternal(kSNut, 1.0f, -1, 0, 0, 0);
  EXPECT_FALSE(chara_->IsAnmEnd());
  ASSERT_TRUE(chara_->StartPendingAnimation(0));
  At(1400);
  EXPECT_TRUE(chara_->IsAnmEnd());
}

TEST_F(CharacterMotion, TrailEffectsComeFromTheRowsListWhenItsFileHoldsTheChunk) {
  ASSERT_TRUE(sys_.Write("data/spc/trail.tgbin", tst_.MotionFile({{"m_a_eff1", 100, false, 0.0f, false}})));
  ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait("data/spc/trail.tgbin", false), nullptr);
  kxMotionEffectLists lists;
  lists.counts[2] = 2;
  lists.names[2][0] = "data/spc/not_loaded.tgbin";
  lists.names[2][1] = "data/spc/trail.tgbin";
  lists.counts[3] = 40;  // more than a list holds
  MotionRowSpec a = Row(kNut, {});
  a.effectListIndex = 2;
  MotionRowSpec b = Row(kSNut, {});
  b.effectListIndex = 22;  // past the lists
  MotionRowSpec c = Row(kRNut, {});
  c.effectListIndex = 3;
  Load({a, b, c});
  chara_->GetEffects()->Bind(chara_, &model_);
  chara_->SetMotionEffectLists(&lists);
  ASSERT_TRUE(chara_->SetAnm(kNut, 1.0f, -1, 0, 0, 0, 0));
  EXPECT_TRUE(chara_->GetEffects()->IsPlaying("AUTO"));
  chara_->GetEffects()->StopByName("AUTO", 0);
  chara_->GetEffects()->CancelPending("AUTO");
  EXPECT_FALSE(chara_->GetEffects()->IsPlaying("AUTO"));
  ASSERT_TRUE(chara_->SetAnm(kSNut, 1.0f, -1, 0, 0, 0, 0));
  ASSERT_TRUE(chara_->SetAnm(kRNut, 1.0f, -1, 0, 0, 0, 0));
  EXPECT_FALSE(chara_->GetEffects()->IsPlaying("AUTO"));
}

// ---- Collision shapes.

class CharacterShapes : public CharacterMotion {
 protected:
  void SetUp() override {
    CharacterMotion::SetUp();
    kxHitBoxParam boxes;
    boxes.count = 5;
    kxHitObbGroup::Build(chara_->GetAttackShapes(), chara_, boxes, nullptr);
    kxHitObbGroup::Build(chara_->GetBodyShapes(), chara_, boxes, nullptr);
    boxes.count = 1;
    kxHitObbGroup::Build(chara_->GetGuardPointShapes(), chara_, boxes, nullptr);
    kxHitCapsuleGroup::Build(chara_->GetBodyCapsule(), chara_, boxes, nullptr);
  }
  void TearDown() override {
    chara_->GetAttackShapes().Clear();
    chara_->GetBodyShapes().Clear();
    chara_->GetGuardPointShapes().Clear();
    chara_->GetBodyCapsule().Clear();
    CharacterMotion::TearDown();
  }
  // A parameter row with body shapes on "spine1", "head" and "l foot".
  void InstallRow(int32_t bodyHeight = 0) {
    testsupport::CharacterSpec spec;
    spec.id = 9;
    spec.code = "1tst01";
    spec.row.modelCodes = {"1tst01"};
    spec.row.damageBoxNames[0] = "spine1";
    spec.row.damageBoxNames[1] = "head";
    spec.row.damageBoxNames[2] = "l foot";
    spec.row.damageBoxSizes[0][0] = 30, spec.row.damageBoxSizes[0][1] = 40;
    spec.row.damageBoxSizes[1][0] = 10, spec.row.damageBoxSizes[1][1] = 12;
    spec.row.damageBoxSizes[2][0] = 5, spec.row.damageBoxSizes[2][1] = 6;
    spec.row.bodyHeight = bodyHeight;
    spec.row.capsuleRadius = 25;
    data_.Add(spec);
    ASSERT_TRUE(data_.Install());
    chara_->SetCharaId(9);
  }
  static void Near(const zokxVector3* v, float x, float y, float z) {
    ASSERT_NE(v, nullptr);
    EXPECT_NEAR(v->x, x, 1e-3f);
    EXPECT_NEAR(v->y, y, 1e-3f);
    EXPECT_NEAR(v->z, z, 1e-3f);
  }

  testsupport::ScopedCollisionManager collision_;
  testsupport::CharacterDataBuilder data_{sys_};
};

TEST_F(CharacterShapes, AttackEventsPlaceTheirShapeAtTheFacingOffset) {
  MotionEventSpec third = Event(36, 0);  // "ME_ATKHIT3_ON"
  third.coordName = "no such part";
  third.params[0] = 7, third.params[1] = 9, third.params[2] = 8;  // size x, z, y
  third.params[3] = 20, third.params[4] = 100;                    // k, v
  MotionEventSpec first = third;
  first.kind = 32;
  MotionEventSpec later = first;
  later.params[4] = 300;
  MotionEventSpec future = first;
  future.frame = 30;
  future.params[4] = 999;
  MotionEventSpec onHead = third;
  onHead.coordName = "head";
  MotionEventSpec guard = Event(101, 0);  // "ME_GUARDPOINTHIT_ON"
  guard.coordName = "head";
  guard.params[4] = 10;
  Load({Row(kNut, {third, first, later, future}), Row(kSNut, {onHead, guard})});
  chara_->SetDirection(zokxVector3(0, 1, 0), true);
  Start(kNut);
  chara_->UpdateAttackShapes();
  Near(chara_->GetAttackShapes().GetShapePosition(2), 0.0f, 20.0f, 100.0f);
  float x = 0, y = 0, z = 0;
  chara_->GetAttackShapes().GetShapeSize(2, x, y, z);
  EXPECT_EQ(x, 7.0f);
  EXPECT_EQ(y, 8.0f);
  EXPECT_EQ(z, 9.0f);
  Near(chara_->GetAttackShapes().GetShapePosition(0), 0.0f, 20.0f, 300.0f);  // the later one wins

  // On a model part the offset adds to the part's position.
  zokxVector3 head;
  ASSERT_TRUE(chara_->HasModelPosition(&head, "head"));
  Start(kSNut);
  chara_->UpdateCollisionShapes();
  Near(chara_->GetAttackShapes().GetShapePosition(2), head.x, head.y + 20.0f, head.z + 100.0f);
  Near(chara_->GetGuardPointShapes().GetShapePosition(0), head.x, head.y, head.z + 10.0f);
}

TEST_F(CharacterShapes, BodyCapsuleRunsFromTheHipsToBelowTheNeck) {
  struct Case {
    const char* name;
    float neck;
    float top;
  } cases[] = {
      {"neck 150", 150.0f, 130.0f},
      {"neck 200", 200.0f, 180.0f},
      {"a short body keeps 30", 110.0f, 130.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chara_->coords["trall"] = zokxVector3(5, 6, 100);
    chara_->coords["neck"] = zokxVector3(9, 9, c.neck);
    float radius = -1.0f;
    zokxVector3 top, bottom;
    EXPECT_FLOAT_EQ(chara_->ComputeBodyCapsule(&radius, &top, &bottom), c.top);
    EXPECT_EQ(radius, 0.0f) << "no parameter row";
    EXPECT_EQ(top.x, 5.0f) << "the top stands over the bottom";
    chara_->UpdateBodyCapsule();
    zokxVector3 a, b;
    chara_->GetBodyCapsuleEnds(&a, &b);
    EXPECT_FLOAT_EQ(a.z, 100.0f);
    EXPECT_FLOAT_EQ(b.z, c.top);
  }
  // The parameter row lifts the hips by 0.4 of the body height and gives
  // the radius; the override replaces the radius.
  InstallRow(100);
  chara_->UpdateBodyCapsule();
  zokxVector3 a, b;
  chara_->GetBodyCapsuleEnds(&a, &b);
  EXPECT_FLOAT_EQ(a.z, 140.0f);
  EXPECT_FLOAT_EQ(chara_->GetBodyCapsuleRadius(), 25.0f);
  chara_->SetCapsuleRadiusOverride(1, 10.0f);
  chara_->UpdateBodyCapsuleRadius();
  EXPECT_FLOAT_EQ(chara_->GetBodyCapsuleRadius(), 10.0f);
  EXPECT_FLOAT_EQ(chara_->GetBodyCapsuleRadiusIf(1), 0.0f);
}

TEST_F(CharacterShapes, BodyShapesByNameFollowTheParameterRow) {
  InstallRow();
  chara_->coords["spine1"] = zokxVector3(0, 0, 100);
  chara_->coords["head"] = zokxVector3(0, 0, 160);
  chara_->SetPosition(zokxVector3(3, 4, 0));
  chara_->UpdateBodyShapes();
  kxGameObjAttachSet& body = chara_->GetBodyShapes();
  Near(body.GetShapePosition(0), 0, 0, 100);
  Near(body.GetShapePosition(2), 3, 4, 3000);  // a missing coordinate parks its shape

  chara_->ResetBodyShapeSize("");
  float x = 0, y = 0, z = 0;
  body.GetShapeSize(1, x, y, z);
  EXPECT_EQ(x, 10.0f);
  EXPECT_EQ(y, 10.0f);
  EXPECT_EQ(z, 12.0f);
  chara_->SetBodyShapeSizeTo(1, 2, 3, "trall");  // none of the row's names
  body.GetShapeSize(1, x, y, z);
  EXPECT_EQ(x, 10.0f);

  chara_->EnableBodyShape("");
  EXPECT_TRUE(body.IsEnabled(0) && body.IsEnabled(1) && body.IsEnabled(2));
  float bottom = 0, top = 0;
  chara_->DisableBodyShape("l foot");
  ASSERT_TRUE(chara_->GetBodyShapeExtent(&bottom, &top));
  EXPECT_FLOAT_EQ(bottom, 60.0f);  // spine1 100 - 40
  EXPECT_FLOAT_EQ(top, 172.0f);    // head 160 + 12
  chara_->DisableBodyShape("trall");
  EXPECT_FALSE(body.IsEnabled(0)) << "an unknown name disables shape 0";

  chara_->LockBodyShapes(1);
  chara_->EnableBodyShape("spine1");
  EXPECT_FALSE(body.IsEnabled(0)) << "locked shapes refuse enabling";
  chara_->DisableBodyShape("head");
  EXPECT_FALSE(body.IsEnabled(1)) << "disabling still works";
  EXPECT_FALSE(chara_->GetBodyShapeExtent(&bottom, &top));
}

TEST_F(CharacterShapes, AHurtShapeSetLeavesOnlyItsRecordsShapeOn) {
  InstallRow();
  kxGameObjAttachSet& body = chara_->GetBodyShapes();
  struct Case {
    const char* what;
    const char* before;  // shapes on before the selection ("" all, "-" none)
    bool locked;
    const char* name;
    bool on[3];
  } cases[] = {
      {"the first record", "", false, "spine1", {true, false, false}},
      {"the third record", "", false, "l foot", {false, false, true}},
      {"empty resets", "-", false, "", {true, true, true}},
      {"an unknown name changes nothing", "head", false, "trall", {false, true, false}},
      {"locked shapes stay", "head", true, "spine1", {false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chara_->LockBodyShapes(0);
    body.DisableAll();
    if (std::string(c.before) != "-") chara_->EnableBodyShape(c.before);
    chara_->LockBodyShapes(c.locked ? 1 : 0);
    chara_->SelectHurtShapeSet(c.name);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(body.IsEnabled(i), c.on[i]) << "shape " << i;
  }
  chara_->LockBodyShapes(0);
}

// ---- Lockstep.

// A motion script on one character: animation changes, event dispatch, the
// model step with its shake, shapes and unnamed effects. Returns a checksum
// of the character's state after every frame.
std::vector<uint32_t> RunScript(MotionCharacter* c, kxGameObjDraw& model) {
  std::vector<uint32_t> sums;
  c->SetRandomState(12345);
  c->GetEffects()->Bind(c, &model);
  const int32_t script[][2] = {{0, kNut}, {17, kRNut}, {40, kSNut}, {63, kNut}};
  for (int32_t frame = 0; frame < 90; ++frame) {
    for (const auto& step : script)
      if (step[0] == frame) c->SetAnmInternal(step[1], 1.0f, -1, 0, static_cast<uint32_t>(frame & 3), 0);
    if (frame % 25 == 3) c->StartShake(frame % 4, 6, 1.0f);
    if (frame % 11 == 0) c->GetEffects()->PlayAt(20, nullptr, zokxVector3(1, 2, 3), 1, -1);
    c->StartPendingAnimation(0);
    c->UpdateModel();
    c->DispatchMotionEvents(-1, -1);
    c->DispatchBetweenFrameEvents(-1, -1);
    c->UpdateCollisionShapes();
    c->UpdateFaceAndEffects();
    uint32_t sum = NameCrc32String(model.GetAnmName());
    auto mix = [&sum](const void* p, size_t n) {
      const auto* b = static_cast<const uint8_t*>(p);
      for (size_t i = 0; i < n; ++i) sum = sum * 16777619u ^ b[i];
    };
    const int32_t time = model.GetTime();
    mix(&time, sizeof time);
    for (int32_t i = 0; i < 256; ++i) {
      const int32_t s = c->GetEventState(i);
      mix(&s, sizeof s);
    }
    const uint64_t state = c->GetRandomState();
    mix(&state, sizeof state);
    const uint32_t condition = c->GetEventCondition();
    mix(&condition, sizeof condition);
    mix(&c->GetShake().remainingFrames, sizeof(int32_t));
    if (const zokxVector3* p = c->GetAttackShapes().GetShapePosition(0)) mix(p, sizeof *p);
    const int32_t calls = static_cast<int32_t>(c->calls.size());
    mix(&calls, sizeof calls);
    sums.push_back(sum);
  }
  c->GetEffects()->StopAll(0);
  return sums;
}

TEST_F(CharacterMotion, SameScriptAndSeedGiveTheSameStateEveryFrame) {
  MotionEventSpec hit = Event(32, 6, 0x1);
  hit.params[4] = 50;
  MotionEventSpec loopVoice = Event(kVoice, 5);
  MotionRowSpec loop = Row(kRNut, {loopVoice, Event(kJump, 2)});
  loop.loopForever = 1;
  std::vector<MotionRowSpec> rows = {Row(kNut, {hit, Event(33, 12), Event(kSkill, 3)}, 4),
                                     Row(kSNut, {Event(kVoice, 9999)}, 2), loop};
  kxHitBoxParam boxes;
  boxes.count = 5;
  testsupport::ScopedCollisionManager collision;

  Load(rows);
  kxHitObbGroup::Build(chara_->GetAttackShapes(), chara_, boxes, nullptr);
  const std::vector<uint32_t> first = RunScript(chara_, model_);

  kxGameObjDraw secondModel;
  MotionCharacter* second = kxNew<MotionCharacter>(fixture_.Manager());
  fixture_.Manager().AddCharacter(second);
  LoadInto(second, secondModel, rows);
  kxHitObbGroup::Build(second->GetAttackShapes(), second, boxes, nullptr);
  const std::vector<uint32_t> again = RunScript(second, secondModel);
  second->SetModel(nullptr);
  chara_->GetAttackShapes().Clear();
  second->GetAttackShapes().Clear();

  ASSERT_EQ(first.size(), again.size());
  for (size_t f = 0; f < first.size(); ++f) ASSERT_EQ(first[f], again[f]) << "frame " << f;
  EXPECT_GT(chara_->calls.size(), 5u);
}

}  // namespace
