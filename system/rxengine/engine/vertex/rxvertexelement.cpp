#include "vertex/rxvertexelement.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "math/rxmath.h"
#include "shader/shader.h"

namespace {

struct SemanticRow {
  const char* name;
  uint32_t base, lowest, highest;
};
const SemanticRow kSemantics[] = {
    {"position", 1, 0, 15},      {"positiont", 17, 0, 0}, {"color", 18, 0, 15},   {"texcoord", 34, 0, 15},
    {"normal", 50, 0, 15},       {"binormal", 66, 0, 15}, {"tangent", 82, 0, 15}, {"blendindices", 98, 0, 15},
    {"blendweight", 114, 0, 15}, {"psize", 130, 0, 15},
};

}  // namespace

rxVertexAttributeId rxGetVertexAttributeId(const char* semanticName, uint32_t semanticIndex) {
  if (!semanticName) return 0;
  std::string lower(semanticName);
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (const SemanticRow& r : kSemantics)
    if (lower == r.name) return semanticIndex >= r.lowest && semanticIndex <= r.highest ? r.base + semanticIndex : 0;
  return 0;
}

uint32_t rxVertexInputFormat(const char* semanticName, uint32_t componentType, uint32_t mask) {
  static const uint32_t kFloat[4] = {30, 12, 4, 1}, kUint[4] = {31, 13, 5, 2}, kSint[4] = {32, 14, 6, 3};
  uint32_t components = mask == 3 ? 2 : mask == 7 ? 3 : mask == 15 ? 4 : 1;
  if (components == 4 && semanticName && std::strcmp(semanticName, "POSITION") == 0) components = 3;
  const uint32_t* row = componentType == 1 ? kUint : componentType == 2 ? kSint : kFloat;
  return row[components - 1];
}

bool rxBuildInputElements(const std::vector<shader::Parameter>& inputs, bool interleaved,
                          std::vector<rxInputElement>& out) {
  out.clear();
  out.reserve(inputs.size());
  uint32_t offset = 0;
  for (const shader::Parameter& p : inputs) {
    if (p.systemValue) continue;
    rxInputElement e;
    e.semanticName = p.semanticName;
    e.semanticIndex = p.semanticIndex;
    e.format = rxVertexInputFormat(p.semanticName.c_str(), uint32_t(p.componentType), p.mask);
    if (interleaved) {
      e.inputSlot = 0;
      e.offset = offset;
      offset += rxFormatBitsPerPixel(e.format) / 8;
    } else {
      e.inputSlot = uint32_t(out.size());
      e.offset = 0;
    }
    out.push_back(std::move(e));
  }
  return true;
}

void rxBoundingBox::ExtendByPoint(rxBoundingBox& box, const float* p) { ExtendByPoint(box, p[0], p[1], p[2]); }

void rxBoundingBox::ExtendByPoint(rxBoundingBox& box, float x, float y, float z) {
  const float v[3] = {x, y, z};
  for (int i = 0; i < 3; ++i) {
    box.min[i] = std::min(box.min[i], v[i]);
    box.max[i] = std::max(box.max[i], v[i]);
  }
}
