#include "actionduel.h"

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxcharacterfactory.h"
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

}  // namespace testsupport
