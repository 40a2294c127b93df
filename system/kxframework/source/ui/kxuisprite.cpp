#include "ui/kxuisprite.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "kxcmnutil.h"
#include "effects/zokxlayerselector.h"
#include "effects/zokxlayerset.h"
#include "texture/zokxtexture.h"
#include "model/zokxtransformnode.h"
#include "ui/kxuimanager.h"
#include "zokxfloatutil.h"
#include "zokxhash.h"
#include "render/zokxscreenstrip.h"
#include "renderbridge/zorxdrawnparts.h"
#include "renderbridge/zorxtexturemanager.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "zokxtext.h"

KX_IMPLEMENT_TYPEINFO(kxUiSprite, "kxUiSprite", kxUiObject);

namespace {

std::atomic<zokxLayer* (*)(zokxLayerSet*, uint32_t)> g_targetLookup{nullptr};
std::atomic<kxUiSprite::ScreenSizeSource> g_screenSize{nullptr};

const kxUiNodeAttachment::Kind kFollowModes[] = {
    {"pos", &kxUiSprite::FollowPosition},
    {"pos_only", &kxUiSprite::FollowPosition},
    {"matrix", &kxUiSprite::FollowMatrix},
};

constexpr float kDegreesToRadians = 3.1415927f / 180.0f;

}  // namespace

namespace {
// The layer the selector of `layerId` in the set picks for sort value 0.
zokxLayer* SelectLayerTarget(zokxLayerSet* set, uint32_t layerId) {
  zokxLayerSelector* selector = set ? set->GetSelector(layerId) : nullptr;
  return selector ? selector->Select(0.0f) : nullptr;
}
}  // namespace

void kxUiSprite::SetLayerTargetLookup(zokxLayer* (*lookup)(zokxLayerSet*, uint32_t)) { g_targetLookup.store(lookup); }

kxUiSprite::kxUiSprite(int32_t layerIndex_) : kxUiObject(kKindNoFile, layerIndex_) {}

kxUiSprite::~kxUiSprite() { ReleaseChild(); }

void kxUiSprite::SetScale(float x, float y, float) {
  if (!attachment) scale = zokxVector2(x, y);
}

void kxUiSprite::ReleaseChild() {
  delete attachment;
  attachment = nullptr;
}

void kxUiSprite::AttachTo(kxUiObject* parent, const char* name, const char* modeName, int32_t opacityEnabled) {
  PushHeap();
  if (parent) {
    if (!attachment) attachment = new kxUiNodeAttachment();
    // A sprite's unknown mode follows nothing rather than a previous mode.
    attachment->follow = nullptr;
    attachment->Attach(this, parent, name, modeName, kFollowModes, sizeof(kFollowModes) / sizeof(kFollowModes[0]),
                       opacityEnabled, &kxUiSprite::FollowOpacity);
  }
  PopHeap();
}

void kxUiSprite::SetTexelRect(float u0, float v0, float u1, float v1) {
  texelMin = zokxVector2(u0, v0);
  texelMax = zokxVector2(u1, v1);
  size = zokxVector2(u1 > u0 ? u1 - u0 : u0 - u1, v1 > v0 ? v1 - v0 : v0 - v1);
}

void kxUiSprite::SetTexture(uint32_t id, float width, float height) {
  textureId = id;
  size = zokxVector2(width, height);
  texelMin = zokxVector2(0, 0);
  texelMax = size;
  sourceKind = 1;
  active = visible = 1;
}

namespace {
// The texture chunk of that key in the loaded document of the path.
const zokxChunkTexture* FindTextureChunk(const char* path, const zokxChunkKey& key) {
  return path ? static_cast<const zokxChunkTexture*>(FindChunkIn(path, &zokxChunkTypeTexture, key)) : nullptr;
}
const zokxColor kMissingTextureColour(1, 0, 1, 0);
}  // namespace

void kxUiSprite::UseTextureChunk(const zokxChunkTexture& chunk) {
  textureId = chunk.GetId();
  size = zokxVector2(static_cast<float>(chunk.headerValue2), static_cast<float>(chunk.headerValue4));
  texelMin = zokxVector2(0, 0);
  texelMax = size;
}

