#include "demo/clump/kxdemoclumpstate.h"

#include <algorithm>

#include "demo/sprite/kxdemospritestate.h"
#include "demo/system/kxlodemodemostate.h"
#include "memory/zokxmemory.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuiobject.h"
#include "ui/kxuisprite.h"
#include "zokxhash.h"

namespace {

const char* const kDemoClumpRowNames[kxDemoClumpState::kRowCount] = {
    "INIT", "CREATE", "DELETE", "SET_POS", "SET_SCALE", "SET_DRAW", "MOVE", "SCALE", "FADE"};

const kxDemoTrackKind::Field kDemoClumpKeyFields[] = {
    {"endFrame", kxDemoKeyField::kNumber}, {"name", kxDemoKeyField::kText},       {"file", kxDemoKeyField::kText},
    {"node", kxDemoKeyField::kText},       {"parentName", kxDemoKeyField::kText}, {"parentNode", kxDemoKeyField::kText},
    {"position", kxDemoKeyField::kPoint},  {"scale", kxDemoKeyField::kPoint},     {"curve", kxDemoKeyField::kNumber},
    {"fadeMode", kxDemoKeyField::kNumber}, {"draw", kxDemoKeyField::kNumber},
};

// Script keys: {frame, row, endFrame, name, file, node, parentName,
// parentNode, position, scale, curve, fadeMode, draw}; the start converts
// the keys added so far and takes the first.
class kxDemoClumpStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoClumpState"; }
  int32_t GetList() const override { return kDemoListUi1; }
  const char* const* GetRows(int32_t* count) const override { return kxDemoClumpRowNames(count); }
  const Field* GetFields(int32_t* count) const override { return kxDemoClumpKeyFields(count); }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoClumpState(); }
  void Start(kxDemoTrackBase* track) override {
    auto* clump = static_cast<kxDemoClumpState*>(track);
    for (; clump->convertedKeys < clump->GetKeyCount(); ++clump->convertedKeys) {
      kxDemoClumpKey k;
      kxDemoClumpKeyFromScript(*clump->GetKey(clump->convertedKeys), &k);
      clump->AddClumpKey(&k);
    }
    clump->NextKey();
  }
};

kxDemoClumpStateKind g_demoClumpStateKind;

zokxVector3 DemoClumpLerp(const zokxVector3& from, const zokxVector3& to, float t) {
  return zokxVector3(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t);
}

}  // namespace

void kxDemoTween::Start(const zokxVector3& fromValue, const zokxVector3& toValue, int32_t curveKind, int32_t span) {
  from = fromValue;
  to = toValue;
  curve = curveKind;
  endFrame = span;
  elapsed = 0;
  running = 1;
}

bool kxDemoTween::Step(zokxVector3* out) {
  if (running == 0) return false;
  ++elapsed;
  *out = DemoClumpLerp(from, to, kxDemoEase(curve, static_cast<float>(elapsed), static_cast<float>(endFrame)));
  if (elapsed >= endFrame) running = 0;
  return true;
}

void kxDemoColorTween::Start(const float* fromValue, const float* toValue, int32_t curveKind, int32_t span) {
  std::copy(fromValue, fromValue + 4, from);
  std::copy(toValue, toValue + 4, to);
  curve = curveKind;
  endFrame = span;
  elapsed = 0;
  running = 1;
}

bool kxDemoColorTween::Step(float* out) {
  if (running == 0) return false;
  ++elapsed;
  const float t = kxDemoEase(curve, static_cast<float>(elapsed), static_cast<float>(endFrame));
  for (int i = 0; i < 4; ++i) out[i] = from[i] + (to[i] - from[i]) * t;
  if (elapsed >= endFrame) running = 0;
  return true;
}

float kxDemoFadeLevel(int32_t frame, int32_t startFrame, int32_t endFrame, int32_t mode) {
  const float from = mode == 1 ? 1.0f : 0.0f;
  const float to = mode == 0 ? 1.0f : 0.0f;
  if (endFrame == startFrame) return 0.0f;
  const float progress = static_cast<float>(frame - startFrame) / static_cast<float>(endFrame - startFrame);
  return std::clamp(progress * (to - from) + from, 0.0f, 1.0f);
}

void kxDemoClumpKeyFromScript(const kxDemoScriptKey& script, kxDemoClumpKey* out) {
  out->startFrame = script.frame;
  out->endFrame = static_cast<int32_t>(script.GetNumber("endFrame"));
  out->name.assign(script.GetText("name"));
  out->file.assign(script.GetText("file"));
  out->node.assign(script.GetText("node"));
  out->parentName.assign(script.GetText("parentName"));
  out->parentNode.assign(script.GetText("parentNode"));
  if (const kxDemoKeyField* position = script.Find("position")) out->position = position->point;
  if (const kxDemoKeyField* scale = script.Find("scale")) out->scale = scale->point;
  out->curve = static_cast<int32_t>(script.GetNumber("curve"));
  out->fadeMode = static_cast<int32_t>(script.GetNumber("fadeMode"));
  out->draw = static_cast<int32_t>(script.GetNumber("draw", 1.0));
  out->row = script.row;
}

