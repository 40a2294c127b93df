#include "object/zosccontainervoice.h"

#include <algorithm>
#include <cstring>

#include "object/zoscengineobjects.h"
#include "object/zoscglobals.h"
#include "object/zoscgroup.h"
#include "object/zoscplayer.h"
#include "object/zoscrandom.h"

namespace {

constexpr uint32_t kContainerBitVolume = 1;
constexpr uint32_t kContainerBitPan = 2;
constexpr uint32_t kContainerBitPitch = 4;
constexpr uint32_t kContainerBitLowPass = 8;
constexpr uint32_t kContainerBitHighPass = 0x10;
constexpr uint32_t kContainerBitPause = 0x10000;
constexpr uint32_t kContainerBitMute = 0x20000;
constexpr uint32_t kContainerAllBits = 0x3001f;

// Fades and ramps in ticks of the mix period, single precision, truncated.
uint32_t ContainerFadeTicks(int32_t fadeMs) {
  const uint32_t period = zoscGetPeriodMicroseconds();
  if (fadeMs <= 0 || period == 0) return 0;
  return static_cast<uint32_t>(static_cast<float>(fadeMs) * 1000.0f / static_cast<float>(period));
}

bool ContainerChancePasses(float chance) {
  if (chance >= 1.0f) return true;
  return static_cast<float>(zoscRandom()) * kZoscRandomScale < chance;
}

uint32_t ContainerWord(const uint8_t* value, uint32_t size, uint32_t index) {
  uint32_t word = 0;
  if (value != nullptr && size >= (index + 1) * 4) std::memcpy(&word, value + index * 4, 4);
  return word;
}

float ContainerFloat(const uint8_t* value, uint32_t size, uint32_t index) {
  float number = 0.0f;
  if (value != nullptr && size >= (index + 1) * 4) std::memcpy(&number, value + index * 4, 4);
  return number;
}

void* ContainerPointer(const uint8_t* value, uint32_t size) {
  void* pointer = nullptr;
  if (value != nullptr && size >= sizeof(pointer)) std::memcpy(&pointer, value, sizeof(pointer));
  return pointer;
}

}  // namespace

void zoscRandomWeights(const zoscToneRandomEntry* entries, uint32_t count, const bool* marked, float* out) {
  for (uint32_t i = 0; i < count; ++i) {
    uint64_t sum = 0;
    for (uint32_t j = i; j < count; ++j) {
      if (!marked[j]) sum += entries[j].weight;
    }
    out[i] = sum > 0 && !marked[i] ? static_cast<float>(entries[i].weight) / static_cast<float>(sum) : 0.0f;
  }
}

zoscContainerVoice::~zoscContainerVoice() {
  for (zoscVoice*& child : children_) {
    if (child != nullptr) child->DropReference();
    child = nullptr;
  }
}

void zoscContainerVoice::Bind(const zoscToneDesc* record) {
  record_ = record;
  list_ = record != nullptr ? static_cast<const zoscToneContainer*>(record->typeData) : nullptr;
  if (record != nullptr) {
    zoscObject::Bind(record->name, Id(), nullptr, 0);
    if (record->loopMode != 0) loop_ = record->loopMode == 2;
  }
}

zoscToneOwner* zoscContainerVoice::Bank() const {
  if (record_ == nullptr || record_->owningBank == nullptr) return nullptr;
  return static_cast<zoscToneOwner*>(record_->owningBank);
}

uint32_t zoscContainerVoice::EntryCount() const {
  if (list_ == nullptr) return 0;
  // A list of more than eight entries plays its first eight.
  const uint32_t count = record_->type == kZoscToneSwitch ? list_->words[1] : list_->words[0];
  return std::min(count, kChildren);
}

void zoscContainerVoice::KeyOn(int32_t fadeMs, uint32_t curve) {
  if (active_) return;
  lastError_ = 0;
  const uint32_t ticks = ContainerFadeTicks(fadeMs);
  if (fadeMs > 0 && fade_.mode == kFadeNone && ticks > 0) {
    fade_.mode = kFadeIn;
    fade_.position = 0.0f;
    fade_.target = 1.0f;
    fade_.ticksLeft = ticks;
    fade_.step = 1.0f / static_cast<float>(ticks);
    fade_.curve = curve;
  }
  active_ = true;
  prepared_ = false;
}

