#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstring>
#include <string>
#include <vector>

#include "file/rxfilesystem.h"
#include "file/zokxfilelayer.h"
#include "kxscript.h"
#include "kxscriptmanager.h"
#include "memory/zokxmemoryblockmanager.h"
#include "testtempdir.h"
#include "zokxutf8.h"

namespace {

// A script host with "disc:" on a fresh folder, mounted once per process
// (a device keeps its first mount).
class ScriptHostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    rxCreateFileSystem();
    tmp_ = new testsupport::TestTempDir();
    const std::wstring dir = zokxUtf8ToWideString(tmp_->path().c_str());
    mounted_ = zokxFileLayerMount(L"disc:", dir.c_str()) == 0;
  }
  static void TearDownTestSuite() {
    delete tmp_;
    tmp_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(mounted_);
    kxScriptManager::Initialize();
    ASSERT_NE(kxScriptManager::Get(), nullptr);
    ASSERT_NE(kxScriptManager::Get()->GetMainState(), nullptr);
  }
  void TearDown() override { kxScriptManager::Terminate(); }

  // Compiles `source` on a new script and runs `updates` frames, recording
  // the state after each.
  static std::vector<int32_t> RunFrames(kxScript& script, const std::string& source, int updates) {
    script.RunBuffer(source.data(), static_cast<int32_t>(source.size()), "=test");
    std::vector<int32_t> states{script.GetState()};
    for (int i = 0; i < updates; ++i) {
      script.Update();
      states.push_back(script.GetState());
    }
    return states;
  }

  static lua_Number Global(const char* name) {
    lua_State* L = kxScriptManager::Get()->GetMainState();
    lua_getfield(L, LUA_GLOBALSINDEX, name);
    const lua_Number value = lua_tonumber(L, -1);
    lua_settop(L, 0);
    return value;
  }

  static testsupport::TestTempDir* tmp_;
  static bool mounted_;
};
testsupport::TestTempDir* ScriptHostTest::tmp_ = nullptr;
bool ScriptHostTest::mounted_ = false;

TEST_F(ScriptHostTest, ScriptFromFileSuspendsTwiceAndFinishesOnTheThirdUpdate) {
  ASSERT_TRUE(
      tmp_->WriteFile("cut/intro.lua", "steps = 1\nkxSuspendScript()\nsteps = 2\nkxSuspendScript()\nsteps = 3\n"));
  kxScript script;
  EXPECT_EQ(kxScriptManager::Get()->FindScript(script.GetThreadState()), &script);
  script.Run("cut/intro.lua");
  ASSERT_EQ(script.GetState(), kxScript::kLoaded) << script.GetLastError();
  EXPECT_EQ(script.GetResource().name, "cut/intro.lua");

  const int32_t expected[] = {kxScript::kSuspended, kxScript::kSuspended, kxScript::kFinished};
  for (int frame = 0; frame < 3; ++frame) {
    script.Update();
    EXPECT_EQ(script.GetState(), expected[frame]) << "update " << frame + 1;
    EXPECT_EQ(Global("steps"), frame + 1);
  }
  script.Update();  // finished scripts are not resumed
  EXPECT_EQ(script.GetState(), kxScript::kFinished);
  EXPECT_TRUE(script.GetLastError().empty()) << script.GetLastError();
}

TEST_F(ScriptHostTest, RuntimeErrorEndsInTheFailedStateAndIsNotResumedAgain) {
  kxScript script;
  const std::vector<int32_t> states =
      RunFrames(script, "runs = (runs or 0) + 1\nkxSuspendScript()\nerror('boom')\n", 4);
  EXPECT_EQ(states, (std::vector<int32_t>{kxScript::kLoaded, kxScript::kSuspended, kxScript::kFailed, kxScript::kFailed,
                                          kxScript::kFailed}));
  EXPECT_NE(script.GetLastError().find("boom"), zokxString::npos);
  EXPECT_EQ(Global("runs"), 1);

  kxScript immediate;  // an error on the very first resume
  EXPECT_EQ(RunFrames(immediate, "error('at once')", 2),
            (std::vector<int32_t>{kxScript::kLoaded, kxScript::kFailed, kxScript::kFailed}));
}

