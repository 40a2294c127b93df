// Scenes, scene-change parameters and scene requests.
#pragma once

#include <cstdint>

#include "cmntypeinfo.h"
#include "kxsharedobjectregistry.h"
#include "kxtask.h"

// Data a scene request carries to the scenes it affects. Scenes derive their
// own parameter classes from it to pass more.
class kxSceneChangeParamBase {
  KX_DECLARE_ROOT_TYPEINFO()

 public:
  kxSceneChangeParamBase() = default;
  kxSceneChangeParamBase(const kxSceneChangeParamBase&) = default;
  kxSceneChangeParamBase& operator=(const kxSceneChangeParamBase&) = default;
  virtual ~kxSceneChangeParamBase() = default;

  int32_t kind = -1;
  int32_t fromSceneId = 0;
  int32_t toSceneId = 0;
};

class kxScene : public kxTaskBase {
 public:
  static constexpr int kNameSize = 128;

  kxScene();
  ~kxScene() override;

  // A scene's Begin pushes its own heap and calls BeginBase first; its End
  // calls EndBase last.
  virtual void Begin(const char* previousName) = 0;
  virtual void Update() = 0;
  virtual void End() = 0;
  virtual void OnSceneChanged(kxSceneChangeParamBase* /*param*/) {}
  virtual void OnLeave(kxSceneChangeParamBase* /*param*/) {}
  virtual void UpdateBackground() {}

  // Attaches / detaches this scene's owner scope at the framework's
  // shared-object registry.
  void BeginBase();
  void EndBase();
  // BeginBase on the scene's own heap, remembered for EndOnOwnHeap.
  void BeginOnOwnHeap() {
    PushHeap();
    BeginBase();
    PopHeap();
    ownHeapBegun_ = 1;
  }
  // Once BeginOnOwnHeap ran: EndBase on the scene's own heap.
  void EndOnOwnHeap() {
    if (ownHeapBegun_ == 0) return;
    ownHeapBegun_ = 0;
    PushHeap();
    EndBase();
    PopHeap();
  }

  void SetName(const char* name);
  const char* GetName() const { return name_.c_str(); }
  int32_t GetSceneId() const { return sceneId_; }
  const char* GetPreviousName() const { return previousName_; }
  void SetValue(int32_t value, bool flag);
  int32_t GetValue() const { return value_; }
  bool GetValueFlag() const { return valueFlag_ != 0; }

  kxSharedOwnerFlags& GetOwnerFlags() { return ownerFlags_; }
  kxSharedOwnerRecord& GetOwnerRecord() { return ownerRecord_; }

 private:
  friend class kxSceneManager;
  int32_t ownHeapBegun_ = 0;

  kxSharedOwnerFlags ownerFlags_;
  kxSharedOwnerRecord ownerRecord_;
  char previousName_[kNameSize] = {};
  int32_t value_ = -1;
  uint8_t valueFlag_ = 0;
  zokxString name_;
  int32_t sceneId_ = 0;
};

class kxSceneRequest : public zokxStlAllocator {
 public:
  enum Kind : int32_t { kNone = 0, kChange = 1, kPop = 2, kPopTo = 3, kPopAll = 4, kPush = 5 };

  kxSceneRequest() = default;
  ~kxSceneRequest() override;
  kxSceneRequest(const kxSceneRequest&) = delete;
  kxSceneRequest& operator=(const kxSceneRequest&) = delete;

  // Each takes ownership of param; without one a base parameter is created.
  void SetChange(int32_t id, int32_t sameFrame, kxSceneChangeParamBase* param = nullptr);
  void SetPop(int32_t sameFrame, kxSceneChangeParamBase* param = nullptr);
  void SetPopTo(int32_t id, kxSceneChangeParamBase* param = nullptr);
  void SetPopAll();
  void SetPush(int32_t id, int32_t sameFrame, kxSceneChangeParamBase* param = nullptr);
  void Reset();

  int32_t kind = kNone;
  int32_t target = 0;
  int32_t sameFrame = 0;
  kxSceneChangeParamBase* param = nullptr;

 private:
  void Fill(int32_t newKind, int32_t id, int32_t newSameFrame, kxSceneChangeParamBase* newParam);
};