void zoscContainerVoice::End(int32_t fadeMs, uint32_t curve, bool stop) {
  if (!active_) {
    prepared_ = false;
    return;
  }
  if (stopMode_ && !stop) return;
  const uint32_t ticks = ContainerFadeTicks(fadeMs);
  if (fadeMs > 0 && ticks > 0) {
    const float start = fade_.mode == kFadeIn || fade_.mode == kFadeOut ? fade_.position : 1.0f;
    fade_.position = start;
    fade_.target = 0.0f;
    fade_.ticksLeft = ticks;
    fade_.mode = kFadeOut;
    fade_.curve = curve;
    fade_.step = -start / static_cast<float>(ticks);
    stopMode_ = stop;
    return;
  }
  prepared_ = false;
  active_ = false;
  stopMode_ = stop;
}

void zoscContainerVoice::Prepare() {
  if (!active_) prepared_ = true;
}

void zoscContainerVoice::SetPause(bool pause) { block_.SetOwnFlag(16, pause); }

void zoscContainerVoice::SetMute(bool mute) { block_.SetOwnFlag(17, mute); }

void zoscContainerVoice::SetVolume(float db, uint32_t fadeMs) {
  const uint32_t ticks = ContainerFadeTicks(static_cast<int32_t>(fadeMs));
  if (fadeMs > 0 && fade_.mode != kFadeOut && ticks > 0) {
    const float start = fade_.mode == kFadeIn ? zoscGainToDb(fade_.position, fade_.curve) : block_.GetOwnValue(0);
    fade_.mode = kFadeRamp;
    fade_.position = start;
    fade_.target = db;
    fade_.step = (db - start) / static_cast<float>(ticks);
    fade_.ticksLeft = ticks;
    return;
  }
  block_.SetValue(0, 0, db);
}

void zoscContainerVoice::SetPan(float value) { block_.SetValue(1, 0, value); }
void zoscContainerVoice::SetPitch(float cents) { block_.SetValue(2, 0, cents); }
void zoscContainerVoice::SetLowPass(float value) { block_.SetValue(3, 0, value); }
void zoscContainerVoice::SetHighPass(float value) { block_.SetValue(4, 0, value); }

void zoscContainerVoice::SetPcur(int32_t ms) {
  cursorValue_ = ms;
  cursorUnit_ = 0;
  cursorPending_ = true;
}

void zoscContainerVoice::SetPcus(int32_t frames) {
  cursorValue_ = frames;
  cursorUnit_ = 1;
  cursorPending_ = true;
}

zoscResult zoscContainerVoice::GetPositionMs(uint32_t* out) {
  int32_t elapsed = 0;
  GetElapsedMs(&elapsed);
  if (out != nullptr) *out = static_cast<uint32_t>(elapsed);
  return kZoscUnsupported;
}

zoscResult zoscContainerVoice::GetElapsedMs(int32_t* out) {
  if (out != nullptr) {
    *out = static_cast<int32_t>(uint64_t{activeTicks_} * zoscGetPeriodMicroseconds() / 1000);
  }
  return kZoscOk;
}

zoscResult zoscContainerVoice::GetUserFloat(uint32_t index, float* out) {
  if (record_ == nullptr || index > 3) {
    if (out != nullptr) *out = 0.0f;
    return kZoscOutOfRange;
  }
  if (out != nullptr) std::memcpy(out, &record_->userWords[index], 4);
  return kZoscOk;
}

zoscResult zoscContainerVoice::GetUserInt(uint32_t index, int32_t* out) {
  if (out != nullptr) *out = 0;
  if (record_ == nullptr || index > 7) return kZoscOutOfRange;
  if (zoscGetEngineValue() == 16) {
    const uint32_t word = record_->userWords[index & 3];
    const uint16_t half = index < 4 ? static_cast<uint16_t>(word) : static_cast<uint16_t>(word >> 16);
    if (out != nullptr) *out = static_cast<int16_t>(half);
    return kZoscOk;
  }
  if (index > 3) return kZoscOutOfRange;
  if (out != nullptr) *out = static_cast<int32_t>(record_->userWords[index]);
  return kZoscOk;
}

