#pragma once
// The visible element of a particle: a model, an animation, a texture
// billboard or a billboard-chunk instance, with its life, fade, scale keys
// and colour keys. The element advances its life and hands its place to
// the object it shows; drawing happens on the particle draw workers (or on
// the calling thread while the workers are off).

#include <cstdint>

#include "effects/zokxparticlenodelist.h"
#include "effects/zokxparticlerootmanager.h"
#include "math/zokxmatrix.h"
#include "math/zokxvector.h"

class zokxAnm;
class zokxBillboard;
class zokxChunkAnm;
class zokxChunkBillboard;
class zokxChunkClump;
class zokxChunkTexture;
class zokxClump;

// The engine's frame rate (60 without a system object).
uint32_t zokxParticleEngineFrameRate();

class zokxParticleElm : public zokxParticleNode {
 public:
  enum Kind : int32_t {
    kNone = 0,
    kModel = 1,
    kAnimation = 2,
    kTexture = 3,
    kTextureB = 4,  // drawn by the second billboard drawer
    kBillboardChunk = 5,
  };
  enum FadeState : int32_t { kFadingIn = 0, kShown = 1, kFadingOut = 2, kFaded = 3 };
  // Animations and billboard-chunk instances made by elements, together.
  static constexpr uint64_t kInstanceLimit = 4294967295ull;

  zokxParticleElm();
  ~zokxParticleElm() override;

  // Life, fade, keys and transforms back to their starting values.
  int32_t Attach(zokxParticleNode* anchor) override;
  int32_t Draw() override;
  void End() override { Release(); }
  bool GetPosition(zokxVector3& out) const override {
    out = position;
    return true;
  }
  virtual void Translate(const zokxVector3& v);

  void SetLife(uint32_t life, float fadeIn, float fadeOut);
  void SetScaleKeys(const zokxVector3& k1, const zokxVector3& k2, const zokxVector3& k3, float middle);
  void SetColorKeys(const zokxVector4& k1, const zokxVector4& k2, const zokxVector4& k3, float middle);
  void SetPosition(const zokxVector3& p) { position = p; }
  void SetRotation(const zokxVector3& r) {
    rotation = r;
    rotationDirty = 1;
  }
  void SetScale(const zokxVector3& s) { currentScale = s; }
  void SetPattern(int32_t pattern);
  // Frees what the element shows.
  void Release();

  bool MakeModel(zokxChunkClump* chunk);
  bool MakeAnimation(zokxChunkAnm* chunk);
  bool MakeBillboard(zokxChunkBillboard* chunk);
  bool MakeTextureBillboard(zokxChunkTexture* chunk, uint32_t value, int32_t variant);

  // One life step with the visibility the particle worked out: age, keys,
  // fade, and the placement of the object shown. 0 once the age passed
  // the life (or for an empty element).
  int32_t Update(int32_t visible);
  // Colour multiplied into what the element draws (scope parameter 11).
  static constexpr uint16_t kColorParam = 11;
  // Elements made so far that hold an animation or billboard instance.
  static uint64_t GetInstanceCount();

  zokxClump* GetClump() const { return kind == kModel ? static_cast<zokxClump*>(object) : nullptr; }
  zokxAnm* GetAnm() const { return kind == kAnimation ? static_cast<zokxAnm*>(object) : nullptr; }

  void* object = nullptr;
  zokxParticleBillboard* billboard = nullptr;
  int32_t kind = kNone;
  float fadeInRate = 1.0f;
  float fadeOutRate = 1.0f;
  float fade = 1.0f;
  float alpha = 1.0f;
  float age = 0.0f;
  uint32_t life = 0;
  uint32_t fadeOutStart = 0;
  zokxVector3 position;
  zokxVector3 currentScale{1.0f, 1.0f, 1.0f};
  zokxVector3 rotation;
  zokxMatrix44 world;
  zokxVector3 scaleKeys[3] = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
  float scaleMiddle = 0.0f;
  float spawnScale = 1.0f;
  zokxVector4 currentColor{1.0f, 1.0f, 1.0f, 1.0f};
  zokxVector4 colorKeys[3] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
  float colorMiddle = 0.0f;
  zokxMatrix44 rotationMatrix;
  int32_t rotationDirty = 0;
  int32_t alignToMotion = 0;
  int32_t followMode = 0;
  int32_t fadeState = kShown;
  int32_t sourceIndex = 0;
  uint32_t frameRate;
  float stepFactor = 1.0f;
  float timeScale = 1.0f;
  float subFrames = 0.0f;
  int32_t pattern = -1;
  zokxVector3 scaleMultiplier{1.0f, 1.0f, 1.0f};
  int32_t tinted = 1;

 protected:
  // What the element draws where it is drawn: models, billboards and
  // billboard-chunk instances.
  void DrawOnWorker();
  void DrawElement();
};
