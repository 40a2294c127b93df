#include "effects/zokxlayerkinds.h"

// Out of line, so that each kind's operation table lives in this file.
#define ZOKX_PLAIN_LAYER_DRAW(Class)   \
  void Class::Draw() {                 \
    if (HasNodes()) zokxLayer::Draw(); \
  }

ZOKX_PLAIN_LAYER_DRAW(zokxLayerShadow)
ZOKX_PLAIN_LAYER_DRAW(zokxLayerZPrePass)
ZOKX_PLAIN_LAYER_DRAW(zokxLayerOpaque)
ZOKX_PLAIN_LAYER_DRAW(zokxLayerOutline)
ZOKX_PLAIN_LAYER_DRAW(zokxLayerPostOutline)
ZOKX_PLAIN_LAYER_DRAW(zokxLayerPostDecal)
ZOKX_PLAIN_LAYER_DRAW(zokxLayerReduction2)
ZOKX_PLAIN_LAYER_DRAW(zokxLayerOpaqueClearZ)
ZOKX_PLAIN_LAYER_DRAW(zokxLayerRefraction)
ZOKX_PLAIN_LAYER_DRAW(zokxLayerPostEffect)

zokxLayerShadow::~zokxLayerShadow() = default;
zokxLayerZPrePass::~zokxLayerZPrePass() = default;
zokxLayerOpaque::~zokxLayerOpaque() = default;
zokxLayerOutline::~zokxLayerOutline() = default;
zokxLayerPostOutline::~zokxLayerPostOutline() = default;
zokxLayerPostDecal::~zokxLayerPostDecal() = default;
zokxLayerReduction2::~zokxLayerReduction2() = default;
zokxLayerOpaqueClearZ::~zokxLayerOpaqueClearZ() = default;
zokxLayerRefraction::~zokxLayerRefraction() = default;
zokxLayerPostEffect::~zokxLayerPostEffect() = default;
