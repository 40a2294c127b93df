#include "sound/kxsoundsystem.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "cmn/kxgameutil.h"
#include "file/zokxfileaccess.h"
#include "kxcmncameraoperator.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "sound/kxsndcmnparam.h"
#include "sound/kxsndevent.h"
#include "sound/kxsndfileloader.h"
#include "sound/kxsndlipsync.h"
#include "sound/kxsndstagesemanager.h"
#include "sound/zokxcriadx2manager.h"
#include "sound/zokxsoundsys.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "render/zokxchunkfont.h"
#include "zokxhash.h"
#include "zokxsystem.h"
#include "file/zokxfilepathcheck.h"

namespace {

struct kxSndInstanceLimit {
  int32_t soundId;
  int32_t maximum;
};

constexpr kxSndInstanceLimit kSndInstanceLimits[kxSoundSystem::kInstanceLimitCount] = {
    {24, 1},   {4286, 1}, {4189, 1}, {4133, 2}, {4134, 2}, {4135, 2}, {4129, 2}, {4131, 2}, {4113, 2},
    {4112, 2}, {4111, 2}, {4119, 2}, {4118, 2}, {4117, 2}, {4121, 2}, {4120, 2}, {4148, 2}, {4098, 2},
    {4099, 2}, {4100, 2}, {4143, 2}, {4124, 2}, {4125, 2}, {4197, 1}, {4187, 1}};

// The two fixed banks of the effect group: {chunk name, file name, slot}.
struct kxSndBankSlotRow {
  const char* chunk;
  const char* file;
  int32_t slot;
};
constexpr kxSndBankSlotRow kSndBankSlotRows[2] = {{"battle", "battle", 0}, {"gimmick", "battle", 1}};

int32_t SndBankSlotOfRow(int32_t row) {
  if (row < 0 || row > 1) return -1;
  const int32_t slot = kSndBankSlotRows[row].slot;
  return slot < 12 ? slot : -1;
}

// Slots of each bank kind: the common bank, the extra, voice and effect
// groups.
constexpr int32_t kSndKindSlots[4] = {1, zokxSoundSys::kKind1Banks, zokxSoundSys::kKind2Banks,
                                      zokxSoundSys::kKind3Banks};

// The gain of a 0-1 volume: 0 is -45 dB, 1 is 0 dB.
float SndVolumeGain(float volume) { return std::pow(10.0f, (1.0f - volume) * -2.25f); }

void SndCopyName(char (&to)[256], const char* from) { std::snprintf(to, sizeof to, "%s", from != nullptr ? from : ""); }

kxSoundSystem::FighterSource g_sndFighterSource = nullptr;
kxSndDuelSource g_sndDuelSource;

void SndReleaseFile(const char* path) {
  if (kxSndFileLoader* loader = kxSndFileLoader::Get()) loader->Release(path);
}

}  // namespace

kxSoundSystem::kxSoundSystem() {
  lock_.Enable();
  for (kxSndSlot& slot : slots_) slot = kxSndSlot();
  table_.Setup();
  ResetLoadRecords();
}

kxSoundSystem::~kxSoundSystem() {
  if (!started_) return;
  ClearSoundNameIndex();
  // Banks still attached go first, so that the engine front's shutdown
  // finds every bank slot released.
  for (const kxSndBankLoadRecord& record : loadRecords_) {
    if (record.bank != nullptr && record.releaseRequested == 0) zokxSoundSys::UnloadBank(record.bank);
  }
  for (zoscHandle& handle : handles_) handle.Reset();
  // The application's termination destroys the kit manager first; a system
  // made without it (tests) takes it down here.
  zokxCriAdx2Manager::Destroy();
  zokxSoundSys::Shutdown();
  zokxSoundSys::Destroy();
  kxSndLipSync::Destroy();
  kxSndStageSeManager::Destroy();
  kxSndEventManager::Destroy();
  kxSndCmnParam::Destroy();
  kxSndFileLoader::Destroy();
}

kxSndSys* kxSoundSystem::Make() {
  auto* sys = new kxSoundSystem();
  sys->Initialize();
  return sys;
}

void kxSoundSystem::SetFighterSource(FighterSource source) { g_sndFighterSource = source; }
void kxSoundSystem::SetDuelSource(const kxSndDuelSource& source) { g_sndDuelSource = source; }
const kxSndDuelSource& kxSoundSystem::DuelSource() { return g_sndDuelSource; }

