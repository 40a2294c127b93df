#pragma once
// The 3D part of the lettering and preview scenes. The editor (a named-state
// task held by the scene: "INIT", "VIEW", "END") creates the process-wide
// preview draw object, which shows the selected character and its partner
// on an empty background with a fixed camera (an animated one while the
// move carries a camera animation), plays the move and hides or shows the
// nodes some characters need hidden or shown in it.
//
// The models themselves are battle model objects behind
// kxCustomizePreviewModel; the draw object decides what they play, where the
// partner stands and what is drawn.

#include <cstdint>

#include "adventure/base/kxstatetabletask.h"
#include "cmn/kxgamedrawenv.h"
#include "math/zokxmatrix.h"

class kxCmnBackground;
class kxCameraOperatorAnm;
class kxCmnCameraChanger;
class kxCustomizePreviewCamera;
struct kxCustomizeCommandRecord;
class zokxAnm;

// One drawable preview model (a battle model object).
class kxCustomizePreviewModel {
 public:
  virtual ~kxCustomizePreviewModel() = default;
  virtual bool IsReady() const = 0;
  virtual bool HasAnimation(int32_t anmId) const = 0;
  // Starts an animation (blend 1, from its start).
  virtual void PlayAnimation(int32_t anmId) = 0;
  virtual void Rewind() = 0;
  virtual bool IsAnimationDone() const = 0;
  // Advances the animation by time units (1/3000 s) and updates the model.
  virtual void Step(int32_t units) = 0;
  virtual bool HasCameraAnimation() const = 0;
  // The animation player whose bound camera drives the animated camera
  // (null when there is none to follow).
  virtual zokxAnm* GetCameraAnimation() { return nullptr; }
  virtual void SetHold(bool hold) = 0;
  virtual void SetTransform(const zokxMatrix44& matrix) = 0;
  virtual void HideNode(const char* name) = 0;
  virtual void ShowNode(const char* name) = 0;
  // The objects attached to the model (and their particles).
  virtual void HideSub() = 0;
  virtual void ShowSub() = 0;
  virtual void ReleaseParticles() = 0;
  // Sets the per-model byte option of every model object of the clumps
  // whose name is `clumpName`.
  virtual void SetClumpModelOption(const char* clumpName, uint8_t value) = 0;
  virtual void Draw() = 0;

  int32_t charaId = 0;
  int32_t currentAnimation = -1;
};

// Makes the model of a character with its command table; null when the
// character has no motion file or body. Installed by the battle layer.
using kxCustomizePreviewModelFactory = kxCustomizePreviewModel* (*)(int32_t charaId,
                                                                    const kxCustomizeCommandRecord* table,
                                                                    int32_t count);
void kxSetCustomizePreviewModelFactory(kxCustomizePreviewModelFactory factory);
kxCustomizePreviewModelFactory kxGetCustomizePreviewModelFactory();

class kxCustomizePreviewDrawObj {
 public:
  static constexpr uint32_t kCameraSlot = 8, kAnimatedCameraSlot = 9;
  static constexpr uint32_t kStageLightKey = 0x433EAB01u;

  kxCustomizePreviewDrawObj();
  ~kxCustomizePreviewDrawObj();
  kxCustomizePreviewDrawObj(const kxCustomizePreviewDrawObj&) = delete;
  kxCustomizePreviewDrawObj& operator=(const kxCustomizePreviewDrawObj&) = delete;

  // The one that exists, or null.
  static kxCustomizePreviewDrawObj* Get();

  // Fixed camera (eye (0, -530, 205), target (0, 25, 80), 45 degrees), the
  // light set (the draw environment's defaults with mid-grey ambient and
  // light colours, or the lighting stage's block when the stage table has
  // it), initialised.
  void Init();
  bool IsInitialised() const { return initialised_ != 0; }
  void DeleteModels();
  // Takes ownership.
  void SetModels(kxCustomizePreviewModel* main, kxCustomizePreviewModel* partner);
  kxCustomizePreviewModel* GetMain() const { return main_; }
  kxCustomizePreviewModel* GetPartner() const { return partner_; }
  // A partner exists and is ready, unless the main character is 84 or 96.
  bool IsPartnerActive() const;

  // The partner's transform from the last command 156 of the record.
  void ReadPartnerPlacement(const kxCustomizeCommandRecord* record);
  void PlacePartner();
  const float* GetPartnerOffset() const { return partnerOffset_; }
  float GetPartnerScale() const { return partnerScale_; }

