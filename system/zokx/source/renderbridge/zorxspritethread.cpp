// Per-thread sprite state: every drawing thread keeps its own copy of the
// sprite constants with its shader-buffer set, and its own compute sprite
// batch, so threads prepare sprites without sharing writable state.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include "draw/rxbridgecommands.h"
#include "effect/rxeffect.h"
#include "resource/rxbuffer.h"
#include "resource/rxconstantbuffer.h"
#include "shader/rxpass.h"
#include "shader/rxshader.h"
#include "renderbridge/zorxsprite.h"

namespace {

thread_local zorxSpriteConstants* t_constants = nullptr;
thread_local zorxComputeSpriteBatch* t_batch = nullptr;

constexpr uint32_t kBatchSprites = 1024;
constexpr uint32_t kSpriteRecordSize = 176;
constexpr uint32_t kMatrixSize = 64;
constexpr uint32_t kBatchVertexSize = 40;

void DeleteBuffer(rxBuffer*& b) {
  delete b;
  b = nullptr;
}

}  // namespace

zorxSpriteConstants** zorxThreadSpriteConstants() { return &t_constants; }
zorxComputeSpriteBatch** zorxThreadComputeSpriteBatch() { return &t_batch; }

int zorxCreateSpriteConstants(zorxSpriteConstants** holder) {
  zorxSpriteRenderer* r = zorxGetSpriteRenderer();
  const rxShader* vs = r && r->effect ? r->effect->FindShader("VS_2D") : nullptr;
  if (!holder || !vs || vs->ParamTable().BufferCount() == 0) return -1;
  const rxConstantBufferRecord* cb = vs->ParamTable().BufferAt(0);
  const size_t bytes = (size_t{cb->size} + 15) & ~size_t{15};
  auto* block = static_cast<uint8_t*>(std::aligned_alloc(16, bytes ? bytes : 16));
  if (block == nullptr) return -1;
  std::memset(block, 0, bytes ? bytes : 16);
  auto* c = new zorxSpriteConstants;
  c->size = cb->size;
  c->block = block;
  const std::vector<rxShaderVariable>& vars = cb->variables.variables;
  for (size_t i = 0; i < 4 && i < vars.size(); ++i) {
    // A variable reaching past the block is left out.
    if (uint64_t{vars[i].offset} + vars[i].Size() > cb->size) continue;
    c->variables[i] = c->block + vars[i].offset;
    c->variableSizes[i] = vars[i].Size();
  }
  c->bindings = new rxShaderBindings;
  c->bindings->SetConstantBuffer(0, r->constants);
  *holder = c;
  return 0;
}

void zorxReleaseSpriteConstants(zorxSpriteConstants** holder) {
  if (!holder || !*holder) return;
  zorxSpriteConstants* c = *holder;
  std::free(c->block);
  delete c->bindings;
  delete c;
  *holder = nullptr;
}

namespace {
// Every drawing thread's batch runs the same compute shader: it is read and
// made once, for the first batch, and deleted with the last.
std::mutex g_spriteBatchShaderLock;
rxShader* g_spriteBatchShader = nullptr;
uint32_t g_spriteBatchShaderUsers = 0;

rxShader* AcquireSharedSpriteBatchShader() {
  std::lock_guard<std::mutex> hold(g_spriteBatchShaderLock);
  if (!g_spriteBatchShader) {
    auto* shader = new rxShader(2);
    // A shader that cannot load leaves the thread without its batch; no draw
    // reads a batch's buffers (sprites are drawn by the sprite renderer's
    // own effect), so what is on screen does not change.
    if (rxFailed(shader->LoadCompiledCompute("ROOT:/data/compute_spritebatch.fx", "CSSpriteBatch3D"))) {
      delete shader;
      return nullptr;
    }
    g_spriteBatchShader = shader;
  }
  ++g_spriteBatchShaderUsers;
  return g_spriteBatchShader;
}

void ReleaseSharedSpriteBatchShader() {
  std::lock_guard<std::mutex> hold(g_spriteBatchShaderLock);
  if (g_spriteBatchShaderUsers == 0 || --g_spriteBatchShaderUsers > 0) return;
  delete g_spriteBatchShader;
  g_spriteBatchShader = nullptr;
}
}  // namespace

int zorxCreateComputeSpriteBatch(zorxComputeSpriteBatch** out) {
  if (!out) return static_cast<int>(0x80000000u);
  auto* b = new zorxComputeSpriteBatch;
  *out = b;
  b->shader = AcquireSharedSpriteBatchShader();
  if (!b->shader) return static_cast<int>(0x80000000u);
  b->sprites = new rxBuffer;
  if (rxFailed(b->sprites->CreateStructured(nullptr, kSpriteRecordSize, kBatchSprites, 3, kRxBindStructuredRead)))
    return static_cast<int>(0x80000000u);
  b->matrices = new rxBuffer;
  if (rxFailed(b->matrices->CreateStructured(nullptr, kMatrixSize, kBatchSprites, 3, kRxBindStructuredRead)))
    return static_cast<int>(0x80000000u);
  b->vertices = new rxBuffer;
  if (rxFailed(b->vertices->CreateStructured(nullptr, kBatchVertexSize, 6 * kBatchSprites, 2, kRxBindStructuredWrite)))
    return static_cast<int>(0x80000000u);
  return 0;
}

void zorxReleaseComputeSpriteBatch(zorxComputeSpriteBatch** holder) {
  if (!holder || !*holder) return;
  zorxComputeSpriteBatch* b = *holder;
  DeleteBuffer(b->sprites);
  DeleteBuffer(b->matrices);
  DeleteBuffer(b->vertices);
  if (b->shader) ReleaseSharedSpriteBatchShader();
  delete b;
  *holder = nullptr;
}

void zorxRegisterSpriteThread() {
  // Threads that start drawing before the renderer exists (or without one,
  // as in tests without data) get no sprite state; their sprites are not
  // drawn.
  if (!zorxGetSpriteRenderer()) return;
  if (!t_constants) zorxCreateSpriteConstants(&t_constants);
  if (!t_batch) zorxCreateComputeSpriteBatch(&t_batch);
}

void zorxUnregisterSpriteThread() {
  zorxReleaseComputeSpriteBatch(&t_batch);
  zorxReleaseSpriteConstants(&t_constants);
}

rxDrawCommand_BindShaderBuffer* zorxRecordBindShaderBuffer(rxCommandList* list, const rxShaderBindings* set,
                                                           uint64_t key) {
  if (!list || !set) return nullptr;
  auto* c = list->New<rxDrawCommand_BindShaderBuffer>(key);
  if (c) rxFillBindShaderBuffer(c, *set);
  return c;
}
