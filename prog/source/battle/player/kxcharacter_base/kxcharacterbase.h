#pragma once
// The root class of every character on the battle stage (fighters and their
// Stands and members, the ridden horse, plain characters): its own random
// generator, its ground position and directions, the model matrix it hands
// to its drawable model, its movement through the stage with ground contact,
// and the dispatch of collision contacts to its reactions.
//
// The base registers no frame task: the derived kinds call its per-frame
// operations from their own steps. Everything a character computes from its
// state depends only on that state, its inputs and its seeded generator, so
// that two machines running the same duel agree bit for bit.

#include <cstddef>
#include <cstdint>

#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxcharacter_base/kxcolorflashtable.h"
#include "battle/player/kxcharacter_base/kxcoordlookatparam.h"
#include "battle/player/kxcharacter_base/kxmotioneventhandlers.h"
#include "battle/player/kxgameobjattachset.h"
#include "battle/player/param/kxmotionrow.h"
#include "kxgameactor.h"
#include "math/kxcollisioncomponent.h"
#include "math/kxcollisiongeometry.h"
#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "std/zokxstring.h"
#include "std/zokxthread.h"
#include "std/zokxvector.h"

class kxCharacterManager;
class kxGameObjDraw;
struct kxAnmOffsetRecord;
class zokxChunkAnm;
class zokxDrawEnvParam;
class zokxModel;
class zokxTgbinDocument;
class zokxTransformNode;
struct kxCollisionContact;
struct kxDamageSpec;
struct kxMotionEventRecord;
struct kxPlayerParamRow;
struct kxSweepSphere;

// The state a character moves with.
struct kxMoveRecord {
  zokxVector3 displacement;    // of the last step
  float forwardSpeed = 0.0f;   // along the move direction, per time step
  float gravity = 0.0f;        // per time step squared
  float verticalSpeed = 0.0f;  // along the gravity axis, per time step
  float lowestVerticalSpeed = 0.0f;
  float verticalImpulse = 0.0f;  // added on the next step, then cleared
};

// A scripted move added to one movement step; the landing step resets it.
struct kxForcedMove {
  int32_t active = 0;
  zokxVector3 direction{1.0f, 0.0f, 0.0f};
  float speed = 0.0f;
  zokxVector3 facing{1.0f, 0.0f, 0.0f};
  int32_t stayOnGround = 1;
  int32_t facingAtOnce = 0;
  int32_t perSecond = 1;  // scaled by the time step
  int32_t last = 1;
};

// Where a slide last met the stage.
struct kxStageContact {
  zokxVector3 point;
  zokxVector3 normal{1.0f, 0.0f, 0.0f};
  uint64_t attribute = 0;
};

// The stage hits of one cast, nearest first.
using kxStageHitList = kxCollisionHitList;

// The model shake: the "trall" coordinate is moved by a random offset that
// shrinks as the remaining frames run out.
struct kxShakeRecord {
  int32_t totalFrames = 0;
  int32_t remainingFrames = 0;
  float exponent = 1.0f;
  zokxMatrix44 baseMatrix;
  zokxVector3 lowOffset;
  zokxVector3 highOffset;
};

// A skill row of a motion set: a slot name, the skill file (under
// "data/skill/") and the skill's name, each a zero-terminated text in its
// fixed field.
struct kxSkillSlotRecord {
  char slotName[64];
  char fileName[32];
  char skillName[33];
};
static_assert(sizeof(kxSkillSlotRecord) == 129, "skill rows are 129-byte records");

// One motion table: a row per animation id once loaded, and the set's 49
// skill rows (zero until a loader fills them).
struct kxMotionSet {
  static constexpr int32_t kSkillSlotCount = 49;
  kxMotionRow* rows = nullptr;
  int32_t rowCount = 0;
  kxSkillSlotRecord skillSlots[kSkillSlotCount] = {};
};

// An animation request waiting for its start.
struct kxPendingAnimation {
  int32_t anmId = 1;
  float speed = 0.0f;
  int32_t blend = 0;  // 1/3000 s units, already scaled by the time scale
  int32_t start = 0;  // 0: the model also jumps to the loop start
  uint32_t conditionFlags = 0;
  int32_t privateRow = 0;  // the new animation reads the private row
};

// An upcoming attack of the current motion: its frame (30 per second) and
// its damage record.
struct kxAttackTiming {
  int32_t frame = 0;
  const kxDamageSpec* damage = nullptr;
};

// The effect files an animation's automatic trail effects are looked up in:
// list a (a row's effect-list index) holds counts[a] file names.
struct kxMotionEffectLists {
  static constexpr int32_t kListCount = 22;
  static constexpr int32_t kNamesPerList = 32;
  int32_t counts[kListCount] = {};
  zokxString names[kListCount][kNamesPerList];
};

// A stare value blended over a number of frames: a 2D value (x, y) kept in
// a vector.
struct kxStareRecord {
  zokxVector3 start{0.0f, 0.0f, 0.0f};
  zokxVector3 target{0.0f, 0.0f, 0.0f};
  zokxVector3 current{0.0f, 0.0f, 0.0f};
  float duration = 0.0f;  // frames; 0 or less: idle
  float elapsed = 0.0f;
  int32_t easeKind = 1;
};

// A snapshot of position and directions saved and restored by the fighter.
struct kxCharacterSnapshot {
  zokxVector3 position;
  zokxVector3 vectors[5];
  kxMoveRecord movement;
};

class kxCharacterBase : public kxGameActor {
  KX_DECLARE_TYPEINFO()

 public:
  // Attribute bits of stage polygons and the masks of the stage casts.
  static constexpr uint64_t kSolidPolygon = 1u;
  static constexpr int32_t kWallMask = 0x10000;
  static constexpr int32_t kFloorMask = 0x20000000;
  // Ground states.
  static constexpr int32_t kInAir = 0, kLanded = 1, kStanding = 2;
  // The six collision group masks of the reactions.
  static constexpr int32_t kCollisionMaskCount = 6;

  explicit kxCharacterBase(kxCharacterManager& manager);
  ~kxCharacterBase() override;
  kxCharacterBase(const kxCharacterBase&) = delete;
  kxCharacterBase& operator=(const kxCharacterBase&) = delete;

