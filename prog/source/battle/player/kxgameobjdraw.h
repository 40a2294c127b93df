#pragma once
// The drawable model object of a battle character (and of the gallery's
// character viewer): the body clump from the character's body file, the main
// animation player with two face players on top of it, the animation table
// that maps every animation id to the character's animation chunks, the
// character's lights, an optional scene effect and a marker model. The
// owning character pushes its animation id, position and facing into it and
// drives it every frame; the model object never decides game logic.
//
// Times are engine units of 1/3000 second. A frame count converts to units
// as frames * 3000 / rate and back as rate * units / 3000 (integer
// arithmetic, rate the engine's current frame rate).
//
// Every operation tolerates a missing clump, animation, table, document or
// chunk by doing nothing for that piece; lookups answer null, "---", 0 or the
// zero vector.

#include <cstdint>

#include "animation/zokxanm.h"
#include "battle/player/kxgameobjattachdraw.h"
#include "cmn/kxanmface.h"
#include "cmn/kxanmmirror.h"
#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "std/zokxlist.h"
#include "std/zokxstlallocator.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxGameActor;
class kxGameSceneEffect;
class kxGameObjAttachDraw;
class zokxChunkAnm;
class zokxChunkDynamics;
class zokxClump;
class zokxModel;
class zokxTgbinDocument;
class zokxTransformNode;
struct kxCharaFileTable;
struct kxMotionRow;

// One row of the animation table: column 0 the animation, column 1 the chunk
// of the same name with "-r" appended (null when the file has none). A null
// `anm` means the character has no such animation.
struct kxGameObjAnmRow {
  zokxChunkAnm* anm = nullptr;
  zokxChunkAnm* anmReverse = nullptr;
};

class kxGameObjDraw : public zokxStlAllocator {
 public:
  kxGameObjDraw();
  // Frees, in order: owned objects, the players' particle roots, the body
  // clump, the lights (removed), the marker clump, the table.
  virtual ~kxGameObjDraw();
  kxGameObjDraw(const kxGameObjDraw&) = delete;
  kxGameObjDraw& operator=(const kxGameObjDraw&) = delete;

  // ---- per frame (virtual) ----
  // Loop handling, then the main player, the scene effect and both faces are
  // evaluated; the blend timer runs down.
  virtual void Evaluate();
  virtual void EvaluateFace();
  virtual void EvaluateSecondFace();

  // ---- set-up, in this order ----
  // The base model code of the character and that of its colour variant: a
  // name replacement applied while animations are bound.
  void SetMotionFiles(const char* from, const char* to);
  // The body clump `bodyClumpName` of the body document with its root
  // coordinate and spring dynamics, the animation table from the motion
  // table and files, and the main player's binding: the face file
  // "data/spc/" + body + "_f.tgbin" with `useFaceFile`, else (or when that
  // file is not loaded) the body document itself. `flags` is kept for the
  // callers' argument lists and not read. False without a body clump.
  bool Load(const char* bodyClumpName, zokxTgbinDocument* bodyDocument, kxMotionRow* motions, int32_t motionCount,
            const kxCharaFileTable* motionFiles, int32_t charaId, uint32_t flags, int32_t useFaceFile,
            const char* modelCode);

  // ---- animation table ----
  // A table of `count` empty rows; for every motion with a name, the first
  // motion file (group 0 to 15, each group's files in order) whose loaded
  // document holds an animation chunk of that name fills the row with it
  // and its "-r" twin. 1, or 0 for a missing list or a count <= 0.
  int32_t LoadAnmTable(kxMotionRow* motions, int32_t count, const kxCharaFileTable* motionFiles);
  // Rows the character lacks fall back to its own animation that the common
  // motion table names for that id; such motions are marked as filled from
  // the common table. 0 (nothing changed) when the common table's size
  // differs from the motion table's; 1 otherwise.
  int32_t BuildAnmTable(const kxMotionRow* commonNames, int32_t commonCount, kxMotionRow* motions, int32_t motionCount,
                        const kxCharaFileTable* motionFiles);
  void AllocAnmTable(int32_t count);
  void FreeAnmTable();
  // The chunk of a row and column (0 animation, 1 the "-r" chunk); null for
  // an id outside the table, a negative id or another column.
  zokxChunkAnm* GetAnm(int32_t id, int32_t column) const;
  // The row's animation name, "---" when none.
  const char* GetAnmNameById(int32_t id) const;
  int32_t GetAnmTableCount() const { return anmTableCount_; }

