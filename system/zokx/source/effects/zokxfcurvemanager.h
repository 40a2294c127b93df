#pragma once
// The program's effect curves, handed out as integer handles (-1 for none).
// One static manager; its users keep only handles. Handles come from a
// counter: never -1 and distinct among the live curves.

#include <cstdint>

class zokxFcurve;

class zokxFcurveManager {
 public:
  // A curve made from the text; -1 when the text gives none.
  static int32_t CreateFromText(const char* text);
  // An empty curve of the type (0-36) in linear mode; -1 for other types.
  static int32_t CreateByType(int32_t type);
  // The handle's curve, or null.
  static zokxFcurve* GetCurve(int32_t handle);
  // Deletes the handle's curve; an unknown handle does nothing.
  static void Release(int32_t handle);
  static uint32_t GetCount();

 private:
  struct Entry {
    Entry() = default;
    virtual ~Entry();
    int32_t handle = -1;
    zokxFcurve* curve = nullptr;
    Entry* next = nullptr;
    Entry* previous = nullptr;
  };

  zokxFcurveManager();
  virtual ~zokxFcurveManager();
  static zokxFcurveManager& Instance();
  int32_t Append(zokxFcurve* curve);
  Entry* Find(int32_t handle);

  Entry head_;
  Entry tail_;
  int32_t nextHandle_ = 0;
};
