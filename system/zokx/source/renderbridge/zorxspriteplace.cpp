// The sprite kinds' placements: from a description, a part or nothing, and the
// current matrices, the sprite's world matrix (its m32 gives the depth key)
// and its shader matrix (what the vertex shader multiplies the vertices by).
//
// Matrices are row-major and used with row vectors. Three products are used:
// the full 4x4 product; the affine product (both operands with fourth column
// 0, 0, 0, 1: the upper 3x3s multiplied, the translation row carried
// through); and the projecting product (the first operand affine, the
// second whole). A world matrix output gets only its first three columns.
#include <cmath>
#include <cstring>

#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxmatrixstack.h"
#include "renderbridge/zorxsprite.h"
#include "renderbridge/zorxviewstate.h"

namespace {

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void Affine(float* out, const float* a, const float* b) {
  float r[16];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 3; ++j)
      r[i * 4 + j] = a[i * 4] * b[j] + a[i * 4 + 1] * b[4 + j] + a[i * 4 + 2] * b[8 + j] + (i == 3 ? b[12 + j] : 0.0f);
    r[i * 4 + 3] = i == 3 ? 1.0f : 0.0f;
  }
  std::memcpy(out, r, sizeof r);
}

void Projecting(float* out, const float* a, const float* b) {
  float left[16];
  std::memcpy(left, a, sizeof left);
  left[3] = left[7] = left[11] = 0.0f;
  left[15] = 1.0f;
  zorxMatrix44Multiply(out, left, b);
}

// Only the first three columns of each row.
void StoreWorld(float* world, const float* m) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) world[i * 4 + j] = m[i * 4 + j];
}

float Angle(int32_t r) { return static_cast<float>(r) * 6.2831855f * (1.0f / 65536.0f); }

// Each row's (x, y) to (x cos - y sin, x sin + y cos).
void RotateZ(float* m, int32_t r) {
  const float a = Angle(r), c = std::cos(a), s = std::sin(a);
  for (int i = 0; i < 4; ++i) {
    const float x = m[i * 4], y = m[i * 4 + 1];
    m[i * 4] = x * c - y * s;
    m[i * 4 + 1] = x * s + y * c;
  }
}
// Each row's (y, z) the same way.
void RotateX(float* m, int32_t r) {
  const float a = Angle(r), c = std::cos(a), s = std::sin(a);
  for (int i = 0; i < 4; ++i) {
    const float y = m[i * 4 + 1], z = m[i * 4 + 2];
    m[i * 4 + 1] = y * c - z * s;
    m[i * 4 + 2] = y * s + z * c;
  }
}
// Each row's (x, z) to (x cos + z sin, z cos - x sin).
void RotateY(float* m, int32_t r) {
  const float a = Angle(r), c = std::cos(a), s = std::sin(a);
  for (int i = 0; i < 4; ++i) {
    const float x = m[i * 4], z = m[i * 4 + 2];
    m[i * 4] = x * c + z * s;
    m[i * 4 + 2] = z * c - x * s;
  }
}

void AnchorFactors(uint32_t n, float* ax, float* ay) {
  *ax = 0.0f;
  *ay = 0.0f;
  if (n > 8) return;
  *ax = n <= 2 ? 0.5f : n <= 5 ? 0.0f : -0.5f;
  const uint32_t row = n % 3;
  *ay = row == 0 ? -0.5f : row == 1 ? 0.0f : 0.5f;
}

void ViewMatrix(float* out) {
  if (zorxGetViewState())
    zorxGetViewMatrix(out);
  else
    std::memcpy(out, kIdentity, sizeof kIdentity);
}
void ProjectionMatrix(float* out) {
  if (const zorxViewState* v = zorxGetViewState())
    std::memcpy(out, v->projection, 16 * sizeof(float));
  else
    std::memcpy(out, kIdentity, sizeof kIdentity);
}
const float* ThreadTop() { return zorxGetThreadMatrixStack().top; }

}  // namespace

void zorxSpriteScreenMatrix(float* out) {
  ProjectionMatrix(out);
  const zorxDrawContext* dc = zorxGetDrawContext();
  const float vx = dc ? dc->viewportMatrix[0] : 0.0f, vy = dc ? dc->viewportMatrix[5] : 0.0f;
  // Without a viewport the scale stays 1 rather than infinite.
  out[0] = vx != 0.0f ? 1.0f / vx : 1.0f;
  out[5] = vy != 0.0f ? -1.0f / vy : 1.0f;
  out[12] = -1.0f;
  out[13] = 1.0f;
}

