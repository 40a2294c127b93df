#include "middleware/sound.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "audio/audio.h"

namespace mwsound {

struct VoicePool {
  int32_t voices, channels, sampleRate;
};

struct KitCue {
  std::string name;
  uint32_t rate = 0;
  uint32_t channels = 0;
  uint32_t frames = 0;
  // The frame a looping cue returns to at its end (kNoLoop: it ends).
  uint32_t loopStart = 0xFFFFFFFFu;
  const int16_t* samples = nullptr;  // into the sheet's image
};

struct CueSheet {
  std::string name;
  std::vector<uint8_t> image;
  std::vector<KitCue> cues;
};

// One playing cue of a player.
struct KitPlayback {
  uint32_t id = 0;
  const KitCue* cue = nullptr;
  double position = 0.0;  // frames of the cue
  uint64_t playedFrames = 0;
  uint32_t playedRate = 48000;
  float fade = 1.0f;   // the fader's level
  float fadeStep = 0;  // per output frame; negative while releasing
  bool releasing = false;
  bool paused = false;
};

struct Player {
  bool playing = false;
  CueSheet* sheet = nullptr;
  int32_t cue = -1;
  int32_t fadeMs = 0;
  float volume = 1.0f;
  bool paused = false;
  bool started = false;
  bool stopped = false;
  std::map<int32_t, float> aisac;
  std::vector<KitPlayback> playbacks;
  uint32_t lastPlayback = 0;
};
struct Decrypter {
  uint64_t key;
};

struct KitAisacControl {
  uint32_t id;
  float gain0;
  float gain1;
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
  std::vector<std::string> busSettings;
  std::vector<KitAisacControl> aisacControls;
  uint32_t nextPlayback = 1;
  // The output: the device's source and the thread that fills it.
  platform::audio::Device* device = nullptr;
  platform::audio::Source* source = nullptr;
  std::thread renderThread;
  std::atomic<bool> quit{false};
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
  DetachOutput();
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
  kit.busSettings.clear();
  kit.aisacControls.clear();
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
  player->stopped = true;
  for (KitPlayback& playback : player->playbacks) {
    if (immediately || player->fadeMs <= 0) {
      playback.fade = 0.0f;
      playback.releasing = true;
      playback.fadeStep = -1.0f;
    } else if (!playback.releasing) {
      playback.releasing = true;
      playback.fadeStep = -1.0f / (static_cast<float>(player->fadeMs) * 48.0f);
    }
  }
  if (immediately) player->playbacks.clear();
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
  kit.cueSheets.push_back(std::make_unique<CueSheet>());
  kit.cueSheets.back()->name = text;
  return kit.cueSheets.back().get();
}

void ReleaseCueSheet(CueSheet* sheet) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  Record(kit, "ReleaseCueSheet(" + (sheet != nullptr ? sheet->name : std::string()) + ")");
  // Playbacks of the sheet end with it.
  for (auto& player : kit.players) {
    if (player->sheet == sheet) {
      player->sheet = nullptr;
      player->cue = -1;
    }
    auto& list = player->playbacks;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const KitPlayback& p) {
                                return sheet != nullptr && !sheet->cues.empty() && p.cue >= sheet->cues.data() &&
                                       p.cue < sheet->cues.data() + sheet->cues.size();
                              }),
               list.end());
  }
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
  kit.busSettings.clear();
  kit.aisacControls.clear();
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

// ---- playback

