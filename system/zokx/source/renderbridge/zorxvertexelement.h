// Vertex elements of a ZOD mesh on the GPU side: one stream per element in a
// float format the render engine knows, derived from the mesh's two format
// codes, with the conversion of each element from the stored layout.
#pragma once

#include <cstdint>
#include <vector>

struct zokxZodLayout;

// Element codes (the render engine's vertex attribute ids).
enum : uint32_t {
  kZorxElementPosition = 1,
  kZorxElementColor = 18,
  kZorxElementUv0 = 34,
  kZorxElementNormal = 50,
  kZorxElementBinormal = 66,
  kZorxElementTangent = 82,
  kZorxElementBlendIndices = 98,
  kZorxElementBlendWeights = 114,
};

// Conversions.
enum : uint32_t { kZorxConvertCopy = 0, kZorxConvertBytes = 1, kZorxConvertHalf = 2 };

struct zorxVertexElement {
  uint32_t code = 0;
  uint32_t format = 0;  // render-engine vertex format; 0 = the element is absent
  uint32_t conversion = 0;
  uint32_t components = 0;
};

// Bytes of a vertex format (1 and 2: 16, 4: 12, 12: 8, 31: 4; else 0).
uint32_t zorxVertexFormatSize(uint32_t format);
// Position, normal, binormal, tangent, colour, one per uv set, blend
// indices, blend weights, absent ones included.
void zorxBuildVertexElements(const zokxZodLayout& layout, std::vector<zorxVertexElement>* out);
// Stored bytes of an element in the mesh's layout.
uint32_t zorxVertexElementSize(const zokxZodLayout& layout, uint32_t code);
// Converts one element of count vertices: a copy of the destination stride,
// bytes / 255, or 16-bit floats, per vertex.
void zorxConvertVertexElement(void* destination, uint32_t destinationStride, const void* source, uint32_t sourceStride,
                              uint32_t count, const zorxVertexElement& element);
// 0 gives +0.0; any other value: sign bit 15, exponent bits 10-14 plus 112,
// mantissa bits 0-9 shifted up by 13 (no special exponents).
float zorxHalfToFloat(uint16_t value);
