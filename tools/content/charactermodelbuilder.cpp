#include "charactermodelbuilder.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <utility>

#include "anmchunkwriter.h"
#include "dynamicschunkwriter.h"
#include "materialchunkwriter.h"
#include "modelchunkwriter.h"
#include "scenechunkwriter.h"
#include "tgbinwriter.h"
#include "zodbuilder.h"
#include "zotbuilder.h"
#include "renderbridge/zokxzotformat.h"

namespace testsupport {

namespace {

constexpr uint16_t kCoordVersion = 103;
constexpr uint16_t kClumpVersion = 115;
constexpr uint16_t kModelVersion = 118;
constexpr uint16_t kAnmVersion = 103;
constexpr uint16_t kDynamicsVersion = 104;
constexpr uint16_t kCoordRecord = 1;  // controller kind of a coordinate

// Parent of each part (index into PartNames; 0xFFFF the clump itself).
const uint16_t kParents[] = {0xFFFF, 0, 0, 2, 3, 0, 0};
// Rest offsets of the parts from their parents.
const float kOffsets[][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 100}, {0, 0, 40}, {0, 0, 20}, {10, 0, 0}, {-10, 0, 0}};

// A one-triangle model on a coordinate of the clump.
uint32_t AddTriangleModel(TgbinWriter& w, uint32_t material, const std::string& name, uint32_t coord) {
  ZodModel zod;
  ZodMesh& mesh = zod.groups.emplace_back().meshes.emplace_back();
  mesh.vertexCount = 3;
  mesh.stream1.assign(3 * 16, 0);
  mesh.indices = {0, 1, 2};
  mesh.materials.emplace_back();
  ModelPayload model;
  model.coord = coord;
  model.zod = BuildZodBlock(zod, true);
  model.materials = {{w.LocalIndex(material)}};
  return w.AddChunk("zokxChunkModel", name, model.Bytes(kModelVersion), kModelVersion);
}

// The humanoid's parts: name, parent index (0xFFFF: the clump), rest
// offset from the parent, the box drawn on the part (minimum and maximum in
// the part's space) and which of the look's colours it takes (0 clothes,
// 1 skin, 2 boots and eyes, -1 no box). The body faces -y; z is up.
struct HumanoidPart {
  const char* name;
  uint16_t parent;
  float offset[3];
  float boxMin[3], boxMax[3];
  int colour;
};
const HumanoidPart kHumanoid[] = {
    {"t0", 0xFFFF, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, -1},
    {"trall", 0, {0, 0, 95}, {-16, -10, -8}, {16, 10, 10}, 0},
    {"spine", 1, {0, 0, 10}, {-17, -10, 0}, {17, 10, 25}, 0},
    {"spine1", 2, {0, 0, 25}, {-20, -11, 0}, {20, 11, 30}, 0},
    {"neck", 3, {0, 0, 30}, {-5, -5, 0}, {5, 5, 8}, 1},
    {"head", 4, {0, 0, 8}, {-10, -11, 0}, {10, 11, 24}, 1},
    {"eyebone01_l", 5, {5, -11, 13}, {-2.5f, -1.5f, -2}, {2.5f, 0.5f, 2}, 2},
    {"eyebone01_r", 5, {-5, -11, 13}, {-2.5f, -1.5f, -2}, {2.5f, 0.5f, 2}, 2},
    {"l upperarm", 3, {25, 0, 26}, {-5, -5, -28}, {5, 5, 0}, 0},
    {"l forearm", 8, {0, 0, -28}, {-4.5f, -4.5f, -26}, {4.5f, 4.5f, 0}, 1},
    {"l hand", 9, {0, 0, -26}, {-4.5f, -4.5f, -10}, {4.5f, 4.5f, 0}, 1},
    {"r upperarm", 3, {-25, 0, 26}, {-5, -5, -28}, {5, 5, 0}, 0},
    {"r forearm", 11, {0, 0, -28}, {-4.5f, -4.5f, -26}, {4.5f, 4.5f, 0}, 1},
    {"r hand", 12, {0, 0, -26}, {-4.5f, -4.5f, -10}, {4.5f, 4.5f, 0}, 1},
    {"l thigh", 1, {10, 0, -2}, {-7, -7, -45}, {7, 7, 0}, 0},
    {"l calf", 14, {0, 0, -45}, {-6, -6, -45}, {6, 6, 0}, 2},
    {"l foot", 15, {0, 0, -45}, {-6, -14, -3}, {6, 5, 3}, 2},
    {"r thigh", 1, {-10, 0, -2}, {-7, -7, -45}, {7, 7, 0}, 0},
    {"r calf", 17, {0, 0, -45}, {-6, -6, -45}, {6, 6, 0}, 2},
    {"r foot", 18, {0, 0, -45}, {-6, -14, -3}, {6, 5, 3}, 2},
    // Joints that effects follow: the collarbones on the chest, the knees where
    // the calves hang.
    {"l clavicle", 3, {12, 0, 26}, {0, 0, 0}, {0, 0, 0}, -1},
    {"r clavicle", 3, {-12, 0, 26}, {0, 0, 0}, {0, 0, 0}, -1},
    {"l knee", 14, {0, 0, -45}, {0, 0, 0}, {0, 0, 0}, -1},
    {"r knee", 17, {0, 0, -45}, {0, 0, 0}, {0, 0, 0}, -1},
};
constexpr size_t kHumanoidCount = sizeof kHumanoid / sizeof kHumanoid[0];
// How much larger than its part's box an extra box is.
constexpr float kExtraBoxGrowth = 1.2f;
// The lit material shader: the vertex colours under the draw's ambient
// colour and first directional light; the boxes are drawn from both sides.
constexpr uint32_t kLitVertexColourShader = 0xE001;
constexpr uint16_t kBothSides = 0x408;
// The body shader of a coloured body: each part's colour from the colour
// texture at its texture coordinate, shaded by the vertex colour, lit as
// the lit material shader.
constexpr uint32_t kBodyColourShader = 0xE004;
// The colour texture: one texel a colour (0 clothes, 1 skin, 2 boots and
// eyes, then the extra boxes in their order), one row.
constexpr uint16_t kColourTexels = 32;
constexpr int kFirstExtraBoxTexel = 3;
// The stored address code of clamping.
constexpr uint8_t kClampAddress = 4;
// Only the outside of the boxes (their back faces culled).
constexpr uint16_t kFrontSideOnly = 0x405;
constexpr uint8_t kOpaqueKind = 2;
// Skinned vertices with a four-float position and a four-float normal (the
// skinning turns both with the bones), then the four bones and weights.
constexpr uint8_t kLitSkinnedVertexCode = 0x11;
// The bodies are drawn at the full ambient level with the stage's light on
// top (up to about a third more on the faces turned to it), and the glare
// filter brightens whatever passes half the full luminance: each colour is
// dimmed so that its brightest lit face stays under that, and a bright
// palette colour keeps its hue and the body its shading instead of glowing.
// The extra boxes (a face, glasses, an antenna, a mantle, a gun) are dimmed
// alike: each is a little larger than the part it dresses, and a light one
// would blow the whole part out to a glowing white.
constexpr float kLitGain = 1.3f;
constexpr float kGlareLuminance = 0.47f;

}  // namespace

