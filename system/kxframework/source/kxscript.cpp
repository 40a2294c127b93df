#include "kxscript.h"

#include <cstring>
#include <lua.hpp>

#include "kxdebugprintf.h"
#include "kxscriptmanager.h"
#include "kxtgbinaccess.h"
#include "zokxfilestream.h"

namespace {

constexpr int kGcPause = 100;
constexpr int kGcStepMultiplier = 2000;

}  // namespace

// ---- kxScriptResource ----

bool kxScriptResource::IsAcceptedName(const char* name) {
  if (name == nullptr || name[0] == '\0') return false;
  if (name[0] == '/' || name[0] == '\\') return false;
  // A device or drive ("sim:", "C:") would leave the script folder too.
  if (std::strchr(name, ':') != nullptr) return false;
  return std::strstr(name, "..") == nullptr;
}

int32_t kxScriptResource::Load(const char* name) {
  Clear();
  if (!IsAcceptedName(name)) return 0;
  zokxString path("disc:");
  path += name;
  zokxFileStream file;
  if (file.Open(path.c_str(), zokxFileStream::kRead) == 0) return 0;
  this->name = name;
  const int32_t size = file.GetLength();
  length = size > 0 ? size : 0;
  int32_t result = 1;
  if (length > 0) {
    PushHeap();
    auto* buffer = static_cast<uint8_t*>(zokxMemAllocKind4(static_cast<size_t>(length), __FILE__, __LINE__));
    PopHeap();
    if (buffer != nullptr) {
      std::memset(buffer, 0, static_cast<size_t>(length));
      file.Read(buffer, length);
      data = buffer;
      owned = 1;
    } else {
      length = 0;
      result = 0;
    }
  }
  file.Close();
  return result;
}

int32_t kxScriptResource::LoadFromTgbin(const char* tgbinPath, const char* chunkName) {
  Clear();
  const uint8_t* payload = nullptr;
  int32_t size = 0;
  const kxTgbinAccess& access = kxGetTgbinAccess();
  if (tgbinPath == nullptr || chunkName == nullptr || access.findBinaryChunk == nullptr ||
      !access.findBinaryChunk(tgbinPath, chunkName, &payload, &size) || size < 0) {
    return 0;
  }
  data = payload;
  length = size;
  owned = 0;
  name = tgbinPath;
  return 1;
}

void kxScriptResource::Clear() {
  if (owned != 0 && data != nullptr) {
    PushHeap();
    zokxDelete(const_cast<uint8_t*>(data));
    PopHeap();
  }
  data = nullptr;
  length = 0;
  owned = 0;
  PushHeap();
  name.clear();
  name.shrink_to_fit();
  PopHeap();
}

// ---- kxScriptThread ----

kxScriptThread::kxScriptThread() {
  kxScriptManager* manager = kxScriptManager::Get();
  if (manager == nullptr || manager->GetMainState() == nullptr) return;
  lua_State* main = manager->GetMainState();
  state = lua_newthread(main);
  if (state == nullptr) return;
  lua_setallocf(state, &kxScriptManager::LuaAlloc, nullptr);
  lua_gc(state, LUA_GCSETPAUSE, kGcPause);
  lua_gc(state, LUA_GCSETSTEPMUL, kGcStepMultiplier);
  // Anchored in the registry so that the collector keeps the thread.
  lua_pushvalue(main, -1);
  reference = luaL_ref(main, LUA_REGISTRYINDEX);
  lua_settop(main, 0);
}

kxScriptThread::~kxScriptThread() {
  kxScriptManager* manager = kxScriptManager::Get();
  if (manager != nullptr && manager->GetMainState() != nullptr) {
    luaL_unref(manager->GetMainState(), LUA_REGISTRYINDEX, reference);
  }
  state = nullptr;
  reference = -1;
}

// ---- kxScript ----

kxScript::kxScript()
    : resource_(kxScriptManager::kHeapId), lastError_(zokxStdAllocator<char>(kxScriptManager::kHeapId)) {
  zokxScopedHeapId heap(kxScriptManager::kHeapId);
  thread_ = kxNew<kxScriptThread>();
  threadState_ = thread_ != nullptr ? thread_->state : nullptr;
  if (kxScriptManager* manager = kxScriptManager::Get()) manager->Register(this);
}

kxScript::~kxScript() {
  zokxScopedHeapId heap(kxScriptManager::kHeapId);
  state_ = kIdle;
  resource_.Clear();
  if (kxScriptManager* manager = kxScriptManager::Get()) manager->Unregister(this);
  kxDelete(thread_);
  thread_ = nullptr;
}

int kxLoadScriptSource(lua_State* state, const char* text, size_t size, const char* chunkName) {
  if (size > 0 && text[0] == LUA_SIGNATURE[0]) {
    lua_pushfstring(state, "%s: precompiled chunks are refused", chunkName != nullptr ? chunkName : "?");
    return LUA_ERRSYNTAX;
  }
  return luaL_loadbuffer(state, text, size, chunkName);
}

void kxScript::TakeError() {
  if (threadState_ == nullptr) return;
  const char* message = lua_tolstring(threadState_, -1, nullptr);
  lastError_ = message != nullptr ? message : "";
  kxDebugPrintf("script error: %s\n", lastError_.c_str());
  lua_settop(threadState_, -2);
}

void kxScript::Compile() {
  if (resource_.data == nullptr || thread_ == nullptr || threadState_ == nullptr) return;
  const int status = kxLoadScriptSource(threadState_, reinterpret_cast<const char*>(resource_.data),
                                        static_cast<size_t>(resource_.length), resource_.name.c_str());
  if (status == 0) {
    state_ = kLoaded;
  } else {
    TakeError();
  }
}

void kxScript::Run(const char* name) {
  if (resource_.Load(name) != 0) Compile();
}

void kxScript::RunFromTgbin(const char* tgbinPath, const char* chunkName) {
  if (resource_.LoadFromTgbin(tgbinPath, chunkName) != 0) Compile();
}

void kxScript::RunBuffer(const void* data, int32_t length, const char* chunkName) {
  if (data == nullptr || length < 0 || threadState_ == nullptr) return;
  const int status = kxLoadScriptSource(threadState_, static_cast<const char*>(data), static_cast<size_t>(length),
                                        chunkName != nullptr ? chunkName : "");
  if (status == 0) {
    state_ = kLoaded;
  } else {
    TakeError();
  }
}

void kxScript::Stop() {
  state_ = kIdle;
  resource_.Clear();
}

void kxScript::CallFunction(const char* name) {
  if (threadState_ == nullptr || name == nullptr) return;
  lua_getfield(threadState_, LUA_GLOBALSINDEX, name);
  if (lua_pcall(threadState_, 0, 0, 0) != 0) TakeError();
}

void kxScript::DiscardTop() { TakeError(); }

void kxScript::Update() {
  if (thread_ == nullptr || threadState_ == nullptr) return;
  // Idle scripts have nothing to run; finished and failed ones are not
  // resumed again (a dead coroutine would only fail once more).
  if (state_ != kLoaded && state_ != kSuspended) return;
  const int status = lua_resume(threadState_, 0);
  if (status == 0) {
    state_ = kFinished;
  } else if (status == LUA_YIELD) {
    state_ = kSuspended;
  } else {
    TakeError();
    state_ = kFailed;
  }
}