void zorxPlaceSprite2D(const zorxSpriteKind*, float* world, float* shader, const zorxSpriteDesc* d, uint32_t flags) {
  const float w = d->width * d->scaleX, h = d->height * d->scaleY;
  float ax, ay;
  AnchorFactors(d->anchor, &ax, &ay);
  float m[16];
  std::memcpy(m, kIdentity, sizeof m);
  m[0] = w;
  m[5] = h;
  m[12] = ax * w;
  m[13] = ay * h;
  RotateZ(m, d->rotation);
  m[12] += d->x;
  m[13] -= d->y;
  m[14] -= d->z;
  float W[16];
  Affine(W, m, ThreadTop());
  if (flags & kZorxSpritePlaceInView) {
    float v[16], p[16];
    ViewMatrix(v);
    ProjectionMatrix(p);
    Affine(W, W, v);
    StoreWorld(world, W);
    // W already holds the view: the projection follows it directly.
    Projecting(shader, W, p);
  } else {
    float s2[16];
    zorxSpriteScreenMatrix(s2);
    StoreWorld(world, W);
    Projecting(shader, W, s2);
  }
}

void zorxPlaceSpritePart2D(const zorxSpriteKind*, float* world, float* shader, const zorxSpritePart* part, float a,
                           float b, const float* camera) {
  float X[16];
  std::memcpy(X, camera ? camera : kIdentity, sizeof X);
  for (int i = 0; i < 4; ++i) {
    const float rw = X[i * 4 + 3];
    X[i * 4] += rw * part->x;
    X[i * 4 + 1] += rw * part->y;
    X[i * 4 + 2] += rw * part->z;
  }
  float ax, ay;
  AnchorFactors(part->anchor, &ax, &ay);
  float m[16];
  std::memcpy(m, kIdentity, sizeof m);
  m[0] = a;
  m[5] = b;
  m[12] = ax * a;
  m[13] = ay * b;
  const float rowScale[3] = {part->scaleX, part->scaleY, 0.0f};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) m[i * 4 + j] *= rowScale[i];
  RotateZ(m, part->rotationZ);
  float v[16], p[16], W[16];
  ViewMatrix(v);
  ProjectionMatrix(p);
  Affine(W, m, X);
  Affine(W, W, v);
  StoreWorld(world, W);
  Projecting(shader, W, p);
}

namespace {
// S = T with its third column negated (T times diag(1, 1, -1, 1)); with
// flipY also its second.
void PlacePoly2D(float* world, float* shader, uint32_t flags, bool flipY) {
  float S[16];
  std::memcpy(S, ThreadTop(), sizeof S);
  for (int i = 0; i < 4; ++i) {
    S[i * 4 + 2] = -S[i * 4 + 2];
    if (flipY) S[i * 4 + 1] = -S[i * 4 + 1];
  }
  if (flags & kZorxSpritePlaceInView) {
    float v[16], p[16], W[16], SV[16];
    ViewMatrix(v);
    ProjectionMatrix(p);
    Affine(W, S, v);
    StoreWorld(world, W);
    zorxMatrix44Multiply(SV, S, v);
    zorxMatrix44Multiply(shader, SV, p);
  } else {
    float s2[16];
    zorxSpriteScreenMatrix(s2);
    StoreWorld(world, S);
    zorxMatrix44Multiply(shader, S, s2);
  }
}
}  // namespace

void zorxPlaceSpritePoly2D(const zorxSpriteKind*, float* world, float* shader, uint32_t flags) {
  PlacePoly2D(world, shader, flags, false);
}

void zorxPlaceTextStrip(const zorxSpriteKind*, float* world, float* shader, uint32_t flags) {
  PlacePoly2D(world, shader, flags, true);
}

void zorxPlaceTextStripInView(const zorxSpriteKind*, float* world, float* shader) {
  // The strip is a model of its own: the calling thread's matrix, then the
  // camera's view and projection, like any object of the screen.
  const float* T = ThreadTop();
  float v[16], p[16], W[16], TV[16];
  ViewMatrix(v);
  ProjectionMatrix(p);
  Affine(W, T, v);
  StoreWorld(world, W);
  zorxMatrix44Multiply(TV, T, v);
  zorxMatrix44Multiply(shader, TV, p);
}

void zorxPlaceSpritePart3D(const zorxSpriteKind*, float* world, float* shader, const zorxSpritePart* part, float a,
                           float b) {
  float R[16];
  std::memcpy(R, kIdentity, sizeof R);
  R[12] = part->x;
  R[13] = part->y;
  R[14] = part->z;
  float ax, ay;
  AnchorFactors(part->anchor, &ax, &ay);
  float m[16];
  std::memcpy(m, kIdentity, sizeof m);
  m[0] = a * part->scaleX;
  m[5] = b * part->scaleY;
  m[12] = ax * m[0];
  m[13] = ay * m[5];
  RotateZ(m, part->rotationZ);
  RotateX(m, part->rotationX);
  RotateY(m, part->rotationY);
  float v[16], p[16], W[16];
  ViewMatrix(v);
  ProjectionMatrix(p);
  Affine(W, m, R);
  Affine(W, W, v);
  StoreWorld(world, W);
  Projecting(shader, W, p);
}

void zorxPlaceSpritePoly3D(const zorxSpriteKind*, float* world, float* shader) {
  float v[16], p[16];
  ViewMatrix(v);
  ProjectionMatrix(p);
  StoreWorld(world, v);
  Projecting(shader, v, p);
}
