#pragma once
// The cutscene chain of the scene table, stacked on the mode that plays a
// cutscene: 91 the root (prepares, plays and cleans up one adventure demo),
// 92 the preparation (owns the adventure demo factory's task), 93 the
// loading scene (on top until the factory is done) and 94 the demo scene,
// whose state runs the demo controller, the skip question over a frozen
// picture of the screen and the adventure script.

#include <cstdint>

#include "adventure/base/kxstatetabletask.h"
#include "demo/system/kxdemoscripthost.h"
#include "kxscene.h"
#include "kxscript.h"
#include "kxstatetablescene.h"
#include "math/zokxcolor.h"
#include "std/zokxstring.h"

struct kxAdvDemoEntryList;
class kxDemoCtrl;
class kxTask;
class kxUiSelectWindowApp;

class kxSceneAdvDemoRoot : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 91;
  static constexpr int32_t kPrepareScene = 92;
  static constexpr int32_t kDemoScene = 94;

  kxSceneAdvDemoRoot();
  ~kxSceneAdvDemoRoot() override;
  void Begin(const char* previousName) override;
  // Once: the cameras go and the adventure script files are released.
  void End() override;

  int32_t ended = 0;

 private:
  static void StatePrepare(kxStateTableScene* scene, int32_t phase);
  static void StatePlay(kxStateTableScene* scene, int32_t phase);
  static void StateLeave(kxStateTableScene* scene, int32_t phase);
};

class kxSceneAdvPrepareDemo : public kxScene {
 public:
  static constexpr int32_t kSceneId = 92;
  static constexpr int32_t kLoadingScene = 93;

  void Begin(const char* previousName) override;
  void Update() override {}
  void End() override;
  // Put on top: the factory starts and the loading scene goes on top; the
  // scene above popped: this one pops too.
  void OnSceneChanged(kxSceneChangeParamBase* param) override;
  void UpdateBackground() override;
};

class kxSceneAdvLoadingDemo : public kxScene {
 public:
  static constexpr int32_t kSceneId = 93;

  void Begin(const char* /*previousName*/) override { BeginBase(); }
  // Pops once the factory is done (at once without a manager or factory).
  void Update() override;
  void End() override { EndBase(); }
};

class kxSceneDemoState : public kxStateTableTask, public kxDemoSceneScriptTarget {
 public:
  enum Row : int32_t {
    kStart = 0,
    kLoad,
    kExec,
    kPause,
    kWait,
    kResumeScript,
    kRestartScript,
    kNone,
    kFadeOut,
    kCapture,
    kSkipWait,
    kSkipSelect,
    kEnd,
    kRowCount,
  };
  static constexpr const char* kAdvScriptFile = "data/rpg/script/rpg_script.tgbin";
  static constexpr const char* kAdvScriptNameObject = "advExecScriptName";
  static constexpr uint32_t kSkipButton = 0x8;
  static constexpr int32_t kCtrlHeap = 1;

  kxSceneDemoState();
  ~kxSceneDemoState() override;

  // The adventure script named by "advExecScriptName": started, or resumed
  // when it is the one that ran last.
  void ResumeAdvScript();
  // One more step of the running adventure script (none once it finished).
  void StepAdvScript();

  void SetSceneFlag(int32_t flag, int32_t value) override;
  bool RequestSceneState(const char* name) override;
  kxDemoCtrl* GetSceneCtrl() const override { return ctrl; }

  kxUiSelectWindowApp* GetSkipWindow() const { return skipWindow; }
  kxTask* GetCaptureTask() const { return captureTask; }
  kxTask* GetCaptureDrawTask() const { return captureDrawTask; }
  // The skip input of this frame: bit 3 of the UI pad's triggered buttons
  // or the left pointer button.
  static bool SkipInput();

  kxDemoCtrl* ctrl = nullptr;
  const kxAdvDemoEntryList* demoList = nullptr;
  zokxString listName;
  zokxString demoArg;
  zokxString advScriptName;
  kxScript advScript;
  int32_t waitFrames = 0;
  int32_t waitBeforeScript = 0;
  kxUiSelectWindowApp* skipWindow = nullptr;
  int32_t fadeAtEnd = 0;
  zokxColor fadeColor{1.0f, 1.0f, 1.0f, 0.0f};
  kxTask* captureTask = nullptr;
  kxTask* captureDrawTask = nullptr;

 private:
  void DeleteCaptureTasks();
  void DeleteSkipWindow();
  void DrawCapture();
  void DrawCapturedPicture();

  static void EnterStart(kxStateTableTask* self);
  static void UpdateStart(kxStateTableTask* self);
  static void EnterLoad(kxStateTableTask* self);
  static void UpdateLoad(kxStateTableTask* self);
  static void EnterExec(kxStateTableTask* self);
  static void UpdateExec(kxStateTableTask* self);
  static void UpdatePause(kxStateTableTask* self);
  static void UpdateWait(kxStateTableTask* self);
  static void EnterResumeScript(kxStateTableTask* self);
  static void UpdateResumeScript(kxStateTableTask* self);
  static void EnterRestartScript(kxStateTableTask* self);
  static void UpdateFadeOut(kxStateTableTask* self);
  static void EnterCapture(kxStateTableTask* self);
  static void UpdateCapture(kxStateTableTask* self);
  static void EnterSkipWait(kxStateTableTask* self);
  static void UpdateSkipWait(kxStateTableTask* self);
  static void UpdateSkipSelect(kxStateTableTask* self);
  static void EnterEnd(kxStateTableTask* self);
  static const State kStates[kRowCount];
};

class kxSceneDemo : public kxScene {
 public:
  static constexpr int32_t kSceneId = 94;

  void Begin(const char* previousName) override;
  // Runs the state; pops in "END" (after the end fade when one runs).
  void Update() override;
  void End() override;

  kxSceneDemoState& GetState() { return state; }

 private:
  void DrawState();

  kxSceneDemoState state;
  kxTask* drawTask = nullptr;
};

// The developer entry that plays a cutscene over the title: the demo a run
// asks for (QEL_CUTSCENE) plays when the title scene is first entered, with
// the main mode root's begin steps before it and its end steps after it.
class kxAdvDemoLaunch {
 public:
  // Null or empty: none (and a launch that has not run is dropped).
  static void SetRequestedDemo(const char* name);
  static const char* GetRequestedDemo();
  // The title scene was entered: the first time with a demo asked for, the
  // adventure manager is made with part 1, the demo's name and table row
  // {"", name, ""}, "advExecScriptName" names name + "_end", the adventure
  // script container loads and scene 91 is requested. True when it did.
  static bool OnTitleEntered();
  // Scene 91 ended: the end steps of a launch that ran (table cleared, its
  // files released, the manager destroyed).
  static void OnDemoRootEnded();
  static bool IsRunning();
};
