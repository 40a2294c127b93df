#include "battle/ui/command/kxuilistcommon.h"

#include <algorithm>

#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "model/zokxtransformnode.h"
#include "sound/kxsndsys.h"
#include "kxkernelmemory.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/kxuiobjectbase.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "cmntypeinfo.h"
#include "ui/kxuiobject.h"
#include "ui/kxuisprite.h"
#include "zokxsystem.h"

namespace kxUiListCommon {

namespace {
constexpr int32_t kMouseOwner = 2;
// The cel-shading texture a sprite draws until it finds its own.
constexpr uint32_t kDefaultSpriteTexture = 0x10000001u;
}  // namespace

kxPadInput* Pad() {
  kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr ? ui->padInput : nullptr;
}

uint32_t Triggered() {
  const kxPadInput* pad = Pad();
  return pad != nullptr ? pad->GetTriggered() : 0;
}

uint32_t Repeat() {
  const kxPadInput* pad = Pad();
  return pad != nullptr ? pad->GetRepeat() : 0;
}

uint32_t DecideButtons() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr ? system->confirmMask : 0;
}

uint32_t CancelButtons() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr ? system->cancelMask : 0;
}

int32_t MenuPad() {
  const kxPadInput* pad = Pad();
  return pad != nullptr && pad->lastPad >= 0 ? pad->lastPad : 0;
}

void PlaySound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

int32_t Wheel() {
  const zokxSystem* system = zokxSystem::Get();
  const zokxMouseInput* mouse = system != nullptr ? system->GetInputRecord(0, kMouseOwner) : nullptr;
  return mouse != nullptr ? mouse->moveWheel : 0;
}

bool PointerLeftDown() {
  const kxScreenInputManager* pointer = kxFramework::Get().screenInput;
  return pointer != nullptr && pointer->IsMouseButtonDown(kxScreenInputManager::kLeftButton) != 0;
}

bool PointerActive() {
  const kxScreenInputManager* pointer = kxFramework::Get().screenInput;
  return pointer != nullptr && pointer->IsActive() != 0;
}

int32_t WrapIndex(int32_t index, int32_t n, int32_t wrap) {
  if (n <= 0) return 0;
  if (wrap != 0) {
    if (index < 0) return n - 1;
    if (index >= n) return index - n;
    return index;
  }
  return std::clamp(index, 0, n - 1);
}

int32_t StepCursor(int32_t cursor, int32_t count, int32_t dir, bool freshPress) {
  if (count < 2 || dir == 0) return cursor;
  const int32_t next = cursor + (dir > 0 ? 1 : -1);
  if (next < 0 || next >= count) return freshPress ? WrapIndex(next, count, 1) : cursor;
  return next;
}

int32_t ScrollTop(int32_t top, int32_t cursor, int32_t count, int32_t visible, int32_t dir) {
  if (count < visible) return top;
  if (dir > 0) {
    if (cursor == 0) {
      top = 0;
    } else if (cursor - top > visible - 1) {
      top += 1;
    }
  } else if (dir < 0) {
    top = cursor == count - 1 ? count - visible : std::min(top, cursor);
  }
  return std::clamp(top, 0, count);
}

void FixKeyHelp(kxUiKeyHelpApp* bar) {
  if (bar != nullptr && bar->GetPhase() == kxUiTransition::kClosed) bar->Open();
}

void BringIn(kxUiKeyHelpApp* bar) {
  if (bar == nullptr) return;
  const int32_t phase = bar->GetPhase();
  if (phase != kxUiTransition::kOpening && phase != kxUiTransition::kOpened) bar->Open();
}

void TakeOut(kxUiKeyHelpApp* bar) {
  if (bar != nullptr) bar->Close();
}

bool IsKeyHelpShown(const kxUiKeyHelpApp* bar) { return bar != nullptr && bar->GetPhase() != kxUiTransition::kClosed; }

void ShowAt(kxUiObject* element, int32_t time) {
  if (element == nullptr) return;
  element->SetVisible(1);
  if (kxUiAnm* anm = IsKindOf<kxUiAnm>(element)) anm->SetTime(time);
}

void Hide(kxUiObject* element) {
  if (element != nullptr) element->SetVisible(0);
}

kxUiScrollFontApp* MakeScrollText(kxUiObjectBase* owner, kxUiObject* parent, const char* node, float width, float size,
                                  float offsetY) {
  owner->PushHeap();
  auto* text = kxNew<kxUiScrollFontApp>();
  owner->PopHeap();
  if (text == nullptr) return nullptr;
  owner->AddChild(text);
  text->CreateDefault(1, kxUiObjectBase::kElementLayer);
  // The default set-up brings the help line's frame, which would stand
  // behind every row of the list: the rows' texts go without it.
  text->SetFrameVisible(0);
  text->areaWidth = width;
  text->SetGlyphSize(size, size);
  if (kxUiFontApp* font = text->GetText()) {
    font->SetAnchor(1);
    font->SetOffsetY(offsetY);
  }
  text->Setup(parent, node, nullptr, nullptr, 1, 1);
  return text;
}

kxUiFontApp* MakeText(kxUiObjectBase* owner, kxUiObject* parent, const char* node, float size, int32_t anchor) {
  owner->PushHeap();
  kxUiFontApp* text = kxUiFontApp::CreateText(0, kxUiObjectBase::kElementLayer, -1);
  owner->PopHeap();
  if (text == nullptr) return nullptr;
  owner->GetElements().Add(text);
  text->Setup(parent, node, "matrix", 0);
  text->SetSize(size, size);
  text->SetAnchor(anchor);
  return text;
}

kxUiSprite* MakeSprite(kxUiObjectList& list, const char* file, const char* name) {
  kxUiSprite* sprite = list.CreateSprite(file, name, kxUiObjectBase::kElementLayer);
  if (sprite == nullptr) return nullptr;
  // Without its texture a sprite keeps the default texture it was made with.
  if (sprite->textureId == kDefaultSpriteTexture) {
    list.Remove(sprite);
    return nullptr;
  }
  return sprite;
}

bool NodePosition(kxUiObject* element, const char* node, float* x, float* y) {
  if (element == nullptr || node == nullptr) return false;
  if (kxUiAnm* anm = IsKindOf<kxUiAnm>(element)) {
    zokxMatrix44 world;
    if (anm->GetNodeWorldMatrix(&world, zokxChunkKey::Make(node)) == 0) return false;
    *x = world.m[0][3];
    *y = world.m[1][3];
    return true;
  }
  const zokxTransformNode* found = element->FindNode(zokxChunkKey::Make(node));
  if (found == nullptr) return false;
  const zokxMatrix44& world = found->GetWorldMatrix();
  *x = world.m[0][3];
  *y = world.m[1][3];
  return true;
}

}  // namespace kxUiListCommon