int32_t kxSoundSystem::DuelRecordChara(int32_t index) {
  if (index < 0 || index >= kPlayerVoiceCount || g_sndDuelSource.recordChara == nullptr) return -1;
  const int32_t chara = g_sndDuelSource.recordChara(index);
  return chara > 0 ? chara : -1;
}

kxSoundSystem* kxSoundSystem::Get() { return dynamic_cast<kxSoundSystem*>(kxSndSys::GetInstance()); }

void kxSoundSystem::CtrlTask() {
  if (kxSoundSystem* sys = Get()) sys->Ctrl();
}

bool kxSoundSystem::Initialize() {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  started_ = true;
  if (zokxSoundSys::Initialize() == 0) return false;
  // The kit's sounds are not enciphered: key 0 makes no decrypter.
  zokxCriAdx2Manager::Create(0);
  if (zokxCriAdx2Manager* kit = zokxGetSoundManager()) {
    kit->masterFactor = 0.6f * volumes_[kMaster];
    kit->musicFactor = 0.7f * volumes_[kMusic];
    kit->voiceFactor = 0.8f * volumes_[kVoice];
  }
  kxSndCmnParam::Create();
  kxSndFileLoader::Create();
  kxSndEventManager::Create();
  kxSndStageSeManager::Create();
  kxSndLipSync::Create();
  if (fileRelease_ == nullptr) fileRelease_ = &SndReleaseFile;
  for (kxSndSlot& slot : slots_) {
    ResetSlot(slot);
    slot.volume = 0.0f;
    slot.pausable = 0;
  }
  SetMasterVolume(0.3f);
  pauseGroup_ = 1;
  for (kxSndPlayerVoice& voice : playerVoices_) voice = kxSndPlayerVoice();
  ResetLoadRecords();
  static constexpr const char* kBusNames[5] = {"BUS00", "BUS01", "BUS02", "BUS03", "BUS04"};
  for (int32_t i = 0; i < 5; ++i) zokxSoundSys::BindBus(i, kBusNames[i]);
  SetVoiceVolume(1.0f);
  volumes_[kEffects] = 1.0f;
  zokxSoundSys::SetBusVolume(2, volumes_[kMaster]);
  zokxSoundSys::SetBusVolume(4, volumes_[kMaster]);
  SetMusicVolume(1.0f);
  return true;
}

int32_t kxSoundSystem::IsAudioAvailable() { return zokxSoundSys::Get() != nullptr ? zokxSoundSys::IsReady() : 0; }

// ---- slots

int32_t kxSoundSystem::FreeSlot(bool fromTop) const {
  if (fromTop) {
    for (int32_t i = kSlotCount - 1; i >= 0; --i) {
      if (slots_[i].soundId < 0) return i;
    }
    return -1;
  }
  for (int32_t i = 0; i < kSlotCount; ++i) {
    if (slots_[i].soundId < 0) return i;
  }
  return -1;
}

void kxSoundSystem::ResetSlot(kxSndSlot& slot) {
  slot.soundId = -1;
  slot.voiceIndex = -1;
  slot.owner = -1;
  slot.group = -1;
  slot.emitter = -1;
  slot.pitch = 0;
  slot.volume = 0.0f;
  slot.positional = 0;
  slot.pauseGroup = 0;
  slot.stopRequested = 0;
  slot.isNew = 0;
  slot.pausable = 1;
  slot.position = zokxVector3(1.0f, 1.0f, 1.0f);
}

void kxSoundSystem::FillSlot(int32_t index, int32_t soundId, int32_t pitch, float volume, int32_t owner) {
  kxSndSlot& slot = slots_[index];
  slot.soundId = soundId;
  slot.voiceIndex = index;
  slot.pitch = pitch;
  slot.volume = volume;
  slot.pausable = pauseState_ != 1 ? 1 : 0;
  slot.positional = 0;
  slot.position = zokxVector3(1.0f, 1.0f, 1.0f);
  slot.owner = owner;
  slot.group = -1;
  slot.emitter = -1;
  slot.pauseGroup = pauseGroup_;
  slot.stopRequested = 0;
  slot.isNew = 1;
}

