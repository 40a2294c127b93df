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
#include "wekfighterbuilder.h"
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
void AddBackdropFront(ColouredStrips& s, ArenaBackdrop kind, float r, float height, int32_t around, uint32_t horizon,
                      uint32_t cloud, uint32_t colour);

ColouredStrips BackdropStrips(ArenaBackdrop kind, float radius, float height, uint32_t horizon, uint32_t zenith,
                              uint32_t cloud, uint32_t hills) {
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
  const float r = radius * 0.96f;
  if (kind != ArenaBackdrop::kHills) {
    AddBackdropFront(s, kind, r, height, kAround, horizon, cloud, hills);
    return s;
  }
  // The land from the floor out to the hills, a little below the floor.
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

// The tiled grounds: tiles of `length` along the fighters' line (x) and
// `width` across it, `joint` apart from their neighbours; each row either
// laid half a tile along from the last or at a random start.
struct TileLayout {
  float length = 0.0f, width = 0.0f, joint = 0.0f;
  bool halfBond = false, randomBond = false;
};

TileLayout LayoutOf(ArenaFloor material) {
  switch (material) {
    case ArenaFloor::kFlagstones: return {90.0f, 90.0f, 4.0f, true, false};
    case ArenaFloor::kCobbles: return {34.0f, 26.0f, 3.5f, true, false};
    case ArenaFloor::kSlabs: return {160.0f, 160.0f, 3.0f, false, false};
    case ArenaFloor::kPlanks: return {240.0f, 36.0f, 2.5f, false, true};
    default: return {};
  }
}

float RowStart(const TileLayout& t, int32_t row) {
  if (t.halfBond) return (row & 1) ? 0.5f : 0.0f;
  if (t.randomBond) return LatticeValue(0, row, 11);
  return 0.0f;
}

// The colour of a tile (column `i`, row `j`) at `u`, `v` (0..1 along and
// across it): its own shade, lighter at its far edge than at its near one,
// boards with a grain along them.
uint32_t TileColour(const StageContainerDesc& d, int32_t i, int32_t j, float u, float v) {
  float k = 0.78f + 0.3f * LatticeValue(i, j, 12);
  if (d.material == ArenaFloor::kPlanks)
    k *= 0.9f + 0.1f * std::sin(6.2831853f * (2.5f * u + LatticeValue(i, j, 13)));
  else
    k *= 0.88f + 0.2f * v;
  return Shade(d.floorColour, k);
}

// The ground's colour at (x, y) of a ground laid on a grid of vertices
// (column `col`, row `row` of 25 units), before the stones and boards.
uint32_t GridColour(const StageContainerDesc& d, float x, float y, int32_t col, int32_t row) {
  const uint32_t colour = d.floorColour;
  const float patch = SmoothNoise(x, y, 160.0f, 1), tuft = LatticeValue(col, row, 2);
  const uint32_t grass = Mix(Shade(colour, 0.8f + 0.4f * patch), Shade(colour, 0.7f + 0.6f * tuft), 0.45f);
  switch (d.material) {
    case ArenaFloor::kMeadow:
      // One vertex in fifteen a flower (the stone colour).
      return LatticeValue(col, row, 21) > 0.935f ? Shade(d.stoneColour, 0.85f + 0.3f * tuft) : grass;
    case ArenaFloor::kSand: {
      const float ripple = 0.5f + 0.5f * std::sin(6.2831853f * (y + 90.0f * SmoothNoise(x, y, 300.0f, 4)) / 70.0f);
      return Shade(colour, 0.82f + 0.14f * ripple + 0.12f * patch + 0.06f * tuft);
    }
    case ArenaFloor::kRoad: {
      const uint32_t earth = Shade(colour, 0.8f + 0.3f * patch + 0.15f * tuft);
      const float ay = std::fabs(y + 25.0f * SmoothNoise(x, 0.0f, 400.0f, 6));
      // The cart track across the fighters' line, two ruts in it.
      if (ay < 60.0f + 25.0f) {
        const float fade = std::clamp((85.0f - ay) / 25.0f, 0.0f, 1.0f);
        const bool rut = std::fabs(ay - 45.0f) < 12.5f;
        return Mix(earth, Shade(d.stoneColour, rut ? 0.8f : 0.95f + 0.15f * tuft), 0.75f * fade);
      }
      return earth;
    }
    case ArenaFloor::kMarsh: {
      const float water = SmoothNoise(x + 3000.0f, y, 190.0f, 9);
      const float wet = std::clamp((water - 0.6f) * 8.0f, 0.0f, 1.0f);
      return Mix(grass, Shade(d.stoneColour, 0.9f + 0.2f * patch), wet);
    }
    default: return grass;
  }
}

// The ground of a grid material: cells of 25 units over the square of
// 2 x half, each vertex in the material's colour there.
ColouredStrips GridGroundStrips(const StageContainerDesc& d) {
  ColouredStrips s;
  constexpr float kCell = 25.0f;
  const float half = d.floorHalf;
  const int32_t n = static_cast<int32_t>(2 * half / kCell);
  for (int32_t row = 0; row < n; ++row) {
    const uint16_t first = static_cast<uint16_t>(s.colours.size());
    for (int32_t col = 0; col <= n; ++col)
      for (int32_t r = row + 1; r >= row; --r) {
        const float x = -half + kCell * static_cast<float>(col), y = -half + kCell * static_cast<float>(r);
        s.Vertex(x, y, 0.0f, GridColour(d, x, y, col, r));
      }
    s.Strip(first, static_cast<uint16_t>(2 * (n + 1)));
  }
  return s;
}

// The ground of a tiled material: the joints' colour under the whole floor
// and every tile a quad 0.5 above it.
ColouredStrips TiledGroundStrips(const StageContainerDesc& d) {
  ColouredStrips s;
  const float h = d.floorHalf;
  const TileLayout t = LayoutOf(d.material);
  const float base[4][3] = {{-h, h, 0}, {h, h, 0}, {-h, -h, 0}, {h, -h, 0}};
  const uint32_t joint[4] = {d.stoneColour, d.stoneColour, d.stoneColour, d.stoneColour};
  s.Quad(base, joint);
  const int32_t rows = static_cast<int32_t>(std::ceil(2 * h / t.width));
  const int32_t columns = static_cast<int32_t>(std::ceil(2 * h / t.length)) + 1;
  for (int32_t j = 0; j < rows; ++j)
    for (int32_t i = -1; i < columns; ++i) {
      const float start = -h + t.length * (static_cast<float>(i) + RowStart(t, j));
      const float x0 = std::max(start + t.joint, -h), x1 = std::min(start + t.length - t.joint, h);
      const float y0 = -h + t.width * static_cast<float>(j) + t.joint;
      const float y1 = std::min(y0 + t.width - 2 * t.joint, h);
      if (x1 <= x0 || y1 <= y0) continue;
      const float u0 = (x0 - start) / t.length, u1 = (x1 - start) / t.length;
      const float v0 = t.joint / t.width, v1 = (y1 - y0 + t.joint) / t.width;
      const float c[4][3] = {{x0, y1, 0.5f}, {x1, y1, 0.5f}, {x0, y0, 0.5f}, {x1, y0, 0.5f}};
      const uint32_t colour[4] = {TileColour(d, i, j, u0, v1), TileColour(d, i, j, u1, v1), TileColour(d, i, j, u0, v0),
                                  TileColour(d, i, j, u1, v0)};
      s.Quad(c, colour);
    }
  return s;
}

// A box from (x0, y0, z0) to (x1, y1, z1), its faces shaded apart as light
// from above and from the camera's side would shade them.
void AddBox(ColouredStrips& s, float x0, float y0, float z0, float x1, float y1, float z1, uint32_t colour) {
  const float faces[5][4][3] = {
      {{x0, y0, z1}, {x1, y0, z1}, {x0, y0, z0}, {x1, y0, z0}},  // facing the fighters (-y)
      {{x1, y0, z1}, {x1, y1, z1}, {x1, y0, z0}, {x1, y1, z0}},
      {{x0, y1, z1}, {x0, y0, z1}, {x0, y1, z0}, {x0, y0, z0}},
      {{x1, y1, z1}, {x0, y1, z1}, {x1, y1, z0}, {x0, y1, z0}},
      {{x0, y1, z1}, {x1, y1, z1}, {x0, y0, z1}, {x1, y0, z1}},  // the top
  };
  const float light[5] = {0.9f, 0.75f, 0.65f, 0.55f, 1.0f};
  for (int f = 0; f < 5; ++f) {
    const uint32_t top = Shade(colour, light[f]), foot = Shade(colour, light[f] * (f == 4 ? 1.0f : 0.8f));
    const uint32_t c[4] = {top, top, foot, foot};
    s.Quad(faces[f], c);
  }
}

// An upright prism of `sides` faces around (x, y), each corner `radius`
// times its own factor out, from z0 up to z1 where it is `topScale` as wide;
// its faces shaded by how they face the camera's side, its top lit.
void AddPrism(ColouredStrips& s, float x, float y, int32_t sides, float radius, const float* factors, float z0,
              float z1, float topScale, uint32_t colour) {
  auto corner = [&](int32_t k, float scale, float z, uint32_t c) {
    const float a = 6.2831853f * static_cast<float>(k % sides) / static_cast<float>(sides);
    const float r = radius * (factors != nullptr ? factors[k % sides] : 1.0f) * scale;
    return s.Vertex(x + r * std::cos(a), y + r * std::sin(a), z, c);
  };
  for (int32_t k = 0; k < sides; ++k) {
    const float mid = 6.2831853f * (static_cast<float>(k) + 0.5f) / static_cast<float>(sides);
    const float facing = 0.6f + 0.35f * std::max(0.0f, -std::sin(mid)) + 0.1f * std::cos(mid);
    const uint32_t top = Shade(colour, facing), foot = Shade(colour, facing * 0.8f);
    const uint16_t first = corner(k, topScale, z1, top);
    corner(k + 1, topScale, z1, top);
    corner(k, 1.0f, z0, foot);
    corner(k + 1, 1.0f, z0, foot);
    s.Strip(first, 4);
  }
  // The top: a strip zig-zagging across the convex outline.
  const uint16_t first = static_cast<uint16_t>(s.colours.size());
  uint16_t count = 0;
  for (int32_t a = 0, b = sides - 1; a <= b; ++a, --b) {
    corner(a, topScale, z1, colour), ++count;
    if (a != b) corner(b, topScale, z1, colour), ++count;
  }
  s.Strip(first, count);
}

// The props standing beyond the fighters' line, spots drawn from the
// stage's seed.
void AddProps(ColouredStrips& s, const StageContainerDesc& d) {
  const float h = d.floorHalf;
  uint32_t spot = 0;
  // A spot beyond the fighters' line and clear of the middle behind them.
  auto place = [&](float& x, float& y) {
    const float side = (spot & 1) ? 1.0f : -1.0f;
    x = side * h * (0.3f + 0.6f * LatticeValue(static_cast<int32_t>(spot), 1, d.propSeed));
    y = h * (0.45f + 0.4f * LatticeValue(static_cast<int32_t>(spot), 2, d.propSeed));
    ++spot;
  };
  const uint32_t c = d.pillarColour;
  for (ArenaProp prop : d.props) {
    float x = 0.0f, y = 0.0f;
    switch (prop) {
      case ArenaProp::kPillars:
        for (float px : {-0.8f * h, 0.8f * h}) AddPillar(s, px, 0.75f * h, 30.0f, 320.0f, c);
        break;
      case ArenaProp::kCrates:
        for (int n = 0; n < 3; ++n) {
          place(x, y);
          AddBox(s, x - 36, y - 36, 0, x + 36, y + 36, 72, c);
          AddBox(s, x - 40, y - 40, 30, x + 40, y + 40, 38, Shade(c, 0.7f));
          if (n == 0) AddBox(s, x - 24, y - 20, 72, x + 30, y + 34, 126, Shade(c, 1.1f));
        }
        break;
      case ArenaProp::kBarrels:
        for (int n = 0; n < 3; ++n) {
          place(x, y);
          for (float dx : {-30.0f, 30.0f}) {
            const float bulge[8] = {1, 1, 1, 1, 1, 1, 1, 1};
            AddPrism(s, x + dx, y, 8, 26.0f, bulge, 0, 84, 0.9f, c);
            for (float z : {16.0f, 64.0f}) AddPrism(s, x + dx, y, 8, 27.5f, bulge, z, z + 6, 1.0f, Shade(c, 0.55f));
          }
        }
        break;
      case ArenaProp::kLamps:
        for (int n = 0; n < 2; ++n) {
          place(x, y);
          AddBox(s, x - 6, y - 6, 0, x + 6, y + 6, 240, c);
          AddBox(s, x - 15, y - 15, 240, x + 15, y + 15, 278, 0xF0D890FFu);  // the light shines
          AddBox(s, x - 19, y - 19, 278, x + 19, y + 19, 286, c);
        }
        break;
      case ArenaProp::kRocks:
        for (int n = 0; n < 4; ++n) {
          place(x, y);
          float lumps[7];
          for (int k = 0; k < 7; ++k) lumps[k] = 0.7f + 0.5f * LatticeValue(n, k, d.propSeed + 5);
          const float r = 35.0f + 35.0f * LatticeValue(n, 9, d.propSeed);
          AddPrism(s, x, y, 7, r, lumps, 0, r * 0.9f, 0.55f, Shade(c, 0.85f + 0.3f * LatticeValue(n, 8, 3)));
        }
        break;
      case ArenaProp::kPosts: {
        // A fence of five posts and two rails.
        place(x, y);
        const float x0 = std::clamp(x - 240.0f, -h + 20.0f, h - 500.0f);
        for (int n = 0; n < 5; ++n) {
          const float px = x0 + 120.0f * static_cast<float>(n);
          AddBox(s, px - 7, y - 7, 0, px + 7, y + 7, 104, c);
        }
        for (float z : {44.0f, 84.0f}) AddBox(s, x0, y - 3, z, x0 + 480.0f, y + 3, z + 9, Shade(c, 0.9f));
        break;
      }
      case ArenaProp::kReeds:
        for (int n = 0; n < 3; ++n) {
          place(x, y);
          for (int k = 0; k < 9; ++k) {
            const float bx = x + 60.0f * (LatticeValue(n, k, 31) - 0.5f),
                        by = y + 40.0f * (LatticeValue(k, n, 32) - 0.5f);
            const float top = 90.0f + 80.0f * LatticeValue(n, k, 33), lean = 25.0f * (LatticeValue(k, n, 34) - 0.5f);
            const uint32_t blade = Shade(c, 0.8f + 0.3f * LatticeValue(n, k, 35));
            const float q[4][3] = {
                {bx + lean - 1, by, top}, {bx + lean + 1, by, top}, {bx - 4, by, 0}, {bx + 4, by, 0}};
            const uint32_t colour[4] = {blade, blade, Shade(blade, 0.7f), Shade(blade, 0.7f)};
            s.Quad(q, colour);
          }
        }
        break;
    }
  }
}

// The top of the backdrop's skyline at step `a` of the ring's `around`, as a
// share of the backdrop's height (the hills' line for the hills).
float SkylineTop(ArenaBackdrop kind, int32_t a, int32_t around) {
  const float n = SmoothNoise(static_cast<float>(a % around) * 40.0f, 0.0f, 200.0f, 7);
  switch (kind) {
    case ArenaBackdrop::kHills: return 0.08f + 0.14f * n;
    case ArenaBackdrop::kMountains:
      return 0.1f + 0.42f * std::pow(SmoothNoise(static_cast<float>(a % around) * 40.0f, 0.0f, 150.0f, 8), 1.6f);
    case ArenaBackdrop::kWalls: return (a % 12) < 2 ? 0.34f : 0.2f + ((a & 1) ? 0.035f : 0.0f);
    case ArenaBackdrop::kSkyline: return 0.1f + 0.22f * LatticeValue(a % around, 0, 17);
    case ArenaBackdrop::kSea: return 0.0f;
  }
  return 0.0f;
}

// The backdrop in front of the sky other than the hills: the land (or the
// sea) out to the ring and what stands on its foot.
void AddBackdropFront(ColouredStrips& s, ArenaBackdrop kind, float r, float height, int32_t around, uint32_t horizon,
                      uint32_t cloud, uint32_t colour) {
  if (kind == ArenaBackdrop::kSea) {
    // The water darker near the floor, paler to the horizon.
    const float in = r * 0.3f;
    const float near[4][3] = {{-in, in, -1.0f}, {in, in, -1.0f}, {-in, -in, -1.0f}, {in, -in, -1.0f}};
    const uint32_t nearColour[4] = {Shade(colour, 0.8f), Shade(colour, 0.8f), Shade(colour, 0.8f), Shade(colour, 0.8f)};
    s.Quad(near, nearColour);
    const uint16_t first = static_cast<uint16_t>(s.colours.size());
    for (int32_t a = 0; a <= around; ++a) {
      const float angle = 6.2831853f * static_cast<float>(a % around) / static_cast<float>(around);
      const float c = std::cos(angle), sn = std::sin(angle);
      const float ring = in, far = r / 0.96f * 0.995f;
      // The far edge meets the sky's foot just inside it.
      s.Vertex(far * c, far * sn, 1.0f, Mix(colour, horizon, 0.4f));
      s.Vertex(ring * c, ring * sn, -1.0f, Shade(colour, 0.8f));
    }
    s.Strip(first, static_cast<uint16_t>(2 * (around + 1)));
    return;
  }
  const float land[4][3] = {{-r, r, -1.0f}, {r, r, -1.0f}, {-r, -r, -1.0f}, {r, -r, -1.0f}};
  const uint32_t landColour[4] = {Shade(colour, 0.7f), Shade(colour, 0.7f), Shade(colour, 0.8f), Shade(colour, 0.8f)};
  s.Quad(land, landColour);
  const uint32_t window = Mix(Shade(colour, 1.3f), 0xE8C878FFu, 0.6f);
  for (int32_t a = 0; a < around; ++a) {
    const float a0 = 6.2831853f * static_cast<float>(a) / static_cast<float>(around);
    const float a1 = 6.2831853f * static_cast<float>(a + 1) / static_cast<float>(around);
    const float top = height * SkylineTop(kind, a, around);
    float rr = r;
    uint32_t face = colour;
    if (kind == ArenaBackdrop::kSkyline) {
      rr = r * (0.95f + 0.04f * LatticeValue(a, 1, 17));
      face = Shade(colour, 0.75f + 0.4f * LatticeValue(a, 2, 17));
    } else if (kind == ArenaBackdrop::kWalls) {
      rr = (a % 12) < 2 ? r * 0.97f : r;
    }
    const float c0 = std::cos(a0) * rr, s0 = std::sin(a0) * rr, c1 = std::cos(a1) * rr, s1 = std::sin(a1) * rr;
    if (kind == ArenaBackdrop::kMountains) {
      // Snow on the peaks above a third of the height.
      const float top1 = height * SkylineTop(kind, a + 1, around);
      const float mid0 = 0.75f * top, mid1 = 0.75f * top1;
      const uint32_t snow = Mix(colour, cloud, 0.8f);
      const uint32_t cap0 = top > 0.3f * height ? snow : colour, cap1 = top1 > 0.3f * height ? snow : colour;
      const float upper[4][3] = {{c0, s0, top}, {c1, s1, top1}, {c0, s0, mid0}, {c1, s1, mid1}};
      const uint32_t upperColour[4] = {cap0, cap1, colour, colour};
      s.Quad(upper, upperColour);
      const float lower[4][3] = {{c0, s0, mid0}, {c1, s1, mid1}, {c0, s0, -1.0f}, {c1, s1, -1.0f}};
      const uint32_t lowerColour[4] = {colour, colour, Shade(colour, 0.7f), Shade(colour, 0.7f)};
      s.Quad(lower, lowerColour);
      continue;
    }
    const float q[4][3] = {{c0, s0, top}, {c1, s1, top}, {c0, s0, -1.0f}, {c1, s1, -1.0f}};
    const uint32_t qc[4] = {face, face, Shade(face, 0.75f), Shade(face, 0.75f)};
    s.Quad(q, qc);
    if (kind == ArenaBackdrop::kSkyline) {
      // Two columns of windows on each house, 20 in from its face.
      const float in = (rr - 20.0f) / rr;
      for (float z = 70.0f; z + 60.0f < top; z += 110.0f)
        for (float f : {0.25f, 0.65f}) {
          const float w0 = a0 + (a1 - a0) * f, w1 = a0 + (a1 - a0) * (f + 0.15f);
          const float x0 = std::cos(w0) * rr * in, y0 = std::sin(w0) * rr * in;
          const float x1 = std::cos(w1) * rr * in, y1 = std::sin(w1) * rr * in;
          const bool lit = LatticeValue(a, static_cast<int32_t>(z + f * 10.0f), 18) > 0.35f;
          const uint32_t wc = lit ? window : Shade(face, 0.5f);
          const float wq[4][3] = {{x0, y0, z + 55.0f}, {x1, y1, z + 55.0f}, {x0, y0, z}, {x1, y1, z}};
          const uint32_t wcs[4] = {wc, wc, wc, wc};
          s.Quad(wq, wcs);
        }
    }
  }
}

// The scenery's ground with its props (the floor model of a scenery floor).
ColouredStrips SceneryFloorStrips(const StageContainerDesc& d) {
  ColouredStrips floor;
  if (d.material == ArenaFloor::kGrass) {
    floor = GroundStrips(d.floorHalf, d.floorColour);
    AddPavedBand(floor, d.floorHalf, 240.0f, d.stoneColour);
  } else if (LayoutOf(d.material).length > 0.0f) {
    floor = TiledGroundStrips(d);
  } else {
    floor = GridGroundStrips(d);
  }
  AddProps(floor, d);
  return floor;
}

// Draws coloured strips into a picture with a depth buffer: a camera at
// `eye` looking along +y turned down by `pitch` (radians), `focal` texels
// to the screen; each vertex's colour spread over its triangles, the
// triangles cut at the near plane.
class StripPainter {
 public:
  StripPainter(uint16_t width, uint16_t height, const float eye[3], float pitch, float focal)
      : width_(width),
        height_(height),
        focal_(focal),
        colour_(size_t(width) * height, 0xFFu),
        depth_(size_t(width) * height, 0.0f) {
    for (int k = 0; k < 3; ++k) eye_[k] = eye[k];
    cp_ = std::cos(pitch), sp_ = std::sin(pitch);
  }
  std::vector<uint32_t>& Texels() { return colour_; }

  void Paint(const ColouredStrips& s) {
    for (size_t i = 0; i + 2 < s.indices.size(); ++i) {
      const uint16_t a = s.indices[i], b = s.indices[i + 1], c = s.indices[i + 2];
      if (a == b || b == c || a == c) continue;
      Corner v[3] = {View(s, a), View(s, b), View(s, c)};
      ClipAndDraw(v);
    }
  }

 private:
  struct Corner {
    float x, y, z;
    float rgb[3];
  };
  static constexpr float kNear = 5.0f;

  Corner View(const ColouredStrips& s, uint16_t i) const {
    const float px = s.points[3 * i] - eye_[0], py = s.points[3 * i + 1] - eye_[1], pz = s.points[3 * i + 2] - eye_[2];
    Corner v{px, -sp_ * py + cp_ * pz, cp_ * py + sp_ * pz, {}};
    for (int k = 0; k < 3; ++k) v.rgb[k] = static_cast<float>((s.colours[i] >> (24 - 8 * k)) & 0xFFu);
    return v;
  }
  static Corner Between(const Corner& a, const Corner& b) {
    const float t = (kNear - a.z) / (b.z - a.z);
    Corner v{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, kNear, {}};
    for (int k = 0; k < 3; ++k) v.rgb[k] = a.rgb[k] + (b.rgb[k] - a.rgb[k]) * t;
    return v;
  }
  void ClipAndDraw(const Corner v[3]) {
    Corner in[4];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
      const Corner &p = v[i], &q = v[(i + 1) % 3];
      if (p.z >= kNear) in[n++] = p;
      if ((p.z >= kNear) != (q.z >= kNear)) in[n++] = Between(p, q);
    }
    if (n >= 3) Triangle(in[0], in[1], in[2]);
    if (n == 4) Triangle(in[0], in[2], in[3]);
  }
  void Triangle(const Corner& a, const Corner& b, const Corner& c) {
    const float cx = 0.5f * static_cast<float>(width_), cy = 0.5f * static_cast<float>(height_);
    const Corner* v[3] = {&a, &b, &c};
    float sx[3], sy[3], iz[3];
    for (int i = 0; i < 3; ++i) {
      iz[i] = 1.0f / v[i]->z;
      sx[i] = cx + focal_ * v[i]->x * iz[i];
      sy[i] = cy - focal_ * v[i]->y * iz[i];
    }
    const float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
    if (std::fabs(area) < 1e-6f) return;
    const int32_t x0 = std::max(0, static_cast<int32_t>(std::floor(std::min({sx[0], sx[1], sx[2]}))));
    const int32_t x1 = std::min(width_ - 1, static_cast<int32_t>(std::ceil(std::max({sx[0], sx[1], sx[2]}))));
    const int32_t y0 = std::max(0, static_cast<int32_t>(std::floor(std::min({sy[0], sy[1], sy[2]}))));
    const int32_t y1 = std::min(height_ - 1, static_cast<int32_t>(std::ceil(std::max({sy[0], sy[1], sy[2]}))));
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        const float w0 = ((sx[1] - px) * (sy[2] - py) - (sx[2] - px) * (sy[1] - py)) / area;
        const float w1 = ((sx[2] - px) * (sy[0] - py) - (sx[0] - px) * (sy[2] - py)) / area;
        const float w2 = 1.0f - w0 - w1;
        if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
        const float z = w0 * iz[0] + w1 * iz[1] + w2 * iz[2];
        const size_t at = size_t(y) * width_ + size_t(x);
        if (z <= depth_[at]) continue;
        depth_[at] = z;
        uint32_t out = 0xFFu;
        for (int k = 0; k < 3; ++k) {
          const float c = (w0 * iz[0] * v[0]->rgb[k] + w1 * iz[1] * v[1]->rgb[k] + w2 * iz[2] * v[2]->rgb[k]) / z;
          out |= static_cast<uint32_t>(std::clamp(c, 0.0f, 255.0f)) << (24 - 8 * k);
        }
        colour_[at] = out;
      }
  }

  int32_t width_, height_;
  float focal_, eye_[3], cp_, sp_;
  std::vector<uint32_t> colour_;
  std::vector<float> depth_;
};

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

