#pragma once
// One live skill object: a projectile, summon, trap or attached effect of a
// fighter, made from one skill definition by a spawn request and held by the
// skill object registry under its object id. It runs one action of its
// definition at a time; each action gives it a movement behaviour (an
// actor), hit sizes, sounds and flags. Its three frame tasks are the update
// step (priority 20), the after-collision step (40) and the draw step (95).
//
// The object keeps no pointer to its definition: it looks it up by skill
// index at every use, so a definition released while the object lives makes
// the object remove itself.

#include <cstdint>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/skill/kxskillactioncontrol.h"
#include "battle/skill/kxskillanimationmanager.h"
#include "battle/skill/kxskillattacksource.h"
#include "battle/skill/kxskillcollision.h"
#include "battle/skill/kxskilleventdispatcher.h"
#include "kxgameactor.h"
#include "math/kxcollisioncontact.h"
#include "math/zokxmatrix.h"
#include "std/zokxdeque.h"
#include "std/zokxlist.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxCharacterBase;
class kxPlayer;
class kxSkillActionDef;
class kxSkillActor;
class kxSkillActorServices;
class kxSkillDefinition;
struct kxSkillContact;
class kxSkillObjectManager;
struct kxEventRecord;
struct kxSkillEventEffect;
struct kxSkillSpawnRequest;

// One step of another skill object as a follower replays it: its action,
// its action timer position, its position and its velocity.
struct kxSkillFollowRecord {
  int32_t actionId = -1;
  float time = 0.0f;
  zokxVector3 position;
  zokxVector3 velocity;
};

class kxGameObjectSkill : public kxGameActor {
 public:
  static constexpr int32_t kNameLength = 32;
  static constexpr int32_t kSoundSlots = 2;
  // The four collision objects, in the order the object holds them.
  static constexpr int32_t kCollisionCharacter = 0, kCollisionSecond = 1, kCollisionWorld = 2, kCollisionSkill = 3;
  static constexpr int32_t kCollisionCount = 4;
  static constexpr int32_t kCtrlPriority = 20;
  static constexpr int32_t kAfterCollisionPriority = 40;
  static constexpr int32_t kDrawPriority = 95;
  static constexpr uint32_t kCtrlMask = 0xffffffffu;
  static constexpr uint32_t kAfterCollisionMask = 0xfffdfffdu;
  static constexpr uint32_t kDrawMask = 0xffffffffu;

  // Reserves the object's id in `container` (the skill object registry).
  explicit kxGameObjectSkill(kxGameObjectContainerInterface& container);
  ~kxGameObjectSkill() override;

  // Resets the defaults, makes the actor services and listens to events;
  // 0 when the actor services cannot be made.
  virtual int32_t Initialize();
  // Takes the placement and owner of a new object and makes its three
  // tasks. A skill index without a definition marks the object for removal
  // at once and makes no tasks.
  void Setup(uint32_t objectId, int32_t skillIndex, int32_t side, const zokxVector3& position,
             const zokxVector3& direction, const zokxVector3& upAxis, const zokxVector3& scale, int32_t targetId,
             uint8_t modelPatternByte);
  // Requests the definition's first action and applies it at once.
  void Start();
  // Ends the actor, deletes the services and the tasks, resets the
  // collision and leaves the event listeners; called by the registry just
  // before it deletes the object.
  virtual void Release();

  // Copies `name` when it is shorter than 32 characters.
  void SetName(const char* name);
  void SetInherited() { inherited = 1; }
  void SetDamageRate(float rate, int32_t ownerCharaId) {
    damageRate = rate;
    ownerCharacterId = ownerCharaId;
  }
  void CopyDamageSpec(const kxDamageSpec& spec) { damageSpec = spec; }
  // The creator's context as an attack-source record.
  kxSkillAttackSource GetAttackSource() const;
  // Continues the chain of `parent`: its root skill and object and the time
  // the chain has run.
  void CopyChain(const kxGameObjectSkill& parent);

  // Asks the object to end (a battle direction, the round's begin and end).
  virtual void RequestEnd() { endRequested = 1; }
  // Marks the object for removal after `delay` duel steps.
  void RequestRemoval(float delay) {
    removalRequested = 1;
    removalDelay = delay;
  }

