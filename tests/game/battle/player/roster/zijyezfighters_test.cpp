// The Stand fighters of ids 38 (6_ZIJ, Stand QOX of id 65) and 26 (YEZ,
// Stand ZUY of id 55) as the battle makes them: through their factory
// slots from their generated files, facing the stand-in on the duel
// harness's floor with the game's skills. Their classes and Stands, the
// super attack's leader against the fighter of id 36, the battle loading
// entry's file, the trap keys of the computer, the Stand's turn to the
// opponent, the leg part of the second costume, the skill-fire limit of a
// support character, the Stand's derived-input window, the cinematic mode
// of the model, the Stands' lifetimes and each duel replayed bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/kxbattleloadingctrl.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/kxcharacterfactory.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart6_player/yez/actioncommand/kxplact_6_yez_spmd_spm03.h"
#include "battle/player/kxpart6_player/yez/actioncommand/kxplact_6_zuy_spmd_commandderived.h"
#include "battle/player/kxpart6_player/yez/kxplayer_6_yez.h"
#include "battle/player/kxpart6_player/yez/kxstand_6_zuy.h"
#include "battle/player/kxpart6_player/zij/actioncommand/kxplact_6_zij_frontstepdash.h"
#include "battle/player/kxpart6_player/zij/actioncommand/kxplact_6_zij_ghha_leader.h"
#include "battle/player/kxpart6_player/zij/kxplayer_6_zij.h"
#include "battle/player/kxpart6_player/zij/kxstand_6_qox.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_owner_stand.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskilldefinition.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxanmmirror.h"
#include "cmn/kxgame.h"
#include "battle/player/roster/rosterduel.h"
#include "duelharness.h"
#include "kxgameobject.h"
#include "app/kxfighterhooks.h"
#include "yezfighterbuilder.h"
#include "zijfighterbuilder.h"

namespace zijyezfighters {

using namespace testsupport;

constexpr int32_t kOtherStandIn = 2;
constexpr int32_t kRival = 36;
constexpr int32_t kSpm1 = 67;
constexpr int32_t kSpm2 = 68;
constexpr int32_t kLight = 5;

DuelFighterData FighterData(int32_t standIn) {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kZijFighterId, kYezFighterId};
  data.standInId = standIn;
  data.skills = true;
  data.stageWorld = true;
  return data;
}

using rosterduel::HealthConditions;

void StartDuel(DuelHarness& h, int32_t id, uint32_t seed, bool threaded, int32_t enemy) {
  rosterduel::StartFacingDuel(h, id, enemy, seed, threaded);
}

using rosterduel::HasKey;

bool HasAttachment(const kxPlayer& p, const std::string& name) {
  if (p.GetModel() == nullptr) return false;
  const kxAnmMirror& mirror = p.GetModel()->GetMainPlayer();
  for (uint32_t a = 0; a < mirror.GetAttachmentCount(); ++a) {
    const kxAnmMirror::AttachmentRecord* record = mirror.GetAttachment(a);
    if (name == record->name.c_str()) return record->clump != nullptr;
  }
  return false;
}

// The live skill objects of one of the trap skills or the orb.
std::vector<kxGameObjectSkill*> LiveSkills(const std::string& name) {
  std::vector<kxGameObjectSkill*> found;
  kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
  if (objects == nullptr) return found;
  for (kxGameObjectSkill* o = objects->First(); o != nullptr; o = objects->Next())
    if (o->removalRequested == 0 && o->GetSkillRecord() != nullptr && name == o->GetSkillRecord()->idName.text)
      found.push_back(o);
  return found;
}