const kxDemoTrackKind::Field* kxDemoClumpKeyFields(int32_t* count) {
  *count = static_cast<int32_t>(sizeof kDemoClumpKeyFields / sizeof kDemoClumpKeyFields[0]);
  return kDemoClumpKeyFields;
}

const char* const* kxDemoClumpRowNames(int32_t* count) {
  *count = kxDemoClumpState::kRowCount;
  return kDemoClumpRowNames;
}

const kxStateTableTask::State kxDemoClumpState::kStates[kRowCount] = {
    {"INIT", nullptr, nullptr, nullptr, nullptr},
    {"CREATE", nullptr, &UpdateCreate, nullptr, nullptr},
    {"DELETE", nullptr, &UpdateDelete, nullptr, nullptr},
    {"SET_POS", nullptr, &UpdateSetPos, nullptr, nullptr},
    {"SET_SCALE", nullptr, &UpdateSetScale, nullptr, nullptr},
    {"SET_DRAW", nullptr, &UpdateSetDraw, nullptr, nullptr},
    {"MOVE", &EnterMove, &UpdateWaitForEnd, nullptr, nullptr},
    {"SCALE", &EnterScale, &UpdateWaitForEnd, nullptr, nullptr},
    {"FADE", nullptr, &UpdateFade, nullptr, nullptr},
};

kxDemoClumpState::kxDemoClumpState() : kxDemoTrackBase(kStates, kRowCount) {}

kxDemoClumpState::kxDemoClumpState(const State* table, int32_t stateCount) : kxDemoTrackBase(table, stateCount) {}

kxDemoClumpState::~kxDemoClumpState() {
  // The element is the track's: it goes with it (and leaves the UI
  // manager's layer list). The demo state deletes its tracks together, so
  // no follower is stepped after its parent went.
  delete element;
  element = nullptr;
  for (kxDemoClumpKey* slot : keys) zokxDestroy(slot);
  keys.clear();
}

kxDemoTrackKind& kxDemoClumpState::GetKind() { return g_demoClumpStateKind; }

kxUiObject* kxDemoClumpState::MakeElement(const char* file, const char* node) {
  auto* clump = new kxUiClump(kElementLayer);
  if (clump != nullptr) clump->Load(file, node);
  return clump;
}

zokxVector3 kxDemoClumpState::GetElementOffset() const {
  const auto* clump = static_cast<const kxUiClump*>(element);
  return clump != nullptr ? clump->offset : zokxVector3(0.0f, 0.0f, 0.0f);
}

zokxVector3 kxDemoClumpState::GetElementPostScale() const {
  const auto* clump = static_cast<const kxUiClump*>(element);
  return clump != nullptr ? clump->postScale : zokxVector3(1.0f, 1.0f, 1.0f);
}

void kxDemoClumpState::RefreshElement() {
  if (auto* clump = static_cast<kxUiClump*>(element)) clump->UpdateTransform();
}

void kxDemoClumpState::Create(const char* trackName, const char* file, const char* node, const char* parentName,
                              const char* parentNode) {
  if (element != nullptr) return;
  name.assign(trackName != nullptr ? trackName : "");
  nameKey = NameCrc32String(name.c_str());
  element = MakeElement(file, node);
  if (element == nullptr) return;
  if (parentName == nullptr || *parentName == '\0' || parentNode == nullptr || *parentNode == '\0') return;
  const kxLoDemoDemoState* demo = kxLoDemoDemoState::GetCurrent();
  if (demo == nullptr) return;
  bool firstList = true;
  kxDemoTrackBase* found = demo->FindUiTrack1(parentName);
  if (found == nullptr) {
    firstList = false;
    found = demo->FindUiTrack2(parentName);
  }
  auto* parent = dynamic_cast<kxDemoClumpState*>(found);
  if (parent == nullptr || parent == this || parent->element == nullptr) return;
  // Both element kinds follow a node the same way: its whole matrix, and
  // its opacity.
  if (auto* clump = IsKindOf<kxUiClump>(element)) clump->AttachTo(parent->element, parentNode, "matrix", 1);
  if (auto* anm = IsKindOf<kxUiAnm>(element)) anm->AttachTo(parent->element, parentNode, "matrix", 1);
  OnAttached(firstList);
}

void kxDemoReleaseFollowers(const kxUiObject* parent) {
  const kxLoDemoDemoState* demo = kxLoDemoDemoState::GetCurrent();
  if (demo == nullptr || parent == nullptr) return;
  for (int32_t list : {kDemoListUi1, kDemoListUi2, kDemoListSprite}) {
    for (kxDemoTrackBase* track : demo->GetList(list)) {
      kxUiObject* follower = nullptr;
      if (auto* ui = dynamic_cast<kxDemoClumpState*>(track)) follower = ui->element;
      if (auto* sprite = dynamic_cast<kxDemoSpriteState*>(track)) follower = sprite->element;
      const kxUiNodeAttachment* link = nullptr;
      if (auto* clump = IsKindOf<kxUiClump>(follower)) link = clump->attachment;
      if (auto* anm = IsKindOf<kxUiAnm>(follower)) link = anm->attachment;
      if (auto* picture = IsKindOf<kxUiSprite>(follower)) link = picture->attachment;
      if (link != nullptr && link->parent == parent) follower->ReleaseChild();
    }
  }
}

