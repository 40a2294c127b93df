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