// A floor mark `half` across its outer edge (1 above its coordinate): a
// ring of sixteen wedges alternating `colour` and `accent`, a thin ring in
// `colour` inside it and, in the middle, the sign in `accent`: '!' a bar
// over a dot, '+' a cross; or, for '~', a patch of mud.
ColouredStrips FloorMarkStrips(float half, uint32_t colour, uint32_t accent, char sign) {
  ColouredStrips s;
  if (sign == '~') {
    // A pit of mud: a lumpy round patch, wet and dark in the middle (in
    // `colour`), lighter at its rim (in `accent`).
    constexpr int kWedges = 24;
    auto reach = [&](int i) {
      const float a = 6.2831853f * static_cast<float>(i % kWedges) / kWedges;
      return half * (0.84f + 0.1f * std::sin(3.0f * a + 0.5f) + 0.06f * std::sin(7.0f * a));
    };
    for (int i = 0; i < kWedges; ++i) {
      const float a0 = 6.2831853f * static_cast<float>(i) / kWedges;
      const float a1 = 6.2831853f * static_cast<float>(i + 1) / kWedges;
      const uint16_t first = s.Vertex(reach(i) * std::cos(a0), reach(i) * std::sin(a0), 1.0f, accent);
      s.Vertex(0.0f, 0.0f, 1.0f, colour);
      s.Vertex(reach(i + 1) * std::cos(a1), reach(i + 1) * std::sin(a1), 1.0f, accent);
      s.Strip(first, 3);
    }
    return s;
  }
  auto ring = [&](float outer, float inner, int segments, bool alternate) {
    for (int i = 0; i < segments; ++i) {
      const float a0 = 6.2831853f * static_cast<float>(i) / segments;
      const float a1 = 6.2831853f * static_cast<float>(i + 1) / segments;
      const float c[4][3] = {{outer * std::cos(a0), outer * std::sin(a0), 1.0f},
                             {inner * std::cos(a0), inner * std::sin(a0), 1.0f},
                             {outer * std::cos(a1), outer * std::sin(a1), 1.0f},
                             {inner * std::cos(a1), inner * std::sin(a1), 1.0f}};
      const uint32_t k = alternate && i % 2 == 1 ? accent : colour;
      const uint32_t colours[4] = {k, k, k, k};
      s.Quad(c, colours);
    }
  };
  ring(half, half * 0.74f, 16, true);
  ring(half * 0.64f, half * 0.58f, 32, false);
  auto box = [&](float x0, float y0, float x1, float y1) {
    const float c[4][3] = {{x0, y1, 1.0f}, {x1, y1, 1.0f}, {x0, y0, 1.0f}, {x1, y0, 1.0f}};
    const uint32_t colours[4] = {accent, accent, accent, accent};
    s.Quad(c, colours);
  };
  const float u = half * 0.08f;
  if (sign == '!') {
    box(-u, -u, u, half * 0.42f);
    box(-u, -half * 0.34f, u, -half * 0.2f);
  } else if (sign == '+') {
    box(-u * 1.2f, -half * 0.36f, u * 1.2f, half * 0.36f);
    box(-half * 0.36f, -u * 1.2f, half * 0.36f, u * 1.2f);
  }
  return s;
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
    const uint32_t model =
        d.markSign != 0
            ? AddColouredModel(w, d.modelName, FloorMarkStrips(h, d.colour, d.markAccent, d.markSign), coord)
        : d.ringInner > 0.0f ? AddNamedStripModel(w, d.modelName, FlatRingPoints(h, d.ringInner), d.colour, coord)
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
      const ColouredStrips floor = SceneryFloorStrips(desc);
      const ColouredStrips sky = BackdropStrips(desc.backdrop, desc.backdropRadius, desc.backdropHeight,
                                                desc.skyHorizon, desc.skyZenith, desc.cloudColour, desc.hillColour);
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
  using F = ArenaFloor;
  using B = ArenaBackdrop;
  using P = ArenaProp;
  // Colours 0xRRGGBBAA, kept under the glare filter's half luminance as the
  // arena's own are (the clouds a little over, the lamps' lights over).
  // The light's direction keeps well down (z under -0.7), so that the
  // shadows fall about the fighters' feet.
  static const std::vector<ArenaTheme> themes = {
      // The castle's green court: grass, a paved band, pillars.
      {kArenaPath,
       "STAGE_1_YEKCASTLE",
       F::kGrass,
       B::kHills,
       {P::kPillars},
       kArenaFloorColour,
       0x767A6CFFu,
       0x8C806CFFu,
       0x6C88A4FFu,
       0x2C5494FFu,
       0x8C9098FFu,
       0x3C5840FFu,
       0x6B4A2AFFu,
       0x2E8B3AFFu,
       0x7FBF3FFFu,
       0xFFFFFFFFu,
       0x3D3D3DFFu,
       {kArenaLightDirection[0], kArenaLightDirection[1], kArenaLightDirection[2]}},
      // A mountain road: packed earth with a cart track, rocks and a fence
      // under snowy peaks.
      {"data/stage/arena_mountainroad.tgbin",
       "STAGE_2_MORVANTO",
       F::kRoad,
       B::kMountains,
       {P::kRocks, P::kPosts},
       0x5E564CFFu,
       0x54483AFFu,
       0x7A6A58FFu,
       0x88A8C8FFu,
       0x3464A4FFu,
       0xA8ACB4FFu,
       0x4C5A64FFu,
       0x4A3A2AFFu,
       0x2A4A30FFu,
       0x586A48FFu,
       0xFFF8F0FFu,
       0x403C38FFu,
       {-0.35f, 0.45f, -0.82f}},
      // The castle tower's terrace: flagstones inside the castle wall at
      // dusk, pillars and lamps.
      {"data/stage/arena_castletower.tgbin",
       "STAGE_3_YEKCASTLE",
       F::kFlagstones,
       B::kWalls,
       {P::kPillars, P::kLamps},
       0x7A766EFFu,
       0x3C3A36FFu,
       0x8A8070FFu,
       0xA8806CFFu,
       0x383C70FFu,
       0xA08C90FFu,
       0x6C6660FFu,
       0x5A4030FFu,
       0x3E6A3AFFu,
       0x6A8A3AFFu,
       0xFFE8D8FFu,
       0x48382CFFu,
       {0.5f, 0.4f, -0.77f}},
      // The old quarter: cobbles among houses, barrels and street lamps.
      {"data/stage/arena_oldquarter.tgbin",
       "STAGE_3_ZEMBU",
       F::kCobbles,
       B::kSkyline,
       {P::kBarrels, P::kLamps},
       0x6E665CFFu,
       0x34302CFFu,
       0x6A4A30FFu,
       0x9CA8B8FFu,
       0x4A6490FFu,
       0xB0B0B4FFu,
       0x7A6656FFu,
       0x4A3A2AFFu,
       0x3A5A3AFFu,
       0x5A7A3AFFu,
       0xF8F4F0FFu,
       0x3C3A38FFu,
       {0.25f, 0.55f, -0.8f}},
      // The bridge: a deck of boards over the river, its railing posts,
      // under an overcast sky.
      {"data/stage/arena_bridge.tgbin",
       "STAGE_3_ZEMBU_BRIDGE",
       F::kPlanks,
       B::kSea,
       {P::kPosts},
       0x7A5C3CFFu,
       0x2C2018FFu,
       0x5C4430FFu,
       0x98A4ACFFu,
       0x5C6C7CFFu,
       0xB4B8BCFFu,
       0x3C5C6CFFu,
       0x4A3A2AFFu,
       0x3A5A3AFFu,
       0x5A7A3AFFu,
       0xF0F4F8FFu,
       0x34383CFFu,
       {0.0f, 0.6f, -0.8f}},
      // The harbour: a pier of weathered boards by the sea, crates, barrels
      // and bollards.
      {"data/stage/arena_harbour.tgbin",
       "STAGE_4_PMMK",
       F::kPlanks,
       B::kSea,
       {P::kCrates, P::kBarrels, P::kPosts},
       0x8A7458FFu,
       0x302418FFu,
       0x8A6A40FFu,
       0x8CB0D0FFu,
       0x2C64A8FFu,
       0xC0C4C8FFu,
       0x2C5C7CFFu,
       0x4A3A2AFFu,
       0x3A5A3AFFu,
       0x5A7A3AFFu,
       0xFFFFFFFFu,
       0x444444FFu,
       {-0.4f, 0.4f, -0.82f}},
      // The lakeside: a grass bank with its paved path, reeds and rocks by
      // the water.
      {"data/stage/arena_lakeside.tgbin",
       "STAGE_4_ZEQ",
       F::kGrass,
       B::kSea,
       {P::kReeds, P::kRocks},
       0x6A8A64FFu,
       0xA8A898FFu,
       0x6A8A4AFFu,
       0x9CC0D8FFu,
       0x4078B8FFu,
       0xC8CCD0FFu,
       0x3C6C84FFu,
       0x5A4030FFu,
       0x2E6A3AFFu,
       0x6AAA4AFFu,
       0xF8FCFFFFu,
       0x3C3C40FFu,
       {0.3f, 0.6f, -0.75f}},
      // The village: its lane of earth between cottages, crates and a fence.
      {"data/stage/arena_village.tgbin",
       "STAGE_4_YIJ",
       F::kRoad,
       B::kSkyline,
       {P::kCrates, P::kPosts},
       0x8C7650FFu,
       0x6A583EFFu,
       0x7A5A3AFFu,
       0xA8C0D0FFu,
       0x4C7CB0FFu,
       0xC4C4C0FFu,
       0x8C7A64FFu,
       0x5A4030FFu,
       0x3E6A3AFFu,
       0x6A8A3AFFu,
       0xFFFCF4FFu,
       0x403E3AFFu,
       {-0.2f, 0.5f, -0.84f}},
      // The ruins: sandstone flags, broken pillars and fallen rocks before
      // red mountains.
      {"data/stage/arena_ruins.tgbin",
       "STAGE_5_TAVELORA",
       F::kFlagstones,
       B::kMountains,
       {P::kPillars, P::kRocks},
       0x948672FFu,
       0x56483AFFu,
       0xB09C7CFFu,
       0x8CB4DCFFu,
       0x2458A8FFu,
       0xD0C8B8FFu,
       0x8C5A3CFFu,
       0x6B4A2AFFu,
       0x6A7A2AFFu,
       0xA0A040FFu,
       0xFFF4E4FFu,
       0x483E30FFu,
       {0.45f, 0.35f, -0.82f}},
      // The desert: rippled sand, rocks, dunes under a hot sky.
      {"data/stage/arena_desert.tgbin",
       "STAGE_5_TEBU",
       F::kSand,
       B::kHills,
       {P::kRocks},
       0xB09468FFu,
       0x8C7048FFu,
       0x8C6A4AFFu,
       0xC8B898FFu,
       0x4C84C0FFu,
       0xD8D4CCFFu,
       0xA88458FFu,
       0x6B4A2AFFu,
       0x6A7A2AFFu,
       0xA0A040FFu,
       0xFFF8E8FFu,
       0x4C4434FFu,
       {-0.5f, 0.3f, -0.81f}},
      // The highway: a worn road, lamps and a fence towards mountains at
      // sunset.
      {"data/stage/arena_highway.tgbin",
       "STAGE_5_MORVANTO",
       F::kRoad,
       B::kMountains,
       {P::kLamps, P::kPosts},
       0x7A5A48FFu,
       0x5A4236FFu,
       0x4A4440FFu,
       0xC8906CFFu,
       0x4C4A7CFFu,
       0xC89C88FFu,
       0x4C4050FFu,
       0x4A3A2AFFu,
       0x3A4A2AFFu,
       0x6A7A30FFu,
       0xFFE4D0FFu,
       0x4C3A2CFFu,
       {0.6f, 0.3f, -0.74f}},
      // The prison yard: grey slabs inside high walls, pillars and lamps in
      // a cold light.
      {"data/stage/arena_prison.tgbin",
       "STAGE_6_QW",
       F::kSlabs,
       B::kWalls,
       {P::kPillars, P::kLamps},
       0x4E5660FFu,
       0x2C2E2EFFu,
       0x585C60FFu,
       0x707C88FFu,
       0x38404CFFu,
       0x8C9094FFu,
       0x4C4C50FFu,
       0x3A3028FFu,
       0x2A4A3AFFu,
       0x4A6A4AFFu,
       0xE4E8F0FFu,
       0x303438FFu,
       {0.1f, 0.6f, -0.79f}},
      // The wetland: grass and pools, reeds and rocks under an overcast sky.
      {"data/stage/arena_wetland.tgbin",
       "STAGE_6_WETLAND",
       F::kMarsh,
       B::kHills,
       {P::kReeds, P::kRocks},
       0x44604AFFu,
       0x3C5058FFu,
       0x7C8A4CFFu,
       0x8C9C98FFu,
       0x4C6470FFu,
       0x9CA4A4FFu,
       0x2C4438FFu,
       0x4A4030FFu,
       0x2A5A4AFFu,
       0x4A8A5AFFu,
       0xEEF4F0FFu,
       0x34383AFFu,
       {-0.3f, 0.5f, -0.81f}},
      // The station: a concrete platform before the town, lamps and crates.
      {"data/stage/arena_station.tgbin",
       "STAGE_6_VUX",
       F::kSlabs,
       B::kSkyline,
       {P::kLamps, P::kCrates},
       0x8A8880FFu,
       0x3C3C3AFFu,
       0x5A5048FFu,
       0xB0A0A0FFu,
       0x50587CFFu,
       0xB8ACACFFu,
       0x5C5860FFu,
       0x4A3A2AFFu,
       0x3A5A3AFFu,
       0x5A7A3AFFu,
       0xF4F0F4FFu,
       0x3C3A40FFu,
       {-0.15f, 0.55f, -0.82f}},
      // The meadow: grass and flowers, rocks and a fence over green hills.
      {"data/stage/arena_meadow.tgbin",
       "STAGE_7_TEMBY",
       F::kMeadow,
       B::kHills,
       {P::kRocks, P::kPosts},
       0x7A9C3CFFu,
       0xD8D0A0FFu,
       0x8A8478FFu,
       0x94BCE0FFu,
       0x3C78C8FFu,
       0xD0D4D8FFu,
       0x4C7040FFu,
       0x6B4A2AFFu,
       0x2E8B3AFFu,
       0x8FCF4FFFu,
       0xFFFFF8FFu,
       0x444440FFu,
       {0.35f, 0.45f, -0.82f}},
      // The cape: a stone terrace over the sea, rocks and lamps in the wind.
      {"data/stage/arena_cape.tgbin",
       "STAGE_7_ZUB",
       F::kCobbles,
       B::kSea,
       {P::kRocks, P::kLamps},
       0x8A8C84FFu,
       0x3A403CFFu,
       0x7C7C78FFu,
       0x9CB4C4FFu,
       0x34588CFFu,
       0xC4CCD0FFu,
       0x24506CFFu,
       0x4A3A2AFFu,
       0x2A4A30FFu,
       0x5A7A3AFFu,
       0xF4F8FFFFu,
       0x3C4044FFu,
       {0.2f, 0.62f, -0.76f}},
      // The tower by night: dark slate flags over the lit town, pillars and
      // lamps in the moonlight.
      {"data/stage/arena_tower.tgbin",
       "STAGE_8_QIX",
       F::kFlagstones,
       B::kSkyline,
       {P::kPillars, P::kLamps},
       0x48445AFFu,
       0x24222EFFu,
       0x5C5870FFu,
       0x3C3C64FFu,
       0x10142CFFu,
       0x4C4C6CFFu,
       0x20202CFFu,
       0x3A2A22FFu,
       0x1E3A2AFFu,
       0x3A5A3AFFu,
       0xC8D0FFFFu,
       0x2C3048FFu,
       {0.0f, 0.5f, -0.87f}}};
  return themes;
}