zoscResult zoscContainerVoice::GetUserIntUnsigned(uint32_t index, uint32_t* out) {
  if (out != nullptr) *out = 0;
  if (record_ == nullptr || index > 7) return kZoscOutOfRange;
  if (zoscGetEngineValue() == 16) {
    const uint32_t word = record_->userWords[index & 3];
    if (out != nullptr) {
      *out = index < 4 ? static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(word))) : word >> 16;
    }
    return kZoscOk;
  }
  if (index > 3) return kZoscOutOfRange;
  if (out != nullptr) *out = record_->userWords[index];
  return kZoscOk;
}

zoscResult zoscContainerVoice::AddGroup(zoscGroup* group) {
  if (group == nullptr || groupCount_ >= kGroups) return kZoscOk;
  groups_[groupCount_++] = group;
  return kZoscOk;
}

void zoscContainerVoice::SetSmcbCallback(zoscVoiceRelay relay, void* owner) {
  callback_ = relay;
  callbackUser_ = owner;
}

void zoscContainerVoice::RelayMarker(void* owner, uint32_t first, uint32_t second, uint32_t third) {
  auto* self = static_cast<zoscContainerVoice*>(owner);
  if (self->callback_ != nullptr) self->callback_(self->callbackUser_, first, second, third);
}

zoscResult zoscContainerVoice::AttachPlayer(zoscPlayer* player, uint32_t slot) {
  if (finished_) return kZoscInvalidHandle;
  player_ = player;
  playerSlot_ = slot;
  defaultPlayer_ = false;
  if (player != nullptr) player->AttachVoice(this, slot);
  return kZoscOk;
}

zoscResult zoscContainerVoice::SetExtParamFloat(uint32_t id, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  return QueueExt(id, bits, 0);
}

zoscResult zoscContainerVoice::QueueExt(uint32_t id, uint32_t value, uint32_t type) {
  ExtParam* entry = nullptr;
  for (uint32_t i = 0; i < extCount_; ++i) {
    if (ext_[i].id == id) entry = &ext_[i];
  }
  if (entry == nullptr) {
    if (extCount_ >= kExtParams) return kZoscOk;  // full: dropped
    entry = &ext_[extCount_++];
    entry->id = id;
  }
  entry->value = value;
  entry->type = type;
  entry->pending = true;
  return kZoscOk;
}

zoscResult zoscContainerVoice::SetSpeaker(float* array, bool* changed, uint32_t speaker, float value) {
  if (speaker >= kSpeakers) return kZoscOutOfRange;
  array[speaker] = value;
  *changed = true;
  return kZoscOk;
}

zoscResult zoscContainerVoice::SetSpeakerGain(uint32_t speaker, float db) {
  return SetSpeaker(speakerGain_, &speakerGainChanged_, speaker, db);
}

zoscResult zoscContainerVoice::SetSpeakerLowPass(uint32_t speaker, float value) {
  return SetSpeaker(speakerLowPass_, &speakerLowPassChanged_, speaker, value);
}

zoscResult zoscContainerVoice::SetSpeakerHighPass(uint32_t speaker, float value) {
  return SetSpeaker(speakerHighPass_, &speakerHighPassChanged_, speaker, value);
}

zoscResult zoscContainerVoice::GetBankName(const char** out) {
  zoscToneOwner* bank = Bank();
  if (out != nullptr) *out = bank != nullptr ? bank->GetOwnerName() : nullptr;
  return kZoscOk;
}

