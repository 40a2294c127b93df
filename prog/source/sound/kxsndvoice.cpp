// Character voices: the four voice records (the sides' fighters and their
// support characters), the voice play core with its groups and their
// exclusion, the parametrised plays, the support call's remap, the costume
// sounds and the time-stop pause of a player's voices.
#include <cmath>

#include "sound/kxsndcmnparam.h"
#include "sound/kxsndlipsync.h"
#include "sound/kxsoundsystem.h"
#include "sound/zokxsoundsys.h"

namespace {

// The post gain of a muted side's voices.
constexpr float kSndMutedDb = -96.0f;

// Support character id, then up to ten player character ids (0 ends).
constexpr int32_t kSndSupportCalls[61][11] = {
    {17, 7, 84},
    {7, 17, 84},
    {84, 17, 7},
    {5},
    {3, 9, 15, 99},
    {9, 3, 15},
    {15, 3, 9},
    {99, 3, 84},
    {6, 18, 13},
    {18, 6, 13},
    {13, 18, 6},
    {1, 16, 19, 2, 36, 25},
    {25, 9, 15, 1, 16, 19, 2, 36, 75},
    {19, 1, 16, 2, 36, 25},
    {16, 1, 19, 2, 36, 25},
    {2, 1, 16, 19, 36, 25},
    {36},
    {24, 12, 15, 87, 81, 77, 26, 23, 97},
    {28, 12},
    {87, 12},
    {12},
    {29, 25, 22, 10, 11, 31, 75, 1},
    {10, 29, 22, 31, 75, 1},
    {22, 29, 10, 11, 75, 81, 1},
    {11, 29, 22, 75, 1},
    {31, 29, 10},
    {75, 29, 10, 22, 26, 16, 19, 2, 36, 25},
    {81, 22},
    {107, 29, 22},
    {100, 10},
    {30},
    {107},
    {40},
    {41},
    {20, 2, 8, 27, 33, 37, 77},
    {51, 2, 8, 27, 33, 37, 77},
    {37, 2, 20, 8, 27, 33, 77},
    {8, 2, 20, 27, 33, 37, 77},
    {33, 2, 20, 8, 27, 37, 77},
    {27, 20, 8, 33, 37, 77},
    {105, 20, 37, 8, 27, 33, 77},
    {77, 20, 37, 8, 33, 27, 2},
    {93, 96},
    {96, 93},
    {101, 93, 96},
    {32},
    {26, 23, 38, 79, 97, 1, 75},
    {23, 26, 97, 1, 75},
    {97, 26, 23, 38, 79},
    {38, 26, 97, 79, 1, 75},
    {43, 12},
    {82, 12},
    {79, 26, 38, 97},
    {39, 4},
    {4, 39},
    {88},
    {102},
    {34},
    {42},
    {109},
    {35},
};
constexpr int32_t kSndCostumeColumns[62][9] = {
    {17, 1, 1, 1, 1, 1, 1, 1, 0},  {7, 3, 3, 0, 0, 0, 0, 0, 0},   {84, 1, 1, 0, 0, 0, 0, 0, 0},
    {5, 0, 0, 1, 0, 0, 0, 0, 0},   {3, 1, 1, 1, 1, 1, 1, 1, 0},   {9, 0, 0, 0, 0, 0, 0, 0, 0},
    {15, 5, 3, 5, 0, 0, 0, 0, 0},  {99, 1, 0, 0, 0, 0, 0, 0, 0},  {6, 4, 4, 1, 0, 0, 0, 0, 0},
    {18, 4, 0, 0, 0, 0, 0, 0, 0},  {13, 1, 4, 0, 0, 0, 0, 0, 0},  {1, 3, 3, 3, 3, 3, 3, 3, 0},
    {25, 3, 3, 3, 0, 0, 0, 0, 0},  {19, 1, 1, 4, 0, 0, 0, 0, 0},  {16, 3, 3, 0, 0, 0, 0, 0, 0},
    {2, 3, 3, 3, 0, 0, 0, 0, 0},   {36, 6, 6, 0, 0, 0, 0, 0, 0},  {24, 2, 0, 0, 0, 0, 0, 0, 0},
    {28, 0, 0, 0, 0, 0, 0, 0, 0},  {87, 3, 0, 0, 0, 0, 0, 0, 0},  {12, 3, 0, 3, 0, 1, 0, 0, 0},
    {29, 3, 3, 3, 9, 3, 3, 3, 0},  {10, 3, 3, 0, 0, 0, 0, 0, 0},  {22, 3, 3, 4, 0, 0, 0, 0, 0},
    {11, 3, 3, 1, 3, 0, 3, 3, 0},  {31, 3, 0, 0, 0, 0, 0, 0, 0},  {75, 3, 0, 0, 0, 0, 0, 0, 0},
    {81, 3, 3, 9, 0, 0, 0, 0, 0},  {107, 3, 0, 0, 0, 0, 0, 0, 0}, {100, 3, 0, 0, 0, 0, 0, 0, 0},
    {30, 0, 3, 0, 0, 0, 0, 0, 0},  {40, 3, 3, 0, 0, 0, 0, 0, 0},  {41, 3, 3, 3, 0, 0, 0, 0, 0},
    {20, 3, 3, 3, 3, 3, 3, 0, 0},  {51, 3, 3, 3, 3, 3, 3, 0, 0},  {37, 3, 0, 0, 0, 0, 0, 0, 0},
    {8, 0, 0, 0, 0, 0, 0, 0, 0},   {33, 3, 0, 0, 0, 0, 0, 0, 0},  {27, 3, 3, 0, 0, 0, 0, 0, 0},
    {105, 3, 3, 0, 0, 0, 0, 0, 0}, {77, 0, 5, 4, 0, 0, 0, 0, 0},  {93, 3, 0, 0, 0, 0, 0, 0, 0},
    {96, 8, 0, 0, 0, 0, 0, 0, 0},  {98, 10, 0, 0, 0, 0, 0, 0, 0}, {101, 3, 0, 0, 0, 0, 0, 0, 0},
    {32, 3, 3, 3, 0, 0, 0, 0, 0},  {26, 3, 0, 3, 0, 3, 3, 3, 3},  {23, 3, 9, 0, 0, 0, 0, 0, 0},
    {97, 0, 0, 0, 0, 0, 0, 0, 0},  {38, 0, 0, 0, 0, 0, 0, 0, 0},  {43, 3, 3, 0, 0, 0, 0, 0, 0},
    {82, 3, 3, 0, 0, 0, 0, 0, 0},  {79, 3, 3, 0, 0, 0, 0, 0, 0},  {39, 7, 7, 7, 7, 7, 0, 0, 0},
    {4, 2, 2, 2, 2, 2, 0, 0, 0},   {88, 2, 1, 2, 0, 0, 0, 0, 0},  {91, 11, 11, 11, 0, 0, 0, 0, 0},
    {102, 2, 0, 0, 0, 0, 0, 0, 0}, {34, 0, 0, 0, 0, 0, 0, 0, 0},  {42, 8, 8, 8, 8, 0, 0, 0, 0},
    {109, 0, 0, 0, 0, 0, 0, 0, 0}, {35, 3, 3, 3, 0, 0, 0, 0, 0},
};

struct kxSndCostumeSoundRow {
  uint32_t key;
  int32_t ids[12];
};
constexpr kxSndCostumeSoundRow kSndCostumeSounds[7] = {
    {0xE000E0u, {4123, 4123, 4123, 4123, 4123, 4123, 4123, 4123, 4123, 4123, 4301, 4143}},
    {0x3060u, {4202, 4208, 4214, 4220, 4226, 4232, 4238, 4244, 4250, 4256, 4301, 4143}},
    {0x606060u, {4201, 4207, 4213, 4219, 4225, 4231, 4237, 4243, 4249, 4255, 4301, 4143}},
    {0x5000u, {4205, 4211, 4217, 4223, 4229, 4235, 4241, 4247, 4253, 4259, 4301, 4143}},
    {0x60C0u, {4204, 4210, 4216, 4222, 4228, 4234, 4240, 4246, 4252, 4258, 4301, 4143}},
    {0x404040u, {4206, 4212, 4218, 4224, 4230, 4236, 4242, 4248, 4254, 4260, 4301, 4143}},
    {0x30B070u, {4203, 4209, 4215, 4221, 4227, 4233, 4239, 4245, 4251, 4257, 4301, 4143}},
};

constexpr int32_t kSndSupportCallVoice = 8378;
constexpr int32_t kSndCharaSoftVoice = 92;

float SndVoiceGain(float volume) { return std::pow(10.0f, (1.0f - volume) * -2.25f); }

// Groups 3 and up hold one voice of a player at a time: a new voice of the
// group stops the others at the next control step.
template <typename Slots>
void SndStopVoicesOfGroup(Slots& slots, int32_t player, int32_t group) {
  if (group < 3) return;
  for (kxSndSlot& other : slots) {
    if (other.voiceIndex >= 0 && other.owner == player && other.group == group) other.stopRequested = 1;
  }
}

}  // namespace

