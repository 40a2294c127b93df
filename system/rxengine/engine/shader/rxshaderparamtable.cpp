#include "shader/rxshaderparamtable.h"

#include <algorithm>

#include "object/rxnametable.h"

const rxShaderVariable* rxShaderVariableTable::Find(const char* name) const {
  auto it = names.find(rxString(name));
  return it == names.end() ? nullptr : &variables[it->second];
}

void rxShaderVariableTable::Add(const rxString& name, uint32_t offset, uint32_t size, uint8_t usageMask) {
  rxShaderVariable v;
  v.offset = offset;
  v.sizeAndMask = (size & 0xFFFFFF) | uint32_t(usageMask) << 24;
  v.hash = offset ^ rxNameId::Crc(name.c_str()) ^ size;
  v.name = name;
  names.emplace(name, uint16_t(variables.size()));  // the first record keeps the name
  variables.push_back(std::move(v));
  highestExtent = std::max(highestExtent, offset + size);
  modified = true;
}

void rxShaderParamTable::AddBuffer(uint32_t slot, const char* name, uint32_t size) {
  slots_[uint8_t(slot)] = uint32_t(buffers_.size());
  auto record = std::make_unique<rxConstantBufferRecord>();
  record->slot = slot;
  record->size = size;
  record->name = name ? name : "";
  record->variables.variables.reserve(4);
  buffers_.push_back(std::move(record));
}

void rxShaderParamTable::AddVariable(uint32_t slot, const char* name, uint32_t offset, uint32_t size,
                                     uint8_t usageMask) {
  rxConstantBufferRecord* b = FindBuffer(slot);
  if (b) b->variables.Add(rxString(name ? name : ""), offset, size, usageMask);
}

rxConstantBufferRecord* rxShaderParamTable::FindBuffer(uint32_t slot) const {
  auto it = slots_.find(uint8_t(slot));
  return it == slots_.end() || it->second >= buffers_.size() ? nullptr : buffers_[it->second].get();
}

void rxShaderParamTable::Merge(const rxShaderParamTable& other) {
  for (const auto& theirs : other.buffers_) {
    if (!theirs) continue;
    rxConstantBufferRecord* mine = FindBuffer(theirs->slot);
    if (!mine) {
      slots_[uint8_t(theirs->slot)] = uint32_t(buffers_.size());
      buffers_.push_back(std::make_unique<rxConstantBufferRecord>(*theirs));
      continue;
    }
    mine->size = std::max(mine->size, theirs->size);
    rxShaderVariableTable& vars = mine->variables;
    for (const auto& [name, index] : theirs->variables.names) {
      const rxShaderVariable& v = theirs->variables.variables[index];
      auto it = vars.names.find(name);
      if (it == vars.names.end()) {
        vars.Add(name, v.offset, v.Size(), v.UsageMask());
        continue;
      }
      rxShaderVariable& have = vars.variables[it->second];
      if (have.offset == v.offset && have.Size() == v.Size()) have.sizeAndMask |= uint32_t(v.UsageMask()) << 24;
    }
    vars.highestExtent = std::max(vars.highestExtent, theirs->variables.highestExtent);
  }
}

void rxShaderParamTable::Clear() {
  buffers_.clear();
  slots_.clear();
}

void rxResourceNameTable::Add(const char* name, uint32_t slot, uint8_t usageMask) {
  names_.emplace(rxString(name ? name : ""), Entry{usageMask, uint8_t(slot)});
}

const rxResourceNameTable::Entry* rxResourceNameTable::Find(const char* name) const {
  auto it = names_.find(rxString(name ? name : ""));
  return it == names_.end() ? nullptr : &it->second;
}

void rxResourceNameTable::Merge(const rxResourceNameTable& other) {
  for (const auto& [name, e] : other.names_) {
    auto [it, added] = names_.emplace(name, e);
    if (!added) it->second.usageMask |= e.usageMask;
  }
}