uint32_t GlareSafeColour(uint32_t colour) {
  const float r = static_cast<float>(colour >> 24), g = static_cast<float>((colour >> 16) & 0xFF),
              b = static_cast<float>((colour >> 8) & 0xFF);
  const float luma = (0.299f * r + 0.587f * g + 0.114f * b) / 255.0f * kLitGain;
  if (luma <= kGlareLuminance) return colour;
  const float k = kGlareLuminance / luma;
  auto channel = [&](float c) { return static_cast<uint32_t>(std::lround(c * k)); };
  return channel(r) << 24 | channel(g) << 16 | channel(b) << 8 | (colour & 0xFF);
}

namespace {

// The turn of a part's keys as the rotation keys of its coordinate: one
// quaternion per key (stored as its conjugate), the part's unkeyed motions
// unturned, and the terminating key holding the last one.
AnmCurve TurnCurve(const std::string& part, uint32_t endFrame, const std::vector<CharacterPartKey>& motionKeys) {
  auto quaternion = [](const std::array<float, 3>& degrees) {
    // q = qz * qy * qx: the x turn first.
    constexpr float kHalfRadian = 3.14159265f / 360.0f;
    const float cx = std::cos(degrees[0] * kHalfRadian), sx = std::sin(degrees[0] * kHalfRadian);
    const float cy = std::cos(degrees[1] * kHalfRadian), sy = std::sin(degrees[1] * kHalfRadian);
    const float cz = std::cos(degrees[2] * kHalfRadian), sz = std::sin(degrees[2] * kHalfRadian);
    const float x = cz * cy * sx - sz * sy * cx;
    const float y = cz * sy * cx + sz * cy * sx;
    const float z = sz * cy * cx - cz * sy * sx;
    const float w = cz * cy * cx + sz * sy * sx;
    return std::vector<float>{-x, -y, -z, w};
  };
  std::vector<std::pair<uint32_t, std::vector<float>>> keys;
  for (const CharacterPartKey& key : motionKeys)
    if (key.part == part) keys.push_back({key.frame, quaternion(key.turn)});
  if (keys.empty()) keys = {{0, quaternion({0, 0, 0})}, {endFrame, quaternion({0, 0, 0})}};
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  keys.push_back({0xFFFFFFFFu, keys.back().second});
  return AnmFrameCurve(1, 10, keys);
}

// A 3 x 3 rotation, rows by columns, and its products.
using Turn33 = std::array<std::array<float, 3>, 3>;
Turn33 TurnProduct(const Turn33& a, const Turn33& b) {
  Turn33 c{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) c[i][j] += a[i][k] * b[k][j];
  return c;
}
// The turn of a key (degrees about x, y and z, x first) as the rotation
// Rz * Ry * Rx that TurnCurve's quaternion stands for.
Turn33 TurnOfDegrees(const std::array<float, 3>& degrees) {
  constexpr float kRadian = 3.14159265f / 180.0f;
  const float cx = std::cos(degrees[0] * kRadian), sx = std::sin(degrees[0] * kRadian);
  const float cy = std::cos(degrees[1] * kRadian), sy = std::sin(degrees[1] * kRadian);
  const float cz = std::cos(degrees[2] * kRadian), sz = std::sin(degrees[2] * kRadian);
  const Turn33 rx = {{{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}}};
  const Turn33 ry = {{{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}}};
  const Turn33 rz = {{{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}}};
  return TurnProduct(rz, TurnProduct(ry, rx));
}

}  // namespace

std::array<std::array<float, 3>, 3> CharacterModelBuilder::KeyTurn(const std::array<float, 3>& degrees) {
  return TurnOfDegrees(degrees);
}

std::array<float, 3> CharacterModelBuilder::HumanoidCoordAt(const std::string& part,
                                                            const std::vector<CharacterPartKey>& keys, uint32_t frame,
                                                            float scale) {
  std::vector<std::array<float, 3>> at(kHumanoidCount);
  std::vector<Turn33> turn(kHumanoidCount);
  for (size_t i = 0; i < kHumanoidCount; ++i) {
    const HumanoidPart& p = kHumanoid[i];
    std::array<float, 3> offset = {p.offset[0], p.offset[1], p.offset[2]};
    Turn33 own = TurnOfDegrees({0, 0, 0});
    for (const CharacterPartKey& key : keys)
      if (key.part == p.name && key.frame == frame) {
        for (int k = 0; k < 3; ++k) offset[k] += key.offset[k];
        own = TurnOfDegrees(key.turn);
      }
    const bool root = p.parent == 0xFFFF;
    const Turn33 parentTurn = root ? TurnOfDegrees({0, 0, 0}) : turn[p.parent];
    for (int r = 0; r < 3; ++r) {
      float v = root ? 0.0f : at[p.parent][r];
      for (int k = 0; k < 3; ++k) v += parentTurn[r][k] * offset[k] * scale;
      at[i][r] = v;
    }
    turn[i] = TurnProduct(parentTurn, own);
    if (part == p.name) return at[i];
  }
  return {0.0f, 0.0f, 0.0f};
}

