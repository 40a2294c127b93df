#pragma once
// Coordinate steering (actor type 17): the object stays where it is and
// bends a chain of coordinates of its own model (a stretching limb, say)
// so that the chain's root turns toward a coordinate of the target
// character; when the steering time is up, or the last continuous hit is
// delivered, the chain springs back. Three named states: "default" (after
// End), "inductive" (steering) and "return" (the spring back).

#include <cstdint>

#include "battle/player/kxstatemanager.h"
#include "battle/skill/actor/kxskillactornone.h"
#include "math/zokxvector.h"

class zokxTransformNode;

class kxSkillActorInductiveCoord : public kxSkillActor {
 public:
  static constexpr const char* kStateDefault = "default";
  static constexpr const char* kStateInductive = "inductive";
  static constexpr const char* kStateReturn = "return";
  // The spring's stiffness term.
  static constexpr float kSpringStiffness = 88.200005f;

  kxSkillActorInductiveCoord();

  void Begin(kxSkillActorServices* services) override;
  void End(kxSkillActorServices* services) override;
  // The state machine's frame step, then the state's "Update" handler.
  void PostCtrl(kxSkillActorServices* services) override;
  void OnLastContinuousHit(kxSkillActorServices* services) override;
  // The target point from the target character's coordinate.
  void Update(kxSkillActorServices* services, float timeStep) override;

  // The steering time in frames: the frame of the action's first
  // frame-elapsed event (-1 without one) less the return frame count.
  float GetSteeringTime() const;
  // The frames of the spring back (ReturnFrameCount at the frame rate).
  float GetReturnFrames() const;

  const kxStateManager& GetStates() const { return states_; }
  const zokxVector3& GetAngles() const { return angles_; }
  const zokxVector3& GetTargetPoint() const { return targetPoint_; }
  const zokxVector3& GetTrackedPoint() const { return trackedPoint_; }
  float GetSpringPosition() const { return springPosition_; }

 private:
  void EnterReturn(zokxString previous);
  int32_t UpdateInductive(int32_t argument);
  int32_t UpdateReturn(int32_t argument);
  // The angles that turn the root's Z axis toward the target point.
  zokxVector3 SteeringAngles(zokxTransformNode* root);
  zokxTransformNode* FindModelCoord(const char* name) const;

  kxSkillActorServices* services_ = nullptr;
  zokxTransformNode* tip_ = nullptr;
  zokxVector3 targetPoint_;
  zokxVector3 angles_;
  zokxVector3 trackedPoint_;
  kxStateManager states_;
  float springPosition_ = 0.0f;
  float springVelocity_ = 0.0f;
};

// Rotates a coordinate's local matrix by the angles (degrees about X, Y and
// Z, turned in the order Y, Z, X) and refreshes its world matrices.
void kxRotateCoord(zokxTransformNode* node, const zokxVector3& degrees);

class kxSkillActorFactory;
void kxRegisterInductiveCoordActor(kxSkillActorFactory& factory);
