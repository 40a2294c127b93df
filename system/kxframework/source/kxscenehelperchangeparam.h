// The scene-change parameter that carries one int value between scenes.
#pragma once

#include <cstdint>

#include "kxscene.h"

class kxSceneHelperChangeParam : public kxSceneChangeParamBase {
  KX_DECLARE_TYPEINFO()

 public:
  kxSceneHelperChangeParam() = default;
  explicit kxSceneHelperChangeParam(int32_t v) : value(v) {}

  int32_t value = -1;
};
