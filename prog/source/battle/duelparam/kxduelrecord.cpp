#include "battle/duelparam/kxduelrecord.h"

namespace {
kxDuelRecord* g_instance = nullptr;
}

kxDuelRecord* kxDuelRecord::CreateInstance() {
  if (g_instance == nullptr) g_instance = new kxDuelRecord();
  return g_instance;
}

void kxDuelRecord::DestroyInstance() {
  delete g_instance;
  g_instance = nullptr;
}

kxDuelRecord* kxDuelRecord::GetInstance() { return g_instance; }

void kxDuelRecord::Reset() {}
