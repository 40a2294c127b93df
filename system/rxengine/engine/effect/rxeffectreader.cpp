#include "effect/rxeffectreader.h"

#include <pugixml.hpp>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "base/rxclock.h"
#include "effect/rxeffect.h"
#include "effect/rxeffectkeyword.h"
#include "file/rxfilesystem.h"
#include "file/rxpath.h"
#include "shader/rxpass.h"
#include "shader/rxshader.h"
#include "state/rxrenderstatedesc.h"
#include "texture/rxtexture.h"

namespace K = rxEffectKeyword;

// ---- document model -------------------------------------------------------------------

namespace {
pugi::xml_node node(void* n) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(n)); }
}  // namespace

struct rxXmlDocument::Impl {
  pugi::xml_document doc;
  std::map<void*, std::unique_ptr<rxXmlNode>> wrappers;  // by node identity
};

rxXmlNode::rxXmlNode(rxXmlDocument* document, void* n)
    : keyword_(K::FromName(node(n).name())), document_(document), node_(n) {}

rxString rxXmlNode::Name() const { return rxString(node(node_).name()); }

unsigned rxXmlNode::ChildCount() const {
  unsigned n = 0;
  for (pugi::xml_node c = node(node_).first_child(); c; c = c.next_sibling()) ++n;
  return n;
}

rxXmlNode* rxXmlNode::Child(unsigned index) const {
  unsigned i = 0;
  for (pugi::xml_node c = node(node_).first_child(); c; c = c.next_sibling(), ++i)
    if (i == index) return document_->Wrapper(c.internal_object());
  return nullptr;
}

bool rxXmlNode::HasChild(int keyword) const {
  const char* name = K::CName(keyword);
  for (pugi::xml_node c = node(node_).first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && std::strcmp(c.name(), name) == 0) return true;
  return false;
}

bool rxXmlNode::GetAttributeKeyword(int keyword, int* out) const {
  pugi::xml_attribute a = node(node_).attribute(K::CName(keyword));
  if (!a) return false;
  if (out) *out = K::FromName(a.value());
  return true;
}

bool rxXmlNode::GetAttribute(int keyword, rxString* out) const {
  pugi::xml_attribute a = node(node_).attribute(K::CName(keyword));
  if (!a) return false;
  if (out) *out = a.value();
  return true;
}

bool rxXmlNode::HasAttribute(int keyword) const { return bool(node(node_).attribute(K::CName(keyword))); }

bool rxXmlNode::IsComment() const { return node(node_).type() == pugi::node_comment; }

rxXmlDocument::rxXmlDocument() : impl_(std::make_unique<Impl>()) {}
rxXmlDocument::~rxXmlDocument() = default;

void rxXmlDocument::Clear() {
  impl_->wrappers.clear();
  impl_->doc.reset();
  root_ = nullptr;
}

rxResult rxXmlDocument::Load(const char* path) {
  Clear();
  rxString resolved;
  if (!path || !rxResolvePath(&resolved, path, 0)) return kRxFail;
  pugi::xml_parse_result r = impl_->doc.load_file(resolved.c_str(), pugi::parse_default, pugi::encoding_auto);
  if (r.status != pugi::status_ok) {
    impl_->doc.reset();
    return kRxFail;
  }
  // Wrap every node once, depth first in document order. The walk keeps its
  // own path (no recursion); a tree nested deeper than kMaxDepth is refused,
  // as the effect parser that reads it recurses once per level.
  pugi::xml_node n = impl_->doc.first_child();
  int depth = 1;
  while (n) {
    if (depth > kMaxDepth && n.type() == pugi::node_element) {
      Clear();
      return kRxFail;
    }
    impl_->wrappers.emplace(n.internal_object(), std::make_unique<rxXmlNode>(this, n.internal_object()));
    if (pugi::xml_node child = n.first_child()) {
      n = child;
      ++depth;
      continue;
    }
    while (n && !n.next_sibling()) {
      n = n.parent();
      --depth;
      if (n == impl_->doc) n = pugi::xml_node();
    }
    if (n) n = n.next_sibling();
  }
  pugi::xml_node first = impl_->doc.first_child();
  root_ = first ? Wrapper(first.internal_object()) : nullptr;
  return kRxOk;
}

