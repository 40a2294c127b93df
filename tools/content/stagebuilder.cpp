#include "stagebuilder.h"

#include <cstring>

#include "anmchunkwriter.h"
#include "materialchunkwriter.h"
#include "modelchunkwriter.h"
#include "scenechunkwriter.h"
#include "system/stage/kxstageid.h"
#include "system/stage/kxstageinfo.h"
#include "tgbinwriter.h"
#include "zodbuilder.h"

namespace testsupport {

namespace {

constexpr uint16_t kCoordVersion = 103;
constexpr uint16_t kClumpVersion = 115;
constexpr uint16_t kModelVersion = 118;
constexpr uint16_t kModelHitVersion = 122;
constexpr uint16_t kAnmVersion = 103;
// The fallback shader draws the vertex colours (no shader has this id).
constexpr uint32_t kUnloadedShaderId = 0xBAD;
constexpr uint16_t kNoCulling = 0x408;
constexpr uint8_t kOpaqueDrawKind = 2;

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put64(std::vector<uint8_t>& b, size_t at, int64_t v) {
  const uint64_t u = static_cast<uint64_t>(v);
  for (int i = 0; i < 8; ++i) b[at + i] = static_cast<uint8_t>(u >> (8 * i));
}
void PutF(std::vector<uint8_t>& b, size_t at, float f) {
  uint32_t w;
  std::memcpy(&w, &f, 4);
  Put32(b, at, w);
}

// Appends what the payload's offsets point at and writes the offsets.
class PayloadWriter {
 public:
  explicit PayloadWriter(size_t fixed) : bytes_(fixed, 0) {}
  std::vector<uint8_t>& Bytes() { return bytes_; }

  // A zero-terminated string; `field` gets its offset.
  void String(size_t field, const std::string& text) {
    const size_t at = bytes_.size();
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    bytes_.push_back(0);
    Align();
    Put64(bytes_, field, static_cast<int64_t>(at) - static_cast<int64_t>(field));
  }
  // `count` zeroed bytes; `field` gets their offset; returns their position.
  size_t Block(size_t field, size_t count) {
    const size_t at = bytes_.size();
    bytes_.resize(at + count, 0);
    Align();
    Put64(bytes_, field, static_cast<int64_t>(at) - static_cast<int64_t>(field));
    return at;
  }

