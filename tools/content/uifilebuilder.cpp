#include "uifilebuilder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "anmchunkwriter.h"
#include "materialchunkwriter.h"
#include "modelchunkwriter.h"
#include "renderbridge/zokxzotformat.h"
#include "scenechunkwriter.h"
#include "zodbuilder.h"
#include "zotbuilder.h"

namespace testsupport {

namespace {

// A rectangle (a strip of two triangles) filling the box in its colour; the box is
// also what the element tests measure. The bounding sphere encloses the
// rectangle: the draw culls a model by it, so a rectangle far from its
// coord's origin must not be dropped when that origin leaves the screen.
std::vector<uint8_t> RectangleZod(const UiFileBuilder::Box& box) {
  ZodModel model;
  const float half[3] = {(box.max[0] - box.min[0]) / 2, (box.max[1] - box.min[1]) / 2, (box.max[2] - box.min[2]) / 2};
  for (int i = 0; i < 3; ++i) model.sphere[i] = box.min[i] + half[i];
  model.sphere[3] = std::max(1.0f, std::sqrt(half[0] * half[0] + half[1] * half[1] + half[2] * half[2]));
  auto& group = model.groups.emplace_back();
  for (int i = 0; i < 4; ++i) group.sphere[i] = model.sphere[i];
  ZodMesh& mesh = group.meshes.emplace_back();
  mesh.vertexCode = 0x04;
  mesh.uvCode = 0x02;
  const float corners[4][2] = {
      {box.min[0], box.min[1]}, {box.max[0], box.min[1]}, {box.min[0], box.max[1]}, {box.max[0], box.max[1]}};
  const uint32_t c = box.colour;
  for (const auto& corner : corners) {
    ZodAppendF32(mesh.stream1, corner[0]);
    ZodAppendF32(mesh.stream1, corner[1]);
    ZodAppendF32(mesh.stream1, box.min[2]);
    ZodAppendU32(mesh.stream1, 0);
    for (uint8_t b : {uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)}) ZodAppendU8(mesh.stream1, b);
  }
  mesh.vertexCount = 4;
  mesh.indices = {0, 1, 2, 3};  // one strip
  mesh.materials.push_back(ZodMaterial{});
  return BuildZodBlock(model, true);
}

}  // namespace

uint32_t UiFileBuilder::AddClump(const std::string& name, const std::vector<Coord>& coords, const Box* box,
                                 uint32_t modelCoord) {
  if (box == nullptr) return AddClumpWithModels(name, coords, {});
  return AddClumpWithModels(name, coords, {{name + "_model", modelCoord, *box}});
}

uint32_t UiFileBuilder::AddClumpWithModels(const std::string& name, const std::vector<Coord>& coords,
                                           const std::vector<Part>& models) {
  ClumpPayload clump;
  std::vector<std::pair<uint32_t, std::string>> entries;
  for (const Coord& c : coords) {
    CoordPayload coord;
    for (int i = 0; i < 3; ++i) coord.translation[i] = c.translation[i];
    const uint32_t entry = w_.AddChunk("zokxChunkCoord", c.name, coord.Bytes(103), 103, path_);
    entries.emplace_back(entry, c.name);
    clump.coords.push_back(w_.LocalIndex(entry));
    clump.parents.push_back(c.parent);
  }
  if (!models.empty()) {
    std::vector<uint32_t> slots(coords.size(), 0xFFFFFFFFu);
    std::vector<size_t> owner(coords.size(), 0);
    for (size_t n = 0; n < models.size(); ++n) {
      const Part& part = models[n];
      ModelPayload model;
      model.drawFlags = 0x0004;
      model.coord = part.coord;
      for (int i = 0; i < 3; ++i) {
        model.boxMin[i] = part.box.min[i];
        model.boxMax[i] = part.box.max[i];
        // The clump's bounds cover every piece, offsets of the coords aside.
        clump.boundsMin[i] = n == 0 ? part.box.min[i] : std::min(clump.boundsMin[i], part.box.min[i]);
        clump.boundsMax[i] = n == 0 ? part.box.max[i] : std::max(clump.boundsMax[i], part.box.max[i]);
      }
      model.zod = RectangleZod(part.box);
      MaterialPayload material;
      material.groups = {{}};
      model.materials = {
          {w_.LocalIndex(w_.AddChunk("zokxChunkMaterial", part.name + "_material", material.Bytes(99), 99, path_))}};
      // A clump holds one model per coord: a second one on the same coord
      // would silently replace the first.
      if (part.coord < slots.size() && slots[part.coord] != 0xFFFFFFFFu)
        throw std::logic_error("clump " + name + ": model " + part.name + " and model " +
                               models[owner[part.coord]].name + " share coord " + std::to_string(part.coord));
      const uint32_t m = w_.AddChunk("zokxChunkModel", part.name, model.Bytes(118), 118, path_);
      if (part.coord < slots.size()) {
        slots[part.coord] = w_.LocalIndex(m);
        owner[part.coord] = n;
      }
    }
    clump.groups = {{0.0f, slots}};
    clump.flags |= 2;  // the bounds are written
  }
  const uint32_t entry = w_.AddChunk("zokxChunkClump", name, clump.Bytes(115), 115, path_);
  coordsOfClump_[entry] = entries;
  return entry;
}

