#include "sound/kxsndsys.h"

namespace {
kxSndSys* g_sndSys = nullptr;
kxSndSys::Factory g_factory = nullptr;
}

kxSndSys* kxSndSys::GetInstance() { return g_sndSys; }
void kxSndSys::SetInstance(kxSndSys* instance) { g_sndSys = instance; }
void kxSndSys::SetFactory(Factory factory) { g_factory = factory; }

void kxSndSys::Create() {
  if (g_sndSys == nullptr && g_factory != nullptr) g_sndSys = g_factory();
}

void kxSndSys::Destroy() {
  delete g_sndSys;
  g_sndSys = nullptr;
}

int32_t GetVoiceCueLength(const char* textId) {
  return g_sndSys != nullptr ? g_sndSys->GetVoiceCueLength(textId) : 0;
}
