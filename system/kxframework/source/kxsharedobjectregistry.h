// Named values that outlive the scene that stored them, and the owner scopes
// that may store them.
#pragma once

#include <cstdint>

#include "kxkernelmemory.h"

class kxSharedObjectRegistry;

// Per-scene flags deciding whether the owner may attach (bit 0).
class kxSharedOwnerFlags {
 public:
  virtual ~kxSharedOwnerFlags() = default;
  int32_t flags = 1;
  int32_t reserved = 0;
};

struct kxSharedOwnerRecord {
  int32_t active = 0;
  kxSharedObjectRegistry* registry = nullptr;
};

// A typed value held by an entry.
class kxCmnProperty {
 public:
  kxCmnProperty(void* value, int32_t owned) : owned_(owned), value_(value) {}
  virtual ~kxCmnProperty() = default;
  // Address of a marker unique per value type.
  virtual const void* TypeId() const = 0;
  // Deletes the value when owned, and forgets ownership.
  virtual void Release() = 0;

  void* GetValue() const { return value_; }
  int32_t IsOwned() const { return owned_; }

 protected:
  int32_t owned_;
  void* value_;
};

template <class T>
struct kxPropertyTypeMarker {
  static constexpr char marker = 0;
};

template <class T>
class kxCmnPropertyT final : public kxCmnProperty {
 public:
  kxCmnPropertyT(T* value, int32_t owned) : kxCmnProperty(value, owned) {}
  ~kxCmnPropertyT() override { kxCmnPropertyT::Release(); }
  static const void* Marker() { return &kxPropertyTypeMarker<T>::marker; }
  const void* TypeId() const override { return Marker(); }
  void Release() override {
    if (owned_ == 1) kxDelete(static_cast<T*>(value_));
    owned_ = 0;
  }
};

// An entry of the registry; owns its property.
class kxGameProperty {
 public:
  kxGameProperty() = default;
  explicit kxGameProperty(kxCmnProperty* property) : property_(property) {}
  virtual ~kxGameProperty();
  kxGameProperty(const kxGameProperty&) = delete;
  kxGameProperty& operator=(const kxGameProperty&) = delete;

  kxCmnProperty* GetProperty() const { return property_; }

  // The value when it is of type T, else null (also for the empty entry).
  template <class T>
  T* Get() const {
    if (property_ == nullptr || property_->TypeId() != kxCmnPropertyT<T>::Marker()) return nullptr;
    return static_cast<T*>(property_->GetValue());
  }

  // Stores value under name for an attached owner (see the registry's Set).
  template <class T>
  static void Set(kxSharedObjectRegistry& registry, kxSharedOwnerRecord& owner, const char* name, T* value);

 private:
  kxCmnProperty* property_ = nullptr;
};

class kxSharedObjectRegistry : public zokxStlAllocator {
 public:
  kxSharedObjectRegistry();
  ~kxSharedObjectRegistry() override;
  kxSharedObjectRegistry(const kxSharedObjectRegistry&) = delete;
  kxSharedObjectRegistry& operator=(const kxSharedObjectRegistry&) = delete;

  void Initialize();
  void Terminate();

  bool AttachOwner(const kxSharedOwnerFlags& flags, kxSharedOwnerRecord& owner);
  bool DetachOwner(const kxSharedOwnerFlags& flags, kxSharedOwnerRecord& owner);

  // Never null: a name without entry gives the one shared empty entry.
  kxGameProperty* Find(const char* name) const;
  bool Contains(const char* name) const;
  void Remove(kxSharedOwnerRecord& owner, const char* name);
  // Copies *value into the int that the entry under name refers to; nothing
  // when there is no entry, it holds another type, or value is null.
  void SetInt(const char* name, const int32_t* value) const;

  // Replaces the entry under name by one that refers to value (not owned).
  template <class T>
  void Set(kxSharedOwnerRecord& owner, const char* name, T* value) {
    if (owner.active == 0) return;
    Remove(owner, name);
    PushHeap();
    Insert(name, kxNew<kxGameProperty>(kxNew<kxCmnPropertyT<T>>(value, 0)));
    PopHeap();
  }

  size_t GetEntryCount() const { return entries_.size(); }
  size_t GetOwnerCount() const { return owners_.size(); }

 private:
  void Insert(const char* name, kxGameProperty* entry);
  void Clear();

  zokxMap<zokxString, kxGameProperty*> entries_;
  zokxList<kxSharedOwnerRecord*> owners_;
};

template <class T>
void kxGameProperty::Set(kxSharedObjectRegistry& registry, kxSharedOwnerRecord& owner, const char* name, T* value) {
  registry.Set(owner, name, value);
}

// The save and load scenes' result record.
struct kxSaveRequestParam {
  int32_t values[3];
  static void Set(int32_t a, int32_t b, int32_t c);
  static const kxSaveRequestParam& Get();
};

void RequestAutoSave();
void RequestAutoLoad();