namespace {

constexpr uint32_t kKitSheetHeader = 12;
constexpr uint32_t kKitCueRecord = 48;
constexpr uint32_t kKitAcfHeader = 16;
constexpr uint32_t kKitNameBytes = 32;
constexpr uint32_t kKitAisacRecord = 44;
constexpr int32_t kKitMaxFadeMs = 10000;

uint32_t KitU32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

float KitF32(const uint8_t* p) {
  const uint32_t bits = KitU32(p);
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// A name field read within its width, with or without a terminator.
std::string KitName(const uint8_t* p) {
  size_t n = 0;
  while (n < kKitNameBytes && p[n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(p), n);
}

bool KitHasPlayer(Kit& kit, const Player* player) {
  return player != nullptr &&
         std::any_of(kit.players.begin(), kit.players.end(), [&](const auto& p) { return p.get() == player; });
}

KitPlayback* KitFindPlayback(Kit& kit, uint32_t id, Player** owner = nullptr) {
  if (id == 0) return nullptr;
  for (auto& player : kit.players) {
    for (KitPlayback& playback : player->playbacks) {
      if (playback.id == id) {
        if (owner != nullptr) *owner = player.get();
        return &playback;
      }
    }
  }
  return nullptr;
}

float KitAisacGain(const Kit& kit, const Player& player) {
  float gain = 1.0f;
  for (const auto& [control, value] : player.aisac) {
    for (const KitAisacControl& c : kit.aisacControls) {
      if (static_cast<int32_t>(c.id) == control) gain *= c.gain0 + (c.gain1 - c.gain0) * value;
    }
  }
  return gain;
}

void KitRenderThread(platform::audio::Source* source, platform::audio::Format format) {
  Kit& kit = TheKit();
  const uint32_t period = std::max<uint32_t>(format.bufferFrames, 64);
  std::vector<float> frames(size_t{period} * format.channels);
  while (!kit.quit.load(std::memory_order_acquire)) {
    if (source->FreeFrames() < period) {
      source->WaitRoom(100);
      continue;
    }
    std::fill(frames.begin(), frames.end(), 0.0f);
    Render(frames.data(), period, format.channels, format.sampleRate);
    source->Write(frames.data(), period);
  }
}

}  // namespace

CueSheet* LoadCueSheetData(const char* name, const void* data, size_t size) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  const std::string text = name != nullptr ? name : "";
  Record(kit, "LoadCueSheet(" + text + ")");
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (!kit.initialized || text.empty() || bytes == nullptr || size < kKitSheetHeader ||
      std::memcmp(bytes, "QKCS", 4) != 0 || (KitU32(bytes + 4) != 1 && KitU32(bytes + 4) != 2)) {
    Error(kit, "cue sheet refused");
    return nullptr;
  }
  // Version 2 adds a loop start frame to every cue record.
  const bool loops = KitU32(bytes + 4) == 2;
  const uint32_t recordBytes = loops ? kKitCueRecord + 4 : kKitCueRecord;
  const uint32_t count = KitU32(bytes + 8);
  if (count > (size - kKitSheetHeader) / recordBytes) {
    Error(kit, "cue sheet refused: its cue table runs past the image");
    return nullptr;
  }
  auto sheet = std::make_unique<CueSheet>();
  sheet->name = text;
  sheet->image.assign(bytes, bytes + size);
  const uint8_t* image = sheet->image.data();
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* record = image + kKitSheetHeader + size_t{i} * recordBytes;
    KitCue cue;
    cue.name = KitName(record);
    cue.rate = KitU32(record + 32);
    cue.channels = KitU32(record + 36);
    cue.frames = KitU32(record + 40);
    const uint32_t offset = KitU32(record + 44);
    const uint64_t bytesNeeded = uint64_t{cue.frames} * cue.channels * 2;
    if (cue.rate == 0 || cue.channels == 0 || cue.channels > 2 || offset % 2 != 0 || offset > size ||
        bytesNeeded > size - offset) {
      Error(kit, "cue sheet refused: a cue's samples lie outside the image");
      return nullptr;
    }
    if (loops) cue.loopStart = KitU32(record + 48);
    cue.samples = reinterpret_cast<const int16_t*>(image + offset);
    sheet->cues.push_back(cue);
  }
  kit.cueSheets.push_back(std::move(sheet));
  return kit.cueSheets.back().get();
}

int32_t CueCount(const CueSheet* sheet) { return sheet != nullptr ? static_cast<int32_t>(sheet->cues.size()) : 0; }

const char* CueName(const CueSheet* sheet, int32_t cue) {
  if (sheet == nullptr || cue < 0 || cue >= CueCount(sheet)) return nullptr;
  return sheet->cues[static_cast<size_t>(cue)].name.c_str();
}

