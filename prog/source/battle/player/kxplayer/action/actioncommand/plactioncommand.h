#pragma once
// The base of every action of a fighter: each move and state (standing,
// running, each attack and special move, each hit reaction, guards, throws,
// the round poses) is one object of a class derived from it, held by the
// fighter's action manager under its action id. The base fixes the 24
// virtual operations through which the manager, the fighter and the damage
// code drive an action, gives each action a named-state machine starting in
// "Default", stamps the frame the action started on, plays the animation of
// a battle direction, and glues a held fighter to a bone of its holder.

#include <cstdint>

#include "animation/zokxanm.h"
#include "battle/player/kxstatemanager.h"
#include "cmntypeinfo.h"
#include "math/zokxmatrix.h"
#include "math/zokxvector.h"

class kxPlayer;
class kxPlayerActionManager;
class kxDamageInfo;
class kxCpuSequencer;

// State names every action may use.
extern const char* const kxActStateEnd;
extern const char* const kxActStateLoop;
extern const char* const kxActStateStart;
extern const char* const kxActStateDefault;
extern const char* const kxActStateLoopLower;
extern const char* const kxActStateRise;
extern const char* const kxActStateCNut;
extern const char* const kxActStateNut;
extern const char* const kxActStateNutC;
extern const char* const kxActStateTurn;
extern const char* const kxActStateBlown;
extern const char* const kxActStateCrash;

// What a hold attach reads of the one holding the fighter: its current
// animation (name and frame, which select the attach-offset row), its world
// matrix (whose axes carry the offset), its position (the blend distance)
// and the world matrix of the bone the fighter is attached to.
struct kxHoldAttachSource {
  const char* animationName = "";
  int32_t animationFrame = 0;
  zokxMatrix44 world;
  zokxVector3 position;
  zokxMatrix44 bone;
};

class kxPlayerActionCommand {
 public:
  static constexpr int32_t kNameSize = 128;
  // The bone a held fighter is attached to when no other is named.
  static constexpr const char* kDefaultHoldBone = "1cmn01t0 trall";

  KX_DECLARE_ROOT_TYPEINFO()

  // The name is copied up to 127 characters.
  kxPlayerActionCommand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  virtual ~kxPlayerActionCommand();
  kxPlayerActionCommand(const kxPlayerActionCommand&) = delete;
  kxPlayerActionCommand& operator=(const kxPlayerActionCommand&) = delete;

  // The action becomes current after `previousId`.
  virtual void Begin(int32_t previousId, kxPlayerActionCommand* previous);
  // The action stops being current: back to "Default", deferred direction
  // time dropped, end request cleared.
  virtual void End(int32_t nextId, kxPlayerActionCommand* next);
  // A frame of 0 or more is kept; a negative one stamps the duel frame
  // (plus 1000000 for a support character's fighter).
  virtual void SetStartFrame(int32_t frame);
  // The step of the frames between two duel frames at 60 fps.
  virtual bool CtrlInterFrame();
  virtual void CtrlHoldAttach();
  virtual bool CanCancelInto(int32_t requestedId);
  virtual bool CanStart(int32_t currentId);
  virtual bool OnMotionEvent(int32_t kind, int32_t parameter);
  virtual void PostBegin(int32_t previousId, kxPlayerActionCommand* previous);
  virtual bool CanAttackHit(int32_t a, int32_t b, int32_t c);
  virtual bool CanBeHit();
  virtual void SetUseCancelEffect(int32_t flag);
  virtual void RequestEnd();
  virtual void ModifyHit(kxDamageInfo* hit);
  // Whether the fighter's hit camera may start during this action, and
  // whether the opponent's hit camera may show the fighter in it.
  virtual bool AllowsHitCamera() const { return true; }
  virtual bool AllowsOpponentHitCamera() const { return true; }
  virtual void CtrlInterFrameSub();
  virtual int32_t GetStartFrame();
  // The cancel class of this action's id; 0 uses the id's default class.
  virtual uint32_t GetCancelBits(int32_t id);
  virtual bool Ctrl() = 0;
  virtual bool CtrlInput();
  virtual void OnEnterDefault(zokxString stateName);
  virtual void OnLeaveDefault(zokxString stateName);
  virtual int32_t UpdateDefault(int32_t argument);

