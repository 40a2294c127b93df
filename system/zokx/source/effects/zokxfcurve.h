#pragma once
// Effect curves: keys on a frame axis (30 curve frames a second) that give,
// for a time in engine units (3000 a second), the parameter set of one screen
// or device effect. Each of the 37 curve types fixes the value record of its
// keys, the text record that describes one key and which fields of the value
// are interpolated in linear mode (the others are held from the base key).
//
// A curve text:
//   FCURVE_TYPE_GLARE,              type name and one more character
//   FCURVE_INTERPOLATION_LINEAR,    interpolation name and one more character
//   ver_3,                          optional version line
//   2,                              key count
//   0,1,1,1                         one record per key, in the type's format
//   30,2,2,2
// Lines end at any byte outside 0x20-0x7E (CR, LF, tab, ...).

#include <cstdint>
#include <type_traits>

#include "std/zokxvector.h"

enum zokxFcurveType : int32_t {
  FCURVE_TYPE_DOF = 0,
  FCURVE_TYPE_BLUR = 1,
  FCURVE_TYPE_SOFTFOCUS = 2,
  FCURVE_TYPE_OMB = 3,
  FCURVE_TYPE_GLARE = 4,
  FCURVE_TYPE_SHADOW = 5,
  FCURVE_TYPE_SHADOW_DISTANCE = 6,
  FCURVE_TYPE_SHADOW_DIRECTION = 7,
  FCURVE_TYPE_BRIGHT_RATE = 8,
  FCURVE_TYPE_PAD_VIBRATION = 9,
  FCURVE_TYPE_COLOR_CONVERT = 10,
  FCURVE_TYPE_FOG = 11,
  FCURVE_TYPE_ANTIALIAS = 12,
  FCURVE_TYPE_COLOR_FILTER_RADIAL = 13,
  FCURVE_TYPE_COLOR_FILTER_DIRECTIONAL = 14,
  FCURVE_TYPE_COLOR_FILTER_NOISE = 15,
  FCURVE_TYPE_STEREOSCOPIC = 16,
  FCURVE_TYPE_OUTLINEGLARE = 17,
  FCURVE_TYPE_OUTLINEGLARE2 = 18,
  FCURVE_TYPE_SUNSHAFTS = 19,
  FCURVE_TYPE_SUNSHAFTS_SUB = 20,
  FCURVE_TYPE_OUTLINE = 21,
  FCURVE_TYPE_BCADJUSTMENTS = 22,
  FCURVE_TYPE_COLORMASK = 23,
  FCURVE_TYPE_STEPCONV = 24,
  FCURVE_TYPE_ZRANGE = 25,
  FCURVE_TYPE_DLOUTLINE = 26,
  FCURVE_TYPE_COLOR_PARAFFIN = 27,
  FCURVE_TYPE_DIVIDE_SCREEN = 28,
  FCURVE_TYPE_THERMAL = 29,
  FCURVE_TYPE_THERMAL2 = 30,
  FCURVE_TYPE_THERMAL_DEFORM = 31,
  FCURVE_TYPE_FRINGE = 32,
  FCURVE_TYPE_FISHEYE = 33,
  FCURVE_TYPE_COLOR_CORRECTION_HIGH = 34,
  FCURVE_TYPE_COLOR_CORRECTION_MID = 35,
  FCURVE_TYPE_COLOR_CORRECTION_LOW = 36,
};
constexpr int32_t kZokxFcurveTypeCount = 37;

enum zokxFcurveInterpolation : int32_t {
  FCURVE_INTERPOLATION_CONSTRAINT = 0,  // step: the base key's value
  FCURVE_INTERPOLATION_LINEAR = 1,
};

// Curve frames per second; a frame is 100 time units.
extern const uint8_t g_zokxFcurveFrameRate;

class zokxFcurve {
 public:
  virtual ~zokxFcurve() = default;
  // Fills the curve from its text (keys read so far stay on failure).
  virtual bool LoadText(const char* text);
  // Reads one record at the start of the text and inserts its key; false
  // when no memory was left for the key.
  virtual bool ParseKey(const char* record) = 0;
  virtual int32_t GetType() const = 0;
  virtual void ClearKeys() = 0;
  virtual void RemoveKey(int32_t index) = 0;
  virtual uint32_t GetKeyCount() const = 0;
  virtual bool IsTriggerCurve() const { return false; }

