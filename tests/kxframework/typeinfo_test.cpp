#include <gtest/gtest.h>

#include "cmntypeinfo.h"
#include "kxgameactor.h"
#include "kxgameobject.h"
#include "kxscene.h"
#include "kxscenehelperchangeparam.h"
#include "ui/kxuiobject.h"
#include "ui/kxuisprite.h"

namespace {

// A small tree whose nodes are defined child first, so the children register
// before their parents.
class Shape {
  KX_DECLARE_ROOT_TYPEINFO()

 public:
  virtual ~Shape() = default;
};
class Round : public Shape {
  KX_DECLARE_TYPEINFO()
};
class Circle : public Round {
  KX_DECLARE_TYPEINFO()
};
class Square : public Shape {
  KX_DECLARE_TYPEINFO()
};

KX_IMPLEMENT_TYPEINFO(Circle, "TestCircle", Round);
KX_IMPLEMENT_TYPEINFO(Square, "TestSquare", Shape);
KX_IMPLEMENT_TYPEINFO(Round, "TestRound", Shape);
KX_IMPLEMENT_ROOT_TYPEINFO(Shape, "TestShape");

// A class without its own node reports its nearest registered ancestor's.
class Oval : public Round {};

}  // namespace

TEST(ClassRegistry, ChildRegisteredBeforeItsParentGetsTheRightChain) {
  EXPECT_EQ(Circle::s_typeInfo.parent, &Round::s_typeInfo);
  EXPECT_EQ(Round::s_typeInfo.parent, &Shape::s_typeInfo);
  EXPECT_EQ(Shape::s_typeInfo.parent, nullptr);
  EXPECT_EQ(Circle::s_typeInfo.Create(), nullptr);

  // The registration list runs from the last registration to the first.
  int circle = -1, round = -1, index = 0;
  for (kxTypeInfo* node = GetTypeInfoList(); node != nullptr; node = node->next, ++index) {
    if (node == &Circle::s_typeInfo) circle = index;
    if (node == &Round::s_typeInfo) round = index;
  }
  ASSERT_GE(circle, 0);
  ASSERT_GE(round, 0);
  EXPECT_GT(circle, round);
}

TEST(ClassRegistry, IsKindOfWalksTheParentChain) {
  Circle circle;
  Square square;
  Round round;
  Oval oval;
  Shape* shapes[] = {&circle, &square, &round, &oval};
  struct Case {
    Shape* object;
    bool isRound, isCircle, isShape;
  };
  const Case cases[] = {
      {shapes[0], true, true, true},
      {shapes[1], false, false, true},
      {shapes[2], true, false, true},
      {shapes[3], true, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsKindOf<Round>(c.object) != nullptr, c.isRound) << c.object->GetTypeInfo()->name;
    EXPECT_EQ(IsKindOf<Circle>(c.object) != nullptr, c.isCircle) << c.object->GetTypeInfo()->name;
    EXPECT_EQ(IsKindOf<Shape>(c.object) != nullptr, c.isShape) << c.object->GetTypeInfo()->name;
  }
  EXPECT_EQ(IsKindOf<Circle>(shapes[0]), &circle);
  EXPECT_EQ(IsKindOf<Circle>(static_cast<Shape*>(nullptr)), nullptr);
}

TEST(ClassRegistry, NameMapFindsNodesAndFirstRegistrationWinsForAName) {
  ReleaseTypeInfoMap();                            // nothing to release
  EXPECT_EQ(FindTypeInfo("TestCircle"), nullptr);  // no map yet
  BuildTypeInfoMap();
  EXPECT_EQ(FindTypeInfo("TestCircle"), &Circle::s_typeInfo);
  EXPECT_EQ(FindTypeInfo("TestShape"), &Shape::s_typeInfo);
  // Game objects and actors both register "Base": the map holds the game object's node.
  EXPECT_EQ(FindTypeInfo("Base"), &kxGameObject::s_typeInfo);
  EXPECT_EQ(kxGameActor::s_typeInfo.parent, &kxGameObject::s_typeInfo);

  const unsigned before = GetTypeInfoMapSize();
  EXPECT_EQ(FindTypeInfo("NoSuchClass"), nullptr);
  EXPECT_EQ(GetTypeInfoMapSize(), before + 1);
  EXPECT_EQ(FindTypeInfo("NoSuchClass"), nullptr);
  EXPECT_EQ(GetTypeInfoMapSize(), before + 1);

  ReleaseTypeInfoMap();
  ReleaseTypeInfoMap();
  EXPECT_EQ(GetTypeInfoMapSize(), 0u);
}

// The scene-change parameters and the UI objects are roots of the registry:
// found by name with no parent, and their derived classes check against them.
TEST(ClassRegistry, SceneParametersAndUiObjectsAreRoots) {
  BuildTypeInfoMap();
  for (const char* name : {"kxSceneChangeParamBase", "kxUiObject"}) {
    const kxTypeInfo* node = FindTypeInfo(name);
    ASSERT_NE(node, nullptr) << name;
    EXPECT_EQ(node->parent, nullptr) << name;
  }
  EXPECT_EQ(FindTypeInfo("kxSceneChangeParamBase"), &kxSceneChangeParamBase::s_typeInfo);
  EXPECT_EQ(FindTypeInfo("kxUiObject"), &kxUiObject::s_typeInfo);

  kxSceneHelperChangeParam helper(3);
  kxSceneChangeParamBase* param = &helper;
  EXPECT_EQ(IsKindOf<kxSceneChangeParamBase>(param), param);
  EXPECT_EQ(IsKindOf<kxSceneHelperChangeParam>(param), &helper);
  kxSceneChangeParamBase plain;
  EXPECT_EQ(IsKindOf<kxSceneHelperChangeParam>(&plain), nullptr);

  const kxTypeInfo* sprite = &kxUiSprite::s_typeInfo;
  while (sprite->parent != nullptr) sprite = sprite->parent;
  EXPECT_EQ(sprite, &kxUiObject::s_typeInfo);
  ReleaseTypeInfoMap();
}
