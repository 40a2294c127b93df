#include "skillmodelbuilder.h"

#include <utility>

#include "anmchunkwriter.h"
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
constexpr uint16_t kCoordRecord = 1;
constexpr float kLinkLength = 10.0f;

// One triangle with its vertices at the origin: a model that binds and
// draws nothing visible.
std::vector<uint8_t> PlainTriangle() {
  ZodModel zod;
  ZodMesh& mesh = zod.groups.emplace_back().meshes.emplace_back();
  mesh.vertexCount = 3;
  mesh.stream1.assign(3 * 16, 0);
  mesh.indices = {0, 1, 2};
  mesh.materials.emplace_back();
  return BuildZodBlock(zod, true);
}

}  // namespace

SkillModelBuilder::SkillModelBuilder(std::string model) : model_(std::move(model)) {}

const std::vector<std::string>& SkillModelBuilder::Parts() {
  static const std::vector<std::string> parts = {"root", "arm1", "arm2", "tip"};
  return parts;
}

std::vector<uint8_t> SkillModelBuilder::File(const std::vector<SkillModelAnm>& anms) const {
  TgbinWriter w;
  const std::vector<std::string>& parts = Parts();
  ClumpPayload clump;
  std::vector<uint32_t> coords;
  for (size_t i = 0; i < parts.size(); ++i) {
    CoordPayload coord;
    if (i > 0) coord.translation[2] = kLinkLength;
    coords.push_back(w.AddChunk("zokxChunkCoord", CoordName(parts[i]), coord.Bytes(kCoordVersion), kCoordVersion));
    clump.coords.push_back(w.LocalIndex(coords.back()));
    clump.parents.push_back(i == 0 ? 0xFFFF : static_cast<uint16_t>(i - 1));
  }
  MaterialPayload material;
  material.groups = {{}};
  const uint32_t mat = w.AddChunk("zokxChunkMaterial", model_ + "mat", material.Bytes(99), 99);
  ModelPayload model;
  model.drawKind = 2;  // "OPAQUE"
  model.coord = 0;
  model.zod = modelBlock.empty() ? PlainTriangle() : modelBlock;
  model.materials = {{w.LocalIndex(mat)}};
  const uint32_t quad = w.AddChunk("zokxChunkModel", model_ + "_quad", model.Bytes(kModelVersion), kModelVersion);
  clump.groups = {{0.0f, {w.LocalIndex(quad)}}};
  clump.extraGroups = clump.groups;
  const uint32_t clumpEntry =
      w.AddChunk("zokxChunkClump", ClumpName(), clump.Bytes(kClumpVersion), kClumpVersion, Path());

  AnmPayload::ClumpEntry entry;
  entry.clump = w.LocalIndex(clumpEntry);
  for (size_t i = 0; i < parts.size(); ++i)
    entry.objects.push_back(w.AddExtraReference(CoordName(parts[i]), coords[i]));
  entry.attached.push_back(w.AddExtraReference(model_ + "_quad", quad));
  for (const SkillModelAnm& a : anms) {
    AnmPayload anm;
    anm.endFrame = a.endFrame;
    anm.flags = a.loop ? 1 : 0;
    anm.clumps.push_back(entry);
    if (a.light)
      anm.objects.push_back(
          w.LocalIndex(w.AddChunk("zokxChunkAmbient", a.name + "_amb", AmbientPayload(0.5f, 0.5f, 0.5f, 1.0f), 100)));
    // Each coordinate stays visible at its rest offset.
    for (size_t i = 0; i < parts.size(); ++i) {
      const float z = i > 0 ? kLinkLength : 0.0f;
      anm.records.push_back(
          {0,
           static_cast<uint16_t>(i),
           kCoordRecord,
           {AnmFloatCurve(3, 11, {1.0f}),
            AnmFrameCurve(0, 6, {{0, {0, 0, z}}, {a.endFrame, {0, 0, z}}, {0xFFFFFFFFu, {0, 0, z}}})}});
    }
    w.AddChunk("zokxChunkAnm", a.name, anm.Bytes(kAnmVersion), kAnmVersion);
  }
  return w.Write();
}

std::vector<uint8_t> SkillModelBuilder::CostumeFile(const std::string& code, const std::vector<std::string>& targets) {
  TgbinWriter w;
  const std::string path = "data/spc/" + code + "bod1.tgbin";
  for (const std::string& target : targets) {
    const std::string name = code + target;
    ClumpPayload clump;
    clump.coords.push_back(
        w.LocalIndex(w.AddChunk("zokxChunkCoord", name + "t0", CoordPayload().Bytes(kCoordVersion), kCoordVersion)));
    clump.parents = {0xFFFF};
    w.AddChunk("zokxChunkClump", name, clump.Bytes(kClumpVersion), kClumpVersion, path);
  }
  return w.Write();
}

}  // namespace testsupport