int32_t CueIdByName(const CueSheet* sheet, const char* name) {
  if (sheet == nullptr || name == nullptr) return -1;
  for (size_t i = 0; i < sheet->cues.size(); ++i) {
    if (sheet->cues[i].name == name) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t CueLengthMs(const CueSheet* sheet, int32_t cue) {
  if (sheet == nullptr || cue < 0 || cue >= CueCount(sheet)) return -1;
  const KitCue& c = sheet->cues[static_cast<size_t>(cue)];
  return static_cast<int32_t>(uint64_t{c.frames} * 1000 / c.rate);
}

bool RegisterAcfData(const void* data, size_t size) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  Record(kit, "RegisterAcf");
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (!kit.initialized || bytes == nullptr || size < kKitAcfHeader || std::memcmp(bytes, "QKAF", 4) != 0 ||
      KitU32(bytes + 4) != 1) {
    Error(kit, "ACF refused");
    return false;
  }
  const uint64_t buses = KitU32(bytes + 8);
  const uint64_t controls = KitU32(bytes + 12);
  if (buses * kKitNameBytes + controls * kKitAisacRecord > size - kKitAcfHeader) {
    Error(kit, "ACF refused: its tables run past the image");
    return false;
  }
  kit.busSettings.clear();
  kit.aisacControls.clear();
  const uint8_t* p = bytes + kKitAcfHeader;
  for (uint64_t i = 0; i < buses; ++i, p += kKitNameBytes) kit.busSettings.push_back(KitName(p));
  for (uint64_t i = 0; i < controls; ++i, p += kKitAisacRecord) {
    kit.aisacControls.push_back({KitU32(p + 32), KitF32(p + 36), KitF32(p + 40)});
  }
  kit.acfRegistered = true;
  return true;
}

void SetPlayerCue(Player* player, CueSheet* sheet, int32_t cue) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  if (!KitHasPlayer(kit, player)) return Error(kit, "bad player");
  if (sheet == nullptr || cue < 0 || cue >= CueCount(sheet)) return Error(kit, "no such cue");
  player->sheet = sheet;
  player->cue = cue;
}

void SetPlayerFadeTime(Player* player, int32_t milliseconds) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  if (!KitHasPlayer(kit, player)) return Error(kit, "bad player");
  if (milliseconds < 0 || milliseconds > kKitMaxFadeMs) return Error(kit, "fade time refused");
  player->fadeMs = milliseconds;
}

int32_t PlayerFadeTime(const Player* player) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  return KitHasPlayer(kit, player) ? player->fadeMs : 0;
}

uint32_t StartPlayer(Player* player) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  if (!KitHasPlayer(kit, player)) {
    Error(kit, "bad player");
    return 0;
  }
  if (player->sheet == nullptr || player->cue < 0) {
    Error(kit, "no cue set on the player");
    return 0;
  }
  KitPlayback playback;
  playback.id = kit.nextPlayback++;
  if (kit.nextPlayback == 0) kit.nextPlayback = 1;
  playback.cue = &player->sheet->cues[static_cast<size_t>(player->cue)];
  if (player->fadeMs > 0) {
    playback.fade = 0.0f;
    playback.fadeStep = 1.0f / (static_cast<float>(player->fadeMs) * 48.0f);
  }
  player->playbacks.push_back(playback);
  player->lastPlayback = playback.id;
  player->playing = true;
  player->started = true;
  player->stopped = false;
  return playback.id;
}

void SetPlayerVolume(Player* player, float volume) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  if (!KitHasPlayer(kit, player)) return Error(kit, "bad player");
  player->volume = volume;
}

float PlayerVolume(const Player* player) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  return KitHasPlayer(kit, player) ? player->volume : 0.0f;
}

void PausePlayer(Player* player, bool paused) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  if (!KitHasPlayer(kit, player)) return Error(kit, "bad player");
  player->paused = paused;
}

bool IsPlayerPaused(const Player* player) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  return KitHasPlayer(kit, player) && player->paused;
}

int32_t GetPlayerStatus(const Player* player) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  if (!KitHasPlayer(kit, player)) return kError;
  if (!player->playbacks.empty()) return kPlaying;
  if (player->started && !player->stopped) return kPlayEnd;
  return kStop;
}

float GetPlayerAisac(const Player* player, int32_t control) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  if (!KitHasPlayer(kit, player) || !kit.acfRegistered) return -1.0f;
  const bool known = std::any_of(kit.aisacControls.begin(), kit.aisacControls.end(),
                                 [&](const KitAisacControl& c) { return static_cast<int32_t>(c.id) == control; });
  if (!known) return -1.0f;
  const auto it = player->aisac.find(control);
  return it != player->aisac.end() ? it->second : 0.0f;
}

void SetPlayerAisac(Player* player, int32_t control, float value) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  if (!KitHasPlayer(kit, player)) return Error(kit, "bad player");
  player->aisac[control] = std::clamp(value, 0.0f, 1.0f);
}

