// The engine's one listener: position, velocity, look-at target and up
// vector (or a view matrix given directly), and the view matrix it keeps.
// It turns a source's position, velocity and direction into the parameters
// the 3D rendering of voices uses: distance, azimuth, elevation, radial speed
// and cone angle. Listener space is right-handed with the forward direction
// along -z; a source straight ahead at (0, 0, -5) is at azimuth 0.
//
// Every vector and matrix the client hands over passes through the
// client-coordinate conversion before it is compared and stored. All of it
// runs on the output thread; clients reach it through posted commands.
#pragma once

#include <cstdint>

#include "core/zoscmath3d.h"
#include "object/zoscobject.h"

class zoscRmic;

// What a player knows of its source.
struct zoscSourceState {
  zoscVec3 position;
  zoscVec3 velocity;
  zoscVec3 direction;
  bool directionSet = false;
};

// The parameters of one source as the listener hears it.
struct zoscSourceParams {
  float distance = 0.0f;
  float azimuth = 0.0f;      // degrees 0-360, clockwise seen from above
  float elevation = 0.0f;    // degrees -90-90, positive above the horizontal plane
  float radialSpeed = 0.0f;  // positive when the source moves away
  float coneAngle = 0.0f;    // radians between the source's direction and the way to the listener
  uint8_t valid = 0;
  zoscVec3 listenerPosition;  // y is 0 once the azimuth is taken
  int32_t reserved = 0;
};

struct zoscListenerInfo {
  zoscVec3 position;
  zoscVec3 velocity;
  zoscVec3 target;
  zoscVec3 up;
  int32_t id = 0;
};

class zoscListener : public zoscObject {
 public:
  zoscListener();

  // Builds the view matrix from position, target and up when something
  // changed, unless the matrix was set directly or the target stands on the
  // position (then the previous matrix stays).
  zoscResult Update() override;
  void Release() override { released_ = true; }
  bool IsFinished() const override { return released_; }
  zoscResult OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) override;
  // Fills a zoscListenerInfo.
  zoscResult GetInfo(void* out) override;
  bool HasChanged() const override { return changed_; }

  virtual zoscResult SetPosition(float x, float y, float z);
  virtual zoscResult SetVelocity(float x, float y, float z);
  virtual zoscResult SetTarget(float x, float y, float z);
  // 0x80000006 for a zero vector.
  virtual zoscResult SetUp(float x, float y, float z);
  virtual zoscResult SetMatrix(const zoscMat44& matrix);
  virtual void SetRmic(zoscRmic* rmic) { rmic_ = rmic; }
  virtual zoscRmic* GetRmic() const { return rmic_; }
  // Always 0. A source whose listener-space position is not a number (the
  // view matrix could not be built) gets valid 0 and zeros.
  virtual zoscResult ComputeSource(const zoscSourceState& source, zoscSourceParams* out) const;
  virtual bool IsChanged() const { return changed_; }
  virtual const zoscMat44* GetViewMatrix() const { return &view_; }
  virtual const zoscVec3* GetPosition() const { return &position_; }

  // A setter changed something the next update has to take over.
  bool ViewDirty() const { return dirty_; }
  bool MatrixSetDirectly() const { return matrixSet_; }
  const zoscVec3& Velocity() const { return velocity_; }

 private:
  zoscRelaxed<bool> released_{false};
  bool dirty_ = true;
  bool changed_ = false;
  bool matrixSet_ = false;
  zoscVec3 position_;
  zoscVec3 velocity_;
  zoscVec3 target_{0.0f, 0.0f, -1.0f};
  zoscVec3 up_{0.0f, 1.0f, 0.0f};
  zoscMat44 view_;
  zoscRmic* rmic_ = nullptr;
  bool hasPosition_ = false;
  bool explicitVelocity_ = false;
};
