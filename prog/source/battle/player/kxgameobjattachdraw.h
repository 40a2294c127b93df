#pragma once
// One attached part of a character's model: a further instance of the body
// that plays an animation of its own and hangs from one of the owner's
// coordinates (a clone or a double of the character, an extra object of a
// special move, an object an opponent's ability shows on the fighter). Its
// description says where it hangs, what it plays, its local offset,
// rotation and scale and how it is drawn. The owning model object creates,
// updates, shows, hides, draws and deletes its parts.
//
// Every operation tolerates a missing document, chunk, clump, coordinate or
// player by doing nothing for that piece.

#include <cstdint>

#include "cmn/kxanmmirror.h"
#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "std/zokxstlallocator.h"

class kxAnmFace;
class kxGameObjDraw;
class zokxChunkAnm;
class zokxClump;
class zokxTransformNode;

// Where a part hangs and how it is drawn.
struct kxGameObjAttachDesc {
  static constexpr int32_t kNameSize = 64;
  // Link modes.
  static constexpr int32_t kFollowPosition = 0, kFollowMatrix = 1, kNoFollow = 2, kFollowTrall = 3;

  char linkName[kNameSize] = {};  // owner coordinate to follow
  char filePath[kNameSize] = {};  // tgbin file holding the part's animation
  char anmName[kNameSize] = {};   // Anm chunk in that file
  zokxVector3 offset{0.0f, 0.0f, 0.0f};
  zokxVector3 rotation{0.0f, 0.0f, 0.0f};  // degrees (x, y, z)
  zokxVector3 scale{1.0f, 1.0f, 1.0f};
  int32_t linkMode = kFollowPosition;
  int32_t headOnly = 0;  // only the head models are shown
  float edgeColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float edgeWidth = 0.0f;  // <= 0: the part draws with the owner's settings
  float tint[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float tintWeight = 0.0f;  // <= 0: the part draws with the owner's settings
  int32_t followMirror = 0;
  int32_t restartOnEnd = 0;

  void Reset();
  // Bounded copies (a longer text is cut to the field); null gives "".
  void SetLinkName(const char* text);
  void SetFilePath(const char* text);
  void SetAnmName(const char* text);
  // The fighters' usual look of a part: edge and tint (1, 1, 1, 0), edge
  // width 0.2, tint weight 1.0.
  void SetPartLook();
};

// The three draw-environment blocks a part with its own look pushes while
// it draws (slots 2, 14 and 15 of the thread's draw environment).
struct kxAttachEdgeBlock {
  float values[3] = {1.0f, 1.0f, 0.0f};
  float pad = 0.0f;
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};
struct kxAttachTintBlock {
  float tint[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float second[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float third[4] = {0.0f, 0.0f, 0.0f, 1.0f};
};
struct kxAttachWeightBlock {
  float values[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float fifth = 1.0f;
};

class kxGameObjAttachDraw : public zokxStlAllocator {
 public:
  // The draw-environment slots of the three blocks.
  static constexpr uint16_t kEdgeSlot = 2, kTintSlot = 14, kWeightSlot = 15;

  // A bare part (fighter code that drives a clone without set-up).
  kxGameObjAttachDraw() = default;
  // The initial values, then Load.
  kxGameObjAttachDraw(zokxChunkAnm* anmChunk, zokxClump* ownerClump, const char* linkName, kxGameObjAttachDesc* desc,
                      kxGameObjDraw* owner, const char* replaceFrom, const char* replaceTo, zokxChunkAnm* faceAnmChunk,
                      int32_t side);
  virtual ~kxGameObjAttachDraw();
  kxGameObjAttachDraw(const kxGameObjAttachDraw&) = delete;
  kxGameObjAttachDraw& operator=(const kxGameObjAttachDraw&) = delete;

  // Deletes the own clump, lets go of the animation and deletes the face.
  void Release();
  void Show();
  void Hide();

  // Per frame, in the owner's order.
  void Update();
  void StepDynamics();
  void Draw();
  void FinishFrame();

  // Plays the chunk from its first frame and applies the owner's pattern
  // again; nothing for a null chunk.
  void PlayAnm(zokxChunkAnm* chunk);
  // The part's face becomes `animationId`: column 0 of the owner's
  // animation row plays on the face player when the part has one.
  void PlayFaceRow(int32_t animationId);
  // Lets go of the animation.
  void StopAnm();
  // Back to the first frame.
  void ResetAnm();
  void SetTime(int32_t t);
  void SetRootTransform(const zokxMatrix44& matrix);
  void SetModelFloat(float value);
  void SetModelInt(int32_t value);
  void SetClumpParams(int32_t drawParam, int32_t doubleBuffer);
  // The byte pattern (or the opponent's Stand's with `useEnemyPattern`).
  void SetPattern(int32_t index);
  // Only for parts that follow the owner's mirror.
  void SetMirrorMode(int32_t mode);
  // On every clump of the player (only the clump of that name when one is
  // given) and on the player's bound clump; false without a model name or
  // an animation.
  bool HideModel(const char* model, const char* clumpName);
  bool ShowModel(const char* model, const char* clumpName);
  // At 60 frames a second the next step is withheld and added to the one
  // after it.
  void ArmFrameSplit();
  // local = T(offset) x R(z, y, x in degrees) x S(scale).
  void SetLocalTransform(const zokxVector3& offset, const zokxVector3& rotation, const zokxVector3& scale);

  kxAnmMirror& GetPlayer() { return anm_; }
  const kxAnmMirror& GetPlayer() const { return anm_; }
  kxAnmFace* GetFace() const { return face_; }
  zokxClump* GetClump() const { return clump_; }
  zokxTransformNode* GetLinkCoord() const { return linkCoord_; }
  const zokxMatrix44& GetLocal() const { return local_; }
  kxGameObjAttachDesc* GetDesc() const { return desc_; }
  // The opacity the last update gave the part.
  float GetAlpha() const { return anm_.visibility; }
  // Whether the part would draw now.
  bool IsDrawn() const;

  int32_t shown = 1;
  int32_t visible = 1;
  int32_t loaded = 0;
  // The fighter code's own words on the part.
  uint32_t flags = 0;
  int32_t faceRow = 0;
  // While set the face player steps with the part every frame; clear, the
  // face holds its pose.
  int32_t faceFollow = 1;
  int32_t deferredFrames = 0;
  int32_t skipCount = 0;
  int32_t rearm = 0;
  int32_t hasFace = 0;
  int32_t side = 0;
  int32_t useEnemyPattern = 0;

 private:
  void Load(zokxChunkAnm* anmChunk, const char* replaceFrom, const char* replaceTo, zokxChunkAnm* faceAnmChunk);
  // The pattern byte the part draws with.
  uint8_t PatternFor(int32_t index) const;
  void StepPlayers(int32_t units);
  void HideBodyModels();
  bool SetModelHidden(const char* model, const char* clumpName, bool hidden);

  kxAnmMirror anm_;
  kxAnmFace* face_ = nullptr;  // owned
  zokxClump* ownerClump_ = nullptr;
  zokxClump* clump_ = nullptr;  // owned
  zokxTransformNode* linkCoord_ = nullptr;
  zokxMatrix44 local_;
  kxGameObjAttachDesc* desc_ = nullptr;
  kxGameObjDraw* owner_ = nullptr;
};
