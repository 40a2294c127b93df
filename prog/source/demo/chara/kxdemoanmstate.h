#pragma once
// The cutscene's animation track: shows one animated model (as a rule a
// character's body) loaded from a container, with an optional companion
// animation ("<chunk>_c2"). It places and turns the model, moves it, switches
// its motion at once or after a wait, sets its speed, level of detail and
// visibility, changes texture patterns, slides the eye texture offsets, plays
// extra animations on named clumps ("entries", each with a binary data
// chunk), draws chosen clumps with a fading colour, hands an animation's
// camera to the camera track and starts the scene-effect curves of the same
// name. Its entries can be handed over to the next animation track.
//
// Keys name a row and the demo frame it acts at; a row's update marks its
// key done (keyDone), after which the demo state hands the track its next due
// key. CREATE takes a SET_POS and then a SET_DEG key that directly follow it.

#include <cstdint>

#include "demo/system/kxdemotrack.h"
#include "demo/system/kxlodemodemostate.h"
#include "effects/zokxshaderconstants.h"
#include "math/zokxvector.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxAdvBaseAnm;
class zokxAnm;
class zokxChunkAnm;
class zokxClump;

// The current key's values, copied from the script key when it is taken.
struct kxDemoAnmKey {
  int32_t startFrame = 0;
  int32_t duration = 0;
  zokxString trackName;
  bool hasTrackName = false;  // SET_DEG acts only with a track name
  zokxString file;
  zokxString object;
  zokxString lipFile;
  zokxString lipChunk;
  zokxString dataFile;
  zokxString dataChunk;
  zokxString entryName;
  zokxVector3 vector{0.0f, 0.0f, 0.0f};
  zokxVector3 angles{0.0f, 0.0f, 0.0f};
  int32_t mode = 0;
  int32_t draw = 0;
  float speed = 0.0f;
  int32_t handOver = 0;
  int32_t lodLevel = 0;
  int32_t texValue = 0;
  int32_t texTarget = 0;
  int32_t row = 0;
};

// An extra animation on one clump of the model, with its data chunk.
class kxDemoAnmEntry : public zokxStlAllocator {
 public:
  ~kxDemoAnmEntry() override;
  zokxString name;
  zokxAnm* player = nullptr;
  kxDemoBinaryChunkRef* data = nullptr;
  int32_t flags[2] = {0, 0};  // the second keeps the entry from being adopted
  zokxString clumpName;
  zokxString anmFile;
  zokxString anmChunk;
  zokxString dataFile;
  zokxString dataChunk;
};

struct kxDemoAnmClumpAlias {
  zokxString name;
  zokxString replaceFrom;
  zokxString replaceTo;
};

struct kxDemoAnmColorItem {
  zokxString clump;
  float level = 0.0f;
  float step = 0.0f;
  int32_t delay = 0;  // demo frames
  zokxVector3 colour{1.0f, 1.0f, 1.0f};
  zokxDrawEnvParam param;  // the parameter the clump was last drawn with
};

struct kxDemoAnmColorSet : public zokxStlAllocator {
  zokxString chunk;
  zokxVector<kxDemoAnmColorItem> items;
};

struct kxDemoAnmModelItem {
  zokxString clump;
  zokxString hide[2];
  zokxString show[2];
  float eye = 0.0f;
};

struct kxDemoAnmModelSet : public zokxStlAllocator {
  zokxString track;
  zokxVector<kxDemoAnmModelItem> items;
};

class kxDemoAnmState : public kxDemoTrackBase {
 public:
  enum Row : int32_t {
    kInit = 0,
    kCreate = 1,
    kMove = 2,
    kMove2 = 3,
    kSetMotion = 4,
    kSetPos = 5,
    kSetDeg = 6,
    kSetDraw = 7,
    kSetMotionSpeed = 8,
    kDelete = 9,
    kLipSync = 10,
    kLipSyncClear = 11,
    kSetLod = 12,
    kChangeTex = 13,
    kMoveEyeTexUv = 14,
    kChangeMotionWait = 15,
    kRowCount = 16,
  };
  struct TexRequest : public zokxStlAllocator {
    zokxString clump;
    zokxString pattern;
    float value = 0.0f;
  };

  kxDemoAnmState();
  // Deletes the entries, the companions, the model and the texture requests.
  ~kxDemoAnmState() override;

