#include "sound/kxsndsys.h"

namespace {
kxSndSys* g_sndSys = nullptr;
}

kxSndSys* kxSndSys::GetInstance() { return g_sndSys; }
void kxSndSys::SetInstance(kxSndSys* instance) { g_sndSys = instance; }

int32_t GetVoiceCueLength(const char* textId) {
  return g_sndSys != nullptr ? g_sndSys->GetVoiceCueLength(textId) : 0;
}
