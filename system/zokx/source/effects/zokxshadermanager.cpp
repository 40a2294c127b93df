#include "effects/zokxshadermanager.h"

#include <cstring>
#include <initializer_list>

#include "math/zokxmatrix.h"
#include "memory/zokxmemory.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlightcallback.h"
#include "effects/zokxshaderparamtbl.h"
#include "effects/zokxshaderservices.h"
#include "renderbridge/zorxmatrixstack.h"

namespace {
zokxShaderManager* g_manager = nullptr;
const uint32_t kSpecialIds[zokxShaderManager::kSpecialCount] = {0xE000, 0xE001, 0xE002, 0xE100, 0xEFFF};
}  // namespace

void zokxShaderManager::Create() {
  if (!g_manager) g_manager = ZOKX_NEW zokxShaderManager();
}

void zokxShaderManager::Destroy() {
  if (!g_manager) return;
  PushHeapId(g_manager->GetHeapId());
  zokxDestroy(g_manager);
  PopHeapId();
  g_manager = nullptr;
}

zokxShaderManager* zokxShaderManager::Get() { return g_manager; }

zokxShaderManager::zokxShaderManager() : byId_(zokxStdAllocator<std::pair<const uint32_t, uint32_t>>(GetHeapId())) {}

zokxShaderManager::~zokxShaderManager() { Clear(); }

void zokxShaderManager::Clear() {
  PushHeap();
  zokxDelete(entries_);
  byId_.clear();
  PopHeap();
  entries_ = nullptr;
  count_ = 0;
  for (int32_t& s : special_) s = -1;
  isCharacter_ = characterBias_ = -1;
}

void zokxShaderManager::Init(const char* const* slotNames, uint32_t slotCount) {
  Clear();
  if (slotCount > kMaxSlots) slotCount = kMaxSlots;
  const zokxShaderServices& s = zokxGetShaderServices();
  const uint32_t n = s.groupCount && s.groupId ? s.groupCount(kMaterialGroup) : 0;
  if (!n) return;
  PushHeap();
  entries_ = static_cast<Entry*>(zokxNewArray(sizeof(Entry) * n, __FILE__, __LINE__));
  PopHeap();
  if (!entries_) return;
  std::memset(entries_, 0, sizeof(Entry) * n);
  count_ = n;
  PushHeap();
  for (uint32_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    e.shaderId = s.groupId(kMaterialGroup, i);
    for (int k = 0; k < kSpecialCount; ++k)
      if (e.shaderId == kSpecialIds[k]) special_[k] = static_cast<int32_t>(i);
    for (uint32_t k = 0; k < kMaxSlots; ++k) {
      e.params[k] = k < slotCount && s.findParam ? s.findParam(e.shaderId, slotNames[k]) : -1;
      if (e.params[k] != -1) e.mask[k / 32] |= 1u << (k % 32);
    }
    byId_.emplace(e.shaderId, i);
  }
  PopHeap();
  if (s.findParam) {
    isCharacter_ = s.findParam(0xE002, "g_isCharacter");
    characterBias_ = s.findParam(0xE001, "g_characterBias");
  }
}

uint32_t zokxShaderManager::GetEntryIndex(uint32_t shaderId) const {
  auto it = byId_.find(shaderId);
  return it == byId_.end() ? 0 : it->second;
}

const zokxShaderManager::Entry* zokxShaderManager::GetEntry(uint32_t index) const {
  return index < count_ ? &entries_[index] : nullptr;
}

const zokxShaderManager::Entry* zokxShaderManager::FindEntry(uint32_t shaderId) const {
  auto it = byId_.find(shaderId);
  return it == byId_.end() ? nullptr : &entries_[it->second];
}