int32_t kxSoundSystem::ReservePlaySlot(int32_t soundId, zoscHandle* bank, int32_t* cue, int32_t* bankSlot) {
  if (CheckInstanceLimit(soundId) != 0) return -1;
  *bankSlot = BindBank(soundId, cue, bank);
  if (*bankSlot < 0) return -1;
  return FreeSlot(false);
}

int32_t kxSoundSystem::PlayRequest(int32_t soundId, float gain, float pan, int32_t pitch, float slotVolume,
                                   int32_t owner) {
  if (soundId < 0) return -1;
  zokxScopedLock guard(&lock_);
  guard.Lock();
  zoscHandle bank;
  int32_t cue = 0;
  int32_t bankSlot = -1;
  const int32_t slot = ReservePlaySlot(soundId, &bank, &cue, &bankSlot);
  if (slot < 0) return -1;
  zokxSoundPlayRequest request;
  request.bank = &bank;
  request.bankSlot = bankSlot;
  request.emitter = -1;
  request.cue = cue;
  request.volume = gain;
  request.pan = pan;
  request.pitch = pitch;
  handles_[slot].Reset();
  zokxSoundSys::Play(request, &handles_[slot]);
  FillSlot(slot, soundId, pitch, slotVolume, owner);
  bank.Reset();
  return slot;
}

int32_t kxSoundSystem::Play(int32_t soundId, int32_t owner) { return PlayRequest(soundId, 1.0f, 0.0f, 0, 1.0f, owner); }

int32_t kxSoundSystem::PlayWithPitch(int32_t soundId, int32_t pitch, int32_t owner) {
  return PlayRequest(soundId, 1.0f, 0.0f, pitch, 1.0f, owner);
}

int32_t kxSoundSystem::PlayWithParams(int32_t soundId, float pan, float volume, int32_t pitch, int32_t owner) {
  return PlayRequest(soundId, SndVolumeGain(volume), pan, pitch, volume, owner);
}

int32_t kxSoundSystem::PlayWithVolume(int32_t soundId, float volume, int32_t owner) {
  return PlayRequest(soundId, SndVolumeGain(volume), 0.0f, 0, volume, owner);
}

int32_t kxSoundSystem::PlayBetween(int32_t soundId, const zokxVector3* a, const zokxVector3* b,
                                   const zokxVector3* velocity, int32_t pitch) {
  if (soundId < 0) return -1;
  zokxScopedLock guard(&lock_);
  guard.Lock();
  if (a == nullptr || b == nullptr) return Play(soundId, -1);
  const zokxVector3 middle((a->x + b->x) * 0.5f, (a->y + b->y) * 0.5f, (a->z + b->z) * 0.5f);
  const zokxVector3 still(0.0f, 0.0f, 0.0f);
  zoscHandle bank;
  int32_t cue = 0;
  int32_t bankSlot = -1;
  const int32_t slot = ReservePlaySlot(soundId, &bank, &cue, &bankSlot);
  if (slot < 0) return -1;
  if (UpdateListener() == 0) return Play(soundId, -1);
  zokxSoundPlayRequest request;
  request.bank = &bank;
  request.bankSlot = bankSlot;
  request.cue = cue;
  request.pitch = pitch;
  handles_[slot].Reset();
  zokxSoundSys::Play3D(request, middle, velocity != nullptr ? *velocity : still, &handles_[slot]);
  FillSlot(slot, soundId, pitch, 1.0f, -1);
  slots_[slot].positional = 1;
  slots_[slot].position = middle;
  return slot;
}

int32_t kxSoundSystem::PlayAt(int32_t soundId, const zokxVector3* position, const void* /*unused*/, int32_t pitch,
                              int32_t owner) {
  if (soundId < 0) return -1;
  zokxScopedLock guard(&lock_);
  guard.Lock();
  zoscHandle bank;
  int32_t cue = 0;
  int32_t bankSlot = -1;
  const int32_t slot = ReservePlaySlot(soundId, &bank, &cue, &bankSlot);
  if (slot < 0) return -1;
  if (UpdateListener() == 0 || position == nullptr) return Play(soundId, -1);
  zokxSoundPlayRequest request;
  request.bank = &bank;
  request.bankSlot = bankSlot;
  request.cue = cue;
  request.pitch = pitch;
  handles_[slot].Reset();
  zokxSoundSys::Play3D(request, *position, zokxVector3(0.0f, 0.0f, 0.0f), &handles_[slot]);
  FillSlot(slot, soundId, pitch, 1.0f, owner);
  slots_[slot].positional = 1;
  slots_[slot].position = *position;
  return slot;
}

