#pragma once
// The framework's common utilities: 16-bit angles (65536 units to a turn),
// directions and rotations, projections, closest points and intersections,
// stepping toward targets, chunk lookups in loaded documents, path and time
// texts, colours and the debug switches (all off).

#include <cstdint>

#include "math/zokxmatrix.h"
#include "math/zokxquaternion.h"
#include "math/zokxvector.h"

class zokxChunk;
class zokxChunkList;
class zokxClump;
class zokxModel;
struct zokxChunkKey;
struct zokxChunkType;
struct zokxColor;

// Scales v to unit length; false (v unchanged) when its length is 0.
bool NormalizeIfLong(zokxVector3& v);

// Angles and directions.
uint32_t Yaw16(const zokxVector3& v);
zokxVector3& DirectionFromAngles16(zokxVector3& out, int32_t yaw, int32_t pitch, int32_t roll);
zokxMatrix44& MatrixFromDirection(zokxMatrix44& out, const zokxVector3& v);
// Returns the pitch in 16-bit units; out = (pitch, yaw) in radians.
int32_t AnglesFromDirection(float* out, const zokxVector3& v);
// Turns toward the target the shorter way by the fraction rate (clamped to
// [-1, 1]) of the difference, at most maxStep units; result in (-32768, 32768].
int32_t StepAngle16(int32_t angle, int32_t target, float rate, int32_t maxStep);
zokxVector3& RandomOnSphere(zokxVector3& out, float radius);
zokxVector3& RandomOnSphere2(zokxVector3& out, float radius);

// Rotations.
zokxQuaternion& QuaternionFromAxisAngle(zokxQuaternion& out, const zokxVector3& axis, float angle);
// The shortest rotation taking `from` onto `to`; true for opposite vectors,
// which give a half turn about an axis perpendicular to both.
bool ShortestArc(zokxQuaternion& out, const zokxVector3& to, const zokxVector3& from);
zokxMatrix44& RotationFromZ(zokxMatrix44& out, const zokxVector3& v);
zokxMatrix44& MatrixFromQuaternion(zokxMatrix44& out, const zokxQuaternion& q);

// Projections, closest points and intersections.
zokxVector3& ProjectOnto(zokxVector3& out, const zokxVector3& a, const zokxVector3& b);
zokxVector3& RejectFrom(zokxVector3& out, const zokxVector3& a, const zokxVector3& b);
zokxVector3& RejectFromNormalized(zokxVector3& out, const zokxVector3& a, const zokxVector3& b);
zokxVector3& ClipAlong(zokxVector3& out, const zokxVector3& v, const zokxVector3& n);
float ClosestPointOnLine(zokxVector3& out, const zokxVector3& p, const zokxVector3& a, const zokxVector3& b);
float ClosestPointOnRay(zokxVector3& out, const zokxVector3& p, const zokxVector3& dir, const zokxVector3& origin);
float ProjectToSegmentParam(zokxVector3& out, const zokxVector3& a, const zokxVector3& b, const zokxVector3& p);
float ProjectOntoPlane(zokxVector3& out, const zokxVector3& p, const zokxVector3& n, const zokxVector3& q);
bool IntersectLines(zokxVector3& out, const zokxVector3& p, const zokxVector3& d1, const zokxVector3& q,
                    const zokxVector3& d2);
bool SameLengthSquared(const zokxVector3& a, const zokxVector3& b, float tolerance);

// Stepping and interpolation.
bool MoveToward(zokxVector3& out, const zokxVector3& current, const zokxVector3& target, float rate, float maxStep);
bool MoveTowardScalar(float& out, float current, float target, float rate, float maxStep);
zokxVector3& Lerp(zokxVector3& out, const zokxVector3& a, const zokxVector3& b, float t);
zokxVector2& Lerp(zokxVector2& out, const zokxVector2& a, const zokxVector2& b, float t);
void LerpInPlace(float& x, float target, float t);

// Chunks of loaded documents (null when the document is not loaded).
zokxChunk* FindChunkIn(const char* path, const zokxChunkType* type, const zokxChunkKey& nameKey);
void FindChunksIn(const char* path, const zokxChunkType* type, const zokxChunkKey& nameKey, zokxChunkList* out);
const uint8_t* GetBinaryChunkData(const char* path, const zokxChunkKey& nameKey);
const void* OffsetPointer(const void* base, int64_t offset);

// Models of a clump by name: the name goes through the clump's name
// replacement and is hashed with NameCrc32String. Null or false when the
// clump holds no such model (nothing changes then).
zokxModel* FindModel(const zokxClump* clump, const char* name);
zokxModel* FindModelByKey(const zokxClump* clump, uint32_t nameKey);
// Hidden bit cleared and opacity 1.
bool ShowModel(const zokxClump* clump, const char* name);
// Hidden bit set and opacity 0.
bool HideModel(const zokxClump* clump, const char* name);
// Whether the model's opacity times the world scale of the coord it hangs
// on is not 0.
bool IsModelShown(const zokxClump* clump, const char* name);

// Text, time and colour.
bool StrIsEmpty(const char* s);
// The name after the last '/' without its extension; a path without '/'
// is copied unchanged. `out` holds `capacity` bytes.
void GetBaseName(const char* path, char* out, uint32_t capacity);
void GetFileName(char* out, uint32_t capacity, const char* path);
uint32_t RemoveChar(char* dst, uint32_t capacity, const char* src, char c);
// "h:mm:ss" in one static buffer; over maxHours (when not 0) it reads
// maxHours:59:59.
const char* FormatTime(uint32_t seconds, uint32_t maxHours);
void SplitTime(uint32_t* outHours, uint32_t* outMinutes, uint32_t* outSeconds, uint32_t seconds, uint32_t maxHours);
zokxColor& ColourFromRGBA32(zokxColor& out, uint32_t value);
zokxColor& SetColour(zokxColor& out, float r, float g, float b, float a);

// Debug support: every switch is off.
int32_t GetDebugSwitch(const char* name);
int32_t GetDebugSwitchByHash(uint32_t hash);
void DebugOutput(int32_t value);