void zokxShaderManager::BindConstants(uint32_t shaderId, const zokxShaderConstantBlock& block) const {
  const Entry* e = FindEntry(shaderId);
  if (!e) return;
  // Ten mask bytes, bit j of byte i naming constant 8i + j.
  for (uint32_t i = 0; i < 10; ++i) {
    const uint8_t byte = static_cast<uint8_t>(e->mask[i / 4] >> (8 * (i % 4)));
    for (uint32_t j = 0; j < 8; ++j) {
      const uint32_t k = 8 * i + j;
      if ((byte >> j) & 1 && k < kZokxStandardConstants) zokxBindStandardConstant(k, block, e->params[k]);
    }
  }
}

bool zokxShaderConstantMaskTest(bool filtering, const zokxShaderMask* mask) {
  if (!filtering || !mask) return true;
  return ((mask->words[0] >> 38) & 3) != 0;
}

namespace {

void Set4(float* d, float a, float b, float c, float e) {
  d[0] = a;
  d[1] = b;
  d[2] = c;
  d[3] = e;
}

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The inverse transpose of a 16-float matrix.
void InverseTranspose(const float* src, float* out) {
  zokxMatrix44 m;
  std::memcpy(m.m, src, 64);
  m.InvertInPlace();
  m.Transpose();
  std::memcpy(out, m.m, 64);
}

// Copies n floats from the block behind a slot, when there is one.
void CopyFrom(const zokxDrawEnv& env, uint16_t code, uint32_t first, float* out, uint32_t n) {
  if (const void* block = env.GetParam(code)) std::memcpy(out, static_cast<const float*>(block) + first, 4 * n);
}

}  // namespace

void zokxGetShaderEnvValues(const zokxDrawEnv& env, zokxShaderEnvValues* out) {
  *out = zokxShaderEnvValues{};
  if (const void* fog = env.GetParam(0)) out->fog = *static_cast<const zokxDrawEnvParam*>(fog);
  CopyFrom(env, 5, 0, &out->celShade, 1);
  CopyFrom(env, 2, 0, out->outline, 4);
  CopyFrom(env, 11, 0, out->multColor, 3);
  CopyFrom(env, 14, 0, out->characterColor1, 4);
  CopyFrom(env, 14, 4, out->characterColor2, 4);
  CopyFrom(env, 14, 8, out->characterParam, 4);
  CopyFrom(env, 13, 0, out->dlOutline, 2);
  CopyFrom(env, 15, 0, out->stageColor, 4);
  if (const void* block = env.GetParam(4)) std::memcpy(&out->shadowPatternTexture, block, 4);
  CopyFrom(env, 4, 4, out->shadowPattern, 4);
  CopyFrom(env, 1, 0, out->blindEffect, 4);
  CopyFrom(env, 1, 4, out->ghost, 4);
}

const zokxShaderLightBlock* zokxGetDrawLights(zokxDrawEnv& env, uint32_t lightSet, const float* world,
                                              zokxShaderLightBlock* scratch) {
  static_assert(sizeof(zokxShaderLightBlock) <= zokxDrawEnvSnapshot::kLightSetBytes,
                "the light block fits the environment's light set");
  const zokxVector3 position = world ? zokxVector3(world[12], world[13], world[14]) : zokxVector3();
  return zokxSelectDrawLights(static_cast<const zokxLightCallbackTable*>(env.GetParam(9)), lightSet, &env, &position,
                              static_cast<const zokxShaderLightBlock*>(env.GetParam(6)), scratch);
}

