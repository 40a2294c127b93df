#pragma once
// The story mission menu (scene 85) and its twin, the secret mission menu
// (scene 88): they open the story mission screen and, once it has closed,
// go where its result names: 0 back to the main-mode root, a scene not on
// the stack pushed above, a scene on the stack popped back to (telling the
// duel that it returns from the menu).

#include <cstdint>

#include "kxstatetablescene.h"

class kxUiCmnBase;

// How the scenes make the story mission screen under their task names (the
// secret menu opens it from above). The screen class installs its maker;
// while none is installed no screen exists and the result is 0.
using kxStoryMissionScreenMaker = kxUiCmnBase* (*)(const char* ctrlName, const char* drawName, int32_t openedFromAbove);
void kxSetStoryMissionScreenMaker(kxStoryMissionScreenMaker maker);

// Writes 2 into the duel's shared "DuelReturnType"; defined beside the
// battle code.
void kxSetStoryMissionDuelReturn();

class kxSceneStoryMissionBase : public kxStateTableScene {
 public:
  static constexpr int32_t kRootScene = 82;
  static constexpr const char* kScreenClass = "kxUiStoryMission";
  static constexpr uint32_t kFadeTime = 750;
  enum State : int32_t { kLoad = 0, kFadeIn = 1, kRun = 2, kLeave = 3, kStateCount = 4 };

  ~kxSceneStoryMissionBase() override;
  void End() override;

  kxUiCmnBase* GetScreen() const { return screen_; }
  int32_t GetNextScene() const { return nextScene_; }
  int32_t IsOpenedFromAbove() const { return fromAbove_; }

 protected:
  // `secret` picks the secret menu's task names and behaviour.
  explicit kxSceneStoryMissionBase(int32_t secret);
  void ReadParam(kxSceneChangeParamBase* param);

  kxUiCmnBase* screen_ = nullptr;
  int32_t nextScene_ = 0;
  int32_t fromAbove_ = 0;

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void FadeInState(kxStateTableScene* scene, int32_t phase);
  static void RunState(kxStateTableScene* scene, int32_t phase);
  static void LeaveState(kxStateTableScene* scene, int32_t phase);
  void OpenScreen();
  void DeleteScreen();

  int32_t secret_ = 0;
};

class kxSceneStoryMission : public kxSceneStoryMissionBase {
 public:
  static constexpr int32_t kSceneId = 85;
  static constexpr int32_t kSoundSet = 4;

  kxSceneStoryMission() : kxSceneStoryMissionBase(0) {}
  void Begin(const char* previousName) override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;
};

class kxSceneStorySecretMission : public kxSceneStoryMissionBase {
 public:
  static constexpr int32_t kSceneId = 88;

  kxSceneStorySecretMission() : kxSceneStoryMissionBase(1) {}
  void Begin(const char* previousName) override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;
};
