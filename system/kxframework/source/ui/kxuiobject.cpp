#include "ui/kxuiobject.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "math/zokxmatrix.h"
#include "memory/zokxmemoryblockmanager.h"
#include "model/zokxchunkmodel.h"
#include "model/zokxtransformnode.h"
#include "renderbridge/zorxdrawnparts.h"
#include "file/zokxfilepathcheck.h"
#include "std/zokxreplacepathmanager.h"
#include "tgbin/zokxchunk.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiresourcemanager.h"
#include "zokxhash.h"

namespace {

// The memory-block manager's default heap (the application heap).
int DefaultHeapId() {
  zokxMemoryBlockManager* heaps = GetMemoryBlockManager();
  return heaps != nullptr ? heaps->applicationHeapId : -1;
}

}  // namespace

KX_IMPLEMENT_ROOT_TYPEINFO(kxUiObject, "kxUiObject");

kxUiObject::kxUiObject(int32_t kind_, int32_t layerIndex_) : kind(kind_), layerIndex(layerIndex_) {
  if (kxUiManager* manager = kxUiManager::Get()) {
    PushHeap();
    manager->AddObject(this);
    PopHeap();
  }
}

kxUiObject::~kxUiObject() {
  PushHeap();
  if (kind != kKindNoFile && holdsFileReference != 0) {
    if (kxUiResourceManager* resources = kxUiResourceManager::Get()) resources->Release(fileName.c_str());
    holdsFileReference = 0;
  }
  if (kxUiManager* manager = kxUiManager::Get()) manager->RemoveObject(this);
  PopHeap();
}

void kxUiObject::CtrlIfActive() {
  if (active != 0) Ctrl();
}

void kxUiObject::DrawIfRequested() {
  if (drawRequested && visible) {
    // A scripted run's report of the drawn parts names the element that
    // drew each.
    if (zorxIsRecordingDrawnParts()) {
      const void* outer = zorxCurrentDrawnElement();
      zorxSetCurrentDrawnElement(this, nodeName.c_str());
      Draw();
      zorxSetCurrentDrawnElement(outer, nullptr);
    } else {
      Draw();
    }
  }
  drawRequested = 0;
}

void kxUiObject::SetNodeName(const char* name) {
  PushHeap();
  nodeName.assign(name != nullptr ? name : "");
  PopHeap();
  nodeKey = zokxChunkKey{};
  if (name == nullptr) return;
  nodeKey.hash = NameCrc32String(name);
  nodeKey.set = 1;
  nodeKey.text = nodeName.c_str();
}

zokxTgbinDocument* kxUiObject::GetFile(const char* path) {
  if (path == nullptr) return nullptr;
  kxUiResourceManager* resources = kxUiResourceManager::Get();
  if (resources == nullptr) return nullptr;
  zokxTgbinDocument* document = resources->Acquire(path);
  if (document != nullptr) resources->Release(path);
  return document;
}

void kxUiObject::ReportMissingInFile(const char* path, const char* kind, const char* name, const char* result) {
  const zokxTgbinDocument* document = GetFile(path);
  if (document == nullptr) return;  // not loaded (yet): nothing is known of it
  static std::mutex lock;
  static std::set<std::string> said;
  {
    std::lock_guard<std::mutex> hold(lock);
    if (!said.insert(std::string(kind) + '\n' + document->GetName()).second) return;
  }
  // Named as the data folder holds it: the request's placeholders replaced.
  char replaced[256];
  const char* shown = document->GetName();
  if (zokxReplacePathManager* paths = zokxReplacePathManager::Get())
    if (paths->Apply(shown, replaced, sizeof replaced)) shown = replaced;
  std::fprintf(stderr, "data: %s: no %s \"%s\" in the file; %s\n", zokxShownDataPath(shown), kind,
               name != nullptr ? name : "", result);
}

zokxTgbinDocument* kxUiObject::AcquireFile(const char* path) {
  if (path == nullptr) return nullptr;
  kxUiResourceManager* resources = kxUiResourceManager::Get();
  return resources != nullptr ? resources->Acquire(path) : nullptr;
}

zokxChunk* kxUiObject::FindChunkInDocument(const zokxTgbinDocument* document, const zokxChunkKey* key,
                                           const zokxChunkType* type) {
  if (document == nullptr || key == nullptr) return nullptr;
  return zokxTgbinDocument::FindChunk(document, type, *key);
}

namespace {
std::atomic<kxUiObject::LookupMissHook> g_lookupMissHook{nullptr};
}  // namespace

void kxUiObject::SetLookupMissHook(LookupMissHook hook) { g_lookupMissHook.store(hook); }

void kxUiObject::ReportLookupMiss(const char* path, const zokxChunkType* type, const zokxChunkKey* key,
                                  int32_t fileLoaded) {
  LookupMissHook hook = g_lookupMissHook.load();
  if (hook == nullptr || path == nullptr) return;
  const char* name = key == nullptr || !key->set ? "(any)" : key->text != nullptr ? key->text : "(unnamed)";
  hook(path, type != nullptr && type->name != nullptr ? type->name : "?", name, fileLoaded);
}

