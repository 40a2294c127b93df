#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "kernel_fixture.h"
#include "kxscene.h"
#include "kxscenemanager.h"

namespace {

std::vector<std::string> g_log;
// Run inside the next Update (or Begin) of the scene with that id.
std::function<void(int32_t)> g_onUpdate;
std::function<void(int32_t)> g_onBegin;

std::string ParamText(const kxSceneChangeParamBase* p) {
  return std::to_string(p->kind) + "/" + std::to_string(p->fromSceneId) + "/" + std::to_string(p->toSceneId);
}

class TestScene : public kxScene {
 public:
  void Begin(const char* previousName) override {
    PushHeap();
    BeginBase();
    g_log.push_back(Tag() + ".Begin(" + previousName + ")");
    if (g_onBegin) g_onBegin(GetSceneId());
    PopHeap();
  }
  void Update() override {
    g_log.push_back(Tag() + ".Update");
    if (g_onUpdate) g_onUpdate(GetSceneId());
  }
  void End() override {
    PushHeap();
    g_log.push_back(Tag() + ".End");
    EndBase();
    PopHeap();
  }
  void OnSceneChanged(kxSceneChangeParamBase* p) override { g_log.push_back(Tag() + ".Changed(" + ParamText(p) + ")"); }
  void OnLeave(kxSceneChangeParamBase* p) override { g_log.push_back(Tag() + ".Leave(" + ParamText(p) + ")"); }
  void UpdateBackground() override { g_log.push_back(Tag() + ".Bg"); }

 private:
  std::string Tag() const { return GetName(); }
};

kxScene* MakeTestScene(const char* className, int32_t) {
  kxScene* scene = kxNew<TestScene>();
  scene->SetName(className);
  return scene;
}

kxScene* MakeNothing(const char*, int32_t) { return nullptr; }

// A parameter class of a scene, recognised through the class registry.
class ResultParam : public kxSceneChangeParamBase {
  KX_DECLARE_TYPEINFO()

 public:
  int32_t result = 0;
};
KX_IMPLEMENT_TYPEINFO(ResultParam, "ResultParam", kxSceneChangeParamBase);

class ParamScene : public TestScene {
 public:
  void OnSceneChanged(kxSceneChangeParamBase* p) override {
    if (ResultParam* r = IsKindOf<ResultParam>(p)) g_log.push_back("result=" + std::to_string(r->result));
    TestScene::OnSceneChanged(p);
  }
};

kxScene* MakeParamScene(const char* className, int32_t) {
  kxScene* scene = kxNew<ParamScene>();
  scene->SetName(className);
  return scene;
}

class SceneManagerTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    g_log.clear();
    g_onUpdate = nullptr;
    g_onBegin = nullptr;
    for (int32_t id : {1, 10, 11, 12, 13, 14}) Register(id, MakeTestScene);
    Register(20, MakeParamScene);
    Register(30, MakeNothing);
    Events().AddListener(this, &SceneManagerTest::OnEvent);
  }
  void TearDown() override {
    Events().RemoveListener(this);
    g_onUpdate = nullptr;
    g_onBegin = nullptr;
    KernelTest::TearDown();
  }

  void Register(int32_t id, kxSceneRegistration::Factory factory) {
    kxSceneRegistration record;
    record.factory = factory;
    std::snprintf(record.className, sizeof(record.className), "S%d", id);
    EXPECT_TRUE(Scenes().RegisterScene(id, record));
  }

  static void OnEvent(void*, const kxEventRecord* record) {
    for (const char* name : {"SceneChange", "ScenePop", "ScenePopTo", "ScenePush"}) {
      if (record->nameHash == kxEventNameHash(name)) g_log.push_back(std::string("event:") + name);
    }
  }

  // Root at level 1 and the given scenes changed onto it, one per frame.
  void Build(std::initializer_list<int32_t> ids) {
    Scenes().SceneChange(1);
    Scenes().Update();
    for (int32_t id : ids) {
      Scenes().SceneChange(id);
      Scenes().Update();
    }
    g_log.clear();
  }
};

}  // namespace

TEST_F(SceneManagerTest, RegisterRefusesDuplicateIds) {
  kxSceneRegistration record;
  record.factory = MakeTestScene;
  EXPECT_FALSE(Scenes().RegisterScene(10, record));
}

TEST_F(SceneManagerTest, FirstChangeEntersRootAtLevelOneAboveAnEmptyLevelZero) {
  Scenes().SceneChange(1);
  EXPECT_EQ(Scenes().Update(), 1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"S1.Begin()", "event:SceneChange", "S1.Changed(1/0/1)", "S1.Update"}));
  EXPECT_EQ(Scenes().GetTop(), 1);
  EXPECT_EQ(Scenes().GetSceneAt(0), nullptr);
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 1);
  EXPECT_STREQ(Scenes().GetCurrentSceneName(), "S1");
  EXPECT_EQ(Scenes().GetSceneAt(32), nullptr);
}