rxXmlNode* rxXmlDocument::Wrapper(void* n) const {
  auto it = impl_->wrappers.find(n);
  return it == impl_->wrappers.end() ? nullptr : it->second.get();
}

unsigned rxXmlDocument::ChildCount() const { return root_ ? root_->ChildCount() : 0; }
rxXmlNode* rxXmlDocument::Child(unsigned index) const { return root_ ? root_->Child(index) : nullptr; }

// ---- log ------------------------------------------------------------------------------

namespace {
rxString vformat(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n < 0) return rxString();
  std::vector<char> buf(size_t(n) + 1);
  std::vsnprintf(buf.data(), buf.size(), format, args);
  return rxString(buf.data(), size_t(n));
}
}  // namespace

void rxEffectLog::Reset(const char* p) {
  path.clear();
  errors.clear();
  warnings.clear();
  failedFile.clear();
  loadTime = rxGetMilliseconds();
  path = p ? p : "";
}

void rxEffectLog::Error(const char* format, ...) {
  va_list a;
  va_start(a, format);
  errors.push_back(vformat(format, a));
  va_end(a);
}

void rxEffectLog::Warning(const char* format, ...) {
  va_list a;
  va_start(a, format);
  warnings.push_back(vformat(format, a));
  va_end(a);
}

// ---- schemas and dispatch -------------------------------------------------------------

bool rxEffectSchema::Validate(rxEffectLog& log, const rxXmlNode& n) const {
  bool ok = true;
  rxString name = n.Name();
  for (int a : requiredAttributes)
    if (!n.HasAttribute(a)) {
      log.Error("%s の attribute【%s】が見つかりません。", name.c_str(), K::CName(a));
      ok = false;
    }
  for (int c : requiredChildren)
    if (!n.HasChild(c)) {
      log.Error("%s の必須子ノード【%s】が見つかりません。", name.c_str(), K::CName(c));
      ok = false;
    }
  for (const std::vector<int>& set : attributeSets) {
    if (set.empty()) continue;
    bool first = n.HasAttribute(set[0]);
    for (int a : set)
      if (n.HasAttribute(a) != first) {
        log.Error("%s の attribute【%s】はセットになっていません。", name.c_str(), K::CName(a));
        ok = false;
      }
  }
  return ok;
}

const rxEffectSchema* rxEffectParser::SchemaFor(int keyword) const {
  auto it = schemas_.find(keyword);
  return it == schemas_.end() ? nullptr : &it->second;
}

void rxEffectParser::Dispatch(rxEffect& effect, const rxEffectContext& context, rxEffectLog& log, rxXmlNode& n,
                              const char* unknownMessage) {
  const rxEffectSchema* schema = SchemaFor(n.Keyword());
  if (!schema) {
    log.Error(unknownMessage, n.Name().c_str());
    return;
  }
  if (schema->Validate(log, n)) schema->handler(*this, effect, context, log, n);
}

void rxEffectParser::ParseChildren(rxEffect& effect, const rxEffectContext& context, rxEffectLog& log, rxXmlNode& n) {
  for (unsigned i = 0; i < n.ChildCount(); ++i) {
    rxXmlNode* c = n.Child(i);
    if (!c || c->IsComment()) continue;
    Dispatch(effect, context, log, *c, "分析できないノード【%s】");
  }
}

void rxEffectParser::ApplyAttribute(rxEffectValueTarget& target, uint32_t slot, rxEffectLog& log, const rxXmlNode& n,
                                    int keyword) {
  rxString value;
  if (!n.GetAttribute(keyword, &value)) return;
  auto it = values_.find(keyword);
  if (it == values_.end()) return;
  if (!it->second(target, value.c_str(), slot))
    log.Warning("%s - %s の値【%s】はサポートされません。", n.Name().c_str(), K::CName(keyword), value.c_str());
}

// ---- value parsers ----------------------------------------------------------------------

