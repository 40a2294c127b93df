#pragma once
// The process-wide table of skill definitions: numbered slots (512 in this
// game) found by the definition's id name. Everything else names a skill by
// its slot index. A definition lives from its first registration until its
// reference count returns to 0; registering an id again re-parses it into
// the same slot.

#include <cstdint>

#include "std/zokxmap.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

struct cmnXmlElement;
class kxGameObjectSkill;
class kxSkillDefinition;

class kxSkillManager {
 public:
  static constexpr uint32_t kGameCapacity = 512;

  kxSkillManager();
  virtual ~kxSkillManager();
  kxSkillManager(const kxSkillManager&) = delete;
  kxSkillManager& operator=(const kxSkillManager&) = delete;

  // Allocates `capacity` empty slots and the bitmap of used slots; false
  // when the storage cannot be had.
  bool Initialize(uint32_t capacity);
  // Parses the root of a skill text into a new definition and stores it:
  // an id already registered keeps its slot (one more reference, the new
  // definition replaces the old one); otherwise the lowest free slot. -1
  // when nothing can be stored (no root, or every slot in use).
  int32_t Register(const cmnXmlElement* root);
  // Drops one reference; at 0 the definition is deleted and its slot freed.
  void Release(int32_t index);
  // The slot of the definition with that id name, -1 when none.
  int32_t FindByName(const char* name) const;
  // The definition in a slot, null for a free slot or an index outside.
  kxSkillDefinition* Get(int32_t index) const;
  // Whether a live skill object is kept from being turned back by a
  // defender: the action it runs refuses reflection ("NotReflect") and the
  // object is not ending. False for an object without a definition.
  bool IsTurnBackExempt(const kxGameObjectSkill& object) const;
  // Deletes every definition and frees the slots (capacity becomes 0).
  void Clear();

  uint32_t GetCapacity() const { return capacity_; }
  // The slot's reference count, 0 for a free slot or an index outside.
  int32_t GetReferenceCount(int32_t index) const;

 private:
  struct Slot {
    int32_t referenceCount = 0;
    kxSkillDefinition* definition = nullptr;
    int32_t next = -1;  // used-slot list, in the order the slots were taken
    int32_t previous = -1;
  };

  bool IsValid(int32_t index) const { return index >= 0 && static_cast<uint32_t>(index) < capacity_; }
  int32_t TakeFreeSlot();
  void Unlink(int32_t index);

  zokxVector<Slot> slots_;
  zokxVector<uint8_t> bitmap_;  // bit set while the slot is in use
  uint32_t bitmapBytes_ = 0;
  uint32_t capacity_ = 0;
  int32_t usedHead_ = -1;
  int32_t usedTail_ = -1;
  zokxMap<zokxString, int32_t> names_;
};