// ---- voice records

kxSndPlayerVoice* kxSoundSystem::FindVoiceRecord(int32_t chara) {
  for (kxSndPlayerVoice& record : playerVoices_) {
    if (record.charaId == chara) return &record;
  }
  return nullptr;
}

void kxSoundSystem::SetVoiceRecordCharacter(int32_t record, int32_t chara) {
  if (record >= 0 && record < kPlayerVoiceCount) playerVoices_[record].charaId = chara;
}

void kxSoundSystem::SetVoiceRecordBank(int32_t record, int32_t bank, int32_t slot) {
  if (record >= 0 && record < kPlayerVoiceCount && (bank == 0 || bank == 1)) {
    playerVoices_[record].voiceBanks[bank] = slot;
  }
}

void kxSoundSystem::SetVoiceRecordExtra(int32_t record, int32_t slot) {
  if (record >= 0 && record < kPlayerVoiceCount) playerVoices_[record].extraBank = slot;
}

void kxSoundSystem::ResetVoiceRecords() {
  for (kxSndPlayerVoice& record : playerVoices_) record = kxSndPlayerVoice();
}

int32_t kxSoundSystem::GetPlayerVoiceBank(int32_t player) const {
  if (player < 0 || player >= kPlayerVoiceCount) return -1;
  const kxSndPlayerVoice& record = playerVoices_[player];
  const kxSndDuelSource& duel = DuelSource();
  if (record.charaId == 13 && duel.secondVoiceBank != nullptr && duel.secondVoiceBank(player) != 0) {
    return record.voiceBanks[1];
  }
  return record.voiceBanks[0];
}

