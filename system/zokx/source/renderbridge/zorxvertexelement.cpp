#include "renderbridge/zorxvertexelement.h"

#include <cstring>

#include "renderbridge/zokxzod.h"

uint32_t zorxVertexFormatSize(uint32_t format) {
  switch (format) {
    case 1:
    case 2: return 16;
    case 4: return 12;
    case 12: return 8;
    case 31: return 4;
    default: return 0;
  }
}

void zorxBuildVertexElements(const zokxZodLayout& l, std::vector<zorxVertexElement>* out) {
  out->clear();
  auto add = [&](uint32_t code, uint32_t format, uint32_t conversion, uint32_t components) {
    out->push_back(format ? zorxVertexElement{code, format, conversion, components} : zorxVertexElement{code, 0, 0, 0});
  };
  add(kZorxElementPosition,
      l.positionKind == 1   ? 1
      : l.positionKind == 2 ? 4
                            : 0,
      kZorxConvertCopy, l.positionKind == 1 ? 4 : 3);
  const uint32_t n = l.normalKind;
  if (n == 1 || n == 5 || n == 6)
    add(kZorxElementNormal, 4, kZorxConvertCopy, 3);
  else if (n == 2 || n == 8)
    add(kZorxElementNormal, 4, kZorxConvertHalf, 3);
  else if (n == 3 || n == 4 || n == 7)
    add(kZorxElementNormal, 31, kZorxConvertCopy, 1);
  else
    add(kZorxElementNormal, 0, 0, 0);
  for (uint32_t code : {kZorxElementBinormal, kZorxElementTangent}) {
    if (n == 6 || (n == 5 && code == kZorxElementBinormal))
      add(code, 4, kZorxConvertCopy, 3);
    else if (n == 7)
      add(code, 31, kZorxConvertCopy, 1);
    else if (n == 8)
      add(code, 4, kZorxConvertHalf, 3);
    else
      add(code, 0, 0, 0);
  }
  if (l.colorKind == 1)
    add(kZorxElementColor, 1, kZorxConvertBytes, 4);
  else if (l.colorKind == 2)
    add(kZorxElementColor, 1, kZorxConvertHalf, 4);
  else
    add(kZorxElementColor, 0, 0, 0);
  for (uint32_t u = 0; u < l.uvCount; ++u) {
    if (l.uvKind == 1)
      add(kZorxElementUv0 + u, 12, kZorxConvertHalf, 2);
    else if (l.uvKind == 2)
      add(kZorxElementUv0 + u, 12, kZorxConvertCopy, 2);
    else
      add(kZorxElementUv0 + u, 0, 0, 0);
  }
  add(kZorxElementBlendIndices, l.skinKind == 1 ? 2 : 0, kZorxConvertCopy, 4);
  add(kZorxElementBlendWeights, l.skinKind == 1 ? 1 : 0, kZorxConvertCopy, 4);
}

uint32_t zorxVertexElementSize(const zokxZodLayout& l, uint32_t code) {
  if (code == kZorxElementPosition) return l.positionSize;
  if (code == kZorxElementColor) return l.colorSize;
  if (code >= 34 && code <= 49) return l.uvSize;
  if (code == kZorxElementNormal) return l.normalElementSize;
  if (code == kZorxElementBinormal) return l.binormalElementSize;
  if (code == kZorxElementTangent) return l.tangentElementSize;
  if (code == kZorxElementBlendIndices || code == kZorxElementBlendWeights) return l.skinKind == 1 ? 16 : 0;
  return 0;
}

float zorxHalfToFloat(uint16_t v) {
  if (v == 0) return 0.0f;
  const uint32_t bits = (uint32_t(v >> 15) << 31) | ((((v >> 10) & 0x1Fu) + 112u) << 23) | (uint32_t(v & 0x3FFu) << 13);
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

void zorxConvertVertexElement(void* destination, uint32_t destinationStride, const void* source, uint32_t sourceStride,
                              uint32_t count, const zorxVertexElement& e) {
  auto* d = static_cast<uint8_t*>(destination);
  auto* s = static_cast<const uint8_t*>(source);
  for (uint32_t i = 0; i < count; ++i, d += destinationStride, s += sourceStride) {
    if (e.conversion == kZorxConvertCopy) {
      std::memcpy(d, s, destinationStride);
      continue;
    }
    for (uint32_t c = 0; c < e.components; ++c) {
      float f;
      if (e.conversion == kZorxConvertBytes) {
        f = static_cast<float>(s[c]) / 255.0f;
      } else {
        uint16_t h;
        std::memcpy(&h, s + 2 * c, 2);
        f = zorxHalfToFloat(h);
      }
      std::memcpy(d + 4 * c, &f, 4);
    }
  }
}
