#include "math/zokxcdsprnode.h"

#include <algorithm>
#include <cmath>

#include "math/zokxsegmentsphere.h"
#include "memory/zokxmemory.h"
#include "model/zokxtransformnode.h"

namespace {
// Below this cosine a bone counts as turned; above it keeps the rest rotation.
constexpr float kTurnedCosine = 0.9999695f;

zokxVector3 Add(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x + b.x, a.y + b.y, a.z + b.z); }
zokxVector3 Sub(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x - b.x, a.y - b.y, a.z - b.z); }
zokxVector3 Mul(const zokxVector3& a, float s) { return zokxVector3(a.x * s, a.y * s, a.z * s); }
zokxVector3 Unit(zokxVector3 v) {
  v.Normalize();
  return v;
}
zokxVector3 Point(const zokxMatrix44& m, const zokxVector3& v) {
  zokxVector3 out;
  return zokxMatrix44::TransformPoint(m, out, v);
}
zokxVector3 Direction(const zokxMatrix44& m, const zokxVector3& v) {
  zokxVector3 out;
  return zokxMatrix44::TransformVector(m, out, v);
}
zokxVector3 WorldTranslation(const zokxTransformNode* n) { return n->GetWorldMatrix().GetTranslation(); }

// The coord's world matrix from its new local one.
void UpdateTransform(zokxTransformNode* n) {
  if (n->parent) {
    n->UpdateWorldFromParent();
  } else {
    n->world[n->worldIndex] = n->local;
    n->dirty = 0;
    n->changed = 1;
  }
}

// Length step: `p` moved along the bone from `from` so that the bone is
// `bone` long (by `strength` of the difference); d is the bone's direction.
void RestoreLength(const zokxVector3& from, zokxVector3& p, float bone, float strength, zokxVector3& d) {
  d = Sub(p, from);
  const float e = d.Length();
  d.Normalize();
  p = Add(p, Mul(d, (bone - e) * strength));
}
}  // namespace

// ---- nodes ----

void zokxSpringNode::InitFromCoord() {
  position = previousPosition = WorldTranslation(coord);
  restMatrix = coord->local;
  zokxVector3 rest;
  if (child) {
    rest = child->coord->local.GetTranslation();
  } else {
    const zokxVector3 parentAt = coord->parent ? WorldTranslation(coord->parent) : zokxVector3(0, 0, 0);
    rest = Sub(WorldTranslation(coord), parentAt);
  }
  length = rest.Length();
  restDirection = Unit(rest);
}

void zokxSpringNode::SetParams(float d, float ls, float s, float f) {
  for (zokxSpringNode* n = this; n; n = n->child) {
    n->damping = d;
    n->lengthStrength = ls;
    n->stiffness = s;
    n->follow = f;
  }
}

void zokxSpringNode::Integrate(const zokxVector3& force, float floor, float k) {
  zokxVector3 f = force;
  if (!(flags & kGravity)) f.z = 0.0f;
  previousPosition = position;
  velocity = Mul(velocity, damping);
  position = Add(position, Add(Mul(velocity, k), f));
  position.z = std::max(position.z, floor);
}

void zokxSpringNode::Frames(zokxMatrix44& W, zokxMatrix44& R, zokxVector3* base) const {
  W = restMatrix;
  R.SetIdentity();
  if (base) *base = zokxVector3(0, 0, 0);
  if (const zokxTransformNode* p = coord->parent) {
    const zokxMatrix44& P = p->GetWorldMatrix();
    zokxMatrix44::Multiply(P, W, restMatrix);
    zokxMatrix44::Invert(P, R);
    if (base) *base = P.GetTranslation();
  }
}

void zokxSpringNode::ApplyRotation(const zokxMatrix44& W, const zokxMatrix44& R, const zokxVector3& r,
                                   const zokxVector3& d, bool needAxis) {
  zokxVector3 axis;
  zokxVector3::Cross(r, axis, d);
  const float c = zokxVector3::Dot(d, r);
  zokxMatrix44 G = W;
  if ((!needAxis || axis.Length() != 0.0f) && c != 0.0f && c < kTurnedCosine) {
    zokxMatrix44 turn;
    zokxMatrix44::RotationAxis(turn, Unit(axis), std::acos(std::clamp(c, -1.0f, 1.0f)));
    zokxMatrix44::Multiply(turn, G, W);
  }
  G.SetTranslation(position.x, position.y, position.z);
  zokxMatrix44 localM;
  zokxMatrix44::Multiply(R, localM, G);
  coord->SetMatrix(localM);
  UpdateTransform(coord);
  position = constrainedPosition;
}

