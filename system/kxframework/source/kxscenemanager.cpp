#include "kxscenemanager.h"

#include <cstring>

#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"
#include "kxbridgehooks.h"
#include "kxdebugprintf.h"

kxSceneManager::kxSceneManager() = default;

kxSceneManager::~kxSceneManager() {
  DeleteAllScenes();
  PushHeap();
  for (auto& entry : registry_) kxDelete(entry.second);
  registry_.clear();
  PopHeap();
}

bool kxSceneManager::RegisterScene(int32_t id, const kxSceneRegistration& record) {
  if (registry_.find(id) != registry_.end()) return false;
  PushHeap();
  kxSceneRegistration* copy = kxNew<kxSceneRegistration>();
  copy->factory = record.factory;
  std::memcpy(copy->className, record.className, sizeof(copy->className));
  copy->className[sizeof(copy->className) - 1] = '\0';
  registry_.emplace(id, copy);
  PopHeap();
  return true;
}

kxSceneRequest* kxSceneManager::NewRequest() {
  PushHeap();
  kxDelete(pending_);
  pending_ = kxNew<kxSceneRequest>();
  PopHeap();
  return pending_;
}

void kxSceneManager::DeleteParam(kxSceneChangeParamBase* param) {
  PushHeap();
  kxDelete(param);
  PopHeap();
}

void kxSceneManager::RequestChange(int32_t id, int32_t sameFrame, kxSceneChangeParamBase* param) {
  if (FindSceneLevelFromRoot(id) >= 0) {
    DeleteParam(param);
    return;
  }
  NewRequest()->SetChange(id, sameFrame, param);
}

void kxSceneManager::RequestPush(int32_t id, int32_t sameFrame, kxSceneChangeParamBase* param) {
  if (FindSceneLevelFromRoot(id) >= 0) {
    DeleteParam(param);
    return;
  }
  NewRequest()->SetPush(id, sameFrame, param);
}

void kxSceneManager::RequestPop(int32_t sameFrame, kxSceneChangeParamBase* param) {
  NewRequest()->SetPop(sameFrame, param);
}

bool kxSceneManager::RequestPopTo(int32_t id, kxSceneChangeParamBase* param) {
  if (FindSceneLevelFromRoot(id) < 0) {
    DeleteParam(param);
    return false;
  }
  NewRequest()->SetPopTo(id, param);
  return true;
}

void kxSceneManager::ScenePopAll() { NewRequest()->SetPopAll(); }

void kxSceneManager::CancelRequest() {
  PushHeap();
  kxDelete(pending_);
  pending_ = nullptr;
  PopHeap();
}

int kxSceneManager::Update() {
  PushHeap();
  ApplyRequest();
  if (kxScene* scene = levels_[top_]) {
    if (backgroundMode == 1) {
      scene->UpdateBackground();
    } else {
      scene->Update();
    }
    for (int level = top_ - 1; level >= 0; --level) {
      if (levels_[level] != nullptr) levels_[level]->UpdateBackground();
    }
  }
  int result = 1;
  if (levels_[top_] == nullptr || holdRequests != 0) {
    result = 0;
  } else if (pending_ != nullptr && pending_->sameFrame != 0) {
    result = Update();
  }
  PopHeap();
  return result;
}

void kxSceneManager::DeleteScene(kxScene* scene) {
  PushHeap();
  kxDelete(scene);
  PopHeap();
}

namespace {
kxSceneManager::EnterObserver g_enterObserver = nullptr;
}  // namespace

void kxSceneManager::SendSceneEvent(int32_t kind) {
  static const char* const kNames[] = {nullptr, "SceneChange", "ScenePop", "ScenePopTo", "ScenePopTo", "ScenePush"};
  if (kind < 1 || kind > 5) return;
  if (kxEventManager* events = kxFramework::Get().eventManager) events->Send(kxEventNameHash(kNames[kind]), -1);
}

// Change and push. Everything that can refuse the request (no factory, a
// factory that makes nothing, no level left above the top) is settled before
// the current top scene is told to leave, so a refused request changes nothing.
bool kxSceneManager::EnterScene(kxSceneRequest& request) {
  auto entry = registry_.find(request.target);
  if (entry == registry_.end() || entry->second->factory == nullptr) {
    kxDebugPrintf("scene %d: no factory registered, request dropped\n", request.target);
    return false;
  }
  const int level = request.kind == kxSceneRequest::kChange ? top_ + 1 : top_;
  if (level >= kLevelCount) {
    kxDebugPrintf("scene %d: the scene stack is full, change dropped\n", request.target);
    return false;
  }
  kxScene* scene = entry->second->factory(entry->second->className, request.target);
  if (scene == nullptr) {
    kxDebugPrintf("scene %d: factory made no scene, request dropped\n", request.target);
    return false;
  }

  char previousName[kxScene::kNameSize] = {};
  if (kxScene* current = levels_[top_]) {
    request.param->fromSceneId = current->GetSceneId();
    current->OnLeave(request.param);
    std::strncpy(previousName, current->GetName(), sizeof(previousName) - 1);
    if (request.kind == kxSceneRequest::kPush) {
      current->End();
      levels_[top_] = nullptr;
      DeleteScene(current);
    }
  }
  levels_[level] = scene;
  top_ = level;
  scene->sceneId_ = request.target;
  std::memcpy(scene->previousName_, previousName, sizeof(previousName));
  scene->Begin(scene->previousName_);
  if (g_enterObserver != nullptr) g_enterObserver(request.target, scene->GetName());
  return true;
}

