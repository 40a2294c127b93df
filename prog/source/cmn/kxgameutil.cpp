#include "cmn/kxgameutil.h"

#include <atomic>
#include <cctype>
#include <cmath>

#include "render/kxcmnscreen.h"
#include "render/kxcmnscreenmanager.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxview.h"
#include "std/zokxstring.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {
std::atomic<bool (*)()> g_timeQuery{nullptr};
std::atomic<kxCmnScreenManager*> g_screens{nullptr};
}  // namespace

void SetGameScreenManager(kxCmnScreenManager* screens) { g_screens.store(screens); }
kxCmnScreenManager* GetGameScreenManager() { return g_screens.load(); }

bool WorldToUiScreen(zokxVector3* out, const zokxVector3* world) {
  if (!out || !world) return false;
  kxCmnScreenManager* screens = g_screens.load();
  const zokxView* view = screens ? screens->GetView(0) : nullptr;
  if (!view) return false;
  view->WorldToScreen(*out, *world);
  // In front when the clip-space w (the last row of projection x view
  // applied to the point) is positive.
  zokxMatrix44 clip;
  zokxMatrix44::Multiply(view->projection, clip, view->view);
  const float w = clip.m[3][0] * world->x + clip.m[3][1] * world->y + clip.m[3][2] * world->z + clip.m[3][3];
  if (const zokxSystem* system = zokxSystem::Get()) {
    const uint32_t width = system->GetScreenWidth(), height = system->GetScreenHeight();
    if (width != 0 && height != 0) {
      out->x *= 1280.0f / static_cast<float>(width);
      out->y *= 720.0f / static_cast<float>(height);
    }
  }
  return w > 0.0f;
}

zokxLayerSelector* GetScreenLayerState(uint32_t screen, uint32_t layerId) {
  kxCmnScreenManager* screens = g_screens.load();
  const kxCmnScreen* s = screens ? screens->GetScreen(screen) : nullptr;
  const zokxLayerSetRef* ref = s ? s->GetLayerSetRef() : nullptr;
  zokxLayerSet* set = ref ? ref->GetLayerSet() : nullptr;
  return set ? set->GetSelector(layerId) : nullptr;
}

bool UpperCaseNameHash(zokxString* text, uint32_t* hash) {
  if (!text || text->empty()) return false;
  for (char& c : *text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (hash) *hash = NameCrc32(text->data(), static_cast<int32_t>(text->size()));
  return true;
}

void ReadStick(float* magnitude, int32_t* angle, const int16_t* values, int32_t stick, float deadZone) {
  float m = 0.0f;
  int32_t units = 0;
  if (stick == 0 && values) {
    // Components in integers, so that a negated 0 stays 0.
    const float a = static_cast<float>(values[0] != 0 ? values[0] : -static_cast<int32_t>(values[1]));
    const float b = static_cast<float>(values[3] != 0 ? values[3] : -static_cast<int32_t>(values[2]));
    m = std::sqrt(a * a + b * b) / 32767.0f;
    if (m > 1.0f) m = 1.0f;
    if (m < deadZone || deadZone >= 1.0f)
      m = m < deadZone ? 0.0f : 1.0f;
    else
      m = (m - deadZone) / (1.0f - deadZone);
    units = static_cast<int32_t>(std::lround(std::atan2(a, b) * 10430.378f));
  }
  if (magnitude) *magnitude = m;
  if (angle) *angle = units;
}

bool PointInOrientedBox(const zokxVector3& point, const zokxVector3& centre, const zokxVector3 axes[3],
                        const zokxVector3& halfExtents) {
  const zokxVector3 d(point.x - centre.x, point.y - centre.y, point.z - centre.z);
  const float half[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  for (int i = 0; i < 3; ++i)
    if (std::fabs(zokxVector3::Dot(d, axes[i])) > half[i]) return false;
  return true;
}

void PlaneFromPoints(const zokxVector3& p, const zokxVector3& q, const zokxVector3& r, zokxVector3* normal,
                     float* distance) {
  const zokxVector3 u(q.x - p.x, q.y - p.y, q.z - p.z);
  const zokxVector3 v(r.x - p.x, r.y - p.y, r.z - p.z);
  zokxVector3 c, n;
  zokxVector3::Cross(u, c, v);
  zokxVector3::Normalized(c, n);
  if (normal) *normal = n;
  if (distance) *distance = zokxVector3::Dot(n, p);
}

void SetSphereContactTimeQuery(bool (*query)()) { g_timeQuery.store(query); }

bool (*GetSphereContactTimeQuery())() { return g_timeQuery.load(); }

bool MovingSphereContact(const kxMovingSphere& a, const kxMovingSphere& b, float* time) {
  const zokxVector3 d(b.centre.x - a.centre.x, b.centre.y - a.centre.y, b.centre.z - a.centre.z);
  // The relative movement of b as seen from a.
  const zokxVector3 v(b.motion.x - a.motion.x, b.motion.y - a.motion.y, b.motion.z - a.motion.z);
  const float qa = zokxVector3::Dot(v, v);
  if (qa == 0.0f || std::isnan(qa)) return false;
  const float qb = zokxVector3::Dot(d, v);
  const float qc = zokxVector3::Dot(d, d);
  const float r = a.radius + b.radius;
  const float disc = qb * qb - (qc - r * r) * qa;
  if (disc < 0.0f) return false;
  const float root = std::sqrt(disc);
  const float later = (root - qb) / qa;
  float t = (-qb - root) / qa;
  // On the first frame of a logic step split over two frames the time is
  // scaled to the frame before the step's limit applies to it.
  zokxSystem* system = zokxSystem::Get();
  const uint32_t rate = system ? system->GetFrameRate() : 60;
  bool (*query)() = g_timeQuery.load();
  if (rate == 60 && query && query()) t *= 30.0f / static_cast<float>(rate);
  if (t > 1.0f || (t < 0.0f && later < 0.0f)) return false;
  if (time) *time = t;
  return true;
}

bool MovingSphereVsPlane(const kxMovingSphere& sphere, const zokxVector3& normal, float distance, float* time,
                         zokxVector3* contact) {
  const float dist = zokxVector3::Dot(normal, sphere.centre) - distance;
  const float toward = zokxVector3::Dot(normal, sphere.motion);
  if (std::fabs(dist) <= sphere.radius) {
    if (time) *time = 0.0f;
    if (contact) *contact = sphere.centre;
    return true;
  }
  // Moving toward the plane means the distance shrinks in magnitude.
  if (toward == 0.0f || (dist > 0.0f) == (toward > 0.0f)) return false;
  const float side = dist > 0.0f ? 1.0f : -1.0f;
  const float t = (dist - side * sphere.radius) / -toward;
  if (time) *time = t;
  if (contact) {
    *contact = zokxVector3(sphere.centre.x + t * sphere.motion.x - side * sphere.radius * normal.x,
                           sphere.centre.y + t * sphere.motion.y - side * sphere.radius * normal.y,
                           sphere.centre.z + t * sphere.motion.z - side * sphere.radius * normal.z);
  }
  return true;
}

void* KeyedListFind(const kxKeyedListNode* head, uint32_t key) {
  if (!head) return nullptr;
  for (const kxKeyedListNode* node = head->next; node && node != head; node = node->next)
    if (node->key == key) return node->value;
  return nullptr;
}
