#include "middleware/sound.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace mwsound {

struct VoicePool {
  int32_t voices, channels, sampleRate;
};
struct Player {
  bool playing = false;
};
struct Decrypter {
  uint64_t key;
};
struct CueSheet {
  std::string name;
};

namespace {

struct Kit {
  std::recursive_mutex lock;
  bool initialized = false;
  ErrorFn errorFn = nullptr;
  void* errorUser = nullptr;
  AllocFn allocFn = nullptr;
  FreeFn freeFn = nullptr;
  void* memoryUser = nullptr;
  std::vector<std::unique_ptr<VoicePool>> pools;
  std::vector<std::unique_ptr<Player>> players;
  std::vector<std::unique_ptr<Decrypter>> decrypters;
  std::vector<std::unique_ptr<CueSheet>> cueSheets;
  std::vector<int32_t> dbas;
  int32_t nextDbas = 0;
  bool acfRegistered = false;
  std::string dspSetting;
  void* kitWork = nullptr;  // a work area the kit allocated
  std::vector<std::string> log;
};

Kit& TheKit() {
  static Kit kit;
  return kit;
}

void Record(Kit& kit, const std::string& call) { kit.log.push_back(call); }

void Error(Kit& kit, const char* message) {
  if (kit.errorFn != nullptr) kit.errorFn(message, kit.errorUser);
}

// Removes the record `object` points at; false (and an error) when the kit
// holds no such record.
template <class T>
bool Remove(Kit& kit, std::vector<std::unique_ptr<T>>& records, T* object, const char* what) {
  auto it = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.get() == object; });
  if (object == nullptr || it == records.end()) {
    Error(kit, what);
    return false;
  }
  records.erase(it);
  return true;
}

void FreeKitWork(Kit& kit) {
  if (kit.kitWork != nullptr && kit.freeFn != nullptr) kit.freeFn(kit.memoryUser, kit.kitWork);
  kit.kitWork = nullptr;
}

}  // namespace

void SetErrorCallback(ErrorFn callback, void* user) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  kit.errorFn = callback;
  kit.errorUser = user;
}

void SetMemoryCallbacks(AllocFn alloc, FreeFn free, void* user) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  kit.allocFn = alloc;
  kit.freeFn = free;
  kit.memoryUser = user;
}

bool InitializeLibrary() {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  Record(kit, "InitializeLibrary");
  if (kit.initialized) {
    Error(kit, "library already initialized");
    return false;
  }
  kit.initialized = true;
  return true;
}

void FinalizeLibrary() {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  Record(kit, "FinalizeLibrary");
  if (!kit.initialized) {
    Error(kit, "library not initialized");
    return;
  }
  // Whatever is still held goes with the library.
  FreeKitWork(kit);
  kit.pools.clear();
  kit.players.clear();
  kit.decrypters.clear();
  kit.cueSheets.clear();
  kit.dbas.clear();
  kit.acfRegistered = false;
  kit.dspSetting.clear();
  kit.initialized = false;
}

bool IsInitialized() {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  return kit.initialized;
}

VoicePool* CreateVoicePool(int32_t voices, int32_t channels, int32_t sampleRate) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  Record(kit, "CreateVoicePool");
  if (!kit.initialized || voices <= 0 || channels <= 0 || sampleRate <= 0) {
    Error(kit, "voice pool refused");
    return nullptr;
  }
  kit.pools.push_back(std::make_unique<VoicePool>(VoicePool{voices, channels, sampleRate}));
  return kit.pools.back().get();
}

void FreeVoicePool(VoicePool* pool) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  Record(kit, "FreeVoicePool");
  Remove(kit, kit.pools, pool, "bad voice pool");
}

Player* CreatePlayer() {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  Record(kit, "CreatePlayer");
  if (!kit.initialized) {
    Error(kit, "library not initialized");
    return nullptr;
  }
  kit.players.push_back(std::make_unique<Player>());
  return kit.players.back().get();
}

