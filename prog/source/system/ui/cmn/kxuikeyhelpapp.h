#pragma once
// The game's key-help bar: the row of button guides (a key icon and a short
// text such as "Confirm" or "Back") at the bottom right of nearly every
// screen. Entries are laid out from right to left inside a frame whose
// centre stretches to cover them; when the texts would push the bar past
// the screen margin they shrink once. Icons follow the device the player
// uses (pad or keyboard) and are remade when it changes. The pointer can
// hover an entry (it grows), click it (its button's pad bit is reported by
// HitTest) or right-click anywhere (cancel, when the bar has a cancel
// entry). The bar fades in and out through its transition.
//
// Every element the bar makes lives in the game's default element list;
// the bar updates and draws them itself. A bar made with the default
// constructor has no frame tasks: its owner calls Ctrl and Draw.

#include <cstdint>
#include <string>
#include <vector>

#include "math/zokxvector.h"
#include "std/zokxlist.h"
#include "std/zokxstlallocator.h"
#include "ui/kxuitaskbase.h"
#include "ui/kxuitransition.h"

class kxPadInput;
class kxScreenInputManager;
class kxUiAnm;
class kxUiClump;
class kxUiFontApp;
class kxUiObject;

// One key icon: a pattern of the clump "cmn_key_#000" picked by the key
// icon number of a logical button for the player's device.
class kxUiKeyHelpIcon : public zokxStlAllocator {
 public:
  static constexpr const char* kFile = "data/ui/cmn/PLAT/cmn_key.tgbin";
  static constexpr const char* kNode = "cmn_key_#000";
  enum Mode : uint32_t { kModeNone = 0, kModeKey = 2 };
  enum State : uint32_t { kNew = 0, kSet = 1, kReleased = 2 };

  explicit kxUiKeyHelpIcon(kxPadInput* input);
  ~kxUiKeyHelpIcon() override;
  kxUiKeyHelpIcon(const kxUiKeyHelpIcon&) = delete;
  kxUiKeyHelpIcon& operator=(const kxUiKeyHelpIcon&) = delete;

  // Removes (and deletes) its elements from the default element list.
  virtual void Release();
  virtual void Ctrl();
  virtual void Draw();

  // Shows the icon of `button` (29 and 30 resolved to the face button of
  // the system settings) in `layer` (the bar passes 5).
  void SetKey(int32_t button, int32_t variant, int32_t layer);
  // The icon again, for that player's device.
  void RefreshIcon(int32_t player);
  float GetWidth() const;
  void SetScale(float s);
  void SetSize(float x, float y, float z);
  void SetPosition(float x, float y, float z);
  void SetAlpha(float a);
  // The pattern the icon element shows (-1 without one).
  int32_t GetPattern() const;

  kxUiObject* mainElement = nullptr;
  kxUiAnm* anmElement = nullptr;
  kxUiClump* iconElement = nullptr;
  kxUiFontApp* textElement = nullptr;
  float scale = 1.0f;
  uint32_t enabled = 1;
  int32_t button = -1;
  int32_t variant = 0;
  uint32_t layer = 6;
  uint32_t mode = kModeNone;
  kxPadInput* padInput = nullptr;
  uint32_t state = kNew;

 private:
  int32_t IconNumber(int32_t player) const;
};

// One guide of the bar.
struct kxUiKeyHelpEntry {
  static constexpr uint32_t kVisible = 1, kActive = 2, kLaidOut = 4;

  kxUiKeyHelpIcon* icon = nullptr;
  kxUiFontApp* text = nullptr;
  const char* string = nullptr;
  float textWidth = 0.0f;
  float x = 0.0f;  // the entry's left end after layout
  int32_t id = 0;
  uint32_t flags = kVisible | kActive;
};

// A logical button and a text id (null: no text).
struct kxUiKeyHelpKeyRow {
  int32_t button;
  const char* textId;
};

