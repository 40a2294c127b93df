#include "render/zokxtrailforcefield.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "memory/zokxmemory.h"
#include "model/zokxtransformnode.h"
#include "render/zokxchunktrail.h"
#include "render/zokxtrailbase.h"

namespace {
zokxVector3 Plus(const zokxVector3& a, const zokxVector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
zokxVector3 Minus(const zokxVector3& a, const zokxVector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
zokxVector3 Times(const zokxVector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
zokxVector3 Unit(const zokxVector3& a) { return Times(a, 1.0f / a.Length()); }
}  // namespace

zokxTrailForceField* zokxTrailForceField::Create(const zokxTrailForceFieldParams* params, zokxTransformNode* position,
                                                 zokxTrailBase* trail) {
  zokxTrailForceField* field = ZOKX_NEW zokxTrailForceField();
  if (field == nullptr) return nullptr;
  field->params = params;
  field->position = position;
  if (trail != nullptr) {
    if (field->trail != nullptr) field->trail->UnlinkForceField(field);
    trail->AddForceField(field);
    field->OnAttach();
  }
  return field;
}

void zokxTrailForceField::Detach() {
  if (position == nullptr) return;
  position = nullptr;
  detached = 1;
}

int32_t zokxTrailForceField::Apply(zokxDeque<zokxTrailSample>* history) {
  if (history == nullptr || params == nullptr || history->empty()) return 1;
  zokxVector3 direction(0.0f, 0.0f, 1.0f);
  const zokxVector3 stored(params->direction[0], params->direction[1], params->direction[2]);
  if (stored.LengthSquared() > FLT_MIN) direction = Unit(stored);

  worldPosition = zokxVector3(0.0f, 0.0f, 0.0f);
  zokxMatrix44 m;
  if (detached != 0) {
    matrix = zokxMatrix44();
  } else if (position != nullptr) {
    m = position->GetWorldMatrix();
    worldPosition = m.GetTranslation();
    matrix = m;
  }
  if ((params->falloff & zokxTrailForceFieldParams::kWorldAxes) != 0) m = zokxMatrix44();

  zokxVector3 push;
  zokxMatrix44::TransformVector(m, push, direction);
  if (push.LengthSquared() > 0.0f) push = Unit(push);
  push = Times(push, params->strength);
  const float reach = params->radius * 100.0f;
  if (params->kind != zokxTrailForceFieldParams::kKindPush) return 1;

  const uint32_t falloff = params->falloff;
  for (zokxTrailSample& s : *history) {
    zokxVector3* points[2] = {&s.p0, &s.p1};
    zokxVector3* velocities[2] = {&s.v0, &s.v1};
    for (int j = 0; j < 2; ++j) {
      zokxVector3& p = *points[j];
      zokxVector3& v = *velocities[j];
      const float d = Minus(p, worldPosition).Length();
      float w = 0.5f;
      if ((falloff & zokxTrailForceFieldParams::kFalloffConstant) != 0) {
        w = 0.5f;
      } else if ((falloff & zokxTrailForceFieldParams::kFalloffLinear) != 0) {
        w = reach > 0.0f ? 1.0f - std::fabs(d / reach) : 0.0f;
      } else if ((falloff & zokxTrailForceFieldParams::kFalloffInverse) != 0) {
        w = reach > 0.0f ? std::fabs(d / reach) : 1.0f;
      }
      if (d > FLT_MIN && d < reach) {
        const zokxVector3 step = Times(push, std::clamp(w, 0.0f, 1.0f));
        p = Plus(p, step);
        v = step;
        s.k = params->velocityFactor;
      } else if (v.LengthSquared() > FLT_MIN && std::fabs(s.k) > FLT_MIN) {
        v = Times(v, 1.0f + s.k);
        p = Plus(p, v);
      }
    }
  }
  return 1;
}