  // ---- animation ----
  // Plays an animation chunk on the main player (nothing without a body
  // clump or a chunk): `blend` and `start` in units, with the common
  // replacement ("1cmn" -> `replacement`, or the character's motion code)
  // or the colour-variant pair, the face row of `anmId` on the first face
  // unless `noFace` or `allowFace` 0, and the model's appearance pushed to
  // the new clumps.
  void PlayAnm(zokxChunkAnm* anm, float speed, int32_t blend, int32_t start, int32_t useCommonReplacement,
               int32_t noFace, int32_t anmId, int32_t allowFace, const char* replacement);
  // `start` in duel frames (30 a second).
  void PlayFaceAnm(zokxChunkAnm* anm, int32_t start, int32_t loop);
  void PlaySecondFaceAnm(zokxChunkAnm* anm, int32_t blend, int32_t request);
  void DisableSecondFace();
  // Advances the faces and the main player by `frames` units; the result of
  // the main player's step (0 without an animation). At 60 frames a second
  // an armed frame split withholds one step and adds it to the next.
  int32_t Step(int32_t frames);
  // Also arms the shown parts.
  void ArmFrameSplit();
  // Loop range in frames of the current rate; `applyNow` jumps to its start.
  void SetLoopFrames(int32_t loopStartFrames, int32_t loopEndFrames, int32_t applyNow);
  void SetSpeed(float rate);
  void SetSecondSpeed(float rate);
  void SetAlpha(float alpha);
  void StopAnm();

  // ---- queries ----
  const char* GetAnmName() const;
  const char* GetFaceAnmName() const;
  int32_t GetTime() const;
  int32_t GetEndTime() const;
  int32_t GetFrameUnits() const;
  int32_t GetEndFrame() const;
  int32_t GetLoopStartFrame() const;
  int32_t GetLoopEndFrame() const;
  float GetSpeed() const;
  bool IsAnmEnd() const;
  bool IsLoopPending() const;
  bool IsAnmLooping() const;
  bool HasAnm() const;
  bool HasMotions() const { return motionCount != 0; }
  bool IsSecondFaceActive() const;
  int32_t GetFlip() const { return anm_.GetMode(); }
  float GetAlpha() const;
  kxAnmMirror& GetMainPlayer() { return anm_; }
  kxAnmFace& GetFacePlayer() { return face_; }
  kxAnmFace& GetSecondFacePlayer() { return secondFace_; }

  // A colour variant: the main player's second clump (from `toCode` in place
  // of `fromCode`, clump `name` of the document) and the faces' clumps for
  // it; equal codes clear the variant.
  void BindColourVariant(const char* fromCode, const char* toCode, const char* name, zokxTgbinDocument* document);

  // ---- appearance ----
  void SetPattern(int32_t index);
  void SetModelFloat(float value, int32_t a, int32_t b);
  // Forwards only a change of the value's truth.
  void SetModelInt(int32_t value, int32_t b);
  void SetClumpParams(int32_t drawParam, int32_t doubleBuffer);
  void SetModelIndex(int32_t value);
  // The mirror mode of the main player; the lights are taken out and put
  // back around the change.
  void SetMirrorMode(int32_t mode);
  void HideModel(const char* name);
  void ShowModel(const char* name);
  // Every model of the clumps named exactly `clumpName` (the body clump and
  // the main player's clumps) draws under `drawKind`; the number of models.
  int32_t SetClumpDrawKind(const char* clumpName, uint8_t drawKind);
  // Every clump whose name matches the wildcard `clumpNames` (the body
  // clump and the main player's clumps) takes `pattern` as its model
  // pattern; the number of clumps.
  int32_t SetClumpPattern(const char* clumpNames, uint8_t pattern);
  // The coordinate of exactly that full name ("5qex02t0 spine1"), whatever
  // model code it starts with; null when the clumps have none.
  zokxTransformNode* FindCoordExact(const char* fullName) const;
  // Act only on a change of `visible`: the main player's particle root is
  // paused and hidden (shown and resumed) and the lights removed (added).
  void Hide();
  void Show();
  void PauseParticles();
  void ResumeParticles();
  // Null is ignored.
  void SetOwnLight(const zokxVector3* direction);
  void SetParticleSwitch(uint32_t value, int32_t on);
  // Only when there is none: a scene effect for the game screen with the
  // curves the loaded document of `path` holds under `baseName` plus each
  // suffix; kept when any curve loaded. 1 when kept, else 0.
  int32_t LoadSceneEffect(const char* path, const char* baseName);
  // Resets the groups its curves drive and deletes it.
  void ReleaseSceneEffect();