  // ---- Steering.
  // The action changes at the next even duel frame (or at Start).
  void RequestAction(int32_t id);
  int32_t GetCurrentActionId() const { return actionControl.currentId; }
  // Fills the event arguments for command phase 0..9 and runs the current
  // action's command-phase events.
  void FireEvent(int32_t phase);
  void FireOwnerDamaged();
  void FireStartGhha();
  void FireReturned();
  // The creator's context this object carries (its launch record), into
  // `request`: a child or a follow-up launched from it carries it on.
  void CopyLaunchRecord(kxSkillSpawnRequest* request) const;
  // Spawns the skill the event effect names as a child of this object.
  void FireChildSkill(const kxSkillEventEffect& effect, const zokxVector3& position, const zokxVector3& direction,
                      const zokxVector3& upAxis);
  // Removes the object at once; its particle root is stopped first.
  void Vanish();
  // Turns the object to the reflecting side; a second reflection, or one of
  // an object that cannot be reflected, only sets the reflect-refused flag.
  void Reflect(int32_t reflectingSide);
  void Hide();
  void Show();
  // Pause and resume of the model's particle root and effect.
  void Suspend(bool particles, bool effect) { visuals.Suspend(particles, effect); }
  void Resume(bool particles, bool effect) { visuals.Resume(particles, effect, visible == 0); }
  void SetFrame(uint64_t frame, bool alsoAnimation);
  // The object's time starts again at `frame` (its action timer and its
  // elapsed time), as if the action had run that long.
  void RestartTime(int32_t frame);
  // The drawn body turned along the velocity (a still object keeps its
  // angles).
  void FaceVelocity();
  // Phase of the object's animation: 0 before its first update, 2 once the
  // animation has finished, 1 while it plays.
  int32_t GetAnimationPhase() const;
  // Asks for the object's animation of that index (kept for its owner to
  // read: the object has one animation per action).
  void RequestAnimation(int32_t index) { requestedAnimation = index; }
  void SetTransform(const zokxMatrix44& matrix);
  void SetRotation(float newPitch, float newYaw, float newRoll);
  void GetRotation(float* outPitch, float* outYaw, float* outRoll) const;
  void SetActorCarriedValue(int32_t value);
  int32_t QueryActor(const char* name) const;
  void NotifyActor(const char* name);

  // ---- Collision.
  bool SetupCharacterCollision(int32_t shapeKind, int32_t collisionKind, int32_t forSide, bool hitMySide);
  bool SetupSkillCollision(int32_t shapeKind, int32_t collisionKind, int32_t forSide, bool hitMySide);
  bool SetupWorldCollision(int32_t shapeKind, int32_t collisionKind, int32_t forSide, bool hitMySide);
  bool SetupDefaultCharacterCollision() { return SetupCharacterCollision(0, 0, side, false); }
  void DisableCollisions();
  void EnableCollisions();
  void ResetCollisions();
  void ResetCharacterCollision();
  // Places the shapes of the character, world and skill collision objects
  // at the object (or the coordinate the action names) plus the offsets.
  void UpdateCollisionShapes();
  // Contact handlers the collision components call with this object.
  static void CharacterContactFn(void* skill, kxCollisionContact* contact);
  static void WorldContactFn(void* skill, kxCollisionContact* contact);
  static void SkillContactFn(void* skill, kxCollisionContact* contact);
  // Whether the character collision already reported the character.
  bool HasHitCharacter(int32_t characterId) const;
  // A touch of the character collision: another side's skill is handed to
  // the skill-versus-skill clash of this frame.
  void OnCharacterContact(const kxCollisionContact& contact);
  void SkillVersusSkill(kxSkillContact& result, const kxCollisionContact& contact);
  // A touch of the skill collision: only skills of the same side count.
  void OnSkillContact(const kxCollisionContact& contact);
  // The first world contact of the frame (the after-collision step, odd
  // duel frames).
  void ProcessWorldContacts();
  // Takes `amount` hit points; the step that empties them marks the object
  // broken by `breaker` (kind 1 a fighter's attack, 3 a delivered hit).
  void LoseHitPoints(int32_t amount, int32_t breaker, int32_t kind);
  bool IsOwnerTimeStopped() const;