int32_t kxSoundSystem::GetSupportVoiceBank(int32_t owner) const {
  if (owner < -2 || owner > 1) return -1;
  const int32_t record = owner + 2;
  return record >= 0 && record < kPlayerVoiceCount ? playerVoices_[record].voiceBanks[0] : -1;
}

// ---- plays

int32_t kxSoundSystem::PlayVoiceCore(int32_t voiceId, int32_t player, int32_t bankSlot, int32_t group, int32_t emitter,
                                     const zokxVector3* position, float gain) {
  const int32_t id = ResolveSoundId(2, bankSlot, voiceId);
  if (id < 0) return -1;
  zokxScopedLock guard(&lock_);
  guard.Lock();
  zoscHandle* bankHandle = zokxSoundSys::GetBankHandle(2, bankSlot);
  if (bankHandle == nullptr || bankHandle->IsDead()) return -1;
  const int32_t slot = FreeSlot(false);
  if (slot < 0) return -1;
  SndStopVoicesOfGroup(slots_, player, group);
  zoscHandle bank;
  bank.Assign(*bankHandle);
  zokxSoundPlayRequest request;
  request.bank = &bank;
  request.bankSlot = bankSlot;
  request.emitter = emitter;
  request.cue = id & 0xFFF;
  request.volume = gain;
  handles_[slot].Reset();
  const bool positional = position != nullptr && UpdateListener() != 0;
  if (positional) {
    zokxSoundSys::Play3D(request, *position, zokxVector3(0.0f, 0.0f, 0.0f), &handles_[slot]);
  } else {
    zokxSoundSys::Play(request, &handles_[slot]);
  }
  FillSlot(slot, id, 0, gain, player);
  slots_[slot].group = group;
  slots_[slot].emitter = emitter;
  if (IsSideVoiceMuted(player)) handles_[slot].SetPostGain(kSndMutedDb);
  if (positional) {
    slots_[slot].positional = 1;
    slots_[slot].position = *position;
  }
  bank.Reset();
  // The spoken lines among the fighting voices move the speaker's mouth.
  if ((id >= 8280 && id <= 8287) || (id >= 8296 && id <= 8313))
    StartVoiceLipSync(player, 2, bankSlot, id & 0xFFF, slot);
  return slot;
}

int32_t kxSoundSystem::PlayVoice(int32_t voiceId, int32_t player, int32_t defaultBank, const zokxVector3* position) {
  const int32_t chara = player == 0 || player == 1 ? DuelRecordChara(player) : -1;
  const int32_t bankSlot = chara >= 0 ? GetPlayerVoiceBank(player) : (defaultBank == -1 ? 6 : defaultBank);
  const int32_t group = GetVoiceGroup(2, bankSlot, voiceId);
  float gain = 1.0f;
  if (chara == kSndCharaSoftVoice) gain = voiceId >= 8280 && voiceId <= 8295 ? 0.85f : 0.6f;
  return PlayVoiceCore(voiceId, player, bankSlot, group, group + 3 * player, position, gain);
}