int32_t kxSoundSystem::PlayStageSe(int32_t cue) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  const int32_t slot = FreeSlot(false);
  if (slot < 0) return -1;
  zoscHandle bank;
  if (zoscHandle* stage = zokxSoundSys::GetBankHandle(1, 6)) bank.Assign(*stage);
  zokxSoundPlayRequest request;
  request.bank = &bank;
  request.bankSlot = 6;
  request.cue = cue & 0xFFF;
  handles_[slot].Reset();
  zokxSoundSys::Play(request, &handles_[slot]);
  FillSlot(slot, cue, 0, 1.0f, -1);
  bank.Reset();
  return slot;
}

int32_t kxSoundSystem::PlayPlayerSe(int32_t player, int32_t /*charaId*/, int32_t cue) {
  if (player != 0 && player != 1) return -1;
  zokxScopedLock guard(&lock_);
  guard.Lock();
  const int32_t fighter = g_sndFighterSource != nullptr ? g_sndFighterSource(player) : -1;
  const int32_t bankSlot = fighter >= 0 ? playerVoices_[player].extraBank : 1;
  const float gain = fighter == 92 ? 0.6f : 1.0f;
  const int32_t slot = FreeSlot(true);
  playerSeSlot_[player] = slot;
  if (slot < 0) return -1;
  playerSeGroup_[player] = pauseGroup_;
  zoscHandle bank;
  if (zoscHandle* extra = zokxSoundSys::GetBankHandle(1, bankSlot)) bank.Assign(*extra);
  zokxSoundPlayRequest request;
  request.bank = &bank;
  request.bankSlot = bankSlot;
  request.cue = cue & 0xFFF;
  request.volume = gain;
  handles_[slot].Reset();
  zokxSoundSys::Play(request, &handles_[slot]);
  FillSlot(slot, cue, 0, 1.0f, -1);
  bank.Reset();
  return slot;
}

int32_t kxSoundSystem::SetSoundPosition(int32_t /*slot*/, const zokxVector3* position,
                                        const zokxVector3* /*velocity*/) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  if (UpdateListener() == 0 || position == nullptr) return 0;
  return -1;
}

// ---- stops

void kxSoundSystem::StopSlot(int32_t slot) {
  if (!ValidSlot(slot)) return;
  zokxScopedLock guard(&lock_);
  guard.Lock();
  zokxSoundSys::StopVoice(&handles_[slot], 0);
}

void kxSoundSystem::StopSlotFade(int32_t slot, int32_t frames) {
  if (!ValidSlot(slot) || frames < 0) return;
  zokxScopedLock guard(&lock_);
  guard.Lock();
  zokxSoundSys::StopVoice(&handles_[slot], frames);
}

void kxSoundSystem::StopById(int32_t soundId, int32_t frames) {
  if (frames < 0) return;
  zokxScopedLock guard(&lock_);
  guard.Lock();
  for (int32_t i = 0; i < kSlotCount; ++i) {
    if (slots_[i].soundId != soundId || slots_[i].voiceIndex < 0) continue;
    zokxSoundSys::StopVoice(&handles_[i], frames);
    slots_[i].soundId = -1;
    slots_[i].voiceIndex = -1;
  }
}

void kxSoundSystem::StopByOwner(int32_t owner) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  for (int32_t i = 0; i < kSlotCount; ++i) {
    if (slots_[i].owner != owner || slots_[i].voiceIndex < 0) continue;
    zokxSoundSys::StopVoice(&handles_[i], 0);
    slots_[i].soundId = -1;
    slots_[i].voiceIndex = -1;
    slots_[i].owner = -1;
  }
}

void kxSoundSystem::StopByIdOwner(int32_t soundId, int32_t owner) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  for (int32_t i = 0; i < kSlotCount; ++i) {
    if (slots_[i].soundId != soundId || slots_[i].owner != owner || slots_[i].voiceIndex < 0) continue;
    zokxSoundSys::StopVoice(&handles_[i], 0);
    slots_[i].soundId = -1;
    slots_[i].voiceIndex = -1;
    slots_[i].owner = -1;
  }
}

