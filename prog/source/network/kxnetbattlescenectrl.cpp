#include "network/kxnetbattlescenectrl.h"

#include <algorithm>
#include <cstdio>

#include "kxfadehold.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "gameservice/gameservice.h"
#include "kxtask.h"
#include "network/kxnetbattlestatehash.h"
#include "network/kxnetfreebattlesync.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "network/kxnetsocket.h"
#include "network/kxnettrainingwatch.h"
#include "network/scene/kxscenenetwork.h"

namespace {
kxNetBattleSceneCtrl* g_battleSceneCtrl = nullptr;
bool g_battleSceneCtrlOwned = false;
kxNetFreeBattleSync* g_battleSceneSync = nullptr;

class BattleSceneCtrlTaskCallback final : public kxTaskCallback {
 public:
  explicit BattleSceneCtrlTaskCallback(kxNetBattleSceneCtrl* ctrl) : ctrl_(ctrl) {}
  void Invoke(uint32_t) override { ctrl_->OnTask(); }

 private:
  kxNetBattleSceneCtrl* ctrl_;
};
}  // namespace

kxNetBattleSceneCtrl::~kxNetBattleSceneCtrl() {
  if (task != nullptr) {
    zokxDestroy(task);
    task = nullptr;
  }
}

kxNetBattleSceneCtrl* kxNetBattleSceneCtrl::Create(bool onlineDuel) {
  if (g_battleSceneCtrl != nullptr || !onlineDuel) return g_battleSceneCtrl;
  g_battleSceneCtrl = new kxNetBattleSceneCtrl();
  g_battleSceneCtrlOwned = true;
  g_battleSceneCtrl->Start();
  return g_battleSceneCtrl;
}

void kxNetBattleSceneCtrl::Destroy() {
  if (g_battleSceneCtrlOwned) delete g_battleSceneCtrl;
  g_battleSceneCtrl = nullptr;
  g_battleSceneCtrlOwned = false;
}

kxNetBattleSceneCtrl* kxNetBattleSceneCtrl::GetInstance() { return g_battleSceneCtrl; }

void kxNetBattleSceneCtrl::SetInstance(kxNetBattleSceneCtrl* ctrl) {
  if (g_battleSceneCtrlOwned) delete g_battleSceneCtrl;
  g_battleSceneCtrl = ctrl;
  g_battleSceneCtrlOwned = false;
}

void kxNetBattleSceneCtrl::SetBattleSync(kxNetFreeBattleSync* sync) { g_battleSceneSync = sync; }

bool kxNetBattleSceneCtrl::IsHolding() { return kxNetBattleCheckFrame() != 0; }

void kxNetBattleSceneCtrl::Start() {
  const kxNetManager* net = kxNetManager::GetInstance();
  session = net != nullptr ? net->session : nullptr;
  if (net != nullptr && net->endCode > 0) {
    leaving = 1;
    return;
  }
  frameReady = 1;
  // The battle's fades stand still in the frames the input wait holds (the
  // battle loading let them run).
  if (g_battleSceneSync != nullptr && g_battleSceneSync->IsRunning()) kxSetFadeHoldWhileBlocked(true);
  if (task == nullptr)
    task = ZOKX_NEW kxCallbackTask("kxNetBattleSceneCtrl::TaskCtrl", kTaskPriority, kTaskMask,
                                   ZOKX_NEW BattleSceneCtrlTaskCallback(this));
}

void kxNetBattleSceneCtrl::Check() {
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (leaving != 0) {
    if (scenes != nullptr) scenes->ScenePopTo(kBattleScene);
    return;
  }
  if (session == nullptr) return;
  kxNetManager* net = kxNetManager::GetInstance();
  if (net == nullptr) return;
  if (g_battleSceneSync != nullptr && g_battleSceneSync->GetEndState() != 0) {
    if (g_battleSceneSync->IsRunning()) g_battleSceneSync->Stop(0);
    net->endCode = 6;
  }
  // The peers' check words of a played frame differed: the two battles have
  // gone apart, and playing on would show each player another match. Both
  // games see it (each compares the words of every frame it plays) and end
  // as for a lost connection.
  const kxNetDesyncFlags* desync = kxSceneNetwork::GetDesyncFlags();
  if (desync != nullptr && desync->HasEverMismatched() && net->endCode <= 0) {
    std::fprintf(stderr, "online: the battle states differ from frame %u on; the match ends\n",
                 desync->GetFirstMismatchFrame());
    if (g_battleSceneSync != nullptr && g_battleSceneSync->IsRunning()) g_battleSceneSync->Stop(0);
    net->endCode = 6;
    // The peer may not have seen it: the close tells it why, and it leaves
    // at once too.
    const kxNetSessionInfo& table = session->GetMemberTable();
    const uint64_t self = kxNetLocalUserId();
    for (int32_t i = 0; i < std::min(table.memberCount, kxNetSessionInfo::kMaxMembers); ++i)
      if (table.members[i].userId != self && platform::gameservice::IsValidId(table.members[i].userId))
        platform::gameservice::ClosePeerSessionFor(table.members[i].userId, platform::gameservice::kPeerCloseDesync);
  }
  if (net->endCode > 0) {
    leaving = 1;
    if (scenes != nullptr) scenes->SceneChangeNow(kDisconnectScene);
  }
}

int32_t kxNetBattleCheckFrame() {
  if (kxNetBattleSceneCtrl* ctrl = kxNetBattleSceneCtrl::GetInstance()) {
    ctrl->Check();
    if (ctrl->leaving != 0 || ctrl->frameReady == 0) return 1;
    ctrl->frameReady = 0;
  }
  if (kxNetTrainingWatch* watch = kxNetTrainingWatch::GetInstance()) watch->Update(0);
  return 0;
}
