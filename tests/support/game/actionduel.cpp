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

DuelFighterData::Motion M(const char* id, uint32_t end, bool loop = false) { return {id, end, loop, {}}; }

}  // namespace

int32_t ActionFighter::GetHealthConditionCount(int32_t id) const {
  auto it = conditions.find(id);
  return it != conditions.end() ? it->second : kxPlayer::GetHealthConditionCount(id);
}

void ActionFighter::OnActionRequested(const kxPlayerActionRequest& pending) {
  accepted.push_back(pending.id);
  kxPlayer::OnActionRequested(pending);
}

const std::vector<DuelFighterData::Motion>& ActionDuel::Motions() {
  // 100 units are one duel frame.
  static const std::vector<DuelFighterData::Motion> motions = {
      M("PL_ANM_BAS_NUT", 600),
      M("PL_ANM_BAS_NUT_LP", 3000, true),
      M("PL_ANM_BAS_NUT_CROUCH", 600),
      M("PL_ANM_BAS_CROUCH", 300),
      M("PL_ANM_BAS_CROUCH_LP", 3000, true),
      M("PL_ANM_BAS_CROUCH_NUT", 800),
      M("PL_ANM_BAS_NUT_TURN", 600),
      M("PL_ANM_BAS_CROUCH_TURN", 600),
      M("PL_ANM_BAS_WALK_FRONT", 3000, true),
      M("PL_ANM_BAS_WALK_BACK", 3000, true),
      M("PL_ANM_BAS_STEP_FRONT", 600),
      M("PL_ANM_BAS_STEP_BACK", 600),
      M("PL_ANM_BAS_STEP_FRONT_END", 600),
      M("PL_ANM_BAS_STEP_BACK_END", 600),
      M("PL_ANM_BAS_DASH_FRONT", 3000, true),
      M("PL_ANM_BAS_DASH_BACK", 3000, true),
      M("PL_ANM_BAS_AXIS_FRONT", 1200),
      M("PL_ANM_BAS_AXIS_BACK", 1200),
      M("PL_ANM_BAS_NUT_JUMP", 400),
      M("PL_ANM_BAS_JUMP", 1000),
      M("PL_ANM_BAS_JUMP_FRONT", 1000),
      M("PL_ANM_BAS_JUMP_BACK", 1000),
      M("PL_ANM_BAS_LAND", 1500),
      M("PL_ANM_BAS_FALL", 3000, true),
      M("PL_ANM_BAS_FALL_FRONT", 3000, true),
      M("PL_ANM_BAS_FALL_BACK", 3000, true),
      M("PL_ANM_ATK_5L", 1200),
      M("PL_ANM_ATK_5M", 1500),
      M("PL_ANM_ATK_5H", 1800),
      M("PL_ANM_ATK_2L", 1200),
      M("PL_ANM_ATK_2M", 1500),
      M("PL_ANM_ATK_2H", 1800),
      M("PL_ANM_ATK_8L", 1200),
      M("PL_ANM_ATK_8M", 1500),
  };
  return motions;
}

ActionDuel::ActionDuel(const std::vector<std::pair<std::string, std::string>>& constants) : harness_(60) {
  DuelFighterData data;
  data.motions = Motions();
  data.constants = constants;
  harness_.SetFighterData(data);
  kxCharacterFactory::SetOverride(&CreateActionFighter);
}

ActionDuel::~ActionDuel() { kxCharacterFactory::SetOverride(nullptr); }

void ActionDuel::Start(uint32_t seed) {
  harness_.Start(seed, false);
  logicFrame_ = 0;
  for (int32_t side = 0; side < 2; ++side) {
    // The battle scene lets the fighters turn once the fight begins.
    Fighter(side).SetAutoTurnEnabled(1);
    Fighter(side).UpdateFacingSide(1);
    Fighter(side).UpdateFacing(1);
    Fighter(side).accepted.clear();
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