void zokxSpringNode::ConstrainChild(zokxSpringShape* shapes, uint32_t mode, float k) {
  zokxSpringNode* C = child;
  zokxMatrix44 W, R;
  Frames(W, R, nullptr);
  const zokxVector3 xAxis(W.m[0][0], W.m[1][0], W.m[2][0]);
  const float bone = xAxis.Length() * length;
  const zokxVector3 rest = Point(W, Mul(restDirection, length));
  if (stiffness != 0.0f) C->position = Add(C->position, Mul(Sub(rest, C->position), stiffness));
  zokxVector3 d;
  RestoreLength(position, C->position, bone, lengthStrength, d);
  velocity = Add(Sub(constrainedPosition, previousPosition), Mul(velocity, 1.0f - k));
  C->constrainedPosition = C->position;
  if (follow < 1.0f) {
    C->position = Add(C->position, Mul(Sub(rest, C->position), 1.0f - follow));
    d = Unit(Sub(C->position, position));
  }
  bool moved = false;
  for (zokxSpringShape* s : boundShapes) moved |= s->KeepInside(C->position, C->position);
  for (zokxSpringShape* s = shapes; s; s = s->next)
    moved |= mode == 1 ? s->PushOut(C->position, C->position)
                       : s->CollideSegment(position, C->position, length, C->position);
  if (moved) RestoreLength(position, C->position, bone, lengthStrength, d);
  ApplyRotation(W, R, Unit(Direction(W, restDirection)), d, false);
}

void zokxSpringNode::ConstrainTip(zokxVector3& tip, zokxVector3& scratch, zokxSpringShape* shapes, uint32_t mode,
                                  float k) {
  zokxMatrix44 W, R;
  zokxVector3 base;
  Frames(W, R, &base);
  const zokxVector3 xAxis(W.m[0][0], W.m[1][0], W.m[2][0]);
  const float bone = xAxis.Length() * length;
  zokxVector3 T = tip;
  auto restTip = [&] { return Add(Mul(Unit(Sub(position, base)), bone), position); };
  if (stiffness != 0.0f) T = Add(T, Mul(Sub(restTip(), T), stiffness));
  zokxVector3 d;
  RestoreLength(position, T, bone, lengthStrength, d);
  velocity = Add(Sub(constrainedPosition, previousPosition), Mul(velocity, 1.0f - k));
  const zokxVector3 constrained = T;
  if (follow < 1.0f) {
    T = Add(T, Mul(Sub(restTip(), T), 1.0f - follow));
    d = Unit(Sub(T, position));
  }
  bool moved = false;
  for (zokxSpringShape* s : boundShapes)
    if (s->KeepInside(T, T)) {
      moved = true;
      break;
    }
  if (mode == 0)
    for (zokxSpringShape* s = shapes; s; s = s->next) moved |= s->CollideSegment(position, T, length, T);
  if (moved) d = Unit(Sub(T, position));
  ApplyRotation(W, R, Unit(Sub(position, base)), d, true);
  // The chain takes the final tip from the scratch point after its nodes.
  tip = constrained;
  scratch = T;
}

// ---- chains ----

zokxSpringChain::~zokxSpringChain() {
  for (zokxSpringNode* n = firstNode; n;) {
    zokxSpringNode* next = n->next;
    zokxDestroy(n);
    n = next;
  }
}

zokxSpringNode* zokxSpringChain::GetNode(uint32_t i) const {
  zokxSpringNode* n = firstNode;
  for (; n && i > 0; --i) n = n->next;
  return n;
}

zokxSpringNode* zokxSpringChain::LastNode() const {
  zokxSpringNode* n = firstNode;
  while (n && n->next) n = n->next;
  return n;
}

void zokxSpringChain::Append(zokxSpringNode* node) {
  if (zokxSpringNode* last = LastNode())
    last->next = node;
  else
    firstNode = node;
}

void zokxSpringChain::Reset() {
  for (zokxSpringNode* n = firstNode; n; n = n->next) {
    n->position = n->previousPosition = n->constrainedPosition = WorldTranslation(n->coord);
    n->velocity = zokxVector3(0, 0, 0);
  }
  tipVelocity = zokxVector3(0, 0, 0);
  zokxSpringNode* L = LastNode();
  if (!L) {
    tip = previousTip = zokxVector3(0, 0, 0);
    return;
  }
  zokxVector3 dir;
  if (L->coord->parent) {
    dir = Sub(L->position, WorldTranslation(L->coord->parent));
    if (dir.LengthSquared() > 1e-6f) dir.Normalize();
  } else {
    dir = L->restDirection;
  }
  tip = previousTip = Add(L->position, Mul(dir, L->length));
}

void zokxSpringChain::PreStep(const zokxVector3& force, zokxSpringShape* shapes, float floor, uint32_t mode, float k) {
  zokxSpringNode* n = firstNode;
  if (rootCoord && n) {
    n->position = n->constrainedPosition = Point(rootCoord->GetWorldMatrix(), restOffset);
    n->velocity = zokxVector3(0, 0, 0);
    n->flags |= zokxSpringNode::kAnchored;
    n = n->next;
  }
  for (; n; n = n->next) n->Integrate(force, floor, k);
  zokxSpringNode* L = LastNode();
  if (!L) return;
  previousTip = tip;
  tipVelocity = Mul(tipVelocity, L->damping);
  const zokxVector3 carried = tipVelocity;
  tipVelocity = Add(Mul(tipVelocity, k), force);
  if (!(L->flags & zokxSpringNode::kGravity)) tipVelocity.z = 0.0f;
  tip = Add(tip, tipVelocity);
  tipVelocity = carried;
  if (mode == 1)
    for (zokxSpringShape* s = shapes; s; s = s->next)
      if (s->PushOut(tip, tip)) break;
  tip.z = std::max(tip.z, floor);
}

