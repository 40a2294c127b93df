// The keywords of effect descriptions: element names, attribute names and
// symbolic attribute values, each with a fixed id (1-117).
#pragma once

#include <cstdint>

#include "text/rxstring.h"

namespace rxEffectKeyword {

enum Id : int {
  kName = 1, kPath, kBindIndex, kOn, kOff, kZero,
  kVertexShader, kPixelShader, kVertexShaderRef, kPixelShaderRef, kEntry, kModel,
  kSampler, kSamplerRef, kSamplerCompare, kMinMagMap,
  kPoint, kPointLinear, kLinearPoint, kLinear, kAnisotropic,
  kAddressU, kAddressV, kAddressW, kWrap, kMirror, kClamp, kBorder,
  kNever, kLess, kEqual, kLessEqual, kGreater, kNotEqual, kGreaterEqual, kAlways,
  kTexture, kTextureRef, kTechnique, kPass, kPolygon,
  kFill, kWireframe, kSolid, kCull, kNone, kFront, kBack, kFrontFace, kCw, kCcw,
  kOffset, kOffsetScale, kOffsetClamp,
  kDepthStencil, kDepthEnable, kDepthWrite, kDepthCompare, kStencilEnable, kStencilReadMask, kStencilWriteMask,
  kStencilRef, kStencilCompare, kStencilFail, kStencilZFail, kStencilPass,
  kKeep, kReplaceRef, kAddClamp, kSubClamp, kInvert, kAddWrap, kSubWrap,
  kAlphaBlend, kRenderTargetNum, kBlendEnable, kSrcColor, kDestColor, kColorOp, kSrcAlpha, kDestAlpha, kAlphaOp,
  kColorWrite,
  kOne, kInvSrcColor, kInvDestColor, kInvSrcAlpha, kInvDestAlpha, kSrcAlphaSat, kConstColor, kInvConstColor,
  kConstAlpha, kInvConstAlpha, kSrc1Color, kInvSrc1Color, kSrc1Alpha, kInvSrc1Alpha,
  kAdd, kSub, kRevSub, kMin, kMax,
  kRed, kGreen, kBlue, kAlpha, kAll,
  kAlphaBlendGlobal, kConstColorAlpha, kCoverageEnable,
  kPrimitive, kType, kPointList, kLineList, kLineStrip, kTriList, kTriStrip,
  kCount = kTriStrip
};

// Id of a text after ASCII lower-casing; 0 when it is no keyword.
int FromName(const char* text);
// The canonical name; "" for an unknown id.
rxString ToName(int id);
// The canonical name as a C string ("" for an unknown id).
const char* CName(int id);

}  // namespace rxEffectKeyword