void kxSoundSystem::StopOwnerUngrouped(int32_t owner) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  for (int32_t i = 0; i < kSlotCount; ++i) {
    const kxSndSlot& slot = slots_[i];
    if (slot.voiceIndex >= 0 && slot.owner == owner && slot.group == -1) zokxSoundSys::StopVoice(&handles_[i], 30);
  }
}

void kxSoundSystem::StopOwnerGroup(int32_t owner, int32_t group) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  for (int32_t i = 0; i < kSlotCount; ++i) {
    const kxSndSlot& slot = slots_[i];
    if (slot.voiceIndex < 0 || slot.owner != owner) continue;
    const bool inGroup = group == -1 ? (slot.group == 10 || slot.group == 11) : slot.group == group;
    if (inGroup) zokxSoundSys::StopVoice(&handles_[i], 30);
  }
}

void kxSoundSystem::StopSideSounds(int32_t side, int32_t group) {
  if (side != 0 && side != 1) return;
  StopOwnerGroup(side, group);
  StopOwnerUngrouped(side);
}

void kxSoundSystem::StopBattlePlayers() {
  if (kxSndEventManager* events = GetSndEventManager()) events->DeleteAll();
  if (kxSndStageSeManager* stage = GetStageSeManager()) stage->Stop(-1, -1);
  if (kxSndLipSync* lipSync = GetLipSyncManager()) lipSync->DeleteAll();
}

void kxSoundSystem::ResetStageSounds(int32_t side, int32_t record) {
  kxSndStageSeManager* stage = GetStageSeManager();
  if (stage == nullptr) return;
  stage->Stop(side, record);
  stage->Start(side, record);
}

int32_t kxSoundSystem::GetHitSoundId(int32_t index) const {
  const kxSndCmnParam* param = kxSndCmnParam::Get();
  if (param == nullptr || index < 0 || index >= param->GetNameCount(1) || index > 0xFFF) return -1;
  return (1 << 12) | index;
}

void kxSoundSystem::StopPlayerSe(int32_t player) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  for (int32_t p = 0; p < 2; ++p) {
    if (player != -1 && player != p) continue;
    if (ValidSlot(playerSeSlot_[p])) zokxSoundSys::StopVoice(&handles_[playerSeSlot_[p]], 0);
    playerSeSlot_[p] = -1;
  }
}

void kxSoundSystem::ReleaseBankSounds() {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  zokxSoundSys::KeyOffBank(0, 0);
  for (int32_t slot = 0; slot < zokxSoundSys::kKind3Banks; ++slot) zokxSoundSys::KeyOffBank(3, slot);
}

void kxSoundSystem::StopAll() {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  zokxSoundSys::KeyOffAll();
  for (int32_t& cue : musicCue_) cue = -1;
}

// ---- queries

int32_t kxSoundSystem::IsSlotDone(int32_t slot, int32_t soundId) const {
  if (!ValidSlot(slot)) return 1;
  zokxScopedLock guard(&lock_);
  guard.Lock();
  const kxSndSlot& record = slots_[slot];
  if (soundId >= 0 && record.soundId != soundId) return 1;
  return record.soundId < 0 ? 1 : 0;
}

int32_t kxSoundSystem::IsIdActive(int32_t soundId) const {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  for (const kxSndSlot& slot : slots_) {
    if (slot.soundId == soundId) return 1;
  }
  return 0;
}

float kxSoundSystem::GetSlotTime(int32_t slot) const {
  if (!ValidSlot(slot)) return -1.0f;
  zokxScopedLock guard(&lock_);
  guard.Lock();
  if (slots_[slot].soundId < 0) return -1.0f;
  uint32_t milliseconds = 0;
  handles_[slot].GetPlayPosition(&milliseconds);
  return static_cast<float>(milliseconds) * 0.001f;
}

kxSndSlot kxSoundSystem::GetSlot(int32_t slot) const {
  if (!ValidSlot(slot)) return kxSndSlot();
  zokxScopedLock guard(&lock_);
  guard.Lock();
  return slots_[slot];
}

// ---- the control step

