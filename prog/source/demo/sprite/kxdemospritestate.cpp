#include "demo/sprite/kxdemospritestate.h"

#include "demo/system/kxlodemodemostate.h"
#include "math/zokxcolor.h"
#include "memory/zokxmemory.h"
#include "ui/kxuisprite.h"
#include "zokxhash.h"

namespace {

const char* const kDemoSpriteRowNames[kxDemoSpriteState::kRowCount] = {
    "INIT", "CREATE",   "DELETE", "SET_POS", "SET_ROT",   "SET_SCALE",         "SET_COLOR",        "SET_DRAW",
    "MOVE", "ROTATION", "SCALE",  "COLOR",   "SET_PIVOT", "CREATE_STAFF_ROLL", "START_STAFF_ROLL", "SET_LAYER",
    "FADE"};

// The key colour with each part clamped to [-1, 1].
void DemoSpriteClampColour(const float* in, float* out) {
  for (int i = 0; i < 4; ++i) out[i] = zokxColor::Clamp(in[i]);
}

// Script keys: {frame, row, duration, trackName, file, node, position {x, y,
// -}, rotation {x, y, z}, scale {x, y, -}, color {r, g, b}, alpha, pivot,
// curve, fadeKind, draw}; the start converts the keys added so far and
// takes the first.
class kxDemoSpriteStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoSpriteState"; }
  int32_t GetList() const override { return kDemoListSprite; }
  const char* const* GetRows(int32_t* count) const override {
    *count = kxDemoSpriteState::kRowCount;
    return kDemoSpriteRowNames;
  }
  const Field* GetFields(int32_t* count) const override {
    static const Field kFields[] = {
        {"duration", kxDemoKeyField::kNumber}, {"trackName", kxDemoKeyField::kText},
        {"file", kxDemoKeyField::kText},       {"node", kxDemoKeyField::kText},
        {"position", kxDemoKeyField::kPoint},  {"rotation", kxDemoKeyField::kPoint},
        {"scale", kxDemoKeyField::kPoint},     {"color", kxDemoKeyField::kPoint},
        {"alpha", kxDemoKeyField::kNumber},    {"pivot", kxDemoKeyField::kNumber},
        {"curve", kxDemoKeyField::kNumber},    {"fadeKind", kxDemoKeyField::kNumber},
        {"draw", kxDemoKeyField::kNumber},
    };
    *count = static_cast<int32_t>(sizeof kFields / sizeof kFields[0]);
    return kFields;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoSpriteState(); }
  void Start(kxDemoTrackBase* track) override {
    auto* sprite = static_cast<kxDemoSpriteState*>(track);
    for (; sprite->convertedKeys < sprite->GetKeyCount(); ++sprite->convertedKeys) {
      const kxDemoScriptKey& s = *sprite->GetKey(sprite->convertedKeys);
      kxDemoSpriteKey k;
      k.time = s.frame;
      k.duration = static_cast<int32_t>(s.GetNumber("duration"));
      k.trackName.assign(s.GetText("trackName"));
      k.spriteFile.assign(s.GetText("file"));
      k.spriteNode.assign(s.GetText("node"));
      if (const kxDemoKeyField* f = s.Find("position")) {
        k.position[0] = f->point.x;
        k.position[1] = f->point.y;
      }
      if (const kxDemoKeyField* f = s.Find("rotation")) {
        k.rotation[0] = f->point.x;
        k.rotation[1] = f->point.y;
        k.rotation[2] = f->point.z;
      }
      if (const kxDemoKeyField* f = s.Find("scale")) {
        k.scale[0] = f->point.x;
        k.scale[1] = f->point.y;
      }
      if (const kxDemoKeyField* f = s.Find("color")) {
        k.colour[0] = f->point.x;
        k.colour[1] = f->point.y;
        k.colour[2] = f->point.z;
      }
      k.colour[3] = static_cast<float>(s.GetNumber("alpha", 1.0));
      k.pivot = static_cast<int32_t>(s.GetNumber("pivot"));
      k.curve = static_cast<int32_t>(s.GetNumber("curve"));
      k.fadeKind = static_cast<int32_t>(s.GetNumber("fadeKind"));
      k.draw = static_cast<int32_t>(s.GetNumber("draw", 1.0));
      k.command = s.row;
      sprite->AddSpriteKey(k);
    }
    sprite->NextKey();
  }
};

