#pragma once
// A status condition as its manager drives it: created from a request by
// the condition factory, begun once, ticked once per duel frame, refreshed
// by later requests of its id, and ended once. The classes of the single
// conditions derive from kxHealthCondition; the defaults here are those of
// a condition without clock or tick.

#include <cstdint>

#include "cmn/kxhealthrequest.h"

class kxPlayer;
struct kxEventRecord;

// The owner a condition belongs to and its own copy of the request that
// started or last refreshed it. The manager hands a new request to a
// running condition in a temporary holder.
struct kxHealthRequestHolder {
  kxHealthRequestHolder(kxPlayer* holderOwner, const kxHealthRequest& holderRequest)
      : owner(holderOwner), request(holderRequest) {}
  virtual ~kxHealthRequestHolder() = default;

  kxPlayer* owner;
  kxHealthRequest request;
};

class kxHealthCondition {
 public:
  kxHealthCondition(kxPlayer* owner, const kxHealthRequest& request) : holder_(owner, request) {}
  virtual ~kxHealthCondition() = default;
  kxHealthCondition(const kxHealthCondition&) = delete;
  kxHealthCondition& operator=(const kxHealthCondition&) = delete;

  // Called once when the condition leaves the pending list; sends
  // "BeginHealth" as its last step.
  virtual void Begin() { SendBeginHealth(); }
  // Called once when the condition leaves the live set; sends "EndHealth"
  // as its last step.
  virtual void End() { SendEndHealth(); }
  // One duel frame; 1 when the condition has run its course. It never ends
  // itself: the manager does.
  virtual int32_t Ctrl() { return 0; }
  // After Refresh: non-zero when the running condition absorbed the request.
  virtual int32_t OnRefresh() { return 0; }
  // Elapsed engine frames rounded up to whole duel frames.
  virtual int32_t GetElapsedFrames() const { return 0; }
  // Every framework event the manager receives.
  virtual void OnEvent(const kxEventRecord& event) { (void)event; }
  // Takes the holder's id and five arguments as the condition's own request.
  virtual void Refresh(const kxHealthRequestHolder& holder) { holder_.request = holder.request; }
  // args[index] for 0..4, 0 otherwise.
  virtual float GetParam(int32_t index) const { return index >= 0 && index < 5 ? holder_.request.args[index] : 0.0f; }
  virtual int32_t GetSealKind() const { return 0; }
  virtual const kxHealthRequest& GetRequest() const { return holder_.request; }

  kxPlayer* GetOwner() const { return holder_.owner; }
  int32_t GetConditionId() const { return holder_.request.conditionId; }

 protected:
  // "BeginHealth" / "EndHealth" with the owner's side and the condition id,
  // delivered at the event manager's next update.
  void SendBeginHealth() const;
  void SendEndHealth() const;

  kxHealthRequestHolder holder_;
};
