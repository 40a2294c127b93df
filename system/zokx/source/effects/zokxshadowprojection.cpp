#include "effects/zokxshadowprojection.h"

zokxShadowProjection& zokxShadowProjection::GetInstance() {
  static zokxShadowProjection instance;
  return instance;
}
