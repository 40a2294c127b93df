#pragma once
// Steps the moving skill actors share: small vector arithmetic, the angle
// quantisation of the duel (1/65536 of a turn), the sphere sweep through
// stage object 0, the bounce off a floor with friction and restitution and
// the rolling turn of a ball's model.

#include <cstdint>

#include "math/kxcollisiongeometry.h"
#include "math/zokxmatrix.h"
#include "math/zokxvector.h"

class kxGameObjectSkill;
class kxSkillActorServices;

namespace kxSkillMotion {

constexpr float kLengthThreshold = 1.1920929e-7f;

inline zokxVector3 Add(const zokxVector3& a, const zokxVector3& b) {
  return zokxVector3(a.x + b.x, a.y + b.y, a.z + b.z);
}
inline zokxVector3 Sub(const zokxVector3& a, const zokxVector3& b) {
  return zokxVector3(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline zokxVector3 Scale(const zokxVector3& a, float s) { return zokxVector3(a.x * s, a.y * s, a.z * s); }
// `v` normalised when its squared length is above the threshold, else `v`.
zokxVector3 UnitOrSelf(const zokxVector3& v);
// An angle rounded half away from zero to 1/65536 of a turn.
float QuantisedRadians(float radians);
float QuantisedDegreesToRadians(float degrees);

}  // namespace kxSkillMotion

// The sphere of `radius` at `start` moved by `move` through stage object 0:
// the first contact's time (negative when nothing is touched or there is no
// stage). A non-zero filter keeps the triangles whose first attribute word
// shares a bit with it.
float kxStageSweepSphere(kxCollisionHitList* hits, const zokxVector3& start, const zokxVector3& move, float radius,
                         int32_t filter);
// Whether stage object 0 exists.
bool kxStageHasObject();

// The floor bounce of a displacement `move` that touched a surface of
// normal `n` at time `c` of the step from `*position`: the object goes to
// the contact point lifted out by 1 along the normal; the displacement
// keeps its tangential part less the friction and reverses its normal part
// times the restitution, which loses half its speed when the bounce is
// slow (below 2 units per step).
void kxSkillFloorBounce(zokxVector3* position, zokxVector3* move, const zokxVector3& n, float c, float friction,
                        float restitution);

// The rolling turn of a ball from `previous` to its current position: about
// the object's own axis that lies across the rolling direction, by the
// distance over the ball's circumference (at least a radius of 1), clamped
// to half a turn. Nothing when `rolling` is 0, the orientation is kept flat
// or the ball has not moved. An orientation left with a non-finite or
// near-zero axis becomes the identity. The orientation along the velocity
// that follows replaces the turn unless the velocity is zero or vertical.
void kxSkillRollStep(kxSkillActorServices* services, const zokxVector3& previous, int32_t rolling, bool flat);
