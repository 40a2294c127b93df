#include "renderbridge/zorxsprite.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "draw/rxbridgecommands.h"
#include "effect/rxeffect.h"
#include "effect/rxeffectreader.h"
#include "resource/rxconstantbuffer.h"
#include "renderbridge/zorxdrawnparts.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxdynamicbuffer.h"
#include "renderbridge/zorxrendertargetmanager.h"
#include "renderbridge/zorxsettings.h"
#include "renderbridge/zorxshader.h"
#include "renderbridge/zorxtexturemanager.h"
#include "renderbridge/zorxviewstate.h"
#include "shader/rxpass.h"
#include "shader/rxshader.h"
#include "state/rxrenderstatedesc.h"
#include "state/rxstatecache.h"
#include "texture/rxtexture.h"
#include "vertex/rxvertexlayout.h"

const char* const zorxSpriteRenderer::kTechniqueNames[kTechniqueCount] = {
    "Sprite2D", "Sprite3D", "SpritePoly2D", "SpritePoly3D", "SpritePart2D", "SpritePart3D", "SpriteBatch2D"};

namespace {

// The render engine's vertex attribute ids and float formats.
constexpr uint32_t kPosition = 1, kColor0 = 18, kTexcoord0 = 34;
constexpr uint32_t kFloat2 = 12, kFloat3 = 4, kFloat4 = 1;
constexpr uint32_t kTopologyList = 4, kTopologyStrip = 5;
constexpr int kFailed = static_cast<int>(0x80000000u);

zorxSpriteRenderer* g_renderer = nullptr;
rxVertexLayout* g_layouts = nullptr;  // quad, poly, part, batch

using Hold = zorxRecursiveLockScope;

void CreateLayouts() {
  g_layouts = new rxVertexLayout[4];
  g_layouts[kZorxSpriteQuad].AddElement(kPosition, kFloat2);
  g_layouts[kZorxSpriteQuad].AddElement(kTexcoord0, kFloat2);
  g_layouts[kZorxSpritePoly].AddElement(kPosition, kFloat3);
  g_layouts[kZorxSpritePoly].AddElement(kTexcoord0, kFloat2);
  g_layouts[kZorxSpritePoly].AddElement(kColor0, kFloat4);
  g_layouts[kZorxSpritePart].AddElement(kPosition, kFloat2);
  g_layouts[kZorxSpritePart].AddElement(kTexcoord0, kFloat2);
  g_layouts[kZorxSpritePart].AddElement(kColor0, kFloat4);
  g_layouts[kZorxSpriteBatch].AddElement(kPosition, kFloat4);
  g_layouts[kZorxSpriteBatch].AddElement(kTexcoord0, kFloat2);
  g_layouts[kZorxSpriteBatch].AddElement(kColor0, kFloat4);
}

void ReleaseLayouts() {
  delete[] g_layouts;
  g_layouts = nullptr;
}

// ---- the kinds' operations ---------------------------------------------------------

rxTechnique* TechniqueOf(const zorxSpriteKind* kind) {
  return g_renderer && kind->technique < zorxSpriteRenderer::kTechniqueCount ? g_renderer->techniques[kind->technique]
                                                                             : nullptr;
}

uint32_t PassCount(const zorxSpriteKind* kind) {
  const rxTechnique* t = TechniqueOf(kind);
  return t ? static_cast<uint32_t>(t->passes.size()) : 0;
}

void ApplyPass(const zorxSpriteKind* kind, uint32_t pass, rxCommandList* list, uint64_t key) {
  const rxTechnique* t = TechniqueOf(kind);
  if (rxPass* p = t ? t->FindPass(pass) : nullptr) p->RecordApply(list, key, false);
}

void PlaceSprite2D(const zorxSpriteKind* k, zorxSprite* s, const zorxSpritePlaceInput& in) {
  zorxPlaceSprite2D(k, s->world, s->shaderMatrix, in.desc, in.flags);
}
void PlacePoly2D(const zorxSpriteKind* k, zorxSprite* s, const zorxSpritePlaceInput& in) {
  zorxPlaceSpritePoly2D(k, s->world, s->shaderMatrix, in.flags);
}
void PlacePoly3D(const zorxSpriteKind* k, zorxSprite* s, const zorxSpritePlaceInput&) {
  zorxPlaceSpritePoly3D(k, s->world, s->shaderMatrix);
}
void PlacePart2D(const zorxSpriteKind* k, zorxSprite* s, const zorxSpritePlaceInput& in) {
  zorxPlaceSpritePart2D(k, s->world, s->shaderMatrix, in.part, in.a, in.b, in.camera);
}
void PlacePart3D(const zorxSpriteKind* k, zorxSprite* s, const zorxSpritePlaceInput& in) {
  zorxPlaceSpritePart3D(k, s->world, s->shaderMatrix, in.part, in.a, in.b);
}

const zorxSpriteKind kKinds[zorxSpriteRenderer::kTechniqueCount] = {
    {&PassCount, &ApplyPass, &PlaceSprite2D, zorxSpriteRenderer::kSprite2D},
    {&PassCount, &ApplyPass, &PlaceSprite2D, zorxSpriteRenderer::kSprite3D},
    {&PassCount, &ApplyPass, &PlacePoly2D, zorxSpriteRenderer::kSpritePoly2D},
    {&PassCount, &ApplyPass, &PlacePoly3D, zorxSpriteRenderer::kSpritePoly3D},
    {&PassCount, &ApplyPass, &PlacePart2D, zorxSpriteRenderer::kSpritePart2D},
    {&PassCount, &ApplyPass, &PlacePart3D, zorxSpriteRenderer::kSpritePart3D},
    {&PassCount, &ApplyPass, &PlaceSprite2D, zorxSpriteRenderer::kSpriteBatch2D},
};

// ---- drawing ------------------------------------------------------------------------

// The texture of an id (null for none or an entry without a GPU texture).
rxTextureHandle* TextureOf(uint32_t id) {
  zorxTextureManager* m = zorxGetTextureManager();
  zorxTextureEntry* e = m ? m->Find(id) : nullptr;
  return e && e->handle && e->handle->Texture() ? e->handle : nullptr;
}

void SetTexture(zorxSprite& s, uint32_t id) {
  s.textures[0] = TextureOf(id);
  s.textureCount = s.textures[0] ? 1 : 0;
}

void SetColor(zorxSprite& s, const float* color) {
  static const float kWhite[4] = {1, 1, 1, 1};
  std::memcpy(s.color, (s.flags & kZorxSpriteUseColor) && color ? color : kWhite, sizeof s.color);
}

void Write(zorxSpriteConstants& c, int index, const void* source, uint32_t size) {
  if (c.variables[index]) std::memcpy(c.variables[index], source, std::min(size, c.variableSizes[index]));
}

// The render state of one pass: blend codes, overrides, preset, no culling,
// the topology and the depth flags; committed, then the block starts over.
void RecordRenderState(zorxSpriteRenderer& r, uint32_t flags, uint32_t topology, bool screenSpace, rxCommandList* list,
                       uint64_t key) {
  zorxRenderStateOwner& owner = r.renderState;
  if (!owner.state) return;
  rxRenderStateDesc& s = *owner.state;
  zorxApplyBlendCodes(&owner, flags & 0xF, (flags >> 17) & 0xF);
  zorxApplyBlendOverrides(&owner);
  zorxApplyStatePreset(&owner, (flags >> 24) & 7);
  s.rasterizer &= ~uint64_t{6};
  s.rasterizer = screenSpace ? s.rasterizer | kRxRasterizerNoDepthClip : s.rasterizer & ~kRxRasterizerNoDepthClip;
  s.topology = topology;
  uint32_t ds = s.depthStencil;
  ds = (flags & kZorxSpriteNoDepthWrite) ? ds & ~2u : ds | 2u;
  ds = (ds & ~0x30u) | 0xCu;
  if (flags & kZorxSpriteDepthAlways) ds |= 0x10u;
  s.depthStencil = ds;
  zorxCommitRenderState(&owner, list, key);
  // The block serves every sprite: a preset's stencil and write-mask changes
  // must not reach the next one.
  zorxResetSharedRenderState(&owner);
}

// Records the sprite's passes and draws under its key.
int Submit(zorxSprite& s, float depth, uint32_t topology) {
  zorxSpriteRenderer* r = g_renderer;
  rxCommandList* list = zorxGetCommandList();
  zorxSpriteConstants* c = *zorxThreadSpriteConstants();
  zorxDynamicBuffer* ring = zorxGetCpuRing();
  if (!r || !list || !c || !ring) return 0;
  const uint64_t key = zorxSpriteSortKey(s.flags, zorxGetSequence(), zorxDepthKey(depth));
  zorxNoteDrawnKey(key);
  const uint32_t passes = s.kind->passCount(s.kind);
  for (uint32_t i = 0; i < passes; ++i) {
    zorxShader* custom = nullptr;
    if (s.flags & kZorxSpriteCustomShader)
      custom = zorxFindShader(s.shader);
    else
      s.kind->applyPass(s.kind, i, list, key);
    Hold pass(&r->passLock);
    Write(*c, 0, s.shaderMatrix, sizeof s.shaderMatrix);
    Write(*c, 2, s.color, sizeof s.color);
    if (s.textureCount) {
      c->textureCount = s.textureCount;
      for (uint32_t j = 0; j < s.textureCount && j < 8; ++j) {
        c->textures[j] = s.textures[j];
        c->bindings->SetTexture(static_cast<uint16_t>(j), s.textures[j]);
      }
      const rxTexture* first = s.textures[0] ? s.textures[0]->Texture() : nullptr;
      const float size[2] = {first ? static_cast<float>(first->Width()) : 0.0f,
                             first ? static_cast<float>(first->Height()) : 0.0f};
      Write(*c, 1, size, sizeof size);
    }
    const float alphaRef = (s.flags & kZorxSpriteAlphaRefZero) ? 0.0f : -1.0f;
    Write(*c, 3, &alphaRef, sizeof alphaRef);

    if (custom) {
      const int slots[3] = {custom->WellKnownParam(zorxShader::kTransform),
                            custom->WellKnownParam(zorxShader::kTextureSize),
                            custom->WellKnownParam(zorxShader::kColor)};
      for (int k = 0; k < 3; ++k)
        if (c->variables[k]) custom->SetParam(slots[k], c->variables[k]);
      custom->Apply(key);
      const uint64_t value = ((s.flags & kZorxSpriteWrapU) ? 0 : 2) | ((s.flags & kZorxSpriteWrapV) ? 0 : 0x20) |
                             ((s.flags & kZorxSpriteLinear) ? 0 : 0x111000);
      for (uint32_t j = 0; j < s.textureCount && j < 8; ++j)
        custom->BindTextureSampler(j, s.textures[j], value, 0.0f, key);
    } else {
      {
        Hold constants(&r->constantLock);
        if (void* data = r->constants->MapDeferred(list, key)) {
          std::memcpy(data, c->block, std::min(c->size, r->constants->Size()));
          r->constants->Unmap();
        }
      }
      zorxRecordBindShaderBuffer(list, c->bindings, key);
      zorxSetSamplerFromDrawFlags(&r->sampler, s.flags);
      if (r->sampler.sampler) r->sampler.sampler->mipLodBias = s.mipLodBias;
      zorxRecordUpdateSampler(&r->sampler, list, key);
      zorxRecordBindSampler(&r->sampler, 0, list, key);
    }
    RecordRenderState(*r, s.flags, topology, s.screenSpace, list, key);

    c->textureCount = 0;
    std::fill(std::begin(c->textures), std::end(c->textures), nullptr);
    c->bindings->Clear();
    c->bindings->SetConstantBuffer(0, r->constants);
    ring->RecordDraw(static_cast<int32_t>(s.view), 0, s.count, list, key);
  }
  return 1;
}

// Bytes from the CPU ring (no alignment) with a vertex view over them.
void* TakeVertices(zorxSprite& s, zorxSpriteLayout layout, uint32_t count) {
  zorxDynamicBuffer* ring = zorxGetCpuRing();
  if (!ring || !g_layouts) return nullptr;
  const uint64_t bytes = uint64_t{count} * g_layouts[layout].Stride();
  if (bytes == 0 || bytes > 0xFFFFFFF0u) return nullptr;
  uint32_t offset = 0;
  void* p = ring->Allocate(static_cast<uint32_t>(bytes), 0, &offset);
  if (!p) return nullptr;
  const int32_t view = ring->AddVertexView(g_layouts[layout], offset, static_cast<uint32_t>(bytes));
  if (view < 0) return nullptr;
  s.view = static_cast<uint32_t>(view);
  s.count = count;
  return p;
}

bool Ready() { return g_renderer && zorxGetCommandList() && *zorxThreadSpriteConstants(); }

// The six quad vertices {x, y, u, v} of a source rectangle.
bool WriteQuad(zorxSprite& s, const zorxSpriteDesc& d) {
  auto* v = static_cast<float*>(TakeVertices(s, kZorxSpriteQuad, 6));
  if (!v) return false;
  const float u = d.u, t = d.v, w = d.width, h = d.height;
  const float q[24] = {0.5f,  0.5f, u + w, t, 0.5f, -0.5f, u + w, t + h, -0.5f, 0.5f,  u, t,
                       -0.5f, 0.5f, u,     t, 0.5f, -0.5f, u + w, t + h, -0.5f, -0.5f, u, t + h};
  std::memcpy(v, q, sizeof q);
  return true;
}

int DrawSprite2D(const zorxSpriteDesc* d, const uint32_t* ids, uint8_t count, bool multi) {
  if (!d || !Ready()) return 0;
  zorxSprite s;
  s.kind = &kKinds[zorxSpriteRenderer::kSprite2D];
  if (!WriteQuad(s, *d)) return 0;
  s.flags = d->flags;
  s.screenSpace = (d->flags & kZorxSpritePlaceInView) == 0;
  s.shader = d->shader;
  SetColor(s, d->color);
  if (multi) {
    s.textureCount = std::min<uint8_t>(count, 8);
    for (uint32_t j = 0; j < s.textureCount; ++j) s.textures[j] = ids ? TextureOf(ids[j]) : nullptr;
  } else {
    SetTexture(s, d->texture);
  }
  zorxSpritePlaceInput in;
  in.desc = d;
  in.flags = d->flags;
  s.kind->place(s.kind, &s, in);
  if (multi) return Submit(s, s.world[14], kTopologyList);
  const zorxShader* custom = (s.flags & kZorxSpriteCustomShader) ? zorxFindShader(s.shader) : nullptr;
  zorxRenderTargetManager* targets = zorxGetRenderTargetManager();
  if (targets) targets->PrepareSampling(d->texture, custom);
  Submit(s, s.world[14], kTopologyList);
  if (targets) targets->FinishSampling();
  return 1;
}

int DrawParts(zorxSpriteRenderer::Technique kind, const zorxSpritePart* parts, uint32_t count, uint32_t texture,
              float a, float b, uint32_t flags) {
  if (!parts || !Ready()) return 0;
  // The camera: the view transposed, without the translation it moved into
  // the last column.
  float view[16], camera[16];
  if (zorxGetViewState())
    zorxGetViewMatrix(view);
  else
    zorxMatrix44Identity(view);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) camera[i * 4 + j] = view[j * 4 + i];
  camera[3] = camera[7] = camera[11] = 0.0f;
  int drawn = 0;
  for (uint32_t n = 0; n < count; ++n) {
    const zorxSpritePart& p = parts[n];
    zorxSprite s;
    s.kind = &kKinds[kind];
    auto* v = static_cast<float*>(TakeVertices(s, kZorxSpritePart, 4));
    if (!v) return drawn;
    s.flags = flags | p.flags;
    static const float kWhite[4] = {1, 1, 1, 1};
    // Strip order: top right, top left, bottom right, bottom left; corner
    // colours 1, 2, 4, 3.
    const bool corners = (s.flags & kZorxSpritePartCornerColors) != 0;
    const float* colors[4] = {corners ? p.corners[0] : kWhite, corners ? p.corners[1] : kWhite,
                              corners ? p.corners[3] : kWhite, corners ? p.corners[2] : kWhite};
    const float pos[4][4] = {{0.5f, 0.5f, p.right, p.top},
                             {-0.5f, 0.5f, p.left, p.top},
                             {0.5f, -0.5f, p.right, p.bottom},
                             {-0.5f, -0.5f, p.left, p.bottom}};
    for (int k = 0; k < 4; ++k) {
      std::memcpy(v + k * 8, pos[k], 4 * sizeof(float));
      std::memcpy(v + k * 8 + 4, colors[k], 4 * sizeof(float));
    }
    s.shader = -1;
    SetColor(s, p.color);
    SetTexture(s, texture);
    zorxSpritePlaceInput in;
    in.part = &p;
    in.a = a;
    in.b = b;
    in.camera = camera;
    in.flags = flags;
    s.kind->place(s.kind, &s, in);
    drawn = Submit(s, s.world[14], kTopologyStrip);
  }
  return count ? drawn : 1;
}