  // A curve of the type named by the text's first line, loaded from the
  // text; null for an unknown name or a text that does not load.
  static zokxFcurve* CreateFromText(const char* text);
  // An empty curve of the type (0-36), interpolation not set; null otherwise.
  static zokxFcurve* CreateByType(int32_t type);
  // Reads the type, interpolation and optional version lines: the bytes
  // consumed, or -1 (wrong or unknown type, unknown interpolation).
  int32_t ReadHeader(const char* text);

  static const char* GetTypeName(int32_t type);
  static int32_t FindTypeName(const char* name);
  // The curve frame of an engine time (30 x time div 3000, 32-bit).
  static int32_t FrameOfTime(uint32_t time) { return static_cast<int32_t>(30u * time / 3000u); }

  int32_t interpolation = -1;
  int32_t version = 0;
  uint32_t lastTime = 0xFFFFFFFFu;
};

// The key list over one value record V. V is a record of 32-bit slots with
// kLerp, the mask of the slots that linear mode interpolates (as floats).
template <class V>
class zokxFcurveKeyList : public zokxFcurve {
 public:
  struct Key {
    int32_t frame;
    V value;
    Key* next;
    Key* previous;
  };

  zokxFcurveKeyList() = default;
  zokxFcurveKeyList(const zokxFcurveKeyList&) = delete;
  zokxFcurveKeyList& operator=(const zokxFcurveKeyList&) = delete;
  ~zokxFcurveKeyList() override { ClearKeys(); }

  void ClearKeys() override;
  void RemoveKey(int32_t index) override;
  uint32_t GetKeyCount() const override;
  // The value at the time, or null (no keys, interpolation not set). The
  // value stays valid until the curve is evaluated again, changed or gone.
  virtual const V* GetValue(uint32_t time);

  const Key* FirstKey() const { return head_.next; }
  // Links a new key after every key whose frame is at most its own.
  bool InsertKey(int32_t frame, const V& value);

 private:
  V current_{};
  Key head_{-1, V{}, nullptr, nullptr};
};

// ---- value records ---------------------------------------------------------
// Bracketed groups of the records are four slots starting at a multiple of
// 16 bytes; unused slots of a group are named unused*.

