// One running script: a Lua thread of the script manager's shared state, the
// script's bytes, and a state resumed once a frame by its owner.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kxkernelmemory.h"

struct lua_State;

// Compiles a script's text onto the stack of `state` (as luaL_loadbuffer):
// 0 with the function pushed, or an error status with the message pushed.
// Scripts come from data files, so precompiled chunks are refused: the Lua
// 5.1 loader does not check bytecode, and crafted bytecode reads and writes
// memory at will.
int kxLoadScriptSource(lua_State* state, const char* text, size_t size, const char* chunkName);

// The bytes of a script: read from a file under "disc:" (owned) or taken
// from a binary chunk of a loaded document (not owned).
class kxScriptResource : public zokxStlAllocator {
 public:
  kxScriptResource() = default;
  // On the heap `heapId`, whatever is current.
  explicit kxScriptResource(int heapId) : zokxStlAllocator(heapId), name(zokxStdAllocator<char>(heapId)) {}
  ~kxScriptResource() override { Clear(); }
  kxScriptResource(const kxScriptResource&) = delete;
  kxScriptResource& operator=(const kxScriptResource&) = delete;

  // Reads "disc:" + name. 0 when the name is refused (empty, absolute, with a
  // device, or containing "..") or the file cannot be opened; 1 otherwise,
  // also for an empty file.
  int32_t Load(const char* name);
  // Takes the payload of the binary chunk `chunkName` of the already loaded
  // document `tgbinPath` (kxtgbinaccess.h); 0 when either is missing.
  int32_t LoadFromTgbin(const char* tgbinPath, const char* chunkName);
  void Clear();

  // True for names that stay below the script folder.
  static bool IsAcceptedName(const char* name);

  zokxString name;
  int32_t length = 0;
  const uint8_t* data = nullptr;
  int32_t owned = 0;
};

// A Lua thread of the shared state, anchored in the registry while it lives.
class kxScriptThread {
 public:
  kxScriptThread();
  ~kxScriptThread();
  kxScriptThread(const kxScriptThread&) = delete;
  kxScriptThread& operator=(const kxScriptThread&) = delete;

  lua_State* state = nullptr;
  int32_t reference = -1;
};

class kxScript {
 public:
  enum State : int32_t {
    kIdle = 0,
    kLoaded = 1,     // ready to start
    kSuspended = 2,  // yielded with kxSuspendScript
    kFinished = 3,   // its main function returned
    kFailed = 4,     // it raised an error; it is not resumed again
  };

  kxScript();
  ~kxScript();
  kxScript(const kxScript&) = delete;
  kxScript& operator=(const kxScript&) = delete;

  // Loads a script file (kxScriptResource::Load) and compiles it: state 1 on
  // success, unchanged otherwise.
  void Run(const char* name);
  void RunFromTgbin(const char* tgbinPath, const char* chunkName);
  void RunBuffer(const void* data, int32_t length, const char* chunkName);
  void Stop();
  // Calls a global function with no arguments and no results.
  void CallFunction(const char* name);
  void DiscardTop();
  // Once a frame: resumes a loaded or suspended script.
  void Update();

  int32_t GetState() const { return state_; }
  lua_State* GetThreadState() const { return threadState_; }
  const kxScriptResource& GetResource() const { return resource_; }
  // The message of the last error, empty when there was none.
  const zokxString& GetLastError() const { return lastError_; }

 private:
  void Compile();
  void TakeError();

  lua_State* threadState_ = nullptr;
  int32_t state_ = kIdle;
  kxScriptThread* thread_ = nullptr;
  kxScriptResource resource_;
  zokxString lastError_;
};
