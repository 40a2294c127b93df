#include "fighterportraitbuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include "fightertablebuilder.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace {

using Vec3 = std::array<float, 3>;

// A turn and a place: p' = turn * p + place.
struct PortraitFrame {
  std::array<Vec3, 3> rows{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  Vec3 place{};

  Vec3 Turn(const Vec3& v) const {
    Vec3 out{};
    for (int r = 0; r < 3; ++r) out[r] = rows[r][0] * v[0] + rows[r][1] * v[1] + rows[r][2] * v[2];
    return out;
  }
  Vec3 Apply(const Vec3& v) const {
    Vec3 out = Turn(v);
    for (int r = 0; r < 3; ++r) out[r] += place[r];
    return out;
  }
  PortraitFrame Then(const PortraitFrame& child) const {
    PortraitFrame out;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        out.rows[r][c] = rows[r][0] * child.rows[0][c] + rows[r][1] * child.rows[1][c] + rows[r][2] * child.rows[2][c];
    out.place = Apply(child.place);
    return out;
  }
};

// The turn of a key's degrees about x, then y, then z.
PortraitFrame TurnOfDegrees(const std::array<float, 3>& degrees) {
  PortraitFrame turn;
  turn.rows = CharacterModelBuilder::KeyTurn(degrees);
  return turn;
}

// How far the figure is turned from facing the viewer toward the right of
// the picture, and where the light comes from (toward the viewer's upper
// left; the picture's x runs right, y away from the viewer, z up).
constexpr float kPortraitYawDegrees = 28.0f;
constexpr Vec3 kPortraitLight = {-0.45f, -0.70f, 0.55f};
// The lit colour: the stored colour (dimmed below the game's glare) times
// the ambient share plus the light's.
constexpr float kPortraitAmbient = 0.80f, kPortraitDiffuse = 0.85f;
// The rim around the body, and the figure's height in picture heights at
// the plain body's scale (a larger fighter is fitted in).
constexpr uint32_t kPortraitRim = 0x0C0C12FFu;
constexpr float kPortraitFigureHeight = 200.0f;
constexpr float kPortraitMargin = 0.04f;
// The figure's room above its head (its panel's style lettering stands
// there), and its shadow on the ground behind it: translucent black, down
// and away from the light by a share of the picture's width.
constexpr float kPortraitHeadroom = 0.2f;
constexpr float kPortraitShadowOffset = 0.025f;
constexpr float kPortraitShadowAlpha = 0.45f;

// The body's vertices and normals in its stance, turned to the picture.
struct PosedBody {
  std::vector<Vec3> points, normals;
  std::vector<uint32_t> colours;
  Vec3 head{};  // the head's coordinate
};

PosedBody PoseBody(const CharacterModelBuilder& body, const CharacterMesh& mesh, float yawDegrees) {
  const std::vector<CharacterJoint> joints = body.HumanoidJoints();
  const std::vector<std::string>& names = CharacterModelBuilder::HumanoidPartNames();
  // The stance's first key of each part (by its frame, the earliest).
  std::map<std::string, const CharacterPartKey*> first;
  const auto motion = body.motionKeys.find(body.Model() + "_stand");
  if (motion != body.motionKeys.end())
    for (const CharacterPartKey& key : motion->second) {
      const auto [it, fresh] = first.emplace(key.part, &key);
      if (!fresh && key.frame < it->second->frame) it->second = &key;
    }
  const PortraitFrame view = TurnOfDegrees({0, 0, yawDegrees});
  std::vector<PortraitFrame> world(joints.size());
  std::vector<Vec3> rest(joints.size());
  for (size_t j = 0; j < joints.size(); ++j) {
    PortraitFrame local;
    local.place = joints[j].offset;
    const auto key = j < names.size() ? first.find(names[j]) : first.end();
    if (key != first.end()) {
      local = TurnOfDegrees(key->second->turn);
      for (int k = 0; k < 3; ++k) local.place[k] = joints[j].offset[k] + key->second->offset[k] * body.look.scale;
    }
    const bool root = joints[j].parent == 0xFFFF || joints[j].parent >= j;
    world[j] = root ? view.Then(local) : world[joints[j].parent].Then(local);
    rest[j] = joints[j].offset;
    if (!root)
      for (int k = 0; k < 3; ++k) rest[j][k] += rest[joints[j].parent][k];
  }
  PosedBody posed;
  for (const CharacterMeshVertex& v : mesh.vertices) {
    Vec3 point{}, normal{};
    for (int b = 0; b < 2; ++b) {
      const uint32_t bone = v.bones[b] < world.size() ? v.bones[b] : 0;
      const float w = v.weights[b];
      if (w == 0.0f) continue;
      Vec3 local{};
      for (int k = 0; k < 3; ++k) local[k] = v.position[k] - rest[bone][k];
      const Vec3 p = world[bone].Apply(local), n = world[bone].Turn(v.normal);
      for (int k = 0; k < 3; ++k) point[k] += w * p[k], normal[k] += w * n[k];
    }
    const float length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    if (length > 0.0f)
      for (float& n : normal) n /= length;
    posed.points.push_back(point);
    posed.normals.push_back(normal);
    posed.colours.push_back(v.colour);
  }
  for (size_t j = 0; j < names.size() && j < world.size(); ++j)
    if (names[j] == "head") posed.head = world[j].place;
  return posed;
}

uint32_t ScaledColour(uint32_t colour, float k, uint32_t alpha) {
  auto channel = [&](int shift) {
    const float c = static_cast<float>((colour >> shift) & 0xFF) * k;
    return static_cast<uint32_t>(std::clamp(std::lround(c), 0L, 255L)) << shift;
  };
  return channel(24) | channel(16) | channel(8) | (alpha & 0xFF);
}

}  // namespace

