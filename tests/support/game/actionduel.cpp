#include "actionduel.h"

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxcharacterfactory.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_battlebegin.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_battlewin.h"
#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"
#include "cmn/kxgame.h"

namespace testsupport {

namespace {

kxCharacterBase* CreateActionFighter(int32_t) {
  kxCharacterManager* manager = kxGame::Get().owned.characterManager;
  if (manager == nullptr) return nullptr;
  ActionFighter* fighter = kxNew<ActionFighter>(*manager);
  manager->AddCharacter(fighter);
  return fighter;
}

}  // namespace

int32_t ActionFighter::GetHealthConditionCount(int32_t id) const {
  auto it = conditions.find(id);
  return it != conditions.end() ? it->second : kxPlayer::GetHealthConditionCount(id);
}

void ActionFighter::OnActionRequested(const kxPlayerActionRequest& pending) {
  accepted.push_back(pending.id);
  kxPlayer::OnActionRequested(pending);
}

const std::vector<DuelFighterData::Motion>& ActionDuel::Motions() { return DuelHarness::StandardFighterData().motions; }

namespace {

DuelFighterData WithConstants(const std::vector<std::pair<std::string, std::string>>& constants,
                              const std::vector<DuelFighterData::Motion>& extraMotions) {
  DuelFighterData data = DuelHarness::StandardFighterData();
  data.constants = constants;
  data.motions.insert(data.motions.end(), extraMotions.begin(), extraMotions.end());
  return data;
}

}  // namespace

ActionDuel::ActionDuel(const std::vector<std::pair<std::string, std::string>>& constants,
                       const std::vector<DuelFighterData::Motion>& extraMotions)
    : data_(WithConstants(constants, extraMotions)), harness_(60, &data_) {
  kxCharacterFactory::SetOverride(&CreateActionFighter);
}

ActionDuel::~ActionDuel() { kxCharacterFactory::SetOverride(nullptr); }

void ActionDuel::Start(uint32_t seed) {
  harness_.Start(seed, false);
  logicFrame_ = 0;
  for (int32_t side = 0; side < 2; ++side) {
    // As the round start leaves them: turning allowed, facing each other,
    // standing in neutral.
    ActionFighter& f = Fighter(side);
    f.SetAutoTurnEnabled(1);
    f.UpdateFacingSide(1);
    f.UpdateFacing(1);
    f.GetActionManager().RequestAction(kPlActNut, 0);
    f.GetActionManager().ApplyRequest();
    f.accepted.clear();
  }
}

void ActionDuel::SetPad(int32_t side, const std::vector<PadRow>& rows, int32_t tail) {
  std::vector<PadRow> shifted = rows;
  harness_.Pads().SetFrames(side, MakePadFrames(shifted, tail));
}

void ActionDuel::StepDuelFrame() {
  harness_.Step();
  harness_.Step();
  ++logicFrame_;
}

ActionFrame ActionDuel::Frame(int32_t side) {
  ActionFighter& f = Fighter(side);
  ActionFrame r;
  r.action = f.GetActionManager().GetCurrentId();
  r.anm = f.GetCurrentAnmId();
  kxPlayerActionCommand* action = f.GetActionManager().GetCurrentAction();
  r.state = action != nullptr ? action->GetCurrentStateName().c_str() : "";
  r.speed = f.GetMovement().forwardSpeed;
  r.position = f.GetPositionRef();
  r.groundState = f.GetGroundState();
  return r;
}

std::vector<ActionFrame> ActionDuel::Record(int32_t side, int32_t frames) {
  std::vector<ActionFrame> out;
  for (int32_t i = 0; i < frames; ++i) {
    StepDuelFrame();
    out.push_back(Frame(side));
  }
  return out;
}

ActionFighter& ActionDuel::Fighter(int32_t side) { return static_cast<ActionFighter&>(harness_.Fighter(side)); }

RoundRecord PlayWholeRound(ActionDuel& duel, uint32_t seed) {
  constexpr int32_t kIntro = 146, kWin = 145, kEnd = 147, kNeutral = 1;
  RoundRecord record;
  duel.Start(seed);
  auto step = [&] {
    duel.StepDuelFrame();
    record.checksums.push_back(duel.Harness().Checksum());
  };
  auto become = [&](int32_t side, int32_t id) {
    kxPlayer& f = duel.Fighter(side);
    f.ChangeAction(id, 0);
    f.GetActionManager().ApplyRequest();
  };
  auto intro = [&](int32_t side) {
    return IsKindOf<kxPlAct_BattleBegin>(duel.Fighter(side).GetActionManager().GetAction(kIntro));
  };
  for (int32_t side = 0; side < 2; ++side) become(side, kIntro);
  auto introDone = [&](int32_t side) {
    const kxPlAct_BattleBegin* a = intro(side);
    return a != nullptr && a->phase == kxPlAct_BattleBegin::kDone;
  };
  for (int32_t i = 0; i < 300 && !(introDone(0) && introDone(1)); ++i) step();
  for (int32_t side = 0; side < 2; ++side) {
    record.introDone[side] = introDone(side) && duel.CurrentAction(side) == kIntro;
    become(side, kNeutral);
  }
  // The fight: a heavy hit every 12 frames until side 1 is down for good.
  DuelHarness::ScriptedAttack attack;
  attack.damage = 300.0f;
  for (int32_t i = 0; i < 600 && !duel.Fighter(1).IsDead(); ++i) {
    if (i % 12 == 0) duel.Harness().ScriptAttack(0, attack);
    step();
  }
  record.knockedOut = duel.Fighter(1).IsDead();
  for (int32_t i = 0; i < 30; ++i) step();
  become(0, kWin);
  become(1, kEnd);
  for (int32_t side = 0; side < 2; ++side) record.poses[side] = duel.CurrentAction(side);
  auto* win = IsKindOf<kxPlAct_BattleWin>(duel.Fighter(0).GetActionManager().GetAction(kWin));
  for (int32_t i = 0; i < 200 && win != nullptr && win->phase != kxPlAct_BattleWin::kHeld; ++i) step();
  record.winHeld = win != nullptr && win->phase == kxPlAct_BattleWin::kHeld && duel.CurrentAction(0) == kWin;
  return record;
}

}  // namespace testsupport