  // ---- Hits on fighters.
  // A touch of a fighter's attack shapes: the attack may break, reflect or
  // consume the object; true when the touch is consumed.
  bool ClashWithPlayerAttack(kxSkillContact& result, const kxCollisionContact& contact);
  // Whether the fighter's attack record `hit` breaks the object in `action`.
  bool IsBrokenBy(const kxSkillActionDef* action, const kxDamageInfo& hit) const;
  // Whether `other`'s hit record reflects this object; true when this
  // object is reflected now (or was before and refused).
  bool TryReflectBy(kxSkillContact& result, const kxCollisionContact& contact, kxGameObjectSkill& other);
  void HitContactedCharacter(kxSkillContact& result, const kxCollisionContact& contact, int32_t secondClass);
  // Delivers the object's hit to `defender` at `position`; the second-class
  // flag queues it through the owner's second-class route (result 12).
  void AttackCharacter(kxSkillContact& result, kxPlayer* defender, const zokxVector3& position, int32_t secondClass);
  void AttackCharacterAt(kxPlayer* defender, const zokxVector3& position, int32_t secondClass);
  // Fills `out` with the object's hit at `position`; false (nothing
  // written) without owner or while the enemy fighter blocks skill hits.
  bool BuildDamageInfo(kxDamageInfo* out, const kxSkillDefinition& definition, const zokxVector3& position);
  // The defender resolved one of the object's hits (null defender: none).
  void OnHitResult(const kxDamageInfo& hit, kxPlayer* defender);
  bool CanDealDamage() const;
  bool IsHealthOnly(const kxSkillActionDef* action) const;
  bool IsFacingAwayFromEnemy() const;
  // The serial every hit record built takes; restarts at 0 at every duel
  // set-up so that both online peers number their hits alike.
  static void ResetHitSerial();

  // ---- Queries.
  const kxSkillDefinition* GetSkillRecord() const;
  uint32_t GetSkillIdHash() const;
  const char* GetSkillName() const;
  // The action of `actionId` (negative: the current one); null when the
  // table holds none or there is no definition.
  const kxSkillActionDef* GetActionDef(int32_t actionId) const;
  int32_t GetCurrentActorType() const;
  kxSkillActor* GetActor() const { return actionControl.actor; }
  kxSkillActorServices* GetServices() const { return services; }
  float GetGeneralValue(const char* key) const;
  int32_t GetPriority() const;
  kxCharacterBase* GetOwner() const;
  kxPlayer* GetEnemyPlayer() const;
  float GetOwnerSpeedRate() const;
  float DistanceToTarget(bool ignoreHeight) const;
  // Identity, then the three angles (about Z yaw, X pitch, Y roll), then the
  // orientation.
  void BuildRotationMatrix(zokxMatrix44* out) const;
  bool IsTimerAt(int32_t frame) const { return timer.changed != 0 && timer.whole == frame; }
  bool IsBodyPartsHit() const;
  // All the frame's conditions for the update step (see the update step).
  bool CanUpdate();

  // ---- The frame tasks.
  void Ctrl();
  void CtrlAfterCollision();
  void Draw();