int32_t kxSoundSystem::CheckInstanceLimit(int32_t soundId) {
  int32_t maximum = -1;
  for (const kxSndInstanceLimit& limit : kSndInstanceLimits) {
    if (limit.soundId == soundId) {
      maximum = limit.maximum;
      break;
    }
  }
  if (maximum < 0) return 0;
  int32_t live = 0;
  int32_t marked = 0;
  int32_t fresh = 0;
  int32_t firstUnmarked = -1;
  for (int32_t i = 0; i < kSlotCount; ++i) {
    const kxSndSlot& slot = slots_[i];
    if (slot.voiceIndex < 0 || slot.soundId != soundId || zokxSoundSys::IsVoiceFinished(&handles_[i])) continue;
    ++live;
    if (slot.stopRequested != 0) {
      ++marked;
    } else if (firstUnmarked < 0) {
      firstUnmarked = i;
    }
    if (slot.isNew != 0) ++fresh;
  }
  if (live < maximum) return 0;
  if (fresh >= maximum) return 1;
  if (live - marked < maximum) return 0;
  if (firstUnmarked >= 0) slots_[firstUnmarked].stopRequested = 1;
  return 0;
}

void kxSoundSystem::UpdateSlots() {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  for (int32_t i = 0; i < kSlotCount; ++i) {
    kxSndSlot& slot = slots_[i];
    if (slot.voiceIndex < 0) continue;
    slot.isNew = 0;
    if (slot.stopRequested != 0) {
      zokxSoundSys::StopVoice(&handles_[i], 0);
      slot.stopRequested = 0;
      slot.soundId = -1;
      slot.voiceIndex = -1;
      slot.owner = -1;
    } else if (zokxSoundSys::IsVoiceFinished(&handles_[i])) {
      const int32_t voice = slot.voiceIndex;
      ResetSlot(slot);
      for (int32_t& extra : playerSeSlot_) {
        if (extra == voice) extra = -1;
      }
    }
  }
}

int32_t kxSoundSystem::UpdateListener() {
  const kxCmnScreenManager* screens = GetGameScreenManager();
  const kxCmnCameraTable* cameras = screens != nullptr ? screens->GetCameraTable(0) : nullptr;
  if (cameras == nullptr || cameras->current >= 12) return 0;
  const kxCmnCamera* camera = cameras->GetCameraAt(cameras->current);
  if (camera == nullptr) return 0;
  zokxScopedLock guard(&lock_);
  guard.Lock();
  zokxSoundSys::SetListener(camera->eye, camera->eye, camera->target, camera->up);
  return 1;
}

void kxSoundSystem::StartLipSync(int32_t side, int32_t sheetId, int32_t cue, int32_t playback) {
  StartLineLipSync(side, sheetId, cue, playback);
}

void kxSoundSystem::StartPreviewLipSync(int32_t /*side*/, int32_t sheetId, int32_t cue, int32_t playback) {
  if (const kxSndLipSync* lipSync = GetLipSyncManager())
    StartCharacterLineLipSync(lipSync->previewChara, sheetId, cue, playback);
}

void kxSoundSystem::StopLipSync(int32_t side) {
  if (kxSndLipSync* lipSync = GetLipSyncManager()) lipSync->DeletePlayer(side, 0);
}

void kxSoundSystem::Ctrl() {
  UpdateSlots();
  UpdateListener();
  if (kxSndEventManager* events = GetSndEventManager()) {
    const zokxSystem* system = zokxSystem::Get();
    events->UpdateAll(system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60.0f);
  }
  if (kxSndStageSeManager* stage = GetStageSeManager()) stage->Update();
  if (kxSndLipSync* lipSync = GetLipSyncManager()) {
    // The fighters' control threads start engine voices' lip sync under
    // the lock.
    zokxScopedLock guard(&lock_);
    guard.Lock();
    lipSync->Update();
  }
  ReleaseUnloadedBanks();
}

// ---- ids and banks

int32_t kxSoundSystem::BindBank(int32_t soundId, int32_t* cue, zoscHandle* handle) {
  const int32_t bank = GetSoundBank(soundId);
  *cue = soundId & 0xFFF;
  int32_t kind = -1;
  int32_t slot = -1;
  if (bank == 0) {
    kind = 0;
    slot = 0;
  } else if (bank == 1) {
    kind = 3;
    slot = SndBankSlotOfRow(0);
  } else if (bank == 3) {
    kind = 3;
    slot = SndBankSlotOfRow(1);
  } else if (bank >= 4 && bank <= 13) {
    kind = 3;
    slot = 4;
  } else {
    return 0;
  }
  zokxScopedLock guard(&lock_);
  guard.Lock();
  const int32_t resolved = ResolveSoundId(kind, slot, soundId);
  if (resolved < 0) return -1;
  *cue = resolved & 0xFFF;
  zoscHandle* bankHandle = zokxSoundSys::GetBankHandle(kind, slot);
  if (bankHandle == nullptr || bankHandle->IsDead()) return -1;
  if (handle != nullptr) handle->Assign(*bankHandle);
  return slot;
}

