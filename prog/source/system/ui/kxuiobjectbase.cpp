#include "system/ui/kxuiobjectbase.h"

#include <cmath>

#include "animation/zokxanmbase.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"
#include "system/ui/drawobject/kxuitexture.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuisprite.h"

namespace {

// UI data count frames at 30 a second; UI time counts 3000 units a second.
constexpr uint32_t kUnitsPerDataFrame = 3000 / 30;
constexpr float kDegreesToRadians = 3.14159265f / 180.0f;
// The follow mode of parts built from tables.
constexpr const char* kPartFollowMode = "matrix";

}  // namespace

// ---- kxUiAnmCtrlCallbackInterface

kxUiAnmCtrlCallbackInterface::kxUiAnmCtrlCallbackInterface(int heapId)
    : children(zokxStdAllocator<kxUiTaskBase*>(heapId)) {}

kxUiAnmCtrlCallbackInterface::~kxUiAnmCtrlCallbackInterface() { DeleteChildren(); }

void kxUiAnmCtrlCallbackInterface::DeleteChildren() {
  // A child's destructor may not reach this list; take them out first.
  zokxList<kxUiTaskBase*> doomed(children.get_allocator());
  doomed.swap(children);
  for (kxUiTaskBase* child : doomed) kxDelete(child);
}

// ---- kxUiObjectBase

kxUiObjectBase::kxUiObjectBase() : kxUiTaskBase(), kxUiAnmCtrlCallbackInterface(GetHeapId()) {}

kxUiObjectBase::kxUiObjectBase(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                               int32_t drawPriority, uint32_t drawMask)
    : kxUiTaskBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask),
      kxUiAnmCtrlCallbackInterface(GetHeapId()) {}

kxUiObjectBase::~kxUiObjectBase() { ReleaseAll(); }

void kxUiObjectBase::Ctrl() {
  elements.CtrlAll();
  kxUiObjectList::CtrlChildren(children);
}

void kxUiObjectBase::Draw() {
  elements.RequestDrawAll();
  kxUiObjectList::DrawChildren(children);
}

void kxUiObjectBase::ReleaseAll() {
  elements.Clear();
  PushHeap();
  DeleteChildren();
  PopHeap();
  // The count stays until the next build rewrites it.
  FreeParts();
}

void kxUiObjectBase::RequestOpenClose(int32_t kind) {
  if (kind == kRequestOpen) {
    state = kOpening;
  } else if (kind == kRequestClose) {
    state = kClosing;
  }
}

void kxUiObjectBase::AddChild(kxUiTaskBase* child) {
  if (child == nullptr) return;
  PushHeap();
  children.push_back(child);
  PopHeap();
}

void kxUiObjectBase::FreeParts() {
  if (parts == nullptr) return;
  PushHeap();
  zokxDelete(parts);
  PopHeap();
  parts = nullptr;
}

zokxMatrix44 kxUiObjectBase::MirrorMatrix() {
  zokxMatrix44 mirror;
  zokxMatrix44::Identity(mirror);
  mirror.m[0][0] = -1.0f;
  mirror.m[0][3] = kScreenWidth;
  return mirror;
}

void kxUiObjectBase::CreateParts(const kxUiPartDesc* table, int32_t count, kxUiObject* defaultParent, int32_t mirror,
                                 kxUiObject* const* extraParents) {
  if (parts != nullptr || count <= 0) return;
  partCount = count;
  PushHeap();
  parts = new (__FILE__, __LINE__) kxUiObject*[count];
  PopHeap();
  if (parts == nullptr) return;
  for (int32_t i = 0; i < count; ++i) parts[i] = nullptr;
  if (table != nullptr) BuildParts(table, parts, defaultParent, count, mirror, extraParents);
}

void kxUiObjectBase::CreatePartsMirrored(const kxUiPartDesc* table, int32_t count, kxUiObject* defaultParent,
                                         kxUiObject* const* extraParents) {
  if (parts != nullptr || count <= 0) return;
  partCount = count;
  PushHeap();
  parts = new (__FILE__, __LINE__) kxUiObject*[count];
  PopHeap();
  if (parts == nullptr) return;
  for (int32_t i = 0; i < count; ++i) parts[i] = nullptr;
  if (table != nullptr) BuildPartsMirrored(table, parts, defaultParent, count, extraParents);
}

