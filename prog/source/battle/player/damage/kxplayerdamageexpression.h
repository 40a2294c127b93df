#pragma once
// The fighter's damage looks: poison clouds, flames, ice, sparks, steam and
// the other effect groups that show what is being done to it. A look is
// asked for by hits ("hit-started") and by status conditions while they
// last ("status-started"); both ask through one event per look,
// "BeginHit<Kind>", which the fighter's own component receives back at the
// event manager's next update. The component counts the sources per kind,
// starts the look when the first arrives and ends it when the last is gone.

#include <cstdint>

#include "math/zokxvector.h"

class kxPlayer;
struct kxEventRecord;
struct kxFlagSet128;

class kxPlayerDamageExpression {
 public:
  enum Kind : int32_t {
    kPoison = 0,
    kVirus,
    kBurn,
    kFreeze,
    kHeavy,
    kElectric,
    kFlip,
    kSlowMotion,
    kHairPlant,
    kSnails,
    kSteam,
    kRoast,
    kAging,
    kGas,
    kIron,
    kAbsorb,
    kKindCount
  };
  static constexpr int32_t kCounterMax = 2147483646;

  // Zeroes the counters, creates one effect group per kind with its effects
  // and listens unless the fighter belongs to an owner character.
  explicit kxPlayerDamageExpression(kxPlayer* owner);
  // The copy takes the owner, the counters and the listening flag.
  kxPlayerDamageExpression(const kxPlayerDamageExpression& other);
  kxPlayerDamageExpression& operator=(const kxPlayerDamageExpression&) = delete;
  ~kxPlayerDamageExpression();

  void Listen();
  void StopListening();
  bool IsListening() const { return listening_ != 0; }
  // Round reset: both counter sets to 0; running effects are left alone.
  void ResetCounters();

  // Status conditions: start ("BeginHit<Kind>" with source flag 0; not for
  // electric or steam) and end (not for electric) of their kind's look.
  void BeginStatusLook(int32_t kind);
  void EndStatusLook(int32_t kind);
  // The fighter recovered: every hit-started look ends.
  void EndHitLooks();
  // A hit: its effect at the coordinate (or the position), and the looks
  // that its effect id and attributes call for.
  void OnHit(int32_t effectId, const zokxVector3& position, const char* coordName, const kxFlagSet128& attributes,
             int32_t damageKind, int32_t damageEffectIndex);
  // The kind's status counter while its first effect plays, else 0.
  int32_t GetStatusCount(int32_t kind) const;
  // Whether the kind's first effect plays on the fighter.
  bool IsKindShown(int32_t kind) const;
  int32_t GetHitCount(int32_t kind) const;
  int32_t GetStatusCounter(int32_t kind) const;
  void HideLooks();
  void ShowLooks();
  // Sends the event for the fighter's side and support flag.
  void SendHitEvent(const char* eventName, int32_t sourceFlag);
  // Ends the kind's look once neither counter is above 0.
  void TryEndLook(int32_t kind);

  void OnEvent(const kxEventRecord& event);
  static void OnEventListener(void* listener, const kxEventRecord* record);

  // The kind's group name ("poison", "burn"...) and its event name.
  static const char* GetKindName(int32_t kind);
  static const char* GetEventName(int32_t kind);

 private:
  static bool IsKind(int32_t kind) { return kind >= 0 && kind < kKindCount; }
  void StartLook(int32_t kind, int32_t sourceFlag);
  void ChangeDrawDirector(int32_t kind, int32_t sourceFlag);
  void CancelQueuedBegins(int32_t kind, bool ownSideOnly);

  kxPlayer* owner_;
  int32_t statusCount_[kKindCount] = {};
  int32_t hitCount_[kKindCount] = {};
  int32_t listening_ = 0;
};