namespace {

// The model flag of a skinned model: its vertices follow the clump's
// coordinates through the matrix palette.
constexpr uint16_t kHumanoidSkinnedFlag = 0x0002;

// A skinned, rounded body of part `part`'s box in one colour, lit: its
// vertices in the clump's rest space (`rest` holds every part's rest place),
// on the part's coordinate and, near a joint, partly on the one across it.
// `shape` widens (or narrows) the box about its part's coordinate and moves
// it, in the part's units, before the scale.
struct PartShape {
  float girth[3] = {1, 1, 1};
  float shift[3] = {0, 0, 0};
};
// How the look's build shapes part `part`'s box: the chest and shoulders
// across, the waist between them and the hips, the limbs' thickness, the
// head's size (the eyes staying on its face). The skeleton is left as it
// is, so the build changes what is drawn, never where a blow lands.
PartShape ShapeOf(size_t part, const CharacterLook& look) {
  PartShape shape;
  const std::string name = kHumanoid[part].name;
  auto across = [&](float x, float y) {
    shape.girth[0] = x;
    shape.girth[1] = y;
  };
  const float legs = (look.limbs + look.hips) / 2;
  if (name == "trall") {
    across(look.hips, (1 + look.hips) / 2);
  } else if (name == "spine") {
    across((look.hips + look.shoulders) / 2, (1 + look.shoulders) / 2);
  } else if (name == "spine1") {
    across(look.shoulders, (1 + look.shoulders) / 2);
  } else if (name == "neck" || name.find("arm") != std::string::npos) {
    across(look.limbs, look.limbs);
  } else if (name.find("hand") != std::string::npos) {
    across((1 + look.limbs) / 2, (1 + look.limbs) / 2);
  } else if (name.find("thigh") != std::string::npos || name.find("calf") != std::string::npos) {
    across(legs, legs);
  } else if (name == "head") {
    for (float& g : shape.girth) g = look.head;
  } else if (name.rfind("eyebone", 0) == 0) {
    // The eye's place on the head grown with it.
    const float* at = kHumanoid[part].offset;
    for (int k = 0; k < 3; ++k) shape.shift[k] = at[k] * (look.head - 1);
  }
  return shape;
}
// The rounded body of part `part`'s box: its vertices in the clump's rest
// space and its triangle strip (bands joined through repeated, empty
// triangles), with the box it fills.
struct SkinnedBoxMesh {
  std::vector<CharacterMeshVertex> vertices;
  std::vector<uint16_t> strip;
  float lo[3], hi[3];
};
SkinnedBoxMesh BuildSkinnedBoxMesh(uint32_t part, const std::vector<std::array<float, 3>>& rest, float scale,
                                   uint32_t colour, const PartShape& shape) {
  const HumanoidPart& p = kHumanoid[part];
  colour = GlareSafeColour(colour);
  SkinnedBoxMesh out;
  float* lo = out.lo;
  float* hi = out.hi;
  for (int k = 0; k < 3; ++k) {
    lo[k] = (p.boxMin[k] * shape.girth[k] + shape.shift[k]) * scale;
    hi[k] = (p.boxMax[k] * shape.girth[k] + shape.shift[k]) * scale;
  }
  // The joint faces along z: the one through the part's origin, shared with
  // a parent part (not the root on the floor), and the far one, shared with
  // the child part whose origin lies on it. Both faces of a joint sit on one
  // place at rest and take the same blend, so the joint stays closed.
  const bool jointed = p.parent != 0xFFFF && p.parent != 0;
  const int jointSide = p.boxMax[2] == 0.0f ? 1 : p.boxMin[2] == 0.0f ? 0 : -1;
  int farSide = -1;
  uint32_t child = 0;
  for (uint32_t c = 0; c < kHumanoidCount && jointSide >= 0; ++c) {
    const HumanoidPart& q = kHumanoid[c];
    if (q.parent != part || q.colour < 0 || q.offset[0] != 0.0f || q.offset[1] != 0.0f) continue;
    const float farZ = jointSide == 1 ? p.boxMin[2] : p.boxMax[2];
    if (q.offset[2] != farZ) continue;
    farSide = jointSide == 1 ? 0 : 1;
    child = c;
  }
  // A rounded body filling the box: rings of vertices along z, each a
  // rounded square of the box's width and depth, their size following a
  // superellipse from the box's lower end to its upper one, so that the
  // part is a smooth limb with rounded ends. Its normals are the surface's
  // own (near the gradient of |r|^4 + |u|^4 = 1), so the light shades it
  // smoothly. The part reaches a little past its box along z, so that the
  // parts of a joint overlap. Vertices near a joint's end take part of the
  // coordinate across it, all the more the nearer they lie, so that the
  // joint bends smoothly when the two parts move apart.
  constexpr int kRings = 10, kAround = 14;
  constexpr float kOverlap = 0.12f;
  const float cx = (lo[0] + hi[0]) / 2, cy = (lo[1] + hi[1]) / 2, cz = (lo[2] + hi[2]) / 2;
  const float hx = std::max((hi[0] - lo[0]) / 2, 0.5f), hy = std::max((hi[1] - lo[1]) / 2, 0.5f);
  const float hz = std::max((hi[2] - lo[2]) / 2 * (1.0f + kOverlap), 0.5f);
  // At a joint's end the part stays wide (a flat cap closes it), so that
  // the stretched joint between two parts is as thick as the limb.
  struct Ring {
    float u, size;
  };
  std::vector<Ring> rings;
  for (int ring = 0; ring <= kRings; ++ring) {
    const float u = -1.0f + 2.0f * static_cast<float>(ring) / kRings;  // -1 lower end, 1 upper end
    float size = std::pow(std::max(0.0f, 1.0f - std::pow(std::fabs(u), 4.0f)), 0.25f);
    const bool jointEnd =
        (ring == 0 && (jointSide == 0 || farSide == 0)) || (ring == kRings && (jointSide == 1 || farSide == 1));
    if (jointEnd) {
      size = 1.0f;
      if (ring == 0) rings.push_back({u, 0.0f});
    }
    rings.push_back({u, size});
    if (jointEnd && ring == kRings) rings.push_back({u, 0.0f});
  }
  for (const Ring& ring : rings) {
    const float u = ring.u, size = ring.size;
    // The share of the coordinate across the joint at this ring: a half at
    // the joint's end, none from a third of the part's length on.
    const float fromLower = (u + 1.0f) / 2.0f, fromUpper = (1.0f - u) / 2.0f;
    const float nearJoint = jointSide == 0 ? fromLower : jointSide == 1 ? fromUpper : 1.0f;
    const float nearChild = farSide == 0 ? fromLower : farSide == 1 ? fromUpper : 1.0f;
    const float parentShare = jointed ? 0.5f * std::clamp(1.0f - nearJoint * 3.0f, 0.0f, 1.0f) : 0.0f;
    const float childShare = farSide >= 0 ? 0.5f * std::clamp(1.0f - nearChild * 3.0f, 0.0f, 1.0f) : 0.0f;
    // The upper half a little lighter, so the part reads from above.
    const int lift = static_cast<int>(6.0f * (u + 1.0f));
    for (int k = 0; k <= kAround; ++k) {
      const float angle = 6.2831853f * static_cast<float>(k % kAround) / kAround;
      // A rounded square across: |x|^4 + |y|^4 = 1 (the normal's direction
      // its gradient), so the part fills its box's outline.
      const float ca = std::cos(angle), sa = std::sin(angle);
      const float c = (ca < 0 ? -1.0f : 1.0f) * std::sqrt(std::fabs(ca));
      const float sn = (sa < 0 ? -1.0f : 1.0f) * std::sqrt(std::fabs(sa));
      const float point[3] = {cx + hx * size * c, cy + hy * size * sn, cz + hz * u};
      float normal[3] = {size * size * size * c * c * c / hx, size * size * size * sn * sn * sn / hy,
                         (u < 0 ? -1.0f : 1.0f) * std::fabs(u * u * u) / hz};
      const float length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
      for (float& n : normal) n = length > 0.0f ? n / length : 0.0f;
      if (length <= 0.0f) normal[2] = u < 0 ? -1.0f : 1.0f;
      CharacterMeshVertex& v = out.vertices.emplace_back();
      v.colour = colour & 0xFFu;
      for (int shift : {24, 16, 8})
        v.colour |= static_cast<uint32_t>(std::min(255, static_cast<int>((colour >> shift) & 0xFF) + lift)) << shift;
      for (int a = 0; a < 3; ++a) v.position[a] = rest[part][a] + point[a];
      for (int a = 0; a < 3; ++a) v.normal[a] = normal[a];
      // One coordinate across a joint at the most: the nearer end's.
      const bool towardParent = parentShare >= childShare;
      const uint32_t other = towardParent ? (parentShare > 0.0f ? p.parent : 0u) : child;
      const float share = towardParent ? parentShare : childShare;
      v.bones = {part, other};
      v.weights = {1.0f - share, share};
    }
  }
  const int ringCount = static_cast<int>(rings.size());
  for (int ring = 0; ring + 1 < ringCount; ++ring) {
    if (!out.strip.empty()) {
      out.strip.push_back(out.strip.back());
      out.strip.push_back(static_cast<uint16_t>((ring + 1) * (kAround + 1)));
    }
    for (int k = 0; k <= kAround; ++k) {
      out.strip.push_back(static_cast<uint16_t>((ring + 1) * (kAround + 1) + k));
      out.strip.push_back(static_cast<uint16_t>(ring * (kAround + 1) + k));
    }
  }
  return out;
}

// `texel` -1: the box in its vertex colours; else the colour texture's
// texel it takes its colour from.
uint32_t AddSkinnedBoxModel(TgbinWriter& w, uint32_t material, const std::string& name, uint32_t part,
                            const std::vector<std::array<float, 3>>& rest, float scale, uint32_t colour,
                            const PartShape& shape, uint16_t cull, int texel = -1) {
  const SkinnedBoxMesh box = BuildSkinnedBoxMesh(part, rest, scale, colour, shape);
  const float* lo = box.lo;
  const float* hi = box.hi;
  ZodModel zod;
  zod.value14 = static_cast<uint16_t>(kHumanoidCount - 1);  // one bone per coordinate
  float radius = 1.0f;
  for (int k = 0; k < 3; ++k) radius = std::max(radius, std::max(std::fabs(lo[k]), std::fabs(hi[k])) * 1.8f);
  zod.sphere[3] = radius;
  ZodGroup& group = zod.groups.emplace_back();
  group.sphere[3] = radius;
  group.flags = 0x10;  // never culled by its rest place
  ZodMesh& mesh = group.meshes.emplace_back();
  // A coloured box: its colour and one texture coordinate (floats).
  mesh.uvCode = texel >= 0 ? 0x13 : 0x02;
  mesh.value34 = 4;  // skinned
  mesh.vertexCode = kLitSkinnedVertexCode;
  const uint32_t base = GlareSafeColour(colour);
  for (const CharacterMeshVertex& v : box.vertices) {
    // The vertex colour is the part's own colour (what a shader without the
    // colour texture draws); a coloured box's texture coordinate names its
    // texel across and carries down the lift of the upper half (what the
    // vertex adds to the part's colour, a share of full), which the body
    // shader adds to the texel.
    for (int shift : {24, 16, 8, 0}) ZodAppendU8(mesh.stream1, static_cast<uint8_t>(v.colour >> shift));
    if (texel >= 0) {
      int lift = 0;
      for (int shift : {24, 16, 8})
        lift = std::max(lift, static_cast<int>((v.colour >> shift) & 0xFF) - static_cast<int>((base >> shift) & 0xFF));
      ZodAppendF32(mesh.stream1, (static_cast<float>(texel) + 0.5f) / kColourTexels);
      ZodAppendF32(mesh.stream1, static_cast<float>(lift) / 255.0f);
    }
    for (int a = 0; a < 3; ++a) ZodAppendF32(mesh.stream2, v.position[a]);
    ZodAppendF32(mesh.stream2, 1.0f);
    for (int a = 0; a < 3; ++a) ZodAppendF32(mesh.stream2, v.normal[a]);
    ZodAppendF32(mesh.stream2, 0.0f);
    const uint32_t bones[4] = {v.bones[0], v.bones[1], 0u, 0u};
    const float weights[4] = {v.weights[0], v.weights[1], 0.0f, 0.0f};
    for (uint32_t bone : bones) ZodAppendU32(mesh.stream2, bone);
    for (float f : weights) ZodAppendF32(mesh.stream2, f);
  }
  mesh.vertexCount = static_cast<uint16_t>(box.vertices.size());
  mesh.indices = box.strip;
  ZodMaterial m;
  m.shaderId = texel >= 0 ? kBodyColourShader : kLitVertexColourShader;
  m.cull = cull;
  if (texel >= 0) {
    ZodTexture texture;
    texture.address[0] = texture.address[1] = texture.address[2] = kClampAddress;
    m.textures.push_back(texture);
  }
  mesh.materials.push_back(m);
  ModelPayload model;
  model.modelFlags = kHumanoidSkinnedFlag;
  model.drawKind = kOpaqueKind;
  model.drawFlags = 0x0004;
  for (int k = 0; k < 3; ++k) model.boxMin[k] = lo[k], model.boxMax[k] = hi[k];
  model.coord = part;
  model.zod = BuildZodBlock(zod, true);
  model.materials = {{w.LocalIndex(material)}};
  return w.AddChunk("zokxChunkModel", name, model.Bytes(kModelVersion), kModelVersion);
}

// The colour texture of variation `colour` of a model: its chunk's name
// (the number after "_#" is the variation, the id's sub-index that the
// model's pattern selects) and the path every variation's texture shares.
std::string ColourTextureName(const std::string& model, int32_t colour) {
  return model + "col_#" + std::to_string(colour);
}
std::string ColourTexturePath(const std::string& model) { return "data/spc/" + model + "col"; }

// A texture chunk of one row of texels 0xRRGGBBAA (four bytes a texel:
// blue, green, red, alpha).
std::vector<uint8_t> ColourTexturePayload(const std::vector<uint32_t>& texels) {
  ZotTexture t;
  t.width = kColourTexels;
  t.height = 1;
  t.format = 14;
  t.mips = 1;
  std::vector<uint8_t> level(size_t(kColourTexels) * 4, 0);
  for (size_t i = 0; i < texels.size() && i < kColourTexels; ++i) {
    const uint32_t c = texels[i];
    const uint8_t bgra[4] = {uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(c >> 24), uint8_t(c)};
    for (int b = 0; b < 4; ++b) level[i * 4 + b] = bgra[b];
  }
  t.levels = {level};
  std::vector<uint8_t> container = ZotNative(0, {t});
  zokxZotConvertToNative(container.data(), static_cast<uint32_t>(container.size()), false);
  return TextureChunkPayload(container, 0, kColourTexels, 1);
}

// The rest place of every part in the clump at the body's scale.
std::vector<std::array<float, 3>> RestPlaces(float scale) {
  std::vector<std::array<float, 3>> rest(kHumanoidCount, std::array<float, 3>{0, 0, 0});
  for (size_t i = 0; i < kHumanoidCount; ++i) {
    const HumanoidPart& p = kHumanoid[i];
    for (int k = 0; k < 3; ++k) rest[i][k] = (p.parent != 0xFFFF ? rest[p.parent][k] : 0.0f) + p.offset[k] * scale;
  }
  return rest;
}

// The round shadow a fighter casts on the ground: a flat disc of `radius`
// on the clump's root, drawn opaque (the stage's surfaces blend nothing
// over the floor) in the shaded ground's dark olive, darkest in the middle
// and lighter toward its rim, so that its edge stays soft against the
// grass.
constexpr uint8_t kShadowKind = 2;
uint32_t AddGroundShadowClump(TgbinWriter& w, const std::string& name, float radius) {
  const uint32_t root = w.AddChunk("zokxChunkCoord", name + "t0", CoordPayload().Bytes(kCoordVersion), kCoordVersion);
  MaterialPayload material;
  material.groups = {{}};
  const uint32_t mat = w.AddChunk("zokxChunkMaterial", name + "mat", material.Bytes(99), 99);
  ZodModel zod;
  zod.sphere[3] = radius;
  ZodGroup& group = zod.groups.emplace_back();
  group.sphere[3] = radius;
  ZodMesh& mesh = group.meshes.emplace_back();
  mesh.vertexCode = 0x04;
  mesh.uvCode = 0x02;
  // Rings from the middle out: their share of the radius and their colour.
  struct Ring {
    float share;
    uint32_t colour;
  };
  constexpr Ring kRings[] = {
      {0.0f, 0x141C12FFu}, {0.5f, 0x18221AFFu}, {0.78f, 0x22301EFFu}, {0.92f, 0x2E3E28FFu}, {1.0f, 0x384C30FFu}};
  constexpr int kAround = 24;
  for (const Ring& ring : kRings)
    for (int k = 0; k <= kAround; ++k) {
      const float angle = 6.2831853f * static_cast<float>(k % kAround) / kAround;
      ZodAppendF32(mesh.stream1, radius * ring.share * std::cos(angle));
      ZodAppendF32(mesh.stream1, radius * ring.share * std::sin(angle));
      ZodAppendF32(mesh.stream1, 0.0f);
      ZodAppendU32(mesh.stream1, 0);
      for (int shift : {24, 16, 8, 0}) ZodAppendU8(mesh.stream1, static_cast<uint8_t>(ring.colour >> shift));
    }
  constexpr int kRingCount = sizeof kRings / sizeof kRings[0];
  mesh.vertexCount = static_cast<uint16_t>(kRingCount * (kAround + 1));
  for (int ring = 0; ring + 1 < kRingCount; ++ring) {
    if (!mesh.indices.empty()) {
      mesh.indices.push_back(mesh.indices.back());
      mesh.indices.push_back(static_cast<uint16_t>(ring * (kAround + 1)));
    }
    for (int k = 0; k <= kAround; ++k) {
      mesh.indices.push_back(static_cast<uint16_t>(ring * (kAround + 1) + k));
      mesh.indices.push_back(static_cast<uint16_t>((ring + 1) * (kAround + 1) + k));
    }
  }
  ZodMaterial zodMaterial;
  zodMaterial.shaderId = kLitVertexColourShader;
  zodMaterial.cull = kBothSides;
  mesh.materials.push_back(zodMaterial);
  ModelPayload model;
  model.drawKind = kShadowKind;
  model.drawFlags = 0x0004;
  model.boxMin[0] = model.boxMin[1] = -radius, model.boxMin[2] = -1.0f;
  model.boxMax[0] = model.boxMax[1] = radius, model.boxMax[2] = 1.0f;
  model.coord = 0;
  model.zod = BuildZodBlock(zod, true);
  model.materials = {{w.LocalIndex(mat)}};
  const uint32_t disc = w.AddChunk("zokxChunkModel", name + "_disc", model.Bytes(kModelVersion), kModelVersion);
  ClumpPayload clump;
  clump.coords = {w.LocalIndex(root)};
  clump.parents = {0xFFFF};
  clump.groups = {{0.0f, {w.LocalIndex(disc)}}};
  return w.AddChunk("zokxChunkClump", name, clump.Bytes(kClumpVersion), kClumpVersion);
}

// A clump of one root coordinate "<name>t0" with one small model, declared
// at `path`.
void AddPartClump(TgbinWriter& w, const std::string& name, const std::string& path) {
  ClumpPayload clump;
  clump.coords.push_back(
      w.LocalIndex(w.AddChunk("zokxChunkCoord", name + "t0", CoordPayload().Bytes(kCoordVersion), kCoordVersion)));
  clump.parents = {0xFFFF};
  MaterialPayload material;
  material.groups = {{}};
  const uint32_t mat = w.AddChunk("zokxChunkMaterial", name + "mat", material.Bytes(99), 99);
  ClumpPayload::Group group;
  group.models = {w.LocalIndex(AddTriangleModel(w, mat, name + "_m", 0))};
  clump.groups = {group};
  w.AddChunk("zokxChunkClump", name, clump.Bytes(kClumpVersion), kClumpVersion, path);
}

}  // namespace

