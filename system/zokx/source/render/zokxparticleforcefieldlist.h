#pragma once
// A force field of an emitter: a particle node that pushes particles with
// its parameter block (the force-field record's second block in the
// particle chunk). The node answers force-field queries, through which the
// force-field caches collect it.

#include <cstdint>

#include "render/zokxchunkparticle.h"
#include "render/zokxparticlenodelist.h"

class zokxParticleForceField : public zokxParticleNode {
 public:
  explicit zokxParticleForceField(const zokxParticleForceParams* params = nullptr) : params_(params) {}

  // Kind 4 stores the field in the record.
  int32_t Answer(zokxParticleQuery& query) override;

  // The block's scope word: 1 own emitter, 0x100 whole root, 0x10000 every
  // root; 0 without a block.
  uint32_t GetScope() const { return params_ != nullptr ? params_->scope : 0; }
  const zokxParticleForceParams* GetParams() const { return params_; }
  void SetParams(const zokxParticleForceParams* params) { params_ = params; }

 private:
  const zokxParticleForceParams* params_;
};