// How a polygon is placed: by its kind, as screen text (y grows downward, the
// flip applies after the thread's matrix) or as a strip through the view.
enum class PolyPlacement { kKind, kScreenText, kViewText };

int DrawPoly(zorxSpriteRenderer::Technique kind, const zorxSpritePolyVertex* in, uint32_t count, uint32_t texture,
             uint32_t flags, PolyPlacement placement) {
  if (!in || count == 0 || !Ready()) return 0;
  zorxSprite s;
  s.kind = &kKinds[kind];
  auto* v = static_cast<float*>(TakeVertices(s, kZorxSpritePoly, count));
  if (!v) return 0;
  float sum[3] = {0, 0, 0};
  for (uint32_t i = 0; i < count; ++i) {
    const zorxSpritePolyVertex& p = in[i];
    float* o = v + uint64_t{i} * 9;
    o[0] = p.x;
    o[1] = p.y;
    o[2] = p.z;
    o[3] = p.u;
    o[4] = p.v;
    std::memcpy(o + 5, p.color, sizeof p.color);
    sum[0] += p.x;
    sum[1] += p.y;
    sum[2] += p.z;
  }
  const float inv = 1.0f / static_cast<float>(count);
  const float centroid[3] = {sum[0] * inv, sum[1] * inv, sum[2] * inv};
  s.flags = flags;
  s.shader = -1;
  SetTexture(s, texture);
  zorxSpritePlaceInput place;
  place.flags = flags;
  s.screenSpace = placement != PolyPlacement::kViewText && (flags & kZorxSpritePlaceInView) == 0 &&
                  kind == zorxSpriteRenderer::kSpritePoly2D;
  if (placement != PolyPlacement::kKind) s.mipLodBias = -0.5f;
  if (placement == PolyPlacement::kScreenText)
    zorxPlaceTextStrip(s.kind, s.world, s.shaderMatrix, flags);
  else if (placement == PolyPlacement::kViewText)
    zorxPlaceTextStripInView(s.kind, s.world, s.shaderMatrix);
  else
    s.kind->place(s.kind, &s, place);
  const float* w = s.world;
  const float depth = centroid[0] * w[2] + centroid[1] * w[6] + centroid[2] * w[10] + w[14];
  return Submit(s, depth, kTopologyStrip);
}

}  // namespace

