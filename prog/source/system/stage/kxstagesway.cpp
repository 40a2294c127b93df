#include "system/stage/kxstagesway.h"

#include <cmath>

#include "kxstagebaseclump.h"
#include "model/zokxclump.h"
#include "model/zokxtransformnode.h"
#include "zokxrandom.h"

namespace {
constexpr float kRadiansPerDegree = 0.017453292f;
}  // namespace

void kxStageSwayBegin(const zokxTransformNode* target, zokxMatrix44& rest, int32_t& phaseX, int32_t& phaseY) {
  if (target != nullptr) rest = target->local;
  phaseX = zokxRandom() % 360;
  phaseY = zokxRandom() % 360;
}

void kxStageSwayStep(zokxTransformNode* target, const zokxMatrix44& rest, int32_t& phaseX, int32_t& phaseY,
                     float degreesX, float degreesY) {
  if (target != nullptr) {
    const float angleX = std::sin(static_cast<float>(phaseX) * kRadiansPerDegree) * degreesX * kRadiansPerDegree;
    const float angleY = std::sin(static_cast<float>(phaseY) * kRadiansPerDegree) * degreesY * kRadiansPerDegree;
    zokxMatrix44 rx, ry, turned, local;
    zokxMatrix44::RotationX(rx, angleX);
    zokxMatrix44::RotationY(ry, angleY);
    zokxMatrix44::Multiply(rest, turned, rx);
    zokxMatrix44::Multiply(turned, local, ry);
    target->SetMatrix(local);
  }
  if (++phaseX >= 360) phaseX = 0;
  if (++phaseY >= 360) phaseY = 0;
}

void kxStageSwayPlace(kxStageBaseClump& clump) {
  zokxMatrix44 m;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m.m[r][c] = clump.rotation.m[r][c];
  m.m[0][3] = clump.position.x;
  m.m[1][3] = clump.position.y;
  m.m[2][3] = clump.position.z;
  clump.clump->SetMatrix(m);
  clump.clump->UpdateMatrices();
}
