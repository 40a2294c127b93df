#include "object/zoscgroup.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "object/zoscducking.h"
#include "object/zoscengine.h"
#include "object/zoscglobals.h"
#include "object/zoscvoice.h"

namespace {

// A parent chain longer than this is a loop in the records; the walk stops.
constexpr int kGroupMaxAncestors = 64;

uint32_t GroupPriorityWord(const zoscVoice* voice) {
  const int32_t priority = std::clamp(voice->GetPriority(), 0, 4);
  return kZoscLimitPriority0 + static_cast<uint32_t>(priority);
}

// Whether a voice of a priority below `priority` sounds.
bool GroupLowerSounds(const uint32_t* record, int32_t priority) {
  for (int32_t p = 0; p < priority && p < 5; ++p) {
    if (record[kZoscLimitPriority0 + p] != 0) return true;
  }
  return false;
}

uint32_t GroupWord(const uint8_t* value, uint32_t valueSize, uint32_t index) {
  uint32_t word = 0;
  if (valueSize >= 4 * (index + 1)) std::memcpy(&word, value + 4 * index, 4);
  return word;
}

float GroupFloat(const uint8_t* value, uint32_t valueSize, uint32_t index) {
  float word = 0.0f;
  if (valueSize >= 4 * (index + 1)) std::memcpy(&word, value + 4 * index, 4);
  return word;
}

}  // namespace

bool zoscLimitCanStart(const uint32_t* record, const zoscVoice* voice) {
  if (record[kZoscLimitHoldOffLeft] != 0) return false;
  const uint32_t limit = record[kZoscLimitVoices];
  if (limit == 0 || record[kZoscLimitSounding] < limit) return true;
  const bool stealEqual = record[kZoscLimitStealMode] == 0;
  if (voice == nullptr) return stealEqual;
  const int32_t priority = std::clamp(voice->GetPriority(), 0, 4);
  if (GroupLowerSounds(record, priority)) return true;
  return stealEqual && record[GroupPriorityWord(voice)] != 0;
}

bool zoscLimitShouldKill(const uint32_t* record, const zoscVoice* voice) {
  const uint32_t limit = record[kZoscLimitVoices];
  if (limit == 0 || record[kZoscLimitSounding] <= limit) return false;
  if (voice == nullptr) return record[kZoscLimitStealMode] == 0;
  return !GroupLowerSounds(record, std::clamp(voice->GetPriority(), 0, 4));
}

void zoscLimitVoiceStarted(uint32_t* record, const zoscVoice* voice) {
  ++record[kZoscLimitSounding];
  if (record[kZoscLimitSounding] >= record[kZoscLimitVoices]) record[kZoscLimitHoldOffLeft] = record[kZoscLimitHoldOff];
  if (voice != nullptr) ++record[GroupPriorityWord(voice)];
}

void zoscLimitVoiceStopped(uint32_t* record, const zoscVoice* voice) {
  if (record[kZoscLimitSounding] > 0) --record[kZoscLimitSounding];
  if (voice == nullptr) return;
  uint32_t& count = record[GroupPriorityWord(voice)];
  if (count > 0) --count;
}

zoscResult zoscGroup::Bind(const zoscGroupDesc* desc) {
  if (desc == nullptr) return kZoscNullPointer;
  desc_ = desc;
  zoscObject::Bind(desc->header.name, static_cast<int32_t>(desc->header.index), nullptr, 0);
  limiter_[kZoscLimitVoices] = desc->voiceLimit;
  limiter_[kZoscLimitStealMode] = desc->stealMode;
  limiter_[kZoscLimitHoldOff] = static_cast<uint32_t>(std::max(0, zoscMsToPeriods(desc->holdOffMs)));
  changed_ = true;
  return kZoscOk;
}

float zoscGroup::RecordValue(uint32_t kind) const {
  if (desc_ == nullptr) return kind >= 3 ? 1.0f : 0.0f;
  switch (kind) {
    case 0: return desc_->volumeDb;
    case 1: return desc_->pan;
    case 2: return desc_->pitch;
    case 3: return desc_->lowPass;
    case 4: return desc_->highPass;
    default: return 0.0f;
  }
}

float zoscGroup::GetParam(uint32_t kind) const {
  if (kind <= 2) return RecordValue(kind) + block_.Total(kind);
  if (kind <= 4) return std::min(block_.Total(kind), RecordValue(kind));
  return 0.0f;
}