zorxSpriteRenderer::zorxSpriteRenderer() {
  zorxInitRecursiveLock(&constantLock);
  zorxInitRecursiveLock(&passLock);
}

zorxSpriteRenderer::~zorxSpriteRenderer() {
  zorxDestroySampler(&sampler);
  zorxDestroyRenderState(&renderState);
  delete constants;
  delete effect;
  zorxDestroyLock(&passLock);
  zorxDestroyLock(&constantLock);
}

zorxSpriteRenderer* zorxGetSpriteRenderer() { return g_renderer; }

const rxVertexLayout* zorxGetSpriteLayout(zorxSpriteLayout layout) {
  return g_layouts && layout <= kZorxSpriteBatch ? &g_layouts[layout] : nullptr;
}

const zorxSpriteKind* zorxGetSpriteKind(zorxSpriteRenderer::Technique technique) {
  return technique < zorxSpriteRenderer::kTechniqueCount ? &kKinds[technique] : nullptr;
}

uint64_t zorxSpriteSortKey(uint32_t flags, uint32_t sequence, uint32_t depthKey) {
  if ((flags & 0x1E000F) == 0) return zorxMakeSortKey(sequence, 0, 0);
  if (flags & kZorxSpriteStage2) return zorxMakeSortKey(sequence, 2, 0);
  return zorxMakeSortKey(sequence, 3, depthKey);
}

