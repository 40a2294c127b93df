#include "ui/kxuisoundhooks.h"

#include "kxfwservicehooks.h"
#include "kxkernelmemory.h"

kxUiSoundHooks::kxUiSoundHooks() : slots_(kSlotCount, nullptr) {}

kxUiSoundHooks* kxUiSoundHooks::Get() { return kxGetUiSoundHooks(); }

void kxUiSoundHooks::Set(uint32_t slot, Callback callback) {
  if (kxUiSoundHooks* hooks = Get()) hooks->SetSlot(slot, callback);
}

int32_t kxUiSoundHooks::Call(uint32_t slot) {
  kxUiSoundHooks* hooks = Get();
  Callback callback = hooks ? hooks->GetSlot(slot) : nullptr;
  return callback ? callback(0, static_cast<int32_t>(slot)) : 0;
}

kxUiSoundHooks* kxCreateUiSoundHooks() { return kxNew<kxUiSoundHooks>(); }

void kxDestroyUiSoundHooks(kxUiSoundHooks* sound) { kxDelete(sound); }