void kxDemoClumpState::DeleteElement() {
  if (element == nullptr) return;
  kxDemoReleaseFollowers(element);
  delete element;
  element = nullptr;
  moveTween.running = 0;
  scaleTween.running = 0;
}

void kxDemoClumpState::RequestDraw() {
  if (element != nullptr) element->RequestDraw();
}

void kxDemoClumpState::SetPosition(const zokxVector3& position) {
  if (element == nullptr) return;
  element->SetOffset(&position);
  RefreshElement();
}

void kxDemoClumpState::SetScale(const zokxVector3& scale) {
  if (element == nullptr) return;
  element->SetPostScale(scale);
  RefreshElement();
}

void kxDemoClumpState::StartMove(const zokxVector3& target, int32_t curve, int32_t span) {
  if (element != nullptr) moveTween.Start(GetElementOffset(), target, curve, span);
}

void kxDemoClumpState::StartScale(const zokxVector3& target, int32_t curve, int32_t span) {
  if (element != nullptr) scaleTween.Start(GetElementPostScale(), target, curve, span);
}

void kxDemoClumpState::AddClumpKey(const kxDemoClumpKey* source) {
  kxDemoClumpKey* slot = nullptr;
  if (source != nullptr) {
    slot = ZOKX_NEW kxDemoClumpKey(*source);
    if (slot == nullptr) return;
  }
  keys.push_back(slot);
}

void kxDemoClumpState::NextKey() {
  if (nextKeyIndex >= static_cast<int32_t>(keys.size())) {
    RequestState(kInit);
    return;
  }
  const kxDemoClumpKey* slot = keys[static_cast<size_t>(nextKeyIndex)];
  if (slot == nullptr) return;
  key = *slot;
  RequestState(key.row);
  ++nextKeyIndex;
  RunStates();
}

void kxDemoClumpState::EndStep() {
  if (--runDepth_ > 0) return;
  runDepth_ = 0;
  const bool newFrame = TakeNewFrame();
  if (element == nullptr) return;
  // The step first: a clump's step clears its nodes' change marks, which
  // the placement below sets again for the elements that follow them.
  element->CtrlIfActive();
  zokxVector3 value;
  if (moveTween.Advance(newFrame, &value)) SetPosition(value);
  if (scaleTween.Advance(newFrame, &value)) SetScale(value);
}

void kxDemoClumpState::UpdateCreate(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoClumpState*>(self);
  if (!track->Due()) return;
  const kxDemoClumpKey& k = track->key;
  track->Create(k.name.c_str(), k.file.c_str(), k.node.c_str(), k.parentName.c_str(), k.parentNode.c_str());
  track->NextKey();
}

void kxDemoClumpState::UpdateDelete(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoClumpState*>(self);
  if (!track->Due()) return;
  track->DeleteElement();
  track->NextKey();
}

void kxDemoClumpState::UpdateSetPos(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoClumpState*>(self);
  if (!track->Due()) return;
  track->SetPosition(track->key.position);
  track->NextKey();
}

void kxDemoClumpState::UpdateSetScale(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoClumpState*>(self);
  if (!track->Due()) return;
  track->SetScale(track->key.scale);
  track->NextKey();
}

void kxDemoClumpState::UpdateSetDraw(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoClumpState*>(self);
  if (!track->Due()) return;
  if (track->element != nullptr) track->element->visible = track->key.draw;
  track->NextKey();
}

void kxDemoClumpState::EnterMove(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoClumpState*>(self);
  if (track->currentFrame <= track->key.startFrame) {
    track->RequestState(kMove);
    return;
  }
  track->StartMove(track->key.position, track->key.curve, track->key.endFrame);
}

void kxDemoClumpState::EnterScale(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoClumpState*>(self);
  if (track->currentFrame <= track->key.startFrame) {
    track->RequestState(kScale);
    return;
  }
  track->StartScale(track->key.scale, track->key.curve, track->key.endFrame);
}

void kxDemoClumpState::UpdateWaitForEnd(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoClumpState*>(self);
  if (track->currentFrame < track->key.startFrame + track->key.endFrame) return;
  track->NextKey();
}

void kxDemoClumpState::UpdateFade(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoClumpState*>(self);
  if (!track->Due()) return;
  const kxDemoClumpKey& k = track->key;
  if (track->element != nullptr)
    track->element->SetAlpha(kxDemoFadeLevel(track->currentFrame, k.startFrame, k.endFrame, k.fadeMode));
  if (track->currentFrame >= k.endFrame) track->NextKey();
}
