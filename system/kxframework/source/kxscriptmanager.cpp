#include "kxscriptmanager.h"

#include <cstdio>
#include <cstring>
#include <lua.hpp>

#include "kxscript.h"

namespace {

kxScriptManager* gScriptManager = nullptr;

// Collector settings of the shared state and of every script thread.
constexpr int kGcPause = 100;
constexpr int kGcStepMultiplier = 2000;

int SuspendScript(lua_State* state) { return lua_yield(state, 0); }

// "loadstring" for scripts: text only (precompiled chunks, which a script can
// make with string.dump, are refused). Returns the function, or nil and the
// message, as the library's own.
int LoadStringSourceOnly(lua_State* state) {
  size_t size = 0;
  const char* text = luaL_checklstring(state, 1, &size);
  const char* chunkName = luaL_optstring(state, 2, text);
  if (kxLoadScriptSource(state, text, size, chunkName) == 0) return 1;
  lua_pushnil(state);
  lua_insert(state, -2);
  return 2;
}

// The libraries a script from a data file may use. In Lua 5.1 the base
// opener also makes the "coroutine" table.
const luaL_Reg kScriptLibraries[] = {
    {"", luaopen_base},
    {LUA_STRLIBNAME, luaopen_string},
    {LUA_TABLIBNAME, luaopen_table},
    {LUA_MATHLIBNAME, luaopen_math},
};

void OpenScriptLibraries(lua_State* state) {
  for (const luaL_Reg& lib : kScriptLibraries) {
    lua_pushcfunction(state, lib.func);
    lua_pushstring(state, lib.name);
    lua_call(state, 1, 0);
  }
  // Scripts never read files by themselves, and compile text only: "load"
  // (which takes its chunk in pieces) is gone and "loadstring" refuses
  // precompiled chunks.
  lua_pushnil(state);
  lua_setfield(state, LUA_GLOBALSINDEX, "dofile");
  lua_pushnil(state);
  lua_setfield(state, LUA_GLOBALSINDEX, "loadfile");
  lua_pushnil(state);
  lua_setfield(state, LUA_GLOBALSINDEX, "load");
  lua_pushcfunction(state, &LoadStringSourceOnly);
  lua_setfield(state, LUA_GLOBALSINDEX, "loadstring");
}

}  // namespace

kxScriptManager::kxScriptManager() {
  poolLock_.Enable();
  PushHeap();
  pool_ = static_cast<uint8_t*>(zokxMemAllocKind4(kPoolBytes, __FILE__, __LINE__));
  PopHeap();
  if (pool_ != nullptr) {
    freeStack_ = reinterpret_cast<void**>(pool_);
    blocks_ = pool_ + kBlockCount * sizeof(void*);
    inUse_ = blocks_ + kBlockCount * kBlockSize;
    // Address order: the last block is handed out first.
    for (int32_t i = 0; i < kBlockCount; ++i) freeStack_[i] = blocks_ + i * kBlockSize;
    std::memset(inUse_, 0, kBlockCount);
    freeCount_ = kBlockCount;
  }
}

kxScriptManager::~kxScriptManager() {
  if (mainState_ != nullptr) lua_close(mainState_);
  mainState_ = nullptr;
  PushHeap();
  scripts_.clear();
  zokxDelete(pool_);
  PopHeap();
  pool_ = nullptr;
  freeCount_ = 0;
  poolLock_.Disable();
}

void kxScriptManager::Initialize(RegisterFn registerFn) {
  zokxScopedHeapId heap(kHeapId);
  if (gScriptManager != nullptr) return;
  gScriptManager = kxNew<kxScriptManager>();
  if (gScriptManager == nullptr) return;
  lua_State* state = lua_newstate(&kxScriptManager::LuaAlloc, nullptr);
  gScriptManager->mainState_ = state;
  if (state == nullptr) return;
  lua_atpanic(state, &kxScriptManager::OnPanic);
  OpenScriptLibraries(state);
  lua_gc(state, LUA_GCSETPAUSE, kGcPause);
  lua_gc(state, LUA_GCSETSTEPMUL, kGcStepMultiplier);
  lua_pushcclosure(state, &SuspendScript, 0);
  lua_setfield(state, LUA_GLOBALSINDEX, "kxSuspendScript");
  if (registerFn != nullptr) registerFn(state);
}