struct zokxFcurveDofValue {
  float value[5];
  static constexpr uint64_t kLerp = 0x1F;
};
struct zokxFcurveBlurValue {
  float value[6];
  static constexpr uint64_t kLerp = 0x3F;
};
struct zokxFcurveFloatValue {
  float value;
  static constexpr uint64_t kLerp = 0x1;
};  // soft focus, bright rate
struct zokxFcurveOmbValue {
  int32_t value;
  static constexpr uint64_t kLerp = 0;
};
struct zokxFcurveFloat3Value {
  float value[3];
  static constexpr uint64_t kLerp = 0x7;
};  // glare, shadow direction, stereo
struct zokxFcurveShadowValue {
  int32_t mode;
  int32_t unused[3];
  float value[4];
  static constexpr uint64_t kLerp = 0xF0;
};
struct zokxFcurveFloat4Value {
  float value[4];
  static constexpr uint64_t kLerp = 0xF;
};  // shadow distance, noise
struct zokxFcurvePadVibrationValue {
  int32_t duration;
  float motor1;
  float motor0;
  static constexpr uint64_t kLerp = 0;
};
struct zokxFcurveColorConvertValue {
  float value[4];
  static constexpr uint64_t kLerp = 0xE;
};
struct zokxFcurveFogValue {
  float value[7];
  float unused;
  static constexpr uint64_t kLerp = 0xFF;
};
struct zokxFcurveAntialiasValue {
  float value;
  static constexpr uint64_t kLerp = 0;
};
// Groups: [r1, r2, -, -] [r3-r6] [r7-r10] [r11-r14] [r17, r15, r16, r18]; r18 held.
struct zokxFcurveRadialFilterValue {
  float group[5][4];
  static constexpr uint64_t kLerp = 0x7FFFF;
};
// Groups: [r1, r2, -, -] [r3-r6] [r7-r10] [r11-r14] [r15, r16, -, -]; r16 held.
struct zokxFcurveDirectionalFilterValue {
  float group[5][4];
  static constexpr uint64_t kLerp = 0xFFFFF & ~(uint64_t{1} << 17);
};
struct zokxFcurveFloat2Value {
  float value[2];
  static constexpr uint64_t kLerp = 0x3;
};  // outline glare, BC, z range, DL outline
struct zokxFcurveOutlineGlare2Value {
  int32_t mode;
  float value;
  static constexpr uint64_t kLerp = 0x2;
};
// Groups: [r1-r4] [r5, r6, -, -] [r7-r10] [r11, r12, -, -].
struct zokxFcurveSunShaftsValue {
  float group[4][4];
  static constexpr uint64_t kLerp = 0xFFFF;
};
// Groups: [r1, -, -, -] [r2-r5].
struct zokxFcurveOutlineValue {
  float group[2][4];
  static constexpr uint64_t kLerp = 0xFF;
};
// Groups: [r1-r4] [r5, r6, -, -].
struct zokxFcurveColorMaskValue {
  float group[2][4];
  static constexpr uint64_t kLerp = 0xFF;
};
// Groups: [r1, r2, -, -] [r3-r6] [r7-r10].
struct zokxFcurveStepConvValue {
  float group[3][4];
  static constexpr uint64_t kLerp = 0xFFF;
};
// Groups: [r1-r4] [r5-r8] [r9-r12].
struct zokxFcurveParaffinValue {
  float group[3][4];
  static constexpr uint64_t kLerp = 0xFFF;
};
// Screen division: copied whole from the base key in both modes.
struct zokxFcurveDivideScreenValue {
  int32_t first = 0;
  float second = 0.0f;
  zokxVector<float> list;
};
// Thermal: the mode, then twelve floats (thermal reads ten and ends in 1.0, 1.0).
struct zokxFcurveThermalValue {
  int32_t mode;
  float value[12];
  static constexpr uint64_t kLerp = 0x1FFE;
};
struct zokxFcurveThermalDeformValue {
  int32_t mode;
  float value[5];
  static constexpr uint64_t kLerp = 0x3E;
};
struct zokxFcurveFringeValue {
  int32_t mode;
  float value[2];
  static constexpr uint64_t kLerp = 0x6;
};
struct zokxFcurveFisheyeValue {
  int32_t mode;
  float value[4];
  static constexpr uint64_t kLerp = 0;
};
// Groups: [mode, -, -, -] [r2-r5] [r6-r9] [r10-r13]; all held.
struct zokxFcurveColorCorrectionValue {
  int32_t mode;
  int32_t unused[3];
  float group[3][4];
  static constexpr uint64_t kLerp = 0;
};

// ---- the 37 curve types ----------------------------------------------------

template <int32_t Type, class V>
class zokxFcurveOf final : public zokxFcurveKeyList<V> {
 public:
  using Value = V;
  static constexpr int32_t kType = Type;
  bool ParseKey(const char* record) override;
  int32_t GetType() const override { return Type; }
};

using zokxFcurveDof = zokxFcurveOf<FCURVE_TYPE_DOF, zokxFcurveDofValue>;
using zokxFcurveBlur = zokxFcurveOf<FCURVE_TYPE_BLUR, zokxFcurveBlurValue>;
using zokxFcurveSoftFocus = zokxFcurveOf<FCURVE_TYPE_SOFTFOCUS, zokxFcurveFloatValue>;
using zokxFcurveOmb = zokxFcurveOf<FCURVE_TYPE_OMB, zokxFcurveOmbValue>;
using zokxFcurveGlare = zokxFcurveOf<FCURVE_TYPE_GLARE, zokxFcurveFloat3Value>;
using zokxFcurveShadow = zokxFcurveOf<FCURVE_TYPE_SHADOW, zokxFcurveShadowValue>;
using zokxFcurveShadowDistance = zokxFcurveOf<FCURVE_TYPE_SHADOW_DISTANCE, zokxFcurveFloat4Value>;
using zokxFcurveShadowDirection = zokxFcurveOf<FCURVE_TYPE_SHADOW_DIRECTION, zokxFcurveFloat3Value>;
using zokxFcurveBrightRate = zokxFcurveOf<FCURVE_TYPE_BRIGHT_RATE, zokxFcurveFloatValue>;
using zokxFcurvePadVibration = zokxFcurveOf<FCURVE_TYPE_PAD_VIBRATION, zokxFcurvePadVibrationValue>;
using zokxFcurveColorConvert = zokxFcurveOf<FCURVE_TYPE_COLOR_CONVERT, zokxFcurveColorConvertValue>;
using zokxFcurveFog = zokxFcurveOf<FCURVE_TYPE_FOG, zokxFcurveFogValue>;
using zokxFcurveAntialias = zokxFcurveOf<FCURVE_TYPE_ANTIALIAS, zokxFcurveAntialiasValue>;
using zokxFcurveRadialFilter = zokxFcurveOf<FCURVE_TYPE_COLOR_FILTER_RADIAL, zokxFcurveRadialFilterValue>;
using zokxFcurveDirectionalFilter =
    zokxFcurveOf<FCURVE_TYPE_COLOR_FILTER_DIRECTIONAL, zokxFcurveDirectionalFilterValue>;
