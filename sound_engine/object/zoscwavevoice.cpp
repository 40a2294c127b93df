#include "object/zoscwavevoice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "object/zoscchannelmap.h"
#include "object/zosceffectslot.h"
#include "object/zoscengine.h"
#include "object/zoscengineobjects.h"
#include "object/zoscgameparams.h"
#include "object/zoscglobals.h"
#include "object/zoscgraph.h"
#include "object/zoscgroup.h"
#include "object/zoscplayer.h"
#include "object/zoscrandomizer.h"
#include "object/zoscspeakerset.h"

namespace {

constexpr uint32_t kWaveAllBits = 0xFFFFFFFFu;
constexpr uint32_t kWavePauseRow = 16;
constexpr uint32_t kWaveMuteRow = 17;

uint32_t WaveWord(const uint8_t* value, uint32_t size, uint32_t index) {
  uint32_t word = 0;
  if (value != nullptr && size >= (index + 1) * 4) std::memcpy(&word, value + index * 4, 4);
  return word;
}

float WaveFloat(const uint8_t* value, uint32_t size, uint32_t index) {
  const uint32_t word = WaveWord(value, size, index);
  float number = 0.0f;
  std::memcpy(&number, &word, 4);
  return number;
}

void* WavePointer(const uint8_t* value, uint32_t size, uint32_t index) {
  void* pointer = nullptr;
  if (value != nullptr && size >= (index + 1) * sizeof(void*)) {
    std::memcpy(&pointer, value + index * sizeof(void*), sizeof(void*));
  }
  return pointer;
}

template <typename T>
T* WaveFind(int list, int32_t id) {
  return dynamic_cast<T*>(zoscFindByIdUnlocked(list, id));
}

}  // namespace

zoscWaveVoice::zoscWaveVoice() = default;

zoscWaveVoice::~zoscWaveVoice() {
  for (zoscEffectSlot*& slot : effects_) {
    if (slot != nullptr) slot->DropReference();
    slot = nullptr;
  }
}

int32_t zoscWaveVoice::MsToTicks(float ms) {
  const uint32_t period = zoscGetPeriodMicroseconds();
  if (period == 0) return 0;
  return static_cast<int32_t>(ms * 1000.0f / static_cast<float>(period));
}

float zoscWaveVoice::FilterCutoff(float value) { return zoscNormToCutoff(value); }

const zoscVariation& zoscWaveVoice::Variation() const {
  static const zoscVariation kNone{};
  if (record_ == nullptr || record_->variation == nullptr) return kNone;
  return *static_cast<const zoscVariation*>(record_->variation);
}

zoscToneOwner* zoscWaveVoice::Bank() const {
  return record_ != nullptr ? static_cast<zoscToneOwner*>(record_->owningBank) : nullptr;
}

void zoscWaveVoice::Bind(const zoscToneDesc* record, zoscVoicePlayer* player, uint32_t flags) {
  record_ = record;
  if (record != nullptr) zoscObject::Bind(record->name, Id(), nullptr, 0);
  player_ = player;
  if (player != nullptr && player->IsPrepared()) {
    zoscVoicePlayerFormat info;
    if (player->GetInfo(&info) == kZoscOk) looping_ = info.loopEnd != 0;
  }
  if (record != nullptr && record->loopMode != 0) looping_ = record->loopMode == 2;
  flags_ = flags;
  firstCollectionDone_ = false;
}

void zoscWaveVoice::SetContributor(uint32_t row, uint32_t contributor, float value) {
  block_.SetValue(row, contributor, value);
}

zoscGroup* zoscWaveVoice::MasterGroup() {
  if (masterGroup_ == nullptr) {
    masterGroup_ = dynamic_cast<zoscGroup*>(zoscFindByName(kZoscListGroups, "System_MasterGroup"));
  }
  return masterGroup_;
}

// Client requests.

void zoscWaveVoice::KeyOn(int32_t fadeMs, uint32_t curve) {
  if (keyOnRequested_ || playerReleased_) return;
  lastError_ = 0;
  const int32_t ticks = MsToTicks(static_cast<float>(fadeMs));
  if (fadeMs != 0 && fade_.mode == kFadeNone && ticks > 0) {
    fade_.position = 0.0f;
    fade_.target = 1.0f;
    fade_.ticksLeft = static_cast<uint32_t>(ticks);
    fade_.mode = kFadeIn;
    fade_.curve = curve;
    fade_.step = 1.0f / static_cast<float>(ticks);
    fade_.levelDb = zoscGainToDb(0.0f, curve);
  } else if (fade_.mode == kFadeNone) {
    fade_.levelDb = 0.0f;  // a key-on after a finished fade-out is heard again
  }
  // A voice keyed on again after a stop can be keyed off again.
  stopMode_ = false;
  stopAfterRelease_ = false;
  keyOnRequested_ = true;
  keyedOnOnce_ = true;
}

void zoscWaveVoice::End(int32_t fadeMs, uint32_t curve, bool stop) {
  if (!keyOnRequested_ && !playerReleased_) {
    prepareRequested_ = false;
    return;
  }
  if (stopMode_ && !stop) return;
  if (playerReleased_ && !stop && fade_.mode == kFadeNone) {
    if (fadeMs != 0 && player_ != nullptr && !player_->IsReleased()) player_->SetRelease(fadeMs);
    return;
  }
  const int32_t ticks = MsToTicks(static_cast<float>(fadeMs));
  if (fadeMs != 0 && ticks > 0) {
    const float start = fade_.mode == kFadeNone || fade_.mode == kFadeRamp ? 1.0f : fade_.position;
    fade_.position = start;
    fade_.target = 0.0f;
    fade_.ticksLeft = static_cast<uint32_t>(ticks);
    fade_.mode = kFadeOut;
    fade_.curve = curve;
    fade_.step = -start / static_cast<float>(ticks);
    stopMode_ = stop;
    return;
  }
  prepareRequested_ = false;
  keyOnRequested_ = false;
  stopMode_ = stop;
}

