// Game objects: task owners with a process-wide unique id, the containers
// that own them and the registry that finds any of them by id.
#pragma once

#include <cstdint>

#include "cmntypeinfo.h"
#include "kxkernelmemory.h"
#include "kxtask.h"

class kxGameObjectRegistry;

// The abstract game object: a task owner with an id.
class kxGameObjectInterface : public kxTaskBase {
 public:
  virtual uint32_t GetId() const = 0;
};

class kxGameObject;

// The abstract container, so that the registry can ask any container.
class kxGameObjectContainerInterface : public kxTaskBase {
 public:
  virtual bool Has(uint32_t id) const = 0;
  virtual kxGameObject* GetObject(uint32_t id) const = 0;
  virtual void Remove(uint32_t id) = 0;
  virtual kxGameObjectRegistry* GetRegistry() const = 0;
  virtual void Add(kxGameObject* object) = 0;
  virtual int GetCount() const = 0;
};

class kxGameObject : public kxGameObjectInterface {
 public:
  explicit kxGameObject(kxGameObjectContainerInterface& container);
  ~kxGameObject() override;

  uint32_t GetId() const override { return id_; }
  KX_DECLARE_ROOT_TYPEINFO()

 private:
  uint32_t id_;
};

class kxGameObjectRegistry : public zokxStlAllocator {
 public:
  // The process's one registry, created on first use.
  static kxGameObjectRegistry* Get();

  kxGameObjectRegistry();
  ~kxGameObjectRegistry() override;
  kxGameObjectRegistry(const kxGameObjectRegistry&) = delete;
  kxGameObjectRegistry& operator=(const kxGameObjectRegistry&) = delete;

  virtual bool Exists(uint32_t id) const;
  virtual kxGameObject* Find(uint32_t id) const;
  // Ids run from 0 to 0xFFFFFFFE and then start again at 0.
  virtual uint32_t NewId();

  void Register(kxGameObjectContainerInterface* container);
  // Removes the first entry of the container, if any.
  void Unregister(kxGameObjectContainerInterface* container);
  // Removes every entry of the container.
  void UnregisterAll(kxGameObjectContainerInterface* container);
  static void ResetIds();
  // Sets the next id to issue (tests of the wrap-around).
  static void SetNextIdForTesting(uint32_t id);

  const zokxList<kxGameObjectContainerInterface*>& GetContainers() const { return containers_; }

 private:
  zokxList<kxGameObjectContainerInterface*> containers_;
};

// Owns game objects of type T by id.
template <class T>
class kxGameObjectContainer : public kxGameObjectContainerInterface {
 public:
  explicit kxGameObjectContainer(kxGameObjectRegistry* registry) : registry_(registry) {
    if (registry_ != nullptr) registry_->Register(this);
  }

  // Frees the map without deleting the objects (owners call Detach first)
  // and leaves the registry, so that no lookup by id reaches the destroyed
  // container; after Detach there is nothing left to remove.
  ~kxGameObjectContainer() override {
    PushHeap();
    objects_.clear();
    PopHeap();
    if (registry_ != nullptr) registry_->UnregisterAll(this);
  }

  bool Has(uint32_t id) const override { return objects_.find(id) != objects_.end(); }

  T* Get(uint32_t id) const {
    auto it = objects_.find(id);
    return it != objects_.end() ? it->second : nullptr;
  }
  kxGameObject* GetObject(uint32_t id) const override { return Get(id); }

  void Remove(uint32_t id) override {
    auto it = objects_.find(id);
    if (it == objects_.end()) return;
    T* object = it->second;
    OnRemove(object);
    DeleteObject(object);
    PushHeap();
    objects_.erase(id);
    PopHeap();
  }

  kxGameObjectRegistry* GetRegistry() const override { return registry_; }

  // Reserves the object's id with an empty entry; an existing entry stays.
  void Add(kxGameObject* object) override {
    if (object == nullptr) return;
    PushHeap();
    objects_.emplace(object->GetId(), nullptr);
    PopHeap();
  }

  int GetCount() const override { return static_cast<int>(objects_.size()); }

  virtual void OnRemove(T* /*object*/) {}

  // Stores object under its reserved id when that entry is still empty.
  void Store(T* object) {
    auto it = objects_.find(object->GetId());
    if (it != objects_.end() && it->second == nullptr) it->second = object;
  }

  // Creates a U (derived from T) with this container, stores it and returns its id.
  template <class U, class... Args>
  uint32_t Create(Args&&... args) {
    PushHeap();
    U* object = kxNew<U>(*this, static_cast<Args&&>(args)...);
    PopHeap();
    Store(object);
    return object->GetId();
  }

  void RemoveAll() {
    for (auto& entry : objects_) {
      OnRemove(entry.second);
      DeleteObject(entry.second);
      entry.second = nullptr;
    }
    PushHeap();
    objects_.clear();
    PopHeap();
  }

  void Detach() {
    RemoveAll();
    if (registry_ != nullptr) registry_->Unregister(this);
  }

  const zokxMap<uint32_t, T*>& GetObjects() const { return objects_; }

 private:
  static void DeleteObject(T* object) {
    if (object == nullptr) return;
    object->PushHeap();
    kxDelete(object);
    PopHeapId();
  }

  zokxMap<uint32_t, T*> objects_;
  kxGameObjectRegistry* registry_;
};