const std::vector<std::string>& CharacterModelBuilder::HumanoidPartNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const HumanoidPart& p : kHumanoid) out.push_back(p.name);
    return out;
  }();
  return names;
}

bool CharacterModelBuilder::HasPartModel(const std::string& part) const {
  if (!humanoid) return false;
  for (const HumanoidPart& p : kHumanoid)
    if (part == p.name) return p.colour >= 0;
  return false;
}

bool CharacterModelBuilder::HasPart(const std::string& part) const {
  const std::vector<std::string>& parts = Parts();
  if (std::find(parts.begin(), parts.end(), part) != parts.end()) return true;
  return std::find(extraParts.begin(), extraParts.end(), part) != extraParts.end();
}

CharacterModelBuilder::CharacterModelBuilder(std::string model) : model_(std::move(model)) {}

const std::vector<std::string>& CharacterModelBuilder::PartNames() {
  static const std::vector<std::string> names = {"t0", "trall", "spine1", "neck", "head", "l foot", "r foot"};
  return names;
}

std::string CharacterModelBuilder::CoordNameOf(const std::string& model, const std::string& part) const {
  return part == "t0" ? model + "t0" : model + "t0 " + part;
}

std::string CharacterModelBuilder::CoordName(const std::string& part) const { return CoordNameOf(model_, part); }

