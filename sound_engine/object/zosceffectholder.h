// The effect holder: turns an effect type name ("Compressor", "Binaural", or
// a four-character plugin id) into a running effect instance and owns it,
// forwarding parameter writes, reads, blends, extra-data reads and the
// bypass switch. Effect slots embed one; the mixer reads the instance.
// Used on the output thread only.
#pragma once

#include <cstdint>

#include "core/zoscresult.h"
#include "mixer/zoscplugin.h"

// Up to four parameter blocks and their weights; the leading non-null
// pointers count.
struct zoscEffectBlendSet {
  const void* blocks[4] = {};
  float weights[4] = {};
};

// The plugin id of an effect type name: the named types in their fixed
// order (31 characters compared), else the name's first four bytes read as a
// little-endian word (bytes after the name's end read as 0).
uint32_t zoscEffectIdFromName(const char* name);

class zoscEffectHolder {
 public:
  zoscEffectHolder() = default;
  zoscEffectHolder(const zoscEffectHolder&) = delete;
  zoscEffectHolder& operator=(const zoscEffectHolder&) = delete;
  // Does not destroy the instance: the owner releases it first.
  virtual ~zoscEffectHolder() = default;

  // Makes the instance of the named type from the engine's second pool.
  // Every failure answers 0x80000011, leaves the holder empty and writes no
  // output.
  virtual zoscResult Create(const char* typeName, uint32_t* outParamSize, uint32_t* outSecond);
  // Destroys the instance (when it is a valid one) and empties the holder.
  virtual zoscResult Release();
  virtual bool IsFinished() const { return instance_ == nullptr; }
  virtual zoscResult SetParams(const void* block, uint32_t size, void* c);
  virtual zoscResult GetParams(void* out, void* b, void* c);
  virtual zoscResult BlendParams(void* out, const zoscEffectBlendSet* set);
  // The plugin's result is not passed on.
  virtual zoscResult ReadExtraData(void* buffer, void* b, void* c);
  virtual zoscResult SetBypass(uint8_t value);
  virtual zoscResult Update() { return kZoscOk; }
  virtual zoscEffectInstance* GetInstance() const { return instance_; }
  virtual zoscResult SetChannelCount(uint32_t count) {
    channels_ = count;
    return kZoscOk;
  }
  uint32_t ChannelCount() const { return channels_; }

 private:
  bool Valid() const;

  zoscEffectInstance* instance_ = nullptr;
  uint32_t channels_ = 0;
};