void zoscWaveVoice::Stop(int32_t fadeMs, uint32_t curve) {
  End(fadeMs, curve, true);
  stopAfterRelease_ = true;
}

void zoscWaveVoice::Prepare() {
  if (!keyOnRequested_) prepareRequested_ = true;
}

bool zoscWaveVoice::IsSounding() const { return started_ || playerPlayingSeen_; }

bool zoscWaveVoice::IsReady() const { return player_ != nullptr && (player_->IsDataReady() || player_->IsPlaying()); }

bool zoscWaveVoice::IsLoading() const {
  return player_ != nullptr && !player_->IsDataReady() && !player_->IsPlaying() && lastError_ == 0;
}

void zoscWaveVoice::SetPause(bool pause) { block_.SetOwnFlag(kWavePauseRow, pause); }

void zoscWaveVoice::SetMute(bool mute) { block_.SetOwnFlag(kWaveMuteRow, mute); }

void zoscWaveVoice::SetVolume(float db, uint32_t fadeMs) {
  const int32_t ticks = MsToTicks(static_cast<float>(fadeMs));
  if (fadeMs != 0 && fade_.mode != kFadeOut && ticks > 0) {
    const float start = fade_.mode == kFadeIn ? zoscGainToDb(fade_.position, fade_.curve) : block_.Value(0, 0);
    fade_.position = start;
    fade_.target = db;
    fade_.ticksLeft = static_cast<uint32_t>(ticks);
    fade_.mode = kFadeRamp;
    fade_.step = (db - start) / static_cast<float>(ticks);
    return;
  }
  SetContributor(0, 0, db);
}

void zoscWaveVoice::SetPan(float value) {
  if (record_ != nullptr && record_->panLock != 0) return;
  SetContributor(1, 0, value);
}

void zoscWaveVoice::SetPitch(float cents) { SetContributor(2, 0, cents); }

void zoscWaveVoice::SetLowPass(float value) {
  lowPassGlide_.current = block_.Value(3, 0);
  lowPassGlide_.target = value;
  lowPassGlide_.active = true;
}

void zoscWaveVoice::SetHighPass(float value) {
  highPassGlide_.current = block_.Value(4, 0);
  highPassGlide_.target = value;
  highPassGlide_.active = true;
}

void zoscWaveVoice::SetPcur(int32_t ms) {
  cursorValue_ = ms;
  cursorUnit_ = 0;
  cursorPending_ = true;
}

void zoscWaveVoice::SetPcus(int32_t frames) {
  cursorValue_ = frames;
  cursorUnit_ = 1;
  cursorPending_ = true;
}

zoscResult zoscWaveVoice::SeekMs(int32_t ms) {
  positionSet_ = true;
  return player_ != nullptr ? player_->SeekMs(ms) : kZoscOk;
}

zoscResult zoscWaveVoice::SeekSamples(int32_t frame) {
  positionSet_ = true;
  return player_ != nullptr ? player_->SeekSamples(frame) : kZoscOk;
}

zoscResult zoscWaveVoice::GetPositionMs(uint32_t* out) {
  if (out != nullptr) *out = positionMsSeen_;
  return kZoscOk;
}

zoscResult zoscWaveVoice::GetPositionSamples(uint32_t* out) {
  return player_ != nullptr ? player_->GetPositionSamples(out) : kZoscOk;
}

zoscResult zoscWaveVoice::GetElapsedMs(int32_t* out) {
  return player_ != nullptr ? player_->GetElapsedMs(out) : kZoscOk;
}

zoscResult zoscWaveVoice::GetLengthMs(int32_t* out) {
  if (out == nullptr) return kZoscNullPointer;
  if (record_ != nullptr && record_->fixedFrames != 0 && record_->fixedRate != 0) {
    *out = static_cast<int32_t>(1000.0f / static_cast<float>(record_->fixedRate) *
                                static_cast<float>(record_->fixedFrames));
    return kZoscOk;
  }
  zoscVoicePlayerFormat info;
  if (player_ == nullptr || !player_->IsCreated() || player_->GetInfo(&info) != kZoscOk || info.sampleRate == 0) {
    *out = 0;
    return 0x80000023;
  }
  *out = static_cast<int32_t>(1000.0f / static_cast<float>(info.sampleRate) * static_cast<float>(info.frames));
  return kZoscOk;
}

zoscResult zoscWaveVoice::GetChannelLevel(uint32_t channel, int16_t* out) {
  return player_ != nullptr ? player_->GetChannelLevel(channel, out) : kZoscOk;
}

zoscResult zoscWaveVoice::GetUserFloat(uint32_t index, float* out) {
  if (out == nullptr) return kZoscNullPointer;
  if (index < 8) {
    if (record_ == nullptr) {
      *out = 0.0f;
      return kZoscOk;
    }
    if (zoscGetEngineValue() == 32) {
      if (index >= 4) return kZoscOutOfRange;
      std::memcpy(out, &record_->userWords[index], 4);
      return kZoscOk;
    }
    int32_t value = 0;
    GetUserInt(index, &value);
    *out = static_cast<float>(value);
    return kZoscOk;
  }
  if (index == 256 || index == 257) {
    const zoscGraph* graph = record_ != nullptr && record_->attenuationGraph != -1
                                 ? WaveFind<zoscGraph>(kZoscListGraphs, record_->attenuationGraph)
                                 : nullptr;
    if (index == 257 && record_ != nullptr && record_->maximumDistance > 0.0f) {
      *out = record_->maximumDistance;
      return kZoscOk;
    }
    if (graph == nullptr) {
      *out = 0.0f;
      return kZoscNotFound;
    }
    *out = index == 256 ? graph->GetValueB() : graph->GetValueA();
    return kZoscOk;
  }
  return kZoscOutOfRange;
}