 private:
  void Align() {
    while (bytes_.size() % 8 != 0) bytes_.push_back(0);
  }
  std::vector<uint8_t> bytes_;
};

std::vector<uint8_t> FloorZod(float half, uint32_t colour) {
  ZodModel model;
  model.sphere[3] = half * 1.5f;
  auto& group = model.groups.emplace_back();
  group.sphere[3] = half * 1.5f;
  ZodMesh& mesh = group.meshes.emplace_back();
  mesh.vertexCode = 0x04;
  mesh.uvCode = 0x02;
  const float corners[4][2] = {{-half, half}, {half, half}, {-half, -half}, {half, -half}};
  for (const auto& c : corners) {
    ZodAppendF32(mesh.stream1, c[0]);
    ZodAppendF32(mesh.stream1, c[1]);
    ZodAppendF32(mesh.stream1, 0.0f);
    ZodAppendU32(mesh.stream1, 0);
    for (int shift : {24, 16, 8, 0}) ZodAppendU8(mesh.stream1, static_cast<uint8_t>(colour >> shift));
  }
  mesh.vertexCount = 4;
  mesh.indices = {0, 1, 2, 3};
  ZodMaterial material;
  material.shaderId = kUnloadedShaderId;
  material.cull = kNoCulling;
  mesh.materials.push_back(material);
  return BuildZodBlock(model, true);
}

}  // namespace

std::vector<uint8_t> BuildStageInfoPayload(const std::vector<StageRecordDesc>& records) {
  PayloadWriter w(kStageInfoHeaderSize + kStageInfoRecordSize * records.size());
  std::vector<uint8_t>& b = w.Bytes();
  Put32(b, 4, static_cast<uint32_t>(records.size()));
  Put64(b, 8, static_cast<int64_t>(kStageInfoHeaderSize) - 8);
  for (size_t r = 0; r < records.size(); ++r) {
    const StageRecordDesc& d = records[r];
    const size_t at = StageInfoRecordAt(r);
    w.String(at, d.key);
    Put32(b, at + 8, static_cast<uint32_t>(d.files.size()));
    const size_t files = w.Block(at + 16, 8 * d.files.size());
    for (size_t i = 0; i < d.files.size(); ++i) w.String(files + 8 * i, d.files[i]);
    Put32(b, at + 24, static_cast<uint32_t>(d.placements.size()));
    const size_t placements = w.Block(at + 32, kStageInfoPlacementSize * d.placements.size());
    for (size_t i = 0; i < d.placements.size(); ++i) {
      const StagePlacementDesc& p = d.placements[i];
      const size_t pa = placements + kStageInfoPlacementSize * i;
      w.String(pa, p.file);
      w.String(pa + 8, p.name);
      w.String(pa + 16, p.coordFile);
      w.String(pa + 24, p.coordName);
      Put32(b, pa + 32, static_cast<uint32_t>(p.kind));
      PutF(b, pa + 36, p.speed);
      Put32(b, pa + 40, static_cast<uint32_t>(p.option));
      Put32(b, pa + 44, static_cast<uint32_t>(p.playMode));
      Put32(b, pa + 48, static_cast<uint32_t>(p.waitMin));
      Put32(b, pa + 52, static_cast<uint32_t>(p.waitMax));
    }
    for (int i = 0; i < 6; ++i) Put32(b, at + 40 + 4 * i, d.colours[i]);
    for (int i = 0; i < 3; ++i) PutF(b, at + 64 + 4 * i, d.direction[i]);
    Put32(b, at + 76, static_cast<uint32_t>(d.directionFlag));
    Put32(b, at + 80, d.colour6);
    for (int i = 0; i < 4; ++i) Put32(b, at + 84 + 4 * i, d.values0[i]);
    Put32(b, at + 100, d.colour7);
    for (int i = 0; i < 17; ++i) Put32(b, at + 104 + 4 * i, d.values1[i]);
  }
  return b;
}

std::vector<uint8_t> BuildStageInfoFile(const std::vector<StageRecordDesc>& records) {
  TgbinWriter w;
  w.AddBinaryChunk("stageInfo", BuildStageInfoPayload(records));
  return w.Write();
}

std::vector<uint8_t> BuildStageContainer(const StageContainerDesc& desc) {
  TgbinWriter w;
  for (const StageLocatorDesc& locator : desc.locators) {
    CoordPayload coord;
    for (int i = 0; i < 3; ++i) coord.translation[i] = locator.position[i];
    w.AddChunk("zokxChunkCoord", locator.name, coord.Bytes(kCoordVersion), kCoordVersion);
  }
  if (!desc.floorName.empty()) {
    MaterialPayload material;
    material.groups = {{}};
    const uint32_t mat = w.AddChunk("zokxChunkMaterial", desc.floorName + "_mat", material.Bytes(99), 99);
    const float h = desc.floorHalf;
    const uint32_t root =
        w.AddChunk("zokxChunkCoord", desc.floorName + "_root", CoordPayload().Bytes(kCoordVersion), kCoordVersion);
    ModelPayload model;
    model.drawKind = kOpaqueDrawKind;
    model.drawFlags = 0x0004;  // with its box
    model.boxMin[0] = -h, model.boxMin[1] = -h, model.boxMin[2] = -1.0f;
    model.boxMax[0] = h, model.boxMax[1] = h, model.boxMax[2] = 1.0f;
    model.coord = 0;
    model.zod = FloorZod(h, desc.floorColour);
    model.materials = {{w.LocalIndex(mat)}};
    const uint32_t floor =
        w.AddChunk("zokxChunkModel", desc.floorName + "_model", model.Bytes(kModelVersion), kModelVersion);
    ClumpPayload clump;
    clump.coords = {w.LocalIndex(root)};
    clump.parents = {0xFFFF};
    clump.groups = {{0.0f, {w.LocalIndex(floor)}}};
    w.AddChunk("zokxChunkClump", desc.floorName, clump.Bytes(kClumpVersion), kClumpVersion);
    ModelHitPayload hit;
    ModelHitPayload::Part part;
    part.attribute = 0x20000001u;  // solid floor
    part.triangles = {{-h, -h, 0, h, -h, 0, h, h, 0}, {-h, -h, 0, h, h, 0, -h, h, 0}};
    hit.parts.push_back(part);
    w.AddChunk("zokxChunkModelHit", desc.floorName, hit.Bytes(kModelHitVersion), kModelHitVersion);
  }
  if (!desc.animationName.empty()) {
    const std::string objectName = desc.animationName + "_obj";
    const uint32_t coord =
        w.AddChunk("zokxChunkCoord", objectName + "_root", CoordPayload().Bytes(kCoordVersion), kCoordVersion);
    ClumpPayload clump;
    clump.coords = {w.LocalIndex(coord)};
    clump.parents = {0xFFFF};
    const uint32_t object = w.AddChunk("zokxChunkClump", objectName, clump.Bytes(kClumpVersion), kClumpVersion);
    AnmPayload anm;
    anm.endFrame = desc.animationEndFrame;
    anm.flags = desc.animationLoops ? 1 : 0;
    anm.clumps.push_back({w.LocalIndex(object), {w.AddExtraReference(objectName + "_root", coord)}, {}});
    anm.records.push_back({0, 0, 1, {AnmFloatCurve(0, 5, {0, 0, 10})}});
    w.AddChunk("zokxChunkAnm", desc.animationName, anm.Bytes(kAnmVersion), kAnmVersion);
  }
  return w.Write();
}

StageContainerDesc ArenaContainerDesc() {
  StageContainerDesc d;
  d.floorName = kArenaFloor;
  d.floorColour = kArenaFloorColour;
  d.locators = {{"dmystart_1p", {-100.0f, 0.0f, 0.0f}},
                {"dmystart_2p", {100.0f, 0.0f, 0.0f}},
                {"dmysafe_high00", {0.0f, 300.0f, 0.0f}},
                {"dmyenddemo", {0.0f, 0.0f, 0.0f}}};
  return d;
}

StageRecordDesc ArenaRecord() {
  StageRecordDesc r;
  r.key = kArenaStageKey;
  r.files = {kArenaPath};
  StagePlacementDesc floor;
  floor.file = kArenaPath;
  floor.name = kArenaFloor;
  floor.kind = 0;
  floor.option = 0;  // with collision
  r.placements = {floor};
  for (uint32_t& c : r.colours) c = 0xFFFFFFFFu;
  return r;
}

std::vector<GameDataFile> BuildArenaStageFiles() {
  std::vector<StageRecordDesc> records;
  for (int32_t i = 0; i < kStageIndexCount; ++i) {
    StageRecordDesc r = ArenaRecord();
    r.key = kxStageKeyOfIndex(i);
    records.push_back(r);
  }
  const std::vector<uint8_t> table = BuildStageInfoFile(records);
  std::vector<GameDataFile> files;
  for (const std::string& path : ExpandGameDataPath(kxStageInfo::kPath)) files.push_back({path, table});
  files.push_back({kArenaPath, BuildStageContainer(ArenaContainerDesc())});
  return files;
}

}  // namespace testsupport
