#include "stagebuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "anmchunkwriter.h"
#include "lebytes.h"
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
constexpr uint16_t kCameraVersion = 114;
// The material pack's lit vertex-colour shader: the quads carry no normal,
// so they take the stage's ambient light (and draw as the fallback shader
// does where the pack is not loaded).
constexpr uint32_t kStageQuadShaderId = 0xE001;
constexpr uint16_t kNoCulling = 0x408;
constexpr uint8_t kOpaqueDrawKind = 2;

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
    PutLe64(bytes_, field, static_cast<int64_t>(at) - static_cast<int64_t>(field));
  }
  // `count` zeroed bytes; `field` gets their offset; returns their position.
  size_t Block(size_t field, size_t count) {
    const size_t at = bytes_.size();
    bytes_.resize(at + count, 0);
    Align();
    PutLe64(bytes_, field, static_cast<int64_t>(at) - static_cast<int64_t>(field));
    return at;
  }

 private:
  void Align() {
    while (bytes_.size() % 8 != 0) bytes_.push_back(0);
  }
  std::vector<uint8_t> bytes_;
};

// One triangle strip over `points` (x, y, z each) in one colour, drawn from
// both sides.
std::vector<uint8_t> StripZod(const std::vector<float>& points, float radius, uint32_t colour) {
  ZodModel model;
  model.sphere[3] = radius;
  auto& group = model.groups.emplace_back();
  group.sphere[3] = radius;
  ZodMesh& mesh = group.meshes.emplace_back();
  mesh.vertexCode = 0x04;
  mesh.uvCode = 0x02;
  const size_t count = points.size() / 3;
  for (size_t i = 0; i < count; ++i) {
    for (size_t k = 0; k < 3; ++k) ZodAppendF32(mesh.stream1, points[3 * i + k]);
    ZodAppendU32(mesh.stream1, 0);
    for (int shift : {24, 16, 8, 0}) ZodAppendU8(mesh.stream1, static_cast<uint8_t>(colour >> shift));
    mesh.indices.push_back(static_cast<uint16_t>(i));
  }
  mesh.vertexCount = static_cast<uint16_t>(count);
  ZodMaterial material;
  material.shaderId = kStageQuadShaderId;
  material.cull = kNoCulling;
  mesh.materials.push_back(material);
  return BuildZodBlock(model, true);
}

// A mesh of separate triangle strips, each vertex in its own colour
// (0xRRGGBBAA), drawn from both sides; the strips join through repeated
// indices. The lit stage shader finds no normal on them, so they take the
// stage's ambient light.
struct ColouredStrips {
  std::vector<float> points;  // x, y, z of each vertex
  std::vector<uint32_t> colours;
  std::vector<uint16_t> indices;
  // Appends a strip over the vertices `first` .. `first + count - 1`.
  void Strip(uint16_t first, uint16_t count) {
    if (!indices.empty()) {
      indices.push_back(indices.back());
      indices.push_back(first);
    }
    for (uint16_t i = 0; i < count; ++i) indices.push_back(static_cast<uint16_t>(first + i));
  }
  uint16_t Vertex(float x, float y, float z, uint32_t colour) {
    points.insert(points.end(), {x, y, z});
    colours.push_back(colour);
    return static_cast<uint16_t>(colours.size() - 1);
  }
  // A quad over four corners in strip order, each corner its colour.
  void Quad(const float c[4][3], const uint32_t colour[4]) {
    uint16_t first = 0;
    for (int i = 0; i < 4; ++i) {
      const uint16_t v = Vertex(c[i][0], c[i][1], c[i][2], colour[i]);
      if (i == 0) first = v;
    }
    Strip(first, 4);
  }
};

std::vector<uint8_t> ColouredStripsZod(const ColouredStrips& s, float radius) {
  ZodModel model;
  model.sphere[3] = radius;
  auto& group = model.groups.emplace_back();
  group.sphere[3] = radius;
  ZodMesh& mesh = group.meshes.emplace_back();
  mesh.vertexCode = 0x04;
  mesh.uvCode = 0x02;
  for (size_t i = 0; i < s.colours.size(); ++i) {
    for (size_t k = 0; k < 3; ++k) ZodAppendF32(mesh.stream1, s.points[3 * i + k]);
    ZodAppendU32(mesh.stream1, 0);
    for (int shift : {24, 16, 8, 0}) ZodAppendU8(mesh.stream1, static_cast<uint8_t>(s.colours[i] >> shift));
  }
  mesh.indices = s.indices;
  mesh.vertexCount = static_cast<uint16_t>(s.colours.size());
  ZodMaterial material;
  material.shaderId = kStageQuadShaderId;
  material.cull = kNoCulling;
  mesh.materials.push_back(material);
  return BuildZodBlock(model, true);
}

