#include "kxcmnutil.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "math/zokxcolor.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxchunkbinary.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "zokxhash.h"
#include "zokxrandom.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kUnitsPerRadian = 65536.0f / kTwoPi;
constexpr float kRadiansPerUnit = kTwoPi / 65536.0f;

float RoundHalfAway(float v) { return v < 0.0f ? -std::floor(-v + 0.5f) : std::floor(v + 0.5f); }

// Wraps a difference of 16-bit angles into [-32768, 32767].
int32_t Wrap16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }

zokxVector3& SphereFrom(zokxVector3& out, float u1, float u2, float radius) {
  const float theta = u1 * kTwoPi;
  const float phi = u2 * 3.1415927f - 3.1415927f / 2.0f;
  out.Set(std::cos(theta) * std::cos(phi) * radius, std::sin(theta) * std::cos(phi) * radius, std::sin(phi) * radius);
  return out;
}

}  // namespace

bool NormalizeIfLong(zokxVector3& v) {
  const float lengthSquared = v.LengthSquared();
  if (!(lengthSquared > 0.0f)) return false;
  v.ScaleInPlace(1.0f / std::sqrt(lengthSquared));
  return true;
}

uint32_t Yaw16(const zokxVector3& v) {
  const int32_t units = static_cast<int32_t>(RoundHalfAway(std::atan2(v.y, v.x) * kUnitsPerRadian));
  return static_cast<uint32_t>(units) & 0xFFFFu;
}

zokxVector3& DirectionFromAngles16(zokxVector3& out, int32_t yaw, int32_t pitch, int32_t roll) {
  zokxMatrix44 m;
  zokxMatrix44::RotationZYX(m, static_cast<float>(yaw) * kRadiansPerUnit, static_cast<float>(pitch) * kRadiansPerUnit,
                            static_cast<float>(roll) * kRadiansPerUnit);
  out.Set(m.m[0][0], m.m[1][0], m.m[2][0]);
  return out;
}

zokxMatrix44& MatrixFromDirection(zokxMatrix44& out, const zokxVector3& direction) {
  zokxVector3 v = direction;
  NormalizeIfLong(v);
  const float pitch = std::asin(v.z);
  const float yaw = v.z == 1.0f ? 0.0f : std::trunc(std::atan2(v.y, v.x) * kUnitsPerRadian);
  const uint32_t pitchUnits = static_cast<uint32_t>(static_cast<int32_t>(-pitch * kUnitsPerRadian)) & 0xFFFFu;
  return zokxMatrix44::RotationZYX(out, yaw * kRadiansPerUnit, static_cast<float>(pitchUnits) * kRadiansPerUnit, 0.0f);
}

int32_t AnglesFromDirection(float* out, const zokxVector3& direction) {
  zokxVector3 v = direction;
  NormalizeIfLong(v);
  const int32_t pitch = static_cast<int32_t>(-std::asin(v.z) * kUnitsPerRadian);
  out[0] = static_cast<float>(static_cast<uint32_t>(pitch) & 0xFFFFu) * kRadiansPerUnit;
  out[1] = v.z == 1.0f ? 0.0f : std::atan2(v.y, v.x);
  return pitch;
}

int32_t StepAngle16(int32_t angle, int32_t target, float rate, int32_t maxStep) {
  if (rate < 0.0f) {
    target += 32768;
    rate = -rate;
  }
  if (rate > 1.0f) rate = 1.0f;
  const int32_t difference = Wrap16(target - angle);
  int32_t step = static_cast<int32_t>(static_cast<float>(difference) * rate);
  if (maxStep >= 0) {
    if (step > maxStep) step = maxStep;
    if (step < -maxStep) step = -maxStep;
  }
  int32_t result = Wrap16(angle + step);
  if (result == -32768) result = 32768;
  return result;
}

zokxVector3& RandomOnSphere(zokxVector3& out, float radius) {
  const float u1 = static_cast<float>(zokxRandom()) / 2147483648.0f;
  const float u2 = static_cast<float>(zokxRandom()) / 2147483648.0f;
  return SphereFrom(out, u1, u2, radius);
}

zokxVector3& RandomOnSphere2(zokxVector3& out, float radius) {
  const float u1 = static_cast<float>(zokxRandomLcg2()) / 32768.0f;
  const float u2 = static_cast<float>(zokxRandomLcg2()) / 32768.0f;
  return SphereFrom(out, u1, u2, radius);
}

zokxQuaternion& QuaternionFromAxisAngle(zokxQuaternion& out, const zokxVector3& axis, float angle) {
  return zokxQuaternion::FromAxisAngle(out, axis, angle);
}