TEST_F(ScriptHostTest, CompileErrorAndMissingFileLeaveTheScriptIdle) {
  kxScript script;
  const std::string broken = "this is not lua";
  script.RunBuffer(broken.data(), static_cast<int32_t>(broken.size()), "=broken");
  EXPECT_EQ(script.GetState(), kxScript::kIdle);
  EXPECT_FALSE(script.GetLastError().empty());
  EXPECT_EQ(lua_gettop(script.GetThreadState()), 0);

  script.Run("missing.lua");
  EXPECT_EQ(script.GetState(), kxScript::kIdle);
  EXPECT_TRUE(script.GetResource().name.empty());
  EXPECT_EQ(script.GetResource().data, nullptr);
}

TEST_F(ScriptHostTest, NamesLeavingTheScriptFolderAreRefused) {
  // Each refused name points at a file that exists, so only the name check
  // keeps it out.
  ASSERT_TRUE(tmp_->WriteFile("inner/ok.lua", "x = 1"));
  ASSERT_TRUE(tmp_->WriteFile("outside.lua", "x = 2"));
  const std::string absolute = *tmp_ / "outside.lua";
  struct Case {
    const char* label;
    std::string name;
    bool accepted;
  };
  const Case cases[] = {
      {"plain", "inner/ok.lua", true},
      {"parent segment", "inner/../outside.lua", false},
      {"leading parent", "../outside.lua", false},
      {"backslash parent", "inner\\..\\outside.lua", false},
      {"absolute host path", absolute, false},
      {"leading backslash", "\\outside.lua", false},
      {"other device", "disc:outside.lua", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(kxScriptResource::IsAcceptedName(c.name.c_str()), c.accepted);
    kxScript script;
    script.Run(c.name.c_str());
    EXPECT_EQ(script.GetState(), c.accepted ? kxScript::kLoaded : kxScript::kIdle);
    EXPECT_EQ(script.GetResource().data != nullptr, c.accepted);
  }
  EXPECT_FALSE(kxScriptResource::IsAcceptedName(nullptr));
}

TEST_F(ScriptHostTest, ScriptsSeeOnlyTheSafeLibraries) {
  kxScript script;
  const char* source =
      "assert(io == nil and os == nil and package == nil and require == nil)\n"
      "assert(dofile == nil and loadfile == nil and debug == nil)\n"
      "assert(string.format('%d', 7) == '7' and table.concat({1, 2}) == '12')\n"
      "assert(math.floor(2.5) == 2 and type(coroutine.create) == 'function')\n"
      "assert(loadstring('return 5')() == 5)\n"
      "assert(load == nil)\n";
  EXPECT_EQ(RunFrames(script, source, 1).back(), kxScript::kFinished) << script.GetLastError();
}

// Lua 5.1 runs bytecode unchecked: scripts come from data, so precompiled
// chunks are refused however they arrive.
TEST_F(ScriptHostTest, PrecompiledChunksAreRefused) {
  lua_State* L = kxScriptManager::Get()->GetMainState();
  ASSERT_EQ(luaL_loadstring(L, "x = 1"), 0);
  std::string bytecode;
  lua_dump(
      L,
      [](lua_State*, const void* p, size_t n, void* out) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(p), n);
        return 0;
      },
      &bytecode);
  lua_settop(L, 0);
  ASSERT_EQ(bytecode[0], '\033');

  kxScript script;
  script.RunBuffer(bytecode.data(), static_cast<int32_t>(bytecode.size()), "=dumped");
  EXPECT_EQ(script.GetState(), kxScript::kIdle);
  EXPECT_NE(script.GetLastError().find("precompiled chunks are refused"), std::string::npos) << script.GetLastError();

  ASSERT_TRUE(tmp_->WriteFile("dumped.lua", bytecode));
  kxScript fromFile;
  fromFile.Run("dumped.lua");
  EXPECT_EQ(fromFile.GetState(), kxScript::kIdle);

  kxScript dumping;
  const char* source =
      "local f, message = loadstring(string.dump(function() return 1 end))\n"
      "assert(f == nil and string.find(message, 'precompiled chunks are refused'))\n";
  EXPECT_EQ(RunFrames(dumping, source, 1).back(), kxScript::kFinished) << dumping.GetLastError();
}

TEST_F(ScriptHostTest, HostFunctionsComeFromTheRegistrationCallback) {
  kxScriptManager::Terminate();
  kxScriptManager::Initialize([](lua_State* L) {
    lua_pushcfunction(L, [](lua_State* S) {
      lua_pushnumber(S, 42);
      return 1;
    });
    lua_setfield(L, LUA_GLOBALSINDEX, "answer");
  });
  kxScript script;
  EXPECT_EQ(RunFrames(script, "got = answer()", 1).back(), kxScript::kFinished) << script.GetLastError();
  EXPECT_EQ(Global("got"), 42);
}