namespace {

// The parent a row names; parts of later rows do not exist yet (null).
kxUiObject* ResolveParent(const kxUiPartDesc& row, kxUiObject* const* built, kxUiObject* defaultParent, int32_t count,
                          kxUiObject* const* extraParents) {
  const int32_t index = row.parentIndex;
  if (index == kxUiPartDesc::kDefaultParent) return defaultParent;
  if (index < 0) return nullptr;
  if (index < count) return built[index];
  return extraParents != nullptr ? extraParents[index - count] : nullptr;
}

}  // namespace

void kxUiObjectBase::BuildParts(const kxUiPartDesc* table, kxUiObject** out, kxUiObject* defaultParent, int32_t count,
                                int32_t mirror, kxUiObject* const* extraParents) {
  zokxMatrix44 matrix;
  if (mirror != 0) {
    matrix = MirrorMatrix();
  } else {
    zokxMatrix44::Identity(matrix);
  }
  for (int32_t i = 0; i < count; ++i) {
    const kxUiPartDesc& row = table[i];
    if (row.file == nullptr || row.node == nullptr) continue;
    CreatePart(&out[i], &row, ResolveParent(row, out, defaultParent, count, extraParents), matrix);
  }
}

void kxUiObjectBase::BuildPartsMirrored(const kxUiPartDesc* table, kxUiObject** out, kxUiObject* defaultParent,
                                        int32_t count, kxUiObject* const* extraParents) {
  const zokxMatrix44 mirror = MirrorMatrix();
  zokxMatrix44 identity;
  zokxMatrix44::Identity(identity);
  for (int32_t i = 0; i < count; ++i) {
    const kxUiPartDesc& row = table[i];
    if (row.file == nullptr || row.node == nullptr) continue;
    CreatePart(&out[i], &row, ResolveParent(row, out, defaultParent, count, extraParents),
               row.applyMatrix != 0 ? mirror : identity);
  }
}

void kxUiObjectBase::CreatePart(kxUiObject** out, const kxUiPartDesc* row, kxUiObject* parent,
                                const zokxMatrix44& matrix) {
  if (row == nullptr || row->file == nullptr || row->node == nullptr) return;
  kxUiObject* element = nullptr;
  switch (row->kind) {
    case kxUiPartDesc::kAnm: {
      kxUiAnm* anm = CreateAnmPart(out, &elements, row->file, row->node, row->attachNode, parent, kPartFollowMode);
      if (anm == nullptr) return;
      if (row->startFrame == kxUiPartDesc::kEndTime) {
        anm->SetTime(anm->GetEndTime());
      } else if (row->startFrame != kxUiPartDesc::kKeepTime) {
        anm->SetTime(static_cast<int32_t>(static_cast<uint32_t>(row->startFrame) * kUnitsPerDataFrame));
      }
      if (row->hold != 0) anm->Hold();
      if (row->applyMatrix != 0) anm->SetMatrix(matrix);
      anm->SetVisible(static_cast<int32_t>(row->visible));
      anm->unscaledTime = 1;
      element = anm;
      break;
    }
    case kxUiPartDesc::kClump: {
      kxUiClump* clump =
          CreateClumpPart(out, &elements, row->file, row->node, row->attachNode, parent, kPartFollowMode);
      if (clump == nullptr) return;
      if (row->applyMatrix != 0) clump->SetMatrix(matrix);
      clump->SetVisible(static_cast<int32_t>(row->visible));
      element = clump;
      break;
    }
    case kxUiPartDesc::kSprite: {
      kxUiSprite* sprite =
          CreateSpritePart(out, &elements, row->file, row->node, row->attachNode, parent, kPartFollowMode);
      if (sprite == nullptr) return;
      sprite->SetVisible(static_cast<int32_t>(row->visible));
      element = sprite;
      break;
    }
    default: return;
  }
  element->ResetTransform();
}

kxUiObjectList* kxUiObjectBase::ListOrDefault(kxUiObjectList* list) {
  return list != nullptr ? list : kxGame::Get().owned.uiObjectList;
}

namespace {

// A part element made by `make` in the list; the element also goes to `out`
// when made.
template <class T, class Make>
T* MakePart(kxUiObject** out, kxUiObjectList* list, const char* file, const char* node, Make make) {
  if (file == nullptr || node == nullptr || list == nullptr) return nullptr;
  T* element = make(list);
  if (element != nullptr && out != nullptr) *out = element;
  return element;
}

}  // namespace