  // ---- State (the order follows the object's record).
  int32_t objectId = -1;
  kxSkillActorServices* services = nullptr;
  zokxVector3 velocity;
  zokxMatrix44 orientation;
  float roll = 0.0f;
  float pitch = 0.0f;
  float yaw = 0.0f;
  int32_t targetId = -1;
  int32_t initialTargetId = -1;
  zokxString targetCoordName;
  float characterHitRadius = 0.0f;
  float worldHitRadius = 0.0f;
  float skillHitRadius = 0.0f;
  uint64_t actionFrameCount = 0;
  kxSkillActionTimer timer;
  // The side the object acts for now (0, 1; -1 none) and the one it was
  // made for.
  int32_t side = -1;
  int32_t spawnSide = -1;
  int32_t skillIndex = -1;
  int32_t soundCountdown[kSoundSlots] = {-1, -1};
  int32_t soundRepeats[kSoundSlots] = {0, 0};
  kxDamageSpec damageSpec;
  char name[kNameLength] = {};
  int32_t inherited = 0;
  int32_t visible = 1;
  int32_t endRequested = 0;
  int32_t removalRequested = 0;
  float removalDelay = 0.0f;
  float damageRate = 1.0f;
  int32_t ownerCharacterId = -1;
  int32_t hitPoints = 0;
  // The chain this object continues (itself when it starts one).
  float elapsedTime = 0.0f;
  int32_t rootSkillIndex = -1;
  int32_t rootObjectId = -1;
  kxGameObjectSkill* rootObject = nullptr;
  zokxVector3 lastHitPosition;
  zokxVector3 enemyPoint;
  zokxVector3 collisionOffset;
  zokxVector3 scale{1.0f, 1.0f, 1.0f};
  zokxVector3 boxHalfExtents;
  zokxVector3 worldHitVector;
  zokxVector3 skillHitVector;
  int32_t lastHitActionId = -1;
  kxDamageInfo lastHit;
  kxSkillCollision collisions[kCollisionCount];
  int32_t cleared = 0;
  int32_t broken = 0;
  int32_t ignoreCancellation = 0;
  zokxVector3 hitCentreOffset;
  int32_t eventEffectHandle = -1;
  int32_t animationVariant = 0;
  int32_t carryFlag = 0;
  // Set by the owner's moves: the owner warped to this object; its bullet is
  // to be deleted.
  int32_t warpedTo = 0;
  int32_t bulletDelete = 0;
  int32_t breakerId = -1;
  int32_t lastDamageKind = 0;
  int32_t breakKind = 0;
  int32_t priorityOverride = 0;
  int32_t enabled = 1;
  int32_t active = 1;
  // Held by the duel's time stop: the object does not update until the stop
  // lets it go.
  int32_t timeStopFrozen = 0;
  int32_t sideFlipped = 0;
  int32_t damageOwner = 0;
  kxSkillActionControl actionControl;
  kxSkillAnimationManager visuals;
  // World contacts of this frame, consumed by the after-collision step.
  zokxList<kxCollisionContact> worldContacts;
  int32_t reflectorId = -1;
  int32_t reflected = 0;
  // Fired by a support character (or by a fighter acting as one): such a
  // skill never starts the rush clash.
  int32_t firedAsSupport = 0;
  int32_t requestedAnimation = 0;
  // Set by the first update: the object's animation has started.
  int32_t animationStarted = 0;
  kxSkillEventArgs eventArgs;
  kxSkillEventDispatcher dispatcher;
  int32_t spawnFrame = 0;
  int32_t hitCounter = 0;
  // The creator's context, copied unchanged from the spawn request.
  int32_t creatorActionId = 0;
  int32_t creatorActionFrame = -1;
  int32_t creationStamp = -1;
  int32_t contextC = -1;
  int32_t hasValueA = 0;
  int32_t contextA = 1;
  uint64_t contextB = 0;
  int32_t hasValueD = 0;
  int32_t contextD = 0;
  int32_t contextE = 0;
  int32_t contextF = 0;
  zokxVector<int32_t> reHitList;
  int32_t contextG = 0;
  int32_t damageEnabled = 1;
  int32_t mirror = 0;
  int32_t reflectRefused = 0;
  int32_t ignoreWorldContacts = 0;
  // Where the hits delivered since the last hit result landed, by serial.
  struct HitPlace {
    int32_t serial = 0;
    int32_t defenderId = -1;
    zokxVector3 position;
  };
  zokxVector<HitPlace> hitPlaces;
  // The follow-other actor's records of the object it follows, oldest
  // first, and the time it has followed for.
  zokxDeque<kxSkillFollowRecord> followQueue;
  float followTime = 0.0f;
  // The movement state at the start of the last even duel frame.
  struct SavedState {
    zokxVector3 position;
    zokxVector3 velocity;
    zokxMatrix44 orientation;
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
  } saved;

 private:
  void ApplyActionChange();
  void SaveState();
  void RestoreState();
  void UpdateSounds();
  void AdjustInner();
  void CheckStageBounds();
  void ShowHudMarker(const kxSkillActionDef& action);
  void HideHudMarker();
  // Reads the collision objects' settings from the action and sets them up.
  void SetupActionCollision(const kxSkillActionDef& action);
  void PrepareDispatch();
  // A contact result with this definition's priority at the position.
  kxSkillContact MakeContactResult() const;
  // Fills the event arguments from the contact and runs the contact events.
  void DispatchContact(const kxSkillContact& result, const kxCollisionContact& contact);
  static void OnEvent(void* listener, const kxEventRecord* record);
  // The defender checks of a character touch: invincibility and the blow
  // and skill invincibility words.
  bool IsDefenderOpen(kxCharacterBase* touched) const;
  // A touch of the target's Stand during staged-event waits marks side 0's
  // fighter for its Stand-damage report.
  void StandHitTest(const kxCollisionContact& contact, const kxPlayer& target) const;
  // The last delivered hit and where its serial landed.
  void RememberHit(const kxDamageInfo& hit, int32_t defenderId, const zokxVector3& position);

  int32_t listening_ = 0;
};

// ---- Registry queries over the game's skill object registry, in its id
// order; side -1 matches every side.
void CollectSkillObjectsBySide(zokxVector<kxGameObjectSkill*>* list, int32_t side);
kxGameObjectSkill* FindSkillObject(int32_t objectId);
// The ids of the objects whose definition has exactly this id text.
void CollectSkillObjectIdsByName(zokxVector<int32_t>* list, const char* idText, int32_t side);
void CollectSkillObjectIdsByIdHash(zokxVector<int32_t>* list, uint32_t idHash, int32_t side);
void CollectSkillObjectsByIdHash(zokxVector<kxGameObjectSkill*>* list, uint32_t idHash, int32_t side);