int32_t kxSoundSystem::PlayVoiceParams(int32_t voiceId, int32_t player, int32_t bankSlot, float pan, float volume,
                                       int32_t pitch) {
  if (bankSlot < 0 || bankSlot >= zokxSoundSys::kKind2Banks) return -1;
  const int32_t group = GetVoiceGroup(2, bankSlot, voiceId);
  const int32_t id = ResolveSoundId(2, bankSlot, voiceId);
  if (id < 0) return -1;
  zokxScopedLock guard(&lock_);
  guard.Lock();
  zoscHandle* bankHandle = zokxSoundSys::GetBankHandle(2, bankSlot);
  if (bankHandle == nullptr || bankHandle->IsDead()) return -1;
  const int32_t slot = FreeSlot(false);
  if (slot < 0) return -1;
  SndStopVoicesOfGroup(slots_, player, group);
  zoscHandle bank;
  bank.Assign(*bankHandle);
  zokxSoundPlayRequest request;
  request.bank = &bank;
  request.bankSlot = bankSlot;
  request.cue = id & 0xFFF;
  request.volume = SndVoiceGain(volume);
  request.pan = pan;
  request.pitch = pitch;
  handles_[slot].Reset();
  zokxSoundSys::Play(request, &handles_[slot]);
  FillSlot(slot, id, pitch, volume, player);
  slots_[slot].group = group;
  if (IsSideVoiceMuted(player)) handles_[slot].SetPostGain(kSndMutedDb);
  bank.Reset();
  return slot;
}

int32_t kxSoundSystem::PlayVoiceEx(int32_t voiceId, int32_t player, int32_t defaultBank, float pan, float volume,
                                   int32_t pitch) {
  const int32_t chara = player == 0 || player == 1 ? DuelRecordChara(player) : -1;
  const int32_t bankSlot = chara >= 0 ? GetPlayerVoiceBank(player) : defaultBank;
  if (chara == kSndCharaSoftVoice) volume *= voiceId >= 8280 && voiceId <= 8295 ? 0.85f : 0.6f;
  return PlayVoiceParams(voiceId, player, bankSlot, pan, volume, pitch);
}

int32_t kxSoundSystem::PlayGhaCue(int32_t side, int32_t charaId, int32_t kind) {
  if (side != 0 && side != 1) return -1;
  constexpr int32_t kVoiceBankIds = 2 << 12;
  const float volume = charaId == kSndCharaSoftVoice ? 0.65f : 1.0f;
  return PlayVoiceParams(kVoiceBankIds + kind + 26, side, GetPlayerVoiceBank(side), 0.0f, volume, 0);
}

int32_t kxSoundSystem::PlaySupportVoice(int32_t voiceId, int32_t player, int32_t defaultBank,
                                        const zokxVector3* position) {
  const int32_t id = RemapSupportCall(voiceId, player);
  const int32_t support = player == 0 || player == 1 ? DuelRecordChara(player + 2) : -1;
  const int32_t bankSlot = support >= 0 ? GetSupportVoiceBank(player) : (defaultBank == -1 ? 6 : defaultBank);
  const int32_t group = GetVoiceGroup(2, bankSlot, id);
  if (IsVoiceGroupBusy(id, player, group) != 0) return -1;
  const float gain = support == kSndCharaSoftVoice ? 0.6f : 1.0f;
  return PlayVoiceCore(id, player, bankSlot, group, group + 3 * player + 6, position, gain);
}

int32_t kxSoundSystem::PlaySupportVoiceEx(int32_t voiceId, int32_t player, int32_t defaultBank, float pan, float volume,
                                          int32_t pitch) {
  const int32_t id = RemapSupportCall(voiceId, player);
  const int32_t support = player == 0 || player == 1 ? DuelRecordChara(player + 2) : -1;
  const int32_t bankSlot = support >= 0 ? GetSupportVoiceBank(player) : defaultBank;
  const int32_t group = GetVoiceGroup(2, bankSlot, id);
  if (IsVoiceGroupBusy(id, player, group) != 0) return -1;
  if (support == kSndCharaSoftVoice) volume *= 0.6f;
  return PlayVoiceParams(id, player, bankSlot, pan, volume, pitch);
}