std::vector<uint8_t> CharacterModelBuilder::HumanoidBodyFile() const {
  TgbinWriter w;
  AddHumanoidBody(w, BodyName(), BodyPath(), {}, {}, nullptr, nullptr);
  AddGroundShadowClump(w, ShadowName(), kGroundShadowRadius * look.scale * std::max(look.shoulders, look.hips));
  // Each with its "_f" twin, which a body bound through its face file
  // attaches.
  std::vector<std::string> extraNames;
  for (const std::string& suffix : extraClumps) {
    extraNames.push_back(model_ + suffix);
    extraNames.push_back(model_ + suffix + "_f");
  }
  extraNames.insert(extraNames.end(), partClumps.begin(), partClumps.end());
  for (const std::string& name : extraNames) AddPartClump(w, name, BodyPath());
  return w.Write();
}

uint32_t CharacterModelBuilder::AddHumanoidBody(TgbinWriter& w, const std::string& clumpName, const std::string& path,
                                                const std::map<std::string, std::string>& modelNames,
                                                const std::map<std::string, std::string>& materialNames,
                                                std::vector<std::pair<std::string, uint32_t>>* coords,
                                                std::vector<std::pair<std::string, uint32_t>>* models) const {
  ClumpPayload clump;
  const float s = look.scale;
  for (const HumanoidPart& p : kHumanoid) {
    CoordPayload coord;
    for (int k = 0; k < 3; ++k) coord.translation[k] = p.offset[k] * s;
    const uint32_t entry = w.AddChunk("zokxChunkCoord", CoordName(p.name), coord.Bytes(kCoordVersion), kCoordVersion);
    if (coords != nullptr) coords->push_back({CoordName(p.name), entry});
    clump.coords.push_back(w.LocalIndex(entry));
    clump.parents.push_back(p.parent);
  }
  // The props' coordinates follow the body's.
  auto coordIndex = [&](const std::string& name) -> uint16_t {
    for (size_t i = 0; i < kHumanoidCount; ++i)
      if (name == kHumanoid[i].name) return static_cast<uint16_t>(i);
    for (size_t i = 0; i < props.size(); ++i)
      if (name == props[i].coord) return static_cast<uint16_t>(kHumanoidCount + i);
    return 0;
  };
  for (const Prop& prop : props) {
    CoordPayload coord;
    for (int k = 0; k < 3; ++k) coord.translation[k] = prop.offset[k] * s;
    const uint32_t entry = w.AddChunk("zokxChunkCoord", prop.coord, coord.Bytes(kCoordVersion), kCoordVersion);
    if (coords != nullptr) coords->push_back({prop.coord, entry});
    clump.coords.push_back(w.LocalIndex(entry));
    clump.parents.push_back(coordIndex(prop.parent));
  }
  MaterialPayload material;
  material.groups = {{}};
  const uint32_t mat = w.AddChunk("zokxChunkMaterial", model_ + "mat", material.Bytes(99), 99);
  // A coloured body's boxes share a material of their own that names the
  // colour texture (variation 0, the look's own colours).
  const bool coloured = colourCount > 0;
  MaterialPayload boxMaterial = material;
  uint32_t boxMat = mat;
  if (coloured) {
    // One colour texture a file, whichever of its clumps wears it.
    uint32_t texture = 0;
    if (!w.FindEntry("zokxChunkTexture", ColourTextureName(model_, 0), ColourTexturePath(model_), &texture))
      texture = w.AddChunk("zokxChunkTexture", ColourTextureName(model_, 0), ColourTexturePayload(ColourTexels(0)), 0,
                           ColourTexturePath(model_));
    boxMaterial.groups = {{w.LocalIndex(texture)}};
    boxMat = w.AddChunk("zokxChunkMaterial", model_ + "colmat", boxMaterial.Bytes(99), 99);
  }
  std::map<std::string, uint32_t> ownMaterials;
  for (const auto& [part, name] : materialNames)
    if (ownMaterials.find(name) == ownMaterials.end())
      ownMaterials[name] = w.AddChunk("zokxChunkMaterial", name, boxMaterial.Bytes(99), 99);
  const uint32_t colours[3] = {look.main, look.skin, look.dark};
  const std::vector<std::array<float, 3>> rest = RestPlaces(s);
  ClumpPayload::Group group;
  group.models.assign(kHumanoidCount, 0xFFFFFFFFu);
  for (size_t i = 0; i < kHumanoidCount; ++i) {
    const HumanoidPart& p = kHumanoid[i];
    if (p.colour < 0) continue;
    // The model takes its part's name: motion events find the striking
    // limb's model by the end of its name.
    const auto named = modelNames.find(p.name);
    const std::string name = named != modelNames.end() ? named->second : model_ + "_" + p.name;
    const auto own = materialNames.find(p.name);
    const uint32_t partMat = own != materialNames.end() ? ownMaterials[own->second] : boxMat;
    const uint32_t entry =
        AddSkinnedBoxModel(w, partMat, name, static_cast<uint32_t>(i), rest, s, colours[p.colour], ShapeOf(i, look),
                           oneSided ? kFrontSideOnly : kBothSides, coloured ? p.colour : -1);
    if (models != nullptr) models->push_back({name, entry});
    group.models[i] = w.LocalIndex(entry);
  }
  for (size_t i = 0; i < props.size(); ++i) {
    uint32_t model = 0xFFFFFFFFu;
    if (!props[i].model.empty()) {
      const uint32_t entry = AddTriangleModel(w, mat, props[i].model, static_cast<uint32_t>(kHumanoidCount + i));
      if (models != nullptr) models->push_back({props[i].model, entry});
      model = w.LocalIndex(entry);
    }
    group.models.push_back(model);
  }
  for (size_t b = 0; b < extraBoxes.size(); ++b) {
    const ExtraBox& box = extraBoxes[b];
    const int texel = kFirstExtraBoxTexel + static_cast<int>(b);
    for (size_t i = 0; i < kHumanoidCount; ++i) {
      if (box.part != kHumanoid[i].name || kHumanoid[i].colour < 0) continue;
      PartShape shape = ShapeOf(i, look);
      for (float& v : shape.shift) v /= kExtraBoxGrowth;
      const bool ownTexel = coloured && texel < kColourTexels;
      const uint32_t entry =
          AddSkinnedBoxModel(w, ownTexel ? boxMat : mat, box.name, static_cast<uint32_t>(i), rest, s * kExtraBoxGrowth,
                             box.colour, shape, oneSided ? kFrontSideOnly : kBothSides, ownTexel ? texel : -1);
      if (models != nullptr) models->push_back({box.name, entry});
      group.models.push_back(w.LocalIndex(entry));
      break;
    }
  }
  clump.groups = {group};
  return w.AddChunk("zokxChunkClump", clumpName, clump.Bytes(kClumpVersion), kClumpVersion, path);
}

