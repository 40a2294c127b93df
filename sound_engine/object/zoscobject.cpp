#include "object/zoscobject.h"

#include <cstring>

#include "memory/zoscmemory.h"

namespace {

uint32_t ObjectLoadWord(const uint8_t* at) {
  uint32_t value = 0;
  std::memcpy(&value, at, 4);
  return value;
}

}  // namespace

zoscObject::~zoscObject() { zoscFree(ownedBlock_); }

zoscResult zoscObject::Update() { return kZoscOk; }
void zoscObject::Release() {}
bool zoscObject::IsFinished() const { return false; }
zoscResult zoscObject::GetInfo(void*) { return kZoscOk; }
bool zoscObject::HasChanged() const { return false; }
bool zoscObject::HasEnded() const { return false; }
bool zoscObject::IsPaused() const { return false; }
bool zoscObject::IsPlaying() const { return false; }

zoscResult zoscObject::GetPositionMs(uint32_t* out) {
  *out = 0;
  return kZoscRefused;
}

zoscResult zoscObject::OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) {
  auto* block = static_cast<uint8_t*>(parameters_);
  switch (code) {
    case zoscFourCC("sipb"):
    case zoscFourCC("sipu"):
    case zoscFourCC("sipf"): {
      if (block == nullptr || valueSize < 8) return kZoscOk;
      const uint32_t offset = ObjectLoadWord(value);
      const uint32_t width = code == zoscFourCC("sipb") ? 1 : 4;
      if (uint64_t{offset} + width > parametersSize_) return kZoscOk;
      std::memcpy(block + offset, value + 4, width);
      dirty_ = true;
      return kZoscOk;
    }
    case zoscFourCC("upin"): dirty_ = true; return kZoscOk;
    case zoscFourCC("rvin"): return kZoscOk;
    case zoscFourCC("lnko"): {
      if (valueSize < sizeof(zoscObject*)) return kZoscOk;
      zoscObject* child = nullptr;
      std::memcpy(&child, value, sizeof(child));
      if (child != nullptr) AppendChild(child);
      return kZoscOk;
    }
    default: return kZoscUnknownCommand;
  }
}

void zoscObject::Bind(const char* name, int32_t id, void* parameters, uint32_t parametersSize) {
  name_ = name != nullptr ? name : "(null)";
  id_ = id;
  parameters_ = parameters;
  parametersSize_ = parameters != nullptr ? parametersSize : 0;
}

bool zoscObject::HasName(const char* name) const {
  return name != nullptr && std::strncmp(name_, name, kNameLength) == 0;
}

void zoscObject::AppendChild(zoscObject* child) {
  child->owner_ = this;
  child->next_.store(nullptr, std::memory_order_relaxed);
  zoscObject* tail = lastChild_.load(std::memory_order_relaxed);
  child->previous_.store(tail, std::memory_order_relaxed);
  if (tail != nullptr) {
    tail->next_.store(child, std::memory_order_release);
  } else {
    firstChild_.store(child, std::memory_order_release);
  }
  lastChild_.store(child, std::memory_order_relaxed);
}

void zoscObject::Unlink() {
  zoscObject* owner = owner_;
  zoscObject* next = next_.load(std::memory_order_relaxed);
  zoscObject* previous = previous_.load(std::memory_order_relaxed);
  if (owner != nullptr) {
    if (previous != nullptr) {
      previous->next_.store(next, std::memory_order_release);
    } else {
      owner->firstChild_.store(next, std::memory_order_release);
    }
    if (next != nullptr) {
      next->previous_.store(previous, std::memory_order_relaxed);
    } else {
      owner->lastChild_.store(previous, std::memory_order_relaxed);
    }
  }
  owner_ = nullptr;
  next_.store(nullptr, std::memory_order_relaxed);
  previous_.store(nullptr, std::memory_order_relaxed);
}

void zoscDestroyObject(zoscObject* object) {
  if (object == nullptr) return;
  object->~zoscObject();
  zoscFree(object);
}
