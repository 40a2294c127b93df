#pragma once
// The mount table: device names ("sim:") mapped to directories, entered in the
// platform file layer as aliases. One global instance.

#include <cstdint>

#include "std/zokxstring.h"

// One device name ("disc:") and the directory it stands for. Both strings
// live in the heap that was current when the entry was made.
class zokxFileMountEntry {
 public:
  zokxFileMountEntry() = default;
  virtual ~zokxFileMountEntry();
  void Set(const char* device, const char* dir);

  zokxString deviceName;
  zokxString directory;
};

class zokxFileMountManager {
 public:
  static void Create();
  static void Destroy();
  static bool Exists();

  // Stores or replaces the device's entry and mounts it in the platform file
  // layer; returns the layer's answer (0 accepted, negative refused).
  static int32_t Mount(const char* deviceName, const char* directory);
  // The first record, by ascending signed hash of the device name, whose
  // device name occurs anywhere in the path; null when none does. The record
  // stays valid until the table changes.
  static const zokxFileMountEntry* FindMount(const char* path);
  // out = path with the first occurrence of the matching mount's device name
  // replaced by its directory. False (out empty) when the path leaves the
  // mounted roots (a ".." segment, an absolute host path).
  static bool ResolvePath(const char* path, zokxString* out);
  // Without a binder the same as ResolvePath; with one, out is the part of
  // the path after the device name (relative to the binds).
  static bool ResolvePathForBinder(const void* binder, const char* path, zokxString* out);
  // The number of entries (0 without a table).
  static uint32_t GetEntryCount();
};

// Mounts "sim:" and "disc:" on the current directory and "update:" on
// "UPDATE:\" (the system object's start-up does this); true when the
// "update:" mount was accepted.
bool zokxMountStandardDevices();
