#include "object/zoscducking.h"

#include <algorithm>
#include <cstring>

#include "object/zoscengine.h"
#include "object/zoscgroup.h"

namespace {

zoscGroup* DuckingFindGroup(int32_t id) {
  if (id == -1) return nullptr;
  return dynamic_cast<zoscGroup*>(zoscFindByIdUnlocked(kZoscListGroups, id));
}

}  // namespace

zoscResult zoscDucking::Bind(const zoscDuckDesc* desc) {
  if (desc == nullptr) return kZoscNullPointer;
  if (const zoscResult target = zoscCheckDuckingTarget(desc->targetGroup); target != kZoscOk) return target;
  desc_ = desc;
  zoscObject::Bind(desc->header.name, static_cast<int32_t>(desc->header.index), nullptr, 0);
  const zoscDuckingPeriods periods =
      zoscConvertDuckingTimes(desc->delayMs, desc->attackMs, desc->holdMs, desc->releaseMs);
  delay_ = static_cast<uint32_t>(std::max(0, periods.delay));
  attack_ = static_cast<uint32_t>(std::max(0, periods.attack));
  hold_ = static_cast<uint32_t>(std::max(0, periods.hold));
  release_ = static_cast<uint32_t>(std::max(0, periods.release));
  infiniteHold_ = periods.infiniteHold;
  return kZoscOk;
}

void zoscDucking::Trigger() {
  manual_ = true;
  cancel_ = false;
}

void zoscDucking::Cancel() {
  manual_ = false;
  cancel_ = true;
}

void zoscDucking::GetOutput(zoscDuckingOutput* out) const {
  if (out != nullptr) *out = output_;
}

void zoscDucking::SetIdleOutput() {
  output_.volumeDb = 0.0f;
  output_.lowPass = 1.0f;
  output_.highPass = 1.0f;
}

float zoscDucking::Detect(bool* triggered) const {
  *triggered = false;
  if (watched_ == nullptr || !enabled_) return desc_->depthDb;
  const float depth = desc_->depthDb;
  const float maximum = desc_->maximumDepthDb;
  switch (desc_->mode) {
    case 0:
    case 2: {
      const float level = watched_->GetLevel(false);
      *triggered = level >= desc_->thresholdDb;
      if (desc_->mode == 0) return depth;
      // A maximum level equal to the threshold ducks fully once triggered.
      const float range = desc_->levelAtMaximumDb - desc_->thresholdDb;
      float f = range != 0.0f ? (level - desc_->thresholdDb) / range : (*triggered ? 1.0f : 0.0f);
      f = std::clamp(f, 0.0f, 1.0f);
      return (maximum - depth) * f + depth;
    }
    case 1:
    case 3: {
      uint32_t sounding = 0;
      watched_->GetCounts(&sounding, nullptr);
      *triggered = sounding >= desc_->voiceThreshold;
      if (desc_->mode == 1) return depth;
      const int64_t range = int64_t{desc_->voicesAtMaximum} - int64_t{desc_->voiceThreshold};
      const int64_t above = int64_t{sounding} - int64_t{desc_->voiceThreshold};
      float f = range != 0 ? static_cast<float>(above) / static_cast<float>(range) : (*triggered ? 1.0f : 0.0f);
      f = std::clamp(f, 0.0f, 1.0f);
      return (maximum - depth) * f + depth;
    }
    default: return depth;
  }
}

