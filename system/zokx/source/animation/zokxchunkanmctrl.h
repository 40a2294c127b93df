#pragma once
// The controller templates an animation chunk keeps, one per controller
// record, each built in place at the start of the record's block (the
// curve data follows it in the same block). A template claims its curves
// by slot when it is constructed, makes the per-player instance, and can
// make the object it animates from its chunk reference.

#include <cstdint>

#include "animation/zokxanmctrl.h"
#include "animation/zokxanmkey.h"

class zokxObjectTable;

// Controller kinds of the records.
enum : uint16_t {
  kZokxAnmCtrlCoord = 1,
  kZokxAnmCtrlCamera = 2,
  kZokxAnmCtrlModel = 3,
  kZokxAnmCtrlMaterial = 4,
  kZokxAnmCtrlLightDirc = 5,
  kZokxAnmCtrlLightPoint = 6,
  kZokxAnmCtrlAmbient = 8,
  kZokxAnmCtrlMorph = 9,
};

// Templates with a fixed set of slots: their curves, claimed for slots
// 0 .. kSlots - 1.
template <uint16_t kSlots>
class zokxChunkAnmCtrlSlots : public zokxChunkAnmCtrl {
 public:
  static constexpr uint16_t kSlotCount = kSlots;
  explicit zokxChunkAnmCtrlSlots(zokxAnmCurveTable& table) {
    for (uint16_t i = 0; i < kSlots; ++i) curves_[i] = table.Claim(i);
  }
  // The curve of the slot; a slot past the template's gives no curve.
  zokxAnmCurveRef GetCurve(uint16_t slot) const { return slot < kSlots ? curves_[slot] : zokxAnmCurveRef{}; }

 protected:
  zokxAnmCurveRef curves_[kSlots];
};

// Kind 1: translation, rotation, scale and visibility of a coord. The four
// evaluators are made at load and shared by every instance.
class zokxChunkAnmCtrlCoord : public zokxChunkAnmCtrlSlots<4> {
 public:
  explicit zokxChunkAnmCtrlCoord(zokxAnmCurveTable& table);
  ~zokxChunkAnmCtrlCoord() override;
  zokxAnmCtrl* CreateInstance() override;
  zokxAnmKey* GetKey(uint16_t slot) const { return slot < 4 ? keys_[slot] : nullptr; }

 private:
  zokxAnmKey* keys_[4] = {};
};

// Kind 2: position, rotation and field of view of a camera.
class zokxChunkAnmCtrlCamera : public zokxChunkAnmCtrlSlots<3> {
 public:
  using zokxChunkAnmCtrlSlots::zokxChunkAnmCtrlSlots;
  zokxAnmCtrl* CreateInstance() override;
  // A camera made from the referenced camera chunk.
  void* CreateObject(zokxObjectTable* table) override;
};

// Kind 3: no curves; it only makes the model.
class zokxChunkAnmCtrlModel : public zokxChunkAnmCtrl {
 public:
  explicit zokxChunkAnmCtrlModel(zokxAnmCurveTable&) {}
  // A model made from the referenced model chunk.
  void* CreateObject(zokxObjectTable* table) override;
};

// Kind 4: material values in slots 0-16 (17 is held, not applied); the 18
// evaluators are made at load and shared by every instance.
class zokxChunkAnmCtrlMaterial : public zokxChunkAnmCtrlSlots<18> {
 public:
  explicit zokxChunkAnmCtrlMaterial(zokxAnmCurveTable& table);
  ~zokxChunkAnmCtrlMaterial() override;
  zokxAnmCtrl* CreateInstance() override;
  // A material made from the referenced material chunk.
  void* CreateObject(zokxObjectTable* table) override;
  zokxAnmKey* GetKey(uint16_t slot) const { return slot < kSlotCount ? keys_[slot] : nullptr; }

 private:
  zokxAnmKey* keys_[kSlotCount] = {};
};

// Kind 5: colour, intensity and orientation of a directional light.
class zokxChunkAnmCtrlLightDirc : public zokxChunkAnmCtrlSlots<3> {
 public:
  using zokxChunkAnmCtrlSlots::zokxChunkAnmCtrlSlots;
  zokxAnmCtrl* CreateInstance() override;
};

// Kind 6: colour, intensity, position and the two range values of a point
// light.
class zokxChunkAnmCtrlLightPoint : public zokxChunkAnmCtrlSlots<5> {
 public:
  using zokxChunkAnmCtrlSlots::zokxChunkAnmCtrlSlots;
  zokxAnmCtrl* CreateInstance() override;
};

// Kind 8: colour and intensity of an ambient light.
class zokxChunkAnmCtrlAmbient : public zokxChunkAnmCtrlSlots<2> {
 public:
  using zokxChunkAnmCtrlSlots::zokxChunkAnmCtrlSlots;
  zokxAnmCtrl* CreateInstance() override;
};

// Kind 9: one weight curve per morph target, claimed for slots 0 .. N - 1
// in order (N = the record's curve count).
class zokxChunkAnmCtrlMorph : public zokxChunkAnmCtrl {
 public:
  explicit zokxChunkAnmCtrlMorph(zokxAnmCurveTable& table);
  zokxAnmCtrl* CreateInstance() override;
  // The referenced chunk's own object.
  void* CreateObject(zokxObjectTable* table) override;
  // Curve i, or none when i is not below the count.
  const zokxAnmCurveRef* GetCurve(uint32_t i) const { return i < count_ ? &curves_[i] : nullptr; }
  uint16_t GetCount() const { return count_; }

 private:
  zokxAnmCurveRef curves_[zokxAnmCurveTable::kMaxCurves];
  uint16_t count_ = 0;
};

// Bytes the template of a controller kind takes at the start of its block
// (rounded up so that the curve data after it stays aligned); 0 for a kind
// without a template.
uint32_t zokxChunkAnmCtrlBytes(uint16_t kind);
// Constructs the template of the kind at `at` (zokxChunkAnmCtrlBytes of it),
// claiming its curves from the table; null for a kind without a template.
zokxChunkAnmCtrl* zokxConstructChunkAnmCtrl(uint16_t kind, void* at, zokxAnmCurveTable& table);
