// A bus object: the engine-object face of one mixing bus. It makes (or, for
// "System_MasterBus", takes) the mixer core's bus record, routes it under
// its parent's record, attaches an effect slot as the record's effect and
// turns client requests into the record's linear gains, 10^(dB/20). Lives
// in the bus list and runs on the output thread.
#pragma once

#include <cstdint>

#include "core/zoscdescriptors.h"
#include "object/zoscobject.h"

struct zoscCoreBus;
class zoscEffectSlot;

// The bus name that uses the mixer core's own master record.
inline constexpr const char* kZoscMasterBusName = "System_MasterBus";

// Who makes a bus's effect slot: the configuration that made the bus
// (the descriptor's configuration field points at this interface).
class zoscEffectFactory {
 public:
  virtual ~zoscEffectFactory() = default;
  virtual zoscResult CreateFxPreset(uint32_t index, uint32_t channels, zoscEffectSlot** out) = 0;
};

// Owns the bus's core record.
class zoscBusLink {
 public:
  zoscBusLink() = default;
  zoscBusLink(const zoscBusLink&) = delete;
  zoscBusLink& operator=(const zoscBusLink&) = delete;
  virtual ~zoscBusLink() = default;

  // The master record for "System_MasterBus", else a new linked record with
  // the link's channel count. 0x80000004 when the record cannot be made,
  // 0x8000000b when the core's ring is full; the link then has no record.
  virtual zoscResult Init(const char* name);
  virtual void Release();
  virtual bool IsFinished() const;
  virtual void SetPreGain(float gain);
  virtual void SetPostGain(float gain);
  virtual void SetOutputGain(uint32_t channel, float gain);
  virtual void AttachTo(zoscBusLink* other);
  virtual void SetEffect(void* instance);
  virtual void Update();
  virtual zoscCoreBus* GetRecord() const { return record_; }
  virtual void GetMeters(uint32_t channels, float* first, float* second);
  virtual void SetChannelCount(int32_t count);
  int32_t ChannelCount() const { return channels_; }
  bool IsMaster() const { return master_; }

 private:
  zoscCoreBus* record_ = nullptr;
  bool released_ = false;
  bool master_ = false;
  int32_t channels_ = 0;
};

struct zoscBusInfo {
  uint32_t channels = 0;
  float peaks[8] = {};
  float levels[8] = {};
  uint32_t presetCount = 0;
  uint32_t presetIndex = 0;
  uint8_t bypass = 0;
};

class zoscBus : public zoscObject {
 public:
  zoscBus() = default;
  ~zoscBus() override;

  zoscResult Update() override;
  void Release() override { released_ = true; }
  bool IsFinished() const override { return finished_; }
  // "rele", "preg", "pstg", "iptg", "mute", "spkg", "abus", "afx "; others
  // go to the base.
  zoscResult OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) override;
  // Fills a zoscBusInfo.
  zoscResult GetInfo(void* out) override;
  bool HasChanged() const override { return true; }

  virtual void SetPreGain(float db);
  virtual void SetPostGain(float db);
  virtual void SetPostGainBase(float db);
  float GetPostGainDb() const { return postGain_; }
  virtual void SetMute(bool muted);
  virtual void SetSpeakerGain(uint32_t channel, float db);
  virtual void SetChannelCount(int32_t count);
  virtual void AttachToBus(zoscBus* bus, int32_t value);
  virtual void AttachEffect(zoscEffectSlot* effect, int32_t value);
  virtual zoscEffectSlot* GetEffect() const { return effect_; }
  virtual bool HasEffect() const { return effect_ != nullptr; }
  virtual void SetPreGainOffset(float db);
  virtual void SetPostGainOffset(float db);
  virtual zoscBusLink* GetLink() { return &link_; }

  // Creation from a descriptor (which outlives the bus): channel count,
  // link, name and id, base gains. Fails with the link's code.
  zoscResult Create(zoscBusDesc* desc);

  zoscBus* Parent() const { return parent_; }
  bool IsResolved() const { return resolved_; }
  float PreGainOffset() const { return preGainOffset_; }
  float PostGainOffset() const { return postGainOffset_; }

 private:
  void ApplyPreGain();
  void ApplyPostGain();

  zoscBusLink link_;
  bool released_ = false;
  bool finished_ = false;
  bool muted_ = false;
  bool resolved_ = false;
  float preGain_ = 0.0f;
  float postGain_ = 0.0f;
  float preGainOffset_ = 0.0f;
  float postGainOffset_ = 0.0f;
  zoscBus* parent_ = nullptr;
  int32_t parentValue_ = 0;
  zoscEffectSlot* effect_ = nullptr;
  int32_t effectValue_ = 0;
  zoscBusDesc* desc_ = nullptr;
};

// The linear factor of a gain in dB.
float zoscBusGain(float db);

// Makes a bus from its descriptor in engine memory and appends it to the
// bus list at once. 0x80000004 without memory; a failed link frees the bus
// and answers the link's code with nothing linked.
zoscResult zoscMakeBus(zoscBusDesc* desc, zoscBus** out);