kxDemoSpriteStateKind g_demoSpriteStateKind;

}  // namespace

const kxStateTableTask::State kxDemoSpriteState::kStates[kRowCount] = {
    {"INIT", nullptr, nullptr, nullptr, nullptr},
    {"CREATE", nullptr, &UpdateCreate, nullptr, nullptr},
    {"DELETE", nullptr, &UpdateDelete, nullptr, nullptr},
    {"SET_POS", nullptr, &UpdateSetPos, nullptr, nullptr},
    {"SET_ROT", nullptr, &UpdateSetRot, nullptr, nullptr},
    {"SET_SCALE", nullptr, &UpdateSetScale, nullptr, nullptr},
    {"SET_COLOR", nullptr, &UpdateSetColor, nullptr, nullptr},
    {"SET_DRAW", nullptr, &UpdateSetDraw, nullptr, nullptr},
    {"MOVE", &EnterMove, &UpdateWaitForEnd, nullptr, nullptr},
    {"ROTATION", &EnterRotation, &UpdateWaitForEnd, nullptr, nullptr},
    {"SCALE", &EnterScale, &UpdateWaitForEnd, nullptr, nullptr},
    {"COLOR", &EnterColor, &UpdateWaitForEnd, nullptr, nullptr},
    {"SET_PIVOT", nullptr, &UpdateSetPivot, nullptr, nullptr},
    {"CREATE_STAFF_ROLL", nullptr, &UpdateCreateStaffRoll, nullptr, nullptr},
    {"START_STAFF_ROLL", nullptr, &UpdateNoEffect, nullptr, nullptr},
    {"SET_LAYER", nullptr, &UpdateNoEffect, nullptr, nullptr},
    {"FADE", nullptr, &UpdateFade, nullptr, nullptr},
};

kxDemoSpriteState::kxDemoSpriteState() : kxDemoTrackBase(kStates, kRowCount) {}

kxDemoSpriteState::~kxDemoSpriteState() {
  delete element;
  element = nullptr;
  keys.clear();
}

kxDemoTrackKind& kxDemoSpriteState::GetKind() { return g_demoSpriteStateKind; }

void kxDemoSpriteState::Create(const char* name, const char* file, const char* node) {
  if (element != nullptr) return;
  trackName.assign(name != nullptr ? name : "");
  nameKey = NameCrc32String(trackName.c_str());
  element = new kxUiSprite(kElementLayer);
  if (element == nullptr) return;
  // An empty node names no picture: the sprite stays untextured.
  element->SetTexture(file, node != nullptr && *node != '\0' ? node : nullptr);
}

void kxDemoSpriteState::DeleteElement() {
  if (element == nullptr) return;
  kxDemoReleaseFollowers(element);
  delete element;
  element = nullptr;
  positionTween.running = rotationTween.running = scaleTween.running = colourTween.running = 0;
}

void kxDemoSpriteState::RequestDraw() {
  if (element != nullptr) element->RequestDraw();
}

void kxDemoSpriteState::NextKey() {
  if (keyIndex >= static_cast<int32_t>(keys.size())) {
    RequestState(kInit);
    return;
  }
  key = keys[static_cast<size_t>(keyIndex)];
  RequestState(key.command);
  ++keyIndex;
  RunStates();
}

void kxDemoSpriteState::EndStep() {
  if (--runDepth_ > 0) return;
  runDepth_ = 0;
  // The tweens step once per demo frame.
  const bool newFrame = currentFrame != tweenFrame_ || !tweenFrameSet_;
  tweenFrame_ = currentFrame;
  tweenFrameSet_ = true;
  if (element == nullptr) return;
  element->CtrlIfActive();
  zokxVector3 value;
  if (positionTween.Advance(newFrame, &value)) element->SetPosition(value.x, value.y, element->position.z);
  if (rotationTween.Advance(newFrame, &value)) element->SetRotation(value);
  if (scaleTween.Advance(newFrame, &value)) element->SetScale(value.x, value.y, 1.0f);
  float colour[4];
  if (colourTween.Advance(newFrame, colour)) element->colour = zokxColor(colour[0], colour[1], colour[2], colour[3]);
}

bool kxDemoSpriteState::StartDue(int32_t row) {
  if (currentFrame > key.time) return true;
  RequestState(row);
  return false;
}

void kxDemoSpriteState::UpdateCreate(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSpriteState*>(self);
  if (!track->Due()) return;
  track->Create(track->key.trackName.c_str(), track->key.spriteFile.c_str(), track->key.spriteNode.c_str());
  track->NextKey();
}