bool zoscGroup::GetFlag(uint32_t kind) const { return (kind == 16 || kind == 17) && block_.GetFlag(kind); }

uint32_t zoscGroup::GetChangedBits() const { return refreshed_ ? 0xFFFFFFFFu : block_.GetChangedBits(); }

void zoscGroup::KeyOffAll(int32_t fadeMs) {
  keyOffPending_ = true;
  fadeMs_ = fadeMs;
}

void zoscGroup::StopAll(int32_t fadeMs) {
  stopPending_ = true;
  fadeMs_ = fadeMs;
}

void zoscGroup::SetPause(bool pause) { block_.SetOwnFlag(16, pause); }

void zoscGroup::SetMute(bool mute) { block_.SetOwnFlag(17, mute); }

void zoscGroup::SetVolume(float db, int32_t fadeMs) {
  rampTarget_ = db;
  const uint32_t period = zoscEngine().periodMicroseconds;
  rampTicks_ = fadeMs > 0 && period != 0 ? static_cast<uint32_t>(fadeMs * 1000.0 / period) : 0;
  if (rampTicks_ > 0) {
    rampStep_ = (db - block_.Value(0, 0)) / static_cast<float>(rampTicks_);
  } else {
    block_.SetValue(0, 0, db);
  }
}

void zoscGroup::GetCounts(uint32_t* sounding, uint32_t* limit) const {
  if (sounding != nullptr) *sounding = limiter_[kZoscLimitSounding];
  if (limit != nullptr) *limit = limiter_[kZoscLimitVoices];
}

zoscResult zoscGroup::AddDucker(zoscDucking* ducker, int32_t value) {
  if (duckerCount_ >= kMaxDuckers) return kZoscNotFound;
  duckers_[duckerCount_] = ducker;
  duckerValues_[duckerCount_] = value;
  ++duckerCount_;
  return kZoscOk;
}

void zoscGroup::OnVoiceJoined(const zoscVoice* /*voice*/) { ++limiter_[kZoscLimitAttached]; }

void zoscGroup::OnVoiceLeft(const zoscVoice* /*voice*/) {
  if (limiter_[kZoscLimitAttached] > 0) --limiter_[kZoscLimitAttached];
}

void zoscGroup::OnVoiceStarted(const zoscVoice* voice) {
  zoscLimitVoiceStarted(limiter_, voice);
  changed_ = true;
}

void zoscGroup::OnVoiceStopped(const zoscVoice* voice) {
  zoscLimitVoiceStopped(limiter_, voice);
  changed_ = true;
}

void zoscGroup::OnVoiceUpdate(zoscVoice* voice, uint32_t kind) {
  if (voice == nullptr) return;
  if (kind != 1) {
    energy_ += voice->GetEnergy();
    peakDb_ = std::max(peakDb_, voice->GetLevelDb());
  }
  if (stopNow_) {
    voice->Stop(fadeMs_, 0);
  } else if (keyOffNow_) {
    voice->KeyOff(fadeMs_, 0);
  }
}

float zoscGroup::GetLevel(bool relative) const {
  const float level = energy_ > 0.0f ? 10.0f * std::log10(energy_) : zoscGetFloorDb();
  return relative ? level - totalVolume_ : level;
}