FighterPicture DrawFighterPortrait(const CharacterModelBuilder& body, const FighterPortraitRequest& request) {
  const CharacterMesh mesh = body.HumanoidMesh();
  const PosedBody posed = PoseBody(body, mesh, kPortraitYawDegrees);
  const int ss = std::max(1, request.supersample);
  const int w = request.width * ss, h = request.height * ss;
  const bool face = request.framing == FighterPortraitRequest::Framing::kFace;

  // The framing: picture pixels per body unit `k`, the body's x at the
  // picture's middle and its z at the picture's top.
  float k = 1.0f, middle = 0.0f, top = 0.0f;
  if (face) {
    // The head and the shoulders: from a little over the head's top down
    // to the upper chest.
    const float s = body.look.scale;
    const float headTop = posed.head[2] + 24.0f * s * body.look.head;
    const float span = (24.0f * body.look.head + 40.0f) * s;
    k = static_cast<float>(h) / span;
    middle = posed.head[0];
    top = headTop + 0.08f * span;
  } else {
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (const Vec3& p : posed.points) {
      lo[0] = std::min(lo[0], p[0]), hi[0] = std::max(hi[0], p[0]);
      lo[1] = std::min(lo[1], p[2]), hi[1] = std::max(hi[1], p[2]);
    }
    const float room = 1.0f - kPortraitMargin - kPortraitHeadroom;
    k = static_cast<float>(h) * room / kPortraitFigureHeight;
    if (hi[0] > lo[0]) k = std::min(k, static_cast<float>(w) * room / (hi[0] - lo[0]));
    if (hi[1] > lo[1]) k = std::min(k, static_cast<float>(h) * room / (hi[1] - lo[1]));
    middle = (lo[0] + hi[0]) / 2;
    // The feet on the lower margin.
    top = lo[1] + static_cast<float>(h) * (1.0f - kPortraitMargin) / k;
  }

  // The lit colour of each vertex.
  Vec3 light = kPortraitLight;
  const float ll = std::sqrt(light[0] * light[0] + light[1] * light[1] + light[2] * light[2]);
  for (float& c : light) c /= ll;
  std::vector<std::array<float, 3>> lit(posed.points.size());
  for (size_t i = 0; i < posed.points.size(); ++i) {
    const Vec3& n = posed.normals[i];
    const float diffuse = std::max(0.0f, n[0] * light[0] + n[1] * light[1] + n[2] * light[2]);
    const uint32_t c = request.flatColour != 0 ? request.flatColour : posed.colours[i];
    const float gain = kPortraitAmbient + kPortraitDiffuse * diffuse;
    for (int ch = 0; ch < 3; ++ch)
      lit[i][ch] = std::min(255.0f, static_cast<float>((c >> (24 - 8 * ch)) & 0xFF) * gain);
  }

  // Each triangle filled into the samples nearest the viewer (smallest y).
  std::vector<float> depth(size_t(w) * h, 1e30f);
  std::vector<std::array<float, 3>> colour(size_t(w) * h, {0, 0, 0});
  std::vector<uint8_t> covered(size_t(w) * h, 0);
  auto toPicture = [&](const Vec3& p) {
    return std::array<float, 3>{(p[0] - middle) * k + static_cast<float>(w) / 2, (top - p[2]) * k, p[1]};
  };
  std::vector<std::array<float, 3>> screen(posed.points.size());
  for (size_t i = 0; i < posed.points.size(); ++i) screen[i] = toPicture(posed.points[i]);
  for (const std::array<uint32_t, 3>& t : mesh.triangles) {
    const auto& a = screen[t[0]];
    const auto& b = screen[t[1]];
    const auto& c = screen[t[2]];
    const float area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
    if (std::fabs(area) < 1e-6f) continue;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a[0], b[0], c[0]}))));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({a[0], b[0], c[0]}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a[1], b[1], c[1]}))));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({a[1], b[1], c[1]}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        const float wa = ((b[0] - px) * (c[1] - py) - (b[1] - py) * (c[0] - px)) / area;
        const float wb = ((c[0] - px) * (a[1] - py) - (c[1] - py) * (a[0] - px)) / area;
        const float wc = 1.0f - wa - wb;
        if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
        const float d = wa * a[2] + wb * b[2] + wc * c[2];
        const size_t at = size_t(y) * w + x;
        if (d >= depth[at]) continue;
        depth[at] = d;
        covered[at] = 1;
        for (int ch = 0; ch < 3; ++ch) colour[at][ch] = wa * lit[t[0]][ch] + wb * lit[t[1]][ch] + wc * lit[t[2]][ch];
      }
  }

  // The ground: the face's backdrop darkening downward, or nothing; then
  // the rim, a texel wide, around the body.
  const float rimRgb[3] = {static_cast<float>(kPortraitRim >> 24), static_cast<float>((kPortraitRim >> 16) & 0xFF),
                           static_cast<float>((kPortraitRim >> 8) & 0xFF)};
  const int shadow = face ? 0 : std::max(1, static_cast<int>(std::lround(kPortraitShadowOffset * w)));
  std::vector<std::array<float, 4>> samples(size_t(w) * h, {0, 0, 0, 0});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t at = size_t(y) * w + x;
      std::array<float, 4>& s = samples[at];
      if (covered[at]) {
        s = {colour[at][0], colour[at][1], colour[at][2], 1.0f};
        continue;
      }
      bool nearBody = false;
      for (int dy = -ss; dy <= ss && !nearBody; ++dy)
        for (int dx = -ss; dx <= ss && !nearBody; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < w && ny < h && covered[size_t(ny) * w + nx]) nearBody = true;
        }
      if (nearBody) {
        s = {rimRgb[0], rimRgb[1], rimRgb[2], 1.0f};
      } else if (shadow > 0 && x >= shadow && y >= shadow && covered[size_t(y - shadow) * w + x - shadow]) {
        s = {0.0f, 0.0f, 0.0f, kPortraitShadowAlpha};
      } else if (face) {
        const float shade = 0.55f - 0.3f * static_cast<float>(y) / static_cast<float>(h);
        const uint32_t g = ScaledColour(request.backdrop, shade, 0xFF);
        s = {static_cast<float>(g >> 24), static_cast<float>((g >> 16) & 0xFF), static_cast<float>((g >> 8) & 0xFF),
             1.0f};
      }
    }

  // Each texel the mean of its samples (their colours weighted by their
  // cover); an empty texel takes the rim's colour, so that the picture's
  // filtering darkens its edge rather than brightening it.
  FighterPicture picture;
  picture.width = request.width;
  picture.height = request.height;
  picture.texels.resize(size_t(request.width) * request.height);
  const float n = static_cast<float>(ss * ss);
  for (int ty = 0; ty < request.height; ++ty)
    for (int tx = 0; tx < request.width; ++tx) {
      float sum[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          const std::array<float, 4>& s = samples[size_t(ty * ss + sy) * w + tx * ss + sx];
          for (int ch = 0; ch < 3; ++ch) sum[ch] += s[ch] * s[3];
          sum[3] += s[3];
        }
      uint32_t texel = kPortraitRim & 0xFFFFFF00u;
      if (sum[3] > 0.0f) {
        texel = 0;
        for (int ch = 0; ch < 3; ++ch)
          texel |= static_cast<uint32_t>(std::clamp(std::lround(sum[ch] / sum[3]), 0L, 255L)) << (24 - 8 * ch);
        texel |= static_cast<uint32_t>(std::clamp(std::lround(sum[3] / n * 255.0f), 0L, 255L));
      }
      picture.texels[size_t(ty) * request.width + tx] = texel;
    }
  // The face's frame: its edge texels a lighter tone of the backdrop.
  if (face) {
    const uint32_t edge = ScaledColour(request.backdrop, 0.9f, 0xFF);
    for (int x = 0; x < request.width; ++x)
      picture.texels[x] = picture.texels[size_t(request.height - 1) * request.width + x] = edge;
    for (int y = 0; y < request.height; ++y)
      picture.texels[size_t(y) * request.width] = picture.texels[size_t(y) * request.width + request.width - 1] = edge;
  }
  return picture;
}

