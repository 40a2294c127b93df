// The compiled-shader file: our own little-endian format.
//
//   "QFXO" u32 version(1) u8 stage
//   str entry, str profile, str glsl
//   u32 threadGroup[3]
//   u32 n, n x constant buffer { str name, u32 slot, u32 size,
//                                u32 m, m x { str name, u32 offset, u32 size, u8 used } }
//   u32 n, n x resource { str name, u8 kind, u32 bindPoint, u32 bindCount }
//   u32 n, n x input parameter, u32 n, n x output parameter
//       parameter { str semantic, u32 index, u32 location, u8 type, u8 mask, u8 systemValue }
//   u32 n, n x combined sampler { u32 texture, u32 sampler, u32 unit }
// where str = u32 length + bytes. Readers check every length and count
// against the bytes that remain.
#include "shader/shader.h"

#include <cstring>

namespace shader {
namespace {

constexpr char kMagic[4] = {'Q', 'F', 'X', 'O'};
constexpr uint32_t kVersion = 1;
constexpr uint32_t kMaxConstantBufferBytes = 4096 * 16;

struct Writer {
  std::vector<uint8_t> bytes;
  void u8(uint8_t v) { bytes.push_back(v); }
  void u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
  }
  void str(const std::string& s) {
    u32(uint32_t(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  void param(const Parameter& p) {
    str(p.semanticName);
    u32(p.semanticIndex);
    u32(p.location);
    u8(uint8_t(p.componentType));
    u8(p.mask);
    u8(p.systemValue ? 1 : 0);
  }
};

struct Reader {
  const uint8_t* p;
  size_t left;
  bool ok = true;
  bool take(void* out, size_t n) {
    if (!ok || n > left) return ok = false;
    std::memcpy(out, p, n);
    p += n, left -= n;
    return true;
  }
  uint8_t u8() {
    uint8_t v = 0;
    take(&v, 1);
    return v;
  }
  uint32_t u32() {
    uint8_t b[4] = {};
    take(b, 4);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  }
  std::string str() {
    uint32_t n = u32();
    if (!ok || n > left) {
      ok = false;
      return {};
    }
    std::string s(reinterpret_cast<const char*>(p), n);
    p += n, left -= n;
    return s;
  }
  // A count of records that each take at least minBytes.
  uint32_t count(size_t minBytes) {
    uint32_t n = u32();
    if (ok && size_t(n) * minBytes > left) ok = false;
    return ok ? n : 0;
  }
  Parameter param() {
    Parameter q;
    q.semanticName = str();
    q.semanticIndex = u32();
    q.location = u32();
    uint8_t t = u8();
    if (t > uint8_t(ComponentType::Float32)) ok = false;
    q.componentType = ComponentType(t);
    q.mask = u8();
    q.systemValue = u8() != 0;
    return q;
  }
};

}  // namespace

std::vector<uint8_t> writeCompiled(const CompiledShader& s) {
  Writer w;
  w.bytes.insert(w.bytes.end(), kMagic, kMagic + 4);
  w.u32(kVersion);
  w.u8(uint8_t(s.stage));
  w.str(s.entry);
  w.str(s.profile);
  w.str(s.glsl);
  const Reflection& r = s.reflection;
  for (uint32_t g : r.threadGroup) w.u32(g);
  w.u32(uint32_t(r.constantBuffers.size()));
  for (const ConstantBuffer& cb : r.constantBuffers) {
    w.str(cb.name);
    w.u32(cb.slot);
    w.u32(cb.size);
    w.u32(uint32_t(cb.variables.size()));
    for (const Variable& v : cb.variables) {
      w.str(v.name);
      w.u32(v.offset);
      w.u32(v.size);
      w.u8(v.used ? 1 : 0);
    }
  }
  w.u32(uint32_t(r.resources.size()));
  for (const BoundResource& b : r.resources) {
    w.str(b.name);
    w.u8(uint8_t(b.kind));
    w.u32(b.bindPoint);
    w.u32(b.bindCount);
  }
  w.u32(uint32_t(r.inputs.size()));
  for (const Parameter& p : r.inputs) w.param(p);
  w.u32(uint32_t(r.outputs.size()));
  for (const Parameter& p : r.outputs) w.param(p);
  w.u32(uint32_t(r.combinedSamplers.size()));
  for (const CombinedSampler& c : r.combinedSamplers) {
    w.u32(c.textureSlot);
    w.u32(c.samplerSlot);
    w.u32(c.unit);
  }
  return std::move(w.bytes);
}

bool readCompiled(const void* data, size_t size, CompiledShader& out) {
  if (!data || size < 9 || std::memcmp(data, kMagic, 4) != 0) return false;
  Reader r{static_cast<const uint8_t*>(data) + 4, size - 4};
  if (r.u32() != kVersion) return false;
  CompiledShader s;
  uint8_t stage = r.u8();
  if (stage > uint8_t(Stage::Compute)) return false;
  s.stage = Stage(stage);
  s.entry = r.str();
  s.profile = r.str();
  s.glsl = r.str();
  Reflection& f = s.reflection;
  for (uint32_t& g : f.threadGroup) g = r.u32();
  uint32_t n = r.count(16);
  for (uint32_t i = 0; i < n && r.ok; ++i) {
    ConstantBuffer cb;
    cb.name = r.str();
    cb.slot = r.u32();
    cb.size = r.u32();
    // A constant buffer holds at most 4096 constants of 16 bytes; a larger
    // size is a damaged file, never a buffer to allocate.
    if (cb.size > kMaxConstantBufferBytes) r.ok = false;
    uint32_t m = r.count(13);
    for (uint32_t j = 0; j < m && r.ok; ++j) {
      Variable v;
      v.name = r.str();
      v.offset = r.u32();
      v.size = r.u32();
      v.used = r.u8() != 0;
      cb.variables.push_back(std::move(v));
    }
    f.constantBuffers.push_back(std::move(cb));
  }
  n = r.count(13);
  for (uint32_t i = 0; i < n && r.ok; ++i) {
    BoundResource b;
    b.name = r.str();
    uint8_t kind = r.u8();
    if (kind > uint8_t(ResourceKind::RWTexture)) r.ok = false;
    b.kind = ResourceKind(kind);
    b.bindPoint = r.u32();
    b.bindCount = r.u32();
    f.resources.push_back(std::move(b));
  }
  for (auto* list : {&f.inputs, &f.outputs}) {
    n = r.count(15);
    for (uint32_t i = 0; i < n && r.ok; ++i) list->push_back(r.param());
  }
  n = r.count(12);
  for (uint32_t i = 0; i < n && r.ok; ++i) {
    CombinedSampler c;
    c.textureSlot = r.u32();
    c.samplerSlot = r.u32();
    c.unit = r.u32();
    f.combinedSamplers.push_back(c);
  }
  if (!r.ok || r.left != 0) return false;
  out = std::move(s);
  return true;
}

}  // namespace shader
