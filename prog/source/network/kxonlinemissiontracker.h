#pragma once
// The online missions' watch on landed attacks: the fighters' hit code
// reports the name of every attack of the local player's side that lands in
// an online match. Online play installs the tracker that checks the
// missions; while none is installed the reports go nowhere.

class kxOnlineMissionTracker {
 public:
  virtual ~kxOnlineMissionTracker() = default;
  virtual void OnAttackName(const char* name) = 0;

  static void SetInstance(kxOnlineMissionTracker* tracker);
  static kxOnlineMissionTracker* GetInstance();
  // Hands the name to the installed tracker; nothing for a null name.
  static void ReportAttackName(const char* name);
};