namespace {
constexpr const char* kZorxSpriteEffectPath = "ROOT:/data/sprite.eft";
}  // namespace

int zorxInitSpriteRenderer() {
  if (g_renderer) return 0;
  CreateLayouts();
  auto* effect = new rxEffect;
  rxEffectReader reader;
  if (rxFailed(reader.Load(effect, kZorxSpriteEffectPath))) {
    // Named as the data folder holds it: the shader file that failed, else
    // the effect itself.
    const rxEffectLog& log = reader.Log();
    const char* file = !log.failedFile.empty() ? log.failedFile.c_str() : kZorxSpriteEffectPath;
    if (std::strncmp(file, "ROOT:/", 6) == 0) file += 6;
    std::fprintf(stderr, "zokx: zorxInitSpriteRenderer: cannot load \"%s\"%s%s; sprites are not drawn\n", file,
                 log.errors.empty() ? "" : ": ", log.errors.empty() ? "" : log.errors.front().c_str());
    delete effect;
    ReleaseLayouts();
    return kFailed;
  }
  auto* r = new zorxSpriteRenderer;
  r->effect = effect;
  for (uint32_t i = 0; i < zorxSpriteRenderer::kTechniqueCount; ++i)
    r->techniques[i] = effect->FindTechnique(zorxSpriteRenderer::kTechniqueNames[i]);
  const rxShader* vs = effect->FindShader("VS_2D");
  const rxConstantBufferRecord* cb = vs && vs->ParamTable().BufferCount() ? vs->ParamTable().BufferAt(0) : nullptr;
  r->constants = new rxConstantBufferHandle;
  if (!cb || rxFailed(r->constants->Create(cb->size))) {
    std::fprintf(stderr, "zokx: zorxInitSpriteRenderer: \"data/sprite.eft\": %s; sprites are not drawn\n",
                 cb ? "the sprite constant buffer cannot be made" : "the shader VS_2D has no constant buffer");
    delete r;
    ReleaseLayouts();
    return kFailed;
  }
  zorxCreateRenderState(&r->renderState);
  // Sprites cycle through many blend, depth and sampler combinations.
  if (r->renderState.state) r->renderState.state->SetCacheCapacity(128);
  zorxCreateSampler(&r->sampler);
  if (r->sampler.sampler && r->sampler.sampler->holder) r->sampler.sampler->holder->cache.SetCapacity(64);
  g_renderer = r;
  zorxReleaseSpriteConstants(zorxThreadSpriteConstants());
  zorxCreateSpriteConstants(zorxThreadSpriteConstants());
  zorxReleaseComputeSpriteBatch(zorxThreadComputeSpriteBatch());
  return zorxCreateComputeSpriteBatch(zorxThreadComputeSpriteBatch()) == 0 ? 0 : kFailed;
}

