#include "dsp/zoscfreeverb.h"

#include <cstring>

const zoscFreeverbLowCut kZoscFreeverbLowCuts[kZoscFreeverbLowCutCount] = {
    {80, 0.991982f, -1.983900f, 0.984029f},   {100, 0.989988f, -1.979875f, 0.980076f},
    {128, 0.987203f, -1.974241f, 0.974569f},  {160, 0.984029f, -1.967802f, 0.968313f},
    {200, 0.980076f, -1.959755f, 0.960549f},  {256, 0.974569f, -1.948491f, 0.949784f},
    {320, 0.968313f, -1.935621f, 0.937629f},  {400, 0.960549f, -1.919540f, 0.922654f},
    {500, 0.950931f, -1.899453f, 0.904271f},  {640, 0.937627f, -1.871360f, 0.879149f},
    {800, 0.922650f, -1.839307f, 0.851291f},  {1000, 0.904260f, -1.799333f, 0.817707f},
    {1280, 0.879121f, -1.743575f, 0.772907f}, {1600, 0.851226f, -1.680194f, 0.724710f},
    {2000, 0.817559f, -1.601552f, 0.668684f}, {2560, 0.772543f, -1.492663f, 0.597510f},
    {3200, 0.723907f, -1.370076f, 0.525552f}, {4000, 0.666949f, -1.219717f, 0.448081f},
    {5120, 0.593550f, -1.014446f, 0.359754f}, {6400, 0.517443f, -0.786613f, 0.283157f},
    {8000, 0.431986f, -0.510011f, 0.217935f}, {10240, 0.326791f, -0.132485f, 0.174678f},
    {12800, 0.222845f, 0.295691f, 0.187072f}, {16000, 0.113762f, 0.846018f, 0.301064f},
};

namespace {

const uint32_t kFreeverbCombLengths[2][8] = {{1116, 1188, 1280, 1356, 1424, 1492, 1560, 1620},
                                             {1140, 1212, 1300, 1380, 1448, 1516, 1580, 1640}};
const uint32_t kFreeverbAllpassLengths[2][4] = {{556, 444, 344, 228}, {580, 464, 364, 248}};

// Values whose exponent bits are all zero (denormals) become 0.
inline float FreeverbGuard(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  return (bits & 0x7F800000u) == 0 ? 0.0f : v;
}

inline float FreeverbComb(zoscFreeverbComb& c, float* block, float x) {
  float* line = block + c.offset;
  const float out = FreeverbGuard(line[c.position]);
  c.store = FreeverbGuard(out * c.damp2 + c.store * c.damp1);
  line[c.position] = x + c.store * c.feedback;
  if (++c.position >= c.length) c.position = 0;
  return out;
}

inline float FreeverbAllpass(zoscFreeverbAllpass& a, float* block, float s) {
  float* line = block + a.offset;
  const float b = FreeverbGuard(line[a.position]);
  line[a.position] = s + b * a.feedback;
  if (++a.position >= a.length) a.position = 0;
  return b - s;
}

}  // namespace

void zoscFreeverb::Init() {
  uint32_t offset = 0;
  for (int i = 0; i < 8; ++i) {
    for (int side = 0; side < 2; ++side) {
      zoscFreeverbComb& c = combs[i * 2 + side];
      c = {};
      c.offset = offset;
      c.length = (kFreeverbCombLengths[side][i] + 3) & ~3u;
      offset += c.length;
    }
  }
  for (int i = 0; i < 4; ++i) {
    for (int side = 0; side < 2; ++side) {
      zoscFreeverbAllpass& a = allpasses[i * 2 + side];
      a = {};
      a.feedback = 0.5f;
      a.offset = offset;
      a.length = (kFreeverbAllpassLengths[side][i] + 3) & ~3u;
      offset += a.length;
    }
  }
  gain = 0.015f;
  roomSize = 0.84f;
  damp = 0.2f;
  wet = 1.0f;
  dry = 0.0f;
  width = 1.0f;
  wet1 = wet * (width + 1) * 0.5f;
  wet2 = wet * (1 - width) * 0.5f;
  lowCutHz = 0;
  mode = 0;
  dirty = 1;
  std::memset(pad, 0, sizeof(pad));
  std::memset(reserved, 0, sizeof(reserved));
  preDelayLength = 0;
  preDelayPosition = 0;
  x1 = x2 = y1 = y2 = 0;
  lowCut = -1;
  std::memset(block, 0, sizeof(block));
}

void zoscFreeverb::SetRoomSize(float v) {
  roomSize = v * 0.28f + 0.7f;
  dirty = 1;
}
void zoscFreeverb::SetRoomSizeUnscaled(float v) {
  roomSize = v;
  dirty = 1;
}
void zoscFreeverb::SetDamp(float v) {
  damp = v * 0.4f;
  dirty = 1;
}
void zoscFreeverb::SetWet(float v) {
  wet = v * 3.0f;
  dirty = 1;
}
void zoscFreeverb::SetDry(float v) {
  dry = v * 2.0f;
  dirty = 1;
}
void zoscFreeverb::SetWidth(float v) {
  width = v;
  dirty = 1;
}
void zoscFreeverb::SetMode(float v) {
  mode = v != 0 ? 1 : 0;
  dirty = 1;
}

