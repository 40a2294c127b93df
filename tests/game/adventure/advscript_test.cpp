// The state-table runner with its step hooks and nested runs, the adventure
// script parameters (paths, lists of the parameter payload, damaged
// payloads, the generated files through the load lists) and the adventure
// demo factory's three states.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "adventure/factory/kxadvfactorydemo.h"
#include "adventure/system/kxadvscriptparam.h"
#include "advscriptbuilder.h"
#include "cmn/kxgame.h"
#include "adventure/base/kxstatetabletask.h"
#include "kxcmnutil.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxchunkbinary.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"

namespace {

using testsupport::PtParamDamage;
using testsupport::PtParamList;

// A three-row task that logs its handlers and hooks; the update handler
// calls `onUpdate` with the row and the frames in state.
class LoggingStateTask : public kxStateTableTask {
 public:
  LoggingStateTask() : kxStateTableTask(kRows, 3) {}
  std::vector<std::string> log;
  std::function<void(LoggingStateTask&, int32_t)> onUpdate;

 protected:
  void BeginStep() override { log.push_back("begin"); }
  void EndStep() override { log.push_back("end"); }

 private:
  template <int R>
  static void Enter(kxStateTableTask* t) {
    static_cast<LoggingStateTask*>(t)->log.push_back("enter" + std::to_string(R));
  }
  template <int R>
  static void Leave(kxStateTableTask* t) {
    static_cast<LoggingStateTask*>(t)->log.push_back("leave" + std::to_string(R));
  }
  template <int R>
  static void Update(kxStateTableTask* t) {
    auto* self = static_cast<LoggingStateTask*>(t);
    self->log.push_back("update" + std::to_string(R) + "@" + std::to_string(self->GetFramesInState()));
    if (self->onUpdate) self->onUpdate(*self, R);
  }
  static const State kRows[3];
};

const kxStateTableTask::State LoggingStateTask::kRows[3] = {
    {"A", &Enter<0>, &Update<0>, &Leave<0>, nullptr},
    {"B", &Enter<1>, &Update<1>, &Leave<1>, nullptr},
    {"C", &Enter<2>, &Update<2>, &Leave<2>, nullptr},
};

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : " ") + p;
  return out;
}

