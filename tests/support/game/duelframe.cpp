#include "duelframe.h"

#include "battle/kxbattledirectionmanager.h"
#include "effects/zokxeffectmanager.h"
#include "kernelmanagers.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "cmn/kxgame.h"
#include "zokxsystem.h"

namespace testsupport {

void RecordingSound::StopSideSounds(int32_t side, int32_t group) {
  calls.push_back("StopSideSounds(" + std::to_string(side) + "," + std::to_string(group) + ")");
}

void RecordingSound::StopSideVoices(int32_t side) { calls.push_back("StopSideVoices(" + std::to_string(side) + ")"); }

void RecordingSound::PlayAt(int32_t soundId, const zokxVector3&) { played.push_back(soundId); }

int32_t RecordingSound::Play(int32_t soundId, int32_t) {
  played.push_back(soundId);
  return 0;
}

void RecordingSound::SetSideSoundPaused(int32_t side, bool paused) {
  calls.push_back(std::string(paused ? "PauseSide(" : "ResumeSide(") + std::to_string(side) + ")");
  if (side == 0 || side == 1) sidePaused[side] = paused;
}

int32_t RecordingSound::PlaySideSound(int32_t soundId, int32_t side, int32_t, float parameter, float, int32_t) {
  calls.push_back("PlaySideSound(" + std::to_string(soundId) + "," + std::to_string(side) + "," +
                  std::to_string(static_cast<int32_t>(parameter)) + ")");
  return 0;
}

void RecordingSound::StopSideSound(int32_t soundId, int32_t side) {
  calls.push_back("StopSideSound(" + std::to_string(soundId) + "," + std::to_string(side) + ")");
}

DuelFrame::DuelFrame(uint32_t frameRate, bool withDirections) {
  system_ = zokxSystem::Create();
  system_->SetFrameRate(frameRate);
  InstallKernelManagers();
  kxFramework::Get().eventManager->AddListener(this, &DuelFrame::OnEvent);
  kxSndSys::SetInstance(&sound);
  kxGame::Get().owned.duelManager = &duel_;
  for (int32_t side = 0; side < 2; ++side) {
    fighters_[side].SetSide(side);
    duel_.GetSideSlot(side).AddPlayer(&fighters_[side]);
  }
  fighters_[0].SetPosition(zokxVector3(-100.0f, 0.0f, 0.0f));
  fighters_[1].SetPosition(zokxVector3(100.0f, 0.0f, 0.0f));
  duel_.LinkEnemies();
  duel_.ResetSidePoints(false);
  if (withDirections) kxBattleDirectionManager::Create();
}

DuelFrame::~DuelFrame() {
  kxBattleDirectionManager::Destroy();
  // One-shot presentation effects (spawn, pick-up) are nobody's to stop.
  zokxEffectManager::GetInstance()->StopAll(8);
  for (int32_t side = 0; side < 2; ++side) duel_.GetSideSlot(side).RemovePlayer(&fighters_[side]);
  kxGame::Get().owned.duelManager = nullptr;
  kxSndSys::SetInstance(nullptr);
  kxFramework::Get().eventManager->RemoveListener(this);
  RemoveKernelManagers();
  zokxSystem::Destroy();
}

void DuelFrame::OnEvent(void* self, const kxEventRecord* record) {
  DuelFrame* f = static_cast<DuelFrame*>(self);
  DispatchedEvent e{f->duel_.GetFrameCount(), record->nameHash, {}};
  for (uint32_t i = 0; i < record->argCount; ++i) e.args.push_back(static_cast<int32_t>(record->args[i].value));
  f->events.push_back(e);
}

void DuelFrame::DispatchEvents() { kxFramework::Get().eventManager->Update(); }

void DuelFrame::Step() {
  DispatchEvents();
  duel_.GetTimerManager().Update();
  duel_.Update();
}

std::vector<DispatchedEvent> DuelFrame::EventsNamed(const char* name) const {
  std::vector<DispatchedEvent> out;
  const uint32_t hash = kxEventNameHash(name);
  for (const DispatchedEvent& e : events)
    if (e.hash == hash) out.push_back(e);
  return out;
}

}  // namespace testsupport