zoscResult zoscWaveVoice::GetUserInt(uint32_t index, int32_t* out) {
  if (out == nullptr) return kZoscNullPointer;
  if (index > 7) return kZoscOutOfRange;
  const uint32_t* words = record_ != nullptr ? record_->userWords : nullptr;
  if (zoscGetEngineValue() == 32) {
    if (index >= 4) return kZoscOutOfRange;
    *out = words != nullptr ? static_cast<int32_t>(words[index]) : 0;
    return kZoscOk;
  }
  const uint32_t word = words != nullptr ? words[index % 4] : 0;
  *out = static_cast<int16_t>(index < 4 ? word & 0xFFFFu : word >> 16);
  return kZoscOk;
}

zoscResult zoscWaveVoice::GetUserIntUnsigned(uint32_t index, uint32_t* out) {
  if (out == nullptr) return kZoscNullPointer;
  if (index > 7) return kZoscOutOfRange;
  const uint32_t* words = record_ != nullptr ? record_->userWords : nullptr;
  if (zoscGetEngineValue() == 32) {
    if (index >= 4) return kZoscOutOfRange;
    *out = words != nullptr ? words[index] : 0;
    return kZoscOk;
  }
  const uint32_t word = words != nullptr ? words[index % 4] : 0;
  *out = index < 4 ? static_cast<uint32_t>(static_cast<int16_t>(word & 0xFFFFu)) : word >> 16;
  return kZoscOk;
}

zoscResult zoscWaveVoice::AddGroup(zoscGroup* group) {
  if (group == nullptr) return kZoscNullPointer;
  if (groupCount_ >= kMaxGroups) return kZoscUnsupported;
  const uint32_t bit = 1u << groupCount_;
  groups_[groupCount_++] = group;
  group->OnVoiceJoined(this);
  attachedMask_ |= bit;
  if (started_) {
    group->OnVoiceStarted(this);
    startedMask_ |= bit;
  }
  return kZoscOk;
}

void zoscWaveVoice::SetSmcbCallback(zoscVoiceRelay relay, void* owner) {
  markerCallback_ = relay;
  markerUser_ = owner;
}

zoscResult zoscWaveVoice::SetAfcbCallback(zoscVoiceSampleTapFn function, void* user) {
  return player_ != nullptr ? player_->SetAfcbCallback(function, user) : kZoscOk;
}
zoscResult zoscWaveVoice::SetPacbCallback(zoscVoiceSampleTapFn function, void* user) {
  return player_ != nullptr ? player_->SetPacbCallback(function, user) : kZoscOk;
}
zoscResult zoscWaveVoice::SetOacbCallback(zoscVoiceSampleTapFn function, void* user) {
  return player_ != nullptr ? player_->SetOacbCallback(function, user) : kZoscOk;
}

zoscResult zoscWaveVoice::AttachPlayer(zoscPlayer* player, uint32_t slot) {
  // A player the voice already attached itself to is let go in the next
  // update, so that it can finish; the new one is attached there too.
  if (playerAttached_ && player3d_ != nullptr && player3d_ != player && replacedPlayer_ == nullptr) {
    replacedPlayer_ = player3d_;
    replacedSlot_ = playerSlot_;
  }
  if (player3d_ != player) playerAttached_ = false;
  player3d_ = player;
  playerSlot_ = slot;
  return kZoscOk;
}

zoscResult zoscWaveVoice::SetRegisterByte(uint32_t reg, uint8_t value) {
  return player_ != nullptr ? player_->WriteRegister(reg, &value, 1) : kZoscOk;
}
zoscResult zoscWaveVoice::SetRegisterInt(uint32_t reg, int32_t value) {
  return player_ != nullptr ? player_->WriteRegister(reg, &value, 4) : kZoscOk;
}
zoscResult zoscWaveVoice::SetRegisterFloat(uint32_t reg, float value) {
  return player_ != nullptr ? player_->WriteRegister(reg, &value, 4) : kZoscOk;
}

zoscResult zoscWaveVoice::SetSpeakerGain(uint32_t speaker, float db) {
  if (speaker >= kSpeakers) return kZoscOutOfRange;
  speakerGains_[speaker] = zoscDbToGain(db);
  panChanged_ = true;
  return kZoscOk;
}

zoscResult zoscWaveVoice::SetSpeakerLowPass(uint32_t speaker, float value) {
  if (speaker >= kSpeakers) return kZoscOutOfRange;
  speakerLowPass_[speaker] = value;
  speakerLowPassChanged_ = true;
  return kZoscOk;
}

zoscResult zoscWaveVoice::SetSpeakerHighPass(uint32_t speaker, float value) {
  if (speaker >= kSpeakers) return kZoscOutOfRange;
  speakerHighPass_[speaker] = value;
  speakerHighPassChanged_ = true;
  return kZoscOk;
}

zoscResult zoscWaveVoice::SetSendVolume(uint32_t busId, float db) {
  bool known = false;
  for (uint32_t i = 0; record_ != nullptr && record_->sends != nullptr && i < record_->sendCount; ++i) {
    if (record_->sends[i].bus == busId) known = true;
  }
  if (!known) return kZoscOutOfRange;
  for (uint32_t i = 0; i < overrideCount_; ++i) {
    if (overrides_[i].busId == busId) {
      overrides_[i].db = db;
      sendVolumesChanged_ = true;
      return kZoscOk;
    }
  }
  if (overrideCount_ >= kSendOverrides) return kZoscTableFull;
  overrides_[overrideCount_++] = {busId, db};
  sendVolumesChanged_ = true;
  return kZoscOk;
}

zoscResult zoscWaveVoice::SetAttenuation(uint32_t graphId) {
  zoscGraph* graph = WaveFind<zoscGraph>(kZoscListGraphs, static_cast<int32_t>(graphId));
  if (graph == nullptr) return kZoscOutOfRange;
  attenuation_ = graph;
  evaluated3d_ = false;
  return kZoscOk;
}