TEST(StateTableTask, RunsEnterUpdateLeaveAndTheStepHooksInOrder) {
  struct Case {
    const char* name;
    std::function<void(LoggingStateTask&, int32_t)> onUpdate;
    std::vector<std::string> runs;  // the log of each run
  } cases[] = {
      {"a new task enters and updates row 0 on its first run",
       nullptr,
       {"enter0 begin update0@0 end", "begin update0@1 end"}},
      {"a change asked for in an update acts on the next run",
       [](LoggingStateTask& t, int32_t row) {
         if (row == 0) t.RequestState(1);
       },
       {"enter0 begin update0@0 end", "leave0 enter1 begin update1@0 end", "begin update1@1 end"}},
      {"asking for the current row again leaves and enters it",
       [](LoggingStateTask& t, int32_t row) {
         if (row == 0 && t.GetTotalFrames() == 0) t.RequestState(0);
       },
       {"enter0 begin update0@0 end", "leave0 enter0 begin update0@0 end", "begin update0@1 end"}},
      {"row -1 stops every handler, with no leave for it later",
       [](LoggingStateTask& t, int32_t) { t.RequestState(-1); },
       {"enter0 begin update0@0 end", "leave0 begin end", "begin end"}},
      {"a nested run from an update enters the new row at once and counts its frame first",
       [](LoggingStateTask& t, int32_t row) {
         if (row != 0) return;
         t.RequestState(2);
         t.RunStates();
       },
       {"enter0 begin update0@0 leave0 enter2 begin update2@0 end end", "begin update2@2 end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoggingStateTask task;
    task.onUpdate = c.onUpdate;
    EXPECT_EQ(task.GetState(), -1);
    for (size_t run = 0; run < c.runs.size(); ++run) {
      task.log.clear();
      task.RunStates();
      EXPECT_EQ(Joined(task.log), c.runs[run]) << "run " << run;
    }
  }
}

TEST(StateTableTask, FramesInStateAreCountedAfterTheUpdate) {
  LoggingStateTask task;
  int32_t seen = -1;
  task.onUpdate = [&](LoggingStateTask& t, int32_t) { seen = t.GetFramesInState(); };
  task.RunStates();
  EXPECT_EQ(seen, 0);
  EXPECT_EQ(task.GetFramesInState(), 1);
  EXPECT_EQ(task.GetTotalFrames(), 1);
  EXPECT_STREQ(task.GetStateName(), "A");
}

// An exact-size copy, so a read past the end is a heap overflow.
struct ExactBytes {
  explicit ExactBytes(const std::vector<uint8_t>& bytes) : size(bytes.size()), data(new uint8_t[bytes.size() + 0]) {
    if (size > 0) std::memcpy(data.get(), bytes.data(), size);
  }
  size_t size;
  std::unique_ptr<uint8_t[]> data;
};

std::vector<PtParamList> TwoLists() {
  return {{"first", {{"load_a", "demo_a", "extra_a"}, {"load_b", "demo_b", std::nullopt}}}, {"second", {{"l2", "d2"}}}};
}

TEST(AdvScriptParam, ScriptPathsWidenThePartNumber) {
  struct Case {
    int32_t part;
    const char* path;
  } const cases[] = {
      {7, "data/adv/pt/script/pt_script_07.tgbin"},
      {123, "data/adv/pt/script/pt_script_123.tgbin"},
      {1, "data/adv/pt/script/pt_script_01.tgbin"},
  };
  for (const Case& c : cases) {
    zokxString path;
    kxAdvScriptParam::FormatScriptFilePath(c.part, path);
    EXPECT_EQ(path, c.path);
    EXPECT_EQ(testsupport::PartScriptPath(c.part), c.path);
  }
}

TEST(AdvScriptParam, PayloadsGiveTheirListsAndDamageReadsNothingOutside) {
  struct Case {
    const char* name;
    std::vector<PtParamList> lists;
    PtParamDamage damage;
    std::vector<std::string> found;    // lists FindDemoList finds
    std::vector<std::string> missing;  // lists it does not
    size_t count;                      // lists entered
  };
  PtParamDamage pastEnd;
  pastEnd.firstNameOffset = 1 << 20;
  PtParamDamage hugeCount;
  hugeCount.listCount = 0x7FFFFFFF;
  PtParamDamage unterminated;
  unterminated.cut = 1;
  PtParamDamage negativeCount;
  negativeCount.listCount = -3;
  PtParamDamage arrayOutside;
  arrayOutside.listArrayOffset = -9;
  PtParamDamage entriesOutside;
  entriesOutside.firstEntryCount = 1000;
  PtParamDamage entriesPastEnd;
  entriesPastEnd.firstEntryArrayOffset = int64_t{1} << 40;
  const Case cases[] = {
      {"two lists", TwoLists(), {}, {"first", "second"}, {"third"}, 2},
      {"a name offset past the end counts as none (key 0)", TwoLists(), pastEnd, {"second"}, {"first"}, 2},
      {"a list count of 2^31 - 1 does not fit: no lists", TwoLists(), hugeCount, {}, {"first", "second"}, 0},
      {"a negative list count: no lists", TwoLists(), negativeCount, {}, {"first", "second"}, 0},
      {"a list array before the payload: no lists", TwoLists(), arrayOutside, {}, {"first", "second"}, 0},
      {"an entry array that does not fit leaves its list out", TwoLists(), entriesOutside, {"second"}, {"first"}, 1},
      {"an entry array offset past the end leaves its list out", TwoLists(), entriesPastEnd, {"second"}, {"first"}, 1},
      {"an unterminated last name counts as none",
       {{"only", {{"load", "demo", "tail"}}}},
       unterminated,
       {"only"},
       {},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ExactBytes bytes(testsupport::BuildPtParamPayload(c.lists, c.damage));
    kxAdvScriptParam param;
    param.ParsePayload(bytes.data.get(), static_cast<uint32_t>(bytes.size));
    for (const std::string& name : c.found) EXPECT_NE(param.FindDemoList(name.c_str()), nullptr) << name;
    for (const std::string& name : c.missing) EXPECT_EQ(param.FindDemoList(name.c_str()), nullptr) << name;
    EXPECT_EQ(param.GetListCount(), c.count);
  }
}

TEST(AdvScriptParam, ListsKeepTheirEntriesTheFirstOfTwoNamesAndNullNames) {
  std::vector<PtParamList> lists = TwoLists();
  lists.push_back({"first", {{"other", "other"}}});
  lists.push_back({std::nullopt, {{"nameless", std::nullopt}}});
  const ExactBytes bytes(testsupport::BuildPtParamPayload(lists));
  kxAdvScriptParam param;
  param.ParsePayload(bytes.data.get(), static_cast<uint32_t>(bytes.size));
  EXPECT_EQ(param.GetListCount(), 3u) << "first, second and the nameless list (key 0)";
  const kxAdvDemoEntryList* first = param.FindDemoList("first");
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->name, "first");
  ASSERT_EQ(first->entryCount, 2);
  ASSERT_EQ(first->entries.size(), 2u);
  EXPECT_STREQ(first->entries[0].loadScript, "load_a");
  EXPECT_STREQ(first->entries[0].demoScript, "demo_a");
  EXPECT_STREQ(first->entries[0].third, "extra_a");
  EXPECT_STREQ(first->entries[1].loadScript, "load_b");
  EXPECT_EQ(first->entries[1].third, nullptr) << "a third-name offset of 0 stays null";
  const kxAdvDemoEntryList* nameless = param.FindDemoList(nullptr);
  ASSERT_NE(nameless, nullptr);
  EXPECT_EQ(nameless->name, nullptr);
  ASSERT_EQ(nameless->entries.size(), 1u);
  EXPECT_EQ(nameless->entries[0].demoScript, nullptr);
  // A payload shorter than its header gives nothing.
  kxAdvScriptParam shortParam;
  shortParam.ParsePayload(bytes.data.get(), 15);
  EXPECT_EQ(shortParam.GetListCount(), 0u);
}

// The generated adventure files in the load folder; the parameters object
// in the game's slot while a test runs.
class AdvScriptFilesTest : public ::testing::Test {
 protected:
  AdvScriptFilesTest() : load_(1) {
    for (const testsupport::GameDataFile& file : testsupport::BuildAdventureScriptFiles())
      EXPECT_TRUE(load_.Write(file.path, file.bytes));
    saved_ = kxGame::Get().owned.advScriptParam;
    kxGame::Get().owned.advScriptParam = &param_;
  }
  ~AdvScriptFilesTest() override {
    kxGame::Get().owned.advScriptParam = saved_;
    param_.Clear();
    param_.ReleaseParamFile();
    param_.ReleaseScriptFile();
  }

  testsupport::TgbinLoadSystem load_;
  kxAdvScriptParam param_;
  kxAdvScriptParam* saved_ = nullptr;
};

TEST_F(AdvScriptFilesTest, TheGeneratedParameterFileParsesOnceUntilClear) {
  EXPECT_EQ(param_.FindDemoList("adv_test"), nullptr) << "before ParseParams";
  param_.ParseParams();
  EXPECT_TRUE(param_.IsParsed()) << "set also when the file is not loaded";
  EXPECT_EQ(param_.FindDemoList("adv_test"), nullptr);
  param_.Clear();

  param_.RequestParamFile();
  ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kxAdvScriptParam::kParamFilePath), 2u);
  EXPECT_TRUE(param_.IsParamFileLoaded());
  param_.ParseParams();
  const kxAdvDemoEntryList* list = param_.FindDemoList("adv_test");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->entries.size(), 2u);
  const char* expected[2][2] = {{"adv_test_load_01", "adv_test_demo_01"}, {"adv_test_load_02", "adv_test_demo_02"}};
  for (int i = 0; i < 2; ++i) {
    EXPECT_STREQ(list->entries[i].loadScript, expected[i][0]);
    EXPECT_STREQ(list->entries[i].demoScript, expected[i][1]);
    EXPECT_EQ(list->entries[i].third, nullptr);
  }
  const char* firstLoad = list->entries[0].loadScript;

  // A second parse without Clear parses nothing.
  param_.demoLists.clear();
  param_.ParseParams();
  EXPECT_EQ(param_.FindDemoList("adv_test"), nullptr);
  // Clear forgets the lists; a parse of the same loaded image gives them again.
  param_.Clear();
  EXPECT_FALSE(param_.IsParsed());
  EXPECT_EQ(param_.FindDemoList("adv_test"), nullptr);
  param_.ParseParams();
  list = param_.FindDemoList("adv_test");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->entries.size(), 2u);
  EXPECT_EQ(list->entries[0].loadScript, firstLoad) << "the names stay where they are in the file";
  EXPECT_STREQ(list->entries[1].demoScript, "adv_test_demo_02");
}