zoscResult zoscContainerVoice::GetInfo(void* out) {
  if (out == nullptr) return kZoscNullPointer;
  zoscVoiceInfo info;
  const float recordVolume = record_ != nullptr ? record_->volumeDb : 0.0f;
  const float recordPan = record_ != nullptr ? record_->pan : 0.0f;
  const float recordLowPass = record_ != nullptr ? record_->lowPass : 1.0f;
  const float recordHighPass = record_ != nullptr ? record_->highPass : 1.0f;
  info.volumeDb = recordVolume + block_.Total(0);
  info.pan = recordPan + block_.Total(1);
  info.pitch = block_.Total(2);
  info.lowPass = std::min(block_.Total(3), 0.0f) + recordLowPass;
  info.highPass = std::min(block_.Total(4), 0.0f) + recordHighPass;
  info.playerId = player_ != nullptr ? player_->Id() : -1;
  info.voiceId = Id();
  info.started = wasActive_ ? 1 : 0;
  info.reserved = 0;
  info.playerState = 0;
  info.last = -1;
  std::memcpy(out, &info, sizeof(info));
  return kZoscOk;
}

zoscResult zoscContainerVoice::OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) {
  const auto word = [&](uint32_t i) { return ContainerWord(value, valueSize, i); };
  const auto number = [&](uint32_t i) { return ContainerFloat(value, valueSize, i); };
  switch (code) {
    case zoscFourCC("rele"):
      KeyOff(0, 0);
      Release();
      return kZoscOk;
    case zoscFourCC("kyon"): KeyOn(static_cast<int32_t>(word(0)), word(1)); return kZoscOk;
    case zoscFourCC("kyof"): KeyOff(static_cast<int32_t>(word(0)), word(1)); return kZoscOk;
    case zoscFourCC("stop"): Stop(static_cast<int32_t>(word(0)), word(1)); return kZoscOk;
    case zoscFourCC("paus"): SetPause(word(0) != 0); return kZoscOk;
    case zoscFourCC("mute"): SetMute(word(0) != 0); return kZoscOk;
    case zoscFourCC("volu"): SetVolume(number(0), word(1)); return kZoscOk;
    case zoscFourCC("pan "): SetPan(number(0)); return kZoscOk;
    case zoscFourCC("pitc"): SetPitch(number(0)); return kZoscOk;
    case zoscFourCC("lpfi"): SetLowPass(number(0)); return kZoscOk;
    case zoscFourCC("hpfi"): SetHighPass(number(0)); return kZoscOk;
    case zoscFourCC("pcur"): SetPcur(static_cast<int32_t>(word(0))); return kZoscOk;
    case zoscFourCC("pcus"): SetPcus(static_cast<int32_t>(word(0))); return kZoscOk;
    case zoscFourCC("agrp"): return AddGroup(static_cast<zoscGroup*>(ContainerPointer(value, valueSize)));
    case zoscFourCC("smcb"): {
      void* pair[2] = {nullptr, nullptr};
      if (value != nullptr && valueSize >= sizeof(pair)) std::memcpy(pair, value, sizeof(pair));
      SetSmcbCallback(reinterpret_cast<zoscVoiceRelay>(pair[0]), pair[1]);
      return kZoscOk;
    }
    case zoscFourCC("afcb"):
    case zoscFourCC("pacb"):
    case zoscFourCC("oacb"):
    case zoscFourCC("srgc"):
    case zoscFourCC("srgl"):
    case zoscFourCC("srgf"):
    case zoscFourCC("ssbv"): return kZoscRefused;
    case zoscFourCC("actr"): SetActr(static_cast<int32_t>(word(0))); return kZoscOk;
    case zoscFourCC("aply"): {
      auto* player = dynamic_cast<zoscPlayer*>(static_cast<zoscObject*>(ContainerPointer(value, valueSize)));
      uint32_t slot = 0;
      if (value != nullptr && valueSize >= sizeof(void*) + 4) std::memcpy(&slot, value + sizeof(void*), 4);
      return AttachPlayer(player, slot);
    }
    case zoscFourCC("sfpc"): return SetExtParamByte(word(0), valueSize > 4 ? value[4] : 0);
    case zoscFourCC("sfpl"): return SetExtParamInt(word(0), static_cast<int32_t>(word(1)));
    case zoscFourCC("sfpf"): return SetExtParamFloat(word(0), number(1));
    case zoscFourCC("spkg"): return SetSpeakerGain(word(0), number(1));
    case zoscFourCC("slpf"): return SetSpeakerLowPass(word(0), number(1));
    case zoscFourCC("shpf"): return SetSpeakerHighPass(word(0), number(1));
    case zoscFourCC("sags"):
    case zoscFourCC("sas "):
    case zoscFourCC("sgps"):
    case zoscFourCC("stgs"): return kZoscOk;
    default: return zoscObject::OnCommand(code, value, valueSize);
  }
}