  // ---- Virtual operations, in the order of their slots.
  virtual uint32_t GetObjectId() const { return GetId(); }
  virtual void GetOwnerPosition(zokxVector3* out) const;
  virtual int32_t GetInheritedQuery() const { return 0; }
  virtual const char* GetCharaCode() const;
  virtual const char* GetCharaRowCode() const;
  virtual const char* GetCharaCodeWithColour() const;
  virtual void SetModelFloat(float value, int32_t a, int32_t b);
  virtual void SetModelInt(int32_t value, int32_t b);
  virtual void SetClumpParams(int32_t drawParam, int32_t doubleBuffer);
  virtual const kxPlayerParamRow* GetCharaParam() const;
  virtual float GetBodyHeight() const;
  virtual float GetCentreHeight() const;
  virtual int32_t GetCharaId() const { return charaId_; }
  virtual float GetSpeedRate() const { return speedRate_; }
  virtual void SetSpeedRate(float rate) { speedRate_ = rate; }
  // The body width of the parameter row, as float; 0 without a row.
  virtual float GetParamWidth() const;
  // Whether the character may start a guard now: its actions set it; the
  // computer plans a guard only while it is set.
  virtual void SetCanGuard(int32_t value) { canGuard_ = value; }
  int32_t CanGuardNow() const { return canGuard_; }
  // Set when an opposing fighter's guard-response box met this character's
  // damage box; the actions read and clear it.
  void SetGuardResponse(int32_t value) { guardResponse_ = value; }
  int32_t GetGuardResponse() const { return guardResponse_; }
  // A body that moves apart from its owner (a detached Stand) is jostled as
  // a body, not as a fighter.
  virtual bool IsDetached() const { return false; }
  virtual void SetPosition(const zokxVector3& v) { kxGameActor::SetPosition(v); }
  virtual const zokxVector3* GetPositionAddress() const { return &groundPosition_; }
  virtual void GetPosition(zokxVector3* out) const override {
    if (out != nullptr) *out = groundPosition_;
  }
  virtual void SetActive(int32_t active) { active_ = active; }
  virtual void ResetToStart(bool dropToGround, bool setFacing);
  virtual void ComputeStartTransform(zokxVector3* outPosition, zokxVector3* outDirection, bool dropToGround);
  virtual void ResetMove();
  // Places the actor at the model's root coordinate "t0" (nothing without
  // one); `withDirection` also turns the character to the direction the
  // coordinate faces and pushes the transform to the model. `option` is the
  // root-coordinate query's option, which the model's query does not take.
  virtual void SnapToRootCoord(int32_t option, int32_t withDirection);
  virtual float GetForwardSpeed() const { return movement_.forwardSpeed; }
  virtual float GetParamF388() const;
  virtual float GetParamF388Scaled(float factor) const { return GetParamF388() * factor; }
  virtual float GetParamF392() const;
  virtual float GetParamF392Scaled(float factor) const { return GetParamF392() * factor; }
  virtual float GetVerticalSpeed() const { return movement_.verticalSpeed; }
  virtual float GetParamFlag() const;
  virtual float GetParamF400() const;
  virtual float GetParamWord404() const;
  virtual bool GetParamPair408(int32_t* a, int32_t* b) const;
  virtual bool GetParamPair416(int32_t* a, int32_t* b) const;
  // Enables the body shape of that coordinate name (all with ""; shape 0
  // for a name none of the three has); nothing while the shapes are locked.
  virtual void EnableBodyShape(const char* name);
  // The shape's half extents back to its parameter-row sizes (all with "").
  virtual void ResetBodyShapeSize(const char* name);
  // The radius of capsule 0; 0 without one.
  virtual float GetBodyCapsuleRadius() const;
  virtual void EnableBodyCapsule() { bodyCapsule_.EnableAll(); }
  virtual void DisableBodyCapsule() { bodyCapsule_.DisableAll(); }
  // Every shape of the set disabled and its offset factors zeroed.
  virtual void ResetAttackShapes() { attackShapes_.DisableAll(); }
  virtual void ResetGuardPointShapes() { guardPointShapes_.DisableAll(); }
  virtual void ResetGuardResponseShapes() { guardResponseShapes_.DisableAll(); }
  virtual void SetAuxFlagC(int32_t value) { auxFlagC_ = value; }
  virtual void OnEmptyHook0() {}
  // Calls the reactions whose group masks share a bit with the contact's
  // groups: the fourth, the second, the first, then the third.
  virtual void OnCollision(kxCollisionContact* contact);
  virtual void OnCollisionReaction0(kxCollisionContact* contact) { (void)contact; }
  virtual void OnCollisionReaction1(kxCollisionContact* contact) { (void)contact; }
  virtual void OnCollisionReaction2(kxCollisionContact* contact) { (void)contact; }
  virtual void OnCollisionReaction3(kxCollisionContact* contact) { (void)contact; }
  virtual void OnCollisionReaction4(kxCollisionContact* contact) { (void)contact; }
  virtual void OnCollisionReaction5(kxCollisionContact* contact) { (void)contact; }
  virtual void OnCollisionExtra(kxCollisionContact* contact) { (void)contact; }
  // The model's coordinate of that name (without suffix); null for a null
  // name or without a model.
  virtual zokxTransformNode* FindCoord(const char* name) const;
  virtual zokxModel* FindModel(const char* name) const;
  // False, `out` unchanged, without a model or such a coordinate.
  virtual bool GetCoordPosition(zokxVector3* out, const char* name) const;
  // The position of the model's clump node of exactly that full name
  // ("7joz01t0"); false, `out` unchanged, without a model or such a node.
  bool GetClumpPosition(zokxVector3* out, const char* name) const;
  virtual int32_t GetModelPosition(zokxVector3* out, const char* name) const;
  virtual bool HasModelPosition(zokxVector3* out, const char* name) const;
  virtual void Draw() { DrawBody(); }
  // Records an animation request (blend -1: the row's default blend) that
  // the next StartPendingAnimation starts.
  virtual void SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start, uint32_t conditionFlags,
                              int32_t privateRow);
  // Whether a newly started animation arms its sound events; a fighter that
  // restarts its animation on a swapped body answers false meanwhile, so
  // the sounds already heard do not play again.
  virtual bool CanStartAnimationSound() const { return true; }
  // Records and starts at once, then evaluates the model.
  virtual bool SetAnm(int32_t anmId, float speed, int32_t blendFrames, int32_t start, int32_t flag,
                      uint32_t conditionFlags, int32_t privateRow);
  // Whether the animation reached its end (its loop end when one is set);
  // false without a model, while a request waits and while it loops.
  virtual bool IsAnmEnd() const;
  virtual bool IsAnmEndRounded() const;
  virtual bool IsAnmLooping() const;
  virtual bool IsLoopPending() const;
  virtual zokxChunkAnm* GetAnmData(int32_t anmId, int32_t column) const;
  // Mirrors the model, evaluates it, lets the fighter show or hide its
  // parts, and hands the model matrix over again.
  virtual void SetMirrorMode(int32_t mode);
  // The earliest and the latest frame (0 or more) among the events of an
  // animation's row in the attack-start (A), attack-hit-off (B) and
  // skill-entry (C) sets, with that event's damage record; false when the
  // row has none. The condition word is not read.
  virtual bool GetFirstEventFrameA(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const;
  virtual bool GetLastEventFrameA(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const;
  virtual bool GetFirstEventFrameB(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const;
  virtual bool GetLastEventFrameB(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const;
  virtual bool GetFirstEventFrameC(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const;
  virtual bool GetLastEventFrameC(int32_t* frame, const kxDamageSpec** damage, int32_t anmId) const;
  // Stops the effect named "HIT" with a fade of 10 frames.
  virtual void StopHitEffect();
  virtual int32_t GetZeroQuery() const { return 0; }
  virtual int32_t GetAuxFlagA() const { return auxFlagA_; }
  // Fighters show or hide model parts here.
  virtual void OnPartVisibility(int32_t value) { (void)value; }
  // The motion offset an attack shape adds for its event's value; fighters
  // answer it, the base (0, 0, 0).
  virtual zokxVector3* GetExtraOffset(zokxVector3* out, float value) const {
    (void)value;
    if (out != nullptr) out->Set(0.0f, 0.0f, 0.0f);
    return out;
  }
  // Fills motion set 0 from "data/spc/" + code + "prm.bin.tgbin" (with the
  // rows of code + "prm_gha.bin.tgbin" over it when that file is loaded)
  // and set 1 from the common "data/spc/Xcmn01prm.bin.tgbin". Documents are
  // looked up, not loaded. Always true.
  virtual bool LoadCommonParams();
  // The motion-event handlers in kind order (OnME_ENEMY_CTRL_ON ...): each
  // gets the event and the next event of the motion (or null) and answers
  // non-zero when it handled the event, which marks it fired. The base's
  // own bodies are those of OnBaseMotionEvent.
#define KX_DECLARE_MOTION_EVENT_HANDLER(kind, name)                                             \
  virtual int32_t On##name(const kxMotionEventRecord* event, const kxMotionEventRecord* next) { \
    return OnBaseMotionEvent(kind, event, next);                                                \
  }
  KX_MOTION_EVENT_HANDLERS(KX_DECLARE_MOTION_EVENT_HANDLER)
#undef KX_DECLARE_MOTION_EVENT_HANDLER
  // What the character base does with a motion event of `kind` that a
  // class does not handle itself: "ME_GUARDRESPONSEHIT_ON" switches
  // guard-response box 0 on and "ME_GUARDRESPONSEHIT_OFF" resets the
  // guard-response shapes; every other kind is accepted as it is. Answers 1.
  int32_t OnBaseMotionEvent(int32_t kind, const kxMotionEventRecord* event, const kxMotionEventRecord* next);
  // "ME_GENERIC_TIMING" in the in-between-frame pass: not handled.
  virtual int32_t OnBetweenME_GENERIC_TIMING(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
    (void)event;
    (void)next;
    return 0;
  }
  virtual int32_t GetOneQuery() const { return 1; }
  // Fighters write their condition flags over `flags`; the base leaves them.
  virtual void GetConditionFlags(uint32_t* flags) const { (void)flags; }
  virtual bool TestEventCondition(uint32_t required, uint32_t excluding) const;
  // Set, OR into or clear the event condition word; each rebuilds the
  // attack timing list.
  virtual void SetEventCondition(uint32_t bits);
  virtual void AddEventCondition(uint32_t bits);
  virtual void ClearEventCondition();
  // Marks fired every event of the current motion below position 256 whose
  // frame is not the end frame 9999.
  virtual void MarkEventsFired();
  virtual void UpdateAttackShapes();
  virtual void UpdateBodyShapes();
  virtual void UpdateBodyCapsule();
  virtual void UpdateBodyCapsuleRadius();
  // The capsule from the hips ("trall", raised by 0.4 of the body height,
  // on the ground; "spine" in the air) up to 20 below "neck", at least 30
  // long; answers the top's height.
  virtual float ComputeBodyCapsule(float* radius, zokxVector3* top, zokxVector3* bottom) const;
  virtual void UpdateGuardPointShapes();
  virtual void UpdateGuardResponseShapes();
  virtual int32_t GetAuxFlagB() const { return auxFlagB_; }
  virtual void OnEmptyHook1() {}
  // Called when the slide meets a wall polygon.
  virtual void OnWallContact() {}
  virtual void OnEmptyHook3() {}
  // Called for each attack shape placed with its index and size, which it
  // may change.
  virtual void OnAttackShapePlaced(int32_t index, float& x, float& y, float& z) {
    (void)index, (void)x, (void)y, (void)z;
  }
  virtual float GetSmallFactor() const { return 0.1f; }
  virtual void ComputeModelMatrix(zokxMatrix44* out) const;
  virtual void MoveAndLand();
  virtual void IntegrateMovement();
  virtual void ApplyForcedMove(zokxVector3* displacement, float timeStep);
  virtual int32_t GetOneQuery2() const { return 1; }
  // One model step: shake count, speeds, the step itself with the model's
  // evaluation, the event re-arming on a loop wrap, the trail and shake.
  virtual void UpdateModel();
  // Starts the pending animation and its automatic trail effects; true.
  virtual bool StartPendingAnimation(int32_t flag);
  // Draws a visible model with its body draw parameter (draw-environment
  // slot 0, restored afterwards).
  virtual void DrawBody();
  // The record the body draws with: the characters' shared one (no body
  // colour); fighters answer their own, filled from their colour flashes.
  virtual zokxDrawEnvParam* GetBodyDrawParam();
  virtual void ApplyModelIndex() { SetModelIndex(0x8001); }
  // Fighters answer whether they may turn.
  virtual int32_t CanTurn() const { return 1; }
  // Whether the body stands in its regular pose; kinds with poses of their
  // own answer 0 during them.
  virtual int32_t IsRegularPose() const { return 1; }
  virtual void SetDirectMove() { directMove_ = 1; }
  // Fighters answer whether their side is stopped by a time stop.
  virtual bool IsTimeStopped() const { return false; }
  // A character whose movement must not change this frame (the jostle
  // leaves it alone).
  virtual bool IsMoveStopped() const { return false; }

  // ---- Collision, support role and part variant (styles pass these on to
  // the characters they drive).
  // Every collision component off: body shapes and capsule, attack,
  // guard-point and guard-response shapes. True when any shape was on.
  virtual bool DisableCollision();
  // The duel manager marks a side's support body right after creating it.
  virtual void MarkAsSupport() { supportBody_ = 1; }
  int32_t IsSupportBody() const { return supportBody_; }
  // Selects a named part variant of the character ("" resets it to the
  // default); nothing while the part-variant lock is set. Names longer than
  // the stored field are cut.
  virtual void SetPartVariant(const char* name);
  // The character's coordinate effects: the effects its motion events put
  // on its model coordinates, recorded under "DEF", "MOT_EV" and
  // "ME_ADD_1". An empty (or null) name stops every one of them at once,
  // pending requests included; a named request starts nothing here.
  virtual void PlayCoordEffect(const char* name);
  const char* GetPartVariant() const { return partVariant_; }
  void SetPartVariantLock(int32_t locked) { partVariantLock_ = locked; }
  // The variation bits: bits 0 to 2 choose the variant effect slots 288 to
  // 290 of the fighters that have them (0: their plain effect).
  int32_t GetVariationBits() const { return variationBits_; }
  void SetVariationBits(int32_t bits) { variationBits_ = bits; }
  // Hurt shapes: only the body shape of the parameter row's record with
  // that name on ("" every body shape on again); nothing for a name none of
  // the three records has, or while the shapes are locked.
  virtual void SelectHurtShapeSet(const char* name);
  // Whether the movement step decays the forward speed this frame.
  virtual bool CanApplyBrake() const { return true; }

  // ---- Motion sets: 0 the character's own table, 1 the common table, 2 a
  // third table no loader here fills.
  static constexpr int32_t kMotionSetCount = 3;
  // Reads one motion-row chunk into a new row array that the caller frees
  // with FreeMotionRows. False, outputs untouched, for a null document, a
  // missing chunk, or a chunk whose rows, events or damage records run past
  // its end. A version word other than GetParamChunkVersion() is only
  // reported.
  static bool LoadParamChunk(const zokxTgbinDocument* document, const char* chunkName, kxMotionRow** outRows,
                             int32_t* outCount);
  // The same on a chunk's payload of `size` bytes (null: false);
  // `chunkName` names the chunk in the version report.
  static bool ReadParamPayload(const uint8_t* data, size_t size, const char* chunkName, kxMotionRow** outRows,
                               int32_t* outCount);
  // Rebuilds set `index` (0..2; others do nothing) as 672 unfilled rows
  // with the chunk's rows placed into it.
  void LoadMotionSet(const zokxTgbinDocument* document, const char* chunkName, int32_t index);
  // Deep-copies each row into the slot of its animation-id name; rows named
  // "DUMMY" or "EMPTY" and unknown ids are skipped; later rows win.
  static void PlaceMotionRows(kxMotionRow* table, const kxMotionRow* rows, int32_t count);
  // Fills the rows of set `index` that have no motion name from the common
  // set's rows whose motion name holds "<code>", with the model code of the
  // character's variant 0 in its place. Nothing without a model code.
  void ResolveCodeMotions(int32_t index);
  // Frees rows with their events and damage records.
  static void FreeMotionRows(kxMotionRow* rows, int32_t count);
  const kxMotionSet& GetMotionSet(int32_t index) const { return motionSets_[index < 0 || index > 2 ? 0 : index]; }
  // The skill rows of set `index` (0..2; others give set 0's).
  kxSkillSlotRecord* GetSkillSlots(int32_t index) { return motionSets_[index < 0 || index > 2 ? 0 : index].skillSlots; }

  // ---- Animation-offset list: records of another character's animations
  // that this character follows while they play, in the order they were
  // handed over. The records belong to the battle's animation-offset store.
  void AddAnmOffsetRecord(const kxAnmOffsetRecord* record) { anmOffsets_.push_back(record); }
  const zokxVector<const kxAnmOffsetRecord*>& GetAnmOffsetRecords() const { return anmOffsets_; }
  void ClearAnmOffsetRecords() { anmOffsets_.clear(); }

  // Replaces the private motion row (a deep copy) that requests with the
  // private-row word read instead of the table.
  void SetPrivateMotionRow(const kxMotionRow& row);
  const kxMotionRow& GetPrivateMotionRow() const { return privateRow_; }
  void SetMotionSetIndex(int32_t index) { motionSetIndex_ = index >= 0 && index < kMotionSetCount ? index : 0; }
  int32_t GetMotionSetIndex() const { return motionSetIndex_; }
  // The per-motion effect lists of the automatic trail effects; not owned.
  void SetMotionEffectLists(const kxMotionEffectLists* lists) { motionEffectLists_ = lists; }
  const kxMotionEffectLists* GetMotionEffectLists() const { return motionEffectLists_; }

  // ---- Motion events.
  // The row of an animation id: ids outside 0..671 read as 1; the private
  // row while it is on; the second set's row when the current set's row
  // asks for it. Null while the current set has no table.
  const kxMotionRow* GetMotionRow(int32_t anmId) const;
  // The row of the model's current animation; null without a model.
  const kxMotionRow* GetCurrentMotionRow() const;
  // Both passes over the current motion's events (filters of -1 accept
  // everything; 9998 and 9999 fire the start and end events, 9990 tests
  // against the end time); nothing without a model.
  void DispatchMotionEvents(int32_t kindFilter, int32_t frameFilter);
  // The pass of the in-between frame at 60 frames a second, looking one
  // frame ahead, over the kinds with an in-between handler.
  void DispatchBetweenFrameEvents(int32_t kindFilter, int32_t frameFilter);
  // The main handler of the event's kind; 0 for a kind without one.
  int32_t CallEventHandler(const kxMotionEventRecord* event, const kxMotionEventRecord* next);
  // Arms again the event of the current motion row at that address (a
  // handler whose work was put off and then could not be done); nothing
  // for a record the row does not hold.
  void RearmMotionEvent(const kxMotionEventRecord* event);
  // Whether an event of the current motion that has not fired yet, and
  // whose condition the current word meets, falls within the next 150
  // animation units (its own frame counted); false without a model.
  bool HasMotionEventDue() const;
  uint32_t GetEventCondition() const { return eventCondition_; }
  void RebuildAttackTiming();
  // The timings with current frame <= frame < current frame + window.
  void CollectAttackTiming(zokxVector<kxAttackTiming>* out, int32_t window) const;
  const zokxVector<kxAttackTiming>& GetAttackTiming() const { return attackTiming_; }
  // An attack of the current motion starts within 150 ticks.
  bool HasComingAttack() const;
  // The first and the last attack-hit-off frame of an animation; -1 when
  // it has none.
  int32_t GetStartFrameA(int32_t anmId) const;
  int32_t GetStartFrameB(int32_t anmId) const;
  int32_t GetCurrentLastHitOffFrame() const;
  // Searches the animation names from `firstId` up; stops with false at a
  // "DUMMY" or "EMPTY" name or at the end; `outId` gets the id it stopped at.
  static bool FindAnimationIdByName(int32_t* outId, int32_t firstId, const char* name);

  // ---- Animation control.
  // The start itself: the old motion's end events, the model's play, loop
  // range, condition word, re-armed events and the start events. False
  // without a request or without an animation for it.
  virtual bool ApplyPendingAnimation(int32_t flag, int32_t faceFlag, int32_t callerKind);
  void SetAnmSpeedRate(float rate);
  void SetAnmSecondSpeedRate(float rate);
  float GetAnmSpeedRate() const { return anmSpeedRateA_; }
  float GetAnmSecondSpeedRate() const { return anmSpeedRateB_; }
  int32_t IsAnimationPending() const { return animationPending_; }
  const kxPendingAnimation& GetPendingAnimation() const { return pendingAnm_; }
  int32_t IsAlternateColumnUsed() const { return alternateColumn_; }
  void SetNoBlendNext() { noBlendNext_ = 1; }

  // ---- Collision shapes.
  // Body shapes, body capsule, guard-point, guard-response and attack
  // shapes, in this order.
  void UpdateCollisionShapes();
  void PlaceAttackShapes(kxGameObjAttachSet& set, const kxMotionEventRecord* events, int32_t count);
  // Shape 0 of the set at the coordinate of each passed event of `kind`.
  void PlaceEventShapes(kxGameObjAttachSet& set, const kxMotionEventRecord* events, int32_t count, int32_t kind);
  void DisableBodyShape(const char* name);
  void SetBodyShapeOffsets(const char* name);
  void SetBodyShapeOffsetsTo(float x, float y, float z, const char* name);
  void SetBodyShapeSizeTo(float a, float b, float c, const char* name);
  // The lowest bottom and highest top of the enabled body shapes; false
  // when none is enabled.
  bool GetBodyShapeExtent(float* bottom, float* top) const;
  void LockBodyShapes(int32_t locked) { bodyShapesLocked_ = locked; }
  void InitBodyCapsuleRadius();
  float GetBodyCapsuleRadiusIf(int32_t skip) const { return skip != 0 ? 0.0f : GetBodyCapsuleRadius(); }
  zokxVector3* GetBodyCapsulePoint(zokxVector3* out, int32_t skip) const;
  void GetBodyCapsuleEnds(zokxVector3* a, zokxVector3* b) const;
  BVCapsule* GetBodyCapsuleShape(int32_t index) const { return bodyCapsule_.Get(index); }
  bool IsBodyCapsuleOn() const { return bodyCapsule_.IsEnabled(0); }
  float GetBodyShapeSizeA() const;
  // The push shape the fighters jostle with is the body capsule: its radius
  // and centre for index 0 (0 and the zero vector for any other index or
  // without a capsule).
  float GetPushRadius(int32_t index) const { return index == 0 ? GetBodyCapsuleRadius() : 0.0f; }
  void GetPushCentre(zokxVector3& out, int32_t index) const {
    out = index == 0 ? bodyCapsule_.GetCentre(0) : zokxVector3(0.0f, 0.0f, 0.0f);
  }
  void SetCapsuleRadiusOverride(int32_t on, float radius) {
    capsuleRadiusOverrideOn_ = on;
    capsuleRadiusOverride_ = radius;
  }
  // Kinds with more body shapes than the row's three (a Stand has five).
  void SetBodyShapeCount(int32_t count) { bodyShapeCount_ = count; }
  void MarkBodyCapsuleDirty() { bodyCapsuleDirty_ = 1; }
  bool IsCapsuleRadiusOverridden() const { return capsuleRadiusOverrideOn_ != 0; }
  float GetCapsuleRadiusOverride() const { return capsuleRadiusOverride_; }
  kxGameObjAttachSet& GetAttackShapes() { return attackShapes_; }
  kxGameObjAttachSet& GetBodyShapes() { return bodyShapes_; }
  kxGameObjCapsuleSet& GetBodyCapsule() { return bodyCapsule_; }
  kxGameObjAttachSet& GetGuardPointShapes() { return guardPointShapes_; }
  kxGameObjAttachSet& GetGuardResponseShapes() { return guardResponseShapes_; }

  // ---- Effects, face and stare.
  kxCharacterEffect* GetEffects() { return &effects_; }
  const kxCharacterEffect* GetEffects() const { return &effects_; }
  // Steps the face and mirror animation of the model's main player, then
  // the effect controller's frame.
  void UpdateFaceAndEffects();

  // ---- Random generator: x = x * 214013 + 2531011 over 64 bits.
  uint32_t Rand();
  // Below n; 0 for n = 0.
  uint32_t RandMod(uint32_t n);
  // In [0, 1).
  float RandUnit();
  // In [-range, range).
  float RandSigned(float range);
  uint64_t GetRandomState() const { return randomState_; }
  void SetRandomState(uint64_t state) { randomState_ = state; }
  // Every character of the game's character manager gets the state of the
  // signed seed widened to 64 bits; online play calls it with the match's
  // shared seed so that both peers draw the same numbers.
  static void SeedAllCharacters(int32_t seed);
  // The six constant 128-bit group masks, built once.
  static const kxCollisionGroupSet* GetCollisionGroupMasks();

  float GetTimeScale() const;

  // ---- Position and directions.
  void SetGroundPosition(const zokxVector3& v) { groundPosition_ = v; }
  const zokxVector3& GetUp() const { return up_; }
  void SetUp(const zokxVector3& v) { up_ = v; }
  const zokxVector3& GetFacingTarget() const { return facingTarget_; }
  const zokxVector3& GetFacingShown() const { return facingShown_; }
  const zokxVector3& GetMoveDirection() const { return moveDirection_; }
  // While active and for a vector longer than 0: the facing target becomes
  // the normalised vector, with `alsoShown` the facing shown too.
  void SetDirection(const zokxVector3& v, bool alsoShown);
  // While active: the move direction becomes v as given.
  void SetSubDirection(const zokxVector3& v);
  void TurnAround();
  // One step of the facing shown toward the facing target.
  void UpdateTurn();
  void SetTurnRate(float degrees) { turnRate_ = degrees; }
  // The 16-bit yaw of a direction in the yaw reference frame, -32768..32768.
  int32_t GetYaw(const zokxVector3& direction) const;
  void SetYawReference(const zokxMatrix44& m) { yawReference_ = m; }
  void ComputeModelMatrixAt(const zokxVector3& position, const zokxVector3& direction, const zokxVector3& up,
                            zokxMatrix44* out) const;
  // The rotation parts of the model matrix: the quarter-turned yaw rotation
  // followed by the turn of (0, 0, 1) onto `up`, and that turn alone.
  static void BuildUpRotation(zokxMatrix44* out, const zokxVector3& up, const zokxMatrix44& rotation);
  static void AlignToUp(zokxMatrix44* out, const zokxVector3& up);
  const zokxMatrix44& GetModelMatrix() const { return modelMatrix_; }
  void SetModelMatrix(const zokxMatrix44& m) { modelMatrix_ = m; }
  void FreezeTransform() { transformFrozen_ = 1; }
  void UnfreezeTransform() { transformFrozen_ = 0; }
  bool IsTransformFrozen() const { return transformFrozen_ != 0; }
  void GetDownAxis(zokxVector3* out) const;
  void GetForwardAxis(zokxVector3* out) const;
  void SetModelScale(float scale) { modelScale_ = scale; }
  float GetModelScale() const { return modelScale_; }
  // The scale the model returns to after a moment at another one (1.0
  // unless the fighter's constructor sets it).
  void SetNormalModelScale(float scale) { normalModelScale_ = scale; }
  float GetNormalModelScale() const { return normalModelScale_; }
  // Set while the character rides a coordinate of another character.
  void SetCoordAttached(int32_t value) { coordAttached_ = value; }
  int32_t IsCoordAttached() const { return coordAttached_; }
  // Recomputes the model matrix (unless frozen) and hands it to the model.
  void SyncModelTransform();
  // Keeps the position, directions and movement of the frame's start.
  void SaveFrameStartTransform();
  // The lock around the model's pose update: the work steps of both sides
  // may run at once on their control threads.
  zokxCriticalSection& GetModelLock() { return lock_; }
  // Settles the model on its current pose: three evaluations with their
  // dynamics steps, the ground height as the dynamics floor.
  void SnapModelToCoord();
  const zokxVector3& GetRootSnapshot() const { return rootSnapshot_; }
  void SetModelIndex(int32_t value);
  void SetModelOwnLight(const zokxVector3& direction);
  // Hides the model; a character whose model stays drawn when it leaves
  // overrides it.
  virtual void HideModel();
  void ShowModel();
  int32_t IsModelVisible() const;
  // A part of the model (in every clump, or in the clump of that name) hidden
  // or shown; false for a null name or without a model.
  bool HideModelPart(const char* part, const char* clumpName);
  bool ShowModelPart(const char* part, const char* clumpName);
  bool IsModelPartVisible(const char* part, const char* clumpName) const;
  // The coordinate's own scale times its parents'; 0 without it.
  float GetCoordScale(const char* name) const;
  // Moves the linked object to the "spine1" coordinate.
  void UpdateLinkedObject();
  void SetGroundNormal(const zokxVector3& n);
  void ResetGroundNormal();
  const zokxVector3& GetGroundNormal() const { return groundNormal_; }

  // ---- Shake. Kinds 0-3 shake by 5, 8, 12 and 1.5 units; the frames are
  // 30-frames-per-second frames.
  bool StartShake(int32_t kind, int32_t frames, float exponent);
  bool StopShake();
  void CountShake() { --shake_.remainingFrames; }
  zokxVector3* ComputeShakeOffset(zokxVector3* out);
  const kxShakeRecord& GetShake() const { return shake_; }
  // Sets the "trall" coordinate's own matrix again and keeps it as the
  // shake's base.
  void RefreshTrailMatrix();
  // Moves the "trall" coordinate by the shake offset.
  void ApplyShake();
  // The model step's trall update: the shake by default; classes that carry
  // parts on the hips move them along. The offset applied last stays
  // readable.
  virtual void UpdateTrallOffset() { ApplyShake(); }
  const zokxVector3& GetTrallOffset() const { return trallOffset_; }

  // ---- Look-at: parameters 0 and 1 (bound with the alternate lookup) and 2.
  void SetLookAtCoords(const char* name0, const char* name1);
  void SetLookAtCoord(const char* name);
  kxCoordLookAtParam* GetLookAtParam(int32_t index) { return index >= 0 && index < 3 ? &lookAt_[index] : nullptr; }
  void EnableLookAtCoords(int32_t on) { firstLookAtsEnabled_ = on; }
  void EnableThirdLookAt(int32_t on) { thirdLookAtEnabled_ = on; }
  bool AreFirstLookAtsEnabled() const { return firstLookAtsEnabled_ != 0; }
  bool IsThirdLookAtEnabled() const { return thirdLookAtEnabled_ != 0; }
  // The stare records and look-ats 0 and 1, each followed by a model
  // refresh; nothing without a model.
  void UpdateLookAt();
  void UpdateThirdLookAt();

  // ---- Stare: two groups of model coordinates (up to 16 each) whose 2D
  // values the face and eye records move.
  // Collects the body's coordinates whose names match each pattern (null:
  // the group stays empty) and saves their values as the base.
  void SetStareCoords(const char* pattern0, const char* pattern1);
  // The base pairs of group 0, 1 or both (2) become the coordinates' values.
  void SaveStareBaseRotations(int32_t which);
  // The face value (x, y) moves each coordinate's first value to v + (x, y);
  // the eye value moves the first to v + (x, y) and the second to
  // w - (2x, 2y). v and w are the saved base values, or the values already
  // moved in this update by the other kind of stare.
  void ApplyFaceStare(const zokxVector3& value, int32_t which);
  void ApplyEyeStare(const zokxVector3& value, int32_t which);
  kxStareRecord* GetFaceStare(int32_t i) { return &faceStare_[i & 1]; }
  kxStareRecord* GetEyeStare(int32_t i) { return &eyeStare_[i & 1]; }
  int32_t GetStareCoordCount(int32_t group) const { return static_cast<int32_t>(stareCoords_[group & 1].size()); }

  // ---- Movement and ground contact.
  void ApplyFriction();
  // The wall sweep and the floor sweep of one step's displacement.
  void ProbeFloorContact(zokxVector3* out, const zokxVector3& displacement);
  // Slides the cast's movement along the stage (at most 8 casts); true when
  // a solid polygon was met, `contact` then holds the last one.
  bool SweepMove(zokxVector3* out, kxStageContact* contact, const kxSweepSphere& cast, bool keepHeight, int32_t mask,
                 float* slopeSide);
  // The ground under a point: true with the point and the low 32 attribute
  // bits of the first solid floor polygon.
  bool ProbeGround(zokxVector3* outPoint, int32_t* outAttribute, const zokxVector3& start, const zokxVector3& up);
  // The floor of a stage without any collision part, met by a downward cast.
  static bool ProbeBareGround(zokxVector3* outPoint, int32_t* outAttribute, const kxSweepSphere& cast);
  // How high the character stands above the ground under it, found as the
  // landing step finds it: the ground probed from 50 above the position;
  // with no ground there, the position's height plus those 50.
  float GetHeightAboveGround();
  bool ProbeSegment(zokxVector3* out, const zokxVector3& end, const zokxVector3& start, const zokxVector3& direction,
                    bool dropToFloor, float lift, float radius);
  // Distances to the walls left, right, ahead and behind (each when its
  // flag is set; 0 otherwise).
  void ProbeWalls(bool left, bool right, bool ahead, bool behind, float* outLeft, float* outRight, float* outAhead,
                  float* outBehind);
  // The distance to the first wall hit along the cast; the full length of
  // the cast when nothing is hit, 0 without a stage.
  float ProbeDistance(const kxSweepSphere& cast);
  // The sphere cast against stage object 0: the first hit's fraction, a
  // negative value when nothing is hit or no stage is loaded.
  float CastStage(kxStageHitList* out, const kxSweepSphere& cast, int32_t mask);

  kxMoveRecord& GetMovement() { return movement_; }
  const kxMoveRecord& GetMovement() const { return movement_; }
  kxMoveRecord& GetSavedMovement() { return savedMovement_; }
  kxForcedMove& GetForcedMove() { return forcedMove_; }
  const zokxVector3& GetGravityAxis() const { return gravityAxis_; }
  void SetGravityAxis(const zokxVector3& v) { gravityAxis_ = v; }
  int32_t GetGroundState() const { return groundState_; }
  void SetGroundState(int32_t state) { groundState_ = state; }
  int32_t GetGroundAttribute() const { return groundAttribute_; }
  void SetGroundAttribute(int32_t attribute) { groundAttribute_ = attribute; }
  const kxStageContact& GetGroundContact() const { return groundContact_; }
  // A ridden character hands its own ground contact to its rider.
  void SetGroundContact(const kxStageContact& contact) { groundContact_ = contact; }
  float GetSlopeSide() const { return slopeSide_; }
  void SetFrictionOverride(float factor) { frictionOverride_ = factor; }
  float GetFrictionOverride() const { return frictionOverride_; }
  // The friction's step count starts again (a new forward speed was set).
  void RestartFriction() { frictionFrameCounter_ = -1; }
  int32_t GetDirectMove() const { return directMove_; }
  void ClearDirectMove() { directMove_ = 0; }
  int32_t GetNoBlendNext() const { return noBlendNext_; }

  // ---- Identity and plain words.
  void SetCharaId(int32_t id) { charaId_ = id; }
  // While set, the battle HUD is not told of the commands the character
  // performs (its practice command overlay ignores them).
  int32_t GetHudNoticeOff() const { return hudNoticeOff_; }
  void SetHudNoticeOff(int32_t off) { hudNoticeOff_ = off; }
  void SetColour(int32_t colour) { colour_ = colour; }
  int32_t GetColour() const { return colour_; }
  // The costume slot whose body the character wears: the model code of that
  // slot names the body's bones and parts, whatever colour it is drawn in.
  void SetCostumeIndex(int32_t costume) { costumeIndex_ = costume; }
  int32_t GetCostumeIndex() const { return costumeIndex_; }
  int32_t GetSeededWord() const { return seededWord_; }
  float GetTurnRate() const { return turnRate_; }
  int32_t IsActive() const { return active_; }
  kxGameObjDraw* GetModel() const { return model_; }
  // The effect controller looks coordinates up in the same model.
  void SetModel(kxGameObjDraw* model) {
    model_ = model;
    effects_.SetModel(model);
  }
  kxCharacterSnapshot& GetSnapshot(int32_t i) { return snapshots_[i & 1]; }
  // The actor position, the five vectors (ground position, up, facing
  // target, facing shown, move direction) and the movement into snapshot i
  // (the movement alone with the second form); the restore writes all of
  // them back.
  void SaveSnapshot(int32_t i);
  void SaveSnapshotMovement(int32_t i) { snapshots_[i & 1].movement = movement_; }
  void RestoreSnapshot(int32_t i);
  zokxVector3* GetPreviousVectors() { return previousVectors_; }
  int32_t GetEventState(int32_t i) const { return eventStates_[i & 255]; }
  // The event of the current motion at position i (0..255) is fired.
  bool IsEventFired(int32_t i) const { return eventStates_[i & 255] == 2; }
  int32_t GetLinkedObjectId() const { return linkedObjectId_; }
  void SetLinkedObject(int32_t value, int32_t id) {
    linkedObjectValue_ = value;
    linkedObjectId_ = id;
  }
  // The actor position of the object the character manager holds under the
  // linked object id; false when there is none.
  bool GetLinkedObjectPosition(zokxVector3* out) const;
  // The body colour flashes (all five entries zero at construction).
  kxColorFlashTable& GetColorFlashes() { return m_colorFlashes; }
  const kxColorFlashTable& GetColorFlashes() const { return m_colorFlashes; }

 protected:
  // Evaluates the model with the ground height as the dynamics floor.
  void EvaluateModelOnFloor();

  kxCharacterManager& manager_;
  kxColorFlashTable m_colorFlashes;

 private:
  bool HasStage() const;
  // Whether the model is drawn mirrored; false without a model.
  bool IsModelFlipped() const;
  bool SetModelPartShown(const char* part, const char* clumpName, bool shown);
  // The coordinate "t0" of the model; false without one.
  bool FindRootCoord(zokxVector3* position, zokxMatrix44* matrix) const;
  // One blend step of a stare record; false while it is idle.
  bool StepStare(kxStareRecord& record) const;
  void ApplyStare(const zokxVector3& value, int32_t which, bool eye);
  // The face and mirror step of the model's main player.
  void StepFaceAndMirror();
  // Whether the event at position i passes state, position, condition and
  // the filters of a dispatch.
  bool EventPasses(int32_t i, const kxMotionEventRecord& event, int32_t kindFilter, int32_t frameFilter) const;
  // The automatic trail effects of the animation just started.
  void PlayTrailEffects(int32_t anmId);
  // The index of the body shape of that coordinate name among the row's
  // three, -1 for "" (all) and -2 for a name none has.
  int32_t FindBodyShape(const char* name) const;
  // The kinds 8 and 9 answer handled without a handler of their own.
  int32_t AnswerHandled(const kxMotionEventRecord* event, const kxMotionEventRecord* next);

  uint64_t randomState_;
  int32_t seededWord_ = 1;
  uint32_t eventCondition_ = 0;
  const kxMotionEffectLists* motionEffectLists_ = nullptr;
  int32_t charaId_ = 0;
  int32_t charaIdPartner_ = 0;
  int32_t colour_ = 0;
  int32_t costumeIndex_ = 0;
  zokxVector3 groundPosition_{0.0f, 0.0f, 0.0f};
  zokxVector3 up_{0.0f, 0.0f, 1.0f};
  zokxVector3 facingTarget_{1.0f, 0.0f, 0.0f};
  zokxVector3 facingShown_{1.0f, 0.0f, 0.0f};
  zokxVector3 moveDirection_{1.0f, 0.0f, 0.0f};
  // Ground position, up, facing target, facing shown and move direction at
  // the start of the frame.
  zokxVector3 previousVectors_[5];
  zokxMatrix44 modelMatrix_;
  float turnRate_ = 45.0f;
  zokxVector3 rootSnapshot_{0.0f, 0.0f, 0.0f};
  int32_t active_ = 1;
  int32_t hudNoticeOff_ = 0;
  kxMoveRecord movement_;
  kxMoveRecord savedMovement_;
  zokxVector3 gravityAxis_{0.0f, 0.0f, 1.0f};
  int32_t airWord_ = 0;
  kxForcedMove forcedMove_;
  int32_t auxFlagA_ = 0;
  float frictionOverride_ = -1.0f;
  int32_t frictionFrameCounter_ = -1;
  kxCharacterSnapshot snapshots_[2];
  kxGameObjAttachSet attackShapes_;
  kxGameObjAttachSet bodyShapes_;
  int32_t bodyShapeCount_ = 3;
  zokxString bodyShapeName_;
  kxStageContact groundContact_;
  int32_t bodyCapsuleDirty_ = 1;
  kxGameObjCapsuleSet bodyCapsule_;
  kxGameObjAttachSet guardPointShapes_;
  kxGameObjAttachSet guardResponseShapes_;
  int32_t capsuleRadiusOverrideOn_ = 0;
  float capsuleRadiusOverride_ = 10.0f;
  int32_t auxFlagB_ = 0;
  int32_t auxFlagC_ = 0;
  float slopeSide_ = 0.0f;
  int32_t groundState_ = kStanding;
  zokxVector3 groundNormal_{0.0f, 0.0f, 1.0f};
  zokxVector3 turnFallbackAxis_{0.0f, 0.0f, 1.0f};
  int32_t groundAttribute_ = 0;
  zokxMatrix44 yawReference_;
  float modelScale_ = 1.0f;
  float normalModelScale_ = 1.0f;
  int32_t coordAttached_ = 0;
  kxGameObjDraw* model_ = nullptr;  // created and deleted by the derived kind
  int32_t transformFrozen_ = 0;
  int32_t animationPending_ = 0;
  kxPendingAnimation pendingAnm_;
  int32_t trailRefresh_ = 0;
  float anmSpeedRateA_ = 1.0f;
  float anmSpeedRateB_ = 1.0f;
  int32_t noBlendNext_ = 0;
  kxShakeRecord shake_;
  int32_t settleRequest_ = 0;
  int32_t alternateColumn_ = 0;
  int32_t bodyShapesLocked_ = 0;
  kxCharacterEffect effects_;
  int32_t eventStates_[256];
  zokxVector<kxAttackTiming> attackTiming_;
  int32_t motionSetIndex_ = 0;
  kxMotionRow privateRow_;
  int32_t privateRowOn_ = 0;
  float speedRate_ = 1.0f;
  // Set until an action clears it: the actions that write it are added one
  // by one, and a fighter none of them drives may guard.
  int32_t canGuard_ = 1;
  int32_t guardResponse_ = 0;
  zokxCriticalSection lock_;
  int32_t linkedObjectValue_ = -1;
  int32_t linkedObjectId_ = -1;
  kxStareRecord faceStare_[2];
  kxStareRecord eyeStare_[2];
  zokxVector<zokxTransformNode*> stareCoords_[2];
  // Per group and coordinate: the first and the second 2D value before
  // staring.
  zokxVector2 stareBase_[2][16][2];
  int32_t faceStareApplied_ = 0;
  int32_t eyeStareApplied_ = 0;
  kxCoordLookAtParam lookAt_[3];
  int32_t thirdLookAtEnabled_ = 1;
  int32_t firstLookAtsEnabled_ = 1;
  int32_t directMove_ = 0;
  kxMotionSet motionSets_[kMotionSetCount];
  zokxVector<const kxAnmOffsetRecord*> anmOffsets_;
  zokxVector3 trallOffset_;
  int32_t supportBody_ = 0;
  int32_t partVariantLock_ = 0;
  char partVariant_[32] = {};
  int32_t variationBits_ = 0;
};

// The event condition test on a given word: the required bits all set (or
// none required), and the excluding bits not all set (or none given).
inline bool kxEventTest(uint32_t word, uint32_t required, uint32_t excluding) {
  return (required == 0 || (word & required) == required) && (excluding == 0 || (word & excluding) != excluding);
}
