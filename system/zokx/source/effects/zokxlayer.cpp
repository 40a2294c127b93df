#include "effects/zokxlayer.h"

#include <atomic>
#include <cstring>
#include <mutex>

#include "memory/zokxmemory.h"
#include "effects/zokxlayerpassops.h"
#include "effects/zokxlayerworker.h"
#include "renderbridge/zorxdrawnparts.h"
#include "effects/zokxmsaaresolve.h"
#include "effects/zokxposteffectmanager.h"
#include "effects/zokxrendertexture.h"
#include "effects/zokxview.h"

namespace {

// The layer-list lock (re-entrant: a draw walk over nested lists takes it
// once per level) and the root list.
std::recursive_mutex g_listLock;
zokxLayerManager* g_manager = nullptr;
std::atomic<bool> g_threadSwitch{false};

}  // namespace

bool zokxGetLayerThreadSwitch() { return g_threadSwitch.load(); }

zokxLayerBase::zokxLayerBase(const char* text, int32_t layerType) : type(layerType) {
  std::memset(name, 0, sizeof(name));
  if (text != nullptr) std::strncpy(name, text, sizeof(name) - 1);
}

zokxLayerBase::~zokxLayerBase() = default;

// ---- lists ----

zokxLayerList::zokxLayerList(const char* listName) : zokxLayerBase(listName, zokxLayerTypeList) {
  if (g_manager != nullptr) g_manager->Insert(this);
}

zokxLayerList::~zokxLayerList() {
  if (g_manager != nullptr && g_manager != this) g_manager->Detach(this);
  PushHeap();
  children_.clear();
  PopHeap();
}

void zokxLayerList::Insert(zokxLayerBase* layer) {
  if (layer == nullptr) return;
  if (g_manager != nullptr && this != g_manager) g_manager->Detach(layer);
  {
    std::lock_guard<std::recursive_mutex> guard(g_listLock);
    auto at = children_.begin();
    while (at != children_.end() && (*at)->sortKey <= layer->sortKey) ++at;
    PushHeap();
    children_.insert(at, layer);
    PopHeap();
    ++count_;
  }
  OnChildAdded();
}

void zokxLayerList::Erase(zokxLayerBase* layer) {
  std::lock_guard<std::recursive_mutex> guard(g_listLock);
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (*it == layer) {
      PushHeap();
      children_.erase(it);
      PopHeap();
      --count_;
      return;
    }
  }
}

void zokxLayerList::Remove(zokxLayerBase* layer) {
  Erase(layer);
  if (g_manager != nullptr && this != g_manager && layer != nullptr) g_manager->Insert(layer);
  OnChildRemoved();
}

zokxLayer* zokxLayerList::FindLayer(const char* layerName) {
  if (layerName == nullptr) return nullptr;
  std::lock_guard<std::recursive_mutex> guard(g_listLock);
  for (zokxLayerBase* child : children_) {
    if (child->type == zokxLayerTypeLayer && std::strcmp(child->name, layerName) == 0)
      return static_cast<zokxLayer*>(child);
  }
  return nullptr;
}

zokxLayerBase* zokxLayerList::GetChild(uint32_t index) {
  std::lock_guard<std::recursive_mutex> guard(g_listLock);
  if (index >= count_) return nullptr;
  auto it = children_.begin();
  for (uint32_t i = 0; i < index; ++i) ++it;
  return *it;
}

uint32_t zokxLayerList::GetCount() {
  std::lock_guard<std::recursive_mutex> guard(g_listLock);
  return count_;
}

void zokxLayerList::Draw() {
  if ((flags & kSwitchedOff) != 0) return;
  std::lock_guard<std::recursive_mutex> guard(g_listLock);
  for (zokxLayerBase* child : children_) {
    g_threadSwitch.store(child->threadFlag != 0);
    child->Draw();
  }
}

void zokxLayerList::Clear() {
  std::lock_guard<std::recursive_mutex> guard(g_listLock);
  for (zokxLayerBase* child : children_) child->Clear();
}

// ---- manager ----

namespace {
std::mutex g_nodeLock;
}

zokxLayerManager::zokxLayerManager() : zokxLayerList("Manager") {}

zokxLayerManager::~zokxLayerManager() = default;

void zokxLayerManager::Create() {
  if (g_manager != nullptr) return;
  g_manager = ZOKX_NEW zokxLayerManager();
}

void zokxLayerManager::Destroy() {
  zokxLayerManager* manager = g_manager;
  g_manager = nullptr;
  zokxDestroy(manager);
}

zokxLayerManager* zokxLayerManager::Get() { return g_manager; }

void zokxLayerManager::Detach(zokxLayerBase* layer) { Erase(layer); }

void zokxLayerManager::LockNodes() { g_nodeLock.lock(); }
void zokxLayerManager::UnlockNodes() { g_nodeLock.unlock(); }

// ---- layers ----

zokxLayer::zokxLayer(const char* layerName, zokxView* view)
    : zokxLayerBase(layerName, zokxLayerTypeLayer), view_(view) {
  if (g_manager != nullptr) g_manager->Insert(this);
}

zokxLayer::~zokxLayer() {
  if (g_manager != nullptr) g_manager->Detach(this);
}

void zokxDrawTaggedNode(zokxDrawNode* node, zokxLayer* layer) {
  if (node->tag == 0) {
    node->Draw(layer);
    return;
  }
  const uint32_t outer = zorxCurrentDrawTag();
  zorxSetCurrentDrawTag(node->tag);
  node->Draw(layer);
  zorxSetCurrentDrawTag(outer);
}

