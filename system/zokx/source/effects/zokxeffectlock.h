#pragma once
// The process-wide lock under which the effect manager and the particle
// root manager change their bookkeeping. It lives from the start of the
// system object's initialisation to its shutdown; without it, acquiring
// does nothing.

class zokxEffectLock {
 public:
  // Marks whether it holds the lock; leaving the scope releases it.
  class Guard {
   public:
    Guard() = default;
    ~Guard() { Release(*this); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    bool IsHeld() const { return held_; }

   private:
    friend class zokxEffectLock;
    bool held_ = false;
  };

  static void Create();
  static void Destroy();
  static bool Exists();
  // Enters the lock and marks the guard (nothing without the lock).
  static void Acquire(Guard& guard);
  // Leaves the lock when the guard holds it and clears the mark.
  static void Release(Guard& guard);
};