bool ShortestArc(zokxQuaternion& out, const zokxVector3& to, const zokxVector3& from) {
  zokxVector3 c;
  zokxVector3::Cross(from, c, to);
  const float d = zokxVector3::Dot(from, to);
  if (d + 1.0f >= 0.0f) {
    const float b = std::sqrt(2.0f * (d + 1.0f));
    if (b != 0.0f) {
      out = zokxQuaternion(c.x / b, c.y / b, c.z / b, b / 2.0f);
      return false;
    }
  }
  // Opposite vectors: a half turn about an axis perpendicular to them.
  zokxVector3 axis;
  zokxVector3::Cross(from, axis, zokxVector3(1.0f, 0.0f, 0.0f));
  if (!NormalizeIfLong(axis) || axis.LengthSquared() < 1e-6f) {
    zokxVector3::Cross(from, axis, zokxVector3(0.0f, 1.0f, 0.0f));
    if (!NormalizeIfLong(axis)) axis.Set(0.0f, 0.0f, 1.0f);
  }
  out = zokxQuaternion(axis.x, axis.y, axis.z, 0.0f);
  return true;
}

zokxMatrix44& MatrixFromQuaternion(zokxMatrix44& out, const zokxQuaternion& q) {
  const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  const float s = n > 0.0f ? 2.0f / n : 0.0f;
  out.SetIdentity();
  out.m[0][0] = 1.0f - s * (q.y * q.y + q.z * q.z);
  out.m[0][1] = s * (q.x * q.y - q.z * q.w);
  out.m[0][2] = s * (q.x * q.z + q.y * q.w);
  out.m[1][0] = s * (q.x * q.y + q.z * q.w);
  out.m[1][1] = 1.0f - s * (q.x * q.x + q.z * q.z);
  out.m[1][2] = s * (q.y * q.z - q.x * q.w);
  out.m[2][0] = s * (q.x * q.z - q.y * q.w);
  out.m[2][1] = s * (q.y * q.z + q.x * q.w);
  out.m[2][2] = 1.0f - s * (q.x * q.x + q.y * q.y);
  return out;
}

zokxMatrix44& RotationFromZ(zokxMatrix44& out, const zokxVector3& v) {
  if (std::fabs(v.x) < 0.001f && std::fabs(v.y) < 0.001f && std::fabs(v.z - 1.0f) < 0.001f) {
    out.SetIdentity();
    return out;
  }
  zokxQuaternion q;
  ShortestArc(q, zokxVector3(0.0f, 0.0f, 1.0f), v);
  zokxMatrix44 m;
  MatrixFromQuaternion(m, q);
  out.SetIdentity();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out.m[r][c] = m.m[c][r];
  return out;
}

zokxVector3& ProjectOnto(zokxVector3& out, const zokxVector3& a, const zokxVector3& b) {
  const float la = a.Length(), lb = b.Length();
  if (la == 0.0f || lb == 0.0f) {
    out.Set(0.0f, 0.0f, 0.0f);
    return out;
  }
  zokxVector3 na = a, nb = b;
  na.ScaleInPlace(1.0f / la);
  nb.ScaleInPlace(1.0f / lb);
  const float d = zokxVector3::Dot(na, nb);
  zokxVector3::Scale(nb, out, d * la);
  return out;
}

zokxVector3& RejectFrom(zokxVector3& out, const zokxVector3& a, const zokxVector3& b) {
  zokxVector3 p;
  ProjectOnto(p, a, b);
  zokxVector3::Sub(a, out, p);
  return out;
}

zokxVector3& RejectFromNormalized(zokxVector3& out, const zokxVector3& a, const zokxVector3& b) {
  RejectFrom(out, a, b);
  NormalizeIfLong(out);
  return out;
}

zokxVector3& ClipAlong(zokxVector3& out, const zokxVector3& v, const zokxVector3& n) {
  zokxVector3 p;
  ProjectOnto(p, v, n);
  if (zokxVector3::Dot(p, n) >= 0.0f) {
    zokxVector3::Sub(v, out, p);
  } else {
    out = v;
  }
  return out;
}

float ClosestPointOnLine(zokxVector3& out, const zokxVector3& p, const zokxVector3& a, const zokxVector3& b) {
  zokxVector3 ab, pa;
  zokxVector3::Sub(b, ab, a);
  zokxVector3::Sub(a, pa, p);
  const float t = -zokxVector3::Dot(pa, ab) / ab.LengthSquared();
  zokxVector3 step;
  zokxVector3::Scale(ab, step, t);
  zokxVector3::Add(a, out, step);
  zokxVector3 d;
  zokxVector3::Sub(out, d, p);
  return d.Length();
}

float ClosestPointOnRay(zokxVector3& out, const zokxVector3& p, const zokxVector3& dir, const zokxVector3& origin) {
  if (dir.Length() <= 0.0f) return -1.0f;
  zokxVector3 n = dir;
  NormalizeIfLong(n);
  zokxVector3 po;
  zokxVector3::Sub(p, po, origin);
  zokxVector3 step;
  zokxVector3::Scale(n, step, zokxVector3::Dot(po, n));
  zokxVector3::Add(origin, out, step);
  zokxVector3 d;
  zokxVector3::Sub(out, d, p);
  return d.Length();
}