uint32_t CharacterModelBuilder::ClothesColour(int32_t colour) const {
  if (colour <= 0) return look.main;
  const float r = static_cast<float>(look.main >> 24) / 255, g = static_cast<float>((look.main >> 16) & 0xFF) / 255,
              b = static_cast<float>((look.main >> 8) & 0xFF) / 255;
  const float hi = std::max({r, g, b}), lo = std::min({r, g, b}), span = hi - lo;
  float h = 0.0f;  // in turns
  if (span > 0.0f) {
    if (hi == r)
      h = std::fmod((g - b) / span / 6.0f + 1.0f, 1.0f);
    else if (hi == g)
      h = ((b - r) / span + 2.0f) / 6.0f;
    else
      h = ((r - g) / span + 4.0f) / 6.0f;
  }
  float sat = hi > 0.0f ? span / hi : 0.0f;
  float value = hi;
  // Variation 1 the opposite hue, 2 and 3 the quarters between; a pale or
  // grey look (no hue of its own to turn) takes red, blue and green, in a
  // middle light.
  static constexpr float kTurns[4] = {0.0f, 0.5f, 0.25f, 0.75f};
  static constexpr float kPaleHues[4] = {0.0f, 0.0f, 0.62f, 0.33f};
  const int32_t n = colour % 4;
  if (sat < 0.25f) {
    h = kPaleHues[n];
    sat = 0.6f;
    value = std::clamp(value, 0.4f, 0.8f);
  } else {
    h = std::fmod(h + kTurns[n], 1.0f);
    value = std::max(value, 0.35f);
  }
  // Colours of variations past the fourth grow darker each round of four.
  value *= std::pow(0.8f, static_cast<float>(colour / 4));
  const float c = value * sat, x = c * (1.0f - std::fabs(std::fmod(h * 6.0f, 2.0f) - 1.0f)), m = value - c;
  float rgb[3] = {0, 0, 0};
  switch (static_cast<int>(h * 6.0f) % 6) {
    case 0: rgb[0] = c, rgb[1] = x; break;
    case 1: rgb[0] = x, rgb[1] = c; break;
    case 2: rgb[1] = c, rgb[2] = x; break;
    case 3: rgb[1] = x, rgb[2] = c; break;
    case 4: rgb[0] = x, rgb[2] = c; break;
    default: rgb[0] = c, rgb[2] = x; break;
  }
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return byte(rgb[0] + m) << 24 | byte(rgb[1] + m) << 16 | byte(rgb[2] + m) << 8 | (look.main & 0xFF);
}

std::vector<uint32_t> CharacterModelBuilder::ColourTexels(int32_t colour) const {
  std::vector<uint32_t> texels(kColourTexels, 0xFFFFFFFFu);
  texels[0] = GlareSafeColour(ClothesColour(colour));
  texels[1] = GlareSafeColour(look.skin);
  texels[2] = GlareSafeColour(look.dark);
  for (size_t b = 0; b < extraBoxes.size() && kFirstExtraBoxTexel + b < kColourTexels; ++b)
    texels[kFirstExtraBoxTexel + b] = GlareSafeColour(extraBoxes[b].colour);
  return texels;
}