bool zoscContainerVoice::PlayEntry(uint32_t entry, uint32_t toneIndex) {
  zoscToneOwner* bank = Bank();
  zoscVoice* child = nullptr;
  if (bank == nullptr || entry >= kChildren || zoscPlayToneOfOwner(bank, toneIndex, &child) != kZoscOk ||
      child == nullptr) {
    nextEntry_ = EntryCount();
    return false;
  }
  for (uint32_t i = 0; i < groupCount_; ++i) child->AddGroup(groups_[i]);
  if (player_ != nullptr && !defaultPlayer_) child->AttachPlayer(player_, entry);
  if (callback_ != nullptr) child->SetSmcbCallback(RelayMarker, this);
  child->SetActr(actr_);
  child->SetVolume(record_->volumeDb + block_.Total(0), 0);
  SendSettings(child, kContainerBitPan | kContainerBitPitch | kContainerBitLowPass | kContainerBitHighPass |
                          kContainerBitPause | kContainerBitMute);
  for (uint32_t s = 0; s < kSpeakers; ++s) {
    child->SetSpeakerGain(s, speakerGain_[s]);
    child->SetSpeakerLowPass(s, speakerLowPass_[s]);
    child->SetSpeakerHighPass(s, speakerHighPass_[s]);
  }
  // A slot still holding a child that was started before keeps it alive
  // until it is collected; the new child takes its place.
  if (children_[entry] != nullptr) children_[entry]->DropReference();
  children_[entry] = child;
  return true;
}

void zoscContainerVoice::SendSettings(zoscVoice* child, uint32_t bits) const {
  const zoscToneDesc& r = *record_;
  if ((bits & kContainerBitVolume) != 0) child->SetVolume(r.volumeDb + block_.Total(0) + fade_.offsetDb, 0);
  if ((bits & kContainerBitPan) != 0) child->SetPan(r.pan + block_.Total(1));
  if ((bits & kContainerBitPitch) != 0) child->SetPitch(r.pitchCents + block_.Total(2));
  if ((bits & kContainerBitLowPass) != 0) {
    child->SetLowPass(r.lowPass > 0.0f ? std::min(r.lowPass, block_.Total(3)) : std::min(block_.Total(3), 1.0f));
  }
  if ((bits & kContainerBitHighPass) != 0) child->SetHighPass(std::min(block_.Total(4), r.highPass));
  if ((bits & kContainerBitPause) != 0) child->SetPause(block_.GetFlag(16));
  if ((bits & kContainerBitMute) != 0) child->SetMute(block_.GetFlag(17));
}

void zoscContainerVoice::ProcessSequence() {
  const auto* entries = static_cast<const zoscToneSequenceEntry*>(list_->entries);
  const uint32_t count = EntryCount();
  while (nextEntry_ < count) {
    const uint32_t i = nextEntry_;
    const zoscVoice* previous = i > 0 ? children_[i - 1] : nullptr;
    const uint32_t condition = entries[i].condition;
    if (condition == 1 && previous != nullptr) {
      nextEntry_ = count;
      return;
    }
    if (condition == 2 && previous == nullptr) {
      nextEntry_ = count;
      return;
    }
    if (condition == 3 && previous != nullptr) return;  // tried again next tick
    if (ContainerChancePasses(entries[i].chance) && !PlayEntry(i, entries[i].toneIndex)) return;
    ++nextEntry_;
  }
}

void zoscContainerVoice::ProcessSwitch() {
  const auto* entries = static_cast<const zoscToneSwitchEntry*>(list_->entries);
  const uint32_t count = EntryCount();
  while (nextEntry_ < count) {
    const uint32_t i = nextEntry_;
    int32_t current = 0;
    if (player_ != nullptr && player_->GetSwitch(&current, list_->words[0]) == kZoscOk &&
        static_cast<uint32_t>(current) == entries[i].value) {
      if (!PlayEntry(i, entries[i].toneIndex)) return;
    }
    ++nextEntry_;
  }
}

