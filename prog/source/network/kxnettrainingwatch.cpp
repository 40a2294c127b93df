#include "network/kxnettrainingwatch.h"

#include <string>

#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "zokxsystem.h"

namespace {
kxNetTrainingWatch* g_trainingWatch = nullptr;
kxNetPracticeOverlay g_practiceOverlay;

bool TrainingOverlayShown() { return g_practiceOverlay.exists != nullptr && g_practiceOverlay.exists(); }
int32_t TrainingOverlayState() { return g_practiceOverlay.state != nullptr ? g_practiceOverlay.state() : 0; }
int32_t TrainingOverlayAnswer() { return g_practiceOverlay.answer != nullptr ? g_practiceOverlay.answer() : 0; }
}  // namespace

void kxNetTrainingWatch::SetOverlay(const kxNetPracticeOverlay& overlay) { g_practiceOverlay = overlay; }
const kxNetPracticeOverlay& kxNetTrainingWatch::GetOverlay() { return g_practiceOverlay; }

kxNetTrainingWatch* kxNetTrainingWatch::Create() {
  const kxNetManager* net = kxNetManager::GetInstance();
  if (g_trainingWatch == nullptr && net != nullptr && net->waitMode == 2) g_trainingWatch = new kxNetTrainingWatch();
  return g_trainingWatch;
}

void kxNetTrainingWatch::Destroy() {
  delete g_trainingWatch;
  g_trainingWatch = nullptr;
}

kxNetTrainingWatch* kxNetTrainingWatch::GetInstance() { return g_trainingWatch; }

void kxNetTrainingWatch::ShowOpponent() {
  kxNetManager* net = kxNetManager::GetInstance();
  const kxNetPlayerRecord* guest = net != nullptr ? net->FindGuestRecord() : nullptr;
  if (guest == nullptr || g_practiceOverlay.showOpponent == nullptr) return;
  const std::string name = guest->profile.userId.GetName();
  g_practiceOverlay.showOpponent(name.c_str(), static_cast<int32_t>(guest->profile.battlePoints));
}

void kxNetTrainingWatch::DropOpponent() {
  kxNetManager* net = kxNetManager::GetInstance();
  if (net != nullptr) {
    kxNetSession* session = net->session;
    if (session != nullptr && session->IsHost() && session->GetMemberTable().memberCount >= 2)
      session->KickMember(session->GetMemberTable().members[1].memberNumber);
    if (const kxNetPlayerRecord* guest = net->FindGuestRecord()) net->RemovePlayerRecord(guest->userId.Get());
    net->watchFrames = 0;
  }
  state_ = 0;
}

void kxNetTrainingWatch::Update(int32_t hold) {
  kxNetManager* net = kxNetManager::GetInstance();
  switch (state_) {
    case 0:
      if (TrainingOverlayShown()) state_ = 1;
      break;
    case 1:
      if (g_practiceOverlay.showWaiting != nullptr) g_practiceOverlay.showWaiting(kWaitingText);
      state_ = 2;
      break;
    case 2:
      if (net == nullptr || net->watchEnabled == 0) return;
      if (net->FindGuestRecord() != nullptr) {
        state_ = 3;
        ShowOpponent();
      }
      break;
    case 3: {
      if (net == nullptr) return;
      if (TrainingOverlayState() == 0 && net->FindGuestRecord() != nullptr && lastHold_ == 1 && hold == 0)
        ShowOpponent();
      if (net->IsAlone()) {
        net->watchFrames = 0;
        state_ = 0;
        return;
      }
      if (!TrainingOverlayShown()) return;
      const zokxSystem* system = zokxSystem::Get();
      const int32_t rate = system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
      bool drop = false;
      if (++net->watchFrames > rate * 10) {
        if (hold == 1 || (TrainingOverlayState() == 2 && TrainingOverlayAnswer() == 0)) drop = true;
      }
      if (TrainingOverlayState() == 0 && TrainingOverlayAnswer() == 0 && hold == 0) drop = true;
      if (drop) DropOpponent();
      break;
    }
    default: break;
  }
  lastHold_ = hold;
}