class kxUiKeyHelpApp : public kxUiTaskBase, public kxUiTransition {
 public:
  static constexpr const char* kFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kFrameNode = "cmn_button_window";
  static constexpr const char* kFrameEffectNode = "cmn_button_window_eff";
  static constexpr int32_t kLayer = 5;
  static constexpr int32_t kPresetCount = 10;
  // flags: the bar runs only while both are set.
  static constexpr uint32_t kEnabled = 1, kShown = 2;
  // The screen margin the bar's left end keeps.
  static constexpr float kLeftMargin = 64.000015f;
  enum SetupState : uint8_t { kNotSetUp = 0, kSetUp = 1, kReleased = 2 };

  // No frame tasks: the owner drives the bar.
  kxUiKeyHelpApp();
  kxUiKeyHelpApp(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                 int32_t drawPriority, uint32_t drawMask);
  ~kxUiKeyHelpApp() override;

  void Ctrl() override;
  void Draw() override;
  virtual void Release();
  virtual void SetHidden(int32_t on);

  // Builds the frame at (1240, 650, -110) and starts fading in.
  void Setup();
  // The preset's entry (index 0-9); -1 for another index.
  int32_t AddPreset(int32_t index);
  // Buttons 12 and 14 make a left-right pair, 15 a down-up pair (the
  // second entry without text); returns the id of the last entry added.
  int32_t AddKey(int32_t button, const char* text);
  int32_t AddKeyEntry(const kxUiKeyHelpKeyRow& row);
  // The id of the first entry added (-1 for none).
  int32_t AddKeys(const kxUiKeyHelpKeyRow* rows, int32_t count);
  // 1 when an entry had that id.
  int32_t RemoveEntry(int32_t id);
  void Clear();

  void SetPosition(float x, float y);
  void SetDepth(float z) { position.z = z; }
  static float GetBaseDepth() { return -1.0f; }
  void SetEnable(int32_t on);
  // 1 when found; hidden entries keep their text's update running.
  int32_t SetEntryVisible(int32_t visible, int32_t id);
  void SetAllVisible(int32_t visible);
  void SetEntryActive(int32_t id, int32_t active);
  void Refresh() { Layout(); }
  int32_t IsEmpty() const;
  // The pad bits of the entries clicked this frame (and the cancel mask for
  // a right click when the bar has a cancel entry); hovered entries grow.
  uint32_t HitTest();
  void RefreshIcons(int32_t player);
  void Layout();

  // The gap after an entry's icon, by logical button.
  static float GetIconGap(int32_t button);
  static int32_t GetPresetButton(int32_t index);
  static const char* GetPresetTextId(int32_t index);
  kxUiKeyHelpEntry* FindEntry(int32_t id) const;
  const zokxList<kxUiKeyHelpEntry*>& GetEntries() const { return entries; }

  // While on, every bar drawn adds its drawn entries (their button kind
  // after the face buttons are resolved, and their text, empty for none)
  // to a list that TakeDrawnKeys empties; off (the default) records
  // nothing. Scripted runs read from it which keys a screen offers.
  struct DrawnKey {
    int32_t button;
    std::string text;
  };
  static void RecordDrawnKeys(bool on);
  static std::vector<DrawnKey> TakeDrawnKeys();

  zokxList<kxUiKeyHelpEntry*> entries;
  kxUiClump* frame = nullptr;
  kxUiClump* frameEffect = nullptr;
  kxScreenInputManager* screenInput = nullptr;
  kxPadInput* padInput = nullptr;
  int32_t dirty = 1;
  zokxVector3 position{0, 0, 0};
  int32_t nextId = 0;
  float layoutScale = 1.0f;
  uint32_t keepOrder = 0;
  uint32_t flags = kEnabled | kShown;
  uint8_t setupState = kNotSetUp;
  uint32_t ignoreSystemDialog = 0;
  int32_t lastPlayer = -1;
  int32_t lastKeyboard = 0;
  int32_t playerOverride = -1;

 protected:
  void OnProgress(float value) override;
  void OnClosedEntered() override { playerOverride = -1; }

 private:
  kxUiKeyHelpEntry* MakeEntry(int32_t button, const char* text);
  void DeleteEntry(kxUiKeyHelpEntry* entry);
  bool Runs() const;
  void Stretch(float covered);
  static void ApplyVisible(kxUiKeyHelpEntry* entry, int32_t visible);
};
