#pragma once
// The common menu: the backdrop every front-end mode screen shares (an
// animated background in eight colours, a frame with a title entry, a
// key-help bar, a scrolling help line, the guide character and an info
// bar), and the manager that creates it when a menu scene becomes current
// and deletes it when a battle takes over. The small fading icon of the
// common menus is declared beside the other common widgets.

#include <cstdint>
#include <map>

#include "system/ui/cmn/kxuiiconfader.h"
#include "system/ui/kxuicmnbase.h"
#include "system/ui/kxuiobjectbase.h"

class kxUiKeyHelpApp;
class kxUiScrollFontApp;
class kxUiGuide;
struct kxEventRecord;

// The info bar under the common menu's frame, with one scrolling text.
class kxUiCmnInfoBar : public kxUiObjectBase {
 public:
  static constexpr const char* kFile = "data/ui/cmn/cmn.tgbin";
  enum Part : int32_t { kBarIn = 0, kBar = 1, kPartCount = 2 };

  kxUiCmnInfoBar() = default;
  ~kxUiCmnInfoBar() override = default;

  // The step, then the text follows the bar's node.
  void Ctrl() override;
  // Builds the parts and the text (once) and lays the text out.
  void ResetState() override;
  // The empty text; the bar's plate is hidden.
  void ShowInfoBar();
  // The bar plays out and the text closes.
  void HideInfoBar();

  kxUiScrollFontApp* GetText() const { return text_; }
  float GetTextWidth() const { return width_; }

 private:
  void LayoutText();

  kxUiScrollFontApp* text_ = nullptr;
  float width_ = 0.0f;
};

class kxUiCmnMenu : public kxUiCmnBase {
 public:
  static constexpr const char* kFile = "data/ui/cmn/cmn_menu.tgbin";
  enum Part : int32_t {
    kBgRoot = 0,
    kBgTransition = 1,
    kBgDefault = 2,
    kBgEffect = 3,
    kFrameIn = 4,
    kFrameLoop = 5,
    kTitleIn = 6,
    kPartCount = 7,
  };
  static constexpr int32_t kBackgroundCount = 8;
  // Requests beyond open and close: shown on and off.
  enum Request : int32_t { kRequestShow = 3, kRequestHide = 4 };

  kxUiCmnMenu();
  // ReleaseAll first.
  ~kxUiCmnMenu() override;

  // The control step and the drawing run only while shown.
  void Ctrl() override;
  void Draw() override;
  // Builds the parts and the child screens once.
  void ResetState() override;
  // Children go, the four pointers are cleared and built is 0.
  void ReleaseAll() override;
  // 0 opens from state 1; 1 plays the title out and closes; 3 and 4 show
  // and hide the menu.
  void RequestOpenClose(int32_t kind) override;
  // On restarts the bar's opening from any phase; off closes it.
  void SetInputEnabled(int32_t on) override;
  kxUiTransition* GetKeyHelpTransition() const override;
  kxUiTransition* GetWindowTransition() const override;

  // 0 the default background, 1-7 a colour; above 7 or the current index
  // changes nothing.
  void SetBackground(int32_t index);
  void ShowInfoBar();
  void HideInfoBar();
  // A tutorial window takes the key-help bar where the menu itself is
  // hidden (the online menus): while on, the bar is enabled and runs and
  // draws alone though the menu is not shown, and the help line is hidden
  // and held; off gives the help line back.
  void SetTutorialKeyHelp(int32_t on);
  bool HasTutorialKeyHelp() const { return tutorialKeyHelp_ != 0; }

  kxUiKeyHelpApp* GetKeyHelp() const { return keyHelp_; }
  kxUiScrollFontApp* GetHelpLine() const { return helpLine_; }
  kxUiGuide* GetGuide() const { return guide_; }
  kxUiCmnInfoBar* GetInfoBar() const { return infoBar_; }
  int32_t GetBackground() const { return background_; }
  kxUiAnm* GetBackgroundElement() const { return backgroundElement_; }
  bool IsBuilt() const { return built_ != 0; }

  // Other screens write it directly: the menu runs only while it is 1.
  int32_t shown = 1;

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;
  void WhileClosed() override {}

 private:
  kxUiAnm* PartAnm(int32_t index) const;
  // The guide is built once its file has loaded (the file is requested
  // when nothing has asked for it yet).
  void BuildGuideWhenLoaded();

  kxUiKeyHelpApp* keyHelp_ = nullptr;
  kxUiScrollFontApp* helpLine_ = nullptr;
  kxUiGuide* guide_ = nullptr;
  kxUiCmnInfoBar* infoBar_ = nullptr;
  int32_t background_ = 0;
  int32_t built_ = 0;
  int32_t tutorialKeyHelp_ = 0;
  int32_t helpLineHeldVisible_ = 1;
  kxUiAnm* backgroundElement_ = nullptr;
};

class kxCmnMenuManager {
 public:
  enum Action : int32_t { kCreateMenu = 1, kDeleteMenu = 2 };
  // SetKeyHelp flags.
  static constexpr int32_t kKeyConfirm = 1, kKeyCancel = 2, kKeyBack = 4, kKeyNext = 8, kKeySkip = 16;

  // Fills the scene action table and listens to the scene events.
  kxCmnMenuManager();
  // Stops listening and deletes the menu.
  ~kxCmnMenuManager();
  kxCmnMenuManager(const kxCmnMenuManager&) = delete;
  kxCmnMenuManager& operator=(const kxCmnMenuManager&) = delete;

  // The game's manager, or null.
  static kxCmnMenuManager* Get();

  kxUiCmnMenu* GetMenu() const { return menu_; }
  // The current manager's menu; null without a manager or before a menu
  // scene has made it.
  static kxUiCmnMenu* CurrentMenu() {
    const kxCmnMenuManager* manager = Get();
    return manager != nullptr ? manager->GetMenu() : nullptr;
  }
  // 0 pops; a scene on the stack is popped back to; another is changed to.
  static void GoToScene(int32_t sceneId);
  // A menu scene going back to the mode select (next scene 0), which saves
  // nothing itself: what the menu changed (its tutorial's seen flag) is
  // written first, or the next quit would lose it and the page would come
  // back. True when it asked for that save (`saving` becomes 1, and the
  // scene comes here again once the save is over); false when the scene
  // goes on (`saving` back to 0).
  static bool SaveBeforeModeSelect(int32_t& saving, int32_t nextScene);
  // With clear the bar is emptied; then Confirm, Cancel, Back, Next and
  // the skip key by flag bit.
  void SetKeyHelp(int32_t flags, int32_t clear);
  // The current menu's help line shows the text of that id (null empties
  // it); nothing without a menu.
  static void SetTitleText(const char* textId);
  // The guide talks, or only selects the entry while it cannot.
  void GuideTalk(uint32_t key);
  static bool IsGuideTalking(const kxUiGuide* guide);

  // The title screen's idle timeout: seconds at the engine frame rate; a
  // negative time never runs out.
  static void SetMenuIdleTimeout(int32_t seconds);
  // One frame of the timeout; true from the frame it runs out on.
  static bool IsMenuIdleTimedOut();

  // The action of a scene: create, delete, or 0 for none. Applied to the
  // current scene on every scene event.
  int32_t GetSceneAction(int32_t sceneId) const;
  void ApplySceneAction(int32_t sceneId);

 private:
  static void OnEvent(void* listener, const kxEventRecord* record);
  void DeleteMenu();

  kxUiCmnMenu* menu_ = nullptr;
  std::map<int32_t, int32_t> actions_;
};
