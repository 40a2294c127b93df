#include "zokxcriadx2manager.h"

#include <cstring>

#include "kxdebugprintf.h"
#include "memory/zokxmemory.h"
#include "middleware/sound.h"

namespace {

zokxCriAdx2Manager* g_soundManager = nullptr;

constexpr char kNoDspBusSetting[] = "NONE";

void OnKitError(const char* message, void*) { kxDebugPrintf("sound kit: %s\n", message); }

// Work areas the kit sizes itself come from the current heap.
void* KitAlloc(void*, size_t size) { return zokxMemAllocKind4(size, __FILE__, __LINE__); }
void KitFree(void*, void* memory) { zokxDelete(memory); }

}  // namespace

zokxCriAdx2Manager::zokxCriAdx2Manager(uint64_t key) : audioKey(key) {}

zokxCriAdx2Manager::~zokxCriAdx2Manager() {
  PushHeap();
  for (int32_t i = 0; i < kRampCount; ++i) {
    rampValue[i] = 0.0f;
    rampActive[i] = 0;
    rampControlId[i] = -1;
    rampPlayer[i] = nullptr;
  }
  for (int32_t i = 0; i < kBgmPlayerCount; ++i) {
    mwsound::StopPlayer(bgmPlayers[i], true);
    mwsound::DestroyPlayer(bgmPlayers[i]);
    bgmPlayers[i] = nullptr;
  }
  mwsound::DestroyPlayer(voicePlayer);
  voicePlayer = nullptr;
  mwsound::DestroyPlayer(systemPlayer);
  systemPlayer = nullptr;
  mwsound::FreeVoicePool(voicePool);
  voicePool = nullptr;
  if (decrypter != nullptr) {
    mwsound::DestroyDecrypter(decrypter);
    decrypter = nullptr;
  }
  if (dbasId != -1) {
    mwsound::DestroyDbas(dbasId);
    dbasId = -1;
  }
  if (voiceCueSheets != nullptr) {
    zokxDelete(voiceCueSheets);
    voiceCueSheets = nullptr;
  }
  voiceCueSheetCount = 0;
  while (mwsound::CueSheet* sheet = mwsound::FirstCueSheet()) mwsound::ReleaseCueSheet(sheet);
  UnloadAcf();
  mwsound::FinalizeLibrary();
  PopHeap();
}

void zokxCriAdx2Manager::UnloadAcf() {
  if (dspBusSettingKitWork != 0) mwsound::DetachDspBusSetting();
  mwsound::UnregisterAcf();
  acfRegistered = 0;
}

void zokxCriAdx2Manager::AttachDspBusSetting(const char* name, void* work, int32_t workSize, int32_t heapId) {
  if (name == nullptr) return;
  // Compared and stored cut to the field, so a long name never writes past it.
  char cut[kDspBusSettingNameSize];
  std::strncpy(cut, name, sizeof(cut) - 1);
  cut[sizeof(cut) - 1] = '\0';
  if (std::strcmp(cut, dspBusSettingName) == 0) return;
  if (work != nullptr) {
    mwsound::AttachDspBusSetting(cut, work, workSize);
  } else {
    PushHeapId(heapId);
    mwsound::AttachDspBusSetting(cut, nullptr, 0);
    PopHeapId();
    dspBusSettingKitWork = 1;
  }
  std::memcpy(dspBusSettingName, cut, sizeof(cut));
}

void zokxCriAdx2Manager::DetachDspBusSetting(void* work) {
  if (std::strcmp(dspBusSettingName, kNoDspBusSetting) == 0) return;
  mwsound::DetachDspBusSetting();
  if (work != nullptr) zokxDelete(work);
  std::memcpy(dspBusSettingName, kNoDspBusSetting, sizeof(kNoDspBusSetting));
}

bool zokxCriAdx2Manager::IsBgmCuePlaying(int32_t cueId) const {
  for (int32_t id : bgmCueIds) {
    if (id == cueId) return true;
  }
  return false;
}

void zokxCriAdx2Manager::AllocateVoiceCueSheets(int32_t count) {
  PushHeap();
  if (voiceCueSheets != nullptr) zokxDelete(voiceCueSheets);
  voiceCueSheets = nullptr;
  voiceCueSheetCount = 0;
  if (count > 0) {
    auto* sheets = static_cast<zokxVoiceCueSheet*>(
        zokxNewArray(sizeof(zokxVoiceCueSheet) * static_cast<size_t>(count), __FILE__, __LINE__));
    if (sheets != nullptr) {
      for (int32_t i = 0; i < count; ++i) new (&sheets[i]) zokxVoiceCueSheet();
      voiceCueSheets = sheets;
      voiceCueSheetCount = count;
    }
  }
  PopHeap();
}

zokxCriAdx2Manager* zokxGetSoundManager() { return g_soundManager; }

void InitializeSoundManager(uint64_t audioKey) {
  if (g_soundManager != nullptr) return;
  zokxCriAdx2Manager* m = new (__FILE__, __LINE__) zokxCriAdx2Manager(audioKey);
  if (m == nullptr) return;
  g_soundManager = m;
  m->PushHeap();
  mwsound::SetErrorCallback(&OnKitError, nullptr);
  mwsound::SetMemoryCallbacks(&KitAlloc, &KitFree, nullptr);
  mwsound::InitializeLibrary();
  m->dbasId = mwsound::CreateDbas(8, 0x40000);
  if (audioKey != 0) m->decrypter = mwsound::CreateDecrypter(audioKey);
  m->voicePool = mwsound::CreateVoicePool(8, 2, 48000);
  for (mwsound::Player*& player : m->bgmPlayers) player = mwsound::CreatePlayer();
  m->voicePlayer = mwsound::CreatePlayer();
  m->systemPlayer = mwsound::CreatePlayer();
  m->PopHeap();
}

void ShutdownSoundManager() {
  zokxCriAdx2Manager* m = g_soundManager;
  if (m == nullptr) return;
  PushHeapId(m->GetHeapId());
  zokxDestroy(m);
  g_soundManager = nullptr;
  PopHeapId();
}
