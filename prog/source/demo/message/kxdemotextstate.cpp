#include "demo/message/kxdemotextstate.h"

#include <cstring>

#include "render/zokxchunkfont.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayerset.h"
#include "kxframework.h"
#include "math/zokxcolor.h"
#include "memory/zokxmemory.h"
#include "sound/kxsndsys.h"
#include "system/ui/draw/kxfontlanguage.h"
#include "tgbin/zokxchunk.h"
#include "ui/kxmessagemanager.h"
#include "ui/kxuiobject.h"
#include "zokxhash.h"

namespace {

const char* const kDemoTextRowNames[kxDemoTextState::kRowCount] = {
    "INIT",     "CREATE",  "SET_STRING_ID", "MOVE",      "SCALE",     "COLOR",
    "SET_DRAW", "SET_POS", "SET_SCALE",     "SET_COLOR", "SET_PIVOT", "SET_BOLD"};

// Script keys: {frame, row, duration, trackName, textId, position {x, y, -},
// scale {x, y, -}, color {r, g, b}, alpha, pivot, draw, bold, curve}; the
// start converts the keys added so far and takes the first.
class kxDemoTextStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoTextState"; }
  int32_t GetList() const override { return kDemoListText; }
  const char* const* GetRows(int32_t* count) const override {
    *count = kxDemoTextState::kRowCount;
    return kDemoTextRowNames;
  }
  const Field* GetFields(int32_t* count) const override {
    static const Field kFields[] = {
        {"duration", kxDemoKeyField::kNumber}, {"trackName", kxDemoKeyField::kText}, {"textId", kxDemoKeyField::kText},
        {"position", kxDemoKeyField::kPoint},  {"scale", kxDemoKeyField::kPoint},    {"color", kxDemoKeyField::kPoint},
        {"alpha", kxDemoKeyField::kNumber},    {"pivot", kxDemoKeyField::kNumber},   {"draw", kxDemoKeyField::kNumber},
        {"bold", kxDemoKeyField::kNumber},     {"curve", kxDemoKeyField::kNumber},
    };
    *count = static_cast<int32_t>(sizeof kFields / sizeof kFields[0]);
    return kFields;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoTextState(); }
  void Start(kxDemoTrackBase* track) override {
    auto* text = static_cast<kxDemoTextState*>(track);
    for (; text->convertedKeys < text->GetKeyCount(); ++text->convertedKeys) {
      const kxDemoScriptKey& s = *text->GetKey(text->convertedKeys);
      kxDemoTextKey k;
      k.time = s.frame;
      k.duration = static_cast<int32_t>(s.GetNumber("duration"));
      k.trackName.assign(s.GetText("trackName"));
      k.textId.assign(s.GetText("textId"));
      if (const kxDemoKeyField* f = s.Find("position")) {
        k.position[0] = f->point.x;
        k.position[1] = f->point.y;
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
      k.draw = static_cast<int32_t>(s.GetNumber("draw", 1.0));
      k.bold = static_cast<int32_t>(s.GetNumber("bold"));
      k.curve = static_cast<int32_t>(s.GetNumber("curve"));
      k.command = s.row;
      text->AddTextKey(k);
    }
    text->NextKey();
  }
};

kxDemoTextStateKind g_demoTextStateKind;

// Draws a text track's lines when the UI manager's pass draws its layer.
class kxDemoTextDrawer final : public kxUiObject {
 public:
  explicit kxDemoTextDrawer(kxDemoTextState* track)
      : kxUiObject(kxUiObject::kKindNoFile, kxDemoTextState::kElementLayer), track_(track) {}
  void Ctrl() override {}
  void Draw() override { track_->DrawTexts(); }

 private:
  kxDemoTextState* track_;
};

}  // namespace