kxUiAnm* kxUiObjectBase::CreateAnmPart(kxUiObject** out, kxUiObjectList* list, const char* file, const char* node,
                                       const char* attachNode, kxUiObject* parent, const char* followMode) {
  return MakePart<kxUiAnm>(out, ListOrDefault(list), file, node, [&](kxUiObjectList* l) {
    return l->CreateAnmAttached(file, node, attachNode, parent, followMode, 0, kElementLayer);
  });
}

kxUiClump* kxUiObjectBase::CreateClumpPart(kxUiObject** out, kxUiObjectList* list, const char* file, const char* node,
                                           const char* attachNode, kxUiObject* parent, const char* followMode) {
  return MakePart<kxUiClump>(out, ListOrDefault(list), file, node, [&](kxUiObjectList* l) {
    return l->CreateClumpAttached(file, node, attachNode, parent, followMode, 0, kElementLayer);
  });
}

kxUiSprite* kxUiObjectBase::CreateSpritePart(kxUiObject** out, kxUiObjectList* list, const char* file, const char* node,
                                             const char* attachNode, kxUiObject* parent, const char* followMode) {
  if (file == nullptr || node == nullptr) return nullptr;
  list = ListOrDefault(list);
  if (list == nullptr) return nullptr;
  kxUiSprite* element = list->CreateSprite(file, node, kElementLayer);
  if (element == nullptr) return nullptr;
  if (attachNode != nullptr && parent != nullptr) element->AttachTo(parent, attachNode, followMode, 0);
  if (out != nullptr) *out = element;
  return element;
}

kxUiTexture* kxUiObjectBase::CreateTexturePart(kxUiObject** out, kxUiObjectList* list, const char* file,
                                               const char* node, const char* attachNode, kxUiObject* parent,
                                               const char* followMode) {
  if (file == nullptr || node == nullptr) return nullptr;
  list = ListOrDefault(list);
  if (list == nullptr) return nullptr;
  // Made with the plain new that the list's deletion pairs with.
  list->PushHeap();
  auto* element = new kxUiTexture(kElementLayer);
  if (element != nullptr) {
    element->Load(file, node);
    list->Add(element);
  }
  list->PopHeap();
  if (element == nullptr) return nullptr;
  if (attachNode != nullptr && parent != nullptr) element->Setup(parent, attachNode, followMode, 1);
  if (out != nullptr) *out = element;
  return element;
}

void kxUiObjectBase::CalcGaugeTime(kxUiAnm* anm, const kxUiGaugeAnmParam* gauge, int32_t* outTime, float* outSpeed,
                                   float scale) {
  if (anm == nullptr || gauge == nullptr) return;
  const float ratio = gauge->maximum > 0.0f ? gauge->value / gauge->maximum : 0.0f;
  const int32_t endTime = anm->GetEndTime();
  const float progress = endTime != 0 ? static_cast<float>(anm->GetTime()) / static_cast<float>(endTime) : 0.0f;
  if (outSpeed != nullptr) *outSpeed = progress >= ratio ? gauge->backSpeed : gauge->forwardSpeed;
  if (outTime != nullptr) {
    const int32_t rate = static_cast<int32_t>(zokxAnmFrameRate());
    // The end time cut to whole frames of the current rate.
    const int32_t frames = static_cast<int32_t>(static_cast<int64_t>(rate) * endTime / 3000);
    *outTime = static_cast<int32_t>(static_cast<float>(frames) * ratio * scale * 3000.0f / static_cast<float>(rate));
  }
}

void kxUiObjectBase::SetGaugeAnm(kxUiAnm* anm, const kxUiGaugeAnmParam* gauge, int32_t immediate) {
  if (anm == nullptr || gauge == nullptr) return;
  int32_t time = 0;
  float speed = 0.0f;
  CalcGaugeTime(anm, gauge, &time, &speed, 1.0f);
  if (immediate != 0) {
    anm->SetTime(time);
    return;
  }
  anm->PlayTo(time);
  anm->SetSpeed(speed);
  anm->Play();
}

void kxUiObjectBase::UpdatePulseColor(kxUiAnm* anm, kxUiPulseColorParam* pulse, int32_t time, int32_t advance) {
  if (pulse == nullptr) return;
  const uint32_t angle = pulse->phase + pulse->step;
  const float alpha =
      pulse->minAlpha + (pulse->maxAlpha - pulse->minAlpha) * std::sin(static_cast<float>(angle) * kDegreesToRadians);
  if (anm != nullptr) {
    anm->SetTime(time);
    anm->SetColor(pulse->red, pulse->green, pulse->blue, alpha);
  }
  if (advance != 0) {
    pulse->alpha = alpha;
    pulse->phase = angle;
  }
}
