// Lua scripts from data files, as text or as precompiled chunks: any bytes
// compile or are refused (precompiled chunks always are), and what compiles
// runs a few frames in the script host, with the cutscene host's
// functions (refused outside a cutscene's load slot or demo), without
// leaving it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <lua.hpp>

#include "demo/system/kxdemoscripthost.h"
#include "kxscript.h"
#include "kxscriptmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = [] {
    kxScriptManager::Initialize(&kxDemoScriptHostRegister);
    return true;
  }();
  (void)once;
  if (size > 4096) return 0;
  kxScript script;
  script.RunBuffer(data, static_cast<int32_t>(size), "=fuzz");
  if (size > 0 && data[0] == 0x1B && script.GetState() != kxScript::kIdle) std::abort();
  // A budget of instructions per run ends loops without end.
  if (lua_State* L = script.GetThreadState())
    lua_sethook(
        L, [](lua_State* S, lua_Debug*) { luaL_error(S, "instruction budget spent"); }, LUA_MASKCOUNT, 100000);
  for (int frame = 0; frame < 3 && script.GetState() == kxScript::kLoaded; ++frame) script.Update();
  return 0;
}