void StopPlayer(Player* player, bool immediately) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  Record(kit, immediately ? "StopPlayerNow" : "StopPlayer");
  auto it = std::find_if(kit.players.begin(), kit.players.end(), [&](const auto& p) { return p.get() == player; });
  if (player == nullptr || it == kit.players.end()) {
    Error(kit, "bad player");
    return;
  }
  player->playing = false;
}

void DestroyPlayer(Player* player) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  Record(kit, "DestroyPlayer");
  Remove(kit, kit.players, player, "bad player");
}

int32_t CreateDbas(int32_t streams, int32_t bufferBytes) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  Record(kit, "CreateDbas");
  if (!kit.initialized || streams <= 0 || bufferBytes <= 0) {
    Error(kit, "streaming buffer refused");
    return -1;
  }
  kit.dbas.push_back(kit.nextDbas);
  return kit.nextDbas++;
}

void DestroyDbas(int32_t id) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  Record(kit, "DestroyDbas(" + std::to_string(id) + ")");
  auto it = std::find(kit.dbas.begin(), kit.dbas.end(), id);
  if (it == kit.dbas.end()) {
    Error(kit, "bad streaming buffer");
    return;
  }
  kit.dbas.erase(it);
}

Decrypter* CreateDecrypter(uint64_t key) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  Record(kit, "CreateDecrypter");
  if (!kit.initialized || key == 0) {
    Error(kit, "decrypter refused");
    return nullptr;
  }
  kit.decrypters.push_back(std::make_unique<Decrypter>(Decrypter{key}));
  return kit.decrypters.back().get();
}

void DestroyDecrypter(Decrypter* decrypter) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  Record(kit, "DestroyDecrypter");
  Remove(kit, kit.decrypters, decrypter, "bad decrypter");
}

CueSheet* LoadCueSheet(const char* name) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  const std::string text = name != nullptr ? name : "";
  Record(kit, "LoadCueSheet(" + text + ")");
  if (!kit.initialized || text.empty()) {
    Error(kit, "cue sheet refused");
    return nullptr;
  }
  kit.cueSheets.push_back(std::make_unique<CueSheet>(CueSheet{text}));
  return kit.cueSheets.back().get();
}

void ReleaseCueSheet(CueSheet* sheet) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  Record(kit, "ReleaseCueSheet(" + (sheet != nullptr ? sheet->name : std::string()) + ")");
  Remove(kit, kit.cueSheets, sheet, "bad cue sheet");
}

CueSheet* FirstCueSheet() {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  return kit.cueSheets.empty() ? nullptr : kit.cueSheets.front().get();
}

int32_t CueSheetCount() {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  return static_cast<int32_t>(kit.cueSheets.size());
}

void RegisterAcf(const char* path) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  Record(kit, std::string("RegisterAcf(") + (path != nullptr ? path : "") + ")");
  if (!kit.initialized || path == nullptr) {
    Error(kit, "ACF refused");
    return;
  }
  kit.acfRegistered = true;
}

void UnregisterAcf() {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  Record(kit, "UnregisterAcf");
  kit.acfRegistered = false;
}

bool IsAcfRegistered() {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  return kit.acfRegistered;
}

void AttachDspBusSetting(const char* name, void* work, int32_t workSize) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  const std::string text = name != nullptr ? name : "";
  Record(kit, std::string(work != nullptr ? "AttachDspBusSettingWithWork(" : "AttachDspBusSetting(") + text + ")");
  if (!kit.initialized || text.empty() || (work != nullptr && workSize <= 0)) {
    Error(kit, "DSP bus setting refused");
    return;
  }
  FreeKitWork(kit);
  if (work == nullptr && kit.allocFn != nullptr) kit.kitWork = kit.allocFn(kit.memoryUser, 1024);
  kit.dspSetting = text;
}

void DetachDspBusSetting() {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  Record(kit, "DetachDspBusSetting");
  FreeKitWork(kit);
  kit.dspSetting.clear();
}

std::string AttachedDspBusSetting() {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  return kit.dspSetting;
}

std::vector<std::string> CallLog() {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  return kit.log;
}

void ClearCallLog() {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  kit.log.clear();
}

}  // namespace mwsound