std::vector<uint8_t> CharacterModelBuilder::ColourFile(int32_t colour) const {
  TgbinWriter w;
  w.AddChunk("zokxChunkTexture", ColourTextureName(model_, firstColourNumber + colour),
             ColourTexturePayload(ColourTexels(colour)), 0, ColourTexturePath(model_));
  return w.Write();
}

CharacterMesh CharacterModelBuilder::HumanoidMesh() const {
  CharacterMesh mesh;
  const float s = look.scale;
  const uint32_t colours[3] = {look.main, look.skin, look.dark};
  const std::vector<std::array<float, 3>> rest = RestPlaces(s);
  auto append = [&mesh](const SkinnedBoxMesh& box) {
    const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), box.vertices.begin(), box.vertices.end());
    for (size_t i = 2; i < box.strip.size(); ++i) {
      const uint32_t a = box.strip[i - 2], b = box.strip[i - 1], c = box.strip[i];
      if (a == b || b == c || a == c) continue;
      mesh.triangles.push_back({first + a, first + b, first + c});
    }
  };
  for (size_t i = 0; i < kHumanoidCount; ++i)
    if (kHumanoid[i].colour >= 0)
      append(BuildSkinnedBoxMesh(static_cast<uint32_t>(i), rest, s, colours[kHumanoid[i].colour], ShapeOf(i, look)));
  for (const ExtraBox& box : extraBoxes) {
    for (size_t i = 0; i < kHumanoidCount; ++i) {
      if (box.part != kHumanoid[i].name || kHumanoid[i].colour < 0) continue;
      PartShape shape = ShapeOf(i, look);
      for (float& v : shape.shift) v /= kExtraBoxGrowth;
      append(BuildSkinnedBoxMesh(static_cast<uint32_t>(i), rest, s * kExtraBoxGrowth, box.colour, shape));
      break;
    }
  }
  return mesh;
}

std::vector<CharacterJoint> CharacterModelBuilder::HumanoidJoints() const {
  std::vector<CharacterJoint> joints;
  for (const HumanoidPart& p : kHumanoid) {
    CharacterJoint& j = joints.emplace_back();
    j.parent = p.parent;
    for (int k = 0; k < 3; ++k) j.offset[k] = p.offset[k] * look.scale;
  }
  return joints;
}

std::vector<uint8_t> CharacterModelBuilder::BodyFile(bool withDynamics) const {
  if (humanoid) return HumanoidBodyFile();
  TgbinWriter w;
  ClumpPayload clump;
  const std::vector<std::string>& parts = PartNames();
  for (size_t i = 0; i < parts.size(); ++i) {
    CoordPayload coord;
    for (int k = 0; k < 3; ++k) coord.translation[k] = kOffsets[i][k];
    clump.coords.push_back(
        w.LocalIndex(w.AddChunk("zokxChunkCoord", CoordName(parts[i]), coord.Bytes(kCoordVersion), kCoordVersion)));
    clump.parents.push_back(kParents[i]);
  }
  for (size_t e = 0; e < extraParts.size(); ++e) {
    const std::string& part = extraParts[e];
    CoordPayload coord;
    if (e < extraPartOffsets.size())
      for (int k = 0; k < 3; ++k) coord.translation[k] = extraPartOffsets[e][k];
    clump.coords.push_back(
        w.LocalIndex(w.AddChunk("zokxChunkCoord", CoordName(part), coord.Bytes(kCoordVersion), kCoordVersion)));
    clump.parents.push_back(0);
  }
  MaterialPayload material;
  material.groups = {{}};
  const uint32_t mat = w.AddChunk("zokxChunkMaterial", model_ + "mat", material.Bytes(99), 99);
  const uint32_t body = AddTriangleModel(w, mat, model_ + "_body", 2);
  const uint32_t head = AddTriangleModel(w, mat, model_ + headModel, 4);
  ClumpPayload::Group group;
  group.models.assign(parts.size() + extraParts.size(), 0xFFFFFFFFu);
  group.models[2] = w.LocalIndex(body);
  group.models[4] = w.LocalIndex(head);
  clump.groups = {group};
  const uint32_t clumpEntry =
      w.AddChunk("zokxChunkClump", BodyName(), clump.Bytes(kClumpVersion), kClumpVersion, BodyPath());
  if (withDynamics) {
    DynamicsPayload dynamics;
    dynamics.clump = w.LocalIndex(clumpEntry);
    dynamics.springs = {{1.0f, 1.0f, 0.0f, 1.0f, 3, 2}};  // neck and head
    w.AddChunk("zokxChunkDynamics", BodyName(), dynamics.Bytes(kDynamicsVersion), kDynamicsVersion);
  }
  return w.Write();
}

std::vector<uint8_t> CharacterModelBuilder::PartFile(const std::string& path, const std::vector<std::string>& clumps) {
  TgbinWriter w;
  for (const std::string& name : clumps) {
    ClumpPayload clump;
    clump.coords.push_back(
        w.LocalIndex(w.AddChunk("zokxChunkCoord", name + "t0", CoordPayload().Bytes(kCoordVersion), kCoordVersion)));
    clump.parents = {0xFFFF};
    w.AddChunk("zokxChunkClump", name, clump.Bytes(kClumpVersion), kClumpVersion, path);
  }
  return w.Write();
}

std::vector<uint8_t> CharacterModelBuilder::FaceFile() const {
  TgbinWriter w;
  ClumpPayload clump;
  for (const char* part : {"head", "kao"}) {
    clump.coords.push_back(w.LocalIndex(
        w.AddChunk("zokxChunkCoord", CoordName(part), CoordPayload().Bytes(kCoordVersion), kCoordVersion)));
  }
  clump.parents = {0xFFFF, 0};
  w.AddChunk("zokxChunkClump", FaceName(), clump.Bytes(kClumpVersion), kClumpVersion, FacePath());
  for (const std::string& part : partClumps) AddPartClump(w, part + "_f", FacePath());
  return w.Write();
}

