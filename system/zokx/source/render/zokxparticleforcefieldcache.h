#pragma once
// A fixed-capacity set of force fields, without duplicates. The particle
// root manager keeps three, one per scope (an emitter's own fields, a
// root's, every root's), and particles read them when they apply forces.

#include <cstdint>

class zokxParticleForceField;
class zokxParticleNodeList;

class zokxParticleForceFieldCache {
 public:
  static constexpr uint32_t kScopeEmitter = 0x1;
  static constexpr uint32_t kScopeRoot = 0x100;
  static constexpr uint32_t kScopeGlobal = 0x10000;

  // A cache of `capacity` empty slots, made in the current heap; null when
  // there is no room.
  static zokxParticleForceFieldCache* Create(int32_t capacity);
  virtual ~zokxParticleForceFieldCache();
  zokxParticleForceFieldCache(const zokxParticleForceFieldCache&) = delete;
  zokxParticleForceFieldCache& operator=(const zokxParticleForceFieldCache&) = delete;

  // Frees the slots.
  void Destroy();
  // Appends the fields of `list` that act at `scope` and at no wider one,
  // up to the capacity; fields ending or dying are left out. 0 when the
  // cache was full already.
  int32_t Collect(zokxParticleNodeList* list, uint32_t scope);
  // The field in slot `index`; null outside 0 .. count - 1.
  zokxParticleForceField* Get(int32_t index) const;
  // Takes the field out, the slots behind it move up; 0 when not cached.
  int32_t Remove(const zokxParticleForceField* field);
  void Clear();

  int32_t GetCount() const { return count_; }
  int32_t GetCapacity() const { return capacity_; }

 private:
  zokxParticleForceFieldCache() = default;

  int32_t capacity_ = 0;
  int32_t count_ = 0;
  zokxParticleForceField** items_ = nullptr;
};