  void Create(const char* trackName, const char* file, const char* chunk);
  void SetMotion(const char* file, const char* chunk);
  void PlayAnmCameras();
  void StopAnmCamera();
  void ApplyUiScale(const char* file);
  void StartSceneEffect(const char* file, const char* chunk);
  void SelectColorSet(const char* chunk);
  void SelectModelSet(const char* track);
  void ApplyModelSet();
  void AddLipSync();
  void RemoveLipSync(const char* name);
  void AdoptEntry(const kxDemoAnmEntry& source);
  // Adopts every entry of `previous` in order.
  void HandOverFrom(const kxDemoAnmState& previous);
  void ChangeTexture(const char* clump, int32_t value, int32_t target);
  void RequestTexture(const char* clump, const char* pattern, float value);
  // The entries' players step once a run after the model.
  void StepEntries();
  void Draw();

  // The clump of that name in the model's player (by instance name when the
  // name holds a space and `byInstance` allows it), null when none.
  zokxClump* FindClump(const char* name, bool byInstance = true) const;
  bool GetCastPoint(zokxVector3* out) const override;
  void OnKeyTaken(const kxDemoScriptKey& key) override;
  // moveTo, moveCurve, moveFrames, waitFrames, waitFile, waitChunk,
  // uiScaleMode, aliases and model sets from a key or a row request.
  void ApplyRequestFields(const kxDemoScriptKey& fields);

  static const char* GetRowName(int32_t row);
  // The kind the script host registers under "kxDemoAnmState".
  static kxDemoTrackKind& GetKind();
  // The texture target patterns of CHANGE_TEX.
  static const char* const kTexTargets[4];

  kxAdvBaseAnm* model = nullptr;
  kxAdvBaseAnm* companions[2] = {nullptr, nullptr};
  zokxString name;
  zokxVector3 moveFrom{0.0f, 0.0f, 0.0f};
  zokxVector3 moveTo{0.0f, 0.0f, 0.0f};
  int32_t moveCurve = 0;
  int32_t moveFrames = 0;
  float speed = 0.0f;
  int32_t nextKeyIndex = 0;
  kxDemoAnmKey key;
  zokxVector<kxDemoAnmEntry*> entries;
  zokxVector<kxDemoAnmClumpAlias> aliases;
  const kxDemoAnmColorSet* colorSet = nullptr;
  zokxVector<kxDemoAnmColorSet*> colorSets;
  const kxDemoAnmModelSet* modelSet = nullptr;
  zokxVector<kxDemoAnmModelSet*> modelSets;
  zokxVector<TexRequest*> texRequests;
  int32_t waitFrames = 0;
  zokxString waitFile;
  zokxString waitChunk;
  float uiScale = 0.0f;
  int32_t uiScaleMode = 0;

 protected:
  void EndStep() override { StepEntries(); }

 private:
  static const State kStates[kRowCount];
  bool Started() const { return currentFrame >= key.startFrame; }
  // Inside CREATE: a directly following key of `row` taken.
  void TakeFollowingKey(int32_t row);
  void SetupEntry(kxDemoAnmEntry* entry, const char* entryName, zokxClump* clump, zokxChunkAnm* chunk,
                  const char* dataFile, const char* dataChunk) const;
  // The eye materials `key.mode` selects in clump `key.object`: their first
  // offset captured into moveFrom, or all four offsets set to `offset`.
  void SetEyeOffsets(bool capture, const zokxVector3& offset);

  int32_t modelUpdated_ = 0;  // the model was posed in this run already

  static void Nothing(kxStateTableTask* self);
  static void UpdateCreate(kxStateTableTask* self);
  static void EnterMove(kxStateTableTask* self);
  static void UpdateMove(kxStateTableTask* self);
  static void UpdateMove2(kxStateTableTask* self);
  static void UpdateSetMotion(kxStateTableTask* self);
  static void UpdateSetPos(kxStateTableTask* self);
  static void UpdateSetDeg(kxStateTableTask* self);
  static void UpdateSetDraw(kxStateTableTask* self);
  static void UpdateSetMotionSpeed(kxStateTableTask* self);
  static void UpdateLipSync(kxStateTableTask* self);
  static void UpdateLipSyncClear(kxStateTableTask* self);
  static void UpdateSetLod(kxStateTableTask* self);
  static void UpdateChangeTex(kxStateTableTask* self);
  static void EnterMoveEyeTexUv(kxStateTableTask* self);
  static void UpdateMoveEyeTexUv(kxStateTableTask* self);
  static void EnterChangeMotionWait(kxStateTableTask* self);
  static void UpdateChangeMotionWait(kxStateTableTask* self);
  static void DrawStep(kxStateTableTask* self);
};