std::vector<uint8_t> CharacterModelBuilder::MotionFile(const std::vector<CharacterMotion>& motions) const {
  TgbinWriter w;
  const std::string common = "1cmn" + model_.substr(model_.size() >= 4 ? 4 : model_.size());
  const std::vector<std::string>& parts = Parts();
  // One clump reference with its coordinate references per model, shared by
  // every motion of the file.
  std::map<std::string, AnmPayload::ClumpEntry> entries;
  auto entryOf = [&](const std::string& model, bool isCommon) -> const AnmPayload::ClumpEntry& {
    auto it = entries.find(model);
    if (it != entries.end()) return it->second;
    AnmPayload::ClumpEntry entry;
    entry.clump = w.LocalIndex(w.AddReference("zokxChunkClump", model + "bod1", isCommon ? std::string() : BodyPath()));
    for (const std::string& part : parts) {
      const std::string coord = CoordNameOf(model, part);
      entry.objects.push_back(w.AddExtraReference(coord, w.AddReference("zokxChunkCoord", coord)));
    }
    // The bound props' coordinates after the parts': a bound clump hides
    // the coordinates its motion leaves out (their scale 0).
    if (humanoid && !isCommon)
      for (const Prop& prop : props)
        if (prop.bound)
          entry.objects.push_back(w.AddExtraReference(prop.coord, w.AddReference("zokxChunkCoord", prop.coord)));
    // A bound clump shows only the models its entry attaches: every box of
    // the humanoid, found in the clump by the name its reference's path
    // holds.
    if (humanoid) {
      for (const HumanoidPart& p : kHumanoid) {
        if (p.colour < 0) continue;
        const std::string name = model + "_" + p.name;
        entry.attached.push_back(w.AddExtraReference(name, w.AddReference("zokxChunkModel", name, name)));
      }
      if (!isCommon)
        for (const ExtraBox& box : extraBoxes)
          entry.attached.push_back(w.AddExtraReference(box.name, w.AddReference("zokxChunkModel", box.name, box.name)));
    }
    return entries.emplace(model, entry).first->second;
  };
  // A companion humanoid's entry: its own clump reference and coordinates.
  std::map<std::string, AnmPayload::ClumpEntry> partners;
  auto partnerOf = [&](const CharacterMotion& m) -> const AnmPayload::ClumpEntry& {
    auto it = partners.find(m.partnerModel + m.partnerRef);
    if (it != partners.end()) return it->second;
    AnmPayload::ClumpEntry entry;
    entry.clump = w.LocalIndex(w.AddReference("zokxChunkClump", m.partnerModel + "bod1", m.partnerRef));
    for (const HumanoidPart& p : kHumanoid) {
      const std::string coord = CoordNameOf(m.partnerModel, p.name);
      entry.objects.push_back(w.AddExtraReference(coord, w.AddReference("zokxChunkCoord", coord)));
    }
    for (const HumanoidPart& p : kHumanoid) {
      if (p.colour < 0) continue;
      const std::string name = m.partnerModel + "_" + p.name;
      entry.attached.push_back(w.AddExtraReference(name, w.AddReference("zokxChunkModel", name, name)));
    }
    return partners.emplace(m.partnerModel + m.partnerRef, entry).first->second;
  };
  for (const CharacterMotion& m : motions) {
    const AnmPayload::ClumpEntry& entry = entryOf(m.common ? common : model_, m.common);
    for (const std::string& name : {m.name, m.name + "-r"}) {
      if (name != m.name && !m.reverse) continue;
      AnmPayload anm;
      anm.endFrame = m.endFrame;
      anm.flags = m.loop ? 1 : 0;
      anm.clumps.push_back(entry);
      if (m.light)
        anm.objects.push_back(
            w.LocalIndex(w.AddChunk("zokxChunkAmbient", name + "_amb", AmbientPayload(0.5f, 0.5f, 0.5f, 1.0f), 100)));
      for (size_t i = 0; i < parts.size(); ++i) {
        AnmPayload::Record record;
        record.clumpEntry = 0;
        record.object = static_cast<uint16_t>(i);
        record.kind = kCoordRecord;
        record.curves.push_back(AnmFloatCurve(3, 11, {1.0f}));
        if (humanoid) {
          // The part's keys over its rest place; unkeyed parts stay there.
          const HumanoidPart& rest = kHumanoid[i];
          std::vector<std::pair<uint32_t, std::vector<float>>> keys;
          const auto found = motionKeys.find(m.name);
          static const std::vector<CharacterPartKey> kNoKeys;
          for (const CharacterPartKey& key : found != motionKeys.end() ? found->second : kNoKeys) {
            if (key.part != parts[i]) continue;
            std::vector<float> at(3);
            for (int k = 0; k < 3; ++k) at[k] = (rest.offset[k] + key.offset[k]) * look.scale;
            keys.push_back({key.frame, at});
          }
          // A coordinate the motion binds takes its place from the motion:
          // the unkeyed ones hold their rest place.
          if (keys.empty() && m.keyedOnly) continue;
          if (keys.empty()) {
            std::vector<float> at(3);
            for (int k = 0; k < 3; ++k) at[k] = rest.offset[k] * look.scale;
            keys = {{0, at}, {m.endFrame, at}};
          }
          std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
          keys.push_back({0xFFFFFFFFu, keys.back().second});
          record.curves.push_back(AnmFrameCurve(0, 6, keys));
          record.curves.push_back(TurnCurve(parts[i], m.endFrame, found != motionKeys.end() ? found->second : kNoKeys));
        } else if (parts[i] == "spine1") {
          const float z = kOffsets[i][2];
          record.curves.push_back(
              AnmFrameCurve(0, 6, {{0, {0, 0, z}}, {m.endFrame, {m.spineX, 0, z}}, {0xFFFFFFFFu, {m.spineX, 0, z}}}));
        }
        anm.records.push_back(record);
      }
      // Each bound prop holds its place on its parent.
      if (humanoid && !m.common) {
        uint16_t object = static_cast<uint16_t>(parts.size());
        for (const Prop& prop : props) {
          if (!prop.bound) continue;
          AnmPayload::Record record;
          record.clumpEntry = 0;
          record.object = object++;
          record.kind = kCoordRecord;
          record.curves.push_back(AnmFloatCurve(3, 11, {1.0f}));
          std::vector<float> at(3);
          for (int k = 0; k < 3; ++k) at[k] = prop.offset[k] * look.scale;
          record.curves.push_back(AnmFrameCurve(0, 6, {{0, at}, {m.endFrame, at}, {0xFFFFFFFFu, at}}));
          anm.records.push_back(record);
        }
      }
      if (humanoid && !m.partnerModel.empty()) {
        anm.clumps.push_back(partnerOf(m));
        const auto found = motionKeys.find(m.name);
        static const std::vector<CharacterPartKey> kNoKeys;
        const std::vector<CharacterPartKey>& motionKeyList = found != motionKeys.end() ? found->second : kNoKeys;
        for (size_t i = 0; i < std::size(kHumanoid); ++i) {
          const HumanoidPart& rest = kHumanoid[i];
          AnmPayload::Record record;
          record.clumpEntry = 1;
          record.object = static_cast<uint16_t>(i);
          record.kind = kCoordRecord;
          record.curves.push_back(AnmFloatCurve(3, 11, {1.0f}));
          // The root stands at the partner's place; every part strikes the
          // body's keys at the partner's scale.
          auto at = [&](const std::array<float, 3>& key) {
            std::vector<float> v(3);
            for (int k = 0; k < 3; ++k)
              v[k] = (rest.offset[k] + key[k]) * m.partnerScale + (i == 0 ? m.partnerOffset[k] : 0.0f);
            return v;
          };
          std::vector<std::pair<uint32_t, std::vector<float>>> keys;
          for (const CharacterPartKey& key : motionKeyList)
            if (key.part == rest.name) keys.push_back({key.frame, at(key.offset)});
          if (keys.empty()) keys = {{0, at({0, 0, 0})}, {m.endFrame, at({0, 0, 0})}};
          std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
          keys.push_back({0xFFFFFFFFu, keys.back().second});
          record.curves.push_back(AnmFrameCurve(0, 6, keys));
          record.curves.push_back(TurnCurve(rest.name, m.endFrame, motionKeyList));
          anm.records.push_back(record);
        }
      }
      w.AddChunk("zokxChunkAnm", name, anm.Bytes(kAnmVersion), kAnmVersion);
    }
  }
  return w.Write();
}

}  // namespace testsupport