  // ---- model lookup ----
  // A model whose name (the instance name; with `useSuffix` the chunk name)
  // ends with `name`; then the variant's and the suffixed names.
  zokxModel* FindModel(const char* name, int32_t useSuffix) const;
  int32_t GetModelPosition(zokxVector3& out, const char* name, int32_t useSuffix) const;
  // The coordinate model code + "t0 " + name ("t0" alone for "t0"), with
  // `useSuffix` the player's suffix appended. Null for a null or empty name.
  zokxTransformNode* FindCoord(const char* name, int32_t useSuffix) const;
  // The weight of a bone: its coordinate's value key, which the renderer
  // and the attached parts read as the coordinate's opacity. The horse
  // weighs its stirrup and rein bones with it. False without the bone.
  bool SetBoneWeight(const char* name, float weight);
  // The bone's weight; -1 without the bone.
  float GetBoneWeight(const char* name) const;
  int32_t GetCoordPosition(zokxVector3& out, const char* name) const;

  // ---- per frame ----
  void UpdateMatrices();
  void Refresh();
  void SetRootTransform(const zokxMatrix44& matrix);
  void StepDynamics();
  void WarmUpDynamics(int32_t count, float value);
  void FinishFrame();
  // The body (or its animation), the ground shadow and the attached parts.
  void Draw();
  // The round shadow on the ground under the owner, lifted a little off it
  // so that the floor does not cover it.
  void DrawGroundShadow();
  static constexpr float kShadowShrinkHeight = 250.0f;
  static constexpr float kShadowLift = 1.0f;

  // ---- attached parts ----
  kxGameObjAttachDraw* GetAttach(int32_t index) const;
  int32_t GetAttachCount() const { return static_cast<int32_t>(attaches.size()); }
  // One part slot by its index (each does nothing for an empty slot): the
  // part starts showing, is placed at a world matrix, is unhidden, or is
  // let go (hidden until shown again).
  void ShowPart(int32_t slot);
  void SetPartMatrix(int32_t slot, const zokxMatrix44& matrix);
  void UnhidePart(int32_t slot);
  void ReleasePart(int32_t slot);

  // The own ten descriptions fill slots 0-9; the character's extra parts
  // follow them.
  static constexpr int32_t kOwnAttachCount = 10;
  // Where a head clone hangs for a character: 10 units along the first axis
  // unless the character's row says otherwise.
  struct CloneOffset {
    zokxVector3 offset{10.0f, 0.0f, 0.0f};
    zokxVector3 rotation{0.0f, 0.0f, 0.0f};
  };
  static CloneOffset GetCloneOffset(int32_t charaId);
  // One snail part: its slot, animation, scale (the constant parameter and
  // the default), link coordinate format ("%s" takes the model code) and
  // whether an ended animation restarts.
  struct SnailPart {
    int32_t slot;
    const char* anmName;
    const char* scaleParam;
    float defaultScale;
    const char* linkFormat;
    int32_t restart;
  };
  // The parts that depend on the fighter's own character and on its
  // opponent, all hidden and with the model's pattern; earlier parts are
  // deleted first.
  void SetupSubObjects(int32_t ownCharaId, int32_t enemyCharaId);
  // One part in `slot` from `anmChunk`, or without one from the
  // description's file and chunk; the slot stays empty when any is missing.
  void CreateAttach(int32_t slot, kxGameObjAttachDesc* desc, zokxChunkAnm* anmChunk, const char* modelCode,
                    int32_t charaId, zokxChunkAnm* faceAnmChunk, int32_t hasFace);
  void CreateSnailParts(int32_t charaId, const char* modelCode, int32_t count, const SnailPart* records);
  void DeleteAttaches();
  // The body clump of that name in the document (an empty key without a
  // name), bound to the players, which let go of their animations first;
  // null when the chunk is missing.
  void LoadClump(zokxTgbinDocument* document, const char* name);
  void UpdateAttaches();
  // Every visible part, each with its own draw-environment blocks when its
  // description asks for them (the current ones otherwise).
  void DrawAttaches();
  kxGameObjAttachDesc* GetAttachDesc(int32_t slot);

