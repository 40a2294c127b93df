#pragma once
// Trails as effects. All trails of one trail chunk play as one effect, a
// trail group, which drives its member trails once a frame, passes pattern,
// speed and stop requests on to them and ends them with a fade when it
// finishes. Each trail is also an effect of its own through the trail
// element, which keeps the group membership: a trail inside a group does
// nothing on its own per-frame calls, a trail without a group runs by
// itself.
//
// Membership is shared with the trail draw workers, whose release jobs take
// members out of their groups: every change and every walk of a group's
// member list runs under the trail draw pool's group lock, and the pool's
// tables know each member's group, so that a member that is deleted first
// leaves its group and a group that ends first lets go of every member.

#include <atomic>
#include <cstdint>

#include "effects/zokxeffect.h"

class zokxTrailGroup;

class zokxTrailElement : public zokxEffect {
 public:
  zokxTrailElement() = default;
  // Leaves the draw pool's tables (and the group, when it still has one).
  ~zokxTrailElement() override;

  // CreateResources; when that succeeds and the element has a group, the
  // group takes it as its last member.
  int32_t Init(int32_t slotIndex) override;
  // Inside a group: 1 and no work (the group drives the element).
  int32_t Step() override;
  int32_t Draw() override;
  // Leaves the group (while the group is still alive), then
  // ReleaseResources.
  void Finish() override;
  // Stores the fade frames as the stopping value (non-zero: stopping),
  // freezes the effect and turns its transform off.
  void OnStop(int32_t fadeFrames) override;

  // The trail's own operations; the element answers 0 and does nothing.
  virtual int32_t GetSampleCount() { return 0; }
  virtual void DetachFromChunk() {}
  virtual int32_t CreateResources() { return 0; }
  virtual int32_t RequestUpdate() { return 0; }
  virtual int32_t RequestDraw() { return 0; }
  virtual void ReleaseResources() {}
  virtual uint32_t GetVertexBufferBytes() const { return 0; }
  virtual uint32_t GetPointCount() { return 0; }
  virtual uint32_t GetHistoryLength() const { return 0; }
  virtual uint32_t GetSubdivisionLimit() const { return 0; }

  // Registers the pair with the draw pool, then stores the group.
  void SetGroup(zokxTrailGroup* group);
  void ClearGroup() { group_.store(nullptr); }
  zokxTrailGroup* GetGroup() const { return group_.load(); }
  int32_t GetStopping() const { return stopping_.load(); }
  int32_t GetHandle() const { return handle_; }
  void SetHandle(int32_t handle) { handle_ = handle; }

 private:
  friend class zokxTrailGroup;

  std::atomic<int32_t> stopping_{0};
  int32_t handle_ = 0;
  std::atomic<zokxTrailGroup*> group_{nullptr};
  zokxTrailElement* next_ = nullptr;
  zokxTrailElement* prev_ = nullptr;
};

class zokxTrailGroup : public zokxEffect {
 public:
  zokxTrailGroup() = default;
  // Tells the draw pool the group is gone: every member still pointing at
  // it lets go.
  ~zokxTrailGroup() override;

  int32_t Init(int32_t slotIndex) override;
  // Marks the frame as stepped; the group lives until it is stopped.
  int32_t Step() override;
  // For each member: an update job with the owner's frame (only in a
  // stepped frame of a group not paused; a member whose update is refused
  // is stopped), then a draw job. A paused group, or one not stepped this
  // frame, only redraws its trails.
  int32_t Draw() override;
  // Ends every member not already waiting for deletion: at once when the
  // group was stopped at once or every particle is being killed, else with
  // a fade of the member's sample count, the member then copying its chunk
  // data and running alone. The list is empty afterwards.
  void Finish() override;
  int32_t SetPattern(int32_t index) override;
  void SetSpeed(float value) override;
  int32_t UpdateNow() override;
  void SetPaused(int32_t on) override { paused_ = on; }
  // Stores the fade frames, freezes the group and stops every member with
  // one frame more (so that a stop of 0 still makes the members stop).
  void OnStop(int32_t fadeFrames) override;

  // Appends the element (the first member becomes the head). 1.
  int32_t AddMember(zokxTrailElement* element);
  // Unlinks the element when it is a member.
  void RemoveMember(zokxTrailElement* element);

  zokxTrailElement* GetFirstMember() const { return head_; }
  int32_t GetMemberCount() const { return count_; }
  int32_t GetStopping() const { return stopping_; }
  int32_t IsPaused() const { return paused_; }

 private:
  bool Contains(const zokxTrailElement* element) const;

  int32_t stopping_ = 0;
  zokxTrailElement* head_ = nullptr;
  int32_t count_ = 0;
  int32_t stepped_ = 1;
  int32_t paused_ = 0;
};
