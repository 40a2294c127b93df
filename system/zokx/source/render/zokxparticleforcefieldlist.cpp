#include "render/zokxparticleforcefieldlist.h"

int32_t zokxParticleForceField::Answer(zokxParticleQuery& query) {
  if (query.kind != zokxParticleQuery::kForceField) return 0;
  return static_cast<zokxParticleForceFieldQuery&>(query).Store(this);
}