const ArenaTheme& ArenaThemeOfStage(const std::string& stageKey) {
  for (const ArenaTheme& theme : ArenaThemes())
    if (stageKey == theme.stageKey) return theme;
  return ArenaThemes().front();
}

uint32_t ArenaPropSeed(const ArenaTheme& theme) {
  // A theme of the table seeds by its place in it; any other (a fighter's
  // own stage, a copy) by its stage key, so that the same theme always
  // places the same props wherever it is held.
  const std::vector<ArenaTheme>& themes = ArenaThemes();
  for (size_t i = 0; i < themes.size(); ++i)
    if (std::strcmp(themes[i].stageKey, theme.stageKey) == 0) return static_cast<uint32_t>(i) + 40u;
  uint32_t hash = 2166136261u;
  for (const char* c = theme.stageKey; *c != '\0'; ++c) hash = (hash ^ static_cast<uint8_t>(*c)) * 16777619u;
  return hash;
}

StageContainerDesc ArenaContainerDesc(const ArenaTheme& theme) {
  StageContainerDesc d = ArenaContainerDesc();
  d.material = theme.material;
  d.backdrop = theme.backdrop;
  d.props = theme.props;
  d.propSeed = ArenaPropSeed(theme);
  d.floorColour = theme.floor;
  d.stoneColour = theme.stone;
  d.pillarColour = theme.prop;
  d.skyHorizon = theme.skyHorizon;
  d.skyZenith = theme.skyZenith;
  d.cloudColour = theme.cloud;
  d.hillColour = theme.hill;
  d.trunkColour = theme.trunk;
  d.leafColour = theme.leaf;
  d.grassColour = theme.grass;
  return d;
}

