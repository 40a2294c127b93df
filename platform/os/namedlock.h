// A named lock held for the life of a process: one lock file per name,
// locked with flock. A second process asking for the same name while the
// first holds it is refused; the lock ends with the holder (also when it
// crashes), so a stale file never blocks a new start.
#pragma once

namespace os {

class NamedLock;

// The directory of lock files: $XDG_RUNTIME_DIR when it is set and absolute,
// else "/tmp/qel-<uid>" (created with mode 0700 and checked to be ours).
// Empty when neither can be used.
const char* LockDirectory();

// Why a lock was not taken: another process holds it, or the lock itself
// cannot be made (no usable directory, a file that cannot be opened or
// locked), with a sentence saying what failed.
struct NamedLockFailure {
  bool heldElsewhere = false;
  char reason[512] = {};
};

// Takes the named lock in `directory` (LockDirectory() when null). The file
// name is the name itself, with "/" replaced by "_". Returns null when
// another process holds it, or when the file cannot be opened or locked;
// `failure`, when given, then says which.
NamedLock* CreateNamedLock(const char* name, const char* directory = nullptr, NamedLockFailure* failure = nullptr);
// Releases the lock; null does nothing.
void CloseNamedLock(NamedLock* lock);

}  // namespace os
