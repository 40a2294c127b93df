#pragma once
// A one-slot owner of an object with begin and end steps.

class kxHeldObject {
 public:
  virtual ~kxHeldObject() = default;
  virtual void Begin() = 0;
  virtual void End() = 0;
  virtual void Update() = 0;
};

class kxObjectHolder {
 public:
  // Forgets the object without deleting it.
  void Clear() { object_ = nullptr; }
  // Releases the held object, then holds `object` (when not null) and begins it.
  void Set(kxHeldObject* object) {
    Release();
    if (object != nullptr) {
      object_ = object;
      object_->Begin();
    }
  }
  void Update() {
    if (object_ != nullptr) object_->Update();
  }
  // Ends and deletes the held object.
  void Release() {
    if (object_ == nullptr) return;
    object_->End();
    delete object_;
    object_ = nullptr;
  }
  kxHeldObject* Get() const { return object_; }

 private:
  kxHeldObject* object_ = nullptr;
};