// A deterministic value in 0..1 for a lattice point and a seed.
float LatticeValue(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^ seed * 83492791u;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// Smooth value noise over cells of `cell` units.
float SmoothNoise(float x, float y, float cell, uint32_t seed) {
  const float fx = x / cell, fy = y / cell;
  const int32_t ix = static_cast<int32_t>(std::floor(fx)), iy = static_cast<int32_t>(std::floor(fy));
  const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float a = LatticeValue(ix, iy, seed), b = LatticeValue(ix + 1, iy, seed);
  const float c = LatticeValue(ix, iy + 1, seed), d = LatticeValue(ix + 1, iy + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// `colour` (0xRRGGBBAA) with each channel times `k`, clamped.
uint32_t Shade(uint32_t colour, float k) {
  uint32_t out = colour & 0xFFu;
  for (int shift : {24, 16, 8}) {
    const float c = static_cast<float>((colour >> shift) & 0xFF) * k;
    out |= static_cast<uint32_t>(std::clamp(c, 0.0f, 255.0f)) << shift;
  }
  return out;
}

// The two colours mixed, `t` of the second.
uint32_t Mix(uint32_t a, uint32_t b, float t) {
  uint32_t out = 0;
  for (int shift : {24, 16, 8, 0}) {
    const float x = static_cast<float>((a >> shift) & 0xFF), y = static_cast<float>((b >> shift) & 0xFF);
    out |= static_cast<uint32_t>(std::clamp(x + (y - x) * t, 0.0f, 255.0f)) << shift;
  }
  return out;
}

// The floor's ground: a grid of `cell` units over the square of 2 x half,
// its colour mottled by two scales of noise (patches a few steps across and
// tufts about a foot long), and a paved band of square stones along the
// fighters' line (the x axis), each stone its own shade with a darker joint
// around it, lying 0.5 above the ground.
ColouredStrips GroundStrips(float half, uint32_t colour) {
  ColouredStrips s;
  constexpr float kCell = 25.0f;
  const int32_t n = static_cast<int32_t>(2 * half / kCell);
  for (int32_t row = 0; row < n; ++row) {
    const uint16_t first = static_cast<uint16_t>(s.colours.size());
    for (int32_t col = 0; col <= n; ++col)
      for (int32_t r = row + 1; r >= row; --r) {
        const float x = -half + kCell * static_cast<float>(col), y = -half + kCell * static_cast<float>(r);
        const float patch = SmoothNoise(x, y, 160.0f, 1), tuft = LatticeValue(col, r, 2);
        const uint32_t c = Mix(Shade(colour, 0.8f + 0.4f * patch), Shade(colour, 0.7f + 0.6f * tuft), 0.45f);
        s.Vertex(x, y, 0.0f, c);
      }
    s.Strip(first, static_cast<uint16_t>(2 * (n + 1)));
  }
  return s;
}

void AddPavedBand(ColouredStrips& s, float half, float width, uint32_t stone) {
  constexpr float kStone = 60.0f, kJoint = 4.0f;
  const int32_t along = static_cast<int32_t>(2 * half / kStone), across = static_cast<int32_t>(width / kStone);
  for (int32_t i = 0; i < along; ++i)
    for (int32_t j = 0; j < across; ++j) {
      // Every other row of stones is laid half a stone along.
      const float x0 = -half + kStone * (static_cast<float>(i) + ((j & 1) ? 0.5f : 0.0f)) + kJoint;
      const float y0 = -width / 2 + kStone * static_cast<float>(j) + kJoint;
      const float x1 = std::min(x0 + kStone - 2 * kJoint, half), y1 = y0 + kStone - 2 * kJoint;
      if (x1 <= x0) continue;
      const float k = 0.8f + 0.2f * LatticeValue(i, j, 3);
      const float c[4][3] = {{x0, y1, 0.5f}, {x1, y1, 0.5f}, {x0, y0, 0.5f}, {x1, y0, 0.5f}};
      // The far corners lighter, the near ones darker: each stone reads as
      // a slab with its own edge.
      const uint32_t shade[4] = {Shade(stone, k * 1.08f), Shade(stone, k * 1.0f), Shade(stone, k * 0.94f),
                                 Shade(stone, k * 0.86f)};
      s.Quad(c, shade);
    }
}

// The backdrop: a ring of upright panels `radius` from the centre, the sky
// graded from its horizon colour up to its zenith colour with pale clouds
// drifting across, and in front of it a skyline of hills on the ring's foot.
ColouredStrips BackdropStrips(float radius, float height, uint32_t horizon, uint32_t zenith, uint32_t cloud,
                              uint32_t hills) {
  ColouredStrips s;
  constexpr int32_t kAround = 96, kUp = 12;
  for (int32_t a = 0; a < kAround; ++a) {
    const uint16_t first = static_cast<uint16_t>(s.colours.size());
    for (int32_t u = 0; u <= kUp; ++u)
      for (int32_t k = a; k <= a + 1; ++k) {
        const float angle = 6.2831853f * static_cast<float>(k % kAround) / kAround;
        const float t = static_cast<float>(u) / kUp;
        const float z = height * t;
        const float cover =
            std::clamp((SmoothNoise(static_cast<float>(k % kAround) * 40.0f, z, 260.0f, 5) - 0.55f) * 3.0f, 0.0f,
                       1.0f) *
            (t > 0.2f && t < 0.85f ? 1.0f : 0.0f);
        const uint32_t sky = Mix(Mix(horizon, zenith, std::sqrt(t)), cloud, cover * 0.85f);
        s.Vertex(radius * std::cos(angle), radius * std::sin(angle), z, sky);
      }
    s.Strip(first, static_cast<uint16_t>(2 * (kUp + 1)));
  }
  // The land from the floor out to the hills, a little below the floor.
  const float r = radius * 0.96f;
  const float land[4][3] = {{-r, r, -1.0f}, {r, r, -1.0f}, {-r, -r, -1.0f}, {r, -r, -1.0f}};
  const uint32_t landColour[4] = {Shade(hills, 0.8f), Shade(hills, 0.8f), Shade(hills, 0.9f), Shade(hills, 0.9f)};
  s.Quad(land, landColour);
  // The hills: a band of peaks a little inside the sky, darker at their
  // foot.
  const uint16_t first = static_cast<uint16_t>(s.colours.size());
  for (int32_t a = 0; a <= kAround; ++a) {
    const float angle = 6.2831853f * static_cast<float>(a % kAround) / kAround;
    const float top = height * (0.08f + 0.14f * SmoothNoise(static_cast<float>(a % kAround) * 40.0f, 0.0f, 200.0f, 7));
    s.Vertex(r * std::cos(angle), r * std::sin(angle), top, hills);
    s.Vertex(r * std::cos(angle), r * std::sin(angle), -1.0f, Shade(hills, 0.7f));
  }
  s.Strip(first, static_cast<uint16_t>(2 * (kAround + 1)));
  return s;
}

// A square pillar of `half` across and `height` high standing at (x, y),
// with a wider cap: its faces shaded apart as the light from above and the
// front would shade them.
void AddPillar(ColouredStrips& s, float x, float y, float half, float height, uint32_t colour) {
  auto box = [&](float h, float z0, float z1) {
    const float x0 = x - h, x1 = x + h, y0 = y - h, y1 = y + h;
    const float faces[5][4][3] = {
        {{x0, y0, z1}, {x1, y0, z1}, {x0, y0, z0}, {x1, y0, z0}},  // facing the fighters (-y)
        {{x1, y0, z1}, {x1, y1, z1}, {x1, y0, z0}, {x1, y1, z0}},
        {{x0, y1, z1}, {x0, y0, z1}, {x0, y1, z0}, {x0, y0, z0}},
        {{x1, y1, z1}, {x0, y1, z1}, {x1, y1, z0}, {x0, y1, z0}},
        {{x0, y1, z1}, {x1, y1, z1}, {x0, y0, z1}, {x1, y0, z1}},  // the top
    };
    const float light[5] = {0.9f, 0.75f, 0.65f, 0.55f, 1.0f};
    for (int f = 0; f < 5; ++f) {
      const uint32_t top = Shade(colour, light[f]), foot = Shade(colour, light[f] * (f == 4 ? 1.0f : 0.75f));
      const uint32_t c[4] = {top, top, foot, foot};
      s.Quad(faces[f], c);
    }
  };
  box(half, 0.0f, height);
  box(half * 1.35f, height, height + half * 0.5f);
}

// An upright quad facing the X axis: y from -half to half, z from 0 to
// `height` above its coordinate.
void UprightCorners(float half, float height, float out[4][3]) {
  const float c[4][3] = {{0, -half, height}, {0, half, height}, {0, -half, 0}, {0, half, 0}};
  std::memcpy(out, c, sizeof c);
}

// A model chunk `modelName` of one strip over `points` on clump coordinate
// `coord`, boxed by the points; returns its entry.
uint32_t AddNamedStripModel(TgbinWriter& w, const std::string& modelName, const std::vector<float>& points,
                            uint32_t colour, uint32_t coord) {
  MaterialPayload material;
  material.groups = {{}};
  const uint32_t mat = w.AddChunk("zokxChunkMaterial", modelName + "_mat", material.Bytes(99), 99);
  ModelPayload model;
  model.drawKind = kOpaqueDrawKind;
  model.drawFlags = 0x0004;  // with its box
  float radius = 1.0f;
  for (size_t k = 0; k < 3; ++k) {
    model.boxMin[k] = model.boxMax[k] = points[k];
    for (size_t i = 3 + k; i < points.size(); i += 3) {
      model.boxMin[k] = std::min(model.boxMin[k], points[i]);
      model.boxMax[k] = std::max(model.boxMax[k], points[i]);
    }
    radius = std::max(radius, std::max(std::fabs(model.boxMin[k]), std::fabs(model.boxMax[k])) * 1.5f);
  }
  // Flat boxes get a little depth.
  for (int k = 0; k < 3; ++k)
    if (model.boxMin[k] == model.boxMax[k]) model.boxMin[k] -= 1.0f, model.boxMax[k] += 1.0f;
  model.coord = coord;
  model.zod = StripZod(points, radius, colour);
  model.materials = {{w.LocalIndex(mat)}};
  return w.AddChunk("zokxChunkModel", modelName, model.Bytes(kModelVersion), kModelVersion);
}

// A model chunk `modelName` of coloured strips on clump coordinate `coord`,
// boxed by its points.
uint32_t AddColouredModel(TgbinWriter& w, const std::string& modelName, const ColouredStrips& strips, uint32_t coord) {
  MaterialPayload material;
  material.groups = {{}};
  const uint32_t mat = w.AddChunk("zokxChunkMaterial", modelName + "_mat", material.Bytes(99), 99);
  ModelPayload model;
  model.drawKind = kOpaqueDrawKind;
  model.drawFlags = 0x0004;  // with its box
  const std::vector<float>& points = strips.points;
  float radius = 1.0f;
  for (size_t k = 0; k < 3; ++k) {
    model.boxMin[k] = model.boxMax[k] = points[k];
    for (size_t i = 3 + k; i < points.size(); i += 3) {
      model.boxMin[k] = std::min(model.boxMin[k], points[i]);
      model.boxMax[k] = std::max(model.boxMax[k], points[i]);
    }
    radius = std::max(radius, std::max(std::fabs(model.boxMin[k]), std::fabs(model.boxMax[k])) * 1.5f);
  }
  for (int k = 0; k < 3; ++k)
    if (model.boxMin[k] == model.boxMax[k]) model.boxMin[k] -= 1.0f, model.boxMax[k] += 1.0f;
  model.coord = coord;
  model.zod = ColouredStripsZod(strips, radius);
  model.materials = {{w.LocalIndex(mat)}};
  return w.AddChunk("zokxChunkModel", modelName, model.Bytes(kModelVersion), kModelVersion);
}

// The same for one quad over the corners in strip order.
uint32_t AddNamedQuadModel(TgbinWriter& w, const std::string& modelName, const float corners[4][3], uint32_t colour,
                           uint32_t coord) {
  std::vector<float> points;
  for (int i = 0; i < 4; ++i) points.insert(points.end(), corners[i], corners[i] + 3);
  return AddNamedStripModel(w, modelName, points, colour, coord);
}

// A flat ring on the floor (1 above its coordinate), `outer` across its
// outer edge and `inner` across its inner one, as one strip of 32 segments.
std::vector<float> FlatRingPoints(float outer, float inner) {
  constexpr int kSegments = 32;
  std::vector<float> points;
  for (int i = 0; i <= kSegments; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i % kSegments) / kSegments;
    const float c = std::cos(angle), s = std::sin(angle);
    points.insert(points.end(), {outer * c, outer * s, 1.0f, inner * c, inner * s, 1.0f});
  }
  return points;
}

// The same, named after `name` ("<name>_model").
uint32_t AddQuadModel(TgbinWriter& w, const std::string& name, const float corners[4][3], uint32_t colour,
                      uint32_t coord) {
  return AddNamedQuadModel(w, name + "_model", corners, colour, coord);
}

uint32_t AddCoord(TgbinWriter& w, const std::string& name, float x, float y, float z) {
  CoordPayload coord;
  coord.translation[0] = x, coord.translation[1] = y, coord.translation[2] = z;
  return w.AddChunk("zokxChunkCoord", name, coord.Bytes(kCoordVersion), kCoordVersion);
}

void AddTree(TgbinWriter& w, const StageContainerDesc& d) {
  const std::string& n = d.treeName;
  const std::string arm = d.treeBranches ? "_eda" : "_arm";
  const uint32_t root = AddCoord(w, n + "_root", 0, 0, 0);
  const uint32_t b1 = AddCoord(w, n + arm + "01", 0, 0, d.treeHeight);
  const uint32_t b2 = AddCoord(w, n + arm + "02", 0, 0, d.treeHeight * 0.8f);
  float trunk[4][3], leaf[4][3];
  UprightCorners(15.0f, d.treeHeight, trunk);
  UprightCorners(25.0f, d.branchLength, leaf);
  const uint32_t t = AddQuadModel(w, n + "_trunk", trunk, d.trunkColour, 0);
  const uint32_t l1 = AddQuadModel(w, n + "_leaf01", leaf, d.leafColour, 1);
  const uint32_t l2 = AddQuadModel(w, n + "_leaf02", leaf, d.leafColour, 2);
  ClumpPayload clump;
  clump.coords = {w.LocalIndex(root), w.LocalIndex(b1), w.LocalIndex(b2)};
  clump.parents = {0xFFFF, 0, 0};
  clump.groups = {{0.0f, {w.LocalIndex(t), w.LocalIndex(l1), w.LocalIndex(l2)}}};
  w.AddChunk("zokxChunkClump", n, clump.Bytes(kClumpVersion), kClumpVersion);
}

void AddGrass(TgbinWriter& w, const StageContainerDesc& d) {
  const std::string& n = d.grassName;
  const uint32_t root = AddCoord(w, n + "_root", 0, 0, 0);
  float blade[4][3];
  UprightCorners(20.0f, 60.0f, blade);
  const uint32_t model = AddQuadModel(w, n + "_blade", blade, d.grassColour, 0);
  // Three blades of six vertices (position, colour, uv: 48 bytes each) side
  // by side, all on coordinate 0.
  std::vector<uint32_t> words;
  const float r = static_cast<float>(d.grassColour >> 24) / 255.0f;
  const float g = static_cast<float>((d.grassColour >> 16) & 0xFF) / 255.0f;
  const float b = static_cast<float>((d.grassColour >> 8) & 0xFF) / 255.0f;
  for (int blade3 = 0; blade3 < 3; ++blade3) {
    const float y0 = -60.0f + 40.0f * static_cast<float>(blade3), y1 = y0 + 15.0f;
    const float corners[6][2] = {{y0, 0}, {y0, 50}, {y1, 0}, {y1, 0}, {y0, 50}, {y1, 50}};
    for (const auto& c : corners) {
      const float v[12] = {0, c[0], c[1], 1, r, g, b, 1, 0, 0, 0, 0};
      for (float f : v) {
        uint32_t word;
        std::memcpy(&word, &f, 4);
        words.push_back(word);
      }
    }
  }
  const uint32_t vertices =
      w.AddChunk("zokxChunkPrimitiveVertex", n + "_pv", PrimitiveVertexPayload(1, 2, 48, 18, words));
  ClumpPayload clump;
  clump.coords = {w.LocalIndex(root)};
  clump.parents = {0xFFFF};
  // The clump names the batch and the batch the clump: the batch's entry
  // comes first, its record after the clump's.
  const uint32_t batchEntry = w.AddReference("zokxChunkModelPrimitiveBatch", n + "_batch");
  clump.groups = {{0.0f, {w.LocalIndex(model), w.LocalIndex(batchEntry)}}};
  const uint32_t clumpEntry = w.AddChunk("zokxChunkClump", n, clump.Bytes(kClumpVersion), kClumpVersion);
  BatchPayload batch;
  batch.clump = w.LocalIndex(clumpEntry);
  batch.vertex = w.LocalIndex(vertices);
  batch.renderStateBits = 0x01;  // no culling
  batch.subBatches = {{0, 6}, {0, 6}, {0, 6}};
  w.AddRecord(batchEntry, batch.Bytes(119), 119);
}

void AddMarker(TgbinWriter& w, const StageContainerDesc& d) {
  const std::string objectName = d.markerName + "_obj";
  const uint32_t coord = AddCoord(w, objectName + "_root", 0, 0, 0);
  const float h = d.markerHalf;
  const float decal[4][3] = {{-h, h, 1}, {h, h, 1}, {-h, -h, 1}, {h, -h, 1}};
  const uint32_t model = AddQuadModel(w, objectName + "_decal", decal, d.markerColour, 0);
  ClumpPayload clump;
  clump.coords = {w.LocalIndex(coord)};
  clump.parents = {0xFFFF};
  clump.groups = {{0.0f, {w.LocalIndex(model)}}};
  const uint32_t object = w.AddChunk("zokxChunkClump", objectName, clump.Bytes(kClumpVersion), kClumpVersion);
  AnmPayload anm;
  anm.endFrame = 3000;
  anm.flags = 1;  // loops
  anm.clumps.push_back({w.LocalIndex(object), {w.AddExtraReference(objectName + "_root", coord)}, {}});
  anm.records.push_back({0, 0, 1, {AnmFloatCurve(0, 5, {0, 0, 10})}});
  w.AddChunk("zokxChunkAnm", d.markerName, anm.Bytes(kAnmVersion), kAnmVersion);
}

void AddGimmickAnimation(TgbinWriter& w, const StageAnimationDesc& d) {
  const std::string objectName = d.name + "_obj";
  const uint32_t root = AddCoord(w, objectName + "_root", 0, 0, 0);
  const bool withNode = !d.nodeName.empty();
  const uint32_t node = withNode ? AddCoord(w, d.nodeName, d.nodeFrom[0], d.nodeFrom[1], d.nodeFrom[2]) : 0;
  ClumpPayload clump;
  clump.coords = {w.LocalIndex(root)};
  clump.parents = {0xFFFF};
  if (withNode) {
    clump.coords.push_back(w.LocalIndex(node));
    clump.parents.push_back(0);
  }
  if (!d.modelName.empty()) {
    const float h = d.modelHalf;
    const float flat[4][3] = {{-h, h, 1}, {h, h, 1}, {-h, -h, 1}, {h, -h, 1}};
    float upright[4][3];
    UprightCorners(h, 2 * h, upright);
    const uint32_t coord = withNode ? 1 : 0;
    const uint32_t model = d.ringInner > 0.0f
                               ? AddNamedStripModel(w, d.modelName, FlatRingPoints(h, d.ringInner), d.colour, coord)
                               : AddNamedQuadModel(w, d.modelName, d.flat ? flat : upright, d.colour, coord);
    clump.groups = {{0.0f, {w.LocalIndex(model)}}};
  }
  const uint32_t object = w.AddChunk("zokxChunkClump", objectName, clump.Bytes(kClumpVersion), kClumpVersion);
  AnmPayload anm;
  anm.endFrame = d.endFrame;
  anm.flags = d.loops ? 1 : 0;
  AnmPayload::ClumpEntry entry{w.LocalIndex(object), {w.AddExtraReference(objectName + "_root", root)}, {}};
  if (withNode) entry.objects.push_back(w.AddExtraReference(d.nodeName, node));
  // A bound clump shows only the models its entry attaches: the prop's
  // model, found in the clump by its name.
  if (!d.modelName.empty())
    entry.attached.push_back(
        w.AddExtraReference(d.modelName, w.AddReference("zokxChunkModel", d.modelName, d.modelName)));
  anm.clumps.push_back(entry);
  if (withNode) {
    const std::vector<float> from(d.nodeFrom, d.nodeFrom + 3), to(d.nodeTo, d.nodeTo + 3);
    anm.records.push_back({0, 1, 1, {AnmFrameCurve(0, 6, {{0, from}, {d.endFrame, to}, {0xFFFFFFFFu, to}})}});
  } else {
    anm.records.push_back({0, 0, 1, {AnmFloatCurve(0, 5, {0, 0, 0})}});
  }
  if (d.withCamera) {
    const uint32_t camera = w.AddChunk("zokxChunkCamera", d.name + "_camera",
                                       CameraPayload(kCameraVersion, 0, d.cameraFov), kCameraVersion);
    anm.objects = {w.LocalIndex(camera)};
    const std::vector<float> from(d.cameraFrom, d.cameraFrom + 3), to(d.cameraTo, d.cameraTo + 3);
    anm.records.push_back({0xFFFF,
                           0,
                           2,
                           {AnmFrameCurve(0, 6, {{0, from}, {d.endFrame, to}, {0xFFFFFFFFu, to}}),
                            AnmFloatCurve(1, 8, {d.cameraAngles[0], d.cameraAngles[1], d.cameraAngles[2]}),
                            AnmFloatCurve(2, 11, {d.cameraFov})}});
  }
  w.AddChunk("zokxChunkAnm", d.name, anm.Bytes(kAnmVersion), kAnmVersion);
}

void AddSpotClump(TgbinWriter& w, const StageSpotClumpDesc& d) {
  ClumpPayload clump;
  clump.coords = {w.LocalIndex(AddCoord(w, d.name + "_root", 0, 0, 0))};
  clump.parents = {0xFFFF};
  clump.groups = {{0.0f, {}}};
  const float h = d.half;
  const float flat[4][3] = {{-h, h, 1}, {h, h, 1}, {-h, -h, 1}, {h, -h, 1}};
  float upright[4][3];
  UprightCorners(h, h, upright);
  for (const StageLocatorDesc& spot : d.spots) {
    const uint32_t coord =
        AddCoord(w, d.name + "_" + spot.name + "_pos", spot.position[0], spot.position[1], spot.position[2]);
    const uint32_t at = static_cast<uint32_t>(clump.coords.size());
    clump.coords.push_back(w.LocalIndex(coord));
    clump.parents.push_back(0);
    const uint32_t model = AddNamedQuadModel(w, d.name + "_" + spot.name, d.upright ? upright : flat, d.colour, at);
    clump.groups[0].models.push_back(w.LocalIndex(model));
  }
  w.AddChunk("zokxChunkClump", d.name, clump.Bytes(kClumpVersion), kClumpVersion);
}

}  // namespace

std::vector<uint8_t> BuildStageInfoPayload(const std::vector<StageRecordDesc>& records) {
  PayloadWriter w(kStageInfoHeaderSize + kStageInfoRecordSize * records.size());
  std::vector<uint8_t>& b = w.Bytes();
  PutLe32(b, 4, static_cast<uint32_t>(records.size()));
  PutLe64(b, 8, static_cast<int64_t>(kStageInfoHeaderSize) - 8);
  for (size_t r = 0; r < records.size(); ++r) {
    const StageRecordDesc& d = records[r];
    const size_t at = StageInfoRecordAt(r);
    w.String(at, d.key);
    PutLe32(b, at + 8, static_cast<uint32_t>(d.files.size()));
    const size_t files = w.Block(at + 16, 8 * d.files.size());
    for (size_t i = 0; i < d.files.size(); ++i) w.String(files + 8 * i, d.files[i]);
    PutLe32(b, at + 24, static_cast<uint32_t>(d.placements.size()));
    const size_t placements = w.Block(at + 32, kStageInfoPlacementSize * d.placements.size());
    for (size_t i = 0; i < d.placements.size(); ++i) {
      const StagePlacementDesc& p = d.placements[i];
      const size_t pa = placements + kStageInfoPlacementSize * i;
      w.String(pa, p.file);
      w.String(pa + 8, p.name);
      w.String(pa + 16, p.coordFile);
      w.String(pa + 24, p.coordName);
      PutLe32(b, pa + 32, static_cast<uint32_t>(p.kind));
      PutLeF32(b, pa + 36, p.speed);
      PutLe32(b, pa + 40, static_cast<uint32_t>(p.option));
      PutLe32(b, pa + 44, static_cast<uint32_t>(p.playMode));
      PutLe32(b, pa + 48, static_cast<uint32_t>(p.waitMin));
      PutLe32(b, pa + 52, static_cast<uint32_t>(p.waitMax));
    }
    for (int i = 0; i < 6; ++i) PutLe32(b, at + 40 + 4 * i, d.colours[i]);
    for (int i = 0; i < 3; ++i) PutLeF32(b, at + 64 + 4 * i, d.direction[i]);
    PutLe32(b, at + 76, static_cast<uint32_t>(d.directionFlag));
    PutLe32(b, at + 80, d.colour6);
    for (int i = 0; i < 4; ++i) PutLe32(b, at + 84 + 4 * i, d.values0[i]);
    PutLe32(b, at + 100, d.colour7);
    for (int i = 0; i < 17; ++i) PutLe32(b, at + 104 + 4 * i, d.values1[i]);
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
    const float h = desc.floorHalf;
    const uint32_t root =
        w.AddChunk("zokxChunkCoord", desc.floorName + "_root", CoordPayload().Bytes(kCoordVersion), kCoordVersion);
    const float corners[4][3] = {{-h, h, 0}, {h, h, 0}, {-h, -h, 0}, {h, -h, 0}};
    ClumpPayload clump;
    clump.coords = {w.LocalIndex(root)};
    clump.parents = {0xFFFF};
    if (desc.scenery) {
      ColouredStrips floor = GroundStrips(h, desc.floorColour);
      AddPavedBand(floor, h, 240.0f, desc.stoneColour);
      for (float x : {-0.8f * h, 0.8f * h}) AddPillar(floor, x, 0.75f * h, 30.0f, 320.0f, desc.pillarColour);
      const ColouredStrips sky = BackdropStrips(desc.backdropRadius, desc.backdropHeight, desc.skyHorizon,
                                                desc.skyZenith, desc.cloudColour, desc.hillColour);
      clump.groups = {{0.0f,
                       {w.LocalIndex(AddColouredModel(w, desc.floorName + "_model", floor, 0)),
                        w.LocalIndex(AddColouredModel(w, desc.floorName + "_sky", sky, 0))}}};
    } else {
      clump.groups = {{0.0f, {w.LocalIndex(AddQuadModel(w, desc.floorName, corners, desc.floorColour, 0))}}};
    }
    w.AddChunk("zokxChunkClump", desc.floorName, clump.Bytes(kClumpVersion), kClumpVersion);
    ModelHitPayload hit;
    ModelHitPayload::Part part;
    part.attribute = 0x20000001u;  // solid floor
    part.triangles = {{-h, -h, 0, h, -h, 0, h, h, 0}, {-h, -h, 0, h, h, 0, -h, h, 0}};
    hit.parts.push_back(part);
    // Four solid walls stand on the floor's edges, facing inwards.
    ModelHitPayload::Part walls;
    walls.attribute = kArenaWallAttribute;
    const float top = desc.wallHeight;
    const float edges[4][4] = {{-h, -h, h, -h}, {h, -h, h, h}, {h, h, -h, h}, {-h, h, -h, -h}};
    for (const auto& e : edges) {
      walls.triangles.push_back({e[0], e[1], 0, e[0], e[1], top, e[2], e[3], 0});
      walls.triangles.push_back({e[2], e[3], 0, e[0], e[1], top, e[2], e[3], top});
    }
    if (top > 0.0f) hit.parts.push_back(walls);
    // The hit mesh carries the name of the model it belongs to.
    w.AddChunk("zokxChunkModelHit", desc.floorName + "_model", hit.Bytes(kModelHitVersion), kModelHitVersion);
  }
  if (!desc.treeName.empty()) AddTree(w, desc);
  if (!desc.grassName.empty()) AddGrass(w, desc);
  if (!desc.markerName.empty()) AddMarker(w, desc);
  for (const StageAnimationDesc& animation : desc.animations) AddGimmickAnimation(w, animation);
  for (const StageSpotClumpDesc& spots : desc.spotClumps) AddSpotClump(w, spots);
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
  d.scenery = true;
  d.locators = {{"dmystart_1p", {-100.0f, 0.0f, 0.0f}},
                {"dmystart_2p", {100.0f, 0.0f, 0.0f}},
                {"dmysafe_high00", {0.0f, 300.0f, 0.0f}},
                {"dmyenddemo", {0.0f, 0.0f, 0.0f}},
                {"arena_tree_place", {kArenaTreePosition[0], kArenaTreePosition[1], kArenaTreePosition[2]}},
                {"arena_grass_place", {kArenaGrassPosition[0], kArenaGrassPosition[1], kArenaGrassPosition[2]}}};
  d.treeName = kArenaTree;
  d.grassName = kArenaGrass;
  return d;
}

const std::vector<ArenaTheme>& ArenaThemes() {
  // Colours 0xRRGGBBAA, kept under the glare filter's half luminance as the
  // arena's own are (the clouds a little over).
  static const std::vector<ArenaTheme> themes = {
      // A castle court: grey gravel, pale flagstones, a dusk sky.
      {"data/stage/arena_castle.tgbin",
       {"STAGE_3_YEKCASTLE"},
       0x66625CFFu,
       0x8C867AFFu,
       0x9A9080FFu,
       0x9C7C6CFFu,
       0x3C3C6CFFu,
       0xA08C8CFFu,
       0x4C4454FFu,
       0x5A4030FFu,
       0x3E6A3AFFu,
       0x6A8A3AFFu},
      // A dry town: sand, sandstone, a hazy blue sky over brown hills.
      {"data/stage/arena_sand.tgbin",
       {"STAGE_2_MORVANTO", "STAGE_5_TAVELORA", "STAGE_5_TEBU", "STAGE_5_MORVANTO"},
       0x9C865AFFu,
       0x9C8468FFu,
       0xB09C78FFu,
       0xB4A488FFu,
       0x4C7CB4FFu,
       0xC0B8A8FFu,
       0x8C7050FFu,
       0x6B4A2AFFu,
       0x6A7A2AFFu,
       0xA0A040FFu},
      // A mountain road: packed earth, a grey road, a clear sky, dark pines.
      {"data/stage/arena_road.tgbin",
       {"STAGE_3_ZEMBU", "STAGE_3_ZEMBU_BRIDGE", "STAGE_4_ZEQ", "STAGE_4_YIJ", "STAGE_4_PMMK"},
       0x5C5040FFu,
       0x6C6C70FFu,
       0x7C6C5CFFu,
       0x7C9CB8FFu,
       0x34609CFFu,
       0x9CA0A8FFu,
       0x3C4C38FFu,
       0x4A3A2AFFu,
       0x1E4A2EFFu,
       0x5A7A30FFu},
      // A wetland: marsh green, wet stones, an overcast sky.
      {"data/stage/arena_marsh.tgbin",
       {"STAGE_6_QW", "STAGE_6_VUX", "STAGE_6_WETLAND"},
       0x34584AFFu,
       0x5C6860FFu,
       0x6C7468FFu,
       0x8C9C98FFu,
       0x4C6470FFu,
       0x9CA4A4FFu,
       0x2C4438FFu,
       0x4A4030FFu,
       0x2A5A4AFFu,
       0x4A8A5AFFu},
      // By night: dark slate under a deep blue sky.
      {"data/stage/arena_night.tgbin",
       {"STAGE_7_ZUB", "STAGE_7_TEMBY", "STAGE_8_QIX"},
       0x3C3848FFu,
       0x545064FFu,
       0x605C70FFu,
       0x3C3C64FFu,
       0x10142CFFu,
       0x4C4C6CFFu,
       0x1C1C2CFFu,
       0x3A2A22FFu,
       0x1E3A2AFFu,
       0x3A5A3AFFu}};
  return themes;
}

StageContainerDesc ArenaContainerDesc(const ArenaTheme& theme) {
  StageContainerDesc d = ArenaContainerDesc();
  d.floorColour = theme.floor;
  d.stoneColour = theme.stone;
  d.pillarColour = theme.pillar;
  d.skyHorizon = theme.skyHorizon;
  d.skyZenith = theme.skyZenith;
  d.cloudColour = theme.cloud;
  d.hillColour = theme.hill;
  d.trunkColour = theme.trunk;
  d.leafColour = theme.leaf;
  d.grassColour = theme.grass;
  return d;
}

const char* ArenaPathOfStage(const std::string& stageKey) {
  for (const ArenaTheme& theme : ArenaThemes())
    for (const std::string& key : theme.stageKeys)
      if (key == stageKey) return theme.path;
  return kArenaPath;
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
  // The tree (kind 4) and the grass (kind 5), placed by their coordinates,
  // without the camera fade.
  StagePlacementDesc tree;
  tree.file = tree.coordFile = kArenaPath;
  tree.name = kArenaTree;
  tree.coordName = "arena_tree_place";
  tree.kind = 4;
  tree.option = 0;
  StagePlacementDesc grass = tree;
  grass.name = kArenaGrass;
  grass.coordName = "arena_grass_place";
  grass.kind = 5;
  r.placements = {floor, tree, grass};
  // The ambient colours (0 to 3) white, the light colour (4) and its blend
  // target (5) grey.
  for (uint32_t& c : r.colours) c = 0xFFFFFFFFu;
  const uint32_t light = static_cast<uint32_t>(std::lround(kArenaLight * 255.0f));
  r.colours[4] = r.colours[5] = light << 24 | light << 16 | light << 8 | 0xFFu;
  for (int k = 0; k < 3; ++k) r.direction[k] = kArenaLightDirection[k];
  return r;
}

std::vector<GameDataFile> BuildArenaStageFiles() {
  std::vector<StageRecordDesc> records;
  // The stages with a gimmick also list their gimmick file.
  const std::pair<const char*, const char*> gimmickFiles[] = {{"STAGE_1_YEKCASTLE", "data/stage/_SPEC/sd01a.tgbin"},
                                                              {"STAGE_5_TAVELORA", "data/stage/_SPEC/sd05b.tgbin"},
                                                              {"STAGE_7_ZUB", "data/stage/_SPEC/sd07a.tgbin"},
                                                              {"STAGE_6_QW", "data/stage/sd06b.tgbin"},
                                                              {"STAGE_2_MORVANTO", "data/stage/_SPEC/sd02a.tgbin"},
                                                              {"STAGE_3_ZEMBU", "data/stage/_SPEC/sd03a.tgbin"},
                                                              {"STAGE_6_VUX", "data/stage/sd06a.tgbin"},
                                                              {"STAGE_4_PMMK", "data/stage/sa04b.tgbin"},
                                                              {"STAGE_6_WETLAND", "data/stage/sd06c.tgbin"},
                                                              {"STAGE_3_ZEMBU_BRIDGE", "data/stage/sa03e.tgbin"},
                                                              {"STAGE_8_QIX", "data/stage/sd08a.tgbin"},
                                                              {"STAGE_3_YEKCASTLE", "data/stage/sd03b.tgbin"},
                                                              {"STAGE_4_ZEQ", "data/stage/sd04b.tgbin"},
                                                              {"STAGE_4_YIJ", "data/stage/sd04a.tgbin"},
                                                              {"STAGE_5_TEBU", "data/stage/_SPEC/sd05a.tgbin"},
                                                              {"STAGE_5_MORVANTO", "data/stage/sa05a.tgbin"},
                                                              {"STAGE_7_TEMBY", "data/stage/_SPEC/sa07a.tgbin"}};
  // Stage clumps (kind 0, without collision) and stage animations (kind 1)
  // that a stage's gimmick finds by name: the QW stage's hit clump with the
  // frog spots, the Zembu stage's fence and its traffic animation, whose
  // time counts the car's drive down, the sa04b stage's figure that leaves
  // with the letters' cut-in.
  struct GimmickPlacement {
    const char* key;
    const char* file;
    const char* name;
    int32_t kind;
  };
  const GimmickPlacement gimmickPlacements[] = {
      {"STAGE_6_QW", "data/stage/sd06b.tgbin", "sd06bhit", 0},
      {"STAGE_3_ZEMBU", "data/stage/sd03a.tgbin", "sd03a_trans", 0},
      {"STAGE_3_ZEMBU", "data/stage/sd03a.tgbin", "sd03aeff00", 1},
      {"STAGE_4_PMMK", "data/stage/sa04b.tgbin", "gim_sa04b_m4yox00_nut00", 1},
      {"STAGE_4_ZEQ", "data/stage/sd04b.tgbin", "sd04b_trans", 0}};
  for (int32_t i = 0; i < kStageIndexCount; ++i) {
    StageRecordDesc r = ArenaRecord();
    r.key = kxStageKeyOfIndex(i);
    // The stage's own looks: its theme's container in place of the arena's.
    const std::string container = ArenaPathOfStage(r.key);
    for (std::string& file : r.files)
      if (file == kArenaPath) file = container;
    for (StagePlacementDesc& p : r.placements) {
      if (p.file == kArenaPath) p.file = container;
      if (p.coordFile == kArenaPath) p.coordFile = container;
    }
    for (const auto& [key, file] : gimmickFiles)
      if (r.key == key) r.files.push_back(file);
    if (r.key == "STAGE_3_ZEMBU") r.files.push_back("data/stage/sd03a.tgbin");
    for (const GimmickPlacement& g : gimmickPlacements) {
      if (r.key != g.key) continue;
      StagePlacementDesc p;
      p.file = g.file;
      p.name = g.name;
      p.kind = g.kind;
      p.option = 1;
      r.placements.push_back(p);
    }
    records.push_back(r);
  }
  const std::vector<uint8_t> table = BuildStageInfoFile(records);
  std::vector<GameDataFile> files;
  for (const std::string& path : ExpandGameDataPath(kxStageInfo::kPath)) files.push_back({path, table});
  files.push_back({kArenaPath, BuildStageContainer(ArenaContainerDesc())});
  for (const ArenaTheme& theme : ArenaThemes())
    files.push_back({theme.path, BuildStageContainer(ArenaContainerDesc(theme))});
  return files;
}

}  // namespace testsupport