void kxScriptManager::Terminate() {
  zokxScopedHeapId heap(kHeapId);
  kxScriptManager* manager = gScriptManager;
  if (manager == nullptr) return;
  // Lua's last releases during the close still go through the pool.
  if (manager->mainState_ != nullptr) lua_close(manager->mainState_);
  manager->mainState_ = nullptr;
  gScriptManager = nullptr;
  kxDelete(manager);
}

kxScriptManager* kxScriptManager::Get() { return gScriptManager; }

void kxScriptManager::Register(kxScript* script) {
  if (script == nullptr || script->GetThreadState() == nullptr) return;
  PushHeap();
  scripts_.emplace(script->GetThreadState(), script);
  PopHeap();
}

void kxScriptManager::Unregister(kxScript* script) {
  if (script == nullptr) return;
  PushHeap();
  auto it = scripts_.find(script->GetThreadState());
  if (it != scripts_.end() && it->second == script) scripts_.erase(it);
  PopHeap();
}

kxScript* kxScriptManager::FindScript(lua_State* threadState) const {
  auto it = scripts_.find(threadState);
  return it != scripts_.end() ? it->second : nullptr;
}

void kxScriptManager::CollectGarbage() {
  if (mainState_ != nullptr) lua_gc(mainState_, LUA_GCCOLLECT, 0);
}

bool kxScriptManager::IsPoolBlock(const void* block) const {
  const uint8_t* p = static_cast<const uint8_t*>(block);
  return blocks_ != nullptr && p >= blocks_ && p < blocks_ + kBlockCount * kBlockSize;
}

void* kxScriptManager::TakeBlock() {
  void* block = nullptr;
  poolLock_.Lock();
  if (freeCount_ > 0) {
    block = freeStack_[--freeCount_];
    inUse_[(static_cast<uint8_t*>(block) - blocks_) / kBlockSize] = 1;
  }
  poolLock_.Unlock();
  return block;
}

bool kxScriptManager::ReturnBlock(void* block) {
  if (!IsPoolBlock(block)) return false;
  const size_t index = (static_cast<uint8_t*>(block) - blocks_) / kBlockSize;
  poolLock_.Lock();
  // A block that is already free is not pushed twice: the stack has room for
  // every block exactly once.
  if (inUse_[index] != 0) {
    inUse_[index] = 0;
    freeStack_[freeCount_++] = blocks_ + index * kBlockSize;
  }
  poolLock_.Unlock();
  return true;
}

void* kxScriptManager::Allocate(size_t size) {
  kxScriptManager* manager = gScriptManager;
  if (manager == nullptr) return nullptr;
  if (size <= kBlockSize) {
    if (void* block = manager->TakeBlock()) return block;
  }
  manager->PushHeap();
  void* memory = zokxMemAllocKind4(size, __FILE__, __LINE__);
  manager->PopHeap();
  return memory;
}

void kxScriptManager::Free(void* block) {
  kxScriptManager* manager = gScriptManager;
  if (block == nullptr || manager == nullptr) return;
  if (manager->ReturnBlock(block)) return;
  manager->PushHeap();
  zokxDelete(block);
  manager->PopHeap();
}

void* kxScriptManager::LuaAlloc(void* /*userData*/, void* block, size_t oldSize, size_t newSize) {
  if (newSize == 0) {
    Free(block);
    return nullptr;
  }
  void* fresh = Allocate(newSize);
  if (fresh == nullptr) {
    // Lua treats a shrink as infallible: the old block is large enough.
    if (block != nullptr && newSize <= oldSize) return block;
    return nullptr;
  }
  if (block != nullptr) {
    std::memcpy(fresh, block, oldSize < newSize ? oldSize : newSize);
    Free(block);
  }
  return fresh;
}

int kxScriptManager::OnPanic(lua_State* state) {
  const char* message = lua_tolstring(state, -1, nullptr);
  std::fprintf(stderr, "PANIC: unprotected error in call to Lua API (%s)\n", message ? message : "");
  return 0;
}