float ProjectToSegmentParam(zokxVector3& out, const zokxVector3& a, const zokxVector3& b, const zokxVector3& p) {
  zokxVector3 ab;
  zokxVector3::Sub(b, ab, a);
  const float lengthSquared = ab.LengthSquared();
  if (lengthSquared == 0.0f) {
    out = b;
    return 1.0f;
  }
  if (p.x == a.x && p.y == a.y && p.z == a.z) {
    out = a;
    return 0.0f;
  }
  zokxVector3 ap;
  zokxVector3::Sub(p, ap, a);
  const float t = zokxVector3::Dot(ap, ab) / lengthSquared;
  zokxVector3 step;
  zokxVector3::Scale(ab, step, t);
  zokxVector3::Add(a, out, step);
  return t;
}

float ProjectOntoPlane(zokxVector3& out, const zokxVector3& p, const zokxVector3& n, const zokxVector3& q) {
  const float signedDistance = zokxVector3::Dot(n, p) - zokxVector3::Dot(n, q);
  const float k = std::fabs(signedDistance);
  zokxVector3 step;
  zokxVector3::Scale(n, step, signedDistance > 0.0f ? -k : k);
  zokxVector3::Add(p, out, step);
  const float length = n.Length();
  return length > 0.0f ? k / length : 0.0f;
}

bool IntersectLines(zokxVector3& out, const zokxVector3& p, const zokxVector3& d1, const zokxVector3& q,
                    const zokxVector3& d2) {
  static const int kPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  for (const auto& pair : kPairs) {
    const unsigned i = static_cast<unsigned>(pair[0]), j = static_cast<unsigned>(pair[1]);
    const float det = d2.Get(i) * d1.Get(j) - d1.Get(i) * d2.Get(j);
    if (det == 0.0f) continue;
    const float ri = q.Get(i) - p.Get(i), rj = q.Get(j) - p.Get(j);
    const float s = (d2.Get(i) * rj - ri * d2.Get(j)) / det;
    zokxVector3 step;
    zokxVector3::Scale(d1, step, s);
    zokxVector3::Add(p, out, step);
    return true;
  }
  return false;
}

bool SameLengthSquared(const zokxVector3& a, const zokxVector3& b, float tolerance) {
  const float d = a.LengthSquared() - b.LengthSquared();
  return d >= -tolerance && d <= tolerance;
}

bool MoveToward(zokxVector3& out, const zokxVector3& current, const zokxVector3& target, float rate, float maxStep) {
  zokxVector3 step;
  zokxVector3::Sub(target, step, current);
  step.ScaleInPlace(rate);
  const float length = step.Length();
  if (length > maxStep && length > 0.0f) step.ScaleInPlace(maxStep / length);
  zokxVector3::Add(current, out, step);
  zokxVector3 rest;
  zokxVector3::Sub(out, rest, target);
  if (rest.Length() < 0.25f) {
    out = target;
    return true;
  }
  return false;
}

bool MoveTowardScalar(float& out, float current, float target, float rate, float maxStep) {
  float step = (target - current) * rate;
  if (step > maxStep) step = maxStep;
  if (step < -maxStep) step = -maxStep;
  out = current + step;
  if (std::fabs(out - target) < 0.25f) {
    out = target;
    return true;
  }
  return false;
}

zokxVector3& Lerp(zokxVector3& out, const zokxVector3& a, const zokxVector3& b, float t) {
  return zokxVector3::Lerp(a, out, b, t);
}