zokxChunk* kxUiObject::FindChunk(const char* path, const zokxChunkKey* key, const zokxChunkType* type) {
  // An empty name names no chunk (no file holds one): an element made with
  // it, as a window made to carry its parts, stands without a model of its
  // own, and nothing is looked up.
  if (key != nullptr && key->set && key->text != nullptr && key->text[0] == '\0') return nullptr;
  zokxTgbinDocument* document = AcquireFile(path);
  if (document == nullptr) {
    ReportLookupMiss(path, type, key, 0);
    return nullptr;
  }
  zokxChunk* chunk = FindChunkInDocument(document, key, type);
  if (chunk == nullptr) {
    ReportLookupMiss(path, type, key, 1);
    kxUiResourceManager::Get()->Release(path);
  }
  return chunk;
}

int32_t kxUiObject::HasChunk(const char* path, const zokxChunkKey* key, const zokxChunkType* type) {
  zokxTgbinDocument* document = AcquireFile(path);
  if (document == nullptr) return 0;
  const bool found = FindChunkInDocument(document, key, type) != nullptr;
  kxUiResourceManager::Get()->Release(path);
  return found ? 1 : 0;
}

void kxUiObject::ApplyOffsetAndScale(zokxMatrix44* matrix, const zokxVector3* offset, const zokxVector3* scale) {
  if (matrix == nullptr) return;
  if (scale != nullptr) {
    const float factors[3] = {scale->x, scale->y, scale->z};
    for (int row = 0; row < 4; ++row)
      for (int axis = 0; axis < 3; ++axis) matrix->m[row][axis] *= factors[axis];
  }
  if (offset != nullptr) {
    matrix->m[0][3] += offset->x;
    matrix->m[1][3] += offset->y;
    matrix->m[2][3] += offset->z;
  }
}

// ---- kxUiObjectList

kxUiObjectList::kxUiObjectList()
    : zokxStlAllocator(DefaultHeapId()), elements_(zokxStdAllocator<kxUiObject*>(GetHeapId())) {}

kxUiObjectList::~kxUiObjectList() { DeleteAll(); }

void kxUiObjectList::Add(kxUiObject* element) {
  if (element == nullptr) return;
  PushHeap();
  elements_.push_back(element);
  PopHeap();
}

bool kxUiObjectList::Contains(const kxUiObject* element) const {
  return std::find(elements_.begin(), elements_.end(), element) != elements_.end();
}

void kxUiObjectList::Remove(kxUiObject* element) {
  if (element == nullptr) return;
  PushHeap();
  const auto it = std::find(elements_.begin(), elements_.end(), element);
  if (it != elements_.end()) elements_.erase(it);
  delete element;
  PopHeap();
}

void kxUiObjectList::Clear() {
  PushHeap();
  DeleteAll();
  PopHeap();
}

void kxUiObjectList::DeleteAll() {
  // Deleting an element may not touch this list; take them out first.
  zokxList<kxUiObject*> doomed{zokxStdAllocator<kxUiObject*>(GetHeapId())};
  doomed.swap(elements_);
  for (kxUiObject* element : doomed) delete element;
}

void kxUiObjectList::CtrlAll() {
  for (kxUiObject* element : elements_) element->CtrlIfActive();
}

void kxUiObjectList::RequestDrawAll() {
  for (kxUiObject* element : elements_) element->RequestDraw();
}

void kxUiObjectList::RemoveLink(kxUiObject* element) {
  PushHeap();
  const auto it = std::find(elements_.begin(), elements_.end(), element);
  if (it != elements_.end()) elements_.erase(it);
  PopHeap();
}

void kxUiObjectList::ClearLinks() {
  PushHeap();
  elements_.clear();
  PopHeap();
}

void kxUiGetModelSize(zokxVector2* out, const zokxChunkModel* model) {
  if (out == nullptr) return;
  *out = zokxVector2(0, 0);
  if (model == nullptr || model->box == nullptr) return;
  zokxVector3 lo, hi;
  model->box->GetMin(lo);
  model->box->GetMax(hi);
  *out = zokxVector2(std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y));
}

void kxUiNodeAttachment::Reset() {
  element = nullptr;
  parent = nullptr;
  node = nullptr;
  nodeName = zokxString("");
}

void kxUiNodeAttachment::Attach(kxUiObject* element_, kxUiObject* parent_, const char* name, const char* kindName,
                                const Kind* kinds, uint32_t kindCount, int32_t opacityEnabled_, AlphaFunction alpha) {
  element = element_;
  parent = parent_;
  nodeName = zokxString(name ? name : "");
  nodeKey = name ? zokxChunkKey{NameCrc32String(name), 1, nodeName.c_str()} : zokxChunkKey{};
  for (uint32_t i = 0; kinds && kindName && i < kindCount; ++i)
    if (kinds[i].name && std::strcmp(kinds[i].name, kindName) == 0) {
      follow = kinds[i].function;
      break;
    }
  opacityEnabled = opacityEnabled_;
  followOpacity = alpha;
  node = FindNode();
}

zokxTransformNode* kxUiNodeAttachment::FindNode() { return parent ? parent->GetNode(nodeKey) : nullptr; }

int32_t kxUiNodeAttachment::Apply() {
  if (!node || !element) return 0;
  int32_t changed = 0;
  if (follow) changed |= follow(element, node->world[node->worldIndex]);
  if (opacityEnabled && followOpacity) changed |= followOpacity(element, kxUiNodeOpacity(node));
  return changed;
}

float kxUiNodeOpacity(const zokxTransformNode* node) {
  if (node == nullptr) return 0.0f;
  float opacity = node->value;
  for (const zokxTransformNode* up = node->parent; up != nullptr; up = up->parent) opacity *= up->value;
  return opacity;
}
