// The scene stack: 32 levels (level 0 stays empty, the root scene enters at
// level 1), one pending request applied at the start of each Update, events
// announcing every change.
#pragma once

#include <cstdint>

#include "kxkernelmemory.h"
#include "kxscene.h"

struct kxSceneRegistration {
  using Factory = kxScene* (*)(const char* className, int32_t sceneId);
  Factory factory = nullptr;
  char className[128] = {};
};

class kxSceneManager : public zokxStlAllocator {
 public:
  static constexpr int kLevelCount = 32;

  kxSceneManager();
  ~kxSceneManager() override;
  kxSceneManager(const kxSceneManager&) = delete;
  kxSceneManager& operator=(const kxSceneManager&) = delete;

  bool RegisterScene(int32_t id, const kxSceneRegistration& record);

  // Told of every scene entered (by change or push), after its Begin: the
  // game installs one to trace headless runs. Null removes it.
  using EnterObserver = void (*)(int32_t id, const char* name);
  static void SetEnterObserver(EnterObserver observer);

  void SceneChange(int32_t id) { RequestChange(id, 0, nullptr); }
  void SceneChangeNow(int32_t id) { RequestChange(id, 1, nullptr); }
  void ScenePush(int32_t id) { RequestPush(id, 0, nullptr); }
  void ScenePushNow(int32_t id) { RequestPush(id, 1, nullptr); }
  void ScenePop() { RequestPop(0, nullptr); }
  void ScenePopNow() { RequestPop(1, nullptr); }
  bool ScenePopTo(int32_t id) { return RequestPopTo(id, nullptr); }
  void ScenePopAll();

  // Typed variants: a copy of param, made in the manager's heap, travels
  // with the request.
  template <class P>
  void SceneChange(int32_t id, const P& param) {
    if (FindSceneLevelFromRoot(id) < 0) RequestChange(id, 0, CopyParam(param));
  }
  template <class P>
  void SceneChangeNow(int32_t id, const P& param) {
    if (FindSceneLevelFromRoot(id) < 0) RequestChange(id, 1, CopyParam(param));
  }
  template <class P>
  void ScenePush(int32_t id, const P& param) {
    if (FindSceneLevelFromRoot(id) < 0) RequestPush(id, 0, CopyParam(param));
  }
  template <class P>
  void ScenePushNow(int32_t id, const P& param) {
    if (FindSceneLevelFromRoot(id) < 0) RequestPush(id, 1, CopyParam(param));
  }
  template <class P>
  void ScenePop(const P& param) {
    RequestPop(0, CopyParam(param));
  }
  template <class P>
  void ScenePopNow(const P& param) {
    RequestPop(1, CopyParam(param));
  }
  template <class P>
  bool ScenePopTo(int32_t id, const P& param) {
    if (FindSceneLevelFromRoot(id) < 0) return false;
    return RequestPopTo(id, CopyParam(param));
  }

  void CancelRequest();
  int Update();

  bool IsSceneInStack(int32_t id) const;
  int FindSceneLevel(int32_t id) const;
  int FindSceneLevelFromRoot(int32_t id) const;
  int32_t GetCurrentSceneId() const;
  const char* GetCurrentSceneName() const;
  kxScene* GetSceneAt(int level) const;
  int GetTop() const { return top_; }
  const kxSceneRequest* GetPendingRequest() const { return pending_; }

  void ClearScenes();
  void DeleteAllScenes();

  int32_t holdRequests = 0;
  int32_t backgroundMode = 0;

 private:
  template <class P>
  kxSceneChangeParamBase* CopyParam(const P& param) {
    PushHeap();
    kxSceneChangeParamBase* copy = kxNew<P>(param);
    PopHeap();
    return copy;
  }

  void RequestChange(int32_t id, int32_t sameFrame, kxSceneChangeParamBase* param);
  void RequestPush(int32_t id, int32_t sameFrame, kxSceneChangeParamBase* param);
  void RequestPop(int32_t sameFrame, kxSceneChangeParamBase* param);
  bool RequestPopTo(int32_t id, kxSceneChangeParamBase* param);
  kxSceneRequest* NewRequest();
  void DeleteParam(kxSceneChangeParamBase* param);

  void ApplyRequest();
  bool EnterScene(kxSceneRequest& request);
  void DeleteScene(kxScene* scene);
  void SendSceneEvent(int32_t kind);

  zokxMap<int32_t, kxSceneRegistration*> registry_;
  int top_ = 0;
  kxSceneRequest* pending_ = nullptr;
  kxScene* levels_[kLevelCount] = {};
};