const FighterPortraits& FighterPortraitsOf(const std::string& code) {
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<FighterPortraits>> drawn;
  std::lock_guard<std::mutex> hold(lock);
  std::unique_ptr<FighterPortraits>& slot = drawn[code];
  if (slot != nullptr) return *slot;
  slot = std::make_unique<FighterPortraits>();
  const SyntheticFighterSpec* fighter = nullptr;
  for (const SyntheticFighterSpec& f : SyntheticFighters())
    if (f.code == code) fighter = &f;
  FighterPortraitRequest face;
  face.framing = FighterPortraitRequest::Framing::kFace;
  face.width = face.height = 64;
  FighterPortraitRequest figure;
  figure.framing = FighterPortraitRequest::Framing::kFigure;
  figure.width = 128;
  figure.height = 224;
  figure.supersample = 2;
  if (fighter != nullptr) {
    const CharacterModelBuilder body = SyntheticFighterBody(*fighter);
    face.backdrop = fighter->colour;
    slot->face = DrawFighterPortrait(body, face);
    slot->figure = DrawFighterPortrait(body, figure);
  } else {
    // Someone not yet known: the plain humanoid in one grey.
    CharacterModelBuilder body = SyntheticBody(kSyntheticModelCode, CharacterLook{});
    face.backdrop = 0x505866FFu;
    face.flatColour = figure.flatColour = 0x5A6070FFu;
    slot->face = DrawFighterPortrait(body, face);
    slot->figure = DrawFighterPortrait(body, figure);
  }
  return *slot;
}

const GuidePortraits& GuidePortraitsDrawn() {
  static const GuidePortraits drawn = [] {
    CharacterLook look;
    look.main = 0x3A7AD8FFu;
    look.dark = 0x1A2A4AFFu;
    look.head = 1.1f;
    const CharacterModelBuilder body = SyntheticBody(kSyntheticModelCode, look);
    FighterPortraitRequest bust;
    bust.framing = FighterPortraitRequest::Framing::kFace;
    bust.width = kGuideBustWidth;
    bust.height = kGuideBustHeight;
    bust.backdrop = 0x203060FFu;
    FighterPortraitRequest figure;
    figure.framing = FighterPortraitRequest::Framing::kFigure;
    figure.width = kGuideFigureWidth;
    figure.height = kGuideFigureHeight;
    figure.supersample = 2;
    return GuidePortraits{DrawFighterPortrait(body, bust), DrawFighterPortrait(body, figure)};
  }();
  return drawn;
}

}  // namespace testsupport