void kxSceneManager::SetEnterObserver(EnterObserver observer) { g_enterObserver = observer; }

void kxSceneManager::ApplyRequest() {
  if (holdRequests != 0 || pending_ == nullptr || pending_->kind == kxSceneRequest::kNone) return;
  // The scene that comes has not read this frame's menu presses yet, and
  // the one that goes no longer does: the moves wait for the next screen
  // (a decide or cancel would choose on a screen not yet seen).
  if (const kxUiManager* ui = kxUiManager::Get(); ui != nullptr && ui->padInput != nullptr) {
    const zokxSystem* system = zokxSystem::Get();
    ui->padInput->HoldPresses(system != nullptr ? ~(system->confirmMask | system->cancelMask) : ~0u);
  }
  PushHeap();
  kxSceneRequest* request = pending_;
  pending_ = nullptr;
  kxSceneChangeParamBase* param = request->param;

  bool applied = true;
  switch (request->kind) {
    case kxSceneRequest::kChange:
    case kxSceneRequest::kPush: applied = EnterScene(*request); break;
    case kxSceneRequest::kPop:
      if (kxScene* scene = levels_[top_]) {
        param->fromSceneId = scene->GetSceneId();
        scene->OnLeave(param);
        scene->End();
        levels_[top_] = nullptr;
        DeleteScene(scene);
      }
      if (top_ > 0) --top_;
      break;
    case kxSceneRequest::kPopTo: {
      kxBridgeSetClearColor(0.0f, 0.0f, 0.0f, 0.0f);
      kxBridgeFlip();
      const int target = FindSceneLevelFromRoot(request->target);
      if (target >= 0 && top_ > target) {
        for (int level = top_; level > target; --level) {
          kxScene* scene = levels_[level];
          if (scene == nullptr) continue;
          kxSceneChangeParamBase* fresh = kxNew<kxSceneChangeParamBase>();
          param->fromSceneId = scene->GetSceneId();
          scene->OnLeave(fresh);
          scene->End();
          levels_[level] = nullptr;
          DeleteScene(scene);
          kxDelete(fresh);
        }
        top_ = target;
      }
      break;
    }
    case kxSceneRequest::kPopAll:
      kxBridgeSetClearColor(0.0f, 0.0f, 0.0f, 0.0f);
      kxBridgeFlip();
      for (int level = top_; level >= 1; --level) {
        kxScene* scene = levels_[level];
        if (scene == nullptr) continue;
        param->fromSceneId = scene->GetSceneId();
        scene->OnLeave(param);
        scene->End();
        levels_[level] = nullptr;
        DeleteScene(scene);
      }
      break;
    default: applied = false; break;
  }

  if (applied) {
    SendSceneEvent(request->kind);
    if (kxScene* scene = levels_[top_]) scene->OnSceneChanged(param);
    if (pending_ != nullptr) ApplyRequest();
  }
  kxDelete(request);
  PopHeap();
}

bool kxSceneManager::IsSceneInStack(int32_t id) const {
  for (kxScene* scene : levels_) {
    if (scene != nullptr && scene->GetSceneId() == id) return true;
  }
  return false;
}

int kxSceneManager::FindSceneLevel(int32_t id) const {
  for (int level = top_; level >= 0; --level) {
    if (levels_[level] != nullptr && levels_[level]->GetSceneId() == id) return level;
  }
  return -1;
}

int kxSceneManager::FindSceneLevelFromRoot(int32_t id) const {
  for (int level = 1; level < kLevelCount && levels_[level] != nullptr; ++level) {
    if (levels_[level]->GetSceneId() == id) return level;
  }
  return -1;
}

int32_t kxSceneManager::GetCurrentSceneId() const { return levels_[top_] != nullptr ? levels_[top_]->GetSceneId() : 0; }

const char* kxSceneManager::GetCurrentSceneName() const {
  return levels_[top_] != nullptr ? levels_[top_]->GetName() : nullptr;
}

kxScene* kxSceneManager::GetSceneAt(int level) const {
  if (level < 0 || level >= kLevelCount) return nullptr;
  return levels_[level];
}

void kxSceneManager::ClearScenes() {
  DeleteAllScenes();
  top_ = 0;
}

void kxSceneManager::DeleteAllScenes() {
  PushHeap();
  kxDelete(pending_);
  pending_ = nullptr;
  for (kxScene*& scene : levels_) {
    kxDelete(scene);
    scene = nullptr;
  }
  PopHeap();
}