zoscResult zoscDucking::Update() {
  if (desc_ == nullptr) return kZoscOk;
  // 1. Groups, once.
  if (!resolved_) {
    watched_ = DuckingFindGroup(desc_->watchedGroup);
    if (zoscGroup* target = DuckingFindGroup(desc_->targetGroup); target != nullptr) target->AddDucker(this, 0);
    resolved_ = true;
  }
  // 2. Detection.
  bool triggered = false;
  const float d = Detect(&triggered);
  const bool trig = triggered || manual_;
  // 3.
  changed_ = output_.active != 0;
  // 4. The envelope; `again` runs a state entered here in the same update.
  bool again = true;
  while (again) {
    again = false;
    switch (state_) {
      case kIdle:
        if (trig) {
          counter_ = delay_;
          SetIdleOutput();
          output_.active = 1;
          state_ = kDelay;
        } else {
          output_.active = 0;
        }
        break;
      case kDelay:
        if (counter_ != 0) break;
        if (trig) {
          counter_ = attack_;
          target_ = d;
          start_ = 0.0f;
          state_ = kAttack;
          again = true;
        } else {
          manual_ = false;
          cancel_ = false;
          SetIdleOutput();
          state_ = kIdle;
        }
        break;
      case kAttack:
        if (counter_ == 0) {
          output_.volumeDb = target_;
          output_.lowPass = desc_->lowPassFactor;
          output_.highPass = desc_->highPassFactor;
          counter_ = hold_;
          state_ = kHold;
          again = true;
        } else if (cancel_) {
          counter_ = release_ - static_cast<uint32_t>(uint64_t{release_} * counter_ / attack_);
          state_ = kRelease;
          again = true;
        } else {
          const float f = static_cast<float>(attack_ - counter_) / static_cast<float>(attack_);
          output_.volumeDb = (target_ - start_) * f + start_;
          output_.lowPass = f * desc_->lowPassFactor + (1.0f - f);
          output_.highPass = f * desc_->highPassFactor + (1.0f - f);
        }
        break;
      case kHold:
        // A level-proportional depth that moved re-targets over a whole
        // attack; the hold rules wait for the next update.
        if (desc_->mode == 2 && d != target_) {
          start_ = target_;
          target_ = d;
          counter_ = attack_;
          state_ = kAttack;
          break;
        }
        if (desc_->holdOnce != 0) {
          if (cancel_ || (counter_ == 0 && !infiniteHold_)) {
            counter_ = release_;
            state_ = kRelease;
            again = true;
          }
        } else {
          if (trig) counter_ = hold_;
          if (!cancel_ && (trig || counter_ != 0 || infiniteHold_)) break;
          counter_ = release_;
          state_ = kRelease;
          again = true;
        }
        break;
      case kRelease:
        if (counter_ == 0) {
          manual_ = false;
          cancel_ = false;
          SetIdleOutput();
          state_ = kIdle;
        } else if (trig) {
          target_ = d;
          start_ = output_.volumeDb;
          counter_ = attack_ - static_cast<uint32_t>(uint64_t{attack_} * counter_ / release_);
          state_ = kAttack;
        } else {
          const float f = static_cast<float>(counter_) / static_cast<float>(release_);
          output_.volumeDb = f * target_;
          output_.lowPass = f * desc_->lowPassFactor + (1.0f - f);
          output_.highPass = f * desc_->highPassFactor + (1.0f - f);
        }
        break;
    }
  }
  // 5.
  if (counter_ > 0) --counter_;
  return kZoscOk;
}

zoscResult zoscDucking::OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) {
  switch (code) {
    case zoscFourCC("rele"): Release(); return kZoscOk;
    case zoscFourCC("aprv"): Trigger(); return kZoscOk;
    case zoscFourCC("cncl"): Cancel(); return kZoscOk;
    case zoscFourCC("seen"): {
      uint32_t on = 0;
      if (valueSize >= 4) std::memcpy(&on, value, 4);
      SetEnabled(on != 0);
      return kZoscOk;
    }
    case zoscFourCC("agrp"): {
      zoscObject* group = nullptr;
      if (valueSize >= sizeof(group)) std::memcpy(&group, value, sizeof(group));
      SetWatchedGroup(dynamic_cast<zoscGroup*>(group));
      return kZoscOk;
    }
    default: return zoscObject::OnCommand(code, value, valueSize);
  }
}

zoscResult zoscDucking::GetInfo(void* out) {
  if (out == nullptr || desc_ == nullptr) return kZoscNullPointer;
  auto* info = static_cast<zoscDuckingInfo*>(out);
  const double toMs = zoscEngine().periodMicroseconds * 0.001;
  info->state = state_;
  info->delayMs = static_cast<float>(delay_ * toMs);
  info->attackMs = static_cast<float>(attack_ * toMs);
  info->holdMs = static_cast<float>(hold_ * toMs);
  info->releaseMs = static_cast<float>(release_ * toMs);
  info->thresholdDb = desc_->thresholdDb;
  info->depthDb = output_.active != 0 ? output_.volumeDb : desc_->depthDb;
  info->lowPass = desc_->lowPassFactor;
  info->highPass = desc_->highPassFactor;
  changed_ = false;
  return kZoscOk;
}