const kxSoundTable::Table* kxSoundSystem::GetSlotTable(int32_t kind, int32_t slot) const {
  if (slot < 0 || slot >= kBankSlotMaps) return nullptr;
  if (kind == 2) return voiceMaps_[slot];
  if (kind == 3) return effectMaps_[slot];
  return nullptr;
}

void kxSoundSystem::BindSlotTable(int32_t kind, int32_t slot, const kxSoundTable::Table* table) {
  if (slot < 0 || slot >= kBankSlotMaps) return;
  if (kind == 2) voiceMaps_[slot] = table;
  if (kind == 3) effectMaps_[slot] = table;
}

int32_t kxSoundSystem::ResolveSoundId(int32_t kind, int32_t slot, int32_t soundId) {
  if (slot < 0 || slot >= kBankSlotMaps) return -1;
  const kxSoundTable::Table* table = GetSlotTable(kind, slot);
  if (table == nullptr) return soundId;
  zokxScopedLock guard(&lock_);
  guard.Lock();
  return kxSoundTable::Resolve(table, soundId, lcg_);
}

int32_t kxSoundSystem::GetVoiceGroup(int32_t kind, int32_t slot, int32_t soundId) const {
  const kxSndVariation* entry = kxSoundTable::FindEntry(GetSlotTable(kind, slot), soundId);
  return entry != nullptr ? entry->group : 10;
}

void kxSoundSystem::BuildSoundNameIndex(const kxSndNameLists& lists) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  if (!nameIndex_.empty()) return;
  for (int32_t b = 0; b < kxSndNameLists::kBanks; ++b) {
    if (lists.names[b] == nullptr) continue;
    for (int32_t j = 0; j < lists.counts[b]; ++j) {
      const char* name = lists.names[b][j];
      if (name == nullptr || name[0] == '\0') continue;
      nameIndex_[NameCrc32String(name)] = (b << 12) + j;
    }
  }
}

void kxSoundSystem::ClearSoundNameIndex() {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  nameIndex_.clear();
}

int32_t kxSoundSystem::FindSoundIdByName(const char* name) const {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  if (nameIndex_.empty() || name == nullptr) return -1;
  const auto it = nameIndex_.find(NameCrc32String(name));
  return it != nameIndex_.end() ? it->second : -1;
}

void kxSoundSystem::LoadBankChunk(const char* path, const char* chunkName, int32_t kind, int32_t slot) {
  if (path == nullptr || chunkName == nullptr) return;
  zokxScopedLock guard(&lock_);
  guard.Lock();
  if (zokxSoundSys::HasBank(chunkName)) return;
  const zokxTgbinDocument* document = zokxTgbinDocManager::Get().GetDocument(path);
  const auto* nub = document != nullptr
                        ? static_cast<const zokxChunkNub*>(document->FindChunk(&zokxChunkTypeNub, chunkName))
                        : nullptr;
  if (nub == nullptr) {
    // Said once per file, for its first bank: the sets ask again. A
    // container that is not there is named only for the common and battle
    // banks, which every set needs; the others are optional files.
    // A file there that did not load has been named by the file loader.
    const bool needed = kind == 0 || (kind == 3 && slot <= 1);
    if (document == nullptr && (!needed || zokxFileExists(path))) return;
    static std::set<std::string> reported;
    if (!reported.insert(path).second) return;
    const char* shown = zokxShownDataPath(path);
    if (document == nullptr) {
      std::fprintf(stderr, "data: %s: not found; its sound banks will not play\n", shown);
    } else {
      std::fprintf(stderr, "data: %s: no sound bank \"%s\" in the file; the banks it lacks will not play\n", shown,
                   chunkName);
    }
    return;
  }
  AttachBank(nub->nubData, kind, slot, chunkName, path, nub->nubSize);
}