  void TogglePause() { paused_ = paused_ != 0 ? 0 : 1; }
  void SetPaused(int32_t on) { paused_ = on; }
  bool IsPaused() const { return paused_ != 0; }
  void SetModelsShown(int32_t on) { shown_ = on; }
  bool AreModelsShown() const { return shown_ != 0; }
  kxCameraOperatorAnm* GetAnimatedCamera() const { return animCamera_; }
  // The camera slot in use: 9 while the main model's animation carries a
  // camera, else 8.
  uint32_t GetCameraSlot() const { return cameraSlot_; }
  const float* GetEye() const { return eye_; }
  const float* GetTarget() const { return target_; }
  float GetFieldOfView() const { return fov_; }
  // The light set (the draw environment's 15 groups of four values) the
  // draw object hands to the draw environment every frame.
  const kxScreenParamDefaults& GetLights() const { return lights_; }

  // Every frame: the light set handed over, the models' step (unless paused), the camera choice and
  // the node fix-ups; `taunt` is the selection's kind, `firstAnimation` its
  // first id.
  void Ctrl(int32_t frameRate, bool taunt, int32_t firstAnimation);
  // The main model and the active partner while shown.
  void Draw();

 private:
  void FixNodes(bool taunt, int32_t firstAnimation);
  void SwitchCamera(uint32_t slot);

  // Slots 8 and 9 of camera set 0 and changer 0 while they are the table's.
  kxCustomizePreviewCamera* camera_ = nullptr;
  kxCameraOperatorAnm* animCamera_ = nullptr;
  kxCmnCameraChanger* changer_ = nullptr;
  kxCmnBackground* background_ = nullptr;
  float eye_[3] = {};
  float target_[3] = {};
  float fov_ = 45.0f;
  uint32_t cameraSlot_ = kCameraSlot;
  int32_t shown_ = 1;
  kxCustomizePreviewModel* main_ = nullptr;
  kxCustomizePreviewModel* partner_ = nullptr;
  int32_t paused_ = 1;
  kxScreenParamDefaults lights_;
  // The draw environment's defaults from before the first hand-over, put
  // back when the draw object goes.
  kxScreenParamDefaults savedDefaults_;
  int32_t lightsHanded_ = 0;
  float partnerOffset_[3] = {};
  float partnerScale_ = 1.0f;
  int32_t initialised_ = 0;
};

class kxCustomizeSoundEffectEditor : public kxStateTableTask {
 public:
  enum EditorState : int32_t { kInit = 0, kView = 1, kEnd = 2, kEditorStateCount = 3 };
  static constexpr uint32_t kTaskMask = 0xFFFDFFFDu;

  kxCustomizeSoundEffectEditor();
  ~kxCustomizeSoundEffectEditor() override;

  // A new draw object (the previous one torn down) and the four frame
  // tasks.
  void Setup();
  void Teardown();
  // The draw object exists, the character files are loaded and it is
  // initialised.
  bool IsEditorReady() const;
  // The models of the character and partner with their tables; the first
  // animation started and the partner placed. False when not ready.
  bool CreateModels(int32_t charaId, const kxCustomizeCommandRecord* mainTable, int32_t mainCount, int32_t partnerId,
                    const kxCustomizeCommandRecord* partnerTable, int32_t partnerCount);
  void ResetAnimation();
  void PlayAnimation(int32_t anmId);
  void PlayLoopAnimation();
  void TogglePause();
  void SetModelsShown(int32_t on);
  void RewindMain();
  bool IsMainAnimationDone() const;
  void SetReplay(int32_t on) { replay_ = on; }
  bool IsReplay() const { return replay_ != 0; }
  int32_t GetCharaId() const { return charaId_; }
  int32_t GetPartnerId() const { return partnerId_; }
  // The post-effect switch 0 the editor leaves (1 on; 0 while a move with
  // a command 261 is previewed).
  static int32_t GetPostEffectSwitch();

  // The frame tasks' steps.
  void Update();
  void DrawStep();
  void DrawObjCtrl();
  void DrawObjDraw();

  // The state table's steps.
  static void EnterInit(kxStateTableTask* self);
  static void DrawLoading(kxStateTableTask* self);
  static void UpdateView(kxStateTableTask* self);

 private:
  int32_t charaId_ = 0;
  int32_t partnerId_ = 0;
  int32_t replay_ = 1;
  bool tasks_ = false;
};

// The battle model object behind a preview model, defined beside it: the
// body "data/spc/<model code>bod1.tgbin" with the motion file
// "data/spc/<model code>mot1.tgbin" ("5jaq00" for character 77), both loaded;
// null without either.
kxCustomizePreviewModel* kxCreateCustomizePreviewGameModel(int32_t charaId, const kxCustomizeCommandRecord* table,
                                                           int32_t count);
