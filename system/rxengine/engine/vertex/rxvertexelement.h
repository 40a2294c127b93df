// Vertex elements: the engine's vertex attribute ids, the vertex format of a
// shader input, the input-element lists that input layouts are made from,
// and bounding-box helpers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gpu/gpu.h"

namespace shader {
struct Parameter;
}

// 0 unknown; otherwise the semantic's base plus the semantic index
// (position 0 is 1, texture coordinate 0 is 34 ...).
using rxVertexAttributeId = uint32_t;

// semanticName is compared after lower-casing.
rxVertexAttributeId rxGetVertexAttributeId(const char* semanticName, uint32_t semanticIndex);

// Engine format of an input: component type 1 unsigned, 2 signed, anything
// else float; mask 1, 3, 7, 15 (any other counts as one component). A
// parameter named exactly "POSITION" with four components gets three.
uint32_t rxVertexInputFormat(const char* semanticName, uint32_t componentType, uint32_t mask);

// One input element of an input layout.
struct rxInputElement {
  std::string semanticName;
  uint32_t semanticIndex = 0;
  uint32_t format = 0;  // engine format
  uint32_t inputSlot = 0;
  uint32_t offset = 0;
};

// One element per input parameter (system values excluded). Interleaved:
// slot 0 at consecutive offsets; otherwise slot = element index, offset 0.
bool rxBuildInputElements(const std::vector<shader::Parameter>& inputs, bool interleaved,
                          std::vector<rxInputElement>& out);

struct rxBoundingBox {
  float min[3] = {0, 0, 0};
  float max[3] = {0, 0, 0};
  static void ExtendByPoint(rxBoundingBox& box, const float* point);
  static void ExtendByPoint(rxBoundingBox& box, float x, float y, float z);
};