void zokxSetupShaderConstants(zokxShaderConstantBlock* block, const zokxShaderDrawInputs& in, bool filtering,
                              const zokxShaderMask* mask) {
  const bool all = !filtering || !mask;
  auto bit = [&](uint32_t b) { return all || mask->Test(b); };
  auto any = [&](std::initializer_list<uint32_t> bits) {
    for (uint32_t b : bits)
      if (bit(b)) return true;
    return false;
  };
  zokxShaderLightBlock none, scratch;
  none.Init();
  const zokxShaderLightBlock* lights = in.lights;
  if (!lights && in.drawEnv) lights = zokxGetDrawLights(*in.drawEnv, in.lightSet, in.world, &scratch);
  const zokxShaderLightBlock& l = lights ? *lights : none;
  auto& s = block->slots;

  if (any({0, 2, 3})) {
    for (uint32_t i = 0; i < 4; ++i) {
      if (i < l.directionalCount) {
        std::memcpy(s[i].f, l.directional[i].first, 16);
        std::memcpy(s[4 + i].f, l.directional[i].second, 16);
      } else {
        Set4(s[i].f, 1, 0, 0, 0);
        Set4(s[4 + i].f, 0, 0, 0, 1);
      }
    }
    // The first directional vector in the object's space: for the rigid
    // transforms of the engine the inverse rotation is the transpose.
    const float* d = s[0].f;
    if (d[0] == 0 && d[1] == 0 && d[2] == 0) {
      Set4(s[8].f, 1, 0, 0, 0);
    } else {
      const float* w = in.world ? in.world : kIdentity;
      Set4(s[8].f, d[0] * w[0] + d[1] * w[1] + d[2] * w[2], d[0] * w[4] + d[1] * w[5] + d[2] * w[6],
           d[0] * w[8] + d[1] * w[9] + d[2] * w[10], 0);
    }
  }
  if (any({4, 5, 6, 7, 8, 9, 10, 11, 12})) {
    const float tiny = 1.1920929e-7f;
    for (uint32_t i = 0; i < 4; ++i) {
      if (i < l.pointCount) {
        const auto& p = l.point[i];
        Set4(s[9 + i].f, p.color[0], p.color[1], p.color[2], p.color[3]);
        Set4(s[13 + i].f, p.position[0], p.position[1], p.position[2], 1);
        float start = p.params[0], end = p.params[1];
        if (end - start < tiny) end += end * tiny;
        const float span = end - start;
        Set4(s[17 + i].f, p.intensity, start, end, span != 0 ? 1.0f / span : 0.0f);
      } else {
        Set4(s[9 + i].f, 0, 0, 0, 1);
        Set4(s[13 + i].f, 0, 0, 0, 1);
        Set4(s[17 + i].f, 0, 0, 1, tiny);
      }
    }
  }
  const zokxShaderEnvValues defaults;
  const zokxShaderEnvValues& env = in.env ? *in.env : defaults;
  if (bit(22)) Set4(s[42].f, env.celShade, 0, 0, 0);
  // The ambient colour: the block's vector C, the one its setter and the
  // light callbacks write (nothing writes vector B, so reading it left every
  // lit surface without ambient light).
  if (bit(23)) std::memcpy(s[43].f, l.c, 16);
  const zokxDrawEnvParam& fog = in.fog ? *in.fog : in.env ? env.fog : zokxDrawEnvParam::Default();
  if (bit(24) || bit(25)) {
    zokxShaderConstantBlock::Slot keep[2] = {s[44], s[45]};
    fog.WriteConstants(block);
    if (!bit(24)) s[44] = keep[0];
    if (!bit(25)) s[45] = keep[1];
  }
  const float* world = in.world ? in.world : kIdentity;
  const float* camera = in.camera ? in.camera : kIdentity;
  std::memcpy(s[46].f, world, 64);
  float worldView[16];
  zorxMatrix44Multiply(worldView, world, camera);
  if (bit(16)) InverseTranspose(worldView, s[21].f);
  if (bit(29)) InverseTranspose(world, s[50].f);
  if (bit(30)) std::memcpy(s[54].f, worldView, 64);
  if (bit(31)) Set4(s[58].f, env.outline[0], env.outline[1], env.outline[2], env.outline[3] * 0.001875f);
  if (bit(37)) {
    for (int i = 0; i < 4; ++i) s[59].u[i] = static_cast<uint32_t>(in.commonParam[i]);
  }
  // The previous frame's matrices go with the entry point that has them,
  // whatever the mask: the mask test already chose that entry point.
  if (in.previousView) {
    zorxMatrix44Multiply(s[60].f, world, in.previousView);
    zorxMatrix44Multiply(s[64].f, s[60].f, in.previousProjection ? in.previousProjection : kIdentity);
  }
  if (bit(46)) Set4(s[75].f, env.multColor[0], env.multColor[1], env.multColor[2], 1);
  if (bit(47)) {
    if (in.shadowColor)
      std::memcpy(s[76].f, in.shadowColor, 16);
    else
      Set4(s[76].f, 0, 0, 0, 0);
  }
  if (bit(33)) Set4(s[80].f, 0, 0, 1, 1);
  if (bit(34)) Set4(s[81].f, 0, 0, 1, 1);
  if (bit(35)) Set4(s[82].f, 0, 0, 0, 0);
  if (bit(50)) Set4(s[83].f, 0, 0, 0, 0);
  if (bit(36)) Set4(s[84].f, 0, 0, 0, 0);
  if (bit(64 + 4)) Set4(s[85].f, 1, 0, 0, 0);
  if (bit(52)) std::memcpy(s[87].f, kIdentity, 64);
  if (any({27, 28, 53})) std::memcpy(s[91].f, camera, 64);
  // The character's colours and parameters: every constant that reads them
  // brings them in (with the identity's and the camera's bits, 52 and 53).
  if (any({52, 53, 54, 55, 56})) {
    std::memcpy(s[95].f, env.characterColor1, 16);
    std::memcpy(s[96].f, env.characterColor2, 16);
    const float* p = env.characterParam;
    if (p[2] == p[3])
      Set4(s[97].f, p[0] * 0.01f, p[1] * 0.01f, 0, 0.00001f);
    else
      Set4(s[97].f, p[0] * 0.01f, p[1] * 0.01f, p[2] * 0.01f, p[3] * 0.01f);
  }
  if (bit(59)) Set4(s[100].f, env.dlOutline[0], env.dlOutline[1], 0, 0);
  if (bit(60) || bit(61)) {
    std::memcpy(s[101].f, env.stageColor, 16);
    Set4(s[102].f, 0, 0, 0, 0);
  }
  if (bit(62) || bit(63)) {
    s[103].sampler = zokxSamplerEntry{0x100000, env.shadowPatternTexture, 0.0f};
    std::memcpy(s[104].f, env.shadowPattern, 16);
  }
  if (bit(64 + 1)) std::memcpy(s[107].f, env.blindEffect, 16);
  if (bit(64 + 3)) std::memcpy(s[108].f, env.ghost, 16);
  std::memset(s[109].u, 0xFF, 16);
  reinterpret_cast<uint8_t*>(&s[110])[0] = 0;
}