int32_t kxSoundSystem::IsVoiceGroupBusy(int32_t voiceId, int32_t owner, int32_t group) const {
  if (voiceId == -1 || owner == -1 || group == -1) return 0;
  zokxScopedLock guard(&lock_);
  guard.Lock();
  for (const kxSndSlot& slot : slots_) {
    if (slot.voiceIndex >= 0 && slot.soundId > kSndSupportCallVoice - 1 && slot.owner == owner && slot.group == group) {
      return 1;
    }
  }
  return 0;
}

int32_t kxSoundSystem::RemapSupportCall(int32_t voiceId, int32_t player) const {
  if (voiceId != kSndSupportCallVoice || (player != 0 && player != 1)) return voiceId;
  const int32_t support = DuelRecordChara(player + 2);
  const int32_t chara = DuelRecordChara(player);
  for (const auto& row : kSndSupportCalls) {
    if (row[0] != support) continue;
    for (int32_t j = 0; j < 10 && row[j + 1] != 0; ++j) {
      if (row[j + 1] == chara) return kSndSupportCallVoice + 2 + j;
    }
    break;
  }
  return kSndSupportCallVoice;
}

void kxSoundSystem::PlayCostumeSound(int32_t chara, int32_t costume, uint32_t key, const zokxVector3& position) {
  if (chara < 1 || chara > 110 || costume < 0 || costume > 7) return;
  for (const auto& columns : kSndCostumeColumns) {
    if (columns[0] != chara) continue;
    const int32_t column = columns[costume + 1];
    for (const kxSndCostumeSoundRow& row : kSndCostumeSounds) {
      if (row.key == key && column >= 0 && column < 12) PlayAt(row.ids[column], &position, nullptr, 0, -1);
    }
    return;
  }
}

// ---- pauses and stops

void kxSoundSystem::SetPlayerVoicesPaused(int32_t player, int32_t flag) {
  const kxSndCmnParam* param = kxSndCmnParam::Get();
  if ((param != nullptr && param->timeStop != 0) || (player != 0 && player != 1)) return;
  PauseVoiceChannel(player + 1, flag);
  if (flag != 0) {
    PauseOwner(player);
    PausePlayerSe(player);
  } else {
    ResumeOwner(player);
    ResumePlayerSe(player);
  }
}

void kxSoundSystem::StopPlayerVoices(int32_t player, int32_t group) {
  if (player != 0 && player != 1) return;
  StopVoiceChannel(player + 1);
  StopOwnerGroup(player, group);
  StopPlayerSe(player);
}

void kxSoundSystem::PausePlayerSe(int32_t player) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  for (int32_t p = 0; p < 2; ++p) {
    if ((player == -1 || player == p) && ValidSlot(playerSeSlot_[p])) {
      zokxSoundSys::PauseVoice(&handles_[playerSeSlot_[p]]);
    }
  }
}

void kxSoundSystem::ResumePlayerSe(int32_t player) {
  zokxScopedLock guard(&lock_);
  guard.Lock();
  for (int32_t p = 0; p < 2; ++p) {
    if ((player == -1 || player == p) && ValidSlot(playerSeSlot_[p])) {
      zokxSoundSys::ResumeVoice(&handles_[playerSeSlot_[p]]);
    }
  }
}

void kxSoundSystem::SetSideVoiceMute(int32_t side, int32_t on) {
  if ((side != 0 && side != 1) || !started_) return;
  zokxScopedLock guard(&lock_);
  guard.Lock();
  sideMuted_[side] = on != 0;
  for (int32_t i = 0; i < kSlotCount; ++i) {
    if (slots_[i].voiceIndex >= 0 && slots_[i].owner == side) handles_[i].SetPostGain(on != 0 ? kSndMutedDb : 0.0f);
  }
}

int32_t kxSoundSystem::PlaySideSound(int32_t soundId, int32_t side, int32_t /*variation*/, float pan, float volume,
                                     int32_t /*flags*/) {
  if (side != 0 && side != 1) return -1;
  // Voice ids (bank 2) play from the side's voice bank.
  if (GetSoundBank(soundId) == 2) return PlayVoiceEx(soundId, side, -1, pan, volume, 0);
  return PlayWithParams(soundId, pan, volume, 0, side);
}

void kxSoundSystem::StopSideSound(int32_t soundId, int32_t side) {
  if (side == 0 || side == 1) StopByIdOwner(soundId, side);
}