void zorxReleaseSpriteRenderer() {
  zorxReleaseComputeSpriteBatch(zorxThreadComputeSpriteBatch());
  zorxReleaseSpriteConstants(zorxThreadSpriteConstants());
  delete g_renderer;
  g_renderer = nullptr;
  ReleaseLayouts();
}

int zorxDrawSprite(const zorxSpriteDesc* desc) { return DrawSprite2D(desc, nullptr, 0, false); }

int zorxDrawSpriteMultiTexture(const zorxSpriteDesc* desc, const uint32_t* textureIds, uint8_t count) {
  return DrawSprite2D(desc, textureIds, count, true);
}

int zorxDrawSpriteParts2D(const zorxSpritePart* parts, uint32_t count, uint32_t texture, float a, float b,
                          uint32_t flags) {
  return DrawParts(zorxSpriteRenderer::kSpritePart2D, parts, count, texture, a, b, flags);
}

int zorxDrawSpriteParts3D(const zorxSpritePart* parts, uint32_t count, uint32_t texture, float a, float b,
                          uint32_t flags) {
  return DrawParts(zorxSpriteRenderer::kSpritePart3D, parts, count, texture, a, b, flags);
}

int zorxDrawSpritePoly2D(const zorxSpritePolyVertex* vertices, uint32_t count, uint32_t texture, uint32_t flags) {
  return DrawPoly(zorxSpriteRenderer::kSpritePoly2D, vertices, count, texture, flags, PolyPlacement::kKind);
}

int zorxDrawSpritePoly3D(const zorxSpritePolyVertex* vertices, uint32_t count, uint32_t texture, uint32_t flags) {
  return DrawPoly(zorxSpriteRenderer::kSpritePoly3D, vertices, count, texture, flags, PolyPlacement::kKind);
}

int zorxDrawTextStrip(const void* vertices, uint32_t count, uint32_t texture, uint32_t flags) {
  return DrawPoly(zorxSpriteRenderer::kSpritePoly2D, static_cast<const zorxSpritePolyVertex*>(vertices), count, texture,
                  flags, PolyPlacement::kScreenText);
}

int zorxDrawTextStripTransformed(const void* vertices, uint32_t count, uint32_t texture, uint32_t flags) {
  return DrawPoly(zorxSpriteRenderer::kSpritePoly2D, static_cast<const zorxSpritePolyVertex*>(vertices), count, texture,
                  flags, PolyPlacement::kViewText);
}