zoscResult zoscGroup::Update() {
  // 1. The parent, until the total was computed once.
  if (!totalComputed_ && desc_ != nullptr && desc_->parentGroup != -1) {
    zoscObject* found = zoscFindByIdUnlocked(kZoscListGroups, desc_->parentGroup);
    parent_ = found != this ? dynamic_cast<zoscGroup*>(found) : nullptr;
  }
  // 2. Refresh.
  refreshed_ = IsDirty();
  if (refreshed_) {
    SetDirty(false);
    if (desc_ != nullptr) limiter_[kZoscLimitVoices] = desc_->voiceLimit;
    changed_ = true;
  }
  // 3. Volume ramp.
  if (rampTicks_ > 0) {
    --rampTicks_;
    const float value = rampTicks_ == 0 ? rampTarget_ : block_.Value(0, 0) + rampStep_;
    block_.SetValue(0, 0, value);
  }
  // 4. Total volume over the parent chain.
  uint32_t chainBits = 0;
  float ancestors = 0.0f;
  int depth = 0;
  for (const zoscGroup* g = parent_; g != nullptr && g != this && depth < kGroupMaxAncestors;
       g = g->GetParent(), ++depth) {
    chainBits |= g->GetChangedBits();
    ancestors += g->GetParam(0);
  }
  if ((chainBits & 1u) != 0 || !totalComputed_) {
    totalVolume_ = block_.Total(0) + RecordValue(0) + ancestors;
    totalComputed_ = true;
  }
  // 5. Hold-off.
  if (limiter_[kZoscLimitHoldOffLeft] > 0) --limiter_[kZoscLimitHoldOffLeft];
  // 6. Pending key-off and stop become this period's.
  keyOffNow_ = keyOffPending_;
  stopNow_ = stopPending_;
  keyOffPending_ = false;
  stopPending_ = false;
  // 7. Ducking.
  if (duckerCount_ > 0) {
    float sum = 0.0f;
    float lowPass = 1.0f;
    float highPass = 1.0f;
    bool active = false;
    for (uint32_t i = 0; i < duckerCount_; ++i) {
      zoscDuckingOutput output;
      if (duckers_[i] == nullptr) continue;
      duckers_[i]->GetOutput(&output);
      if (output.active == 0) continue;
      active = true;
      sum += output.volumeDb;
      lowPass = std::min(lowPass, output.lowPass);
      highPass = std::min(highPass, output.highPass);
    }
    if (active || duckActive_) {
      block_.SetValue(0, 1, sum);
      block_.SetValue(3, 1, lowPass);
      block_.SetValue(4, 1, highPass);
      changed_ = true;
      duckVolumeDb_ = sum;
      duckLowPass_ = lowPass;
      duckHighPass_ = highPass;
      duckActive_ = active;
    }
  }
  // 8. Energy and peak move on.
  if (energy_ != previousEnergy_) {
    previousEnergy_ = energy_;
    changed_ = true;
  }
  previousPeakDb_ = peakDb_;
  peakDb_ = kNoPeakDb;
  energy_ = 0.0f;
  // 9. The total follows this group's own volume in the same period.
  block_.Update();
  if ((block_.GetChangedBits() & 1u) != 0) totalVolume_ = block_.Total(0) + RecordValue(0) + ancestors;
  return kZoscOk;
}

zoscResult zoscGroup::OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) {
  const auto word = [&](uint32_t i) { return GroupWord(value, valueSize, i); };
  const auto number = [&](uint32_t i) { return GroupFloat(value, valueSize, i); };
  switch (code) {
    case zoscFourCC("rele"): Release(); return kZoscOk;
    case zoscFourCC("kyof"): KeyOffAll(static_cast<int32_t>(word(0))); return kZoscOk;
    case zoscFourCC("stop"): StopAll(static_cast<int32_t>(word(0))); return kZoscOk;
    case zoscFourCC("paus"): SetPause(word(0) != 0); return kZoscOk;
    case zoscFourCC("mute"): SetMute(word(0) != 0); return kZoscOk;
    case zoscFourCC("volu"): SetVolume(number(0), static_cast<int32_t>(word(1))); return kZoscOk;
    case zoscFourCC("pan "): SetPan(number(0)); return kZoscOk;
    case zoscFourCC("pitc"): SetPitch(number(0)); return kZoscOk;
    case zoscFourCC("lpfi"): SetLowPass(number(0)); return kZoscOk;
    case zoscFourCC("hpfi"): SetHighPass(number(0)); return kZoscOk;
    default: return zoscObject::OnCommand(code, value, valueSize);
  }
}

zoscResult zoscGroup::GetInfo(void* out) {
  if (out == nullptr) return kZoscNullPointer;
  auto* info = static_cast<zoscGroupInfo*>(out);
  info->volumeDb = GetParam(0);
  info->duckingDb = duckVolumeDb_;
  info->levelDb = GetLevel(false);
  GetCounts(&info->sounding, &info->limit);
  info->paused = GetFlag(16) ? 1 : 0;
  info->muted = GetFlag(17) ? 1 : 0;
  info->duckingActive = duckActive_ ? 1 : 0;
  info->lowPass = GetParam(3);
  info->highPass = GetParam(4);
  info->cullsQuietVoices = CullsQuietVoices() ? 1 : 0;
  info->pitch = GetParam(2);
  changed_ = false;
  return kZoscOk;
}
