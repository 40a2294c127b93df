// A voice for group and player tests: it answers the priority, limit index,
// energy and level it was given and records the key-offs, stops and start
// hand-overs it received.
#pragma once

#include <cstdint>
#include <vector>

#include "object/zoscvoice.h"

class ZoscFakeVoice : public zoscVoice {
 public:
  struct Ending {
    bool stop = false;
    int32_t fadeMs = 0;
    uint32_t curve = 0;
  };

  explicit ZoscFakeVoice(int32_t priority = 0, uint32_t limitIndex = 0)
      : priority_(priority), limitIndex_(limitIndex) {}

  int32_t GetPriority() const override { return priority_; }
  uint32_t GetPlayerLimitIndex() const override { return limitIndex_; }
  float GetEnergy() const override { return energy; }
  float GetLevelDb() const override { return levelDb; }
  void Stop(int32_t fadeMs, uint32_t curve) override { endings.push_back({true, fadeMs, curve}); }
  void KeyOff(int32_t fadeMs, uint32_t curve) override { endings.push_back({false, fadeMs, curve}); }
  void SetActr(int32_t value) override { actr = value; }
  void SetSgps(int32_t value) override { sgps = value; }
  void SetSmcbCallback(zoscVoiceRelay relayIn, void* ownerIn) override {
    relay = relayIn;
    owner = ownerIn;
  }

  float energy = 0.0f;
  float levelDb = -99.0f;
  bool sounding = false;
  std::vector<Ending> endings;
  int32_t actr = 0;
  int32_t sgps = 0;
  zoscVoiceRelay relay = nullptr;
  void* owner = nullptr;

 private:
  int32_t priority_;
  uint32_t limitIndex_;
};

// Fake voices updated the way the voice lists update them: by priority (0
// first), oldest first within one; a voice asked to start does so during its
// own update in the next tick, after the voices it may displace.
class ZoscFakeVoiceLists {
 public:
  struct Owner {
    virtual ~Owner() = default;
    virtual void UpdateOwner() = 0;
    virtual bool CanStart(const zoscVoice* voice) = 0;
    virtual bool ShouldKill(const zoscVoice* voice) = 0;
    virtual void Started(const zoscVoice* voice) = 0;
    virtual void Stopped(const zoscVoice* voice) = 0;
  };

  explicit ZoscFakeVoiceLists(Owner* owner) : owner_(owner) {}
  ~ZoscFakeVoiceLists() {
    for (ZoscFakeVoice* v : voices_) delete v;
  }
  ZoscFakeVoiceLists(const ZoscFakeVoiceLists&) = delete;
  ZoscFakeVoiceLists& operator=(const ZoscFakeVoiceLists&) = delete;

  // A voice that asks to start in the next tick.
  ZoscFakeVoice* Request(int32_t priority, uint32_t limitIndex = 0) {
    voices_.push_back(new ZoscFakeVoice(priority, limitIndex));
    requested_.push_back(voices_.back());
    return voices_.back();
  }
  // The owner's update, then every voice's.
  void Tick() {
    owner_->UpdateOwner();
    for (int32_t priority = 0; priority <= 4; ++priority) {
      for (ZoscFakeVoice* v : voices_) {
        if (v->GetPriority() != priority) continue;
        if (v->sounding) {
          if (owner_->ShouldKill(v)) Stop(v);
          continue;
        }
        for (size_t i = 0; i < requested_.size(); ++i) {
          if (requested_[i] != v) continue;
          requested_.erase(requested_.begin() + static_cast<std::ptrdiff_t>(i));
          if (owner_->CanStart(v)) {
            v->sounding = true;
            owner_->Started(v);
          } else {
            refused.push_back(v);
          }
          break;
        }
      }
    }
  }
  // A voice that ends by itself.
  void Stop(ZoscFakeVoice* v) {
    if (!v->sounding) return;
    v->sounding = false;
    owner_->Stopped(v);
  }

  std::vector<ZoscFakeVoice*> refused;

 private:
  Owner* owner_;
  std::vector<ZoscFakeVoice*> voices_;
  std::vector<ZoscFakeVoice*> requested_;
};