void kxUiSprite::SetTexture(const char* path, const char* textureName) {
  loadRequested = 1;
  sourceKind = 0;
  if (path && textureName) {
    fileName.assign(path);
    nodeName.assign(textureName);
    const zokxChunkKey key = zokxChunkKey::Make(textureName);
    if (const zokxChunkTexture* chunk = FindTextureChunk(path, key)) {
      UseTextureChunk(*chunk);
    } else {
      ReportLookupMiss(path, &zokxChunkTypeTexture, &key, zokxTgbinDocManager::Get().GetDocument(path) != nullptr);
      colour = kMissingTextureColour;
    }
    sourceKind = 1;
  }
  SetVisible(1);
}

void kxUiSprite::SetTextureFromLoaded(const char* path, const zokxChunkKey& key) {
  SetTextureChunk(FindTextureChunk(path, key));
}

void kxUiSprite::SetTextureChunk(const zokxChunkTexture* chunk) {
  if (!chunk) {
    colour = kMissingTextureColour;
    return;
  }
  UseTextureChunk(*chunk);
  sourceKind = 1;
}

void kxUiSprite::SetRotation(const zokxVector3& degrees) {
  if (!attachment) rotation = degrees;
}

void kxUiSprite::SetScreenSizeSource(ScreenSizeSource source) { g_screenSize.store(source); }
kxUiSprite::ScreenSizeSource kxUiSprite::GetScreenSizeSource() { return g_screenSize.load(); }

void kxUiSprite::MakeScreenShade(kxUiSprite* sprite, float z) {
  if (!sprite) return;
  int32_t width = 1280, height = 720;
  if (ScreenSizeSource source = g_screenSize.load()) source(&width, &height);
  sprite->SetPosition(0.0f, 0.0f, z);
  sprite->size = zokxVector2(static_cast<float>(width), static_cast<float>(height));
  sprite->colour = zokxColor(0.0f, 0.0f, 0.0f, 0.7f);
}

void kxUiSprite::ClearTexture() {
  textureId = 0x10000001u;
  size = zokxVector2(100, 100);
}

zokxVector2 kxUiSprite::GetAnchorOffset(int32_t anchor_, const zokxVector2& s) {
  static const float kX[9] = {0, 0, 0, -0.5f, -0.5f, -0.5f, -1, -1, -1};
  static const float kY[9] = {0, -0.5f, -1, 0, -0.5f, -1, 0, -0.5f, -1};
  if (anchor_ < 0 || anchor_ > 8) return zokxVector2(0, 0);
  return zokxVector2(kX[anchor_] * s.x, kY[anchor_] * s.y);
}

void kxUiSprite::BuildModelMatrix(zokxMatrix44* out) const {
  zokxMatrix44 m;
  zokxMatrix44::Translation(m, zokxVector3(position.x + offset.x, position.y + offset.y, position.z + offset.z));
  if (useMatrix) {
    zokxMatrix44 r;
    zokxMatrix44::Multiply(m, r, matrix);
    m = r;
  } else {
    zokxMatrix44 rot, r;
    zokxMatrix44::RotationZYX(rot, rotation.z * kDegreesToRadians, rotation.y * kDegreesToRadians,
                              rotation.x * kDegreesToRadians);
    zokxMatrix44::Multiply(m, r, rot);
    zokxMatrix44::ScaleLocal(m, zokxVector3(scale.x, scale.y, 1.0f), r);
  }
  *out = m;
}

void kxUiSprite::TransformVertices(zokxTextVertex* vertices, uint32_t count) const {
  zokxMatrix44 m;
  BuildModelMatrix(&m);
  for (uint32_t i = 0; i < count; ++i) {
    zokxTextVertex& v = vertices[i];
    zokxVector3 p;
    zokxMatrix44::TransformPoint(m, p, zokxVector3(v.x, v.y, v.z));
    v.x = p.x;
    v.y = p.y;
    v.z = p.z;
  }
}

