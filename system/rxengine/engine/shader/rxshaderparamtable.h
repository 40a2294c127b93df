// What reflection learned about a shader, kept per shader and merged per
// pass: constant buffers with their variables, texture and sampler names with
// their slots, and the binding set a pass applies.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "text/rxstring.h"

class rxConstantBufferHandle;
class rxTextureHandle;
struct rxSamplerDesc;

struct rxShaderVariable {
  uint32_t offset = 0;
  uint32_t sizeAndMask = 0;  // bits 0-23 byte size, 24-31 usage mask (bit n: stage kind n reads it)
  uint32_t hash = 0;         // offset ^ CRC-32 of the name ^ size
  rxString name;

  uint32_t Size() const { return sizeAndMask & 0xFFFFFF; }
  uint8_t UsageMask() const { return uint8_t(sizeAndMask >> 24); }
};

struct rxShaderVariableTable {
  uint32_t highestExtent = 0;  // largest offset + size
  std::vector<rxShaderVariable> variables;
  std::map<rxString, uint16_t> names;  // name -> index of its first record
  bool modified = false;

  const rxShaderVariable* Find(const char* name) const;
  void Add(const rxString& name, uint32_t offset, uint32_t size, uint8_t usageMask);
};

struct rxConstantBufferRecord {
  uint32_t slot = 0;
  uint32_t size = 0;
  rxString name;
  rxShaderVariableTable variables;
};

class rxShaderParamTable {
 public:
  void AddBuffer(uint32_t slot, const char* name, uint32_t size);
  // Nothing happens when no buffer has the slot.
  void AddVariable(uint32_t slot, const char* name, uint32_t offset, uint32_t size, uint8_t usageMask);
  rxConstantBufferRecord* FindBuffer(uint32_t slot) const;
  void Merge(const rxShaderParamTable& other);
  void Clear();

  uint32_t BufferCount() const { return uint32_t(buffers_.size()); }
  const rxConstantBufferRecord* BufferAt(uint32_t i) const { return buffers_[i].get(); }

 private:
  std::vector<std::unique_ptr<rxConstantBufferRecord>> buffers_;
  std::map<uint8_t, uint32_t> slots_;  // slot -> index in buffers_
};

class rxResourceNameTable {
 public:
  struct Entry {
    uint8_t usageMask = 0;  // bit n: stage kind n
    uint8_t slot = 0;
  };
  // Nothing when the name is present.
  void Add(const char* name, uint32_t slot, uint8_t usageMask);
  // Exact, case-sensitive; null when absent.
  const Entry* Find(const char* name) const;
  // Adds the names missing here; ORs the masks of names in both (the slot here stays).
  void Merge(const rxResourceNameTable& other);
  void Clear() { names_.clear(); }
  size_t Size() const { return names_.size(); }

 private:
  std::map<rxString, Entry> names_;
};

// The binding set of one pass.
class rxShaderBindings {
 public:
  void SetConstantBuffer(uint16_t slot, const rxConstantBufferHandle* handle) { constantBuffers[slot] = handle; }
  void SetTexture(uint16_t slot, const rxTextureHandle* handle) { textures[slot] = handle; }
  void SetSampler(uint16_t slot, const rxSamplerDesc* desc) { samplers[slot] = desc; }
  void Clear() {
    constantBuffers.clear();
    textures.clear();
    samplers.clear();
  }

  uint32_t stage = 7;  // vertex and pixel
  std::map<uint16_t, const rxConstantBufferHandle*> constantBuffers;
  std::map<uint16_t, const rxTextureHandle*> textures;
  std::map<uint16_t, const rxSamplerDesc*> samplers;
};