class GroupSixStandFighters : public ::testing::Test {
 protected:
  explicit GroupSixStandFighters(int32_t standIn = kOtherStandIn) : data_(FighterData(standIn)), h_(60, &data_) {}
  kxPlayer_StandStyle& Style() { return static_cast<kxPlayer_StandStyle&>(h_.Fighter(0)); }
  kxCharacter_Stand& Stand() { return *Style().GetStandCharacter(); }
  // The fighter starts a special move with the light button.
  void Order(int32_t id) {
    ASSERT_TRUE(h_.Fighter(0).GetActionManager().RequestActionEx(id, kLight, true, false, 0, -1));
    h_.Fighter(0).GetActionManager().ApplyRequest();
  }

  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

// Against the fighter of id 36.
class GroupSixAgainstRival : public GroupSixStandFighters {
 protected:
  GroupSixAgainstRival() : GroupSixStandFighters(kRival) {}
};

TEST_F(GroupSixStandFighters, EachIdMakesItsClassWithItsStandRecordsAndRoutes) {
  struct Case {
    int32_t id;
    const char* className;
    int32_t standId;
    const char* standClass;
    std::vector<int32_t> freeInRush;  // entries cleared of the rush block
    int32_t standOnThird;             // the Stand-out route's third step
    zokxVector3 standOffset;
    float standScale;
    zokxVector3 noStandOffset;
    float noStandScale;
  } const cases[] = {
      {kZijFighterId, "kxPlayer_6_ZIJ", kZijStandId, "kxStand_6_QOX", {49, 50}, 73, {0, 0, 0}, 1.0f, {0, 0, 0}, 1.0f},
      // The Stand's way out is its own; the way in keeps the common one.
      {kYezFighterId,
       "kxPlayer_6_YEZ",
       kYezStandId,
       "kxStand_6_ZUY",
       {49, 50, 83},
       83,
       {20, 50, 10},
       1.1f,
       kxCharacter_Stand().noStandOffsetDefault.target,
       kxCharacter_Stand().noStandOffsetDefault.targetScale},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    StartDuel(h_, c.id, 11, false, kOtherStandIn);
    kxPlayer_StandStyle& style = Style();
    ASSERT_STREQ(style.GetTypeInfo()->name, c.className);
    kxCharacter_Stand* s = style.GetStandCharacter();
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->GetTypeInfo()->name, c.standClass);
    EXPECT_TRUE(s->IsSetUp());
    EXPECT_EQ(s->GetCharaId(), c.standId);
    EXPECT_EQ(style.standCharaId, c.standId);
    EXPECT_EQ(kxGame::Get().owned.characterManager->Find(s->GetId()), s) << "the manager holds the Stand";
    for (int32_t id : c.freeInRush) EXPECT_EQ(style.standRushBlockTable[id], 0) << id;
    EXPECT_EQ(style.standOnSpmEntries[1].actionId, 51);
    EXPECT_EQ(style.standOnSpmEntries[2].actionId, c.standOnThird);
    EXPECT_EQ(style.standOnSpmEntries[3].actionId, 114);
    for (const kxStandOffset* o : {&s->standOffset, &s->standOffsetDefault}) {
      EXPECT_EQ(o->target.x, c.standOffset.x);
      EXPECT_EQ(o->target.y, c.standOffset.y);
      EXPECT_EQ(o->target.z, c.standOffset.z);
      EXPECT_FLOAT_EQ(o->targetScale, c.standScale);
      EXPECT_EQ(o->total, -1);
      EXPECT_EQ(o->remaining, -1);
    }
    EXPECT_EQ(s->noStandOffsetDefault.target.x, c.noStandOffset.x);
    EXPECT_EQ(s->noStandOffsetDefault.target.y, c.noStandOffset.y);
    EXPECT_FLOAT_EQ(s->noStandOffsetDefault.targetScale, c.noStandScale);
    // The fighter's first move orders the Stand (6_ZIJ) or is its own
    // (YEZ); the companion's slot answers a plain fighter.
    kxCharacterBase* companion = kxCharacterFactory::Create(c.standId);
    ASSERT_NE(companion, nullptr);
    EXPECT_STREQ(companion->GetTypeInfo()->name, "kxPlayer");
    kxCharacterFactory::Destroy(companion);
  }
  // 6_ZIJ's own front step; its Stand weighs move 74 heavier.
  StartDuel(h_, kZijFighterId, 12, false, kOtherStandIn);
  EXPECT_NE(IsKindOf<kxPlAct_6_ZIJ_FrontStepDash>(Style().GetActionManager().GetAction(5)), nullptr);
  const kxActionComboWeight* weights = Stand().GetActionManager().GetComboWeight();
  ASSERT_NE(weights, nullptr);
  ASSERT_NE(weights->GetEntry(74), nullptr);
  EXPECT_FLOAT_EQ(weights->GetEntry(74)->GetByLast(2), 3.0f);
  EXPECT_FLOAT_EQ(weights->GetEntry(74)->GetByLast(1), 1.0f);
}