TEST(ScriptWithoutManager, GetsNoThreadAndNeverRuns) {
  ASSERT_EQ(kxScriptManager::Get(), nullptr);
  kxScript script;
  EXPECT_EQ(script.GetThreadState(), nullptr);
  const std::string source = "x = 1";
  script.RunBuffer(source.data(), static_cast<int32_t>(source.size()), "=x");
  script.Update();
  EXPECT_EQ(script.GetState(), kxScript::kIdle);
  EXPECT_EQ(kxScriptManager::Allocate(16), nullptr);
}

// The pool and the allocator, on a small heap 1 that the test can exhaust.
class ScriptAllocatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetMemoryBlockManager()->SetHeapCount(4);
    GetMemoryBlockManager()->CreateHeap(kxScriptManager::kHeapId, "script", 4u << 20, true);
    kxScriptManager::Initialize();
    ASSERT_NE(kxScriptManager::Get(), nullptr);
  }
  void TearDown() override {
    kxScriptManager::Terminate();
    GetMemoryBlockManager()->DestroyHeap(kxScriptManager::kHeapId);
  }
};

TEST_F(ScriptAllocatorTest, SmallRequestsTakePoolBlocksLargerOnesTheHeap) {
  kxScriptManager* m = kxScriptManager::Get();
  const int32_t before = m->GetFreeBlockCount();
  ASSERT_GT(before, 0);
  void* small = kxScriptManager::Allocate(256);
  void* large = kxScriptManager::Allocate(257);
  EXPECT_TRUE(m->IsPoolBlock(small));
  EXPECT_FALSE(m->IsPoolBlock(large));
  EXPECT_EQ(m->GetFreeBlockCount(), before - 1);
  kxScriptManager::Free(large);  // a heap block leaves the pool as it is
  EXPECT_EQ(m->GetFreeBlockCount(), before - 1);
  kxScriptManager::Free(small);
  EXPECT_EQ(m->GetFreeBlockCount(), before);
  kxScriptManager::Free(small);  // a second release does not overfill the stack
  EXPECT_EQ(m->GetFreeBlockCount(), before);
}

TEST_F(ScriptAllocatorTest, ShrinkSucceedsAndGrowthFailsCleanlyWhenMemoryIsGone) {
  void* block = kxScriptManager::LuaAlloc(nullptr, nullptr, 0, 1000);
  ASSERT_NE(block, nullptr);
  std::memset(block, 0x5A, 1000);

  // Take every pool block and then the whole heap.
  const int32_t poolFree = kxScriptManager::Get()->GetFreeBlockCount();
  std::vector<void*> taken;
  while (kxScriptManager::Get()->GetFreeBlockCount() > 0) taken.push_back(kxScriptManager::Allocate(8));
  for (size_t size = 1u << 20; size >= 16; size /= 2) {
    while (void* p = kxScriptManager::Allocate(size)) taken.push_back(p);
  }

  EXPECT_EQ(kxScriptManager::LuaAlloc(nullptr, block, 1000, 4000), nullptr);  // growth: Lua's memory error
  void* shrunk = kxScriptManager::LuaAlloc(nullptr, block, 1000, 100);
  EXPECT_EQ(shrunk, block);  // shrink: the old block stays
  EXPECT_EQ(static_cast<unsigned char*>(shrunk)[99], 0x5A);

  for (void* p : taken) kxScriptManager::Free(p);
  EXPECT_EQ(kxScriptManager::LuaAlloc(nullptr, shrunk, 100, 0), nullptr);
  EXPECT_EQ(kxScriptManager::Get()->GetFreeBlockCount(), poolFree);
}

TEST_F(ScriptAllocatorTest, ScriptsRunOnTheSmallHeap) {
  kxScript script;
  const std::string source =
      "local t = {}\nfor i = 1, 2000 do t[i] = string.rep('x', i % 300) end\nkxSuspendScript()\nt = nil\n";
  script.RunBuffer(source.data(), static_cast<int32_t>(source.size()), "=churn");
  script.Update();
  script.Update();
  EXPECT_EQ(script.GetState(), kxScript::kFinished) << script.GetLastError();
  kxScriptManager::Get()->CollectGarbage();
}

}  // namespace
