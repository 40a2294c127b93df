#pragma once
// Small utilities the game layers share: upper-case name hashes, pad-stick
// magnitude and angle, a few geometric tests, and the keyed list lookup.

#include <cstdint>

#include "math/zokxvector.h"

class kxCmnScreenManager;
class zokxLayerSelector;
class zokxString;

// Replaces the string by its upper-case form and gives NameCrc32 of it;
// false (nothing hashed) for an empty string.
bool UpperCaseNameHash(zokxString* text, uint32_t* hash);

// Magnitude (0-1, after the dead zone) and angle (65,536 units a turn) of
// stick 0 of a pad record's four directional values (first, second, third,
// fourth). Any other stick gives 0 and 0.
void ReadStick(float* magnitude, int32_t* angle, const int16_t* values, int32_t stick, float deadZone);

// True when |dot(point - centre, axis[i])| <= halfExtents[i] for all three.
bool PointInOrientedBox(const zokxVector3& point, const zokxVector3& centre, const zokxVector3 axes[3],
                        const zokxVector3& halfExtents);
// The plane through p, q, r: normal = Normalized(cross(q - p, r - p)),
// distance = dot(normal, p).
void PlaneFromPoints(const zokxVector3& p, const zokxVector3& q, const zokxVector3& r, zokxVector3* normal,
                     float* distance);

struct kxMovingSphere {
  zokxVector3 centre;
  zokxVector3 motion;  // over one step
  float radius;
};
// The earlier time (in steps) at which the spheres touch; false when they do
// not touch within the step (the earlier root above 1, or both roots
// negative) or do not move against each other. While the duel-time query
// answers true at 60 frames per second, the earlier time is first scaled by
// 30 / frame rate and the step's limit applies to the scaled time.
bool MovingSphereContact(const kxMovingSphere& a, const kxMovingSphere& b, float* time);
// The game's answer to "both players ready and the duel frame even"; null
// (the default) for never. The game installs it at start-up.
void SetSphereContactTimeQuery(bool (*query)());
bool (*GetSphereContactTimeQuery())();
// A moving sphere against the plane dot(normal, x) = distance: the time its
// distance equals the radius and the contact point centre + t·motion -
// radius·normal, or t = 0 and the centre when it already touches; false
// when it moves away or parallel.
bool MovingSphereVsPlane(const kxMovingSphere& sphere, const zokxVector3& normal, float distance, float* time,
                         zokxVector3* contact);

// The game's screens (screen 0 draws the world), which the projection into
// user-interface space and the screen layer lookup read; the game's draw
// environment sets it when it builds its screens and clears it (null) when
// it tears them down.
void SetGameScreenManager(kxCmnScreenManager* screens);
kxCmnScreenManager* GetGameScreenManager();
// Projects a world position into the 1280 x 720 user-interface space through
// the view of screen 0: its viewport pixels, scaled by 1280 / screen width
// and 720 / screen height of the system object (unscaled while the system
// object has no screen size), and the depth in the view's depth range. True
// when the point lies in front of the camera; false for null arguments or
// without screen 0. A point that does not project to finite values gives
// (0, 0, 0).
bool WorldToUiScreen(zokxVector3* out, const zokxVector3* world);
// The selector in slot `layerId` of the layer set of screen `screen`; null
// when the screen, its layer set or the layer is missing.
zokxLayerSelector* GetScreenLayerState(uint32_t screen, uint32_t layerId);

// A node of an owner's intrusive circular list keyed by 32 bits.
struct kxKeyedListNode {
  kxKeyedListNode* next;
  kxKeyedListNode* prev;
  uint32_t key;
  void* value;
};
// The value of the first node after `head` whose key is `key`; null when
// none (or for a null head).
void* KeyedListFind(const kxKeyedListNode* head, uint32_t key);

// The two-field record the game's initialisation starts from.
struct kxInitPair {
  int32_t first = 1;
  int32_t second = -1;
};
