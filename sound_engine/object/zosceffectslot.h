// An effect slot: the engine object that owns one running effect through
// its holder, together with the effect's presets. It creates the effect at
// its first update or preset request, selects or blends presets, crossfades
// parameter sets over periods, takes parameter writes by byte offset, offers
// the effect's extra output to a client callback and hands a preset's gain
// offsets to the bus that owns it. Everything runs on the output thread.
#pragma once

#include <cstdint>

#include "core/zoscdescriptors.h"
#include "object/zosceffectholder.h"
#include "object/zoscobject.h"

class zoscBus;

// A preset request: up to three presets with their weights, and a fade.
struct zoscPresetRequest {
  uint32_t indices[3] = {0, 0, 0};
  uint32_t count = 1;
  float weights[3] = {1.0f, 0.0f, 0.0f};
  uint32_t fadeMs = 0;
};

using zoscEffectSlotCallback = void (*)(void* user, const void* data, uint32_t size);

class zoscEffectSlot : public zoscObject {
 public:
  zoscEffectSlot() = default;
  // Releases a still-held instance and frees the buffers.
  ~zoscEffectSlot() override;

  // Name, id and presets from the descriptor (which outlives the slot).
  void Bind(const zoscFxPresetDesc* desc);

  zoscResult Update() override;
  void Release() override { released_ = true; }
  bool IsFinished() const override { return finished_; }
  // "rele", "spss", "sprs", "sbyp", "srcb", "sprc", "sprl", "sprf"; others go to
  // the base.
  zoscResult OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) override;

  virtual zoscResult BlendPresets(uint32_t a, uint32_t b, float mix, uint32_t fadeMs);
  virtual zoscResult SelectPreset(uint32_t preset, uint32_t fadeMs);
  virtual zoscResult SetBypass(uint8_t value);
  virtual uint8_t GetBypass() const { return bypass_; }
  virtual void SetCallback(zoscEffectSlotCallback function, void* user);
  virtual uint32_t GetPresetCount() const { return desc_ != nullptr ? desc_->presetCount : 0; }
  virtual uint32_t FindPreset(const char* name) const;
  virtual const char* GetEffectType() const { return effectType_; }
  virtual const char* GetPresetName(uint32_t index) const;
  virtual const char* GetCurrentPresetName() const { return GetPresetName(stored_.indices[0]); }
  virtual uint32_t GetCurrentPreset() const { return stored_.indices[0]; }
  virtual uint32_t GetParamSize() const { return paramSize_; }
  virtual void SetChannelCount(int32_t count) { channels_ = count; }
  virtual void SetOwner(zoscBus* bus, int32_t value);
  virtual void SetExtra(void* pointer, int32_t value);
  virtual zoscEffectHolder* GetHolder() { return &holder_; }
  virtual zoscResult SetParamByte(uint32_t offset, uint8_t value);
  virtual zoscResult SetParamInt(uint32_t offset, int32_t value);
  virtual zoscResult SetParamFloat(uint32_t offset, float value);

  // Applies a request: prepares the effect first when needed.
  zoscResult ApplyPreset(const zoscPresetRequest& request);

  bool IsPrepared() const { return prepared_; }
  uint32_t CrossfadeMs() const { return crossfadeMs_; }
  uint32_t ElapsedMs() const { return elapsedMs_; }
  const void* BufferA() const { return bufferA_; }
  zoscBus* OwnerBus() const { return owner_; }
  int32_t ChannelCount() const { return channels_; }

 private:
  zoscResult Prepare(const zoscPresetRequest& request);
  zoscResult WriteParam(uint32_t offset, const void* bytes, uint32_t size);
  uint32_t PresetBytes(uint32_t index) const;
  void FreeBuffers();

  zoscEffectHolder holder_;
  bool released_ = false;
  bool finished_ = false;
  uint8_t bypass_ = 0;
  bool prepared_ = false;
  zoscPresetRequest stored_;
  void* bufferA_ = nullptr;
  void* bufferB_ = nullptr;
  void* bufferC_ = nullptr;
  uint32_t bufferBytes_ = 0;
  uint32_t crossfadeMs_ = 0;
  uint32_t elapsedMs_ = 0;
  const char* effectType_ = nullptr;
  zoscBus* owner_ = nullptr;
  int32_t ownerValue_ = 0;
  uint32_t paramSize_ = 0;
  uint32_t extraSize_ = 0;
  void* extra_ = nullptr;
  zoscEffectSlotCallback callback_ = nullptr;
  void* callbackUser_ = nullptr;
  void* extraPointer_ = nullptr;
  int32_t extraValue_ = 0;
  int32_t channels_ = 0;
  const zoscFxPresetDesc* desc_ = nullptr;
};
