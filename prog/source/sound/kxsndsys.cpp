#include "sound/kxsndsys.h"

namespace {
kxSndSys* g_sndSys = nullptr;
kxSndSys::Factory g_factory = nullptr;
// The instance Create made (Destroy deletes only that one).
kxSndSys* g_created = nullptr;
}  // namespace

kxSndSys* kxSndSys::GetInstance() { return g_sndSys; }
void kxSndSys::SetInstance(kxSndSys* instance) { g_sndSys = instance; }
void kxSndSys::SetFactory(Factory factory) { g_factory = factory; }

void kxSndSys::Create() {
  if (g_sndSys == nullptr && g_factory != nullptr) g_sndSys = g_created = g_factory();
}

void kxSndSys::Destroy() {
  if (g_created == nullptr) return;
  if (g_sndSys == g_created) g_sndSys = nullptr;
  delete g_created;
  g_created = nullptr;
}

int32_t GetVoiceCueLength(const char* textId) { return g_sndSys != nullptr ? g_sndSys->GetVoiceCueLength(textId) : 0; }

bool IsSoundLoadIdle() { return g_sndSys == nullptr || g_sndSys->IsLoadIdle(); }

void LoadSoundBanks(int32_t set) {
  if (g_sndSys != nullptr) g_sndSys->LoadBanks(set);
}

int32_t FindSoundIdByName(const char* name) {
  return g_sndSys != nullptr && name != nullptr ? g_sndSys->FindSoundIdByName(name) : -1;
}

int32_t FindMusicIdByName(const char* /*name*/) { return -1; }

bool AreSoundLoadRecordsIdle() {
  const kxSndSys* sys = kxSndSys::GetInstance();
  return sys == nullptr || sys->AreLoadRecordsIdle();
}

void LoadSoundSet(int32_t mode, int32_t stageId, int32_t extra) {
  if (kxSndSys* sys = kxSndSys::GetInstance()) sys->LoadSoundSet(mode, stageId, extra);
}

void UnloadSoundSet(int32_t /*set*/) {}

void SwitchSoundSet(int32_t set) {
  if (kxSndSys* sys = kxSndSys::GetInstance()) sys->SwitchSoundSet(set);
}

float GetVoicePlayTime(int32_t slot) {
  const kxSndSys* sys = kxSndSys::GetInstance();
  if (sys == nullptr || slot < 0 || slot > 63) return -1.0f;
  return sys->GetVoicePlayTime(slot);
}

void GetSoundFileLoadCounts(uint32_t* loaded, uint32_t* total) {
  *loaded = 0;
  *total = 0;
  if (const kxSndSys* sys = kxSndSys::GetInstance()) sys->GetFileLoadCounts(loaded, total);
}

void PlaySceneBgm(int32_t situation, int32_t extra) {
  if (kxSndSys* sys = kxSndSys::GetInstance()) sys->PlaySceneBgm(situation, extra);
}

void StopBattleSoundPlayers() {
  if (kxSndSys* sys = kxSndSys::GetInstance()) sys->StopBattlePlayers();
}

void ResetStageSounds(int32_t side, int32_t argument) {
  if (kxSndSys* sys = kxSndSys::GetInstance()) sys->ResetStageSounds(side, argument);
}