zoscResult zoscContainerVoice::ProcessRandom() {
  const uint32_t mode = list_->words[1];
  if (mode > 3) return kZoscBadRecord;
  const auto* entries = static_cast<const zoscToneRandomEntry*>(list_->entries);
  const uint32_t count = EntryCount();
  const uint32_t bankId = static_cast<uint32_t>(Bank() != nullptr ? Bank()->GetOwnerId() : -1);
  const uint32_t tone = static_cast<uint32_t>(record_->toneIndex);
  bool marked[kChildren] = {};
  float probability[kChildren] = {};
  while (nextEntry_ < count) {
    const uint32_t g = nextEntry_;
    if (mode != 0 && g == 0) {
      if (player_ == nullptr) {
        player_ = zoscGetDefaultPlayer();
        defaultPlayer_ = player_ != nullptr;
      }
      if (player_ == nullptr) return kZoscOutOfMemory;
      player_->PrepareHistory(bankId, tone);
    }
    if (mode == 1 || mode == 2) {
      bool all = true;
      for (uint32_t i = 0; i < count; ++i) {
        marked[i] = player_->IsInHistory(bankId, tone, entries[i].historyBit);
        all = all && marked[i];
      }
      if (all) {
        std::fill(marked, marked + count, false);
        player_->SetHistory(bankId, tone, 0, true);
      }
      zoscRandomWeights(entries, count, marked, probability);
      if (std::all_of(probability, probability + count, [](float p) { return p == 0.0f; })) {
        std::fill(marked, marked + count, false);
        player_->SetHistory(bankId, tone, 0, true);
        zoscRandomWeights(entries, count, marked, probability);
      }
    } else if (mode == 3) {
      bool all = true;
      for (uint32_t i = 0; i < count; ++i) all = all && player_->IsInHistory(bankId, tone, entries[i].historyBit);
      if (all) player_->SetHistory(bankId, tone, 0, true);
    }
    bool start = false;
    const uint32_t bit = entries[g].historyBit;
    switch (mode) {
      case 0: start = ContainerChancePasses(entries[g].chance); break;
      case 1:
      case 2:
        if (!player_->IsInHistory(bankId, tone, bit) && ContainerChancePasses(probability[g])) {
          if (mode == 1) player_->SetHistory(bankId, tone, 0, true);
          player_->SetHistory(bankId, tone, bit, false);
          start = true;
        }
        break;
      default:
        if (!player_->IsInHistory(bankId, tone, bit)) {
          player_->SetHistory(bankId, tone, bit, false);
          start = true;
        }
        break;
    }
    if (start) {
      if (PlayEntry(g, entries[g].toneIndex)) nextEntry_ = count;
      return kZoscOk;
    }
    ++nextEntry_;
  }
  return kZoscOk;
}

zoscResult zoscContainerVoice::ProcessEntries() {
  if (list_ == nullptr || list_->entries == nullptr) return kZoscOk;
  switch (record_->type) {
    case kZoscToneSequence: ProcessSequence(); return kZoscOk;
    case kZoscToneSwitch: ProcessSwitch(); return kZoscOk;
    case kZoscToneRandom: return ProcessRandom();
    default: return kZoscOk;
  }
}