  // ---- fields (read and written by the owner where noted) ----
  int32_t charaId = 0;
  uint8_t pattern = 0;
  float modelFloat = 0.0f;
  int32_t modelInt = 0;
  // 1 for a fighter drawn in a colour other than its first (set by the
  // owner at set-up).
  int32_t colourVariant = 0;
  zokxClump* clump = nullptr;  // owned
  int32_t visible = 1;
  int32_t anmId = 0;  // written by the owner right before PlayAnm
  int32_t prevTime = 0;
  int32_t faceEnabled = 1;
  int32_t faceUpdate = 1;
  int32_t faceLoop = 1;
  int32_t autoFace = 1;
  int32_t secondFaceEnabled = 1;
  int32_t secondFaceNeedsRequest = 0;
  int32_t secondFaceRequested = 0;
  // The animation id lip sync last played as the mouth animation (the
  // second face player).
  int32_t mouthAnmId = 0;
  int32_t loopForever = 0;  // written by the owner at every start
  int32_t loopCount = 0;    // the owner writes -1 at every start
  int32_t loopStart = 0;    // units
  int32_t loopEnd = 0;      // units; 0: the end of the animation
  int32_t clumpDrawParam = 1;
  int32_t clumpDoubleBuffer = 1;
  int32_t motionCount = 0;
  zokxChunkDynamics* dynamics = nullptr;
  zokxTransformNode* rootCoord = nullptr;  // the first "*00t0" coordinate
  int32_t pendingDynamicsSteps = 0;
  int32_t dynamicsStepsThisFrame = 0;
  int32_t ownLightEnabled = 0;  // written by the owner
  zokxVector3 ownLight{0.0f, 0.0f, 0.0f};
  int32_t lightsRegistered = 0;
  float transitionTimer = 0.0f;
  zokxString motionFileA;
  zokxString motionFileB;
  zokxString modelCode;          // the model's own code, kept by Load
  kxGameActor* owner = nullptr;  // set by the character set-up
  int32_t deferredFrames = 0;
  int32_t deferCount = 0;
  int32_t stepsSinceAnm = 0;
  zokxClump* markerClump = nullptr;  // owned; drawn over the owner's position
  // Owned: the body file's round shadow ("<body clump>_shadow"), laid on the
  // ground under the owner and smaller the higher the owner is above it.
  zokxClump* shadowClump = nullptr;
  kxGameSceneEffect* sceneEffect = nullptr;  // owned; applied at the main player's time
  zokxVector<kxGameObjAttachDraw*> attaches;
  kxGameObjAttachDesc attachDescs[kOwnAttachCount];
  zokxVector<kxGameObjAttachDesc> extraAttachDescs;  // copied from the extra-part table

 private:
  bool IsRate60() const;
  int32_t UnitsPerFrame() const;
  void AddLights();
  void RemoveLights();
  // The replacement pair on the body clump while animations are bound.
  bool ApplyVariantReplacement();
  void ClearReplacement();
  zokxChunkAnm* FindAnmInFiles(const kxCharaFileTable* files, const char* name, zokxChunkAnm** reverse) const;
  // The clumps to search: the main player's, or the body clump alone
  // without an animation.
  void CollectClumps(zokxVector<zokxClump*>& out) const;
  zokxModel* FindModelByName(const char* name, bool chunkNames) const;
  zokxTransformNode* FindCoordByFullName(const zokxString& full) const;
  const char* Suffix() const;

  kxAnmMirror anm_;
  kxAnmFace face_;
  kxAnmFace secondFace_;
  kxGameObjAnmRow** anmTable_ = nullptr;
  int32_t anmTableCount_ = 0;
  int32_t savedLightValue_ = 0;
  zokxVector3 savedLight_{0.0f, 0.0f, 0.0f};
};