using zokxFcurveNoiseFilter = zokxFcurveOf<FCURVE_TYPE_COLOR_FILTER_NOISE, zokxFcurveFloat4Value>;
using zokxFcurveStereoscopic = zokxFcurveOf<FCURVE_TYPE_STEREOSCOPIC, zokxFcurveFloat3Value>;
using zokxFcurveOutlineGlare = zokxFcurveOf<FCURVE_TYPE_OUTLINEGLARE, zokxFcurveFloat2Value>;
using zokxFcurveOutlineGlare2 = zokxFcurveOf<FCURVE_TYPE_OUTLINEGLARE2, zokxFcurveOutlineGlare2Value>;
using zokxFcurveSunShafts = zokxFcurveOf<FCURVE_TYPE_SUNSHAFTS, zokxFcurveSunShaftsValue>;
using zokxFcurveSunShaftsSub = zokxFcurveOf<FCURVE_TYPE_SUNSHAFTS_SUB, zokxFcurveSunShaftsValue>;
using zokxFcurveOutline = zokxFcurveOf<FCURVE_TYPE_OUTLINE, zokxFcurveOutlineValue>;
using zokxFcurveBcAdjustments = zokxFcurveOf<FCURVE_TYPE_BCADJUSTMENTS, zokxFcurveFloat2Value>;
using zokxFcurveColorMask = zokxFcurveOf<FCURVE_TYPE_COLORMASK, zokxFcurveColorMaskValue>;
using zokxFcurveStepConv = zokxFcurveOf<FCURVE_TYPE_STEPCONV, zokxFcurveStepConvValue>;
using zokxFcurveZRange = zokxFcurveOf<FCURVE_TYPE_ZRANGE, zokxFcurveFloat2Value>;
using zokxFcurveDlOutline = zokxFcurveOf<FCURVE_TYPE_DLOUTLINE, zokxFcurveFloat2Value>;
using zokxFcurveColorParaffin = zokxFcurveOf<FCURVE_TYPE_COLOR_PARAFFIN, zokxFcurveParaffinValue>;
using zokxFcurveDivideScreen = zokxFcurveOf<FCURVE_TYPE_DIVIDE_SCREEN, zokxFcurveDivideScreenValue>;
using zokxFcurveThermal = zokxFcurveOf<FCURVE_TYPE_THERMAL, zokxFcurveThermalValue>;
using zokxFcurveThermal2 = zokxFcurveOf<FCURVE_TYPE_THERMAL2, zokxFcurveThermalValue>;
using zokxFcurveThermalDeform = zokxFcurveOf<FCURVE_TYPE_THERMAL_DEFORM, zokxFcurveThermalDeformValue>;
using zokxFcurveFringe = zokxFcurveOf<FCURVE_TYPE_FRINGE, zokxFcurveFringeValue>;
using zokxFcurveFisheye = zokxFcurveOf<FCURVE_TYPE_FISHEYE, zokxFcurveFisheyeValue>;
using zokxFcurveColorCorrectionHigh = zokxFcurveOf<FCURVE_TYPE_COLOR_CORRECTION_HIGH, zokxFcurveColorCorrectionValue>;
using zokxFcurveColorCorrectionMid = zokxFcurveOf<FCURVE_TYPE_COLOR_CORRECTION_MID, zokxFcurveColorCorrectionValue>;
using zokxFcurveColorCorrectionLow = zokxFcurveOf<FCURVE_TYPE_COLOR_CORRECTION_LOW, zokxFcurveColorCorrectionValue>;