zoscResult zoscWaveVoice::Refresh3D() {
  evaluated3d_ = false;
  return kZoscOk;
}

zoscResult zoscWaveVoice::SetNeedsPlayer(bool needs) {
  needsPlayer_ = needs;
  return kZoscOk;
}

float zoscWaveVoice::GetLevelDb() const { return started_ ? volumeDb_ : zoscGetFloorDb(); }

int32_t zoscWaveVoice::GetPriority() const {
  if (record_ == nullptr || record_->priority >= 5) return 2;
  return static_cast<int32_t>(record_->priority);
}

zoscResult zoscWaveVoice::GetBankName(const char** out) {
  if (out == nullptr) return kZoscNullPointer;
  *out = Bank() != nullptr ? Bank()->GetOwnerName() : nullptr;
  return kZoscOk;
}

int32_t zoscWaveVoice::GetBankId() const { return Bank() != nullptr ? Bank()->GetOwnerId() : -1; }

zoscResult zoscWaveVoice::GetEffect(uint32_t index, zoscEffectSlot** out) {
  if (index >= kInsertEffects) return kZoscOutOfRange;
  if (effects_[index] == nullptr) return kZoscNotFound;
  if (out != nullptr) *out = effects_[index];
  return kZoscOk;
}

zoscResult zoscWaveVoice::SetEffectParamByte(uint32_t index, uint32_t offset, uint8_t value) {
  if (index >= kInsertEffects) return kZoscOutOfRange;
  if (effects_[index] == nullptr) return kZoscNotFound;
  return effects_[index]->SetParamByte(offset, value);
}

zoscResult zoscWaveVoice::SetEffectParamInt(uint32_t index, uint32_t offset, int32_t value) {
  if (index >= kInsertEffects) return kZoscOutOfRange;
  if (effects_[index] == nullptr) return kZoscNotFound;
  return effects_[index]->SetParamInt(offset, value);
}

zoscResult zoscWaveVoice::SetEffectParamFloat(uint32_t index, uint32_t offset, float value) {
  if (index >= kInsertEffects) return kZoscOutOfRange;
  if (effects_[index] == nullptr) return kZoscNotFound;
  return effects_[index]->SetParamFloat(offset, value);
}

void zoscWaveVoice::SetSgps(int32_t value) {
  if (static_cast<uint32_t>(value) == gameInput_) return;
  gameInput_ = static_cast<uint32_t>(value);
  reevaluate_ = true;
}

zoscResult zoscWaveVoice::GetInfo(void* out) {
  if (out == nullptr) return kZoscNullPointer;
  auto* info = static_cast<zoscVoiceInfo*>(out);
  const float recordPan = record_ != nullptr ? record_->pan : 0.0f;
  const float recordLowPass = record_ != nullptr ? record_->lowPass : 1.0f;
  const float recordHighPass = record_ != nullptr ? record_->highPass : 1.0f;
  info->volumeDb = volumeDb_;
  info->pan = block_.Total(1) + recordPan;
  info->pitch = block_.Total(2);
  info->lowPass = std::min(block_.Total(3), 0.0f) + recordLowPass;
  info->highPass = std::min(block_.Total(4), 0.0f) + recordHighPass;
  info->playerId = player3d_ != nullptr ? player3d_->Id() : -1;
  info->voiceId = Id();
  info->started = started_ ? 1 : 0;
  info->playerState = playerState_;
  info->last = -1;
  infoChanged_ = false;
  return kZoscOk;
}

zoscResult zoscWaveVoice::OnCommand(uint32_t code, const uint8_t* value, uint32_t size) {
  const auto word = [&](uint32_t i) { return WaveWord(value, size, i); };
  const auto number = [&](uint32_t i) { return WaveFloat(value, size, i); };
  switch (code) {
    case zoscFourCC("rele"):
      KeyOff(0, 0);
      Release();
      return kZoscOk;
    case zoscFourCC("kyon"): KeyOn(static_cast<int32_t>(word(0)), word(1)); return kZoscOk;
    case zoscFourCC("kyof"): KeyOff(static_cast<int32_t>(word(0)), word(1)); return kZoscOk;
    case zoscFourCC("stop"): Stop(static_cast<int32_t>(word(0)), word(1)); return kZoscOk;
    case zoscFourCC("paus"): SetPause((word(0) & 0xFFu) != 0); return kZoscOk;
    case zoscFourCC("mute"): SetMute((word(0) & 0xFFu) != 0); return kZoscOk;
    case zoscFourCC("volu"): SetVolume(number(0), word(1)); return kZoscOk;
    case zoscFourCC("pan "): SetPan(number(0)); return kZoscOk;
    case zoscFourCC("pitc"): SetPitch(number(0)); return kZoscOk;
    case zoscFourCC("lpfi"): SetLowPass(number(0)); return kZoscOk;
    case zoscFourCC("hpfi"): SetHighPass(number(0)); return kZoscOk;
    case zoscFourCC("pcur"): SetPcur(static_cast<int32_t>(word(0))); return kZoscOk;
    case zoscFourCC("pcus"): SetPcus(static_cast<int32_t>(word(0))); return kZoscOk;
    case zoscFourCC("agrp"):
      return AddGroup(dynamic_cast<zoscGroup*>(static_cast<zoscObject*>(WavePointer(value, size, 0))));
    case zoscFourCC("smcb"):
      SetSmcbCallback(reinterpret_cast<zoscVoiceRelay>(WavePointer(value, size, 0)), WavePointer(value, size, 1));
      return kZoscOk;
    case zoscFourCC("afcb"):
      return SetAfcbCallback(reinterpret_cast<zoscVoiceSampleTapFn>(WavePointer(value, size, 0)),
                             WavePointer(value, size, 1));
    case zoscFourCC("pacb"):
      return SetPacbCallback(reinterpret_cast<zoscVoiceSampleTapFn>(WavePointer(value, size, 0)),
                             WavePointer(value, size, 1));
    case zoscFourCC("oacb"):
      return SetOacbCallback(reinterpret_cast<zoscVoiceSampleTapFn>(WavePointer(value, size, 0)),
                             WavePointer(value, size, 1));
    case zoscFourCC("actr"): SetActr(static_cast<int32_t>(word(0))); return kZoscOk;
    case zoscFourCC("aply"):
      return AttachPlayer(dynamic_cast<zoscPlayer*>(static_cast<zoscObject*>(WavePointer(value, size, 0))), 0);
    case zoscFourCC("srgc"): return SetRegisterByte(word(0), static_cast<uint8_t>(word(1)));
    case zoscFourCC("srgl"): return SetRegisterInt(word(0), static_cast<int32_t>(word(1)));
    case zoscFourCC("srgf"): return SetRegisterFloat(word(0), number(1));
    case zoscFourCC("sfpc"):
    case zoscFourCC("sfpl"):
    case zoscFourCC("sfpf"): return kZoscRefused;
    case zoscFourCC("spkg"): return SetSpeakerGain(word(0), number(1));
    case zoscFourCC("slpf"): return SetSpeakerLowPass(word(0), number(1));
    case zoscFourCC("shpf"): return SetSpeakerHighPass(word(0), number(1));
    case zoscFourCC("ssbv"): return SetSendVolume(word(0), number(1));
    case zoscFourCC("sags"): return SetAttenuation(word(0));
    case zoscFourCC("sas "): return Refresh3D();
    case zoscFourCC("sgps"): SetSgps(static_cast<int32_t>(word(0))); return kZoscOk;
    case zoscFourCC("stgs"): return SetStgs(word(0));
    default: return zoscObject::OnCommand(code, value, size);
  }
}

