#include "effects/zokxfcurve.h"

#include <cstdlib>
#include <limits>
#include <cstring>

#include "memory/zokxmemory.h"

const uint8_t g_zokxFcurveFrameRate = 30;

namespace {

const char* const kTypeNames[kZokxFcurveTypeCount] = {
    "FCURVE_TYPE_DOF",
    "FCURVE_TYPE_BLUR",
    "FCURVE_TYPE_SOFTFOCUS",
    "FCURVE_TYPE_OMB",
    "FCURVE_TYPE_GLARE",
    "FCURVE_TYPE_SHADOW",
    "FCURVE_TYPE_SHADOW_DISTANCE",
    "FCURVE_TYPE_SHADOW_DIRECTION",
    "FCURVE_TYPE_BRIGHT_RATE",
    "FCURVE_TYPE_PAD_VIBRATION",
    "FCURVE_TYPE_COLOR_CONVERT",
    "FCURVE_TYPE_FOG",
    "FCURVE_TYPE_ANTIALIAS",
    "FCURVE_TYPE_COLOR_FILTER_RADIAL",
    "FCURVE_TYPE_COLOR_FILTER_DIRECTIONAL",
    "FCURVE_TYPE_COLOR_FILTER_NOISE",
    "FCURVE_TYPE_STEREOSCOPIC",
    "FCURVE_TYPE_OUTLINEGLARE",
    "FCURVE_TYPE_OUTLINEGLARE2",
    "FCURVE_TYPE_SUNSHAFTS",
    "FCURVE_TYPE_SUNSHAFTS_SUB",
    "FCURVE_TYPE_OUTLINE",
    "FCURVE_TYPE_BCADJUSTMENTS",
    "FCURVE_TYPE_COLORMASK",
    "FCURVE_TYPE_STEPCONV",
    "FCURVE_TYPE_ZRANGE",
    "FCURVE_TYPE_DLOUTLINE",
    "FCURVE_TYPE_COLOR_PARAFFIN",
    "FCURVE_TYPE_DIVIDE_SCREEN",
    "FCURVE_TYPE_THERMAL",
    "FCURVE_TYPE_THERMAL2",
    "FCURVE_TYPE_THERMAL_DEFORM",
    "FCURVE_TYPE_FRINGE",
    "FCURVE_TYPE_FISHEYE",
    "FCURVE_TYPE_COLOR_CORRECTION_HIGH",
    "FCURVE_TYPE_COLOR_CORRECTION_MID",
    "FCURVE_TYPE_COLOR_CORRECTION_LOW",
};

const char* const kInterpolationNames[2] = {"FCURVE_INTERPOLATION_CONSTRAINT", "FCURVE_INTERPOLATION_LINEAR"};

// One key record per type: its format after the frame ("%d," first) and
// the value slot that each record value r1, r2, ... fills.
struct RecordLayout {
  const char* format;
  int8_t slotOf[19];
};

// Slot runs used by several layouts.
#define ZOKX_RUN5 0, 1, 2, 3, 4
#define ZOKX_RUN12 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11

const RecordLayout kLayouts[kZokxFcurveTypeCount] = {
    {"%d,%f,%f,%f,%f,%f", {ZOKX_RUN5}},                                 // DOF
    {"%d,%f,%f,%f,%f,%f,%f", {ZOKX_RUN5, 5}},                           // BLUR
    {"%d,%f", {0}},                                                     // SOFTFOCUS
    {"%d,%d", {0}},                                                     // OMB
    {"%d,%f,%f,%f", {0, 1, 2}},                                         // GLARE
    {"%d,%d,%f,%f,%f,%f", {0, 4, 5, 6, 7}},                             // SHADOW
    {"%d,%f,%f,%f,%f", {0, 1, 2, 3}},                                   // SHADOW_DISTANCE
    {"%d,%f,%f,%f", {0, 1, 2}},                                         // SHADOW_DIRECTION
    {"%d,%f", {0}},                                                     // BRIGHT_RATE
    {"%d,%d,%f,%f", {0, 1, 2}},                                         // PAD_VIBRATION
    {"%d,%f,%f,%f,%f", {0, 1, 2, 3}},                                   // COLOR_CONVERT
    {"%d,%f,%f,%f,%f,%f,%f,%f", {0, 1, 2, 3, 4, 5, 6}},                 // FOG
    {"%d,%f", {0}},                                                     // ANTIALIAS
    {"%d,%f,%f, %f,%f,%f,%f, %f,%f,%f,%f, %f,%f,%f,%f, %f, %f,%f, %f",  // COLOR_FILTER_RADIAL
     {0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 16, 19}},
    {"%d,%f,%f, %f,%f,%f,%f, %f,%f,%f,%f, %f,%f,%f,%f, %f, %f",  // COLOR_FILTER_DIRECTIONAL
     {0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
    {"%d,%f,%f,%f,%f", {0, 1, 2, 3}},                                                              // COLOR_FILTER_NOISE
    {"%d,%f,%f,%f", {0, 1, 2}},                                                                    // STEREOSCOPIC
    {"%d,%f,%f", {0, 1}},                                                                          // OUTLINEGLARE
    {"%d,%d,%f", {0, 1}},                                                                          // OUTLINEGLARE2
    {"%d,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f", {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13}},          // SUNSHAFTS
    {"%d,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f", {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13}},          // SUNSHAFTS_SUB
    {"%d,%f,%f,%f,%f,%f", {0, 4, 5, 6, 7}},                                                        // OUTLINE
    {"%d,%f,%f", {0, 1}},                                                                          // BCADJUSTMENTS
    {"%d,%f,%f,%f,%f,%f,%f", {ZOKX_RUN5, 5}},                                                      // COLORMASK
    {"%d,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f", {0, 1, 4, 5, 6, 7, 8, 9, 10, 11}},                        // STEPCONV
    {"%d,%f,%f", {0, 1}},                                                                          // ZRANGE
    {"%d,%f,%f", {0, 1}},                                                                          // DLOUTLINE
    {"%d,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f", {ZOKX_RUN12}},                                      // COLOR_PARAFFIN
    {nullptr, {}},                                                                                 // DIVIDE_SCREEN
    {"%d,%d,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},                   // THERMAL
    {"%d,%d,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},     // THERMAL2
    {"%d,%d,%f,%f,%f,%f,%f", {ZOKX_RUN5, 5}},                                                      // THERMAL_DEFORM
    {"%d,%d,%f,%f", {0, 1, 2}},                                                                    // FRINGE
    {"%d,%d,%f,%f,%f,%f", {ZOKX_RUN5}},                                                            // FISHEYE
    {"%d,%d,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f", {0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},  // CC_HIGH
    {"%d,%d,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f", {0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},  // CC_MID
    {"%d,%d,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f", {0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},  // CC_LOW
};

#undef ZOKX_RUN5
#undef ZOKX_RUN12

// Bytes 0x20-0x7E are line content; every other byte separates lines.
bool IsContent(char c) { return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) <= 0x7E; }

// The start of the next line: past this line's content, then past the
// separators; never past the end of the text.
const char* NextLine(const char* p) {
  while (IsContent(*p)) ++p;
  while (*p != '\0' && !IsContent(*p)) ++p;
  return p;
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One 32-bit record value, integer or float as its conversion says.
union Slot {
  int32_t i;
  float f;
};

// Reads the record at the start of `line` (content bytes only) with a
// format of "%d", "%f", commas and spaces, as the C library's scanner would:
// a conversion skips white space, a space skips any white space, any other
// character must match. Answers the number of values converted.
int ScanRecord(const char* line, const char* format, Slot* out, int capacity) {
  int count = 0;
  const char* p = line;
  for (const char* f = format; *f != '\0' && count < capacity; ++f) {
    if (*f == '%') {
      const char kind = f[1];
      ++f;
      while (IsSpace(*p)) ++p;
      char* end = nullptr;
      if (kind == 'd') {
        const long v = std::strtol(p, &end, 10);
        if (end == p) return count;
        out[count++].i = static_cast<int32_t>(v);
      } else {
        const float v = std::strtof(p, &end);
        if (end == p) return count;
        out[count++].f = v;
      }
      p = end;
    } else if (*f == ' ') {
      while (IsSpace(*p)) ++p;
    } else {
      if (*p != *f) return count;
      ++p;
    }
  }
  return count;
}

// A copy of the line at `text` (its content bytes), cut to the buffer.
void CopyLine(const char* text, char* out, size_t capacity) {
  size_t n = 0;
  while (n + 1 < capacity && IsContent(text[n])) {
    out[n] = text[n];
    ++n;
  }
  out[n] = '\0';
}

template <class V>
void SetSlot(V& value, int slot, Slot s) {
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + slot * 4, &s, 4);
}

template <class V>
float GetFloatSlot(const V& value, int slot) {
  float f;
  std::memcpy(&f, reinterpret_cast<const unsigned char*>(&value) + slot * 4, 4);
  return f;
}

template <class V>
void Interpolate(V& out, const V& from, const V& to, float t) {
  out = from;
  if constexpr (requires { V::kLerp; }) {
    static_assert(std::is_trivially_copyable_v<V> && sizeof(V) % 4 == 0, "a record of 32-bit slots");
    for (int slot = 0; slot < static_cast<int>(sizeof(V) / 4); ++slot) {
      if ((V::kLerp >> slot & 1u) == 0) continue;
      const float a = GetFloatSlot(from, slot);
      const float b = GetFloatSlot(to, slot);
      Slot s;
      s.f = (b - a) * t + a;
      SetSlot(out, slot, s);
    }
  }
}

// A token of the header lines: the first white-space-delimited word (at most
// 255 bytes read, 254 kept) without its last character; its length as read.
bool ReadHeaderToken(const char* p, char* name, size_t* consumed) {
  if (*p == '\0' || IsSpace(*p)) return false;
  size_t n = 0;
  while (p[n] != '\0' && !IsSpace(p[n]) && n < 255) ++n;
  *consumed = n;
  size_t kept = n < 254 ? n : 254;
  if (kept == 0) return false;
  --kept;  // the character after the name
  std::memcpy(name, p, kept);
  name[kept] = '\0';
  return true;
}

template <class T>
zokxFcurve* Make(const char* text) {
  T* curve = ZOKX_NEW T();
  if (curve == nullptr) return nullptr;
  if (text != nullptr && !curve->LoadText(text)) {
    zokxDestroy(curve);
    return nullptr;
  }
  return curve;
}

using Factory = zokxFcurve* (*)(const char* text);

const Factory kFactories[kZokxFcurveTypeCount] = {
    &Make<zokxFcurveDof>,
    &Make<zokxFcurveBlur>,
    &Make<zokxFcurveSoftFocus>,
    &Make<zokxFcurveOmb>,
    &Make<zokxFcurveGlare>,
    &Make<zokxFcurveShadow>,
    &Make<zokxFcurveShadowDistance>,
    &Make<zokxFcurveShadowDirection>,
    &Make<zokxFcurveBrightRate>,
    &Make<zokxFcurvePadVibration>,
    &Make<zokxFcurveColorConvert>,
    &Make<zokxFcurveFog>,
    &Make<zokxFcurveAntialias>,
    &Make<zokxFcurveRadialFilter>,
    &Make<zokxFcurveDirectionalFilter>,
    &Make<zokxFcurveNoiseFilter>,
    &Make<zokxFcurveStereoscopic>,
    &Make<zokxFcurveOutlineGlare>,
    &Make<zokxFcurveOutlineGlare2>,
    &Make<zokxFcurveSunShafts>,
    &Make<zokxFcurveSunShaftsSub>,
    &Make<zokxFcurveOutline>,
    &Make<zokxFcurveBcAdjustments>,
    &Make<zokxFcurveColorMask>,
    &Make<zokxFcurveStepConv>,
    &Make<zokxFcurveZRange>,
    &Make<zokxFcurveDlOutline>,
    &Make<zokxFcurveColorParaffin>,
    &Make<zokxFcurveDivideScreen>,
    &Make<zokxFcurveThermal>,
    &Make<zokxFcurveThermal2>,
    &Make<zokxFcurveThermalDeform>,
    &Make<zokxFcurveFringe>,
    &Make<zokxFcurveFisheye>,
    &Make<zokxFcurveColorCorrectionHigh>,
    &Make<zokxFcurveColorCorrectionMid>,
    &Make<zokxFcurveColorCorrectionLow>,
};

}  // namespace

// ---- base --------------------------------------------------------------------

const char* zokxFcurve::GetTypeName(int32_t type) {
  return type >= 0 && type < kZokxFcurveTypeCount ? kTypeNames[type] : nullptr;
}

int32_t zokxFcurve::FindTypeName(const char* name) {
  if (name == nullptr || *name == '\0') return -1;
  for (int32_t i = 0; i < kZokxFcurveTypeCount; ++i)
    if (std::strcmp(name, kTypeNames[i]) == 0) return i;
  return -1;
}

zokxFcurve* zokxFcurve::CreateFromText(const char* text) {
  if (text == nullptr) return nullptr;
  // The leading characters up to the first comma, line feed or tab.
  char name[256];
  size_t n = 0;
  while (n < 255 && text[n] != '\0' && text[n] != ',' && text[n] != '\n' && text[n] != '\t') {
    name[n] = text[n];
    ++n;
  }
  name[n] = '\0';
  const int32_t type = FindTypeName(name);
  if (type < 0) return nullptr;
  return kFactories[type](text);
}

zokxFcurve* zokxFcurve::CreateByType(int32_t type) {
  if (type < 0 || type >= kZokxFcurveTypeCount) return nullptr;
  return kFactories[type](nullptr);
}

int32_t zokxFcurve::ReadHeader(const char* text) {
  const char* p = text;
  char name[256];
  size_t consumed = 0;
  if (!ReadHeaderToken(p, name, &consumed)) return -1;
  const int32_t type = FindTypeName(name);
  if (type < 0 || type != GetType()) return -1;
  p = NextLine(p + consumed);

  interpolation = -1;
  while (*p == ' ') ++p;  // the scanner skips spaces before a word
  if (!ReadHeaderToken(p, name, &consumed)) return -1;
  for (int32_t i = 0; i < 2; ++i)
    if (std::strcmp(name, kInterpolationNames[i]) == 0) interpolation = i;
  if (interpolation < 0) return -1;
  p = NextLine(p + consumed);

  if (std::strncmp(p, "ver_", 4) == 0) {
    // A version no int holds is a damaged header.
    int64_t v = 0;
    for (const char* d = p + 4; *d >= '0' && *d <= '9'; ++d) {
      v = v * 10 + (*d - '0');
      if (v > std::numeric_limits<int32_t>::max()) return -1;
    }
    version = static_cast<int32_t>(v);
    p = NextLine(p);
  }
  return static_cast<int32_t>(p - text);
}

bool zokxFcurve::LoadText(const char* text) {
  ClearKeys();
  if (text == nullptr) return false;
  const int32_t header = ReadHeader(text);
  if (header < 0) return false;
  const char* p = text + header;
  Slot count{};
  char line[64];
  CopyLine(p, line, sizeof line);
  if (ScanRecord(line, "%d", &count, 1) != 1) count.i = 0;
  p = NextLine(p);
  if (count.i <= 0) return false;
  // The count never reads past the text: records missing at its end make
  // no keys.
  for (int32_t i = 0; i < count.i && *p != '\0'; ++i) {
    if (!ParseKey(p)) return false;
    p = NextLine(p);
  }
  return true;
}

// ---- key list ----------------------------------------------------------------

template <class V>
void zokxFcurveKeyList<V>::ClearKeys() {
  // Iteratively: a long list never recurses.
  Key* key = head_.next;
  head_.next = nullptr;
  while (key != nullptr) {
    Key* next = key->next;
    zokxDestroy(key);
    key = next;
  }
}

template <class V>
void zokxFcurveKeyList<V>::RemoveKey(int32_t index) {
  if (index < 0) return;
  Key* key = head_.next;
  for (int32_t i = 0; key != nullptr && i < index; ++i) key = key->next;
  if (key == nullptr) return;
  key->previous->next = key->next;
  if (key->next != nullptr) key->next->previous = key->previous;
  zokxDestroy(key);
}

template <class V>
uint32_t zokxFcurveKeyList<V>::GetKeyCount() const {
  uint32_t n = 0;
  for (const Key* key = head_.next; key != nullptr; key = key->next) ++n;
  return n;
}

template <class V>
bool zokxFcurveKeyList<V>::InsertKey(int32_t frame, const V& value) {
  Key* key = ZOKX_NEW Key{frame, value, nullptr, nullptr};
  if (key == nullptr) return false;
  Key* after = &head_;
  while (after->next != nullptr && after->next->frame <= frame) after = after->next;
  key->next = after->next;
  key->previous = after;
  if (after->next != nullptr) after->next->previous = key;
  after->next = key;
  return true;
}

template <class V>
const V* zokxFcurveKeyList<V>::GetValue(uint32_t time) {
  const Key* base = head_.next;
  if (base == nullptr) {
    lastTime = 0xFFFFFFFFu;
    return nullptr;
  }
  if (time == lastTime) return &current_;
  if (interpolation != FCURVE_INTERPOLATION_CONSTRAINT && interpolation != FCURVE_INTERPOLATION_LINEAR) {
    lastTime = 0xFFFFFFFFu;
    return nullptr;
  }
  const int32_t frame = FrameOfTime(time);
  if (base->next != nullptr && frame >= base->next->frame) {
    base = base->next;
    while (base->next != nullptr && base->next->frame <= frame) base = base->next;
  }
  const Key* next = base->next;
  if (interpolation == FCURVE_INTERPOLATION_CONSTRAINT || next == nullptr) {
    current_ = base->value;
  } else {
    float t = static_cast<float>(frame - base->frame) / static_cast<float>(next->frame - base->frame);
    if (!(t > 0.0f)) t = 0.0f;
    Interpolate(current_, base->value, next->value, t);
  }
  lastTime = time;
  return &current_;
}

// ---- record parsing ----------------------------------------------------------

template <int32_t Type, class V>
bool zokxFcurveOf<Type, V>::ParseKey(const char* record) {
  if constexpr (Type == FCURVE_TYPE_DIVIDE_SCREEN) {
    // Integers each followed by a comma, up to the end of the line: frame,
    // first, second, then list entries in hundredths. A value that the line
    // break follows instead of a comma is not part of the record.
    zokxVector<int32_t> numbers;
    const char* p = record;
    for (;;) {
      const char* comma = std::strchr(p, ',');
      if (comma == nullptr) break;
      bool lineEnds = false;
      for (const char* c = p; c < comma; ++c)
        if (*c == '\r' || *c == '\n') lineEnds = true;
      if (lineEnds) break;
      numbers.push_back(static_cast<int32_t>(std::strtol(p, nullptr, 10)));
      p = comma + 1;
    }
    V value;
    int32_t frame = 0;
    if (numbers.size() >= 3) {
      frame = numbers[0];
      value.first = numbers[1];
      value.second = static_cast<float>(numbers[2]);
      for (size_t i = 3; i < numbers.size(); ++i) value.list.push_back(static_cast<float>(numbers[i]) * 0.01f);
    }
    return this->InsertKey(frame, value);
  } else {
    const RecordLayout& layout = kLayouts[Type];
    char line[1024];
    CopyLine(record, line, sizeof line);
    Slot read[20] = {};
    const int count = ScanRecord(line, layout.format, read, 20);
    V value{};
    if constexpr (Type == FCURVE_TYPE_THERMAL) {
      value.value[10] = 1.0f;
      value.value[11] = 1.0f;
    }
    const int values = count > 0 ? count - 1 : 0;
    for (int r = 0; r < 19; ++r) {
      // Record values the line does not give are 0.
      Slot s = r < values ? read[r + 1] : Slot{0};
      const bool mapped = r == 0 || layout.slotOf[r] != 0;
      if (!mapped || static_cast<size_t>(layout.slotOf[r]) * 4 >= sizeof(V)) break;
      SetSlot(value, layout.slotOf[r], s);
    }
    return this->InsertKey(count > 0 ? read[0].i : 0, value);
  }
}

// ---- instantiations ----------------------------------------------------------

template class zokxFcurveKeyList<zokxFcurveDofValue>;
template class zokxFcurveKeyList<zokxFcurveBlurValue>;
template class zokxFcurveKeyList<zokxFcurveFloatValue>;
template class zokxFcurveKeyList<zokxFcurveOmbValue>;
template class zokxFcurveKeyList<zokxFcurveFloat3Value>;
template class zokxFcurveKeyList<zokxFcurveShadowValue>;
template class zokxFcurveKeyList<zokxFcurveFloat4Value>;
template class zokxFcurveKeyList<zokxFcurvePadVibrationValue>;
template class zokxFcurveKeyList<zokxFcurveColorConvertValue>;
template class zokxFcurveKeyList<zokxFcurveFogValue>;
template class zokxFcurveKeyList<zokxFcurveAntialiasValue>;
template class zokxFcurveKeyList<zokxFcurveRadialFilterValue>;
template class zokxFcurveKeyList<zokxFcurveDirectionalFilterValue>;
template class zokxFcurveKeyList<zokxFcurveFloat2Value>;
template class zokxFcurveKeyList<zokxFcurveOutlineGlare2Value>;
template class zokxFcurveKeyList<zokxFcurveSunShaftsValue>;
template class zokxFcurveKeyList<zokxFcurveOutlineValue>;
template class zokxFcurveKeyList<zokxFcurveColorMaskValue>;
template class zokxFcurveKeyList<zokxFcurveStepConvValue>;
template class zokxFcurveKeyList<zokxFcurveParaffinValue>;
template class zokxFcurveKeyList<zokxFcurveDivideScreenValue>;
template class zokxFcurveKeyList<zokxFcurveThermalValue>;
template class zokxFcurveKeyList<zokxFcurveThermalDeformValue>;
template class zokxFcurveKeyList<zokxFcurveFringeValue>;
template class zokxFcurveKeyList<zokxFcurveFisheyeValue>;
template class zokxFcurveKeyList<zokxFcurveColorCorrectionValue>;

template class zokxFcurveOf<FCURVE_TYPE_DOF, zokxFcurveDofValue>;
template class zokxFcurveOf<FCURVE_TYPE_BLUR, zokxFcurveBlurValue>;
template class zokxFcurveOf<FCURVE_TYPE_SOFTFOCUS, zokxFcurveFloatValue>;
template class zokxFcurveOf<FCURVE_TYPE_OMB, zokxFcurveOmbValue>;
template class zokxFcurveOf<FCURVE_TYPE_GLARE, zokxFcurveFloat3Value>;
template class zokxFcurveOf<FCURVE_TYPE_SHADOW, zokxFcurveShadowValue>;
template class zokxFcurveOf<FCURVE_TYPE_SHADOW_DISTANCE, zokxFcurveFloat4Value>;
template class zokxFcurveOf<FCURVE_TYPE_SHADOW_DIRECTION, zokxFcurveFloat3Value>;
template class zokxFcurveOf<FCURVE_TYPE_BRIGHT_RATE, zokxFcurveFloatValue>;
template class zokxFcurveOf<FCURVE_TYPE_PAD_VIBRATION, zokxFcurvePadVibrationValue>;
template class zokxFcurveOf<FCURVE_TYPE_COLOR_CONVERT, zokxFcurveColorConvertValue>;
template class zokxFcurveOf<FCURVE_TYPE_FOG, zokxFcurveFogValue>;
template class zokxFcurveOf<FCURVE_TYPE_ANTIALIAS, zokxFcurveAntialiasValue>;
template class zokxFcurveOf<FCURVE_TYPE_COLOR_FILTER_RADIAL, zokxFcurveRadialFilterValue>;
template class zokxFcurveOf<FCURVE_TYPE_COLOR_FILTER_DIRECTIONAL, zokxFcurveDirectionalFilterValue>;
template class zokxFcurveOf<FCURVE_TYPE_COLOR_FILTER_NOISE, zokxFcurveFloat4Value>;
template class zokxFcurveOf<FCURVE_TYPE_STEREOSCOPIC, zokxFcurveFloat3Value>;
template class zokxFcurveOf<FCURVE_TYPE_OUTLINEGLARE, zokxFcurveFloat2Value>;
template class zokxFcurveOf<FCURVE_TYPE_OUTLINEGLARE2, zokxFcurveOutlineGlare2Value>;
template class zokxFcurveOf<FCURVE_TYPE_SUNSHAFTS, zokxFcurveSunShaftsValue>;
template class zokxFcurveOf<FCURVE_TYPE_SUNSHAFTS_SUB, zokxFcurveSunShaftsValue>;
template class zokxFcurveOf<FCURVE_TYPE_OUTLINE, zokxFcurveOutlineValue>;
template class zokxFcurveOf<FCURVE_TYPE_BCADJUSTMENTS, zokxFcurveFloat2Value>;
template class zokxFcurveOf<FCURVE_TYPE_COLORMASK, zokxFcurveColorMaskValue>;
template class zokxFcurveOf<FCURVE_TYPE_STEPCONV, zokxFcurveStepConvValue>;
template class zokxFcurveOf<FCURVE_TYPE_ZRANGE, zokxFcurveFloat2Value>;
template class zokxFcurveOf<FCURVE_TYPE_DLOUTLINE, zokxFcurveFloat2Value>;
template class zokxFcurveOf<FCURVE_TYPE_COLOR_PARAFFIN, zokxFcurveParaffinValue>;
template class zokxFcurveOf<FCURVE_TYPE_DIVIDE_SCREEN, zokxFcurveDivideScreenValue>;
template class zokxFcurveOf<FCURVE_TYPE_THERMAL, zokxFcurveThermalValue>;
template class zokxFcurveOf<FCURVE_TYPE_THERMAL2, zokxFcurveThermalValue>;
template class zokxFcurveOf<FCURVE_TYPE_THERMAL_DEFORM, zokxFcurveThermalDeformValue>;
template class zokxFcurveOf<FCURVE_TYPE_FRINGE, zokxFcurveFringeValue>;
template class zokxFcurveOf<FCURVE_TYPE_FISHEYE, zokxFcurveFisheyeValue>;
template class zokxFcurveOf<FCURVE_TYPE_COLOR_CORRECTION_HIGH, zokxFcurveColorCorrectionValue>;
template class zokxFcurveOf<FCURVE_TYPE_COLOR_CORRECTION_MID, zokxFcurveColorCorrectionValue>;
template class zokxFcurveOf<FCURVE_TYPE_COLOR_CORRECTION_LOW, zokxFcurveColorCorrectionValue>;