TEST_F(SceneManagerTest, ChangeKeepsTheOldSceneInTheBackgroundAndPushReplacesIt) {
  Build({10});
  Scenes().SceneChange(11);
  Scenes().Update();
  EXPECT_EQ(g_log, (std::vector<std::string>{"S10.Leave(1/10/11)", "S11.Begin(S10)", "event:SceneChange",
                                             "S11.Changed(1/10/11)", "S11.Update", "S10.Bg", "S1.Bg"}));
  EXPECT_EQ(Scenes().GetTop(), 3);
  EXPECT_STREQ(Scenes().GetSceneAt(3)->GetPreviousName(), "S10");

  g_log.clear();
  Scenes().ScenePush(12);
  Scenes().Update();
  EXPECT_EQ(g_log, (std::vector<std::string>{"S11.Leave(5/11/12)", "S11.End", "S12.Begin(S11)", "event:ScenePush",
                                             "S12.Changed(5/11/12)", "S12.Update", "S10.Bg", "S1.Bg"}));
  EXPECT_EQ(Scenes().GetTop(), 3);
  EXPECT_FALSE(Scenes().IsSceneInStack(11));
}

TEST_F(SceneManagerTest, RequestsForScenesOnTheStackAreIgnoredAndNewerRequestsReplaceOlder) {
  Build({10});
  Scenes().ScenePush(11);
  Scenes().SceneChange(10);  // already on the stack: ignored, the push stays
  ASSERT_NE(Scenes().GetPendingRequest(), nullptr);
  EXPECT_EQ(Scenes().GetPendingRequest()->kind, kxSceneRequest::kPush);
  Scenes().SceneChange(12);
  Scenes().ScenePush(13);  // replaces the change
  Scenes().Update();
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 13);
  EXPECT_EQ(Scenes().GetTop(), 2);
  EXPECT_FALSE(Scenes().ScenePopTo(99));
  Scenes().CancelRequest();
  EXPECT_EQ(Scenes().GetPendingRequest(), nullptr);
}

TEST_F(SceneManagerTest, PopEndsTheTopAndPopOfTheRootEmptiesTheStack) {
  Build({10});
  Scenes().ScenePop();
  EXPECT_EQ(Scenes().Update(), 1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"S10.Leave(2/10/0)", "S10.End", "event:ScenePop", "S1.Changed(2/10/0)",
                                             "S1.Update"}));
  g_log.clear();
  Scenes().ScenePop();
  EXPECT_EQ(Scenes().Update(), 0);
  EXPECT_EQ(Scenes().GetTop(), 0);
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 0);
  Scenes().ScenePop();  // empty top: top stays at 0
  EXPECT_EQ(Scenes().Update(), 0);
  EXPECT_EQ(Scenes().GetTop(), 0);
}

TEST_F(SceneManagerTest, PopToEndsEveryLevelAboveTheTargetWithFreshParameters) {
  Build({10, 11, 12, 13});  // levels 1..5
  ASSERT_TRUE(Scenes().ScenePopTo(10));
  Scenes().Update();
  EXPECT_EQ(g_log, (std::vector<std::string>{"S13.Leave(-1/0/0)", "S13.End", "S12.Leave(-1/0/0)", "S12.End",
                                             "S11.Leave(-1/0/0)", "S11.End", "event:ScenePopTo", "S10.Changed(3/11/10)",
                                             "S10.Update", "S1.Bg"}));
  EXPECT_EQ(Scenes().GetTop(), 2);
}

TEST_F(SceneManagerTest, PopAllEndsEverySceneDownToLevelOne) {
  Build({10, 11});
  Scenes().ScenePopAll();
  EXPECT_EQ(Scenes().Update(), 0);
  EXPECT_EQ(g_log, (std::vector<std::string>{"S11.Leave(4/11/0)", "S11.End", "S10.Leave(4/10/0)", "S10.End",
                                             "S1.Leave(4/1/0)", "S1.End", "event:ScenePopTo"}));
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 0);
  EXPECT_EQ(Scenes().GetTop(), 3);  // the top keeps its (now empty) level
  for (int level = 0; level < kxSceneManager::kLevelCount; ++level) EXPECT_EQ(Scenes().GetSceneAt(level), nullptr);
}