// The update.

void zoscWaveVoice::Attach() {
  if (zoscGroup* master = MasterGroup(); master != nullptr) {
    master->OnVoiceJoined(this);
    masterJoined_ = true;
  }
  // A record that lists more groups than the voice holds joins the first
  // ones that exist.
  for (uint32_t i = 0; record_->groups != nullptr && i < record_->groupCount && groupCount_ < kMaxGroups; ++i) {
    zoscGroup* group = WaveFind<zoscGroup>(kZoscListGroups, static_cast<int32_t>(record_->groups[i]));
    if (group == nullptr || group == masterGroup_) continue;
    const uint32_t bit = 1u << groupCount_;
    groups_[groupCount_++] = group;
    group->OnVoiceJoined(this);
    attachedMask_ |= bit;
  }
  if (zoscToneOwner* bank = Bank(); bank != nullptr) bank->OnToneJoined(this, ReportedToneIndex());
  defaultPlayer_ = zoscGetDefaultPlayer();
  if (defaultPlayer_ != nullptr) defaultPlayer_->AttachVoice(this, 0);
  linksAttached_ = true;
}

int32_t zoscWaveVoice::ReportedToneIndex() const {
  if ((flags_ & kFlagAnonymousTone) != 0 || record_ == nullptr) return -1;
  return record_->toneIndex;
}

bool zoscWaveVoice::StartChecks() {
  if (masterGroup_ != nullptr && !masterGroup_->CanStart(this)) return false;
  for (uint32_t i = 0; i < groupCount_; ++i) {
    if (!groups_[i]->CanStart(this)) return false;
  }
  if (zoscToneOwner* bank = Bank(); bank != nullptr && !bank->CanStartTone(this, ReportedToneIndex())) return false;
  if (player3d_ != nullptr && !player3d_->CanStart(this, playerSlot_)) return false;
  if (defaultPlayer_ != nullptr && !defaultPlayer_->CanStart(this, 0)) return false;
  return true;
}

void zoscWaveVoice::Start() {
  if (masterGroup_ != nullptr && masterJoined_) {
    masterGroup_->OnVoiceStarted(this);
    masterStarted_ = true;
  }
  for (uint32_t i = 0; i < groupCount_; ++i) {
    if ((startedMask_ & (1u << i)) != 0) continue;
    groups_[i]->OnVoiceStarted(this);
    startedMask_ |= 1u << i;
  }
  if (zoscToneOwner* bank = Bank(); bank != nullptr) bank->OnToneStarted(this, ReportedToneIndex());
  // The players hand over their "actr" values: the shared default player
  // first, so that the voice's own player decides, and a controller number
  // given to the voice itself stays when neither player has one.
  const int32_t ownActr = actr_;
  if (defaultPlayer_ != nullptr) defaultPlayer_->OnVoiceStarted(this);
  if (player3d_ != nullptr) player3d_->OnVoiceStarted(this);
  if (actr_ == 0) actr_ = ownActr;
  // The record's objects, resolved in the engine's lists: -1 keeps what the
  // voice has, an id not found leaves the feature off.
  if (record_->randomizer != -1) {
    const zoscRandomizer* randomizer = WaveFind<zoscRandomizer>(kZoscListRandomizers, record_->randomizer);
    if (randomizer != nullptr && record_->variation != nullptr) {
      randomizer->Generate(static_cast<zoscVariation*>(record_->variation));
    }
  }
  if (record_->channelMap != -1) channelMap_ = WaveFind<zoscChannelMap>(kZoscListChannelMaps, record_->channelMap);
  if (record_->speakerSet != -1) speakerSet_ = WaveFind<zoscSpeakerSet>(kZoscListSpeakerSets, record_->speakerSet);
  if (record_->attenuationGraph != -1) {
    attenuation_ = WaveFind<zoscGraph>(kZoscListGraphs, record_->attenuationGraph);
  }
  for (uint32_t i = 0; i < kInsertEffects; ++i) {
    if (record_->effectCurveGraphs[i] != -1) {
      effectGraphs_[i] = WaveFind<zoscGraph>(kZoscListGraphsType8, record_->effectCurveGraphs[i]);
    }
  }
  if (record_->directivity != -1) directivity_ = WaveFind<zoscRmic>(kZoscListRmicTables, record_->directivity);
  if (record_->gameParameterGraph != -1) {
    ResolveGameParameters(WaveFind<zoscGraph>(kZoscListTpcGraphs, record_->gameParameterGraph));
  }
  active_ = true;
  started_ = true;
}