  // State machine helpers. ChangeState applies at once, RequestState at the
  // next update; both false for an unknown state.
  bool ChangeState(const char* name);
  bool RequestState(const char* name);
  const zokxString& GetCurrentStateName() const { return stateManager.GetCurrentStateName(); }
  // Applies a pending state (or counts a frame), then runs the current
  // state's "Update" handler; its answer.
  bool CtrlStateManager();

  // ---- Helpers of the movement, jump and attack actions.
  // Starts an animation of the owner with blend 1.0, from `startFrame`
  // (negative: from the beginning) and with the animation-start flags;
  // false when the owner lacks the animation.
  bool PlayAnm(int32_t animationId, int32_t startFrame = -1, uint32_t flags = 0);
  // The owner's computer controller while one drives it, else null.
  kxCpuSequencer* GetOwnerCpu() const;
  // Down is held: the controller's crouch decision for a computer-controlled
  // owner, one of the lever's three low directions otherwise.
  bool IsDownHeld() const;
  // The owner faces along the duel axis by its facing word (its movement
  // direction reversed with `reverse`).
  void FaceAlongDuelAxis(int32_t reverse, int32_t alsoPrevious);
  // The owner faces along the duel axis by `facing` and turns when it may;
  // when the turn flips the model its horizontal speed is negated so it
  // keeps moving the same way in the world.
  void FaceAndTurnKeepingSpeed(int32_t facing, bool turn);

  kxPlayer* GetEnemy() const;
  void ShowEnemy();
  void SetMirrorBoth(int32_t ownerFlag, int32_t enemyFlag);
  // On the ground, or below height 5.
  bool IsOwnerNearGround() const;

  // Hold attach: mode 0 snaps onto the bone at once, any other mode blends
  // in over a few frames chosen by the distance on the first frame.
  void BeginHold(int32_t mode);
  void EndHold();
  void AttachToHolderBone(kxPlayer* holderPlayer, const char* boneName);
  // The hold attach onto a holder that is not a fighter: the finishing
  // animation of a situation finish hands its animation, matrix and bone.
  void AttachToSituationFinish(const kxHoldAttachSource& source);
  // Placement on a pair of the holder's bones (cinematic super attacks);
  // false when either bone is missing.
  bool AttachToBonePair(kxPlayer* holderPlayer, const char* searchBone, const char* controlBone);

  // The animation of a battle direction this action runs.
  void StartDirectionAnm(int32_t animationId);
  void CtrlDirectionAnm();
  void StopDirectionAnm();
  // At 60 fps: the next step is held back and added to the one after.
  void DeferDirectionAnmOneFrame();

  const char* GetName() const { return name; }
  int32_t GetPriority() const { return priority; }
  kxPlayer* GetOwner() const { return owner; }
  kxPlayerActionManager* GetManager() const { return manager; }

  kxPlayer* owner;
  kxPlayerActionManager* manager;
  char name[kNameSize];
  int32_t priority;
  int32_t useCancelEffect = 0;
  int32_t endRequested = 0;
  zokxAnm directionAnm;
  int32_t directionAnmPlaying = 0;
  zokxVector3 attachPosition;
  int32_t holdActive = 0;
  int32_t holdFrame = 0;
  int32_t holdBlendFrames = 0;
  int32_t holdMode = 0;
  int32_t directionDone = 1;
  int32_t deferredTime = 0;
  int32_t deferredFrames = 0;
  int32_t startFrame = -1;
  kxStateManager stateManager;

 private:
  // The offset row of the entry for the holder's animation at its frame:
  // false (zero offset and rotation) without entry or row.
  bool FindOffsetRow(const char* animationName, int32_t animationFrame, bool secondCharacter, zokxVector3* offset,
                     zokxVector3* rotation) const;
  // The hold attach's placement of the owner by a holder's view.
  void PlaceOnHolder(const kxHoldAttachSource& source);
};

// Frame rate of the game (30 without a system object) and whether it draws
// at 60 frames per second.
int32_t kxActionFrameRate();