TEST_F(AdvScriptFilesTest, TheScriptFileOfPartOneHoldsTheFourScripts) {
  EXPECT_EQ(param_.RequestScriptFile(1), 1);
  zokxString path;
  param_.GetScriptFilePath(path);
  EXPECT_EQ(path, "data/adv/pt/script/pt_script_01.tgbin");
  ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path.c_str()), 2u);
  EXPECT_TRUE(param_.IsScriptFileLoaded());
  for (const char* name : {"adv_test_load_01", "adv_test_demo_01", "adv_test_load_02", "adv_test_demo_02"})
    EXPECT_NE(FindChunkIn(path.c_str(), &zokxChunkTypeBinary, zokxChunkKey::Make(name)), nullptr) << name;
  param_.ReleaseScriptFile();
  EXPECT_EQ(param_.GetPartNumber(), 0);
}

TEST_F(AdvScriptFilesTest, TheFactoryLoadsBothFilesAndEndsOneRunAfterTheParse) {
  const int32_t part = 1;
  kxAdvFactoryDemo factory(&part);
  factory.Run();
  EXPECT_FALSE(factory.IsDone()) << "without a task";
  factory.Start();
  EXPECT_EQ(factory.running, 1);
  factory.CreateTask();
  EXPECT_EQ(factory.running, 0) << "a new task is idle";
  factory.Run();
  EXPECT_EQ(factory.GetTask()->GetState(), -1);
  factory.Start();
  factory.Run();  // "0" asks for "1"
  EXPECT_EQ(factory.GetTask()->GetState(), kxAdvFactoryDemoTask::kStart);
  factory.Run();  // "1" asks for both files (and parses when the parameter file is in already)
  EXPECT_EQ(factory.GetTask()->GetState(), kxAdvFactoryDemoTask::kLoad);
  EXPECT_EQ(param_.GetPartNumber(), 1);
  ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kxAdvScriptParam::kParamFilePath), 2u);
  ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(testsupport::PartScriptPath(1).c_str()), 2u);
  if (!param_.IsParsed()) factory.Run();  // the parse run
  ASSERT_TRUE(param_.IsParsed());
  EXPECT_NE(param_.FindDemoList("adv_test"), nullptr);
  EXPECT_FALSE(factory.GetTask()->IsChangeRequested()) << "the parse run does not end the state";
  factory.Run();
  EXPECT_EQ(factory.GetTask()->GetRequestedState(), kxAdvFactoryDemoTask::kDone);
  EXPECT_FALSE(factory.IsDone());
  factory.Run();
  EXPECT_TRUE(factory.IsDone());
  EXPECT_STREQ(factory.GetTask()->GetStateName(), "2");

  // Started again, a finished task runs from "0".
  factory.Start();
  EXPECT_TRUE(factory.IsDone()) << "until the next run";
  factory.Run();
  EXPECT_FALSE(factory.IsDone());
  EXPECT_EQ(factory.GetTask()->GetState(), kxAdvFactoryDemoTask::kStart);
  factory.Run();  // "1" asks for the files again
  ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(testsupport::PartScriptPath(1).c_str()), 2u);
  factory.Run();  // parsed already: the loaded script file ends "1"
  EXPECT_EQ(factory.GetTask()->GetRequestedState(), kxAdvFactoryDemoTask::kDone);
  factory.Run();
  EXPECT_TRUE(factory.IsDone());
  factory.DeleteTask();
  EXPECT_EQ(factory.GetTask(), nullptr);
  EXPECT_FALSE(factory.IsDone());
}

}  // namespace