void zoscWaveVoice::ResolveGameParameters(zoscGraph* graph) {
  gameGraph_ = graph;
  for (uint32_t j = 0; j < kGameParameterVariables; ++j) {
    gameVariables_[j] = nullptr;
    if (graph == nullptr || j >= graph->GetRowCount()) continue;
    gameVariables_[j] =
        WaveFind<zoscGameParameterSet>(kZoscListParameterSets, static_cast<int32_t>(graph->GetRowTarget(j)));
  }
  reevaluate_ = graph != nullptr;
}

void zoscWaveVoice::Stopped() {
  if (masterGroup_ != nullptr && masterStarted_) {
    masterGroup_->OnVoiceStopped(this);
    masterStarted_ = false;
  }
  for (uint32_t i = 0; i < groupCount_; ++i) {
    if ((startedMask_ & (1u << i)) == 0) continue;
    groups_[i]->OnVoiceStopped(this);
    startedMask_ &= ~(1u << i);
  }
  if (zoscToneOwner* bank = Bank(); bank != nullptr) bank->OnToneStopped(this, ReportedToneIndex());
  if (player3d_ != nullptr) player3d_->OnVoiceStopped(this);
  if (defaultPlayer_ != nullptr) defaultPlayer_->OnVoiceStopped(this);
  fade_.mode = kFadeNone;
  fade_.ticksLeft = 0;
  block_.SetOwnFlag(kWavePauseRow, false);
  infoChanged_ = true;
  started_ = false;
  stopReported_ = true;
}

void zoscWaveVoice::Detach() {
  if (linksAttached_) {
    if (masterGroup_ != nullptr && masterJoined_) masterGroup_->OnVoiceLeft(this);
    masterJoined_ = false;
    if (zoscToneOwner* bank = Bank(); bank != nullptr) bank->OnToneLeft(this, ReportedToneIndex());
    for (uint32_t i = 0; i < groupCount_; ++i) {
      if ((attachedMask_ & (1u << i)) == 0) continue;
      groups_[i]->OnVoiceLeft(this);
      attachedMask_ &= ~(1u << i);
    }
    if (player3d_ != nullptr && playerAttached_) player3d_->DetachVoice(this, 0);
    playerAttached_ = false;
    if (defaultPlayer_ != nullptr) defaultPlayer_->DetachVoice(this, 0);
    defaultPlayer_ = nullptr;
  }
  finished_ = true;
}

void zoscWaveVoice::Contributions(bool first) {
  uint32_t changed = 0;
  if (masterGroup_ != nullptr) changed |= masterGroup_->GetChangedBits();
  for (uint32_t i = 0; i < groupCount_; ++i) changed |= groups_[i]->GetChangedBits();
  zoscToneOwner* bank = Bank();
  if (bank != nullptr) changed |= bank->GetToneChangedBits();
  if (player3d_ != nullptr) changed |= player3d_->GetChangedBits();
  if (first) changed = kWaveAllBits;
  if (changed == 0) return;
  for (uint32_t row = 0; row <= 4; ++row) {
    if ((changed & (1u << row)) == 0) continue;
    block_.ResetContributor1(row);
    if (masterGroup_ != nullptr) block_.Accumulate(row, masterGroup_->GetParam(row));
    for (uint32_t i = 0; i < groupCount_; ++i) block_.Accumulate(row, groups_[i]->GetParam(row));
    if (bank != nullptr) block_.Accumulate(row, bank->GetToneParam(row));
    if (player3d_ != nullptr) block_.Accumulate(row, player3d_->GetParam(row));
    if (masterGroup_ == nullptr && groupCount_ == 0 && bank == nullptr && player3d_ == nullptr) {
      block_.Accumulate(row, row <= 2 ? 0.0f : 1.0f);
    }
  }
  for (uint32_t row = zoscParamBlock::kFirstFlagRow; row < zoscParamBlock::kRows; ++row) {
    if ((changed & (1u << row)) == 0) continue;
    bool any = masterGroup_ != nullptr && masterGroup_->GetFlag(row);
    for (uint32_t i = 0; i < groupCount_ && !any; ++i) any = groups_[i]->GetFlag(row);
    if (!any && bank != nullptr) any = bank->GetToneFlag(row);
    if (!any && player3d_ != nullptr) any = player3d_->GetFlag(row);
    block_.ClearInheritedFlag(row);
    block_.SetInheritedFlag(row, any);
  }
}

void zoscWaveVoice::StepGlide(Glide& glide, uint32_t row) {
  if (!glide.active) return;
  const float distance = glide.target - glide.current;
  if (std::fabs(distance) <= 0.1f + 1e-6f) {
    glide.current = glide.target;
    glide.active = false;
  } else {
    glide.current += distance > 0.0f ? 0.1f : -0.1f;
  }
  SetContributor(row, 0, glide.current);
}