void zokxSpringChain::Constrain(zokxSpringShape* shapes, float, uint32_t mode, float k) {
  for (zokxSpringNode* n = firstNode; n; n = n->next) {
    if (n->coord->animated) {
      // Written by the animation this frame: followed exactly.
      zokxVector3 at;
      n->coord->GetPosition(at);
      n->constrainedPosition = n->position = n->previousPosition = at;
      n->velocity = zokxVector3(0, 0, 0);
      const zokxVector3 bone = Mul(n->restDirection, n->length);
      if (n->child) {
        zokxSpringNode* c = n->child;
        c->constrainedPosition = c->position = c->previousPosition = Point(n->coord->GetWorldMatrix(), bone);
      } else {
        // The tip keeps the coord's point.
        tip = previousTip = scratch = Add(bone, n->position);
      }
    } else if (n->child) {
      n->ConstrainChild(shapes, mode, k);
    } else {
      n->ConstrainTip(tip, scratch, shapes, mode, k);
    }
  }
  tip = scratch;
  tipVelocity = Add(Sub(tip, previousTip), Mul(tipVelocity, 1.0f - k));
}

// ---- shapes ----

void zokxSpringShape::Update() {
  if (coord)
    zokxMatrix44::Multiply(coord->GetWorldMatrix(), world, local);
  else
    world = local;
  zokxMatrix44::Invert(world, inverseWorld);
  flags &= ~kTouched;
}

bool zokxSpringShape::PushOut(const zokxVector3& p, zokxVector3& out) {
  zokxVector3 l = Point(inverseWorld, p);
  if (!(l.LengthSquared() < 1.0f)) return false;
  flags |= kTouched;
  l.Normalize();
  out = Point(world, l);
  return true;
}

bool zokxSpringShape::KeepInside(const zokxVector3& p, zokxVector3& out) {
  const zokxVector3 l = Point(inverseWorld, p);
  zokxVector3 entry;
  const uint8_t code = IntersectSegmentSphere(zokxVector3(0, 0, 0), 1.0f, l, zokxVector3(0, 0, 0), entry);
  if (code != 2 && code != 3) return false;
  out = Point(world, entry);
  return true;
}

bool zokxSpringShape::CollideSegment(const zokxVector3& A, const zokxVector3& E, float length, zokxVector3& out) {
  const zokxVector3 a = Point(inverseWorld, A);
  const zokxVector3 e = Point(inverseWorld, E);
  zokxVector3 contact;
  if (a.LengthSquared() < 1.0f || IntersectSegmentSphere(zokxVector3(0, 0, 0), 1.0f, a, e, contact) == 0)
    return PushOut(E, out);
  // The bone's length in the shape's space, along the bone's direction.
  const float worldLength = Sub(E, A).Length();
  const float localLength = worldLength > 0.0f ? Sub(e, a).Length() * (length / worldLength) : 0.0f;
  // In the plane through the centre, a and e: u towards a, v towards e.
  const float ra = a.Length();
  const zokxVector3 u = Mul(a, 1.0f / ra);
  zokxVector3 v = Sub(e, Mul(u, zokxVector3::Dot(e, u)));
  if (v.LengthSquared() <= 1e-12f) {
    // e on the line through the centre and a: any plane holds them.
    zokxVector3::Cross(u, v, std::fabs(u.x) < 0.9f ? zokxVector3(1, 0, 0) : zokxVector3(0, 1, 0));
  }
  v.Normalize();
  // The unit circle and the circle of the bone's length around a.
  const float xu = std::clamp((1.0f + ra * ra - localLength * localLength) / (2.0f * ra), -1.0f, 1.0f);
  const float xv = std::sqrt(std::max(0.0f, 1.0f - xu * xu));
  const zokxVector3 first = Add(Mul(u, xu), Mul(v, xv));
  const zokxVector3 second = Sub(Mul(u, xu), Mul(v, xv));
  const zokxVector3& chosen = Sub(first, e).LengthSquared() <= Sub(second, e).LengthSquared() ? first : second;
  out = Point(world, chosen);
  flags |= kTouched;
  return true;
}

void zokxSpringShape::BindChain(zokxSpringChain* chain) {
  if (!chain || std::find(chains.begin(), chains.end(), chain) != chains.end()) return;
  chains.push_back(chain);
  for (zokxSpringNode* n = chain->firstNode; n; n = n->next) n->boundShapes.push_back(this);
}

void zokxSpringShape::Unbind() {
  for (zokxSpringChain* chain : chains)
    for (zokxSpringNode* n = chain->firstNode; n; n = n->next) {
      auto it = std::find(n->boundShapes.begin(), n->boundShapes.end(), this);
      if (it != n->boundShapes.end()) n->boundShapes.erase(it);
    }
  chains.clear();
}