const kxStateTableTask::State kxDemoTextState::kStates[kRowCount] = {
    {"INIT", nullptr, nullptr, nullptr, nullptr},
    {"CREATE", nullptr, &UpdateCreate, nullptr, nullptr},
    {"SET_STRING_ID", nullptr, &UpdateSetStringId, nullptr, nullptr},
    {"MOVE", &EnterMove, &UpdateWaitForEnd, nullptr, nullptr},
    {"SCALE", &EnterScale, &UpdateWaitForEnd, nullptr, nullptr},
    {"COLOR", &EnterColor, &UpdateWaitForEnd, nullptr, nullptr},
    {"SET_DRAW", nullptr, &UpdateSetDraw, nullptr, nullptr},
    {"SET_POS", nullptr, &UpdateSetPos, nullptr, nullptr},
    {"SET_SCALE", nullptr, &UpdateSetScale, nullptr, nullptr},
    {"SET_COLOR", nullptr, &UpdateSetColor, nullptr, nullptr},
    {"SET_PIVOT", nullptr, &UpdateSetPivot, nullptr, nullptr},
    {"SET_BOLD", nullptr, &UpdateSetBold, nullptr, nullptr},
};

kxDemoTextState::kxDemoTextState() : kxDemoTrackBase(kStates, kRowCount) {}

kxDemoTextState::~kxDemoTextState() {
  delete drawer_;
  drawer_ = nullptr;
  keys.clear();
}

kxDemoTrackKind& kxDemoTextState::GetKind() { return g_demoTextStateKind; }

void kxDemoTextState::Create(const char* name) {
  trackName.assign(name != nullptr ? name : "");
  nameKey = NameCrc32String(trackName.c_str());
  const zokxChunkKey fontKey = zokxChunkKey::Make(kxCommonFontChunk);
  const auto* font = static_cast<const zokxChunkFont*>(
      kxUiObject::FindChunkInDocument(kxUiObject::GetFile(kxCommonFontPath), &fontKey, &zokxChunkTypeFont));
  if (font == nullptr) return;
  // Pivot 1 centres the line vertically on its position.
  for (zokxText* text : {&mainText, &shadowText}) {
    text->SetFont(font);
    text->anchor = 1;
    // Drawn on the current layer, without the screen-text placement bits.
    text->drawMode = 1;
    text->drawFlags &= ~0xE00u;
  }
}

void kxDemoTextState::SetStringId(const char* textId) {
  const kxMessageManager* messages = kxFramework::Get().messages;
  const kxMessageRecord* message =
      messages != nullptr && textId != nullptr && *textId != '\0' ? messages->FindById(textId) : nullptr;
  if (message == nullptr) return;
  displayed.assign(message->text != nullptr ? message->text : "");
  if (kxSndSys* sound = kxSndSys::GetInstance()) {
    sound->StopBgm(0);
    sound->PlayBgm(message->bgmId, message->bgmCue, 0, -1.0f);
  }
}

void kxDemoTextState::Draw() {
  const int32_t length = static_cast<int32_t>(displayed.size());
  if (bold == 1) shadowText.SetText(displayed.c_str(), length);
  mainText.SetText(displayed.c_str(), length);
  if (mainText.GetFont() == nullptr) return;
  if (drawer_ == nullptr) drawer_ = new kxDemoTextDrawer(this);
  if (drawer_ != nullptr) drawer_->RequestDraw();
}

void kxDemoTextState::DrawTexts() {
  // The strips go to the UI's text layer of the current layer set, as the
  // game's text elements draw theirs.
  const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  zokxLayerSetRef* layers = env != nullptr ? env->GetCurrentLayerRef() : nullptr;
  const uint8_t savedLayer = layers != nullptr ? layers->primary : 0;
  if (layers != nullptr) layers->primary = static_cast<uint8_t>(kTextLayer);
  if (bold == 1 && shadowText.GetFont() != nullptr) shadowText.Draw();
  if (mainText.GetFont() != nullptr) mainText.Draw();
  if (layers != nullptr) layers->primary = savedLayer;
}

void kxDemoTextState::SetPosition(float x, float y) {
  mainText.position = zokxVector2(x, y);
  shadowText.position = zokxVector2(x + kShadowOffset, y + kShadowOffset);
}

void kxDemoTextState::SetColour(const float* rgba) {
  for (zokxText* text : {&mainText, &shadowText}) std::memcpy(text->colour, rgba, sizeof text->colour);
}

