#pragma once
// The objects a stage's effect factory creates: game actors kept by the
// character manager under their own ids, updated and drawn by the stage
// object list, and told of the round, time stop, battle end, super attack
// and stage stop and start through the list's broadcasts.

#include <cstdint>

#include "kxgameactor.h"
#include "math/zokxvector.h"

class Component;
class kxDamageInfo;
class kxPlayer;
class kxStateManager;
class kxUiObject;
class kxUiSoundEffect;
class zokxAnm;
class zokxClump;
class zokxModel;
struct kxEventRecord;

class kxStageEffect : public kxGameActor {
 public:
  explicit kxStageEffect(kxGameObjectContainerInterface& container);
  ~kxStageEffect() override;

  virtual void Update() = 0;
  virtual void OnRoundBegin() {}
  virtual void OnTimeStopBegin() {}
  virtual void OnTimeStopEnd() {}
  virtual void OnRoundEnd() {}
  virtual void OnBattleEnd() {}
  virtual void OnSuperAttack() {}
  virtual int32_t Setup() { return 1; }
  virtual void Release() {}
  virtual zokxVector3 GetOrigin() const { return zokxVector3(0.0f, 0.0f, 0.0f); }
  virtual void OnStageStart() {}
  virtual void OnStageStop() {}
  virtual void Draw() = 0;

  // The container the effect was created into (the character manager),
  // which removes and deletes it by its id.
  kxGameObjectContainerInterface& GetContainer() const { return container_; }

  // Draw runs only while this is 1.
  int32_t drawEnabled = 1;

 private:
  kxGameObjectContainerInterface& container_;
};

// The base of every stage gimmick. Beside the questions the battle asks a
// gimmick (danger area, point of interest, idle, trigger range; the base
// answers no to each) it gives the gimmicks:
// - the trigger protocol: every gimmick listens to the framework's events;
//   "GimmickTrigger" (a fighter's side) makes a trigger pending when the
//   gimmick is idle and the fighter in its range, "GimmickTriggerDbg" one
//   without side, and the gimmick's own Update fires a pending trigger
//   through ProcessTrigger once the battle lets it (it boots the gimmick and
//   credits the other side); a round's end drops a pending trigger;
// - the battle tests that say whether a gimmick may act or play now;
// - the notice lettering, the banners on the HUD's stage gimmick display,
//   the gimmick sounds, the per-side hit counts of a strike and the hit
//   record of the stage (from the gimmick damage table).
// The code lives with the battle (it reads the duel, the fighters and the
// HUD).
class kxStageGimmick : public kxStageEffect {
 public:
  // The notice lettering and where it shows (the centre of the UI space).
  static constexpr uint32_t kNoticeLettering = 60;
  static constexpr float kNoticeX = 640.0f, kNoticeY = 360.0f;
  // Source kind of a gimmick's hit record, and its hit stop.
  static constexpr int32_t kHitSourceKind = 5;
  static constexpr int32_t kHitStopFrames = 30;
  // The duel's per-side event counter a trigger raises.
  static constexpr int32_t kTriggerCounter = 16;
  // Banner slots a gimmick can hold.
  static constexpr int32_t kMaxBanners = 8;

  // Registers the gimmick as a listener of the framework's events (when an
  // event manager exists).
  explicit kxStageGimmick(kxGameObjectContainerInterface& container);
  // Removes the listener and stops the sound slot the gimmick keeps.
  ~kxStageGimmick() override;

  // Stops the gimmick voices and sounds.
  void OnTimeStopBegin() override;
  // Drops a pending trigger, stops the gimmick audio, clears the hit counts.
  void OnRoundEnd() override;
  // Stops the gimmick audio, marks the gimmick finished, one Update.
  void OnBattleEnd() override;
  // One Update.
  void OnSuperAttack() override;

  // A hit record the gimmick queued reached `defender`: the defender's
  // opponent is credited with the stage's hit mark in the save data.
  virtual void OnHitApplied(const kxDamageInfo& hit, kxPlayer* defender);
  // The damage path's notice that a hit record has been applied to
  // `defender`: a stage gimmick's record (source kind 5) goes to the
  // OnHitApplied of the gimmick that sent it, found among the stage object
  // manager's stages.
  static void NotifyHitApplied(const kxDamageInfo& hit, kxPlayer* defender);
  virtual int32_t HasDanger() const { return 0; }
  virtual int32_t IsInDanger(const zokxVector3& /*position*/) const { return 0; }
  virtual int32_t HasPoint() const { return 0; }
  virtual int32_t GetPoint(zokxVector3* /*out*/) const { return 0; }
  // Whether a trigger of the side may set the gimmick off now.
  virtual int32_t IsIdle(int32_t /*side*/, int32_t /*flag*/) const { return 0; }
  virtual int32_t IsInTriggerRange(const kxPlayer* /*fighter*/) const { return 0; }
  // The gimmick class starts its cinematic.
  virtual void Boot() {}
  // `name` at once with `immediate` 1, else at the states' next update.
  virtual void ChangeState(kxStateManager& states, const char* name, int32_t immediate);
  // The presentation test passes and the battle has not ended.
  virtual bool MayAct();
  // False while a direction of kind 18 runs, else MayAct.
  virtual bool MayActOutsideLock();
  // The trigger protocol's dispatch ("GimmickTrigger", "GimmickTriggerDbg",
  // "BeginTimeSkipped"); other events are ignored.
  virtual void OnEvent(const kxEventRecord* event);
  // A trigger from the fighter of `side` becomes pending when the gimmick
  // is idle for it and the fighter exists and is in range.
  virtual void Trigger(int32_t side);

