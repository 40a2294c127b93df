#pragma once
// What the pause menu's list windows share: the menu pad's masks, the
// decide and cancel buttons, the UI sounds, the index rules of their
// cursors (moves on auto-repeat pulses, wrapping past either end only on a
// fresh press) and the hand-over of the key-help bar.

#include <cstdint>

class kxPadInput;
class kxUiFontApp;
class kxUiKeyHelpApp;
class kxUiObject;
class kxUiObjectBase;
class kxUiObjectList;
class kxUiScrollFontApp;
class kxUiSprite;

namespace kxUiListCommon {

// UI pad bits the lists read.
constexpr uint32_t kUp = 0x10, kDown = 0x40;
constexpr uint32_t kBackToGame = 0x8;
constexpr uint32_t kPrevPage = 0x100, kCheck = 0x200, kPrevPageL = 0x400, kNextPageR = 0x800;
constexpr uint32_t kToggleBasic = 0x1000, kRowClick = 0x4000, kLegend = 0x8000;
// UI sounds.
constexpr int32_t kSoundCursor = 0, kSoundDecide = 1, kSoundCancel = 2, kSoundLegend = 3, kSoundRefused = 5;

kxPadInput* Pad();
uint32_t Triggered();
uint32_t Repeat();
uint32_t DecideButtons();
uint32_t CancelButtons();
// The pad that operates the menu (the UI pad reader's last pad; -1 counts
// as 0).
int32_t MenuPad();
void PlaySound(int32_t id);
// Wheel movement of the pointer this frame (negative: towards the user).
int32_t Wheel();
// The pointer's left button is down.
bool PointerLeftDown();
// The pointer moved or a button is down.
bool PointerActive();

// An index below 0 becomes n - 1 and one of n or more index - n when
// wrapping; without wrapping it is clamped to 0..n-1.
int32_t WrapIndex(int32_t index, int32_t n, int32_t wrap);
// The cursor after one step in `dir` (+1 down, -1 up) over `count` items:
// nothing with fewer than 2 items; past either end it wraps only on a
// fresh press. Returns the new cursor (equal to `cursor` when it stays).
int32_t StepCursor(int32_t cursor, int32_t count, int32_t dir, bool freshPress);
// The first visible item after the cursor moved in `dir`, with `visible`
// rows: down to 0 the view goes back to the top, down past the last row it
// follows by one; up to the last item it goes to the end, up above the view
// it follows. Nothing with fewer items than rows; clamped to 0..count.
int32_t ScrollTop(int32_t top, int32_t cursor, int32_t count, int32_t visible, int32_t dir);

// Brings a closed key-help bar back in (its transition left closed while a
// help window showed it out).
void FixKeyHelp(kxUiKeyHelpApp* bar);
// Brings the bar in unless it is opening or open; takes it out.
void BringIn(kxUiKeyHelpApp* bar);
void TakeOut(kxUiKeyHelpApp* bar);
// The bar is in its shown phase (not closed).
bool IsKeyHelpShown(const kxUiKeyHelpApp* bar);

// Shows an animation element from `time` (held) or hides an element.
void ShowAt(kxUiObject* element, int32_t time);
void Hide(kxUiObject* element);
// A scrolling one-line text run as a child screen of `owner` on `node` of
// `parent`: anchor 1, its area `width` wide, glyphs `size`, its text moved
// by `offsetY`.
kxUiScrollFontApp* MakeScrollText(kxUiObjectBase* owner, kxUiObject* parent, const char* node, float width, float size,
                                  float offsetY);
// A text element of `owner`'s list on `node` of `parent` (size, anchor).
kxUiFontApp* MakeText(kxUiObjectBase* owner, kxUiObject* parent, const char* node, float size, int32_t anchor);

// A sprite of a texture of a UI file in `list`; null (nothing made) when
// the file has no such texture.
kxUiSprite* MakeSprite(kxUiObjectList& list, const char* file, const char* name);

// The world position of a node of an animation or clump element.
bool NodePosition(kxUiObject* element, const char* node, float* x, float* y);

}  // namespace kxUiListCommon
