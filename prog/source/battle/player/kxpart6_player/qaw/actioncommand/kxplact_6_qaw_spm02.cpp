#include "battle/player/kxpart6_player/qaw/actioncommand/kxplact_6_qaw_spm02.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_6_QAW_SPM02, "kxPlAct_6_QAW_SPM02", kxPlAct_SPM_simpleSLE);

namespace {
constexpr int32_t kQawSpm02Landed = 9;
}  // namespace

kxPlAct_6_QAW_SPM02::kxPlAct_6_QAW_SPM02(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_SPM_simpleSLE(owner, manager, name, priority) {
  stateManager.AddState(kStateLand, this, &kxPlAct_6_QAW_SPM02::OnEnterLand, &kxPlAct_6_QAW_SPM02::OnLeaveLand);
  stateManager.AddStateEvent(kStateLand, "Update", this, &kxPlAct_6_QAW_SPM02::UpdateLand);
}

kxPlAct_6_QAW_SPM02::~kxPlAct_6_QAW_SPM02() = default;

// The start, loop and end attributes without the loop's button check.
bool kxPlAct_6_QAW_SPM02::ReadParameters(const cmnXmlElement* element) {
  const bool read = kxPlAct_SPM_SLE::ReadParameters(element);
  if (read) kxSpmData::ReadAnimationId(element, "landAnmID", &landAnimationId);
  return read;
}

// Only the landing counts; no event reaches the family's handlers, so the
// family's own landing action does not start.
bool kxPlAct_6_QAW_SPM02::OnMotionEvent(int32_t kind, int32_t) {
  if (kind != kQawSpm02Landed) return true;
  if (landAnimationId != 0)
    RequestState(kStateLand);
  else if (manager != nullptr)
    manager->RequestFallOrFallback();
  return true;
}

void kxPlAct_6_QAW_SPM02::OnEnterLand(zokxString) {
  PlayAnm(landAnimationId, -1, GetButtonStrength() | GetAttackFlags());
  if (manager != nullptr)
    manager->ResetCommandList(owner != nullptr && owner->GetModel() != nullptr ? owner->GetCurrentAnmId() : 1);
}

void kxPlAct_6_QAW_SPM02::OnLeaveLand(zokxString) {}

int32_t kxPlAct_6_QAW_SPM02::UpdateLand(int32_t) {
  if (owner != nullptr && owner->IsAnmEnd() && manager != nullptr) manager->RequestFallOrFallback();
  return 1;
}