void kxDemoSpriteState::UpdateDelete(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSpriteState*>(self);
  if (!track->Due()) return;
  track->DeleteElement();
  track->NextKey();
}

void kxDemoSpriteState::UpdateSetPos(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSpriteState*>(self);
  if (!track->Due()) return;
  if (track->element != nullptr) track->element->SetPosition(track->key.position[0], track->key.position[1], 1.0f);
  track->NextKey();
}

void kxDemoSpriteState::UpdateSetRot(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSpriteState*>(self);
  if (!track->Due()) return;
  const float* r = track->key.rotation;
  if (track->element != nullptr) track->element->SetRotation(zokxVector3(r[0], r[1], r[2]));
  track->NextKey();
}

void kxDemoSpriteState::UpdateSetScale(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSpriteState*>(self);
  if (!track->Due()) return;
  if (track->element != nullptr) track->element->SetScale(track->key.scale[0], track->key.scale[1], 1.0f);
  track->NextKey();
}

void kxDemoSpriteState::UpdateSetColor(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSpriteState*>(self);
  if (!track->Due()) return;
  float c[4];
  DemoSpriteClampColour(track->key.colour, c);
  if (track->element != nullptr) track->element->colour = zokxColor(c[0], c[1], c[2], c[3]);
  track->NextKey();
}

void kxDemoSpriteState::UpdateSetDraw(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSpriteState*>(self);
  if (!track->Due()) return;
  if (track->element != nullptr) track->element->visible = track->key.draw;
  track->NextKey();
}

void kxDemoSpriteState::EnterMove(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSpriteState*>(self);
  if (!track->StartDue(kMove) || track->element == nullptr) return;
  const zokxVector3& p = track->element->position;
  track->positionTween.Start(zokxVector3(p.x, p.y, 0.0f),
                             zokxVector3(track->key.position[0], track->key.position[1], 0.0f), track->key.curve,
                             track->key.duration);
}

void kxDemoSpriteState::EnterRotation(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSpriteState*>(self);
  if (!track->StartDue(kRotation) || track->element == nullptr) return;
  const float* r = track->key.rotation;
  track->rotationTween.Start(track->element->GetRotation(), zokxVector3(r[0], r[1], r[2]), track->key.curve,
                             track->key.duration);
}

void kxDemoSpriteState::EnterScale(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSpriteState*>(self);
  if (!track->StartDue(kScale) || track->element == nullptr) return;
  const zokxVector2& s = track->element->GetScale();
  track->scaleTween.Start(zokxVector3(s.x, s.y, 0.0f), zokxVector3(track->key.scale[0], track->key.scale[1], 0.0f),
                          track->key.curve, track->key.duration);
}

void kxDemoSpriteState::EnterColor(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSpriteState*>(self);
  if (!track->StartDue(kColor) || track->element == nullptr) return;
  const zokxColor& c = track->element->colour;
  const float from[4] = {c.r, c.g, c.b, c.a};
  float to[4];
  DemoSpriteClampColour(track->key.colour, to);
  track->colourTween.Start(from, to, track->key.curve, track->key.duration);
}

void kxDemoSpriteState::UpdateWaitForEnd(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSpriteState*>(self);
  if (track->currentFrame < track->key.time + track->key.duration) return;
  track->NextKey();
}

void kxDemoSpriteState::UpdateSetPivot(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSpriteState*>(self);
  if (!track->Due()) return;
  if (track->element != nullptr) track->element->anchor = track->key.pivot;
  track->NextKey();
}

void kxDemoSpriteState::UpdateCreateStaffRoll(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSpriteState*>(self);
  // Waits for a running cutscene; nothing else.
  if (!track->Due() || kxLoDemoDemoState::GetCurrent() == nullptr) return;
  track->NextKey();
}

void kxDemoSpriteState::UpdateNoEffect(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSpriteState*>(self);
  if (!track->Due()) return;
  track->NextKey();
}

void kxDemoSpriteState::UpdateFade(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSpriteState*>(self);
  if (!track->Due()) return;
  const kxDemoSpriteKey& k = track->key;
  if (track->element != nullptr)
    track->element->colour.a = kxDemoFadeLevel(track->currentFrame, k.time, k.duration, k.fadeKind);
  if (track->currentFrame >= k.duration) track->NextKey();
}