namespace {

void setBits(uint64_t& word, int lo, int width, uint64_t v) {
  uint64_t mask = ((uint64_t(1) << width) - 1) << lo;
  word = (word & ~mask) | ((v << lo) & mask);
}
void setBits32(uint32_t& word, int lo, int width, uint32_t v) {
  uint64_t w = word;
  setBits(w, lo, width, v);
  word = uint32_t(w);
}
void setBits16(uint16_t& word, int lo, int width, uint32_t v) {
  uint64_t w = word;
  setBits(w, lo, width, v);
  word = uint16_t(w);
}

struct Symbol {
  int keyword;
  uint32_t value;
};

// The value of a symbolic attribute, matched after lower-casing.
template <size_t N>
bool lookup(const Symbol (&table)[N], const char* text, uint32_t* out) {
  int id = K::FromName(text);
  for (const Symbol& s : table)
    if (s.keyword == id && id != 0) {
      *out = s.value;
      return true;
    }
  return false;
}

const Symbol kOnOff[] = {{K::kOn, 1}, {K::kOff, 0}};
const Symbol kCompare[] = {{K::kNever, 0},   {K::kLess, 1},     {K::kEqual, 2},        {K::kLessEqual, 3},
                           {K::kGreater, 4}, {K::kNotEqual, 5}, {K::kGreaterEqual, 6}, {K::kAlways, 7}};
const Symbol kStencilOp[] = {{K::kKeep, 0},     {K::kZero, 1},   {K::kReplaceRef, 2}, {K::kAddClamp, 3},
                             {K::kSubClamp, 4}, {K::kInvert, 5}, {K::kAddWrap, 6},    {K::kSubWrap, 7}};
const Symbol kColorFactor[] = {
    {K::kZero, 0},           {K::kOne, 1},          {K::kSrcColor, 2},       {K::kInvSrcColor, 3},
    {K::kSrcAlpha, 4},       {K::kInvSrcAlpha, 5},  {K::kDestColor, 6},      {K::kInvDestColor, 7},
    {K::kDestAlpha, 8},      {K::kInvDestAlpha, 9}, {K::kSrcAlphaSat, 10},   {K::kConstColor, 11},
    {K::kInvConstColor, 12}, {K::kConstAlpha, 13},  {K::kInvConstAlpha, 14}, {K::kSrc1Color, 15},
    {K::kInvSrc1Color, 16},  {K::kSrc1Alpha, 17},   {K::kInvSrc1Alpha, 18}};
const Symbol kAlphaFactor[] = {{K::kZero, 0},         {K::kOne, 1},          {K::kSrcAlpha, 4},
                               {K::kInvSrcAlpha, 5},  {K::kDestAlpha, 8},    {K::kInvDestAlpha, 9},
                               {K::kSrcAlphaSat, 10}, {K::kConstAlpha, 13},  {K::kInvConstAlpha, 14},
                               {K::kSrc1Alpha, 17},   {K::kInvSrc1Alpha, 18}};
const Symbol kBlendOp[] = {{K::kAdd, 0}, {K::kSub, 1}, {K::kRevSub, 2}, {K::kMin, 3}, {K::kMax, 4}};
const Symbol kColorWrite[] = {{K::kRed, 1}, {K::kGreen, 2}, {K::kBlue, 4}, {K::kAlpha, 8}, {K::kAll, 15}};
const Symbol kFilter[] = {
    {K::kPoint, 0}, {K::kPointLinear, 1}, {K::kLinearPoint, 2}, {K::kLinear, 3}, {K::kAnisotropic, 4}};
const Symbol kAddress[] = {{K::kWrap, 0}, {K::kMirror, 1}, {K::kClamp, 2}, {K::kBorder, 3}};
const Symbol kFill[] = {{K::kWireframe, 0}, {K::kSolid, 1}};
const Symbol kCull[] = {{K::kNone, 0}, {K::kFront, 1}, {K::kBack, 2}};
const Symbol kFrontFace[] = {{K::kCw, 0}, {K::kCcw, 1}};
const Symbol kTopology[] = {
    {K::kPointList, 1}, {K::kLineList, 2}, {K::kLineStrip, 3}, {K::kTriList, 4}, {K::kTriStrip, 5}};

// A parser writing a symbolic value into a bit field of the render state or sampler.
#define RX_SYMBOL_PARSER(fn, table, body)                            \
  bool fn(rxEffectValueTarget& t, const char* text, uint32_t slot) { \
    (void)slot;                                                      \
    uint32_t v = 0;                                                  \
    if (!lookup(table, text, &v)) return false;                      \
    body;                                                            \
    return true;                                                     \
  }

RX_SYMBOL_PARSER(minMagMap, kFilter, if (!t.sampler) return false; setBits32(t.sampler->flags, 0, 4, v))
RX_SYMBOL_PARSER(address, kAddress, if (!t.sampler || slot > 2) return false;
                 setBits32(t.sampler->flags, 4 + 4 * int(slot), 4, v))
RX_SYMBOL_PARSER(samplerCompare, kCompare, if (!t.sampler) return false; setBits32(t.sampler->flags, 16, 4, v))
RX_SYMBOL_PARSER(fill, kFill, if (!t.state) return false; setBits(t.state->rasterizer, 0, 1, v))
RX_SYMBOL_PARSER(cull, kCull, if (!t.state) return false; setBits(t.state->rasterizer, 1, 2, v))
RX_SYMBOL_PARSER(frontFace, kFrontFace, if (!t.state) return false; setBits(t.state->rasterizer, 3, 1, v))
RX_SYMBOL_PARSER(depthEnable, kOnOff, if (!t.state) return false; setBits32(t.state->depthStencil, 0, 1, v))
RX_SYMBOL_PARSER(depthWrite, kOnOff, if (!t.state) return false; setBits32(t.state->depthStencil, 1, 1, v))
RX_SYMBOL_PARSER(depthCompare, kCompare, if (!t.state) return false; setBits32(t.state->depthStencil, 2, 4, v))
RX_SYMBOL_PARSER(stencilEnable, kOnOff, if (!t.state) return false; setBits32(t.state->depthStencil, 6, 1, v))
RX_SYMBOL_PARSER(stencilCompare, kCompare, if (!t.state) return false; setBits16(t.state->stencilFront, 0, 4, v);
                 setBits16(t.state->stencilBack, 0, 4, v))
RX_SYMBOL_PARSER(stencilFail, kStencilOp, if (!t.state) return false; setBits16(t.state->stencilFront, 4, 4, v);
                 setBits16(t.state->stencilBack, 4, 4, v))
RX_SYMBOL_PARSER(stencilZFail, kStencilOp, if (!t.state) return false; setBits16(t.state->stencilFront, 8, 4, v);
                 setBits16(t.state->stencilBack, 8, 4, v))
RX_SYMBOL_PARSER(stencilPass, kStencilOp, if (!t.state) return false; setBits16(t.state->stencilFront, 12, 4, v);
                 setBits16(t.state->stencilBack, 12, 4, v))
RX_SYMBOL_PARSER(blendEnable, kOnOff, if (!t.state || slot > 7) return false; setBits(t.state->blend[slot], 0, 1, v))
RX_SYMBOL_PARSER(srcColor, kColorFactor, if (!t.state || slot > 7) return false; setBits(t.state->blend[slot], 1, 5, v))
RX_SYMBOL_PARSER(destColor, kColorFactor, if (!t.state || slot > 7) return false;
                 setBits(t.state->blend[slot], 6, 5, v))
RX_SYMBOL_PARSER(colorOp, kBlendOp, if (!t.state || slot > 7) return false; setBits(t.state->blend[slot], 11, 3, v))
RX_SYMBOL_PARSER(srcAlpha, kAlphaFactor, if (!t.state || slot > 7) return false;
                 setBits(t.state->blend[slot], 14, 5, v))
RX_SYMBOL_PARSER(destAlpha, kAlphaFactor, if (!t.state || slot > 7) return false;
                 setBits(t.state->blend[slot], 19, 5, v))
RX_SYMBOL_PARSER(alphaOp, kBlendOp, if (!t.state || slot > 7) return false; setBits(t.state->blend[slot], 24, 3, v))
RX_SYMBOL_PARSER(colorWrite, kColorWrite, if (!t.state || slot > 7) return false;
                 setBits(t.state->blend[slot], 27, 8, v))
RX_SYMBOL_PARSER(coverage, kOnOff, if (!t.state) return false; t.state->alphaToCoverage = uint8_t(v))
RX_SYMBOL_PARSER(topology, kTopology, if (!t.state) return false; t.state->topology = v)

#undef RX_SYMBOL_PARSER

// Numeric parsers never refuse a value.
bool offset(rxEffectValueTarget& t, const char* text, uint32_t) {
  if (t.state) setBits(t.state->rasterizer, 4, 32, uint32_t(int32_t(std::strtol(text, nullptr, 10))));
  return true;
}
bool offsetScale(rxEffectValueTarget& t, const char* text, uint32_t) {
  if (t.state) t.state->slopeScaledDepthBias = float(std::strtol(text, nullptr, 10));
  return true;
}
bool offsetClamp(rxEffectValueTarget& t, const char* text, uint32_t) {
  if (t.state) t.state->depthBiasClamp = float(std::strtol(text, nullptr, 10));
  return true;
}
uint32_t hexByte(const char* text) { return uint32_t(std::strtoul(text, nullptr, 16)) & 0xFF; }
bool stencilReadMask(rxEffectValueTarget& t, const char* text, uint32_t) {
  if (t.state) setBits32(t.state->depthStencil, 7, 8, hexByte(text));
  return true;
}
bool stencilWriteMask(rxEffectValueTarget& t, const char* text, uint32_t) {
  if (t.state) setBits32(t.state->depthStencil, 15, 8, hexByte(text));
  return true;
}
bool stencilRef(rxEffectValueTarget& t, const char* text, uint32_t) {
  if (t.state) t.state->stencilRef = uint8_t(hexByte(text));
  return true;
}
bool constColorAlpha(rxEffectValueTarget& t, const char* text, uint32_t) {
  float f[4] = {0, 0, 0, 1};
  std::istringstream in(text);
  for (float& c : f)
    if (!(in >> c)) break;
  if (t.state)
    for (int i = 0; i < 4; ++i) t.state->blendFactor[i] = f[i];
  return true;
}

// ---- handlers ---------------------------------------------------------------------------

rxString attribute(const rxXmlNode& n, int keyword) {
  rxString s;
  n.GetAttribute(keyword, &s);
  return s;
}

// Directory of the description's path, as given to the reader.
rxString descriptionDirectory(const rxEffectLog& log) { return rxGetPathDirectory(log.path.c_str(), 0); }

void shaderElement(rxEffectParser&, rxEffect& effect, const rxEffectContext& ctx, rxEffectLog& log, rxXmlNode& n,
                   bool vertex) {
  if (ctx.technique || ctx.pass) return;  // shaders are declared at the top level only
  rxString name = attribute(n, K::kName), path = attribute(n, K::kPath), entry = attribute(n, K::kEntry),
           model = attribute(n, K::kModel);
  auto shader = std::make_unique<rxShader>(vertex ? 1 : 2);
  rxString source = descriptionDirectory(log) + "\\" + path;
  rxResult r = vertex ? shader->LoadCompiledVertex(source.c_str(), entry.c_str())
                      : shader->LoadCompiledPixel(source.c_str(), entry.c_str());
  if (rxFailed(r)) {
    if (log.failedFile.empty()) log.failedFile = rxShader::CompiledPath(source.c_str(), entry.c_str());
    log.Error(vertex ? "頂点シェーダーパース失敗  name : %s, path : %s, entry : %s, compile : %s"
                     : "ピクセルシェーダーパース失敗  name : %s, path : %s, entry : %s, compile : %s",
              name.c_str(), path.c_str(), entry.c_str(), model.c_str());
    return;
  }
  if (vertex)
    effect.AddVertexShader(name.c_str(), std::move(shader));
  else
    effect.AddPixelShader(name.c_str(), std::move(shader));
}

void vertexShader(rxEffectParser& p, rxEffect& e, const rxEffectContext& c, rxEffectLog& l, rxXmlNode& n) {
  shaderElement(p, e, c, l, n, true);
}
void pixelShader(rxEffectParser& p, rxEffect& e, const rxEffectContext& c, rxEffectLog& l, rxXmlNode& n) {
  shaderElement(p, e, c, l, n, false);
}

void sampler(rxEffectParser& p, rxEffect& effect, const rxEffectContext& ctx, rxEffectLog& log, rxXmlNode& n) {
  if (ctx.technique || ctx.pass) return;
  rxString name = attribute(n, K::kName);
  auto desc = std::make_unique<rxSamplerDesc>();
  desc->SetDefaults();
  rxEffectValueTarget t;
  t.sampler = desc.get();
  p.ApplyAttribute(t, 0, log, n, K::kMinMagMap);
  p.ApplyAttribute(t, 0, log, n, K::kAddressU);
  p.ApplyAttribute(t, 1, log, n, K::kAddressV);
  p.ApplyAttribute(t, 2, log, n, K::kAddressW);
  p.ApplyAttribute(t, 0, log, n, K::kSamplerCompare);
  if (rxFailed(desc->Apply())) {
    log.Error("サンプラの生成失敗。 samplerName : %s", name.c_str());
    return;
  }
  effect.AddSampler(name.c_str(), std::move(desc));
}

void texture(rxEffectParser&, rxEffect& effect, const rxEffectContext& ctx, rxEffectLog& log, rxXmlNode& n) {
  if (ctx.technique || ctx.pass) return;
  rxString name = attribute(n, K::kName), path = attribute(n, K::kPath);
  rxString source = descriptionDirectory(log) + "/" + path;
  auto handle = std::make_unique<rxTextureHandle>();
  // A texture that does not load is left out without a message of its own.
  if (rxFailed(handle->LoadFromFile(source.c_str(), 1, 4, false, 0))) return;
  effect.AddTexture(name.c_str(), std::move(handle));
}

void technique(rxEffectParser& p, rxEffect& effect, const rxEffectContext& ctx, rxEffectLog& log, rxXmlNode& n) {
  if (ctx.technique || ctx.pass) return;
  rxString name = attribute(n, K::kName);
  auto tech = std::make_unique<rxTechnique>(name.c_str());
  rxEffectContext inner;
  inner.technique = tech.get();
  p.ParseChildren(effect, inner, log, n);
  effect.AddTechnique(name.c_str(), std::move(tech));
}

void pass(rxEffectParser& p, rxEffect& effect, const rxEffectContext& ctx, rxEffectLog& log, rxXmlNode& n) {
  if (!ctx.technique || ctx.pass) return;  // a pass belongs in a technique
  auto ps = std::make_unique<rxPass>();
  rxEffectContext inner;
  inner.pass = ps.get();
  p.ParseChildren(effect, inner, log, n);
  ps->renderState.Apply(0);
  for (rxShader* s : {ps->vertexShader, ps->pixelShader})
    if (s) ps->params.Merge(s->ParamTable());
  rxTechnique* tech = ctx.technique;
  rxPass* added = ps.get();
  tech->AddPass(std::move(ps));
  for (rxShader* s : {added->vertexShader, added->pixelShader})
    if (s) tech->textureNames.Merge(s->TextureNames());
  for (rxShader* s : {added->vertexShader, added->pixelShader})
    if (s) tech->samplerNames.Merge(s->SamplerNames());
}

void shaderRef(rxEffect& effect, const rxEffectContext& ctx, rxEffectLog& log, rxXmlNode& n, bool vertex) {
  if (!ctx.pass) return;
  rxString name = attribute(n, K::kName);
  rxShader* s = vertex ? effect.FindVertexShader(name.c_str()) : effect.FindPixelShader(name.c_str());
  if (!s) {
    log.Error(vertex ? "登録されていない頂点シェーダーを参照しています。 vertexShaderName : %s"
                     : "登録されていないピクセルシェーダーを参照しています。 pixelShaderName : %s",
              name.c_str());
    return;
  }
  (vertex ? ctx.pass->vertexShader : ctx.pass->pixelShader) = s;
  (vertex ? ctx.pass->vertexShaderName : ctx.pass->pixelShaderName) = name;
}

void vertexShaderRef(rxEffectParser&, rxEffect& e, const rxEffectContext& c, rxEffectLog& l, rxXmlNode& n) {
  shaderRef(e, c, l, n, true);
}
void pixelShaderRef(rxEffectParser&, rxEffect& e, const rxEffectContext& c, rxEffectLog& l, rxXmlNode& n) {
  shaderRef(e, c, l, n, false);
}

void bindingRef(rxEffect& effect, const rxEffectContext& ctx, rxEffectLog& log, rxXmlNode& n, bool isSampler) {
  rxPass* pass = ctx.pass;
  if (!pass) return;
  rxString name = attribute(n, K::kName);
  rxString indexText = attribute(n, K::kBindIndex);
  uint64_t index = std::strtoull(indexText.c_str(), nullptr, 0);
  if (!pass->vertexShader || !pass->pixelShader) {
    log.Error(isSampler ? "サンプラ設定失敗。 パスの中のシェーダー不在。samplerName : %s"
                        : "テクスチャ設定失敗。 パスの中のシェーダー不在。textureName : %s",
              name.c_str());
    return;
  }
  const int mask = isSampler ? 2 : 1;  // sampler or texture register mask
  const uint64_t bit = uint64_t(1) << (index % 64);
  const uint64_t* vm = pass->vertexShader->BindingMasks();
  const uint64_t* pm = pass->pixelShader->BindingMasks();
  if (!((vm && (vm[mask] & bit)) || (pm && (pm[mask] & bit))))
    log.Warning(isSampler ? "使われていないレジスタにバインドしているサンプラがあります。VS : [%s], PS : [%s], "
                            "sampler : [%s], index : [%d]"
                          : "使われていないレジスタにバインドしているテクスチャがあります。VS : [%s], PS : [%s], "
                            "texture : [%s], index : [%d]",
                pass->vertexShaderName.c_str(), pass->pixelShaderName.c_str(), name.c_str(), int(uint16_t(index)));
  if (isSampler) {
    if (rxSamplerDesc* d = effect.FindSampler(name.c_str()))
      pass->SetSampler(uint16_t(index), d);
    else
      log.Error("登録されていないサンプラを参照しています。 samplerName : %s", name.c_str());
  } else {
    if (rxTextureHandle* h = effect.FindTexture(name.c_str()))
      pass->SetTexture(uint16_t(index), h);
    else
      log.Error("登録されていないテクスチャを参照しています。 textureName : %s", name.c_str());
  }
}

void samplerRef(rxEffectParser&, rxEffect& e, const rxEffectContext& c, rxEffectLog& l, rxXmlNode& n) {
  bindingRef(e, c, l, n, true);
}
void textureRef(rxEffectParser&, rxEffect& e, const rxEffectContext& c, rxEffectLog& l, rxXmlNode& n) {
  bindingRef(e, c, l, n, false);
}

// Render-state elements write into the pass they sit in.
void applyAll(rxEffectParser& p, const rxEffectContext& ctx, rxEffectLog& log, rxXmlNode& n,
              std::initializer_list<int> keywords, uint32_t slot = 0) {
  if (!ctx.pass) return;
  rxEffectValueTarget t;
  t.state = &ctx.pass->renderState;
  for (int k : keywords) p.ApplyAttribute(t, slot, log, n, k);
}

void polygon(rxEffectParser& p, rxEffect&, const rxEffectContext& c, rxEffectLog& l, rxXmlNode& n) {
  applyAll(p, c, l, n, {K::kFill, K::kCull, K::kFrontFace, K::kOffset, K::kOffsetScale, K::kOffsetClamp});
}
void depthStencil(rxEffectParser& p, rxEffect&, const rxEffectContext& c, rxEffectLog& l, rxXmlNode& n) {
  applyAll(
      p, c, l, n,
      {K::kDepthEnable, K::kDepthWrite, K::kDepthCompare, K::kStencilEnable, K::kStencilReadMask, K::kStencilWriteMask,
       K::kStencilRef, K::kStencilCompare, K::kStencilFail, K::kStencilZFail, K::kStencilPass});
}
void alphaBlend(rxEffectParser& p, rxEffect&, const rxEffectContext& c, rxEffectLog& l, rxXmlNode& n) {
  rxString text = attribute(n, K::kRenderTargetNum);
  long target = std::strtol(text.c_str(), nullptr, 10);
  // There are eight blend words; other targets write nothing.
  if (target < 0 || target > 7) return;
  applyAll(p, c, l, n,
           {K::kBlendEnable, K::kSrcColor, K::kDestColor, K::kColorOp, K::kSrcAlpha, K::kDestAlpha, K::kAlphaOp,
            K::kColorWrite},
           uint32_t(target));
}
void alphaBlendGlobal(rxEffectParser& p, rxEffect&, const rxEffectContext& c, rxEffectLog& l, rxXmlNode& n) {
  applyAll(p, c, l, n, {K::kConstColorAlpha, K::kCoverageEnable});
}
void primitive(rxEffectParser& p, rxEffect&, const rxEffectContext& c, rxEffectLog& l, rxXmlNode& n) {
  applyAll(p, c, l, n, {K::kType});
}

}  // namespace

