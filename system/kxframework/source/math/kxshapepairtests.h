#pragma once
// The narrow phase: one test per ordered pair of shape kinds. A test fills
// both sides' records and returns the contact value (>= 0) on contact, or a
// negative value (records left for the caller to ignore) when the shapes do
// not touch. Pairs without an entry never report a contact.

#include <cstdint>
#include <map>
#include <utility>

class Component;
struct kxCollisionContact;

using kxShapePairTestFn = float (*)(Component* a, Component* b, kxCollisionContact* recordA,
                                    kxCollisionContact* recordB);
// Keyed by (kind of the first component, kind of the second).
using kxShapePairTable = std::map<std::pair<int32_t, int32_t>, kxShapePairTestFn>;

// Empties the table and enters the fourteen tests.
void RegisterShapePairTests(kxShapePairTable& table);
// The registered test of (kind of a, kind of b) run on the pair; -1 without
// touching the records when the pair has no test.
float FindShapePairTest(const kxShapePairTable& table, Component* a, Component* b, kxCollisionContact* recordA,
                        kxCollisionContact* recordB);
// Null when the pair has no entry.
kxShapePairTestFn GetShapePairTest(const kxShapePairTable& table, int32_t kindA, int32_t kindB);

// The tests themselves (the first component of the kind each name gives
// first).
float TestSphereSphere(Component* a, Component* b, kxCollisionContact* ra, kxCollisionContact* rb);
float TestPolygonSphere(Component* a, Component* b, kxCollisionContact* ra, kxCollisionContact* rb);
float TestSphereStage(Component* a, Component* b, kxCollisionContact* ra, kxCollisionContact* rb);
float TestPlaneSphere(Component* a, Component* b, kxCollisionContact* ra, kxCollisionContact* rb);
float TestObbSphere(Component* a, Component* b, kxCollisionContact* ra, kxCollisionContact* rb);
float TestObbObb(Component* a, Component* b, kxCollisionContact* ra, kxCollisionContact* rb);
float TestObbCapsule(Component* a, Component* b, kxCollisionContact* ra, kxCollisionContact* rb);
float TestCapsuleCapsule(Component* a, Component* b, kxCollisionContact* ra, kxCollisionContact* rb);
float TestCylinderCylinder(Component* a, Component* b, kxCollisionContact* ra, kxCollisionContact* rb);
