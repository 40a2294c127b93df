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
constexpr uint8_t kOpaqueKind = 2;
// Skinned vertices with a four-float position and a four-float normal (the
// skinning turns both with the bones), then the four bones and weights.
constexpr uint8_t kLitSkinnedVertexCode = 0x11;
// A box's six faces, each with its own four corners (corner i of the box
// has x from bit 0, y from bit 1 and z from bit 2) in strip order, and the
// face's outward normal.
struct HumanoidBoxFace {
  uint8_t corners[4];
  float normal[3];
};
constexpr HumanoidBoxFace kHumanoidBoxFaces[6] = {
    {{0, 2, 4, 6}, {-1, 0, 0}}, {{1, 3, 5, 7}, {1, 0, 0}},  {{0, 1, 4, 5}, {0, -1, 0}},
    {{2, 3, 6, 7}, {0, 1, 0}},  {{0, 1, 2, 3}, {0, 0, -1}}, {{4, 5, 6, 7}, {0, 0, 1}},
};
// The model flag of a skinned model: its vertices follow the clump's
// coordinates through the matrix palette.
constexpr uint16_t kHumanoidSkinnedFlag = 0x0002;

// A skinned box of part `part` in one colour, lit: its corners in the
// clump's rest space (`rest` holds every part's rest place), each on the
// part's coordinate; the corners of a face at a joint are shared half and
// half with the coordinate across the joint, so that the joint stretches
// between the two parts when they move apart.
uint32_t AddSkinnedBoxModel(TgbinWriter& w, uint32_t material, const std::string& name, uint32_t part,
                            const std::vector<std::array<float, 3>>& rest, float scale, uint32_t colour) {
  const HumanoidPart& p = kHumanoid[part];
  float lo[3], hi[3];
  for (int k = 0; k < 3; ++k) lo[k] = p.boxMin[k] * scale, hi[k] = p.boxMax[k] * scale;
  ZodModel zod;
  zod.value14 = static_cast<uint16_t>(kHumanoidCount - 1);  // one bone per coordinate
  float radius = 1.0f;
  for (int k = 0; k < 3; ++k) radius = std::max(radius, std::max(std::fabs(lo[k]), std::fabs(hi[k])) * 1.8f);
  zod.sphere[3] = radius;
  ZodGroup& group = zod.groups.emplace_back();
  group.sphere[3] = radius;
  group.flags = 0x10;  // never culled by its rest place
  ZodMesh& mesh = group.meshes.emplace_back();
  mesh.uvCode = 0x02;
  mesh.value34 = 4;  // skinned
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
  // Four vertices a face, so that each face has its own normal; the faces
  // join in one strip through repeated (empty) triangles.
  mesh.vertexCode = kLitSkinnedVertexCode;
  for (const HumanoidBoxFace& face : kHumanoidBoxFaces) {
    const uint16_t first = static_cast<uint16_t>(mesh.vertexCount);
    if (!mesh.indices.empty()) {
      mesh.indices.push_back(mesh.indices.back());
      mesh.indices.push_back(first);
    }
    for (int k = 0; k < 4; ++k) {
      const int i = face.corners[k];
      const float corner[3] = {(i & 1) ? hi[0] : lo[0], (i & 2) ? hi[1] : lo[1], (i & 4) ? hi[2] : lo[2]};
      // The upper corners a little lighter, so the faces read apart.
      const int lift = (i & 4) ? 24 : 0;
      for (int shift : {24, 16, 8}) {
        const int c = std::min(255, static_cast<int>((colour >> shift) & 0xFF) + lift);
        ZodAppendU8(mesh.stream1, static_cast<uint8_t>(c));
      }
      ZodAppendU8(mesh.stream1, static_cast<uint8_t>(colour & 0xFF));
      for (int a = 0; a < 3; ++a) ZodAppendF32(mesh.stream2, rest[part][a] + corner[a]);
      ZodAppendF32(mesh.stream2, 1.0f);
      for (int a = 0; a < 3; ++a) ZodAppendF32(mesh.stream2, face.normal[a]);
      ZodAppendF32(mesh.stream2, 0.0f);
      const int side = (i & 4) != 0 ? 1 : 0;
      const bool atParent = jointed && side == jointSide;
      const bool atChild = side == farSide;
      const uint32_t other = atParent ? p.parent : atChild ? child : 0u;
      const float share = atParent || atChild ? 0.5f : 0.0f;
      const uint32_t bones[4] = {part, other, 0u, 0u};
      const float weights[4] = {1.0f - share, share, 0.0f, 0.0f};
      for (uint32_t b : bones) ZodAppendU32(mesh.stream2, b);
      for (float v : weights) ZodAppendF32(mesh.stream2, v);
      mesh.indices.push_back(static_cast<uint16_t>(first + k));
    }
    mesh.vertexCount = static_cast<uint16_t>(mesh.vertexCount + 4);
  }
  ZodMaterial m;
  m.shaderId = kLitVertexColourShader;
  m.cull = kBothSides;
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
  // Each with its "_f" twin, which a body bound through its face file
  // attaches.
  std::vector<std::string> extraNames;
  for (const std::string& suffix : extraClumps) {
    extraNames.push_back(model_ + suffix);
    extraNames.push_back(model_ + suffix + "_f");
  }
  for (const std::string& name : extraNames) {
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
    w.AddChunk("zokxChunkClump", name, clump.Bytes(kClumpVersion), kClumpVersion, BodyPath());
  }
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
  std::map<std::string, uint32_t> ownMaterials;
  for (const auto& [part, name] : materialNames)
    if (ownMaterials.find(name) == ownMaterials.end())
      ownMaterials[name] = w.AddChunk("zokxChunkMaterial", name, material.Bytes(99), 99);
  const uint32_t colours[3] = {look.main, look.skin, look.dark};
  // The rest place of every part in the clump.
  std::vector<std::array<float, 3>> rest(kHumanoidCount, std::array<float, 3>{0, 0, 0});
  for (size_t i = 0; i < kHumanoidCount; ++i) {
    const HumanoidPart& p = kHumanoid[i];
    for (int k = 0; k < 3; ++k) rest[i][k] = (p.parent != 0xFFFF ? rest[p.parent][k] : 0.0f) + p.offset[k] * s;
  }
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
    const uint32_t partMat = own != materialNames.end() ? ownMaterials[own->second] : mat;
    const uint32_t entry = AddSkinnedBoxModel(w, partMat, name, static_cast<uint32_t>(i), rest, s, colours[p.colour]);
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
  for (const ExtraBox& box : extraBoxes) {
    for (size_t i = 0; i < kHumanoidCount; ++i) {
      if (box.part != kHumanoid[i].name || kHumanoid[i].colour < 0) continue;
      const uint32_t entry =
          AddSkinnedBoxModel(w, mat, box.name, static_cast<uint32_t>(i), rest, s * kExtraBoxGrowth, box.colour);
      if (models != nullptr) models->push_back({box.name, entry});
      group.models.push_back(w.LocalIndex(entry));
      break;
    }
  }
  clump.groups = {group};
  return w.AddChunk("zokxChunkClump", clumpName, clump.Bytes(kClumpVersion), kClumpVersion, path);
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
          if (keys.empty()) {
            std::vector<float> at(3);
            for (int k = 0; k < 3; ++k) at[k] = rest.offset[k] * look.scale;
            keys = {{0, at}, {m.endFrame, at}};
          }
          std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
          keys.push_back({0xFFFFFFFFu, keys.back().second});
          record.curves.push_back(AnmFrameCurve(0, 6, keys));
        } else if (parts[i] == "spine1") {
          const float z = kOffsets[i][2];
          record.curves.push_back(
              AnmFrameCurve(0, 6, {{0, {0, 0, z}}, {m.endFrame, {m.spineX, 0, z}}, {0xFFFFFFFFu, {m.spineX, 0, z}}}));
        }
        anm.records.push_back(record);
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
          anm.records.push_back(record);
        }
      }
      w.AddChunk("zokxChunkAnm", name, anm.Bytes(kAnmVersion), kAnmVersion);
    }
  }
  return w.Write();
}

}  // namespace testsupport