// The leader's animations: from registration against 36, at its start for
// a linked player of id 36.
TEST_F(GroupSixAgainstRival, TheLeaderPlaysTheRivalAnimationsFromRegistration) {
  StartDuel(h_, kZijFighterId, 21, false, kRival);
  auto* leader = IsKindOf<kxPlAct_6_ZIJ_GHHA_Leader>(Style().GetActionManager().GetAction(125));
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->demoAnmId, 505);
  EXPECT_EQ(leader->demoCamAnmId, 506);
  EXPECT_EQ(leader->finishAnmId, 503);
  // The matchup cinematic bound to the opponent's model.
  EXPECT_NE(Style().GetAttachedAnm(), nullptr) << "\"GHA36\" with the first costume's chunk";
}

TEST_F(GroupSixStandFighters, TheLeaderKeepsTheFirstAnimationsUnlessTheLinkedPlayerIsTheRival) {
  StartDuel(h_, kZijFighterId, 22, false, kOtherStandIn);
  auto* leader = IsKindOf<kxPlAct_6_ZIJ_GHHA_Leader>(Style().GetActionManager().GetAction(125));
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->demoAnmId, 501);
  EXPECT_EQ(leader->demoCamAnmId, 502);
  EXPECT_EQ(leader->finishAnmId, 503);
  EXPECT_EQ(Style().GetAttachedAnm(), nullptr) << "no matchup cinematic against another fighter";
  // Its start with the opponent (id 2) as linked player keeps them.
  Style().SetPartnerObjectId(static_cast<int32_t>(h_.Fighter(1).GetId()));
  // The super-attack start hands over to its leader this way.
  leader->Begin(kPlActNut, Style().GetActionManager().GetAction(kPlActNut));
  EXPECT_EQ(leader->demoAnmId, 501);
  EXPECT_EQ(leader->demoCamAnmId, 502);
}

TEST_F(GroupSixAgainstRival, TheLeadersStartSwitchesForALinkedRival) {
  StartDuel(h_, kZijFighterId, 23, false, kRival);
  auto* leader = IsKindOf<kxPlAct_6_ZIJ_GHHA_Leader>(Style().GetActionManager().GetAction(125));
  ASSERT_NE(leader, nullptr);
  // As registered against another fighter; the rival is the linked player.
  leader->demoAnmId = 501;
  leader->demoCamAnmId = 502;
  Style().SetPartnerObjectId(static_cast<int32_t>(h_.Fighter(1).GetId()));
  ASSERT_EQ(Style().GetLinkedPlayer(), &h_.Fighter(1));
  leader->Begin(kPlActNut, Style().GetActionManager().GetAction(kPlActNut));
  EXPECT_EQ(leader->demoAnmId, 505);
  EXPECT_EQ(leader->demoCamAnmId, 506);
  EXPECT_EQ(leader->finishAnmId, 503);
}

TEST_F(GroupSixStandFighters, TheLoadingEntryAddsOneCinematicFileForEveryOpponent) {
  kxInstallFighterLoadHooks();
  const kxBattleLoadingCtrl::FileHook hook = kxBattleLoadingCtrl::GetFileHook(kZijFighterId);
  kxBattleLoadingCtrl::SetFileHook(kZijFighterId, nullptr);
  ASSERT_EQ(hook, &kxPlayer_6_ZIJ::RequestBattleFiles) << "the game installs the entry";
  struct Case {
    int32_t opponent;
    int32_t isSupport;
    const char* path;
  } const cases[] = {
      {kRival, 0, kZijRivalCinematicFile},
      {kOtherStandIn, 0, kZijCinematicFile},
      {kZijFighterId, 1, kZijCinematicFile},
      {0, 0, kZijCinematicFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opponent);
    kxCharaFileSet set;
    hook(&set, c.opponent, 0, 0, 0, c.isSupport);
    int32_t total = 0;
    for (int32_t group = 0; group < kxCharaFileTable::kGroups; ++group) total += set.GetGroupCount(group);
    EXPECT_EQ(total, 1);
    ASSERT_EQ(set.GetGroupCount(6), 1);
    EXPECT_STREQ(set.GetPath(6, 0), c.path);
    EXPECT_EQ(set.fileTable.pathChara[6][0], 36);
  }
}

