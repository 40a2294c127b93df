// The script host: one shared Lua 5.1 state with a pooled allocator. Each
// script runs as a coroutine on its own Lua thread (kxscript.h) and waits for
// the next frame by calling the host function kxSuspendScript.
//
// Scripts come from data files, so the state opens only the base, coroutine,
// string, table and math libraries; the file-reading dofile and loadfile are
// removed from the base library.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kxkernelmemory.h"

struct lua_State;
class kxScript;

class kxScriptManager : public zokxStlAllocator {
 public:
  static constexpr int32_t kBlockCount = 4096;
  static constexpr size_t kBlockSize = 256;
  // Free stack, then the blocks, then one in-use byte per block.
  static constexpr size_t kPoolBytes = kBlockCount * sizeof(void*) + kBlockCount * kBlockSize + kBlockCount;
  static constexpr int32_t kHeapId = 1;

  using RegisterFn = void (*)(lua_State* state);

  // Creates the manager and its state (heap 1 current) when none exists,
  // then hands the state to `registerFn` for further host functions.
  static void Initialize(RegisterFn registerFn = nullptr);
  // Closes the state and deletes the manager. Scripts must be gone by then.
  static void Terminate();
  // The process's manager, null outside Initialize / Terminate.
  static kxScriptManager* Get();

  lua_State* GetMainState() const { return mainState_; }

  void Register(kxScript* script);
  void Unregister(kxScript* script);
  kxScript* FindScript(lua_State* threadState) const;
  // A full collection of the shared state.
  void CollectGarbage();

  // Pool blocks for requests of up to 256 bytes while one is free, else the
  // heap. Both are null / nothing without a manager.
  static void* Allocate(size_t size);
  static void Free(void* block);
  // The Lua allocator: a block is never resized in place. A failed growth
  // returns null with the old block untouched; a shrink never fails (the old
  // block is kept when no new one can be had), as Lua requires.
  static void* LuaAlloc(void* userData, void* block, size_t oldSize, size_t newSize);
  static int OnPanic(lua_State* state);

  // Pool figures for diagnostics and tests.
  int32_t GetFreeBlockCount() const { return freeCount_; }
  bool IsPoolBlock(const void* block) const;

  // Made and deleted by Initialize and Terminate only.
  kxScriptManager();
  ~kxScriptManager() override;
  kxScriptManager(const kxScriptManager&) = delete;
  kxScriptManager& operator=(const kxScriptManager&) = delete;

 private:
  void* TakeBlock();
  bool ReturnBlock(void* block);

  lua_State* mainState_ = nullptr;
  zokxMap<lua_State*, kxScript*> scripts_;
  // Block pool: one buffer of kPoolBytes.
  uint8_t* pool_ = nullptr;
  void** freeStack_ = nullptr;
  uint8_t* blocks_ = nullptr;
  uint8_t* inUse_ = nullptr;
  int32_t freeCount_ = 0;
  zokxCriticalSection poolLock_;
};