void zokxLayer::AddNode(zokxDrawNode* node) {
  if (node == nullptr) return;
  node->tag = zorxCurrentDrawTag();
  std::lock_guard<std::mutex> guard(g_nodeLock);
  const bool noLate = tail_ == earlyEnd_;
  node->next = *earlyEnd_;
  *earlyEnd_ = node;
  earlyEnd_ = &node->next;
  if (noLate) tail_ = earlyEnd_;
  ++count_;
}

void zokxLayer::AddLateNode(zokxDrawNode* node) {
  if (node == nullptr) return;
  node->tag = zorxCurrentDrawTag();
  std::lock_guard<std::mutex> guard(g_nodeLock);
  node->next = nullptr;
  *tail_ = node;
  tail_ = &node->next;
  ++count_;
}

void zokxLayer::Clear() {
  count_ = 0;
  head_ = nullptr;
  tail_ = &head_;
  earlyEnd_ = &head_;
}

void zokxLayer::AddNodeAt(zokxDrawNode* node, const zokxMatrix44*, const zokxVector3*) { AddNode(node); }

namespace {
// The planes of full-screen passes.
constexpr float kPassNear = 1.0f;
constexpr float kPassFar = 524288.0f;
}  // namespace

void zokxLayer::BeginPass() {
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  const zokxSceneTargets targets = zokxGetSceneTargets();
  // The scene copy target gets the scene's current depth, which the nodes'
  // shaders may sample (the system's targets name it only while it has
  // readers).
  if (targets.copy != nullptr) {
    if (targets.multisample != 0) {
      zokxResolveMsaaPlane(targets.copy->GetTargetId(0), 2);
    } else if (targets.scene != nullptr) {
      ops.setRenderTarget(targets.copy->GetTargetId(0));
      ops.setViewport(0, 0, targets.renderWidth, targets.renderHeight, 0.0f, 1.0f);
      ops.setOrthoProjection(-1.0f, 1.0f, -1.0f, 1.0f, kPassNear, kPassFar);
      ops.beginSequence();
      ops.loadIdentity();
      zokxLayerSpriteDesc sprite;
      sprite.position[2] = kPassNear + 0.0001f;
      sprite.size[0] = targets.renderWidth;
      sprite.size[1] = targets.renderHeight;
      for (float& c : sprite.colour) c = 1.0f;
      sprite.flags = 1568;  // colour from the sprite, replace, depth ignored
      sprite.textureId = static_cast<uint32_t>(targets.scene->GetDepthTargetId());
      ops.drawSprite(sprite);
      ops.nextSequence();
      ops.setDefaultRenderTarget();
    }
  }
  if (targets.sceneTargetSwitch != 0 && targets.scene != nullptr) ops.setRenderTarget(targets.scene->GetTargetId(0));
  if (view_ != nullptr) view_->Apply();
  ops.beginSequence();
}

void zokxLayer::EndPass() {
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  ops.nextSequence();
  const zokxSceneTargets targets = zokxGetSceneTargets();
  if (targets.sceneTargetSwitch != 0) ops.setDefaultRenderTarget();
  if (targets.multisample != 0 && HasNodes()) zokxResolveMsaaScene();
}

namespace {
std::atomic<uint32_t> g_sceneDraws{0};
std::atomic<bool> g_sceneClearedBlack{false};
}  // namespace

void zokxResetSceneDraws(bool clearedBlack) {
  g_sceneDraws.store(0);
  g_sceneClearedBlack.store(clearedBlack);
}
void zokxCountSceneDraw() { g_sceneDraws.fetch_add(1); }
uint32_t zokxGetSceneDrawCount() { return g_sceneDraws.load(); }
bool zokxIsSceneUntouched() { return g_sceneClearedBlack.load() && g_sceneDraws.load() == 0; }

void zokxLayer::DrawNodes() {
  if (head_ != nullptr) zokxCountSceneDraw();
  // The scratch targets that material shaders sample are taken afresh for
  // every layer's nodes.
  if (zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance()) textures->RefreshScratchTargets();
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  ops.pushMatrix();
  zokxLayerWorkerPool* pool = zokxLayerWorkerPool::Get();
  const bool shared = pool != nullptr && zokxGetLayerThreadSwitch();
  // The late nodes are cut off while the others draw (the workers take the
  // list to its end), then drawn as a list of their own.
  zokxDrawNode* late = *earlyEnd_;
  *earlyEnd_ = nullptr;
  for (zokxDrawNode* list : {head_, late}) {
    if (list == nullptr) continue;
    if (!shared) {
      for (zokxDrawNode* node = list; node != nullptr; node = node->next) zokxDrawTaggedNode(node, this);
    } else {
      pool->DrawShared(this, list);
    }
  }
  *earlyEnd_ = late;
  ops.popMatrix();
}

void zokxLayerManager::StartSubThreads(uint32_t count) { zokxLayerWorkerPool::Start(count); }
void zokxLayerManager::StopSubThreads() { zokxLayerWorkerPool::Stop(); }

void zokxLayer::Draw() {
  // Without nodes there is nothing to draw: no depth copy, no sequence.
  if ((flags & kSwitchedOff) != 0 || !HasNodes()) return;
  BeginPass();
  DrawNodes();
  EndPass();
}

zokxLayerPostEffectPreDraw::zokxLayerPostEffectPreDraw(const char* layerName)
    : zokxLayerBase(layerName, zokxLayerTypePass) {
  if (g_manager != nullptr) g_manager->Insert(this);
}

zokxLayerPostEffectPreDraw::~zokxLayerPostEffectPreDraw() {
  if (g_manager != nullptr) g_manager->Detach(this);
}

void zokxLayerPostEffectPreDraw::Draw() {
  if ((flags & kSwitchedOff) == 0) zokxPostEffectManager::GetInstance()->PreDraw();
}