TEST_F(GroupSixStandFighters, TheComputerSeesTheTrapsOfItsOwnSide) {
  StartDuel(h_, kZijFighterId, 31, false, kOtherStandIn);
  auto& zij = static_cast<kxPlayer_6_ZIJ&>(Style());
  const auto keysNow = [&zij] {
    zokxVector<uint32_t> keys;
    zij.EvalCpuCondition(&keys);
    return keys;
  };
  zokxVector<uint32_t> keys = keysNow();
  EXPECT_TRUE(HasKey(keys, "TRAP_OFF"));
  EXPECT_FALSE(HasKey(keys, "TRAP_ON"));
  EXPECT_TRUE(HasKey(keys, "STND_ON") || HasKey(keys, "STND_OFF")) << "then the style's keys";
  // The Stand lays one trap of each key where it stands.
  kxCharacter_Stand& qox = Stand();
  std::vector<kxGameObjectSkill*> traps;
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t skillId = kxPlayer::LookupNamedId(qox.GetSkillTable(), kxPlayer::FindNameIndex(kZijTrapSlots[i]));
    ASSERT_GE(skillId, 0) << "the Stand's trap slot";
    ASSERT_GE(qox.EntrySkillAt(skillId, qox.GetPositionRef(), nullptr, nullptr), 0);
    const std::vector<kxGameObjectSkill*> laid = LiveSkills(ZijTrapSkill(i));
    ASSERT_EQ(laid.size(), 1u);
    EXPECT_EQ(laid[0]->GetSkillRecord()->idHash, kZijTrapKeys[i]) << "the trap key";
    traps.push_back(laid[0]);
  }
  struct Case {
    const char* name;
    int32_t firstSide, secondSide;
    bool on;
  } const cases[] = {
      {"both of this side", 0, 0, true},
      {"the first of this side", 0, 1, true},
      {"the second of this side", 1, 0, true},
      {"only the other side's", 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    traps[0]->side = c.firstSide;
    traps[1]->side = c.secondSide;
    keys = keysNow();
    EXPECT_EQ(HasKey(keys, "TRAP_ON"), c.on);
    EXPECT_EQ(HasKey(keys, "TRAP_OFF"), !c.on);
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys[0], kxHashedName(c.on ? "TRAP_ON" : "TRAP_OFF").hash) << "before the style's keys";
  }
  for (kxGameObjectSkill* t : traps) t->side = 0;
}