const char* ArenaPathOfStage(const std::string& stageKey) { return ArenaThemeOfStage(stageKey).path; }

StageRecordDesc ArenaRecord(const ArenaTheme& theme) {
  StageRecordDesc r = ArenaRecord();
  r.key = theme.stageKey;
  for (std::string& file : r.files)
    if (file == kArenaPath) file = theme.path;
  for (StagePlacementDesc& p : r.placements) {
    if (p.file == kArenaPath) p.file = theme.path;
    if (p.coordFile == kArenaPath) p.coordFile = theme.path;
  }
  for (int i = 0; i < 4; ++i) r.colours[i] = theme.ambient;
  r.colours[4] = r.colours[5] = theme.light;
  for (int k = 0; k < 3; ++k) r.direction[k] = theme.direction[k];
  return r;
}

std::vector<uint32_t> ArenaPicture(const ArenaTheme& theme, uint16_t width, uint16_t height) {
  const StageContainerDesc d = ArenaContainerDesc(theme);
  // A camera behind the start points, a little above a fighter's head,
  // looking along +y and a little down, 50 degrees across.
  const float eye[3] = {0.0f, -900.0f, 260.0f};
  StripPainter painter(width, height, eye, -0.12f, 0.5f * static_cast<float>(width) / std::tan(0.4363f));
  painter.Paint(BackdropStrips(d.backdrop, d.backdropRadius, d.backdropHeight, d.skyHorizon, d.skyZenith, d.cloudColour,
                               d.hillColour));
  painter.Paint(SceneryFloorStrips(d));
  // The light set's ambient colour over everything, as the stage's quads
  // take it.
  std::vector<uint32_t>& texels = painter.Texels();
  for (uint32_t& t : texels) {
    uint32_t lit = 0xFFu;
    for (int shift : {24, 16, 8}) lit |= (((t >> shift) & 0xFFu) * ((theme.ambient >> shift) & 0xFFu) / 255u) << shift;
    t = lit;
  }
  return texels;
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
    // The stage's own looks: its theme's container and light set.
    StageRecordDesc r = ArenaRecord(ArenaThemeOfStage(kxStageKeyOfIndex(i)));
    r.key = kxStageKeyOfIndex(i);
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
  // Stages of the fighters' own (no stage of the stage select).
  records.push_back(WekJevStageRecord());
  const std::vector<uint8_t> table = BuildStageInfoFile(records);
  std::vector<GameDataFile> files;
  for (const std::string& path : ExpandGameDataPath(kxStageInfo::kPath)) files.push_back({path, table});
  for (const ArenaTheme& theme : ArenaThemes())
    files.push_back({theme.path, BuildStageContainer(ArenaContainerDesc(theme))});
  return files;
}

}  // namespace testsupport