  // 1 when the fighter stands closer than `range` to `centre` across the
  // floor (the height is not compared), else 0 (also without a fighter).
  static int32_t IsWithinFloorRange(const kxPlayer* fighter, const zokxVector3& centre, float range);
  // Frames of the running rate in `ticks` ticks of the 30 Hz duel clock
  // (truncated).
  static int32_t TicksToFrames(int32_t ticks);
  // The hit direction lies within 30 degrees of the view of screen 0's
  // current camera (false without a camera).
  static bool IsAlongView(const zokxVector3& direction);
  // The eye of screen 0's current camera (false, out untouched, without a
  // camera).
  static bool GetViewPosition(zokxVector3* out);
  // Slow motion 0.04 for 30 duel frames, when a duel runs.
  static void StartSlowMotion();
  // Effect `effectId` played by the effect manager at `position`.
  static void PlayEffectAt(int32_t effectId, const zokxVector3& position);
  // The world position of the placement node `name` in the loaded effect
  // `file`; the origin when the node is missing.
  static zokxVector3 ReadSpecNode(const char* file, const char* name);

  // Run by the gimmick's Update every frame: fires a pending trigger once
  // the trigger test passes (camera shake and effect on the triggering
  // fighter, Boot, the opponent credited, the judge told "SCM_GIMMICK").
  void ProcessTrigger();
  // The pending trigger without side, when the gimmick is idle.
  void TriggerDebug(int32_t argument);
  // Lettering 60 at the centre of the screen and the notice sound.
  void ShowNotice();
  void HideNotice();
  void ClearHitCounts() { hitCounts[0] = hitCounts[1] = 0; }
  // Every gimmick voice, then every gimmick sound effect.
  static void StopGimmickAudio();
  // No direction runs (or the gimmick direction), and the round has
  // started and is not decided.
  static bool IsBattleInPlay();
  // The trigger test: gimmicks on in the duel settings, no direction, the
  // round started and not decided.
  static bool IsTriggerAllowed();
  // The presentation test (stops the gimmick audio when a direction that
  // forbids the presentation runs).
  static bool IsPresentationAllowed();
  // The presentation test and no direction of kind 3.
  static bool IsGimmickPresentationAllowed();
  // Fills the hit record from the running duel's stage row of the damage
  // table: 1; 0 (the record unchanged) without a row.
  int32_t FillDamageInfo(kxDamageInfo* hit) const;
  // "DisableCtrl" / "EnableCtrl" of kind 0 for each fighter, when both
  // exist.
  static void DisableFightersControl();
  static void EnableFightersControl();
  // The gimmick cut-in's begin and end, told to each fighter that exists.
  static void NotifyCutInBegin();
  static void NotifyCutInEnd();
  // Both fighters (those that exist) leave the picture during a cut-in, and
  // come back.
  static void HideFighters();
  static void ShowFighters();
  // Enable (on 1) or disable a component while the collision manager
  // exists; DeleteComponent unregisters and deletes it (and clears the
  // pointer).
  static void SetComponentEnabled(Component* component, int32_t on);
  static void DeleteComponent(Component*& component);
  // The first model of the animation's clumps (of the clump) whose name
  // ends with `suffix`: its chunk name, or with byInstance the name it is
  // bound under; null for a null or empty suffix.
  static zokxModel* FindModelInAnm(const zokxAnm* anm, const char* suffix, int32_t byInstance);
  static zokxModel* FindClumpModel(const zokxClump* clump, const char* suffix, int32_t byInstance);
  // The engine animation of the stage animation `name` in slot 0 of the
  // stage object manager, or null; the clump of the stage clump `name`
  // (its first-update flag cleared), or null.
  static zokxAnm* FindStageAnm(const char* name);
  static zokxClump* FindStageClump(const char* name);

  // Banners: indices 0 .. count - 1 play the stage gimmick display's slot of
  // the same number.
  void SetBannerCount(int32_t count) { bannerCount_ = count < 0 ? 0 : (count > kMaxBanners ? kMaxBanners : count); }
  int32_t GetBannerCount() const { return bannerCount_; }
  // Plays the banner: opaque with gimmick sound 42 while the presentation
  // is allowed, else transparent. Null for an index without a banner or
  // when the display gives none (then nothing else happens).
  kxUiObject* ShowBanner(int32_t index);
  // Every banner played transparent.
  void HideBanners();

  // A sound slot the gimmick keeps playing (stopped with the gimmick).
  int32_t soundSlot = -1;
  // Free for the subclasses.
  void* userData = nullptr;
  kxUiSoundEffect* lettering = nullptr;
  // The pending trigger and its side (-1 none).
  int32_t triggered = 0;
  int32_t triggerSide = -1;
  // Hits of the current strike on each side's fighter.
  int32_t hitCounts[2] = {0, 0};
  // Set at the battle's end.
  int32_t finished = 0;

 private:
  static void OnEventListener(void* self, const kxEventRecord* event);
  int32_t bannerCount_ = 0;
};
