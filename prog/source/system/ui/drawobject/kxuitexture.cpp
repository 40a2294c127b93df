#include "system/ui/drawobject/kxuitexture.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "cmn/kxgameutil.h"
#include "effects/zokxlayerselector.h"
#include "kxcmnutil.h"
#include "memory/zokxmemory.h"
#include "model/zokxtransformnode.h"
#include "render/zokxscreenstrip.h"
#include "texture/zokxtexture.h"
#include "zokxtext.h"

KX_IMPLEMENT_TYPEINFO(kxUiTexture, "kxUiTexture", kxUiObject);
KX_IMPLEMENT_TYPEINFO(kxUiSpriteAnm, "kxUiSpriteAnm", kxUiObject);
KX_IMPLEMENT_TYPEINFO(kxUiSpriteWaste, "kxUiSpriteWaste", kxUiObject);

namespace {

const kxUiNodeAttachment::Kind kKinds[] = {
    {"pos", &kxUiTexture::FollowPosition},
    {"pos_only", &kxUiTexture::FollowPosition},
    {"matrix", &kxUiTexture::FollowMatrix},
};

constexpr float kDegreesToRadians = 3.1415927f / 180.0f;

bool Near(float a, float b) { return std::fabs(a - b) < FLT_EPSILON; }

}  // namespace

kxUiTexture::kxUiTexture(int32_t layer) : kxUiObject(kKindNoFile, layer) {}

kxUiTexture::~kxUiTexture() {
  Reset();
  Release();
}

void kxUiTexture::SetPosition(float x, float y, float z) {
  position = zokxVector2(x, y);
  depth = z;
}

void kxUiTexture::SetScale(float x, float y, float) { scale = zokxVector2(x, y); }

int32_t kxUiTexture::Load(const char* path, const char* name) {
  if (loaded) return 1;
  loaded = 1;
  texturePath = zokxString(path ? path : "");
  textureName = zokxString(name ? name : "");
  SetVisible(1);
  if (path && name) {
    const auto* chunk =
        static_cast<const zokxChunkTexture*>(FindChunkIn(path, &zokxChunkTypeTexture, zokxChunkKey::Make(name)));
    if (chunk) {
      textureId = chunk->GetId();
      size = zokxVector2(static_cast<float>(chunk->headerValue2), static_cast<float>(chunk->headerValue4));
    }
  }
  return 1;
}

void kxUiTexture::Release() {
  if (!loaded) return;
  loaded = 0;
  PushHeap();
  zokxDestroy(attachment);
  PopHeap();
  attachment = nullptr;
}

void kxUiTexture::Reset() {
  textureId = kNoTexture;
  size = zokxVector2(100, 100);
}

void kxUiTexture::Setup(kxUiObject* layout, const char* name, const char* kindName, int32_t followAlpha) {
  if (!loaded || !layout) return;
  if (!attachment) {
    PushHeap();
    attachment = ZOKX_NEW kxUiNodeAttachment();
    PopHeap();
  }
  if (!attachment) return;
  attachment->Reset();
  attachment->Attach(this, layout, name, kindName, kKinds, sizeof(kKinds) / sizeof(kKinds[0]), followAlpha,
                     &kxUiTexture::FollowAlpha);
}

void kxUiTexture::Ctrl() {
  if (attachment) attachment->Apply();
}

zokxVector2 kxUiTexture::GetAnchorOffset(int32_t a, const zokxVector2& s) {
  const float ox = (a >= 3 && a <= 5) ? -s.x / 2 : ((a >= 6 && a <= 8) ? -s.x : 0.0f);
  const int32_t row = a % 3;
  const float oy = (a >= 0 && a <= 8 && row == 1) ? -s.y / 2 : ((a >= 0 && a <= 8 && row == 2) ? -s.y : 0.0f);
  return zokxVector2(ox, oy);
}

void kxUiTexture::BuildPlacement(zokxMatrix44* out) const {
  zokxMatrix44 rot, scaled;
  zokxMatrix44::RotationZYX(rot, rotation.z * kDegreesToRadians, rotation.y * kDegreesToRadians,
                            rotation.x * kDegreesToRadians);
  zokxMatrix44::ScaleLocal(scaled, zokxVector3(scale.x, scale.y, 1.0f), rot);
  scaled.m[0][3] = position.x;
  scaled.m[1][3] = position.y;
  scaled.m[2][3] = 1.0f;
  *out = scaled;
}

void kxUiTexture::Draw() {
  if (drawable != 1 || color.GetAlpha8() == 0) return;
  const zokxVector2 o = GetAnchorOffset(anchor, size);
  const float xs[4] = {o.x, o.x + size.x, o.x, o.x + size.x};
  const float ys[4] = {o.y, o.y, o.y + size.y, o.y + size.y};
  const float us[4] = {0, size.x, 0, size.x};
  const float vs[4] = {0, 0, size.y, size.y};
  zokxMatrix44 m;
  BuildPlacement(&m);
  zokxTextVertex v[4];
  for (int i = 0; i < 4; ++i) {
    std::memset(&v[i], 0, sizeof(v[i]));
    // The whole placement moves the corner, so rotation and scale shape the
    // quad; the quad itself always lies at depth 1.
    zokxVector3 p;
    zokxMatrix44::TransformPoint(m, p, zokxVector3(xs[i], ys[i], 0.0f));
    v[i].x = p.x;
    v[i].y = p.y;
    v[i].z = 1.0f;
    v[i].r = color.r;
    v[i].g = color.g;
    v[i].b = color.b;
    v[i].a = color.a;
    v[i].u = us[i];
    v[i].v = vs[i];
  }
  zokxLayerSelector* selector = GetScreenLayerState(kScreen, static_cast<uint32_t>(screenLayerIndex));
  zokxDrawStripOnTarget(selector ? selector->Select(1.0f) : nullptr, v, 4, textureId, kDrawFlags);
}

int32_t kxUiTexture::FollowPosition(kxUiObject* element, const zokxMatrix44& m) {
  auto* t = static_cast<kxUiTexture*>(element);
  const float x = m.m[0][3], y = m.m[1][3];
  if (Near(t->position.x, x) && Near(t->position.y, y)) return 0;
  t->position = zokxVector2(x, y);
  return 1;
}

int32_t kxUiTexture::FollowMatrix(kxUiObject* element, const zokxMatrix44& m) {
  auto* t = static_cast<kxUiTexture*>(element);
  int32_t changed = FollowPosition(element, m);
  const float sx = std::sqrt(m.m[0][0] * m.m[0][0] + m.m[1][0] * m.m[1][0] + m.m[2][0] * m.m[2][0]);
  const float sy = std::sqrt(m.m[0][1] * m.m[0][1] + m.m[1][1] * m.m[1][1] + m.m[2][1] * m.m[2][1]);
  if (!Near(t->scale.x, sx) || !Near(t->scale.y, sy)) {
    t->scale = zokxVector2(sx, sy);
    changed = 1;
  }
  return changed;
}

int32_t kxUiTexture::FollowAlpha(kxUiObject* element, float alpha) {
  auto* t = static_cast<kxUiTexture*>(element);
  if (alpha == t->color.a) return 0;
  t->color.SetAlpha(alpha);
  return 1;
}
