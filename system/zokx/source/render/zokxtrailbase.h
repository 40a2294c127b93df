#pragma once
// A trail: a ribbon drawn behind two attachment coordinates that move
// together (the tip and the base of a blade). Every update samples the
// world positions of the two coordinates into a history, rebuilds a smooth
// strip of points through it with extra points where it bends and narrows
// the strip along its length by width keys; every draw turns the strip into
// quads coloured by colour keys, with texture coordinates along its length,
// recorded as one draw item per layer set. Updates and draws run as jobs on
// the trail draw workers (the caller only posts them), serialised by the
// trail's own lock.

#include <cstdint>
#include <vector>

#include "math/zokxvector.h"
#include "render/zokxtrailelement.h"
#include "renderbridge/zorxpolygon.h"
#include "std/zokxdeque.h"
#include "std/zokxthread.h"
#include "std/zokxvector.h"

class zokxChunkBillboard;
class zokxEffectInterface;
class zokxTrailForceField;
class zokxTrailModel;
class zokxTransformNode;
struct zokxTrailParams;
struct zokxTrailTimingTable;

// One sampled frame, or one point of the strip.
struct zokxTrailSample {
  zokxVector3 p0{0.0f, 0.0f, 0.0f};  // edge points, world space
  zokxVector3 p1{0.0f, 0.0f, 0.0f};
  float length0 = 0.0f;  // strip points: path length along each edge so far
  float length1 = 0.0f;
  zokxVector3 v0{0.0f, 0.0f, 0.0f};  // drift velocities left by force fields
  zokxVector3 v1{0.0f, 0.0f, 0.0f};
  float k = 0.0f;  // velocity factor of the drift
};

// A vertex as the trail's draw item hands it to the bridge's polygon
// layout 0; the normal and the second half of the texture coordinate are
// not written.
struct zokxTrailVertex {
  float position[3];
  float unused0[5];
  float color[4];
  float u;
  float v;
  float unused1[2];
};
static_assert(sizeof(zokxTrailVertex) == 64, "the vertex layout of the trail's draw item");

class zokxTrailBase : public zokxTrailElement {
 public:
  static constexpr uint32_t kLargeBufferVertices = 16384;
  // The polygon description a trail draws with until its material says
  // otherwise.
  static constexpr uint32_t kDefaultStateFlags = 0x121;
  static constexpr int32_t kShaderId = 0x1F007;
  static constexpr float kTextureLevel = -8.0f;
  // The layer id of a layer set a trail draws into, and the opacity it asks
  // the layer for.
  static constexpr uint32_t kLayerId = 3;

  zokxTrailBase();
  // Releases what ReleaseResources did not yet.
  ~zokxTrailBase() override;

  // A record of kind 4 with a non-zero value word sets the large-buffer
  // flag (1); anything else 0.
  int32_t ApplyParam(const zokxEffectParam* record) override;
  int32_t SetPattern(int32_t index) override;
  // Moves the whole strip by how far each attachment moved from the first
  // strip point. 1.
  int32_t UpdateNow() override;
  // The element's stop, an update request, then the trail lets go of its
  // owner and every force field stops following its coordinate.
  void OnStop(int32_t fadeFrames) override;
  // The attachments and the speed are read by the draw workers: changed
  // under the trail lock.
  int32_t SetParentCoord(zokxTransformNode* node) override;
  int32_t SetPositionCoord(zokxTransformNode* node) override;
  void SetSpeed(float value) override;
  // Trails are deleted by the draw pool after the workers are done with
  // them.
  bool DeferDeletion() const override { return true; }

  int32_t GetSampleCount() override;
  void DetachFromChunk() override;
  int32_t CreateResources() override;
  int32_t RequestUpdate() override;
  int32_t RequestDraw() override;
  void ReleaseResources() override;
  uint32_t GetVertexBufferBytes() const override;
  uint32_t GetPointCount() override;
  uint32_t GetHistoryLength() const override;
  uint32_t GetSubdivisionLimit() const override;

  void SetParams(const zokxTrailParams* params) { params_ = params; }
  void SetSwitchTable(const zokxTrailTimingTable* table) { switches_ = table; }
  // A trail emits from construction; the effect manager turns emission off
  // so that the switch table starts it.
  void SetEmitting(int32_t on) { emitting_ = on; }
  // The owner's frame drives the trail; last frame seen -1.
  void SetOwner(zokxEffectInterface* owner);
  // Replaces the model by one made from the billboard chunk (null: none).
  void SetModel(const zokxChunkBillboard* chunk);
  void AddForceField(zokxTrailForceField* field);
  // Unlinks, notifies and deletes the field.
  void RemoveForceField(zokxTrailForceField* field);
  // Unlinks the field without deleting it.
  void UnlinkForceField(zokxTrailForceField* field);

  // The work of an update and of a draw job (a worker, or the posting
  // thread without workers), under the trail lock.
  virtual void RunUpdate(int32_t frame);
  virtual void RunDraw();

  // S and L scaled by the effect's speed.
  uint32_t ScaledSubdivisions() const;
  uint32_t ScaledHistoryLength() const;

  // Read by the draw pool's tests and the effect manager's callers; each
  // under the trail lock where a worker may be writing.
  const zokxTrailParams* GetParams() const { return params_; }
  zokxEffectInterface* GetOwner() const { return owner_; }
  zokxTrailModel* GetModel() const { return model_; }
  zokxTrailForceField* GetFirstForceField() const { return fields_; }
  uint32_t GetForceFieldCount() const { return fieldCount_; }
  zokxCriticalSection& Lock() { return lock_; }
  // Under the trail lock.
  const zokxDeque<zokxTrailSample>& History() const { return history_; }
  const zokxVector<zokxTrailSample>& Strip() const { return strip_; }
  const zokxTrailVertex* Vertices() const { return vertices_; }
  uint32_t GetVertexCapacity() const { return capacity_; }
  uint32_t GetWrittenVertices() const { return written_; }
  int32_t IsEmitting() const { return emitting_; }
  float GetAlphaFade() const { return alphaFade_; }
  float GetWidthFade() const { return widthFade_; }

  // The description of the trail's polygon (flags, shader, texture).
  zorxPolygonDesc drawDesc;

 private:
  float Width(float t) const;
  void BuildSegment(uint32_t i, uint32_t subdivisions, float w0, float w1);
  void RefreshMaterial();
  void ColorAt(float d, float out[4]) const;

  zokxTrailModel* model_ = nullptr;
  int32_t refreshMaterial_ = 0;
  const zokxTrailParams* params_ = nullptr;
  zokxEffectInterface* owner_ = nullptr;
  int32_t lastFrame_ = -1;
  const zokxTrailTimingTable* switches_ = nullptr;
  uint32_t switchIndex_ = 0;
  int32_t emitting_ = 1;
  int32_t largeBuffer_ = 0;
  int32_t pattern_ = -1;
  zokxDeque<zokxTrailSample> history_;  // newest first
  zokxVector<zokxTrailSample> strip_;   // newest first
  zokxTrailVertex* vertices_ = nullptr;
  uint32_t capacity_ = 0;
  uint32_t written_ = 0;  // vertices written by the last draw
  float drawValue_ = 1.0f;
  zokxTrailForceField* fields_ = nullptr;
  uint32_t fieldCount_ = 0;
  float alphaFade_ = 1.0f;
  float widthFade_ = 1.0f;
  int32_t ownParams_ = 0;
  int32_t ownSwitches_ = 0;
  zokxTrailParams* paramsCopy_ = nullptr;
  zokxTrailTimingTable* switchesCopy_ = nullptr;
  zokxCriticalSection lock_;
};