void zokxSetupShadowAndScreenConstants(zokxShaderConstantBlock* block, const zokxShadowScreenInputs& in, bool filtering,
                                       const zokxShaderMask* mask) {
  const bool all = !filtering || !mask;
  auto bit = [&](uint32_t b) { return all || mask->Test(b); };
  auto& s = block->slots;
  const uint32_t cascades = in.cascadeCount < 4 ? in.cascadeCount : 4;
  if (cascades != 0 && in.cascades[cascades - 1] != nullptr) {
    for (uint32_t i = 0; i < 4; ++i) {
      const float* m = in.cascades[i < cascades ? i : cascades - 1];
      if (m == nullptr) m = in.cascades[cascades - 1];
      if (bit(18 + i)) std::memcpy(s[26 + 4 * i].f, m, 64);
    }
  }
  if (bit(40) || bit(51)) s[68].sampler = zokxSamplerEntry{0x300555000ull, in.shadowMapTexture, 0.0f};
  if (in.width > 0 && in.height > 0) {
    if (bit(32)) Set4(s[79].f, 1.0f / in.width, 1.0f / in.height, 0, 0);
    if (bit(48))
      Set4(s[77].f, 0.5f * in.viewportWidth / in.width, -0.5f * in.viewportHeight / in.height,
           (0.5f * in.viewportWidth + in.viewportX) / in.width, (0.5f * in.viewportHeight + in.viewportY) / in.height);
  }
}
