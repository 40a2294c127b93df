#include "object/zoscspeakerset.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "memory/zoscmemory.h"
#include "object/zoscengine.h"

namespace {

constexpr float kSpeakerTwoPi = 6.2831855f;

float SpeakerWrapDegrees(float angle) {
  float wrapped = std::fmod(angle, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}

// The centre of the quadrant an angle lies strictly inside; the quadrant
// borders themselves stay.
float SpeakerQuadrantCentre(float angle) {
  if (angle > -360.0f && angle < -180.0f) return -270.0f;
  if (angle > -180.0f && angle < 0.0f) return -90.0f;
  if (angle > 0.0f && angle < 180.0f) return 90.0f;
  if (angle > 180.0f && angle < 360.0f) return 270.0f;
  if (angle > 360.0f && angle < 540.0f) return 450.0f;
  return angle;
}

void SpeakerAdd(float* gains, uint32_t channel, float value) {
  // Channels come from configuration data; only the eight outputs exist.
  if (channel < zoscSpeakerSet::kGains) gains[channel] += value;
}

// Splits `weight` between the two ring entries around `azimuth`. The ring
// holds count + 2 entries with the wrap entries at both ends.
void SpeakerDirectional(const zoscSpeakerSet::RingEntry* ring, uint32_t count, float azimuth, float weight,
                        float* gains) {
  for (uint32_t k = 1; k <= count + 1; ++k) {
    if (!(ring[k].angle >= azimuth)) continue;
    const float t = (azimuth - ring[k - 1].angle) / (ring[k].angle - ring[k - 1].angle);
    SpeakerAdd(gains, ring[k - 1].channel, (1.0f - t) * weight);
    SpeakerAdd(gains, ring[k].channel, t * weight);
    return;
  }
}

uint32_t SpeakerOutputRows() {
  const uint32_t channels = zoscEngine().channels;
  return channels < zoscSpeakerSet::kGains ? channels : zoscSpeakerSet::kGains;
}

}  // namespace

zoscSpeakerSet::~zoscSpeakerSet() { zoscFree(full_); }

zoscResult zoscSpeakerSet::Update() {
  if (IsDirty() || (zoscEngine().speakerMode == 2 && !quadrant_)) {
    Prepare();
    SetDirty(false);
  }
  return kZoscOk;
}

zoscResult zoscSpeakerSet::Bind(const zoscSpeakerSetDesc* record) {
  record_ = record;
  if (record != nullptr) {
    zoscObject::Bind(record->header.name, static_cast<int32_t>(record->header.index), nullptr, 0);
  }
  return Prepare();
}

zoscResult zoscSpeakerSet::Prepare() {
  if (record_ == nullptr || record_->speakerCount == 0 || record_->speakers == nullptr) return kZoscBadRecord;
  quadrant_ = zoscEngine().speakerMode == 2;
  speakerCount_ = 0;
  ringCount_ = 0;
  outerCount_ = 0;
  std::memset(rolePresent_, 0, sizeof(rolePresent_));
  std::memset(roleChannel_, 0, sizeof(roleChannel_));
  const uint32_t count = record_->speakerCount;
  const uint64_t entries = uint64_t{count} + 2;
  if (capacity_ < entries) {
    // One block holds both rings.
    if (entries > UINT32_MAX / sizeof(RingEntry) / 2) return kZoscOutOfMemory;
    auto* rings = static_cast<RingEntry*>(zoscAlloc(sizeof(RingEntry) * 2 * entries));
    if (rings == nullptr) return kZoscOutOfMemory;
    zoscFree(full_);
    full_ = rings;
    outer_ = rings + entries;
    capacity_ = static_cast<uint32_t>(entries);
  }
  for (uint32_t i = 0; i < count; ++i) {
    const zoscSpeaker& speaker = record_->speakers[i];
    ++speakerCount_;
    if (speaker.role >= 0 && speaker.role < kRoles) {
      rolePresent_[speaker.role] = true;
      roleChannel_[speaker.role] = speaker.channel;
    }
    if (speaker.role == kZoscRoleLowFrequency) continue;
    full_[++ringCount_] = {speaker.channel, SpeakerWrapDegrees(speaker.angle)};
    if (speaker.role != kZoscRoleCentre) ++outerCount_;
  }
  const uint32_t n = ringCount_;
  if (n == 0) return kZoscOk;
  // Insertion sort: equal angles keep their order.
  for (uint32_t i = 2; i <= n; ++i) {
    for (uint32_t j = i; j > 1 && full_[j - 1].angle > full_[j].angle; --j) {
      const RingEntry swapped = full_[j];
      full_[j] = full_[j - 1];
      full_[j - 1] = swapped;
    }
  }
  full_[0] = {full_[n].channel, full_[n].angle - 360.0f};
  full_[n + 1] = {full_[1].channel, full_[1].angle + 360.0f};
  if (quadrant_) {
    for (uint32_t i = 0; i <= n + 1; ++i) full_[i].angle = SpeakerQuadrantCentre(full_[i].angle);
  }
  const bool centre = rolePresent_[kZoscRoleCentre];
  const uint32_t m = outerCount_;
  uint32_t taken = 0;
  for (uint32_t i = 1; i <= n + 1 && taken < m + 1; ++i) {
    if (centre && full_[i].channel == roleChannel_[kZoscRoleCentre]) continue;
    outer_[++taken] = full_[i];
  }
  if (m > 0) {
    outer_[0] = {outer_[m].channel, outer_[m].angle - 360.0f};
    outer_[m + 1] = {outer_[1].channel, outer_[1].angle + 360.0f};
  }
  return kZoscOk;
}

zoscResult zoscSpeakerSet::Pan(int32_t role, float azimuth, float lowFrequency, float centre, float focus,
                               float* gains) {
  if (role != kZoscRoleNone && HasRole(role)) {
    if (roleChannel_[role] < kGains) gains[roleChannel_[role]] = 1.0f;
  } else if (full_ != nullptr) {
    const float theta = SpeakerWrapDegrees(azimuth);
    const bool hasCentre = rolePresent_[kZoscRoleCentre];
    const float share = hasCentre && !quadrant_ ? centre : 0.0f;
    const uint32_t m = outerCount_;
    const float spread = 1.0f - focus;
    if (m + share != 0.0f) {
      for (uint32_t i = 1; i <= m; ++i) {
        if (outer_[i].channel < kGains) gains[outer_[i].channel] = spread / (m + share);
      }
      if (hasCentre && roleChannel_[kZoscRoleCentre] < kGains) {
        gains[roleChannel_[kZoscRoleCentre]] = spread * share / (m + share);
      }
    }
    if (m > 0 && 1.0f - share > 0.0f) SpeakerDirectional(outer_, m, theta, focus * (1.0f - share), gains);
    if (ringCount_ > 0 && share > 0.0f) SpeakerDirectional(full_, ringCount_, theta, focus * share, gains);
  }
  if (role != kZoscRoleLowFrequency && HasRole(kZoscRoleLowFrequency) && roleChannel_[kZoscRoleLowFrequency] < kGains) {
    gains[roleChannel_[kZoscRoleLowFrequency]] = lowFrequency * lowFrequency;
  }
  zoscApplySpeakerMode(gains);
  const uint32_t outputs = SpeakerOutputRows();
  for (uint32_t i = 0; i < outputs; ++i) {
    if (gains[i] != 0.0f && gains[i] != 1.0f) gains[i] = std::sqrt(gains[i]);
  }
  return kZoscOk;
}

void zoscApplySpeakerMode(float* gains) {
  const uint32_t mode = zoscEngine().speakerMode;
  if (mode == 1) {
    const float left = gains[0] + 0.5f * gains[2] + 0.25f * gains[4];
    const float right = gains[1] + 0.5f * gains[2] + 0.25f * gains[5];
    for (int i = 0; i < zoscSpeakerSet::kGains; ++i) gains[i] = 0.0f;
    gains[0] = left;
    gains[1] = right;
  } else if (mode == 3) {
    // The identity keeps the first output-channel-count gains.
    for (uint32_t i = SpeakerOutputRows(); i < zoscSpeakerSet::kGains; ++i) gains[i] = 0.0f;
  }
}

void zoscRmic::Bind(const zoscRmicDesc* record) {
  record_ = record;
  if (record != nullptr) {
    zoscObject::Bind(record->header.name, static_cast<int32_t>(record->header.index), nullptr, 0);
  }
}

bool zoscRmic::Evaluate(float angle, float* values) const {
  if (record_ == nullptr || record_->itemCount == 0 || record_->items == nullptr) return false;
  const zoscRmicItem* items = record_->items;
  const uint32_t count = record_->itemCount;
  if (count == 1) {
    std::memcpy(values, items[0].values, sizeof(items[0].values));
    return true;
  }
  const zoscRmicItem* from = nullptr;
  const zoscRmicItem* to = nullptr;
  float toAngle = 0.0f;
  for (uint32_t i = 0; i + 1 < count; ++i) {
    if (items[i].angle <= angle && angle <= items[i + 1].angle) {
      from = &items[i];
      to = &items[i + 1];
      toAngle = to->angle;
      break;
    }
  }
  if (from == nullptr) {
    // Around the circle: from the last item to the first one, a turn later.
    from = &items[count - 1];
    to = &items[0];
    toAngle = to->angle + kSpeakerTwoPi;
    if (angle < from->angle) angle += kSpeakerTwoPi;
  }
  const float length = toAngle - from->angle;
  const float offset = angle - from->angle;
  if (length > FLT_MIN && offset > FLT_MIN) {
    const float t = offset / length;
    for (int v = 0; v < 5; ++v) values[v] = t * to->values[v] + (1.0f - t) * from->values[v];
  } else {
    std::memcpy(values, from->values, sizeof(from->values));
  }
  return true;
}

zoscResult zoscSpeakerSet::OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) {
  if (code == zoscFourCC("rele")) {
    Release();
    return kZoscOk;
  }
  return zoscObject::OnCommand(code, value, valueSize);
}

zoscResult zoscRmic::OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) {
  if (code == zoscFourCC("rele")) {
    Release();
    return kZoscOk;
  }
  return zoscObject::OnCommand(code, value, valueSize);
}