TEST_F(GroupSixStandFighters, EnemyDircTurnsTheStandToTheOpponentMirroringItsSpeed) {
  StartDuel(h_, kZijFighterId, 41, false, kOtherStandIn);
  kxCharacter_Stand& s = Stand();
  kxMotionEventRecord record{};
  std::snprintf(record.text, sizeof record.text, "%s", "ENEMY_DIRC");
  kxMotionEventRecord other{};
  std::snprintf(other.text, sizeof other.text, "%s", "ENEMY_DIRX");
  struct Case {
    const char* name;
    bool facingAway;
    const kxMotionEventRecord* command;
    bool turns;
  } const cases[] = {
      {"facing the opponent: nothing changes", false, &record, false},
      {"facing away: it turns", true, &record, true},
      {"another command: nothing", true, &other, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The Stand shows its owner's facing toward the opponent; turned the
    // other way by hand for the second case.
    s.UpdateFacingSide(1);
    const int32_t toward = Style().GetFacing() == 0 ? 1 : 0;
    s.SetMirrorMode(c.facingAway ? 1 - toward : toward);
    s.GetMovement().forwardSpeed = 4.0f;
    const int32_t flip = s.GetModelFlip();
    const float x = s.GetFacingShown().x;
    s.ExecMotionCommand(c.command, nullptr);
    EXPECT_EQ(s.GetModelFlip() != flip, c.turns);
    EXPECT_FLOAT_EQ(s.GetMovement().forwardSpeed, c.turns ? -4.0f : 4.0f);
    if (!c.turns) {
      EXPECT_EQ(s.GetFacingShown().x, x);
    }
  }
}

TEST_F(GroupSixStandFighters, OnlyCostumesAfterTheFirstWearTheLegPart) {
  struct Case {
    int32_t costume;
    bool wears;
  } const cases[] = {{0, false}, {1, true}, {2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.costume);
    h_.SetCostumes(c.costume, 0);
    StartDuel(h_, kYezFighterId, 51, false, kOtherStandIn);
    ASSERT_NE(h_.Fighter(0).GetModel(), nullptr);
    EXPECT_NE(h_.Fighter(0).GetModel()->clump, nullptr) << "the costume's body is drawn";
    EXPECT_EQ(HasAttachment(h_.Fighter(0), std::string("6yez01") + kYezLegPart), c.wears);
  }
  h_.SetCostumes(0, 0);
}

TEST_F(GroupSixStandFighters, TheFightersOwnLimitDecoratorRefusesTheMoveOnlyForAMainFighter) {
  StartDuel(h_, kYezFighterId, 61, false, kOtherStandIn);
  kxPlayer& yez = h_.Fighter(0);
  auto* limit = IsKindOf<kxPlAct_6_YEZ_SPMD_SPM03>(yez.GetActionManager().GetAction(kSpm1));
  ASSERT_NE(limit, nullptr) << "the fighter's class in place of the common one";
  EXPECT_EQ(IsKindOf<kxPlAct_SPMD_SkillFireLimit>(limit->GetInner()), nullptr) << "one decorator, no common one";
  EXPECT_EQ(limit->limitMode, 2);
  EXPECT_EQ(limit->limitCount, 1);
  EXPECT_TRUE(limit->IsExecutable(kLight));
  Order(kSpm1);
  std::vector<kxGameObjectSkill*> orbs;
  for (int32_t i = 0; i < 20 && orbs.empty(); ++i) {
    h_.Step();
    orbs = LiveSkills(kYezOrbSkill);
  }
  ASSERT_EQ(orbs.size(), 1u);
  EXPECT_FALSE(limit->IsExecutable(kLight)) << "refused while the orb flies";
  // The same data read for a support character ends older orbs instead.
  yez.MarkAsSupport();
  struct Case {
    const char* action;  // "skillLimitAction", null: absent
    int32_t mode;
  } const cases[] = {{"2", 1}, {"0", 1}, {nullptr, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action != nullptr ? c.action : "absent");
    kxPlAct_SpecialMove* made = yez.CreateSpmDecorator("skillFireLimit", nullptr, "spm_1", 6);
    auto* own = IsKindOf<kxPlAct_6_YEZ_SPMD_SPM03>(made);
    ASSERT_NE(own, nullptr);
    own->limitMode = 2;
    std::string text = std::string("<spm><SpecialMove actID=\"1\" actKind=\"spm\" type=\"normal\"/>") +
                       "<Decorator actID=\"1\" actKind=\"spm\" type=\"skillFireLimit\" skillIdName=\"" + kYezOrbSkill +
                       "\" skillLimitNum=\"1\"";
    if (c.action != nullptr) text += std::string(" skillLimitAction=\"") + c.action + "\"";
    text += "/></spm>";
    kxSpmData data;
    data.Parse(text.c_str(), text.size());
    ASSERT_EQ(data.GetEntries().size(), 1u);
    ASSERT_EQ(data.GetEntries()[0].decorators.size(), 1u);
    EXPECT_TRUE(own->ReadParameters(data.GetEntries()[0].decorators[0]));
    EXPECT_EQ(own->limitMode, c.mode);
    kxDelete(made);
  }
  // Any other key goes to the style's factory.
  EXPECT_EQ(yez.CreateSpmDecorator("skillFireLimitX", nullptr, "spm_1", 6), nullptr);
}

TEST_F(GroupSixStandFighters, TheStandTakesDerivedInputsEarlyInItsBlowAndNotWhileTheOpponentGoesDown) {
  StartDuel(h_, kYezFighterId, 71, false, kOtherStandIn);
  kxCharacter_Stand& zuy = Stand();
  auto* derived = IsKindOf<kxPlAct_6_ZUY_SPMD_CommandDerived>(zuy.GetActionManager().GetAction(kSpm1));
  ASSERT_NE(derived, nullptr);
  EXPECT_FALSE(derived->TakesDerivedInput()) << "not in its blow";
  Order(kSpm2);
  // The blow's frames at 60 frames per second: taken below 36.
  std::vector<std::pair<int32_t, bool>> seen;
  for (int32_t i = 0; i < 120; ++i) {
    h_.Step();
    if (zuy.GetCurrentAnmId() != kxPlAct_6_ZUY_SPMD_CommandDerived::kWindowAnm) continue;
    seen.push_back({zuy.GetModel()->GetFrameUnits(), derived->TakesDerivedInput()});
    if (seen.back().first >= 36) break;
  }
  const auto at = [&seen](int32_t frame) -> int32_t {
    for (const auto& [f, taken] : seen)
      if (f == frame) return taken ? 1 : 0;
    return -1;
  };
  EXPECT_EQ(at(35), 1);
  EXPECT_EQ(at(36), 0);
  for (const auto& [f, taken] : seen) EXPECT_EQ(taken, f < 36) << f;
}

TEST_F(GroupSixStandFighters, TheDerivedWindowClosesWhileTheOpponentGoesDown) {
  StartDuel(h_, kYezFighterId, 72, false, kOtherStandIn);
  kxCharacter_Stand& zuy = Stand();
  auto* derived = IsKindOf<kxPlAct_6_ZUY_SPMD_CommandDerived>(zuy.GetActionManager().GetAction(kSpm1));
  ASSERT_NE(derived, nullptr);
  Order(kSpm2);
  for (int32_t i = 0; i < 40 && !derived->TakesDerivedInput(); ++i) h_.Step();
  ASSERT_TRUE(derived->TakesDerivedInput());
  kxPlayerActionManager& enemy = h_.Fighter(1).GetActionManager();
  struct Case {
    const char* name;
    int32_t id;
    bool apply;  // current when applied, else pending
    bool taken;
  } const cases[] = {
      {"pending down landing", 19, false, false},
      {"pending down", 20, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enemy.CancelPending();
    ASSERT_TRUE(enemy.RequestAction(c.id, 0));
    if (c.apply) enemy.ApplyRequest();
    EXPECT_EQ(derived->TakesDerivedInput(), c.taken);
  }
  enemy.CancelPending();
  ASSERT_TRUE(enemy.RequestAction(20, 0));
  enemy.ApplyRequest();
  EXPECT_EQ(enemy.GetCurrentId(), 20);
  EXPECT_FALSE(derived->TakesDerivedInput()) << "going down";
}

TEST_F(GroupSixStandFighters, TheModelIsInCinematicModeOnlyDuringTheCutin) {
  StartDuel(h_, kYezFighterId, 81, false, kOtherStandIn);
  kxPlayer& yez = h_.Fighter(0);
  ASSERT_NE(yez.GetModel(), nullptr);
  const kxAnmMirror& mirror = yez.GetModel()->GetMainPlayer();
  EXPECT_EQ(mirror.cinematicMode, 0);
  yez.OnGhaCutinBegin();
  EXPECT_EQ(mirror.cinematicMode, 1);
  yez.OnGhaCutinEnd();
  EXPECT_EQ(mirror.cinematicMode, 0);
  // Another fighter's cutin leaves its model alone.
  h_.Fighter(1).OnGhaCutinBegin();
  EXPECT_EQ(h_.Fighter(1).GetModel()->GetMainPlayer().cinematicMode, 0);
}

TEST_F(GroupSixStandFighters, DestroyingTheFighterTakesItsStandOutOfTheManager) {
  kxCharacterManager* manager = kxGame::Get().owned.characterManager;
  ASSERT_NE(manager, nullptr);
  for (int32_t id : {kZijFighterId, kYezFighterId}) {
    SCOPED_TRACE(id);
    kxCharacterBase* made = kxCharacterFactory::Create(id);
    auto* style = IsKindOf<kxPlayer_StandStyle>(made);
    ASSERT_NE(style, nullptr);
    kxCharacter_Stand* s = style->GetStandCharacter();
    ASSERT_NE(s, nullptr);
    const uint32_t standId = s->GetId();
    EXPECT_EQ(manager->Find(standId), s);
    kxCharacterFactory::Destroy(made);
    EXPECT_EQ(manager->Find(standId), nullptr);
  }
}

// A fighter that holds no Stand (as when the Stand could not be made)
// fights on, orders its Stand moves in vain and goes cleanly.
TEST_F(GroupSixStandFighters, AFighterWithoutItsStandFightsAndGoesCleanly) {
  for (int32_t id : {kZijFighterId, kYezFighterId}) {
    SCOPED_TRACE(id);
    StartDuel(h_, id, 91, false, kOtherStandIn);
    Style().ReleaseOwnStand();
    ASSERT_EQ(Style().GetStandCharacter(), nullptr);
    const uint32_t light = h_.Fighter(0).GetInput().GetButtonMask(kLight);
    h_.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                          {3, kPadDown | kPadRight, {}},
                                          {4, kPadRight, {}},
                                          {5, kPadRight | light, {}},
                                          {9, 0, {}},
                                          {40, kPadDown, {}},
                                          {41, kPadDown | kPadLeft, {}},
                                          {42, kPadLeft, {}},
                                          {43, kPadLeft | light, {}},
                                          {47, 0, {}}},
                                         40));
    for (int32_t i = 0; i < 160; ++i) h_.Step();
    zokxVector<uint32_t> keys;
    Style().EvalCpuCondition(&keys);
    EXPECT_TRUE(HasKey(keys, "STND_OFF"));
  }
}