uint32_t PlayerPlayback(const Player* player) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  return KitHasPlayer(kit, player) ? player->lastPlayback : 0;
}

int32_t GetPlaybackStatus(uint32_t playback) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  return KitFindPlayback(kit, playback) != nullptr ? 2 : 3;
}

void StopPlayback(uint32_t playback) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  Player* owner = nullptr;
  if (KitPlayback* p = KitFindPlayback(kit, playback, &owner)) {
    p->releasing = true;
    p->fadeStep = owner->fadeMs > 0 ? -1.0f / (static_cast<float>(owner->fadeMs) * 48.0f) : -1.0f;
    if (owner->fadeMs <= 0) p->fade = 0.0f;
  }
}

void PausePlayback(uint32_t playback, bool paused) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  if (KitPlayback* p = KitFindPlayback(kit, playback)) p->paused = paused;
}

int64_t GetPlaybackTimeMs(uint32_t playback) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  const KitPlayback* p = KitFindPlayback(kit, playback);
  if (p == nullptr) return -1;
  return static_cast<int64_t>(p->playedFrames * 1000 / std::max<uint32_t>(p->playedRate, 1));
}

void Render(float* out, uint32_t frames, uint32_t channels, uint32_t rate) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  if (out == nullptr || channels == 0 || rate == 0) return;
  // The fades are counted at 48 kHz; other rates scale the steps.
  const float rateScale = 48000.0f / static_cast<float>(rate);
  for (auto& owner : kit.players) {
    Player& player = *owner;
    if (player.paused) continue;
    const float gain = player.volume * KitAisacGain(kit, player);
    for (KitPlayback& p : player.playbacks) {
      if (p.paused || p.cue == nullptr) continue;
      const KitCue& cue = *p.cue;
      const double step = static_cast<double>(cue.rate) / rate;
      p.playedRate = rate;
      for (uint32_t f = 0; f < frames; ++f) {
        if (p.position >= cue.frames && cue.loopStart < cue.frames) p.position -= cue.frames - cue.loopStart;
        const auto index = static_cast<uint32_t>(p.position);
        if (index >= cue.frames || (p.releasing && p.fade <= 0.0f)) {
          p.cue = nullptr;
          break;
        }
        const float level = gain * p.fade / 32768.0f;
        const int16_t* frame = cue.samples + size_t{index} * cue.channels;
        const float left = frame[0] * level;
        const float right = (cue.channels > 1 ? frame[1] : frame[0]) * level;
        float* to = out + size_t{f} * channels;
        to[0] += left;
        if (channels > 1) to[1] += right;
        p.position += step;
        ++p.playedFrames;
        p.fade = std::clamp(p.fade + p.fadeStep * rateScale, 0.0f, 1.0f);
      }
    }
    auto& list = player.playbacks;
    list.erase(std::remove_if(list.begin(), list.end(), [](const KitPlayback& p) { return p.cue == nullptr; }),
               list.end());
    if (list.empty()) player.playing = false;
  }
}

bool AttachOutput(platform::audio::Device* device) {
  DetachOutput();
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  if (device == nullptr) return false;
  const uint32_t period = std::max<uint32_t>(device->GetFormat().bufferFrames, 64);
  platform::audio::Source* source = device->AddSource(period * 2);
  if (source == nullptr) {
    Error(kit, "no output source left on the device");
    return false;
  }
  kit.device = device;
  kit.source = source;
  kit.quit.store(false, std::memory_order_release);
  kit.renderThread = std::thread(&KitRenderThread, source, device->GetFormat());
  return true;
}

void DetachOutput() {
  Kit& kit = TheKit();
  std::thread thread;
  platform::audio::Device* device = nullptr;
  platform::audio::Source* source = nullptr;
  {
    std::lock_guard<std::recursive_mutex> guard(kit.lock);
    if (kit.device == nullptr) return;
    kit.quit.store(true, std::memory_order_release);
    kit.source->Wake();
    thread = std::move(kit.renderThread);
    device = kit.device;
    source = kit.source;
    kit.device = nullptr;
    kit.source = nullptr;
  }
  if (thread.joinable()) thread.join();
  device->RemoveSource(source);
}

void ReportError(const char* message) {
  Kit& kit = TheKit();
  std::lock_guard<std::recursive_mutex> guard(kit.lock);
  Error(kit, message != nullptr ? message : "");
}

}  // namespace mwsound
