#include "sound/kxsndlipsync.h"

#include <cstdio>
#include <cstring>

#include "memory/zokxmemory.h"
#include "sound/kxsndcmnparam.h"
#include "sound/kxsoundsystem.h"
#include "sound/zokxcriadx2manager.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxchunkbinary.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kLipSyncHeap = 1;  // "App"
kxSndLipSync* g_lipSync = nullptr;
kxSndLipSyncModelOps g_lipSyncOps;

int16_t LipSyncLeI16(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

float LipSyncLeF32(const uint8_t* p) {
  const uint32_t bits = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                        static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The line's lip-sync file of a character, empty without its sound row.
void LipSyncPath(int32_t charaId, char* path) {
  path[0] = '\0';
  if (const kxSoundSystem* sys = kxSoundSystem::Get()) sys->BuildSoundFilePath(5, charaId, path, 0);
}

int32_t LipSyncStartLine(int32_t player, int32_t charaId, int32_t sheetId, int32_t cue, int32_t playback) {
  kxSndLipSync* manager = GetLipSyncManager();
  const kxSoundSystem* sys = kxSoundSystem::Get();
  const zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get();
  if (manager == nullptr || sys == nullptr || kit == nullptr || charaId < 0) return 0;
  char path[kxSoundSystem::kPathBytes];
  LipSyncPath(charaId, path);
  const char* name = kit->GetCueName(zokxCriAdx2Manager::kVoiceSheet, cue, sys->GetVoiceSheetSlot(sheetId));
  if (path[0] == '\0' || name == nullptr || name[0] == '\0') return 0;
  manager->CreatePlayer(player, 0);
  manager->LoadPlayer(player, 0, path, name);
  kxSndLipSyncPlayer* lip = manager->GetPlayer(player, 0);
  if (lip == nullptr) return 0;
  lip->Rearm();
  lip->reference = playback;
  return 1;
}

}  // namespace

// ---- player

kxSndLipSyncPlayer::~kxSndLipSyncPlayer() { Clear(); }

void kxSndLipSyncPlayer::Clear() {
  for (int32_t i = 0; i < count_; ++i) zokxDestroy(keys_[i]);
  zokxDelete(keys_);
  zokxDelete(pending_);
  keys_ = nullptr;
  pending_ = nullptr;
  count_ = 0;
  loaded = 0;
}

const kxSndLipSyncKey* kxSndLipSyncPlayer::GetKey(int32_t index) const {
  return index >= 0 && index < count_ ? keys_[index] : nullptr;
}

bool kxSndLipSyncPlayer::IsPending(int32_t index) const { return index >= 0 && index < count_ && pending_[index] != 0; }

int32_t kxSndLipSyncPlayer::Load(const char* path, const char* chunk) {
  if (path == nullptr || chunk == nullptr) return 0;
  if (loaded != 0 && std::strncmp(chunk_, chunk, kTextBytes - 1) == 0 &&
      std::strncmp(path_, path, kTextBytes - 1) == 0) {
    return 1;
  }
  Clear();
  const zokxTgbinDocument* document = zokxTgbinDocManager::Get().GetDocument(path);
  const auto* binary = document != nullptr
                           ? static_cast<const zokxChunkBinary*>(document->FindChunk(&zokxChunkTypeBinary, chunk))
                           : nullptr;
  if (binary == nullptr || binary->data == nullptr || binary->dataSize < 2) {
    finished = 1;
    return 0;
  }
  ReadKeys(static_cast<const uint8_t*>(binary->data), binary->dataSize);
  std::snprintf(chunk_, sizeof chunk_, "%s", chunk);
  std::snprintf(path_, sizeof path_, "%s", path);
  loaded = 1;
  return 1;
}

void kxSndLipSyncPlayer::ReadKeys(const uint8_t* data, uint32_t size) {
  Clear();
  const int16_t declared = data != nullptr && size >= 2 ? LipSyncLeI16(data) : 0;
  const auto whole = static_cast<int32_t>(size >= 2 ? (size - 2) / kxSndLipSyncKey::kBytes : 0);
  const int32_t count = declared < 0 ? 0 : (declared < whole ? declared : whole);
  zokxScopedHeapId heap(kLipSyncHeap);
  if (count > 0) {
    keys_ = static_cast<kxSndLipSyncKey**>(zokxNewArray(sizeof(kxSndLipSyncKey*) * count, __FILE__, __LINE__));
    pending_ = static_cast<int32_t*>(zokxNewArray(sizeof(int32_t) * count, __FILE__, __LINE__));
    for (int32_t i = 0; i < count; ++i) {
      const uint8_t* p = data + 2 + static_cast<size_t>(i) * kxSndLipSyncKey::kBytes;
      auto* key = ZOKX_NEW kxSndLipSyncKey();
      key->time = LipSyncLeF32(p);
      kxSndReadText(p + 4, kxSndLipSyncKey::kNameBytes, key->anmName);
      key->blend = LipSyncLeF32(p + 36);
      keys_[i] = key;
      pending_[i] = 1;
    }
  }
  count_ = count;
}

void kxSndLipSyncPlayer::Rearm() {
  for (int32_t i = 0; i < count_; ++i) {
    pending_[i] = 1;
    keys_[i]->Reset();
  }
  frameCounter = 0;
  finished = 0;
}

bool kxSndLipSyncPlayer::IsPlaying() const {
  const kxSoundSystem* sys = kxSoundSystem::Get();
  if (sys == nullptr) return false;
  if (kind == 0) return sys->IsVoiceChannelPlaying(0);
  return sys->IsSlotDone(reference, -1) == 0;
}

void kxSndLipSyncPlayer::Apply(const kxSndLipSyncModelOps& ops, void* model, const kxSndLipSyncKey& key) const {
  if (ops.playMouth != nullptr) ops.playMouth(model, key.anmName, static_cast<int32_t>(key.blend));
}

void kxSndLipSyncPlayer::Step(const kxSndLipSyncModelOps& ops, void* defaultModel) {
  if (count_ == 0 || loaded == 0) return;
  if (IsPlaying()) {
    int32_t held = 0;
    void* model = ops.fighterModel != nullptr ? ops.fighterModel(player, &held) : nullptr;
    if (held != 0) return;
    if (model == nullptr) model = defaultModel;
    if (model == nullptr) return;
    double seconds = 0.0;
    if (kind == 0) {
      const zokxCriAdx2Manager* kit = zokxCriAdx2Manager::Get();
      seconds =
          kit != nullptr ? static_cast<double>(kit->GetPlaybackTime(static_cast<uint32_t>(reference))) * 0.001 : 0.0;
    } else {
      const zokxSystem* system = zokxSystem::Get();
      const int32_t rate = system != nullptr && system->GetFrameRate() > 0 ? system->GetFrameRate() : 60;
      seconds = static_cast<double>(frameCounter) * static_cast<double>(1000 / rate) * 0.001;
    }
    for (int32_t i = 0; i < count_; ++i) {
      if (pending_[i] == 0 || static_cast<double>(keys_[i]->time) > seconds) continue;
      Apply(ops, model, *keys_[i]);
      pending_[i] = 0;
    }
    ++frameCounter;
    return;
  }
  if (finished == 0) Finish(ops);
}

void kxSndLipSyncPlayer::Finish(const kxSndLipSyncModelOps& ops) {
  int32_t held = 0;
  void* model = ops.fighterModel != nullptr ? ops.fighterModel(player, &held) : nullptr;
  if (model != nullptr && count_ > 0) {
    if (kind == 1) {
      Clear();
      if (ops.stopMouth != nullptr) ops.stopMouth(model);
    } else if (ops.isMouthRunning != nullptr && ops.isMouthRunning(model)) {
      Apply(ops, model, *keys_[count_ - 1]);
    }
  }
  finished = 1;
}

// ---- manager

kxSndLipSync* kxSndLipSync::Create() {
  if (g_lipSync == nullptr) {
    zokxScopedHeapId heap(kLipSyncHeap);
    g_lipSync = ZOKX_NEW kxSndLipSync();
  }
  return g_lipSync;
}

void kxSndLipSync::Destroy() {
  zokxDestroy(g_lipSync);
  g_lipSync = nullptr;
}

kxSndLipSync::~kxSndLipSync() { DeleteAll(); }

kxSndLipSync* GetLipSyncManager() { return g_lipSync; }

void kxSndLipSync::SetModelOps(const kxSndLipSyncModelOps& ops) { g_lipSyncOps = ops; }
const kxSndLipSyncModelOps& kxSndLipSync::ModelOps() { return g_lipSyncOps; }

kxSndLipSyncPlayer* kxSndLipSync::CreatePlayer(int32_t player, int32_t kind) {
  if (!Valid(player, kind)) return nullptr;
  kxSndLipSyncPlayer*& slot = players_[player * 2 + kind];
  if (slot == nullptr) {
    zokxScopedHeapId heap(kLipSyncHeap);
    slot = ZOKX_NEW kxSndLipSyncPlayer();
  }
  return slot;
}

kxSndLipSyncPlayer* kxSndLipSync::GetPlayer(int32_t player, int32_t kind) const {
  return Valid(player, kind) ? players_[player * 2 + kind] : nullptr;
}

void kxSndLipSync::DeletePlayer(int32_t player, int32_t kind) {
  if (!Valid(player, kind)) return;
  kxSndLipSyncPlayer*& slot = players_[player * 2 + kind];
  if (slot == nullptr) return;
  if (slot->finished == 0) slot->Finish(g_lipSyncOps);
  zokxDestroy(slot);
  slot = nullptr;
}

void kxSndLipSync::DeleteAll() {
  for (int32_t i = 0; i < kPlayers; ++i) DeletePlayer(i / 2, i % 2);
}

int32_t kxSndLipSync::LoadPlayer(int32_t player, int32_t kind, const char* path, const char* chunk) {
  kxSndLipSyncPlayer* lip = GetPlayer(player, kind);
  if (lip == nullptr) return 0;
  lip->player = player;
  lip->kind = kind;
  return lip->Load(path, chunk);
}

void kxSndLipSync::Update() {
  for (kxSndLipSyncPlayer* lip : players_) {
    if (lip != nullptr) lip->Step(g_lipSyncOps, defaultModel);
  }
}

// ---- the game's calls

int32_t StartLineLipSync(int32_t player, int32_t sheetId, int32_t cue, int32_t playback) {
  const kxSndLipSyncModelOps& ops = kxSndLipSync::ModelOps();
  const int32_t chara = ops.fighterChara != nullptr && (player == 0 || player == 1) ? ops.fighterChara(player) : -1;
  return LipSyncStartLine(player, chara, sheetId, cue, playback);
}

int32_t StartCharacterLineLipSync(int32_t charaId, int32_t sheetId, int32_t cue, int32_t playback) {
  return LipSyncStartLine(0, charaId, sheetId, cue, playback);
}

int32_t StartVoiceLipSync(int32_t player, int32_t /*bank*/, int32_t /*bankSlot*/, int32_t cue, int32_t voiceSlot) {
  kxSndLipSync* manager = GetLipSyncManager();
  const kxSndCmnParam* param = kxSndCmnParam::Get();
  const kxSndLipSyncModelOps& ops = kxSndLipSync::ModelOps();
  if (manager == nullptr || param == nullptr) return 1;
  const int32_t chara = ops.fighterChara != nullptr && (player == 0 || player == 1) ? ops.fighterChara(player) : -1;
  char path[kxSoundSystem::kPathBytes];
  LipSyncPath(chara, path);
  const char* name = param->GetName(2, cue);
  if (manager->CreatePlayer(player, 1) == nullptr) return 1;
  if (manager->LoadPlayer(player, 1, path, name != nullptr ? name : "") == 0) return 1;
  kxSndLipSyncPlayer* lip = manager->GetPlayer(player, 1);
  lip->Rearm();
  lip->reference = voiceSlot;
  return 1;
}
