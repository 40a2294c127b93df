#include "model/zokxcamera.h"

#include "model/zokxchunkcoord.h"
#include "tgbin/zokxobjecttable.h"

zokxCamera::zokxCamera() { SetDefaults(0, 45.0f); }

zokxCamera::zokxCamera(const zokxChunkCamera* chunk, zokxObjectTable* table) {
  SetDefaults(chunk != nullptr ? static_cast<int32_t>(chunk->setting) : 0, chunk != nullptr ? chunk->viewAngle : 45.0f);
  if (chunk != nullptr) {
    sourceRecord = chunk->entry;
    entry = chunk->entry;
  }
  if (table != nullptr) table->Add(this);
}

zokxCamera::~zokxCamera() = default;

int zokxCamera::Query() const { return 0; }

void zokxCamera::SetDefaults(int32_t kind, float fov) {
  viewMatrix.SetIdentity();
  projectionKind = kind;
  fieldOfView = fov;
  eye.Zero();
  target.Zero();
  up.Set(0.0f, 0.0f, 1.0f);
  side.Set(1.0f, 0.0f, 0.0f);
}

zokxVector3& zokxCamera::GetViewVector(zokxVector3& out) const { return zokxVector3::Sub(target, out, eye); }

zokxVector3& zokxCamera::GetViewDirection(zokxVector3& out) const {
  GetViewVector(out);
  out.Normalize();
  return out;
}