// Each fighter's duel: its Stand moves (and 6_ZIJ's traps) from the pad and
// the stand-in's blows, twice inline and threaded.
struct StandRun {
  std::vector<uint32_t> sums;
  bool standMoved = false;
  bool trapLaid = false;
};

StandRun RunStandDuel(DuelHarness& h, int32_t id, uint32_t seed, bool threaded) {
  StartDuel(h, id, seed, threaded, kOtherStandIn);
  const uint32_t light = h.Fighter(0).GetInput().GetButtonMask(kLight);
  const uint32_t heavy1 = h.Fighter(1).GetInput().GetButtonMask(7);
  h.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                       {3, kPadDown | kPadRight, {}},
                                       {4, kPadRight, {}},
                                       {5, kPadRight | light, {}},
                                       {9, 0, {}},
                                       {60, kPadDown, {}},
                                       {61, kPadDown | kPadLeft, {}},
                                       {62, kPadLeft, {}},
                                       {63, kPadLeft | light, {}},
                                       {66, kPadRight | light, {}},
                                       {80, 0, {}}},
                                      40));
  h.Pads().SetFrames(1, MakePadFrames({{30, heavy1, {}}, {32, 0, {}}, {100, heavy1, {}}, {102, 0, {}}}, 40));
  StandRun run;
  const auto* style = IsKindOf<kxPlayer_StandStyle>(&h.Fighter(0));
  for (int32_t i = 0; i < 360; ++i) {
    h.Step();
    run.sums.push_back(h.Checksum());
    const int32_t current = style->GetStandCharacter()->GetActionManager().GetCurrentId();
    if (current == kSpm1 || current == kSpm2) run.standMoved = true;
    if (!LiveSkills(ZijTrapSkill(0)).empty() || !LiveSkills(ZijTrapSkill(1)).empty()) run.trapLaid = true;
  }
  return run;
}

TEST(GroupSixStandLockstep, ZijAndYezReplayBitForBitInlineAndThreaded) {
  const HealthConditions conditions;
  const DuelFighterData data = FighterData(kOtherStandIn);
  for (int32_t id : {kZijFighterId, kYezFighterId}) {
    SCOPED_TRACE(id);
    DuelHarness h(60, &data);
    const StandRun inlined = RunStandDuel(h, id, 95, false);
    const StandRun threaded = RunStandDuel(h, id, 95, true);
    const StandRun again = RunStandDuel(h, id, 95, false);
    EXPECT_TRUE(inlined.standMoved) << "the pad moved the Stand";
    EXPECT_EQ(inlined.trapLaid, id == kZijFighterId) << "the Stand's move lays its trap on the field";
    ASSERT_EQ(inlined.sums.size(), threaded.sums.size());
    for (size_t i = 0; i < inlined.sums.size(); ++i) {
      ASSERT_EQ(inlined.sums[i], threaded.sums[i]) << "inline against threaded, frame " << i;
      ASSERT_EQ(inlined.sums[i], again.sums[i]) << "two inline runs, frame " << i;
    }
  }
}

}  // namespace zijyezfighters
