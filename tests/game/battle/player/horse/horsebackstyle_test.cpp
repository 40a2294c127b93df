// The horseback style: riding, the transitions to and from the horse, the
// rider's damage rules, the riding animation twins, the movement step and
// the two mount actions.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxhitshapegroup.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer_horseback/actioncommand/kxplact_horseback_dmg_throw.h"
#include "battle/player/kxplayer_horseback/actioncommand/kxplact_quick_horseback.h"
#include "battle/player/kxplayer_horseback/actioncommand/kxplact_spmd_executability_horseback.h"
#include "battle/player/kxplayer_horseback/actioncommand/kxplact_style_horseback.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"
#include "characterdatabuilder.h"
#include "cmn/kxanmmirror.h"
#include "cmn/kxgame.h"
#include "collisionmanagerfixture.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/health/kxhealthfighterclass.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/player/param/kxmotionevent.h"
#include "duelframe.h"
#include "effectfixture.h"
#include "effects/zokxeffectmanager.h"
#include "horsefiles.h"
#include "motioneventbuilder.h"
#include "memory/zokxmemory.h"
#include "tgbinloadsystem.h"
#include "kxframework.h"
#include "letteringcatalogbuilder.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiobject.h"
#include "ui/kxuiresourcemanager.h"
#include "uifilebuilder.h"

namespace {

using namespace testsupport;

constexpr int32_t kHorseId = 73;
constexpr int32_t kSeatedRiderId = 74;

// A special move whose executability the test sets.
class FixedMove : public kxPlAct_SpecialMove {
 public:
  using kxPlAct_SpecialMove::kxPlAct_SpecialMove;
  bool IsExecutable(int32_t) override { return answer; }
  bool answer = true;
};

// The rider with the throw-escape word that a caught throw leaves.
class ThrowableRider : public kxPlayer_HorsebackStyle {
 public:
  using kxPlayer_HorsebackStyle::kxPlayer_HorsebackStyle;
  void AllowThrowEscape(int32_t value) { m_throwEscape = value; }
};

// A rider (on side 0 of a duel at 60 frames a second) with horse 73 whose
// body has a saddle coordinate and whose motions are the stance, getting
// on, the riding stance, getting off, being thrown and the air reaction.
class Horseback : public ::testing::Test {
 protected:
  void SetUp() override {
    // A rider's parameter row whose third body record is the saddle seat.
    CharacterSpec seated;
    seated.id = kSeatedRiderId;
    seated.code = "1sea00";
    seated.row.damageBoxNames[0] = "spine1";
    seated.row.damageBoxNames[1] = "head";
    seated.row.damageBoxNames[2] = "seat";
    ASSERT_TRUE(chars_.Add(HorseFiles::Character(kHorseId)).Add(seated).Install());
    anmIds_.AddAnimationNames();
    kxGame::Get().owned.anmIdTable = &anmIds_;
    previous_ = kxGame::Get().owned.characterManager;
    kxGame::Get().owned.characterManager = &manager_;

    HorseFiles horse;
    horse.extraParts = {"ride_d"};
    horse.Motion("PL_ANM_NUT", "nut", true)
        .Motion("PL_ANM_STY_RIDE_ON", "on")
        .Motion("PL_ANM_BAS_R_NUT", "rnut", true)
        .Motion("PL_ANM_STY_RIDE_OFF", "off")
        .Motion("PL_ANM_STY_RIDE_THROWN", "thrown")
        .Motion("PL_ANM_DMG_R_AIR", "air")
        .Motion("PL_ANM_NMA_01", "kick");
    // The kick's blow comes 20 frames in.
    horse.rows.back().events.push_back(MotionEvent("ME_ATKHIT_ON", 20));
    ASSERT_TRUE(horse.Install(sys_));
    files_.AddFile(kHorseId, HorseFiles::kMotionPath, 0);

    rider_ = kxNew<ThrowableRider>(manager_);
    manager_.AddCharacter(rider_);
    rider_->SetupPlayer(3, 0, 0, 0, nullptr, false);
    Swap(&frame_.Fighter(0), rider_);
    horse_ = kxNew<kxCharacter_Horse>(manager_);
    manager_.AddCharacter(horse_);
    rider_->SetHorse(horse_, kHorseId);
    // The actions are registered with the opponent.
    rider_->SetEnemy(&frame_.Fighter(1));
  }
  void TearDown() override {
    Swap(rider_, &frame_.Fighter(0));
    manager_.RemoveAll();
    kxGame::Get().owned.characterManager = previous_;
    kxGame::Get().owned.anmIdTable = nullptr;
  }
  void SetUpHorse() {
    horse_->Setup(kHorseId, 0, 0, &files_);
    horse_->SetupHitShapes(0);
  }
  void Swap(kxPlayer* out, kxPlayer* in) {
    frame_.Duel().GetSideSlot(0).RemovePlayer(out);
    frame_.Duel().GetSideSlot(0).AddPlayer(in);
  }
  // Frames until the horse's control step (an even duel frame) has run.
  void StepControl() {
    do {
      frame_.Step();
      horse_->Ctrl();
    } while (!kxGame::IsEvenDuelFrame());
  }
  // Frames until the next odd duel frame.
  void ToOddFrame() {
    do frame_.Step();
    while (!kxGame::IsOddDuelFrame());
  }
  // The rider on a set-up horse that is in "Riding".
  void Ride() {
    SetUpHorse();
    rider_->MountAtOnce();
    ASSERT_TRUE(horse_->IsHorseState("Riding"));
    ASSERT_EQ(rider_->IsRiding(), 1);
  }
  // On the horse again after a throw-off of an earlier case.
  void Remount() {
    if (!horse_->IsSetUp()) SetUpHorse();
    rider_->throwOffLock = 0;
    rider_->MountAtOnce();
    StepControl();
  }
  // On the horse again, or on foot beside a hidden horse.
  void RideOrWalk(bool ride) {
    if (ride) {
      Remount();
      return;
    }
    if (!horse_->IsSetUp()) SetUpHorse();
    horse_->ChangeHorseState("NoDisp");
    rider_->riding = 0;
  }
  uint32_t CpuKey() const {
    zokxVector<uint32_t> keys;
    rider_->EvalCpuCondition(&keys);
    return keys.empty() ? 0u : keys.back();
  }
  void MakeCurrent(int32_t id) { rider_->GetActionManager().MakeRequestCurrent({id, 0, -1}); }