zokxVector2& Lerp(zokxVector2& out, const zokxVector2& a, const zokxVector2& b, float t) {
  out.Set(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
  return out;
}

void LerpInPlace(float& x, float target, float t) { x = x + (target - x) * t; }

zokxChunk* FindChunkIn(const char* path, const zokxChunkType* type, const zokxChunkKey& nameKey) {
  const zokxTgbinDocument* document = zokxTgbinDocManager::Get().GetDocument(path);
  return document != nullptr ? zokxTgbinDocument::FindChunk(document, type, nameKey) : nullptr;
}

void FindChunksIn(const char* path, const zokxChunkType* type, const zokxChunkKey& nameKey, zokxChunkList* out) {
  const zokxTgbinDocument* document = zokxTgbinDocManager::Get().GetDocument(path);
  if (document != nullptr) zokxTgbinDocument::FindChunksByName(document, type, nameKey, out);
}

const uint8_t* GetBinaryChunkData(const char* path, const zokxChunkKey& nameKey) {
  const auto* chunk = static_cast<const zokxChunkBinary*>(FindChunkIn(path, &zokxChunkTypeBinary, nameKey));
  return chunk != nullptr ? chunk->data : nullptr;
}

const void* OffsetPointer(const void* base, int64_t offset) { return static_cast<const uint8_t*>(base) + offset; }

bool StrIsEmpty(const char* s) { return s == nullptr || s[0] == '\0'; }

void GetBaseName(const char* path, char* out, uint32_t capacity) {
  if (out == nullptr || capacity == 0) return;
  out[0] = '\0';
  if (path == nullptr) return;
  const char* slash = std::strrchr(path, '/');
  std::snprintf(out, capacity, "%s", slash != nullptr ? slash + 1 : path);
  if (slash == nullptr) return;
  char* dot = std::strrchr(out, '.');
  if (dot != nullptr) *dot = '\0';
}

void GetFileName(char* out, uint32_t capacity, const char* path) {
  if (out == nullptr || capacity == 0) return;
  out[0] = '\0';
  if (path == nullptr) return;
  const char* slash = std::strrchr(path, '/');
  std::snprintf(out, capacity, "%s", slash != nullptr ? slash + 1 : path);
}

uint32_t RemoveChar(char* dst, uint32_t capacity, const char* src, char c) {
  if (dst == nullptr || capacity == 0) return 0;
  uint32_t length = 0;
  for (const char* s = src; s != nullptr && *s != '\0' && length + 1 < capacity; ++s) {
    if (*s != c) dst[length++] = *s;
  }
  dst[length] = '\0';
  return length;
}

void SplitTime(uint32_t* outHours, uint32_t* outMinutes, uint32_t* outSeconds, uint32_t seconds, uint32_t maxHours) {
  uint32_t h = seconds / 3600, m = seconds % 3600 / 60, s = seconds % 60;
  if (maxHours != 0 && h > maxHours) {
    h = maxHours;
    m = 59;
    s = 59;
  }
  if (outHours != nullptr) *outHours = h;
  if (outMinutes != nullptr) *outMinutes = m;
  if (outSeconds != nullptr) *outSeconds = s;
}

const char* FormatTime(uint32_t seconds, uint32_t maxHours) {
  static char buffer[32];
  uint32_t h, m, s;
  SplitTime(&h, &m, &s, seconds, maxHours);
  std::snprintf(buffer, sizeof(buffer), "%d%s%02d%s%02d", static_cast<int>(h), ":", static_cast<int>(m), ":",
                static_cast<int>(s));
  return buffer;
}

zokxColor& ColourFromRGBA32(zokxColor& out, uint32_t value) {
  out.r = static_cast<float>((value >> 24) & 0xFF) / 255.0f;
  out.g = static_cast<float>((value >> 16) & 0xFF) / 255.0f;
  out.b = static_cast<float>((value >> 8) & 0xFF) / 255.0f;
  out.a = static_cast<float>(value & 0xFF) / 255.0f;
  return out;
}

zokxColor& SetColour(zokxColor& out, float r, float g, float b, float a) { return out.Set(r, g, b, a); }

int32_t GetDebugSwitch(const char* /*name*/) { return 0; }
int32_t GetDebugSwitchByHash(uint32_t /*hash*/) { return 0; }
void DebugOutput(int32_t /*value*/) {}

zokxModel* FindModelByKey(const zokxClump* clump, uint32_t nameKey) {
  if (clump == nullptr) return nullptr;
  zokxVector<zokxModel*> found;
  if (clump->CollectObjectsByKey(&zokxChunkTypeModel, nameKey, &found) == 0) return nullptr;
  return found.front();
}

zokxModel* FindModel(const zokxClump* clump, const char* name) {
  if (clump == nullptr || name == nullptr) return nullptr;
  return FindModelByKey(clump, NameCrc32String(clump->ReplaceName(name).c_str()));
}

bool ShowModel(const zokxClump* clump, const char* name) {
  zokxModel* model = FindModel(clump, name);
  if (model == nullptr) return false;
  model->flags &= ~zokxModel::kHidden;
  model->alpha = 1.0f;
  return true;
}

bool HideModel(const zokxClump* clump, const char* name) {
  zokxModel* model = FindModel(clump, name);
  if (model == nullptr) return false;
  model->flags |= zokxModel::kHidden;
  model->alpha = 0.0f;
  return true;
}

bool IsModelShown(const zokxClump* clump, const char* name) {
  const zokxModel* model = FindModel(clump, name);
  if (model == nullptr) return false;
  float shown = model->alpha;
  // The world scale: the product of the scale factors up the parent chain.
  for (const zokxTransformNode* node = clump->FindModelCoord(model->modelEntry); node != nullptr; node = node->parent) {
    const zokxVector3 s = node->local.GetScale();
    shown *= s.x * s.y * s.z;
  }
  return shown != 0.0f;
}
