#pragma once
// The character customisation scene (32): the character list, then the
// customisation screen of the chosen character; the preview and other
// scenes the screen names are pushed above it and, when they pop with the
// resume value 1, the screen carries on where it was. Leaving the screen
// with changes asks whether to save ("customize_q000") and, on no, whether
// to leave without saving ("customize_q003"). While the scene runs it is
// published as "GetkxSceneCustomize" for the screens above it.
//
// States: 0 start, 1 character choice, 2 edit, 3 go to scene, 4 save
// question, 5 discard question, 6 save, 7 leave.

#include <cstdint>

#include "kxstatetablescene.h"

class kxFileLoadListForUi;
class kxUiCustomize;
class kxUiSelectWindowApp;

class kxSceneCustomize : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 32;
  static constexpr const char* kRegistryName = "GetkxSceneCustomize";
  static constexpr uint32_t kGuideBack = 0x42006E78u;
  enum State : int32_t {
    kStart = 0,
    kCharaChoice = 1,
    kEdit = 2,
    kGoToScene = 3,
    kSaveQuestion = 4,
    kDiscardQuestion = 5,
    kSave = 6,
    kExit = 7,
    kStateCount = 8,
  };

  kxSceneCustomize();
  ~kxSceneCustomize() override;

  void Begin(const char* previousName) override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  kxUiCustomize* GetScreen() const { return screen_; }
  kxUiSelectWindowApp* GetCharaWindow() const { return charaWindow_; }
  kxUiSelectWindowApp* GetQuestion() const { return GetState() == kSaveQuestion ? saveQuestion_ : discardQuestion_; }
  int32_t GetNextScene() const { return nextScene_; }

 private:
  static void StartState(kxStateTableScene* scene, int32_t phase);
  static void CharaChoiceState(kxStateTableScene* scene, int32_t phase);
  static void EditState(kxStateTableScene* scene, int32_t phase);
  static void GoToSceneState(kxStateTableScene* scene, int32_t phase);
  static void SaveQuestionState(kxStateTableScene* scene, int32_t phase);
  static void DiscardQuestionState(kxStateTableScene* scene, int32_t phase);
  static void SaveState(kxStateTableScene* scene, int32_t phase);
  static void LeaveState(kxStateTableScene* scene, int32_t phase);

  void Publish();
  void EnsureScreen();
  void DeleteScreen();
  void DeleteWindow(kxUiSelectWindowApp** window);
  kxUiSelectWindowApp* OpenQuestion(const char* textId);
  // -1 while the question is open (or missing), else the chosen row (back
  // gives -1 too, reported as 1); the window is deleted.
  int32_t TakeAnswer(kxUiSelectWindowApp** window);
  void OpenMenuBars();

  kxFileLoadListForUi* files_ = nullptr;
  int32_t nextScene_ = 0;
  kxUiCustomize* screen_ = nullptr;
  kxUiSelectWindowApp* charaWindow_ = nullptr;
  kxUiSelectWindowApp* saveQuestion_ = nullptr;
  kxUiSelectWindowApp* discardQuestion_ = nullptr;
  int32_t screenOpened_ = 0;
  int32_t charaChoice_ = -2;
  bool popQueued_ = false;
};