void zoscWaveVoice::StepFade(bool* stepped) {
  if (fade_.ticksLeft == 0) return;
  *stepped = true;
  --fade_.ticksLeft;
  fade_.position = fade_.ticksLeft == 0 ? fade_.target : fade_.position + fade_.step;
  switch (fade_.mode) {
    case kFadeIn: fade_.levelDb = zoscGainToDb(fade_.position, fade_.curve); break;
    case kFadeOut:
      fade_.levelDb = zoscGainToDb(fade_.position, fade_.curve);
      if (fade_.ticksLeft == 0) {
        // Silent at its end: the voice is stopped, not keyed off.
        prepareRequested_ = false;
        keyOnRequested_ = false;
        stopMode_ = true;
      }
      break;
    case kFadeRamp:
      SetContributor(0, 0, fade_.position);
      fade_.levelDb = 0.0f;
      break;
    default: break;
  }
  if (fade_.ticksLeft == 0) fade_.mode = kFadeNone;
}

zoscResult zoscWaveVoice::Update() {
  if (record_ != nullptr && player_ != nullptr) {
    // 2. Attach once; a replaced player is let go, the new one attached.
    if (!linksAttached_) Attach();
    if (replacedPlayer_ != nullptr) {
      if (started_) replacedPlayer_->OnVoiceStopped(this);
      replacedPlayer_->DetachVoice(this, replacedSlot_);
      replacedPlayer_ = nullptr;
    }
    if (player3d_ != nullptr && !playerAttached_) {
      player3d_->AttachVoice(this, playerSlot_);
      playerAttached_ = true;
      if (started_) player3d_->OnVoiceStarted(this);
    }
    // 3. Steal and cull.
    if (started_ && keyOnRequested_) {
      bool kill = masterGroup_ != nullptr && masterGroup_->ShouldKill(this);
      for (uint32_t i = 0; i < groupCount_ && !kill; ++i) kill = groups_[i]->ShouldKill(this);
      if (!kill && Bank() != nullptr) kill = Bank()->ShouldKillTone(this, ReportedToneIndex());
      if (!kill && player3d_ != nullptr) kill = player3d_->ShouldKill(this, playerSlot_);
      if (!kill && defaultPlayer_ != nullptr) kill = defaultPlayer_->ShouldKill(this, 0);
      if (!kill && !looping_) {
        const float margin = zoscGetSecondFloorDb();
        auto culls = [&](const zoscGroup* g) { return g->CullsQuietVoices() && g->GetPeakDb() + margin > volumeDb_; };
        kill = masterGroup_ != nullptr && culls(masterGroup_);
        for (uint32_t i = 0; i < groupCount_ && !kill; ++i) kill = culls(groups_[i]);
      }
      if (kill) {
        stolen_ = true;
        prepareRequested_ = false;
        keyOnRequested_ = false;
        stopMode_ = record_->killMode == 0;
      }
    }
    // 4. Virtual while inaudible.
    if (started_ && keyOnRequested_ && record_->virtualWhenInaudible != 0 && masterGroup_ != nullptr) {
      const float peak = masterGroup_->GetPeakDb();
      const float floor = zoscGetFloorDb();
      const float margin = zoscGetSecondFloorDb();
      if (virtual_ && volumeDb_ > floor && peak + margin <= volumeDb_) {
        virtual_ = false;
        SetPause(false);
      } else if (!virtual_ && (volumeDb_ <= floor || peak + margin > volumeDb_)) {
        virtual_ = true;
        SetPause(true);
      }
    }
    // 5. Prepare.
    if (prepareRequested_ && !prepareBegun_) {
      active_ = true;
      prepareBegun_ = true;
    }
    // 6. Start, or drop a refused request.
    if (!started_ && keyOnRequested_ && (!needsPlayer_ || player3d_ != nullptr)) {
      if (StartChecks()) {
        Start();
      } else {
        prepareRequested_ = false;
        keyOnRequested_ = false;
      }
    }
    // 7. Tick notices.
    if (masterGroup_ != nullptr) masterGroup_->OnVoiceUpdate(this, 0);
    for (uint32_t i = 0; i < groupCount_; ++i) groups_[i]->OnVoiceUpdate(this, 0);
    if (Bank() != nullptr) Bank()->OnToneUpdate(this, ReportedToneIndex());
    if (player3d_ != nullptr) player3d_->ApplyPending(this, playerSlot_);
    if (defaultPlayer_ != nullptr) defaultPlayer_->ApplyPending(this, 0);
    // 8. While active.
    if (active_) ActiveStep();
    // 9. The voice player's state.
    if (player_->IsCreated()) {
      player_->Update();
      if (const zoscResult result = player_->GetResult(); result != kZoscOk) {
        lastError_ = static_cast<int32_t>(result);
      }
      if (const uint32_t state = player_->GetState(); state != playerState_) {
        playerState_ = state;
        infoChanged_ = true;
      }
    }
    int32_t positionMs = 0;
    player_->GetPositionMs(&positionMs);
    positionMsSeen_ = static_cast<uint32_t>(positionMs);
    playerPlayingSeen_ = player_->IsPlaying();
    // 10. Stop notices.
    if (started_ && !keyOnRequested_) Stopped();
    // 11. Active ends.
    if (active_ && !prepareRequested_ && !started_ && !playerPlaying_) active_ = false;
    pausedSeen_ = block_.GetFlag(kWavePauseRow);
  }
  // 12. End.
  if (!endRequested_ || keyOnRequested_ || prepareRequested_ || active_) return kZoscOk;
  stopReported_ = true;
  if (finished_) return kZoscOk;
  // 13. Resources, once.
  if (!resourcesReleased_) {
    if (player_ != nullptr) player_->Release();
    for (zoscEffectSlot* slot : effects_) {
      if (slot != nullptr) slot->Release();
    }
    resourcesReleased_ = true;
  }
  // 14. The mixer must have let go of the voice record; the player then
  // destroys it before the voice goes on, so no record outlives its voice.
  if (player_ != nullptr && player_->IsCreated()) {
    if (!player_->IsReleased()) return kZoscOk;
    player_->Update();
    if (player_->IsCreated()) return kZoscOk;
  }
  // 15. Detach.
  Detach();
  return kZoscOk;
}