rxEffectParser::rxEffectParser() {
  auto schema = [&](int id, rxEffectSchema::Handler h, std::vector<int> attrs, std::vector<int> children = {},
                    std::vector<std::vector<int>> sets = {}) {
    rxEffectSchema s;
    s.handler = h;
    s.requiredAttributes = std::move(attrs);
    s.requiredChildren = std::move(children);
    s.attributeSets = std::move(sets);
    schemas_[id] = std::move(s);
  };
  schema(K::kVertexShader, vertexShader, {K::kName, K::kPath, K::kEntry, K::kModel});
  schema(K::kPixelShader, pixelShader, {K::kName, K::kPath, K::kEntry, K::kModel});
  schema(K::kVertexShaderRef, vertexShaderRef, {K::kName});
  schema(K::kPixelShaderRef, pixelShaderRef, {K::kName});
  schema(K::kSampler, sampler, {K::kName});
  schema(K::kSamplerRef, samplerRef, {K::kName, K::kBindIndex});
  schema(K::kTexture, texture, {K::kName, K::kPath});
  schema(K::kTextureRef, textureRef, {K::kName, K::kBindIndex});
  schema(K::kTechnique, technique, {K::kName});
  schema(K::kPass, pass, {}, {K::kVertexShaderRef, K::kPixelShaderRef});
  schema(K::kPolygon, polygon, {});
  schema(K::kDepthStencil, depthStencil, {});
  schema(K::kAlphaBlend, alphaBlend, {}, {},
         {{K::kSrcColor, K::kDestColor, K::kColorOp}, {K::kSrcAlpha, K::kDestAlpha, K::kAlphaOp}});
  schema(K::kAlphaBlendGlobal, alphaBlendGlobal, {});
  schema(K::kPrimitive, primitive, {});

  values_ = {
      {K::kMinMagMap, minMagMap},
      {K::kAddressU, address},
      {K::kAddressV, address},
      {K::kAddressW, address},
      {K::kSamplerCompare, samplerCompare},
      {K::kFill, fill},
      {K::kCull, cull},
      {K::kFrontFace, frontFace},
      {K::kOffset, offset},
      {K::kOffsetScale, offsetScale},
      {K::kOffsetClamp, offsetClamp},
      {K::kDepthEnable, depthEnable},
      {K::kDepthWrite, depthWrite},
      {K::kDepthCompare, depthCompare},
      {K::kStencilEnable, stencilEnable},
      {K::kStencilReadMask, stencilReadMask},
      {K::kStencilWriteMask, stencilWriteMask},
      {K::kStencilRef, stencilRef},
      {K::kStencilCompare, stencilCompare},
      {K::kStencilFail, stencilFail},
      {K::kStencilZFail, stencilZFail},
      {K::kStencilPass, stencilPass},
      {K::kBlendEnable, blendEnable},
      {K::kSrcColor, srcColor},
      {K::kDestColor, destColor},
      {K::kColorOp, colorOp},
      {K::kSrcAlpha, srcAlpha},
      {K::kDestAlpha, destAlpha},
      {K::kAlphaOp, alphaOp},
      {K::kColorWrite, colorWrite},
      {K::kConstColorAlpha, constColorAlpha},
      {K::kCoverageEnable, coverage},
      {K::kType, topology},
  };
}

// ---- reader ---------------------------------------------------------------------------

rxEffectReader::rxEffectReader()
    : document_(std::make_unique<rxXmlDocument>()), parser_(std::make_unique<rxEffectParser>()) {}

rxEffectReader::~rxEffectReader() = default;

rxResult rxEffectReader::Load(rxEffect* effect, const char* path) {
  log_.Reset(path);
  if (!effect || rxFailed(document_->Load(path))) return kRxFail;
  rxEffectContext top;
  for (unsigned i = 0; i < document_->ChildCount(); ++i) {
    rxXmlNode* c = document_->Child(i);
    if (!c || c->IsComment()) continue;
    parser_->Dispatch(*effect, top, log_, *c, "分析できないノード <%s>");
  }
  document_->Clear();
  if (log_.errors.empty()) {
    effect->name = path;
    return kRxOk;
  }
  effect->Clear();
  return kRxFail;
}
