#pragma once
// The lettering scene (36): loads the selected character's lettering and
// motion-parameter files and its sound set, shows it in the pose of the
// move through the preview editor, fades in, runs the placement screen and,
// once that has closed, pops itself with the resume value 1. The preview
// scene (35) derives from it and shares its states.
//
// States: 0 load, 1 fade in, 2 run, 3 leave.

#include <cstdint>

#include "kxstatetablescene.h"
#include "mode/customize/kxcustomizecommandtable.h"
#include "mode/customize/kxcustomizesoundeffecteditor.h"

class kxFileLoadListForUi;
class kxUiCustomizeSoundEffect;
class zokxFileLoadList;

class kxSceneCustomizeSoundEffect : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 36;
  static constexpr int32_t kSoundSet = 10;
  static constexpr uint32_t kFadeInTime = 750;
  static constexpr const char* kLetteringParamFormat = "data/param/battle/gion/gion_%s.bin.tgbin";
  static constexpr const char* kLetteringLayoutFormat = "data/ui/duel/gion/gion_%s.tgbin";
  enum State : int32_t { kLoad = 0, kFadeIn = 1, kRun = 2, kLeave = 3, kStateCount = 4 };

  kxSceneCustomizeSoundEffect();
  ~kxSceneCustomizeSoundEffect() override;

  void Begin(const char* previousName) override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  // Every frame of state 2: the placement screen closed gives state 3.
  virtual void RunScreen();
  // State 0's files: the lettering parameters and layout (unless loaded),
  // the motion parameters and the sound set.
  virtual void LoadFiles();
  // At the end of loading: the placement screen and its lettering.
  virtual void OpenScreen();
  // State 2 entered.
  virtual void OpenState();

  const kxCustomizeCommand* FindCommand(int32_t anmId, int32_t code) const { return tables_.FindCommand(anmId, code); }
  const kxCustomizeCommandTables& GetTables() const { return tables_; }
  kxCustomizeSoundEffectEditor& GetEditor() { return editor_; }
  kxUiCustomizeSoundEffect* GetScreen() const { return screen_; }
  zokxFileLoadList* GetFiles() const { return files_; }
  kxFileLoadListForUi* GetUiFiles() const { return uiFiles_; }
  int32_t GetNextScene() const { return nextScene_; }
  int32_t GetPlacementMode() const { return placementMode_; }

 protected:
  explicit kxSceneCustomizeSoundEffect(int32_t placementMode);
  void DeleteScreen();
  // The files loaded, the editor ready and the sound loader idle.
  bool IsLoadDone() const;

  kxFileLoadListForUi* uiFiles_ = nullptr;
  int32_t nextScene_ = 0;
  kxUiCustomizeSoundEffect* screen_ = nullptr;
  kxCustomizeCommandTables tables_;
  zokxFileLoadList* files_ = nullptr;
  kxCustomizeSoundEffectEditor editor_;
  int32_t placementMode_ = 1;
  bool popQueued_ = false;

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void FadeInState(kxStateTableScene* scene, int32_t phase);
  static void RunState(kxStateTableScene* scene, int32_t phase);
  static void LeaveState(kxStateTableScene* scene, int32_t phase);
  void StartOver();
};