void zoscWaveVoice::ActiveStep() {
  // 8.1 Contributions of groups, the bank and the player.
  Contributions(firstPass_);
  firstPass_ = false;
  // 8.2 Markers.
  if (record_->markers.count != 0 && record_->markers.markers != nullptr) {
    uint32_t position = 0;
    player_->GetPositionSamples(&position);
    FireMarkers(position);
  }
  // 8.3 3D and directivity.
  if (player3d_ != nullptr && record_->off3d == 0 &&
      (player3d_->Is3DValid() || !evaluated3d_ || (attenuation_ != nullptr && attenuation_->IsChanged()))) {
    Update3D();
    if (directivity_ != nullptr && player3d_->IsDirectionSet()) {
      float values[5] = {};
      if (directivity_->Evaluate(player3d_->GetConeAngle(), values)) {
        SetContributor(0, 3, values[0]);
        SetContributor(3, 3, values[2]);
        SetContributor(4, 3, values[3]);
        directivityVolumeDb_ = values[1];
      }
    }
  }
  // 8.4 The game-parameter graph.
  if (gameGraph_ != nullptr) {
    if (gameGraph_->IsChanged()) reevaluate_ = true;
    EvaluateGameParameters();
    reevaluate_ = false;
  }
  // 8.5 Totals.
  block_.Update();
  uint32_t bits = block_.GetChangedBits();
  // 8.6 Volume and energy.
  const bool refresh = IsDirty();
  SetDirty(false);
  if (refresh || (bits & 1u) != 0) {
    volumeDb_ = block_.Total(0) + record_->volumeDb;
    float ducking = masterGroup_ != nullptr ? masterGroup_->GetDuckingDb() : 0.0f;
    for (uint32_t i = 0; i < groupCount_; ++i) ducking += groups_[i]->GetDuckingDb();
    energy_ = zoscDbToPower(volumeDb_ - ducking);
    infoChanged_ = true;
  }
  const bool paused = block_.GetFlag(kWavePauseRow);
  // 8.7 Active ticks.
  if (!paused) ++activeTicks_;
  // 8.8 Cursor request.
  if (cursorPending_) {
    if (cursorUnit_ == 0) {
      player_->SeekMs(cursorValue_);
    } else {
      player_->SeekSamples(cursorValue_);
    }
    cursorPending_ = false;
    player_->GetPositionSamples(&lastMarker_);
  }
  // 8.9 Prepare the player.
  if (prepareBegun_ && !playerPrepared_) {
    player_->Prepare();
    playerPrepared_ = true;
  }
  // 8.10 Data ready, once.
  if (!dataReady_) {
    if (!player_->IsPrepared()) return;
    zoscVoicePlayerFormat info;
    player_->GetInfo(&info);
    sourceChannels_ = std::max(1u, info.channels);
    looping_ = record_->loopMode == 0 ? info.loopEnd != 0 : record_->loopMode == 2;
    SetupOutputs();
    evaluated3d_ = false;
    dataReady_ = true;
    infoChanged_ = true;
  }
  // 8.11 Play after the delay.
  bool playerStartedNow = false;
  if (started_ && !playerStarted_ && activeTicks_ >= delayTicks_) {
    const zoscVariation& v = Variation();
    const int32_t offset = v.integers[3] + record_->startOffsetMs;
    if (offset > 0 && !positionSet_) player_->SeekMs(offset);
    player_->Play();
    playerPlaying_ = true;
    playerStarted_ = true;
    playerStartedNow = true;
  }
  // 8.12 Glides, fades and the maximum duration, frozen while paused.
  bool stepped = false;
  if (!paused) {
    StepGlide(lowPassGlide_, 3);
    StepGlide(highPassGlide_, 4);
    StepFade(&stepped);
    const uint32_t period = zoscGetPeriodMicroseconds();
    if (record_->maximumDurationMs != 0 && period != 0 &&
        activeTicks_ >= static_cast<uint32_t>(uint64_t{record_->maximumDurationMs} * 1000 / period)) {
      prepareRequested_ = false;
      keyOnRequested_ = false;
    }
  }
  // 8.13 Settings.
  if (playerPlaying_) {
    if (refresh || playerStartedNow) bits = kWaveAllBits;
    if (stepped) bits |= 1u;
    if (bits != 0 || panChanged_ || speakerLowPassChanged_ || speakerHighPassChanged_ || sendVolumesChanged_) {
      ApplySettings(bits);
    }
  }
  // 8.14 The end reaches the player.
  if (!started_ && playerStarted_) {
    if (!stopMode_) {
      player_->KeyOff();
      const zoscVariation& v = Variation();
      player_->SetRelease(static_cast<int32_t>(static_cast<float>(v.integers[1]) +
                                               static_cast<float>(record_->releaseMs) + block_.Total(10)));
      playerReleased_ = true;
    } else {
      player_->Stop();
    }
    prepareRequested_ = false;
    keyOnRequested_ = false;
    playerStarted_ = false;
  }
  // 8.15 A stop after the release.
  if (playerReleased_ && stopAfterRelease_) {
    player_->Stop();
    stopMode_ = true;
    playerReleased_ = false;
  }
  // 8.16 The data ended.
  if (playerPlaying_ && !player_->IsPlaying()) {
    prepareRequested_ = false;
    keyOnRequested_ = false;
    playerPlaying_ = false;
    playerStarted_ = false;
  }
  // 8.17 The ambisonic insert follows the player's orientation.
  if (ambisonicSlot_ >= 0 && effects_[ambisonicSlot_] != nullptr && player3d_ != nullptr && player3d_->Is3DValid()) {
    const zoscMat44* m = player3d_->GetRelativeOrientation();
    if (m != nullptr) {
      float values[16];
      std::memcpy(values, m, sizeof(values));
      for (uint32_t i = 0; i < 16; ++i) effects_[ambisonicSlot_]->SetParamFloat(100 + 4 * i, values[i]);
    }
  }
}