TEST_F(SceneManagerTest, SameFrameRequestFromUpdateIsAppliedInTheSameFrame) {
  Build({10});
  g_onUpdate = [this](int32_t id) {
    if (id == 10) Scenes().SceneChangeNow(11);
  };
  Scenes().Update();
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"S10.Update", "S1.Bg", "S10.Leave(1/10/11)", "S11.Begin(S10)",
                                      "event:SceneChange", "S11.Changed(1/10/11)", "S11.Update", "S10.Bg", "S1.Bg"}));
}

TEST_F(SceneManagerTest, RequestMadeWhileApplyingIsAppliedAtOnce) {
  Build({});
  g_onBegin = [this](int32_t id) {
    if (id == 10) Scenes().ScenePush(11);  // a plain request from Begin
  };
  Scenes().SceneChange(10);
  Scenes().Update();
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 11);
  EXPECT_EQ(Scenes().GetTop(), 2);
  EXPECT_EQ(g_log.back(), "S1.Bg");
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "S11.Update"), 1);
}

TEST_F(SceneManagerTest, HeldRequestsWaitButScenesStillUpdate) {
  Build({10});
  Scenes().holdRequests = 1;
  Scenes().SceneChange(11);
  EXPECT_EQ(Scenes().Update(), 0);
  EXPECT_EQ(g_log, (std::vector<std::string>{"S10.Update", "S1.Bg"}));
  Scenes().holdRequests = 0;
  Scenes().backgroundMode = 1;
  g_log.clear();
  Scenes().Update();
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 11);
  EXPECT_EQ(g_log.back(), "S1.Bg");
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "S11.Bg"), 1);  // top in background mode
  Scenes().backgroundMode = 0;
}

TEST_F(SceneManagerTest, RefusedChangesLeaveTheStackUntouched) {
  Build({10});
  struct Case {
    const char* what;
    std::function<void()> request;
  };
  const Case cases[] = {
      {"no factory", [this] { Scenes().SceneChange(99); }},
      {"factory makes nothing", [this] { Scenes().SceneChange(30); }},
      {"push without factory", [this] { Scenes().ScenePush(99); }},
  };
  for (const Case& c : cases) {
    g_log.clear();
    c.request();
    EXPECT_EQ(Scenes().Update(), 1) << c.what;
    EXPECT_EQ(g_log, (std::vector<std::string>{"S10.Update", "S1.Bg"})) << c.what;
    EXPECT_EQ(Scenes().GetCurrentSceneId(), 10) << c.what;
    EXPECT_EQ(Scenes().GetTop(), 2) << c.what;
  }
}

TEST_F(SceneManagerTest, ChangeIsRefusedWhenTheLastLevelIsInUse) {
  // 31 levels above the root's empty level 0: ids 100..130 at levels 1..31.
  for (int32_t id = 100; id <= 131; ++id) Register(id, MakeTestScene);
  for (int32_t id = 100; id <= 130; ++id) {
    Scenes().SceneChange(id);
    Scenes().Update();
  }
  ASSERT_EQ(Scenes().GetTop(), 31);
  g_log.clear();
  Scenes().SceneChange(131);
  Scenes().Update();
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 130);
  EXPECT_EQ(g_log.front(), "S130.Update");
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "event:SceneChange"), 0);
  // A push still fits: it takes the top level.
  Scenes().ScenePush(131);
  Scenes().Update();
  EXPECT_EQ(Scenes().GetCurrentSceneId(), 131);
  EXPECT_EQ(Scenes().GetTop(), 31);
}

TEST_F(SceneManagerTest, TypedParametersTravelWithTheRequest) {
  Build({10});
  ResultParam param;
  param.result = 7;
  Scenes().SceneChange(20, param);
  param.result = 8;  // the request holds its own copy
  Scenes().Update();
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "result=7"), g_log.end());
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "S20.Changed(1/10/20)"), g_log.end());
}

TEST_F(SceneManagerTest, ScenesPassSharedObjectsToTheNextScene) {
  static int s_score = 0;
  s_score = 1234;
  Build({10});
  auto* first = static_cast<TestScene*>(Scenes().GetSceneAt(2));
  Shared().Set(first->GetOwnerRecord(), "Score", &s_score);
  g_onBegin = [this](int32_t id) {
    if (id == 11) {
      int* value = Shared().Find("Score")->Get<int>();
      g_log.push_back(value != nullptr ? "read " + std::to_string(*value) : "missing");
    }
  };
  Scenes().ScenePush(11);  // the first scene ends: its entry stays
  Scenes().Update();
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "read 1234"), g_log.end());
  EXPECT_EQ(Shared().GetOwnerCount(), 2u);  // root and the new scene
  auto* second = static_cast<TestScene*>(Scenes().GetSceneAt(2));
  Shared().Remove(second->GetOwnerRecord(), "Score");
  EXPECT_FALSE(Shared().Contains("Score"));
}