void UiFileBuilder::AddAnm(const std::string& name, const std::vector<uint32_t>& clumps, uint32_t endTime, bool loop) {
  AddAnm(name, clumps, endTime, loop, {});
}

void UiFileBuilder::AddAnm(const std::string& name, const std::vector<uint32_t>& clumps, uint32_t endTime, bool loop,
                           const std::vector<CoordCurves>& curves) {
  AnmPayload anm;
  anm.endFrame = endTime;
  anm.flags = loop ? 1 : 0;
  for (uint32_t clump : clumps) {
    AnmPayload::ClumpEntry e;
    e.clump = w_.LocalIndex(clump);
    for (const auto& [entry, coordName] : coordsOfClump_[clump])
      e.objects.push_back(w_.AddExtraReference(coordName, entry));
    anm.clumps.push_back(e);
  }
  for (const CoordCurves& c : curves) anm.records.push_back({c.clump, c.coord, 1, c.curves});
  w_.AddChunk("zokxChunkAnm", name, anm.Bytes(103), 103, path_);
}

void UiFileBuilder::AddTexture(const std::string& name, uint16_t width, uint16_t height,
                               const std::vector<uint32_t>& texels) {
  // Format 14 stores four bytes a texel: blue, green, red, alpha.
  ZotTexture t;
  t.width = width;
  t.height = height;
  t.format = 14;
  t.mips = 1;
  std::vector<uint8_t> level(size_t(width) * height * 4, 0);
  for (size_t i = 0; i < texels.size() && i < size_t(width) * height; ++i) {
    const uint32_t c = texels[i];
    const uint8_t bgra[4] = {uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(c >> 24), uint8_t(c)};
    for (int b = 0; b < 4; ++b) level[i * 4 + b] = bgra[b];
  }
  t.levels = {level};
  // Built in the machine's order, then turned into the file's order.
  std::vector<uint8_t> container = ZotNative(0, {t});
  zokxZotConvertToNative(container.data(), static_cast<uint32_t>(container.size()), false);
  w_.AddChunk("zokxChunkTexture", name, TextureChunkPayload(container, 0, width, height), 0, path_);
}

void AddUiFrameAnm(UiFileBuilder& b, const std::string& name, std::vector<UiFileBuilder::Coord> coords,
                   const std::vector<UiFileBuilder::Box>& frames) {
  constexpr uint32_t kHoldToEnd = 0xFFFFFFFFu;
  const uint32_t first = static_cast<uint32_t>(coords.size());
  const uint32_t count = static_cast<uint32_t>(frames.size());
  std::vector<UiFileBuilder::Part> models;
  for (uint32_t n = 0; n < count; ++n) {
    coords.push_back({name + "_f" + std::to_string(n), 0});
    models.push_back({name + "_f" + std::to_string(n) + "_model", first + n, frames[n]});
  }
  const uint32_t clump = b.AddClumpWithModels(name, coords, models);
  const std::vector<float> off{0, 0, 1}, on{1, 1, 1};
  std::vector<UiFileBuilder::CoordCurves> curves;
  for (uint32_t n = 0; n < count; ++n) {
    std::vector<std::pair<uint32_t, std::vector<float>>> keys;
    if (n > 0) {
      keys.push_back({0, off});
      keys.push_back({n * 100 - 1, off});
    }
    keys.push_back({n * 100, on});
    if (n + 1 < count) {
      keys.push_back({n * 100 + 99, on});
      keys.push_back({n * 100 + 100, off});
    }
    keys.push_back({kHoldToEnd, keys.back().second});
    curves.push_back({0, static_cast<uint16_t>(first + n), {AnmFrameCurve(2, 6, keys)}});
  }
  b.AddAnm(name, {clump}, count > 1 ? (count - 1) * 100 : 100, false, curves);
}

}  // namespace testsupport