void kxDemoTextState::NextKey() {
  if (keyIndex >= static_cast<int32_t>(keys.size())) {
    RequestState(kInit);
    return;
  }
  key = keys[static_cast<size_t>(keyIndex)];
  RequestState(key.command);
  ++keyIndex;
  RunStates();
}

void kxDemoTextState::EndStep() {
  if (--runDepth_ > 0) return;
  runDepth_ = 0;
  // The tweens step once per demo frame.
  const bool newFrame = currentFrame != tweenFrame_ || !tweenFrameSet_;
  tweenFrame_ = currentFrame;
  tweenFrameSet_ = true;
  zokxVector3 value;
  if (positionTween.Advance(newFrame, &value)) SetPosition(value.x, value.y);
  // Scale and colour go to both texts, as their setting rows do.
  if (scaleTween.Advance(newFrame, &value)) mainText.scale = shadowText.scale = zokxVector2(value.x, value.y);
  float colour[4];
  if (colourTween.Advance(newFrame, colour)) SetColour(colour);
}

void kxDemoTextState::UpdateCreate(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoTextState*>(self);
  if (!track->Due()) return;
  track->Create(track->key.trackName.c_str());
  track->NextKey();
}

void kxDemoTextState::UpdateSetStringId(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoTextState*>(self);
  if (!track->Due()) return;
  track->SetStringId(track->key.textId.c_str());
  track->NextKey();
}

void kxDemoTextState::EnterMove(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoTextState*>(self);
  if (!track->Due()) {
    track->RequestState(kMove);
    return;
  }
  const zokxVector2& p = track->mainText.position;
  track->positionTween.Start(zokxVector3(p.x, p.y, 0.0f),
                             zokxVector3(track->key.position[0], track->key.position[1], 0.0f), track->key.curve,
                             track->key.duration);
}

void kxDemoTextState::EnterScale(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoTextState*>(self);
  if (!track->Due()) {
    track->RequestState(kScale);
    return;
  }
  const zokxVector2& s = track->mainText.scale;
  track->scaleTween.Start(zokxVector3(s.x, s.y, 0.0f), zokxVector3(track->key.scale[0], track->key.scale[1], 0.0f),
                          track->key.curve, track->key.duration);
}

void kxDemoTextState::EnterColor(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoTextState*>(self);
  if (!track->Due()) {
    track->RequestState(kColor);
    return;
  }
  float from[4];
  for (int i = 0; i < 4; ++i) from[i] = zokxColor::Clamp(track->mainText.colour[i]);
  track->colourTween.Start(from, track->key.colour, track->key.curve, track->key.duration);
}

void kxDemoTextState::UpdateWaitForEnd(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoTextState*>(self);
  if (track->currentFrame <= track->key.time + track->key.duration) return;
  track->NextKey();
}

void kxDemoTextState::UpdateSetDraw(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoTextState*>(self);
  if (!track->Due()) return;
  track->mainText.visible = track->shadowText.visible = track->key.draw;
  track->NextKey();
}

void kxDemoTextState::UpdateSetPos(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoTextState*>(self);
  if (!track->Due()) return;
  track->SetPosition(track->key.position[0], track->key.position[1]);
  track->NextKey();
}

void kxDemoTextState::UpdateSetScale(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoTextState*>(self);
  if (!track->Due()) return;
  const zokxVector2 scale(track->key.scale[0], track->key.scale[1]);
  track->mainText.scale = track->shadowText.scale = scale;
  track->NextKey();
}

void kxDemoTextState::UpdateSetColor(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoTextState*>(self);
  if (!track->Due()) return;
  track->SetColour(track->key.colour);
  track->NextKey();
}

void kxDemoTextState::UpdateSetPivot(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoTextState*>(self);
  if (!track->Due()) return;
  track->mainText.anchor = track->shadowText.anchor = track->key.pivot;
  track->NextKey();
}

void kxDemoTextState::UpdateSetBold(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoTextState*>(self);
  if (!track->Due()) return;
  track->bold = track->key.bold;
  track->NextKey();
}