void kxUiSprite::DrawQuad(zokxTextVertex* vertices, uint32_t count, uint32_t texture, uint32_t flags) {
  TransformVertices(vertices, count);
  if (!zorxIsRecordingDrawnParts() || count == 0) {
    zokxDrawStripOnTarget(drawTarget, vertices, count, texture, flags);
    return;
  }
  // A scripted run's report: the quad as a drawn part, its corners' box,
  // its colour and its texture's flat-colour mark (none for the plain
  // colour's texture).
  const uint32_t outer = zorxBeginDrawnPart();
  zokxDrawStripOnTarget(drawTarget, vertices, count, texture, flags);
  zorxDrawnPart part;
  part.kind = 's';
  part.x0 = part.x1 = vertices[0].x;
  part.y0 = part.y1 = vertices[0].y;
  for (uint32_t i = 0; i < count; ++i) {
    part.x0 = std::min(part.x0, vertices[i].x);
    part.y0 = std::min(part.y0, vertices[i].y);
    part.x1 = std::max(part.x1, vertices[i].x);
    part.y1 = std::max(part.y1, vertices[i].y);
    part.depth += vertices[i].z / static_cast<float>(count);
  }
  const float rgba[4] = {colour.r, colour.g, colour.b, colour.a};
  for (const float c : rgba)
    part.rgba = (part.rgba << 8) | static_cast<uint32_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
  part.flat = texture == 0x10000001u ? zorxDrawnPart::kNoTexture : zorxTextureFlatColour(texture);
  zorxEndDrawnPart(outer, std::move(part));
}

void kxUiSprite::BuildQuad(zokxTextVertex* v) const {
  const zokxVector2 a = GetAnchorOffset(anchor, size);
  const float xs[4] = {a.x, a.x + size.x, a.x, a.x + size.x};
  const float ys[4] = {a.y, a.y, a.y + size.y, a.y + size.y};
  for (int i = 0; i < 4; ++i) {
    std::memset(&v[i], 0, sizeof(v[i]));
    v[i].x = xs[i];
    v[i].y = ys[i];
    v[i].r = colour.r;
    v[i].g = colour.g;
    v[i].b = colour.b;
    v[i].a = colour.a;
  }
}

void kxUiSprite::DrawTextured() {
  if (colour.GetAlpha8() == 0) return;
  zokxTextVertex v[4];
  BuildQuad(v);
  const float us[4] = {texelMin.x, texelMax.x, texelMin.x, texelMax.x};
  const float vs[4] = {texelMin.y, texelMin.y, texelMax.y, texelMax.y};
  for (int i = 0; i < 4; ++i) {
    v[i].u = us[i];
    v[i].v = vs[i];
  }
  DrawQuad(v, 4, textureId, drawFlags);
}

void kxUiSprite::DrawPlain() {
  if (colour.GetAlpha8() == 0) return;
  zokxTextVertex v[4];
  BuildQuad(v);
  for (auto& vertex : v) {
    vertex.u = 64;
    vertex.v = 0;
  }
  DrawQuad(v, 4, 0x10000001u, drawFlags);
}

void kxUiSprite::Draw() {
  if (!drawTarget) {
    kxUiManager* manager = kxUiManager::Get();
    zokxLayer* (*lookup)(zokxLayerSet*, uint32_t) = g_targetLookup.load();
    if (!lookup) lookup = &SelectLayerTarget;
    if (manager && manager->layerSet)
      drawTarget = lookup(manager->layerSet, static_cast<uint32_t>(renderLayerId) & 0xFF);
  }
  if (sourceKind == 1 || sourceKind == 2)
    DrawTextured();
  else
    DrawPlain();
}

void kxUiSprite::Ctrl() {
  if (attachment) attachment->Apply();
}

int32_t kxUiSprite::FollowPosition(kxUiObject* element, const zokxMatrix44& m) {
  const zokxVector3 t(m.m[0][3], m.m[1][3], m.m[2][3]);
  zokxVector3& p = static_cast<kxUiSprite*>(element)->position;
  if (FloatNearlyEqual(p.x, t.x) && FloatNearlyEqual(p.y, t.y) && FloatNearlyEqual(p.z, t.z)) return 0;
  p = t;
  return 1;
}

int32_t kxUiSprite::FollowMatrix(kxUiObject* element, const zokxMatrix44& m) {
  auto* sprite = static_cast<kxUiSprite*>(element);
  if (zokxMatrix44::NearlyEquals(sprite->matrix, m)) return 0;
  sprite->matrix = m;
  sprite->useMatrix = 1;
  return 1;
}

int32_t kxUiSprite::FollowOpacity(kxUiObject* element, float opacity) {
  auto* sprite = static_cast<kxUiSprite*>(element);
  if (sprite->colour.a == opacity) return 0;
  sprite->colour.SetAlpha(opacity);
  return 1;
}