void zoscFreeverb::SetPreDelay(float seconds) {
  const float samples = seconds * 44100.0f;
  // Compared as floats first so that huge or NaN values never reach the
  // integer conversion.
  uint32_t length = 0;
  if (samples >= static_cast<float>(kZoscFreeverbMaxPreDelay)) {
    length = kZoscFreeverbMaxPreDelay;
  } else if (samples > 0) {
    length = static_cast<uint32_t>(samples);
  }
  preDelayLength = length;
  preDelayPosition = 0;
  std::memset(PreDelayBuffer(), 0, kZoscFreeverbMaxPreDelay * sizeof(float));
}

void zoscFreeverb::SetLowCut(float hz) {
  // Truncated to whole hertz; a value outside the int range (or NaN) falls
  // on the nearer end of the table.
  int a;
  if (!(hz >= 40.0f)) {
    a = 0;
  } else if (hz > 12800.0f) {
    a = 12801;
  } else {
    a = static_cast<int>(hz);
  }
  if (a < 40) {
    lowCut = -1;
    lowCutHz = 0;
    return;
  }
  int index;
  if (a <= 80) {
    index = 0;
  } else if (a > 12800) {
    index = kZoscFreeverbLowCutCount - 1;
  } else {
    // The entry i with table[i - 1] < a <= table[i].
    int low = 1;
    int high = kZoscFreeverbLowCutCount - 1;
    while (low < high) {
      const int mid = (low + high) / 2;
      if (static_cast<float>(a) <= kZoscFreeverbLowCuts[mid].hz) {
        high = mid;
      } else {
        low = mid + 1;
      }
    }
    index = low;
  }
  lowCut = index;
  lowCutHz = kZoscFreeverbLowCuts[index].hz;
}

void zoscFreeverb::ResetLowCut() {
  lowCut = -1;
  lowCutHz = 0;
  x1 = y1 = 0;
}

void zoscFreeverb::ClearLowCutHistory() { x1 = y1 = 0; }

void zoscFreeverb::Mute() {
  if (mode == 1) return;
  std::memset(block, 0, sizeof(block));
  preDelayPosition = 0;
  x1 = y1 = 0;
}

void zoscFreeverb::Update() {
  wet1 = wet * (width + 1) * 0.5f;
  wet2 = wet * (1 - width) * 0.5f;
  float feedback, damp1;
  if (mode == 1) {
    feedback = 1.0f;
    damp1 = 0.0f;
    gain = 0.0f;
  } else {
    feedback = roomSize;
    damp1 = damp;
    gain = 0.015f;
  }
  for (zoscFreeverbComb& c : combs) {
    c.feedback = feedback;
    c.damp1 = damp1;
    c.damp2 = 1 - damp1;
  }
  dirty = 0;
}

// The shared input path: pre-delay, then the low-cut.
float zoscFreeverb::Input(float x) {
  if (preDelayLength > 0) {
    float* slot = PreDelayBuffer() + preDelayPosition;
    const float held = *slot;
    *slot = x;
    x = held;
    if (++preDelayPosition >= preDelayLength) preDelayPosition = 0;
  }
  if (lowCut >= 0) {
    const zoscFreeverbLowCut& s = kZoscFreeverbLowCuts[lowCut];
    const float y = s.b0 * x - 2 * s.b0 * x1 + s.b0 * x2 - s.a1 * y1 - s.a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    x = y;
  }
  return x;
}

void zoscFreeverb::ProcessStereo(const float* inL, const float* inR, float* outL, float* outR, uint32_t frames,
                                 uint32_t stride) {
  if (dirty) Update();
  for (uint32_t f = 0; f < frames; ++f) {
    const float l = inL[f * stride];
    const float r = inR[f * stride];
    const float x = Input((l + r) * gain);
    float left = 0, right = 0;
    for (int i = 0; i < 8; ++i) {
      left += FreeverbComb(combs[i * 2], block, x);
      right += FreeverbComb(combs[i * 2 + 1], block, x);
    }
    for (int i = 0; i < 4; ++i) {
      left = FreeverbAllpass(allpasses[i * 2], block, left);
      right = FreeverbAllpass(allpasses[i * 2 + 1], block, right);
    }
    outL[f * stride] = left * wet1 + right * wet2 + l * dry;
    outR[f * stride] = right * wet1 + left * wet2 + r * dry;
  }
}

void zoscFreeverb::ProcessMono(float* io, uint32_t frames, uint32_t stride) {
  if (dirty) Update();
  for (uint32_t f = 0; f < frames; ++f) {
    const float in = io[f * stride];
    const float x = Input(in * gain);
    float s = 0;
    for (int i = 0; i < 8; ++i) s += FreeverbComb(combs[i * 2], block, x);
    for (int i = 0; i < 4; ++i) s = FreeverbAllpass(allpasses[i * 2], block, s);
    io[f * stride] = s * wet + in * dry;
  }
}