  DuelFrame frame_;
  ScopedCollisionManager collision_;
  TgbinLoadSystem sys_;
  CharacterDataBuilder chars_{sys_};
  kxConstParamTable anmIds_;
  kxCharaFileSet files_;
  kxCharacterManager manager_{kxGameObjectRegistry::Get()};
  kxCharacterManager* previous_ = nullptr;
  kxPlayer_HorsebackStyle* rider_ = nullptr;
  kxCharacter_Horse* horse_ = nullptr;
};

// ---- Registration ----

TEST_F(Horseback, TheStyleRegistersItsActionsFactoriesAndTheMountCommand) {
  EXPECT_STREQ(rider_->GetTypeInfo()->name, "kxPlayer_HorsebackStyle");
  EXPECT_STREQ(rider_->GetTypeInfo()->parent->name, "kxPlayer");
  const kxPlayerActionManager& actions = rider_->GetActionManager();
  struct Case {
    int32_t id;
    const char* name;
    const char* node;  // the registry node the action answers
  } cases[] = {
      {126, "GhaFlwHrs", "kxPlAct_GHHA_F_Horseback"},
      {112, "hourseback", "kxPlAct_Style_Horseback"},
      {140, "QuickHourseback", "kxPlAct_Quick_Horseback"},
      {147, "BattleEnd", "kxPlAct_BattleEnd"},
      {145, "BattleWin", "kxPlAct_BattleWin"},
      {18, "Dmg_Throw", "kxPlAct_Horseback_Dmg_Throw"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_NE(actions.GetAction(c.id), nullptr);
    EXPECT_STREQ(actions.GetActionName(c.id), c.name);
    EXPECT_STREQ(actions.GetAction(c.id)->GetTypeInfo()->name, c.node);
  }
  EXPECT_EQ(actions.GetHudCommandId(112), 1006);
  EXPECT_EQ(actions.GetHudCommandId(140), 1006);
  kxPlAct_SpecialMove* move = rider_->CreateSpecialMove(zokxString("horsebackSpm"), "m", 5);
  ASSERT_NE(move, nullptr);
  EXPECT_STREQ(move->GetTypeInfo()->name, "kxPlAct_SpecialMove_Horseback");
  kxPlAct_SpecialMove* decorator = rider_->CreateSpmDecorator(zokxString("horsebackExecutability"), move, "m", 5);
  ASSERT_NE(decorator, nullptr);
  EXPECT_STREQ(decorator->GetTypeInfo()->name, "kxPlAct_SPMD_Executability_Horseback");
  kxDelete(decorator);
  EXPECT_EQ(rider_->CreateSpecialMove(zokxString("horsebackSpmX"), "m", 5), nullptr) << "whole keys only";
}

// ---- Riding and the computer's keys ----

TEST_F(Horseback, RidingCountsOnlyOnASetUpHorse) {
  const uint32_t on = kxHashedName("HS_RIDE_ON").hash;
  const uint32_t off = kxHashedName("HS_RIDE_OFF").hash;
  struct Case {
    const char* what;
    bool setUp;
    int32_t riding;
    int32_t expected;
    uint32_t key;
  } cases[] = {
      {"a horse not set up, riding word set", false, 1, 0, off},
      {"set up, on foot", true, 0, 0, off},
      {"set up, riding", true, 1, 1, on},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.setUp && !horse_->IsSetUp()) SetUpHorse();
    rider_->riding = c.riding;
    EXPECT_EQ(rider_->IsRiding(), c.expected);
    EXPECT_EQ(CpuKey(), c.key);
    EXPECT_EQ(rider_->IsHorseBusy(), c.expected != 0);
  }
}

TEST_F(Horseback, RidingSpecialMoveEntriesCoverTenIndicesAndTheFighterKeepsTheRest) {
  Ride();
  for (int32_t i = 0; i < kxPlayer_HorsebackStyle::kRidingSpmEntryCount; ++i)
    rider_->ridingSpmEntries[i].actionId = 60 + i;
  const kxHorsebackSpmEntry own{99, 1, 2};
  struct Case {
    int32_t index;
    bool riding;
    int32_t expected;
  } cases[] = {{0, true, 60}, {9, true, 69}, {10, true, 99}, {-1, true, 99}, {3, false, 99}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    rider_->riding = c.riding ? 1 : 0;
    EXPECT_EQ(rider_->GetCurrentSpmEntry(c.index, own).actionId, c.expected);
  }
  // The easy-beat chain reads its current step through the same table.
  rider_->SetEasyBeatStep(0, 99, 1, 2);
  rider_->ResetEasyBeat();
  for (const bool riding : {true, false}) {
    SCOPED_TRACE(riding);
    rider_->riding = riding ? 1 : 0;
    int32_t id = 0, kind = 0, argument = 0;
    rider_->GetEasyBeatStep(&id, &kind, &argument);
    EXPECT_EQ(id, riding ? 60 : 99);
  }
}

// ---- The riding animation twins ----

TEST_F(Horseback, RidingTwinsReplaceAnimationsOnlyWhileRiding) {
  struct Case {
    int32_t riding;
    int32_t in;
    int32_t out;
  } cases[] = {
      {0, 1, 1},     {0, 255, 255}, {1, 1, 61},    {1, 255, 273}, {1, 74, 74},   {1, 41, 61},
      {1, 477, 483}, {1, 478, 484}, {1, 290, 290}, {1, 541, 541}, {1, 560, 580}, {1, 671, 671},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    rider_->riding = c.riding;
    int32_t out = -1;
    EXPECT_EQ(rider_->RemapAnimationId(&out, c.in), c.out != c.in);
    EXPECT_EQ(out, c.out);
  }
}

// ---- Damage rules ----

TEST_F(Horseback, ARiderNeitherTumblesNorCollapses) {
  Ride();
  // A fighter hit again while already in a hit reaction is held (bound):
  // the judgement of the incoming hit sets the damage component's hold word.
  kxPlayerActionManager& actions = rider_->GetActionManager();
  ASSERT_TRUE(actions.RegisterAction(16, ZOKX_NEW kxPlAct_Damage(rider_, &actions, "Damage", 7)));
  MakeCurrent(16);
  ASSERT_NE(IsKindOf<kxPlAct_Damage>(actions.GetCurrentAction()), nullptr);
  rider_->SetGroundState(kxCharacterBase::kStanding);
  kxPlayerDamage& damage = *rider_->GetDamage();
  const kxFlagSet128 none;
  struct Case {
    const char* what;
    int32_t kind;  // damage kind of the reaction table
    int32_t riding;
    bool bound;
    int32_t expected;
  } cases[] = {
      {"a tumble on foot", 3, 0, false, 23},
      {"a tumble on the horse flies", 3, 1, false, 17},
      {"a collapse on foot", 2, 0, false, 22},
      {"a collapse on the horse staggers", 2, 1, false, 16},
      {"a throw keeps its reaction", 7, 1, false, 18},
      {"bound, the stagger becomes the fall", 2, 1, true, 17},
      {"bound, a tumble on the horse still flies", 3, 1, true, 17},
      {"bound, a plain hit on the horse falls in the air", 1, 1, true, 17},
      {"bound on foot, a collapse stays", 2, 0, true, 22},
      {"bound on foot, a plain hit falls on the ground", 1, 0, true, 23},
      {"free on foot, a plain hit staggers", 1, 0, false, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.bound) damage.QueueDamage(kxDamageInfo());
    damage.JudgeIncoming();
    damage.ClearIncoming();
    ASSERT_EQ(damage.GetHoldWord(1), c.bound);
    rider_->riding = c.riding;
    EXPECT_EQ(rider_->GetDamageReactionAction(c.kind, none, 0), c.expected);
  }
  rider_->riding = 1;
  EXPECT_EQ(rider_->GetDownReaction(), 17) << "a rider falls in the air";
}

TEST_F(Horseback, ARiderLeavesWallContactsAndTheChestToTheHorse) {
  Ride();
  kxPlayer* partner = kxNew<kxPlayer>(manager_);
  manager_.AddCharacter(partner);
  rider_->SetPartnerObjectId(static_cast<int32_t>(partner->GetObjectId()));
  horse_->SetPosition(zokxVector3(7.0f, 8.0f, 0.5f));
  rider_->SetPosition(zokxVector3(1.0f, 2.0f, 0.0f));
  ToOddFrame();
  struct Case {
    const char* what;
    int32_t riding;
    int32_t partnerPush;  // frames of push handed to the partner
    float chestX;
  } cases[] = {
      {"on foot the wall hands the push on", 0, 10, 1.0f},
      {"riding the wall is the horse's", 1, 0, 7.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rider_->riding = c.riding;
    partner->SetKnockback(0.0f, 0.0f, 0);
    rider_->SetKnockback(5.0f, 0.0f, 10);
    rider_->OnWallContact();
    EXPECT_EQ(partner->GetKnockback().remaining, c.partnerPush);
    zokxVector3 chest;
    rider_->GetHitCenterPoint(&chest);
    EXPECT_EQ(chest.x, c.chestX);
    EXPECT_EQ(chest.z, c.riding != 0 ? 0.5f + 0.65f * horse_->GetBodyHeight() : 0.65f * rider_->GetBodyHeight());
  }
}

TEST_F(Horseback, ARiderHandsRootSnapsConditionBitsAndTheCentreResetToItsHorse) {
  Ride();
  struct Case {
    const char* what;
    int32_t riding;
    bool horseSnaps;
  } cases[] = {
      {"riding, the horse snaps to its root", 1, true},
      {"on foot, the horse stays", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rider_->riding = c.riding;
    horse_->SetGroundPosition(zokxVector3(7.0f, 8.0f, 0.0f));
    horse_->SyncModelTransform();
    horse_->SetPosition(zokxVector3(7.0f, 8.0f, 40.0f));
    rider_->SetPosition(zokxVector3(1.0f, 2.0f, 3.0f));
    // The deferred snap of the motion events and delayed functions.
    rider_->ApplyRootPosition(1, 0);
    EXPECT_EQ(horse_->GetPositionRef().z, c.horseSnaps ? 0.0f : 40.0f);
    EXPECT_EQ(rider_->GetPositionRef().z, 3.0f) << "the rider's model has no root";
  }
  // With its direction the root also turns the horse the way it faces.
  horse_->SetDirection(zokxVector3(0.0f, 1.0f, 0.0f), true);
  horse_->SyncModelTransform();
  horse_->SetDirection(zokxVector3(1.0f, 0.0f, 0.0f), true);
  horse_->SnapToRootCoord(0, 1);
  EXPECT_NEAR(horse_->GetFacingShown().y, 1.0f, 1e-5f);
  EXPECT_NEAR(horse_->GetFacingShown().x, 0.0f, 1e-5f);

  rider_->riding = 1;
  rider_->AddEventCondition(0x10u);
  EXPECT_NE(horse_->GetEventCondition() & 0x10u, 0u) << "the horse's events see the rider's condition bits";

  horse_->SetPosition(zokxVector3(300.0f, 0.0f, 0.0f));
  rider_->ResetToStageCentre(0);
  EXPECT_EQ(horse_->GetPositionRef().x, rider_->GetPositionRef().x);
  EXPECT_EQ(horse_->GetPositionRef().y, rider_->GetPositionRef().y);
}

// The common effects a step or a landing made: their ids and the effects.
struct MadeEffect {
  int32_t id;
  StillEffect* effect;
};
std::vector<MadeEffect> g_made;
template <int32_t Id>
zokxEffect* MakeRecorded() {
  StillEffect* e = ZOKX_NEW StillEffect();
  g_made.push_back({Id, e});
  return e;
}

TEST_F(Horseback, ARidersStepAndLandingPlayOnTheHorseAtTheHorse) {
  Ride();
  // Common effects 2 (the step), 3 and 4 (the light and the heavy landing).
  constexpr int32_t kStep = 44, kLight = 45, kHeavy = 49;
  ASSERT_EQ(kxPlayer::GetCommonEffectId(2), kStep);
  std::vector<zokxEffectManager::Factory> table(StillEffectFactories(), StillEffectFactories() + kStillEffectIds);
  table[kStep] = &MakeRecorded<kStep>;
  table[kLight] = &MakeRecorded<kLight>;
  table[kHeavy] = &MakeRecorded<kHeavy>;
  zokxEffectManager::GetInstance()->SetFactoryTable(table.data(), kStillEffectIds);
  // The step's and the landing's sound letterings (5 and 6) over a layout.
  constexpr const char* kLayout = "data/ui/duel/gion/gion.tgbin";
  UiFileBuilder layout(kLayout);
  const UiFileBuilder::Box box{{-50, -20, 0}, {50, 20, 0}, 0xF0F0F0FFu};
  layout.AddAnm("gion_test", {layout.AddClump("gion_test", {{"root"}}, &box, 0)}, 12000, false);
  ASSERT_TRUE(sys_.Write(kLayout, layout.Write()));
  kxUiManager ui;
  kxUiObjectList list;
  kxUiSoundEffectManager letterings;
  kxFramework::Get().uiManager = &ui;
  kxGame::Get().owned.uiObjectList = &list;
  kxGame::Get().owned.uiSoundEffect = &letterings;
  kxFramework::Get().uiResources->RequestLoad(kLayout, nullptr);
  ASSERT_EQ(TgbinLoadSystem::WaitDone(kLayout), 2u);
  std::vector<LetteringRowSpec> rows(2);
  rows[0].name = "GION_STEP";
  rows[1].name = "GION_LANDING";
  for (LetteringRowSpec& r : rows) r.file = kLayout, r.node = "gion_test";
  const std::vector<uint8_t> catalogue = BuildLetteringPayload(rows, 5);
  letterings.ReadCatalogue(catalogue.data(), catalogue.size());
  const zokxVector3 horseAt(300.0f, 40.0f, 0.0f), riderAt(0.0f, 0.0f, 90.0f);
  struct Case {
    const char* what;
    int32_t riding;
    bool step;  // the step's motion event, else the landing's
    int32_t heavyEvent;
    int32_t ground;
    float fallSpeed;
    int32_t effect;  // -1: none
    bool atHorse;
    const char* lettering;  // null: none
  } const cases[] = {
      {"a rider's step", 1, true, 0, kxCharacterBase::kStanding, 0.0f, kStep, true, "GION_STEP"},
      {"a rider landing at -43", 1, false, 0, kxCharacterBase::kLanded, -43.0f, kHeavy, true, "GION_LANDING"},
      {"a rider landing at -42", 1, false, 0, kxCharacterBase::kLanded, -42.0f, kLight, true, "GION_LANDING"},
      {"a rider's heavy landing event", 1, false, 1, kxCharacterBase::kStanding, 0.0f, kHeavy, true, "GION_LANDING"},
      {"in the air no landing plays", 1, false, 1, kxCharacterBase::kInAir, -60.0f, -1, false, nullptr},
      {"on foot the landing is the fighter's", 0, false, 0, kxCharacterBase::kLanded, -43.0f, kHeavy, false,
       "GION_LANDING"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_made.clear();
    letterings.RemoveAllInstances();
    rider_->riding = c.riding;
    horse_->SetPosition(horseAt);
    horse_->SetGroundPosition(horseAt);
    rider_->SetPosition(riderAt);
    rider_->SetGroundState(c.ground);
    rider_->GetMovement().verticalSpeed = c.fallSpeed;
    kxMotionEventRecord event{};
    if (c.step) {
      // The effect command's step, wherever its coordinate points.
      event.a0 = 2;
      std::snprintf(event.text, sizeof event.text, "r foot");
      rider_->OnME_ENTRY_EFF_CTG(&event, nullptr);
    } else {
      event.a0 = c.heavyEvent;
      rider_->OnME_ENTRY_EFF_IMPACTLAND(&event, nullptr);
    }
    horse_->GetEffects()->Update();
    rider_->GetEffects()->Update();
    if (c.effect < 0) {
      EXPECT_TRUE(g_made.empty());
    } else {
      ASSERT_EQ(g_made.size(), 1u);
      EXPECT_EQ(g_made[0].id, c.effect);
      zokxVector3 at;
      g_made[0].effect->GetPosition(&at);
      const zokxVector3& expected = c.atHorse ? horseAt : riderAt;
      EXPECT_EQ(at.x, expected.x);
      EXPECT_EQ(at.y, expected.y);
    }
    if (c.lettering == nullptr) {
      EXPECT_EQ(letterings.GetInstanceCount(), 0u);
    } else {
      ASSERT_EQ(letterings.GetInstanceCount(), 1u);
      EXPECT_STREQ(letterings.GetInstance(0)->GetEntry().name, c.lettering);
    }
    horse_->GetEffects()->StopAll(0);
    rider_->GetEffects()->StopAll(0);
  }
  zokxEffectManager::GetInstance()->SetFactoryTable(StillEffectFactories(), kStillEffectIds);
  g_made.clear();
  letterings.RemoveAllInstances();
  list.Clear();
  kxGame::Get().owned.uiSoundEffect = nullptr;
  kxGame::Get().owned.uiObjectList = nullptr;
  kxFramework::Get().uiManager = nullptr;
  TgbinLoadSystem::WaitIdle();
}

TEST_F(Horseback, TheGroundPointAndTheMountOfTheConditionsAreTheHorsesWhileRiding) {
  Ride();
  const zokxVector3 horseAt(300.0f, 40.0f, 0.0f), riderAt(0.0f, 0.0f, 90.0f);
  struct Case {
    const char* what;
    int32_t riding;
    int32_t ground;
    bool capsule;  // the body capsule (shape 0) switched on
    bool horsePoint;
  } const cases[] = {
      {"riding on the ground", 1, kxCharacterBase::kStanding, true, true},
      {"riding in the air", 1, kxCharacterBase::kInAir, true, false},
      {"riding in the air, the body capsule off", 1, kxCharacterBase::kInAir, false, true},
      {"on foot", 0, kxCharacterBase::kStanding, true, false},
      {"on foot in the air, the body capsule off", 0, kxCharacterBase::kInAir, false, false},
  };
  // The body capsule as the fighter's task registration makes it.
  rider_->CreateBodyCapsule();
  ASSERT_TRUE(rider_->GetBodyCapsule().IsEnabled(0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rider_->riding = c.riding;
    if (c.capsule)
      rider_->GetBodyCapsule().Enable(0);
    else
      rider_->GetBodyCapsule().Disable(0);
    horse_->SetPosition(horseAt);
    rider_->SetPosition(riderAt);
    rider_->SetGroundState(c.ground);
    zokxVector3 ground;
    // Kind 1 never probes: the plain position, the horse's while riding.
    rider_->GetGroundPosition(&ground, 1);
    EXPECT_EQ(ground.x, c.riding != 0 ? horseAt.x : riderAt.x);
    rider_->GetGroundPosition(&ground, 0);
    EXPECT_EQ(ground.x, c.horsePoint ? horseAt.x : riderAt.x);
    // The status conditions reach the horse of a rider only.
    EXPECT_EQ(kxHealthGetMount(rider_), c.riding != 0 ? static_cast<kxCharacterBase*>(horse_) : nullptr);
  }
  rider_->GetBodyCapsule().Enable(0);
  EXPECT_EQ(kxHealthGetMount(&frame_.Fighter(1)), nullptr) << "a fighter of no horseback style has no mount";
}

// The air friction burns a fighter while an attack of its own is coming:
// a rider's horse's blow counts as the rider's.
TEST_F(Horseback, TheAirFrictionBurnsARiderWhoseHorseIsAboutToStrike) {
  constexpr int32_t kAirFriction = 54, kBurn = 3;
  const int32_t kick = kxGetAnimationIdOfName("PL_ANM_NMA_01");
  ASSERT_NE(kick, 0);
  Ride();
  // The game's condition classes, ticking while the round runs.
  kxRegisterHealthConditions(*kxHealthFactory::Create());
  frame_.Duel().GetDuelParam().GetRule().SetTimeLimit(99);
  frame_.Duel().SetupJudge();
  frame_.Duel().GetJudge().BeginRound();
  frame_.Duel().GetJudge().SetActive();
  struct Case {
    const char* what;
    int32_t riding;
    bool kicking;  // the horse plays its kick, else its stance
    int32_t burns;
  } const cases[] = {
      {"riding, the horse's blow is coming", 1, true, 1},
      {"riding, the horse stands", 1, false, 0},
      {"on foot the horse's blow is not the fighter's", 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxHealthManager& health = *rider_->GetHealthManager();
    health.ClearAll();
    rider_->riding = c.riding;
    horse_->SetAnm(c.kicking ? kick : kxCharacter_Horse::kAnmNeutral, 1.0f, -1, 0, 0, 0, 0);
    StepControl();
    ASSERT_EQ(horse_->HasComingAttack(), c.kicking);
    rider_->SetPosition(zokxVector3(0.0f, 0.0f, 0.0f));
    frame_.Fighter(1).SetPosition(zokxVector3(100.0f, 0.0f, 0.0f));
    kxHealthRequest friction;
    friction.Fill(kAirFriction, {500.0f, 5.0f, 60.0f, 0.0f, 0.0f});
    health.Add(friction);
    health.Update();
    health.Update();
    EXPECT_EQ(health.GetCount(kBurn), c.burns);
  }
  rider_->GetHealthManager()->ClearAll();
  kxHealthFactory::Destroy();
}

TEST_F(Horseback, WhileTheHorseIsBusyTheRiderCannotGuardAndACaughtLockThrowsItOff) {
  struct Case {
    const char* what;
    bool ride;
    int32_t requested;  // the reaction the counter shapes' hit asks for
    bool canGuard;
    const char* state;  // the horse's state after the hit
  } cases[] = {
      {"riding, a lock", true, 38, false, "OwnerThrown"},
      {"riding, a throw", true, 18, false, "OwnerThrown"},
      {"riding, a stagger keeps the rider on", true, 16, false, "Riding"},
      {"on foot", false, 38, true, "NoDisp"},
  };
  kxPlayerActionManager& actions = rider_->GetActionManager();
  ASSERT_TRUE(actions.RegisterAction(16, ZOKX_NEW kxPlAct_Damage(rider_, &actions, "Damage", 7)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.ride) {
      Remount();
    } else {
      if (!horse_->IsSetUp()) SetUpHorse();
      horse_->ChangeHorseState("NoDisp");
      rider_->riding = 0;
    }
    MakeCurrent(1);
    EXPECT_EQ(rider_->CanGuard(kxDamageInfo()), c.canGuard);
    MakeCurrent(c.requested);
    kxDamageInfo hit;
    rider_->ApplyHitGroupResult(hit);
    StepControl();
    EXPECT_TRUE(horse_->IsHorseState(c.state)) << horse_->GetHorseState().c_str();
    horse_->ChangeHorseState("NoDisp");
  }
}

TEST_F(Horseback, TheHorseSharesTheRidersLookSupportMarkAndSyncAnimation) {
  rider_->SetupPlayer(3, 0, 0, 0, nullptr, false);
  SetUpHorse();
  struct Step {
    const char* what;
    void (*act)(kxPlayer_HorsebackStyle*);
    const char* lookAfter;  // the horse's part variant right after the step
    const char* tried;      // a part variant asked for next
    bool takes;
  } steps[] = {
      {"set up, the horse's look is locked", [](kxPlayer_HorsebackStyle*) {}, "", "armour", false},
      {"mounting unlocks it", [](kxPlayer_HorsebackStyle* r) { r->BeginMount(); }, "", "armour", true},
      {"getting off locks it again", [](kxPlayer_HorsebackStyle* r) { r->BeginDismount(); }, "armour", "cloth", false},
      {"mounting resets it", [](kxPlayer_HorsebackStyle* r) { r->BeginMount(); }, "", "cloth", true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act(rider_);
    EXPECT_STREQ(horse_->GetPartVariant(), s.lookAfter);
    horse_->SetPartVariant(s.tried);
    EXPECT_EQ(std::string(horse_->GetPartVariant()) == s.tried, s.takes);
  }

  horse_->ChangeHorseState("NoDisp");
  zokxAnm* player = nullptr;
  float a = -1.0f, b = -1.0f;
  EXPECT_FALSE(rider_->GetSyncAnimation(&player, &a, &b)) << "on foot the fighter offers none";
  rider_->throwOffLock = 0;
  rider_->MountAtOnce();
  ASSERT_EQ(rider_->IsRiding(), 1);
  ASSERT_NE(horse_->GetModel(), nullptr);
  EXPECT_TRUE(rider_->GetSyncAnimation(&player, &a, &b));
  EXPECT_EQ(player, &horse_->GetModel()->GetMainPlayer());
  EXPECT_EQ(rider_->GetMappedAnmId(1), 1) << "the rider has no riding stance to play";

  rider_->MarkAsSupport();
  EXPECT_EQ(horse_->IsSupportBody(), 1);
}

TEST_F(Horseback, LateInAMountEveryReactionButTheCrashesFlies) {
  SetUpHorse();
  struct Case {
    const char* what;
    int32_t action;
    int32_t frames;
    int32_t reaction;
    int32_t expected;
  } cases[] = {
      {"one frame into the quick mount", 140, 1, 16, 16},
      {"two frames into the quick mount", 140, 2, 16, 17},
      {"a ground crash stays", 140, 2, 25, 25},
      {"a smash down stays", 140, 2, 33, 33},
      {"standing", 1, 5, 16, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeCurrent(c.action);
    auto& counter = const_cast<kxActionFrameCount&>(rider_->GetActionManager().GetFrameCounter());
    counter.wholeFrames = c.frames;
    EXPECT_EQ(rider_->AdjustDamageReaction(c.reaction), c.expected);
  }
  MakeCurrent(1);
  rider_->damageToAir = 1;
  EXPECT_EQ(rider_->AdjustDamageReaction(16), 17) << "the motion sends the rider into the air";
}

TEST_F(Horseback, ALockThrowsTheOwnerAndAnAirBlowForcesTheRiderOff) {
  struct Case {
    const char* what;
    int32_t requested;
    bool horseInAir;
    const char* state;
    int32_t horseAnm;
  } cases[] = {
      {"a lock", 38, false, "OwnerThrown", -2},
      {"an air reaction with the horse in the air", 17, true, "ForcedOut", 228},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Remount();
    horse_->SetGroundState(c.horseInAir ? kxCharacterBase::kInAir : kxCharacterBase::kStanding);
    const int32_t before = horse_->GetCurrentAnm();
    rider_->ChangeAction(c.requested, 0);
    kxDamageInfo hit;
    rider_->ApplyAttackResult(hit);
    EXPECT_EQ(rider_->riding, 0);
    EXPECT_EQ(rider_->throwOffLock, 1);
    EXPECT_EQ(horse_->GetCurrentAnm(), c.horseAnm == -2 ? before : c.horseAnm);
    StepControl();
    EXPECT_TRUE(horse_->IsHorseState(c.state)) << horse_->GetHorseState().c_str();
    horse_->ChangeHorseState("NoDisp");
  }
}

TEST_F(Horseback, ThrownOffFromAMetreUpTheRiderIsAirborneAtTheHorse) {
  struct Case {
    float height;
    bool airborne;
  } cases[] = {{0.9f, false}, {1.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    if (!horse_->IsSetUp()) SetUpHorse();
    rider_->throwOffLock = 0;
    rider_->MountAtOnce();
    horse_->SetGroundPosition(zokxVector3(7.0f, 8.0f, 0.5f));
    rider_->SetGroundState(kxCharacterBase::kStanding);
    rider_->SetPosition(zokxVector3(0.0f, 0.0f, c.height));
    rider_->SetGroundPosition(zokxVector3(0.0f, 0.0f, 0.0f));
    // The rider's model has no root coordinate: the actor stays.
    rider_->ThrowOffHorse(false);
    EXPECT_EQ(rider_->GetGroundState() == kxCharacterBase::kInAir, c.airborne);
    const zokxVector3& model = *rider_->kxCharacterBase::GetPositionAddress();
    EXPECT_EQ(model.x, c.airborne ? 7.0f : 0.0f);
    EXPECT_EQ(model.z, c.airborne ? 0.5f : 0.0f);
    horse_->ChangeHorseState("NoDisp");
  }
}

TEST_F(Horseback, MissingThrowCancelSpeedsAreZero) {
  SetUpHorse();
  rider_->SetupPlayer(3, 0, 0, 0, nullptr, false);
  EXPECT_EQ(rider_->GetThrowCancelReactionV(), 0.0f);
  EXPECT_EQ(rider_->GetThrowCancelReactionH(), 0.0f);
}

TEST_F(Horseback, ARevivedRiderRidesAgainAfterBeingForcedOff) {
  Ride();
  rider_->ThrowOffHorse(false);
  StepControl();
  ASSERT_TRUE(horse_->IsHorseState("ForcedOut"));
  rider_->SetRidingOn();
  EXPECT_EQ(rider_->riding, 0) << "the throw-off lock holds";
  rider_->Revive();
  EXPECT_TRUE(horse_->IsHorseState("Riding"));
  EXPECT_EQ(rider_->throwOffLock, 0);
  EXPECT_EQ(rider_->IsRiding(), 1);
  EXPECT_EQ(rider_->reviveGuard, 1);
}

TEST_F(Horseback, MountingDisablesTheThrowAndGettingOffEnablesIt) {
  SetUpHorse();
  kxPlayerActionManager& actions = rider_->GetActionManager();
  rider_->BeginMount();
  EXPECT_EQ(actions.IsEnabled(127), 0);
  rider_->BeginDismount();
  EXPECT_EQ(actions.IsEnabled(127), 1);
  rider_->reviveGuard = 1;
  rider_->BeginMount();
  EXPECT_EQ(actions.IsEnabled(127), 1) << "a revive leaves the throw alone";
}

// ---- The movement step ----

TEST_F(Horseback, TheStageCircleKeepsTheRiderWithin650) {
  struct Case {
    float distance;
    float expected;
  } cases[] = {{650.0f, 650.0f}, {650.5f, 649.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    MakeCurrent(1);
    rider_->SetPosition(zokxVector3(c.distance - 10.0f, 0.0f, 0.0f));
    rider_->GetMovement().displacement = zokxVector3(10.0f, 0.0f, 0.0f);
    rider_->UpdatePosition();
    EXPECT_NEAR(rider_->GetPositionRef().x, c.expected, 1e-3f);
  }
}

TEST_F(Horseback, ARiderFiftyAboveItsModelHasNotLanded) {
  SetUpHorse();
  struct Case {
    float height;
    int32_t expected;
  } cases[] = {{49.5f, kxCharacterBase::kStanding}, {50.0f, kxCharacterBase::kInAir}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    ToOddFrame();
    rider_->riding = 1;
    MakeCurrent(1);
    rider_->SetGroundState(kxCharacterBase::kStanding);
    rider_->SetPosition(zokxVector3(0.0f, 0.0f, c.height));
    rider_->SetGroundPosition(zokxVector3(0.0f, 0.0f, 0.0f));
    rider_->GetMovement().displacement = zokxVector3(0.0f, 0.0f, 0.0f);
    rider_->UpdatePosition();
    EXPECT_EQ(rider_->GetGroundState(), c.expected);
  }
}

TEST_F(Horseback, AWarpedRiderLandsOnTheWarpedHorse) {
  Ride();
  const zokxVector3 to(120.0f, -30.0f, 0.0f);
  rider_->Warp(to, zokxVector3(-1.0f, 0.0f, 0.0f));
  EXPECT_EQ(horse_->GetPositionRef().x, to.x);
  EXPECT_EQ(horse_->GetPositionRef().y, to.y);
  zokxVector3 saddle;
  rider_->ComputeSaddlePlacement(&saddle, nullptr, nullptr, nullptr);
  EXPECT_EQ(rider_->GetPositionRef().x, saddle.x);
  EXPECT_EQ(rider_->GetPositionRef().y, saddle.y);
  EXPECT_EQ(rider_->GetPositionRef().x, to.x) << "the saddle is the warped horse's";
  EXPECT_EQ(rider_->GetFacingTarget().x, -1.0f) << "facing the given direction";
}

// ---- The mount actions ----

TEST_F(Horseback, TheStyleActionWaitsForTheHorseToLeaveAndForTheGround) {
  SetUpHorse();
  auto* style = static_cast<kxPlAct_Style_Horseback*>(rider_->GetActionManager().GetAction(112));
  ASSERT_NE(style, nullptr);
  struct Case {
    const char* what;
    const char* state;
    bool inAir;
    int32_t current;
    bool expected;
  } cases[] = {
      {"on foot, horse away", "NoDisp", false, 1, true},  {"horse still leaving", "Out", false, 1, false},
      {"horse thrown out", "ForcedOut", false, 1, false}, {"in the air", "NoDisp", true, 1, false},
      {"from itself", "NoDisp", false, 112, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    horse_->ChangeHorseState(c.state);
    rider_->SetGroundState(c.inAir ? kxCharacterBase::kInAir : kxCharacterBase::kStanding);
    EXPECT_EQ(style->CanStart(c.current), c.expected);
  }
}

TEST_F(Horseback, TheQuickMountNeedsANormalAttackAndItsGauge) {
  SetUpHorse();
  auto* quick = static_cast<kxPlAct_Quick_Horseback*>(rider_->GetActionManager().GetAction(140));
  ASSERT_NE(quick, nullptr);
  rider_->SetGroundState(kxCharacterBase::kStanding);
  struct Case {
    const char* what;
    int32_t current;
    float gauge;
    int32_t riding;
    bool expected;
  } cases[] = {
      {"a medium attack with exactly the cost", 50, 50.0f, 0, true},
      {"a special move", 61, 100.0f, 0, false},
      {"less gauge", 50, 49.0f, 0, false},
      {"already riding", 50, 100.0f, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rider_->SetGauge(c.gauge);
    rider_->riding = c.riding;
    EXPECT_EQ(quick->CanStart(c.current), c.expected);
  }
}

TEST_F(Horseback, AMountEndingIntoAnotherActionRidesWithoutTheSaddleSnap) {
  SetUpHorse();
  auto* style = static_cast<kxPlAct_Style_Horseback*>(rider_->GetActionManager().GetAction(112));
  ASSERT_NE(style, nullptr);
  zokxVector3 saddle;
  rider_->ComputeSaddlePlacement(&saddle, nullptr, nullptr, nullptr);
  struct Case {
    int32_t next;
    bool snapped;
  } cases[] = {{3, false}, {1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    rider_->riding = 0;
    rider_->SetPosition(zokxVector3(saddle.x + 40.0f, saddle.y, saddle.z + 3.0f));
    style->mountingNow = 1;
    style->End(c.next, nullptr);
    EXPECT_EQ(rider_->riding, 1);
    EXPECT_EQ(rider_->GetPositionRef().x == saddle.x, c.snapped);
    EXPECT_EQ(rider_->horseFollowsRider, 0);
    EXPECT_EQ(rider_->mounting, 0);
  }
}

// The reception of a super-attack cinematic (126): the opponent's super
// attack (124, wrapped in its decorator) throws the rider off; another
// action puts the horse away.
TEST_F(Horseback, TheReceptionOfASuperAttackThrowsTheRiderOff) {
  struct Case {
    const char* what;
    int32_t enemyAction;
    const char* state;
    int32_t lock;
  } cases[] = {
      {"the super attack", 124, "OwnerThrown", 1},
      {"another action", 1, "NoDisp", 0},
  };
  // An opponent set up with its super attack.
  kxPlayer& enemy = *kxNew<kxPlayer>(manager_);
  manager_.AddCharacter(&enemy);
  enemy.SetupPlayer(3, 1, 0, 0, nullptr, false);
  enemy.SetEnemy(rider_);
  rider_->enemy = &enemy;
  ASSERT_NE(IsKindOf<kxPlAct_SpecialMove_Decorator>(enemy.GetActionManager().GetAction(124)), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Remount();
    ASSERT_EQ(rider_->IsRiding(), 1);
    enemy.GetActionManager().MakeRequestCurrent({c.enemyAction, 0, -1});
    kxPlayerActionCommand* reception = rider_->GetActionManager().GetAction(126);
    ASSERT_NE(reception, nullptr);
    reception->Begin(1, nullptr);
    EXPECT_EQ(rider_->riding, 0);
    EXPECT_EQ(rider_->throwOffLock, c.lock);
    StepControl();
    EXPECT_TRUE(horse_->IsHorseState(c.state)) << horse_->GetHorseState().c_str();
    horse_->ChangeHorseState("NoDisp");
  }
}

// The round end and the win are played on foot: their start puts the horse
// away.
TEST_F(Horseback, TheRoundEndAndTheWinPutTheHorseAway) {
  for (int32_t id : {147, 145}) {
    SCOPED_TRACE(id);
    Remount();
    ASSERT_EQ(rider_->IsRiding(), 1);
    kxPlayerActionCommand* action = rider_->GetActionManager().GetAction(id);
    ASSERT_NE(action, nullptr);
    action->Begin(1, nullptr);
    EXPECT_EQ(rider_->riding, 0);
    EXPECT_EQ(rider_->GetActionManager().IsEnabled(127), 1) << "the throw is back";
    StepControl();
    EXPECT_TRUE(horse_->IsHorseState("NoDisp")) << horse_->GetHorseState().c_str();
  }
}

TEST_F(Horseback, ABusyHorseRefusesDecoratedMovesAndTheHorsesActionsTakeNoComboWeight) {
  struct Case {
    const char* what;
    bool ride;
    int32_t busyWord;  // `horseBusy`, set by moves that use the horse
    int32_t current;
    bool decorated;    // a plain decorator's move may run
    bool comboWeight;  // a hit of action 50 is weighed
  } cases[] = {
      {"on foot", false, 0, 1, true, true},
      {"riding", true, 0, 1, false, true},
      {"a move uses the horse", false, 1, 1, false, false},
      {"in the style action", false, 0, 112, false, false},
      {"in the quick mount", false, 0, 140, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RideOrWalk(c.ride);
    rider_->horseBusy = c.busyWord;
    MakeCurrent(c.current);
    auto* inner = kxNew<FixedMove>(rider_, &rider_->GetActionManager(), "inner", 5);
    kxPlAct_SpecialMove_Decorator plain(inner, rider_, &rider_->GetActionManager(), "d", 5);
    EXPECT_EQ(plain.IsExecutable(5), c.decorated);
    EXPECT_EQ(rider_->CanTakeComboWeight(50), c.comboWeight);
    EXPECT_FALSE(rider_->CanTakeComboWeight(11)) << "a move id is never weighed";
    rider_->horseBusy = 0;
  }
  // A plain fighter always lets its decorated moves run.
  auto* inner = kxNew<FixedMove>(&frame_.Fighter(1), &frame_.Fighter(1).GetActionManager(), "inner", 5);
  kxPlAct_SpecialMove_Decorator plain(inner, &frame_.Fighter(1), &frame_.Fighter(1).GetActionManager(), "d", 5);
  EXPECT_TRUE(plain.IsExecutable(5));
}

TEST_F(Horseback, TheMoveDecayStopsWhileRidingGuardingOrInTheAirOutsideADamageReaction) {
  kxPlayerActionManager& actions = rider_->GetActionManager();
  if (actions.GetAction(16) == nullptr) {
    ASSERT_TRUE(actions.RegisterAction(16, ZOKX_NEW kxPlAct_Damage(rider_, &actions, "Damage", 7)));
  }
  struct Case {
    const char* what;
    bool ride;
    bool air;
    int32_t current;
    float factor;  // a friction factor set for the frame (-1 none)
    float speed;   // the forward speed after one movement step from 10
  } cases[] = {
      {"on foot on the ground", false, false, 1, -1.0f, 6.5f},
      {"riding", true, false, 1, -1.0f, 10.0f},
      {"guarding", false, false, 134, -1.0f, 10.0f},
      {"in the air in a damage reaction", false, true, 16, 0.5f, 5.0f},
      {"in the air otherwise", false, true, 1, 0.5f, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RideOrWalk(c.ride);
    MakeCurrent(c.current);
    if (c.current == 134) {
      ASSERT_TRUE(rider_->IsInGuardAction());
    }
    rider_->SetGroundState(c.air ? kxCharacterBase::kInAir : kxCharacterBase::kStanding);
    rider_->RestartFriction();
    if (c.factor >= 0.0f) rider_->SetFrictionOverride(c.factor);
    rider_->GetMovement().forwardSpeed = 10.0f;
    rider_->IntegrateMovement();
    EXPECT_FLOAT_EQ(rider_->GetForwardSpeed(), c.speed);
    rider_->GetMovement().forwardSpeed = 0.0f;
  }
}

TEST_F(Horseback, WhileTheHorseIsBusyOnlyTheRowsThirdBodyRecordIsHit) {
  rider_->SetCharaId(kSeatedRiderId);
  kxGameObjAttachSet& body = rider_->GetBodyShapes();
  kxHitBoxParam boxes;
  boxes.count = 3;
  kxHitObbGroup::Build(body, rider_, boxes, nullptr);
  struct Case {
    const char* what;
    bool ride;
    int32_t busyWord;
    bool on[3];
  } cases[] = {
      {"on foot every shape stays", false, 0, {true, true, true}},
      {"riding", true, 0, {false, false, true}},
      {"a move uses the horse", false, 1, {false, false, true}},
      {"off the horse again", false, 0, {true, true, true}},
  };
  rider_->ResetHurtShapeSet();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RideOrWalk(c.ride);
    rider_->horseBusy = c.busyWord;
    rider_->Ctrl();
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(body.IsEnabled(i), c.on[i]) << "shape " << i;
    rider_->horseBusy = 0;
  }
  body.Clear();
  rider_->SetCharaId(3);
}

TEST_F(Horseback, ExecutabilityByRiding) {
  SetUpHorse();
  struct Case {
    int32_t mode;
    int32_t riding;
    bool inner;
    bool expected;
  } cases[] = {
      {3, 1, true, true}, {3, 0, false, false}, {3, 0, true, true}, {1, 0, true, false},
      {1, 1, true, true}, {2, 1, true, false},  {2, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " riding " << c.riding);
    auto* inner = kxNew<FixedMove>(rider_, &rider_->GetActionManager(), "inner", 5);
    inner->answer = c.inner;
    kxPlAct_SPMD_Executability_Horseback decorator(inner, rider_, &rider_->GetActionManager(), "d", 5);
    EXPECT_EQ(decorator.executabilityMode, 3) << "made in mode 3";
    decorator.executabilityMode = c.mode;
    rider_->riding = c.riding;
    EXPECT_EQ(decorator.IsExecutable(5), c.expected);
  }
}

TEST_F(Horseback, AThrownRiderBreaksTheThrowAtOnceAndLosesItsHorse) {
  struct Case {
    const char* what;
    bool ride;
    int32_t window;     // the throw's escape frames (0: no escape)
    int32_t pending;    // the rider's request after the first input step (0: none)
    int32_t thrower;    // the thrower's action after it
    const char* horse;  // the horse's state after it
  } cases[] = {
      {"riding, no window", true, 0, 0, 127, "ForcedOut"},
      {"riding, a window", true, 5, 17, 128, "ForcedOut"},
      {"on foot, an escape", false, 5, 129, 128, "NoDisp"},
  };
  auto* rider = static_cast<ThrowableRider*>(rider_);
  kxPlayer& thrower = frame_.Fighter(1);
  kxPlayerActionManager& actions = rider_->GetActionManager();
  // The stand-in thrower has no throw-cancel animation: a plain action
  // takes the throw cancel's id.
  kxPlayerActionManager& throws = thrower.GetActionManager();
  throws.SetOwner(&thrower);
  throws.BuildDefaultActions();
  ASSERT_TRUE(throws.RegisterAction(128, ZOKX_NEW kxPlAct_Damage(&thrower, &throws, "ThrowCancel", 6)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RideOrWalk(c.ride);
    thrower.GetActionManager().MakeRequestCurrent({127, 0, -1});
    ASSERT_EQ(thrower.GetActionManager().GetCurrentId(), 127);
    rider_->holder = &thrower;
    kxDamageParamRow row{};
    row.reactionFrames = c.window;
    rider_->GetDamage()->SetCurrentDamageRow(row);
    rider->AllowThrowEscape(c.window > 0 ? 1 : 0);
    // On foot the escape input is the held fighter's stance word.
    rider_->reactionWords.stance = c.ride ? 0 : 1;
    actions.RequestAction(18, 0);
    actions.ApplyRequest();
    auto* thrown = IsKindOf<kxPlAct_Horseback_Dmg_Throw>(actions.GetCurrentAction());
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(thrown->riding, c.ride ? 1 : 0);
    EXPECT_EQ(thrown->work0, c.window - 1);
    EXPECT_EQ(thrown->work1, 1);
    thrown->CtrlInput();
    EXPECT_EQ(actions.IsPendingValid() != 0 ? actions.GetPending().id : 0, c.pending);
    EXPECT_EQ(actions.GetCurrentId(), 18);
    EXPECT_EQ(throws.IsPendingValid() != 0 ? throws.GetPending().id : throws.GetCurrentId(), c.thrower);
    throws.MakeRequestCurrent({1, 0, -1});
    StepControl();
    EXPECT_TRUE(horse_->IsHorseState(c.horse)) << horse_->GetHorseState().c_str();
    EXPECT_EQ(rider_->IsRiding(), 0);
    EXPECT_EQ(rider_->mounting, 0);
    // The end clears the escape words whichever way it went.
    rider_->reactionWords.escapeWindow = 1;
    thrown->End(1, nullptr);
    MakeCurrent(1);
    EXPECT_EQ(rider_->reactionWords.escapeWindow, 0);
    EXPECT_EQ(thrown->work1, 0);
    rider_->reactionWords.stance = 0;
    rider_->holder = nullptr;
    horse_->ChangeHorseState("NoDisp");
  }
}

}  // namespace
