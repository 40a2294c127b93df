// Game actors: game objects with a position, attached components and an
// optional navigation box.
#pragma once

#include "kxgameobject.h"
#include "math/zokxvector.h"

class kxActorComponent;
class kxNavObstacleBox;

class kxGameActor : public kxGameObject {
  KX_DECLARE_TYPEINFO()

 public:
  explicit kxGameActor(kxGameObjectContainerInterface& container);
  ~kxGameActor() override;

  virtual void GetPosition(zokxVector3* out) const {
    if (out != nullptr) *out = position_;
  }
  virtual int GetActorKind() const { return 0; }
  virtual void OnPositionChanged() {}

  void SetPosition(const zokxVector3& v);
  void SetStoredPosition(float x, float y, float z);
  const zokxVector3& GetPositionRef() const { return position_; }
  const zokxVector3& GetStoredPosition() const { return storedPosition_; }
  zokxVector3& GetExtraVector() { return extraVector_; }

  kxNavObstacleBox* GetNavAgent();
  kxNavObstacleBox* PeekNavAgent() const { return navAgent_; }
  void AddComponent(kxActorComponent* component);
  void RemoveComponent(kxActorComponent* component);
  void DeleteComponents();
  const zokxList<kxActorComponent*>& GetComponents() const { return components_; }

  float DistanceTo(const kxGameActor& other) const { return DistanceTo(other.position_); }
  float DistanceTo(const zokxVector3& point) const;
  float DistanceToXY(const kxGameActor& other) const { return DistanceToXY(other.position_); }
  float DistanceToXY(const zokxVector3& point) const;
  float DistanceSquaredTo(const kxGameActor& other) const { return DistanceSquaredTo(other.position_); }
  float DistanceSquaredTo(const zokxVector3& point) const;
  bool DirectionTo(const zokxVector3& other, zokxVector3* out) const;
  bool DirectionToXY(const zokxVector3& other, zokxVector3* out) const;
  float CosineBetween(const kxGameActor& a, const kxGameActor& b, bool flat) const;

 private:
  void UpdateNavAgent();

  zokxList<kxActorComponent*> components_;
  zokxVector3 position_;
  zokxVector3 extraVector_;
  zokxVector3 storedPosition_;
  kxNavObstacleBox* navAgent_ = nullptr;
};
