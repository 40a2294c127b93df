#include "battle/player/kxpart6_player/yez/actioncommand/kxplact_6_zuy_spmd_commandderived.h"

#include "animation/zokxanmbase.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_6_ZUY_SPMD_CommandDerived, "kxPlAct_6_ZUY_SPMD_CommandDerived",
                      kxPlAct_SPMD_CommandDerived);

namespace {

constexpr int32_t kActDmgDownLand = 19;
constexpr int32_t kActDmgDown = 20;

bool GoingDown(int32_t id) { return id == kActDmgDownLand || id == kActDmgDown; }

}  // namespace

kxPlAct_6_ZUY_SPMD_CommandDerived::kxPlAct_6_ZUY_SPMD_CommandDerived(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                     kxPlayerActionManager* manager, const char* name,
                                                                     int32_t priority)
    : kxPlAct_SPMD_CommandDerived(inner, owner, manager, name, priority) {}

kxPlAct_6_ZUY_SPMD_CommandDerived::~kxPlAct_6_ZUY_SPMD_CommandDerived() = default;

bool kxPlAct_6_ZUY_SPMD_CommandDerived::TakesDerivedInput() const {
  if (owner == nullptr || owner->GetCurrentAnmId() != kWindowAnm) return false;
  const kxGameObjDraw* model = owner->GetModel();
  if (model == nullptr) return false;
  // 18 duel frames in frames of the animation's rate.
  const int32_t window = kWindowDuelFrames * static_cast<int32_t>(zokxAnmFrameRate()) / 30;
  if (model->GetFrameUnits() >= window) return false;
  if (const kxPlayer* enemy = owner->GetEnemy()) {
    const kxPlayerActionManager& actions = enemy->GetActionManager();
    if (GoingDown(actions.GetPending().id) || GoingDown(actions.GetCurrentId())) return false;
  }
  return true;
}

bool kxPlAct_6_ZUY_SPMD_CommandDerived::Ctrl() {
  if (!TakesDerivedInput()) return kxPlAct_SpecialMove_Decorator::Ctrl();
  return kxPlAct_SPMD_CommandDerived::Ctrl();
}

// The input step scans and requests as Ctrl does: it keeps the same window.
bool kxPlAct_6_ZUY_SPMD_CommandDerived::CtrlInput() {
  if (!TakesDerivedInput()) return kxPlAct_SpecialMove_Decorator::CtrlInput();
  return kxPlAct_SPMD_CommandDerived::CtrlInput();
}
