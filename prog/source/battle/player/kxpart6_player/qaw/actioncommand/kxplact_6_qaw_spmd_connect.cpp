#include "battle/player/kxpart6_player/qaw/actioncommand/kxplact_6_qaw_spmd_connect.h"

#include "battle/player/kxpart6_player/qaw/kxplayer_6_qaw.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_6_QAW_SPMD_Connect, "kxPlAct_6_QAW_SPMD_Connect", kxPlAct_SPMD_Connect);

namespace {

// The shooting special moves 1, 3, 4, 6, 7 and 9.
constexpr int32_t kQawShootingMoves[] = {67, 69, 70, 72, 73, 75};

}  // namespace

kxPlAct_6_QAW_SPMD_Connect::kxPlAct_6_QAW_SPMD_Connect(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                       kxPlayerActionManager* manager, const char* name,
                                                       int32_t priority)
    : kxPlAct_SPMD_Connect(inner, owner, manager, name, priority), qaw(IsKindOf<kxPlayer_6_QAW>(owner)) {}

kxPlAct_6_QAW_SPMD_Connect::~kxPlAct_6_QAW_SPMD_Connect() = default;

bool kxPlAct_6_QAW_SPMD_Connect::SpendsBulletInto(int32_t id) const {
  if (id == connectActID) return false;
  for (int32_t shooting : kQawShootingMoves)
    if (id == shooting) return true;
  return false;
}

bool kxPlAct_6_QAW_SPMD_Connect::CanCancelInto(int32_t requestedId) {
  if (qaw != nullptr && qaw->GetBulletCount() <= 0) return false;
  return kxPlAct_SPMD_Connect::CanCancelInto(requestedId);
}

void kxPlAct_6_QAW_SPMD_Connect::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (qaw != nullptr && SpendsBulletInto(nextId)) {
    qaw->ConsumeBullet();
    qaw->PlaySpendEffect();
  }
  kxPlAct_SPMD_Connect::End(nextId, next);
}
