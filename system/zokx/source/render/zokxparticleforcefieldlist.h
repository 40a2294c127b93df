#pragma once
// The force fields of an emitter: position sources that push particles
// with their parameter block (the force-field record's second block in the
// particle chunk). A field answers force-field queries, through which the
// root manager's caches collect it, and position queries.

#include <cstdint>

#include "render/zokxchunkparticle.h"
#include "render/zokxparticleposlist.h"

class zokxParticleForceField : public zokxParticlePos {
 public:
  explicit zokxParticleForceField(const zokxParticleForceParams* params = nullptr) : params_(params) {}

  // Kind 4 (and kind 1) store the field in the record.
  int32_t Answer(zokxParticleQuery& query) override;
  // World position and direction from the object (or what was kept of
  // it); 0 without a block or once ending, which ends the field.
  int32_t Ctrl(zokxParticleNode* argument) override;
  // Leaves the manager's caches, then ends.
  void End() override;
  bool GetPosition(zokxVector3& out) const override;
  bool GetDirection(zokxVector3& out) const override;

  // The block's scope word: 1 own emitter, 0x100 whole root, 0x10000 every
  // root; 0 without a block.
  uint32_t GetScope() const { return params_ != nullptr ? params_->scope : 0; }
  // The block's range times the field's scale.
  float GetRange() const { return params_ != nullptr ? params_->range * scale : 0.0f; }
  const zokxParticleForceParams* GetParams() const { return params_; }
  void SetParams(const zokxParticleForceParams* params) { params_ = params; }

  zokxVector3 worldPosition;
  zokxVector3 fieldDirection{0.0f, 0.0f, 1.0f};
  float scale = 1.0f;

 private:
  const zokxParticleForceParams* params_;
};

class zokxParticleForceFieldList : public zokxParticleNodeList {
 public:
  // 1 added; 0 for descriptor kind 4 or a refused node.
  int32_t Add(zokxParticleDescriptor& descriptor);
  void FreezeAll();
};