void kxSoundSystem::AttachBank(const void* payload, int32_t kind, int32_t slot, const char* chunkName, const char* path,
                               uint32_t size) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  zoscHandle* bank = zokxSoundSys::GetBankHandle(kind, slot);
  if (bank == nullptr) return;
  kxSndBankLoadRecord* record = nullptr;
  for (kxSndBankLoadRecord& r : loadRecords_) {
    if (r.bank == nullptr) {
      record = &r;
      break;
    }
  }
  if (record == nullptr) {
    std::fprintf(stderr, "sound: every bank load record is in use; bank \"%s\" of \"%s\" is not loaded\n",
                 chunkName != nullptr ? chunkName : "", path != nullptr ? path : "");
    return;
  }
  const zoscResult loaded = zokxSoundSys::LoadBank(payload, size, bank);
  // A bank the engine refuses (its image damaged) is named once; the game
  // goes on without its sounds. An engine that is not running refuses
  // every bank, which is no fault of the file.
  if (loaded != kZoscOk) {
    if (loaded != kZoscNotInitialized && loaded != kZoscShutDown)
      std::fprintf(stderr, "data: %s: sound bank \"%s\" refused (0x%08x); its sounds will not play\n",
                   zokxShownDataPath(path), chunkName != nullptr ? chunkName : "", static_cast<unsigned>(loaded));
    return;
  }
  if ((kind == 2 || kind == 3) && slot < kBankSlotMaps) {
    const char* name = chunkName != nullptr ? chunkName : "";
    if (kind == 2) {
      voiceMaps_[slot] = table_.FindPlayerBankTable(name);
    } else {
      effectMaps_[slot] = table_.FindSharedBankTable(name);
    }
  }
  SndCopyName(record->name, chunkName);
  SndCopyName(record->path, path);
  record->spare = -1;
  record->bank = bank;
  record->releaseRequested = 0;
  record->kind = kind;
  record->slot = slot;
}

void kxSoundSystem::UnloadBank(int32_t kind, int32_t slot) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  for (kxSndBankLoadRecord& record : loadRecords_) {
    if (record.bank == nullptr || record.kind != kind || record.slot != slot) continue;
    zokxSoundSys::UnloadBank(record.bank);
    if (kind == 2 && slot < kBankSlotMaps) voiceMaps_[slot] = nullptr;
    if (kind == 3 && slot < kBankSlotMaps) effectMaps_[slot] = nullptr;
    record.releaseRequested = 1;
    return;
  }
}

void kxSoundSystem::UnloadBankGroup(int32_t kind) {
  if (kind < 0 || kind > 3) return;
  for (int32_t slot = 0; slot < kSndKindSlots[kind]; ++slot) UnloadBank(kind, slot);
}

void kxSoundSystem::ReleaseUnloadedBanks() {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  for (kxSndBankLoadRecord& record : loadRecords_) {
    if (record.bank == nullptr || record.releaseRequested == 0) continue;
    if (!zokxSoundSys::IsBankReleased(record.bank)) continue;
    if (fileRelease_ != nullptr) fileRelease_(record.path);
    record = kxSndBankLoadRecord();
  }
  if (clearFilesWhenReleased_ && IsReleaseIdle() != 0) {
    if (kxSndFileLoader* loader = kxSndFileLoader::Get()) loader->Clear();
    clearFilesWhenReleased_ = false;
  }
}

int32_t kxSoundSystem::IsBankPresent(int32_t kind, int32_t slot) const {
  if (kind < 0 || kind > 3 || slot < 0) return 0;
  if (slot >= kSndKindSlots[kind]) return 1;
  zokxScopedLock guard(&lock_);
  guard.Lock();
  const zoscHandle* bank = zokxSoundSys::GetBankHandle(kind, slot);
  if (bank == nullptr || bank->IsDead()) return 0;
  const char* name = bank->GetName();
  return name != nullptr && zokxSoundSys::HasBank(name) ? 1 : 0;
}

int32_t kxSoundSystem::HasBankNamed(const char* name) const {
  if (name == nullptr) return 1;
  zokxScopedLock guard(&lock_);
  guard.Lock();
  return zokxSoundSys::HasBank(name) ? 1 : 0;
}

int32_t kxSoundSystem::IsReleaseIdle() const {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  for (const kxSndBankLoadRecord& record : loadRecords_) {
    if (record.bank != nullptr && record.releaseRequested != 0) return 0;
  }
  return 1;
}

void kxSoundSystem::ResetLoadRecords() {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  for (kxSndBankLoadRecord& record : loadRecords_) record = kxSndBankLoadRecord();
}