void zoscContainerVoice::FanOut() {
  uint32_t bits = changedBits_;
  if (fade_.mode != kFadeNone) bits |= kContainerBitVolume;
  if (IsDirty()) {
    SetDirty(false);
    bits = kContainerAllBits;
  }
  const uint32_t count = EntryCount();
  if (bits != 0) {
    for (uint32_t i = 0; i < count; ++i) {
      if (children_[i] != nullptr) SendSettings(children_[i], bits);
    }
  }
  for (uint32_t e = 0; e < extCount_; ++e) {
    ExtParam& param = ext_[e];
    if (!param.pending) continue;
    bool delivered = false;
    for (uint32_t i = 0; i < count; ++i) {
      zoscVoice* child = children_[i];
      if (child == nullptr || !child->IsSounding()) continue;
      if (param.type == 0) {
        float number = 0.0f;
        std::memcpy(&number, &param.value, 4);
        child->SetExtParamFloat(param.id, number);
      } else if (param.type == 1) {
        child->SetExtParamInt(param.id, static_cast<int32_t>(param.value));
      } else if (param.type == 3) {
        child->SetExtParamByte(param.id, static_cast<uint8_t>(param.value));
      } else {
        continue;
      }
      delivered = true;
    }
    if (delivered) param.pending = false;
  }
  struct Array {
    float* values;
    bool* changed;
    zoscResult (zoscVoice::*set)(uint32_t, float);
  };
  const Array arrays[] = {{speakerGain_, &speakerGainChanged_, &zoscVoice::SetSpeakerGain},
                          {speakerLowPass_, &speakerLowPassChanged_, &zoscVoice::SetSpeakerLowPass},
                          {speakerHighPass_, &speakerHighPassChanged_, &zoscVoice::SetSpeakerHighPass}};
  for (const Array& array : arrays) {
    if (!*array.changed) continue;
    for (uint32_t i = 0; i < count; ++i) {
      if (children_[i] == nullptr) continue;
      for (uint32_t s = 0; s < kSpeakers; ++s) (children_[i]->*array.set)(s, array.values[s]);
    }
    *array.changed = false;
  }
}

void zoscContainerVoice::CollectChildren() {
  bool alive = false;
  for (zoscVoice*& child : children_) {
    if (child == nullptr) continue;
    if (child->IsFinished()) {
      child->DropReference();
      child = nullptr;
      continue;
    }
    alive = true;
    if (!child->IsSounding()) child->Release();
  }
  childrenAlive_ = alive;
  // An entry still waiting for its predecessor's child keeps the voice
  // active; otherwise a voice without children has nothing left to do.
  if (!alive && nextEntry_ >= EntryCount()) active_ = false;
}

zoscResult zoscContainerVoice::Update() {
  zoscToneOwner* bank = Bank();
  if (!started_) {
    if (bank != nullptr) bank->OnToneJoined(this, -1);
    started_ = true;
  }
  if (player_ != nullptr && !defaultPlayer_) player_->ApplyPending(this, playerSlot_);
  // Fade step: fades in and out move the level offset, a ramp moves the
  // own volume.
  if (fade_.ticksLeft > 0) {
    fade_.ticksLeft -= 1;
    fade_.position = fade_.ticksLeft == 0 ? fade_.target : fade_.position + fade_.step;
    if (fade_.mode == kFadeIn || fade_.mode == kFadeOut) {
      fade_.offsetDb = zoscGainToDb(fade_.position, fade_.curve);
      if (fade_.mode == kFadeOut && fade_.ticksLeft == 0) {
        prepared_ = false;
        active_ = false;
        stopMode_ = true;
      }
    } else if (fade_.mode == kFadeRamp) {
      block_.SetValue(0, 0, fade_.position);
      fade_.offsetDb = 0.0f;
    }
    if (fade_.ticksLeft == 0) fade_.mode = kFadeNone;
  }
  block_.Update();
  changedBits_ = block_.GetChangedBits();
  if (active_) {
    activeTicks_ += 1;
    // A refused list ends the update here, every tick, starting nothing.
    if (const zoscResult result = ProcessEntries(); result != kZoscOk) return result;
  }
  FanOut();
  if (!active_ && wasActive_) {
    for (uint32_t i = 0; i < kChildren; ++i) {
      zoscVoice* child = children_[i];
      if (child == nullptr) continue;
      if (stopMode_) {
        child->Stop(0, 0);
      } else {
        child->KeyOff(0, 0);
      }
    }
    wasActive_ = false;
  }
  CollectChildren();
  if (!active_ && wasActive_) ended_ = true;
  if (active_ && !wasActive_) wasActive_ = true;
  if (endRequested_ && !active_ && !prepared_ && !childrenAlive_ && !finished_) {
    ended_ = true;
    if (bank != nullptr && started_) bank->OnToneLeft(this, -1);
    if (player_ != nullptr && !defaultPlayer_) player_->DetachVoice(this, playerSlot_);
    player_ = nullptr;
    defaultPlayer_ = false;
    finished_ = true;
  }
  return kZoscOk;
}
