#include "charactermodelbuilder.h"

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

}  // namespace

CharacterModelBuilder::CharacterModelBuilder(std::string model) : model_(std::move(model)) {}

const std::vector<std::string>& CharacterModelBuilder::PartNames() {
  static const std::vector<std::string> names = {"t0", "trall", "spine1", "neck", "head", "l foot", "r foot"};
  return names;
}

std::string CharacterModelBuilder::CoordNameOf(const std::string& model, const std::string& part) const {
  return part == "t0" ? model + "t0" : model + "t0 " + part;
}

std::string CharacterModelBuilder::CoordName(const std::string& part) const { return CoordNameOf(model_, part); }

std::vector<uint8_t> CharacterModelBuilder::BodyFile(bool withDynamics) const {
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
  const std::vector<std::string>& parts = PartNames();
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
    return entries.emplace(model, entry).first->second;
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
        if (parts[i] == "spine1") {
          const float z = kOffsets[i][2];
          record.curves.push_back(
              AnmFrameCurve(0, 6, {{0, {0, 0, z}}, {m.endFrame, {m.spineX, 0, z}}, {0xFFFFFFFFu, {m.spineX, 0, z}}}));
        }
        anm.records.push_back(record);
      }
      w.AddChunk("zokxChunkAnm", name, anm.Bytes(kAnmVersion), kAnmVersion);
    }
  }
  return w.Write();
}

}  // namespace testsupport
