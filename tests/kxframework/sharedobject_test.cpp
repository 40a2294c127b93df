#include <gtest/gtest.h>

#include "kxsharedobjectregistry.h"

namespace {

// Counts deletions of values a property owns.
struct Tracked {
  static int deleted;
  ~Tracked() { ++deleted; }
};
int Tracked::deleted = 0;

class SharedObjectTest : public ::testing::Test {
 protected:
  kxSharedObjectRegistry registry;
  kxSharedOwnerFlags flags;
  kxSharedOwnerRecord owner;
  void SetUp() override { registry.Initialize(); }
};

}  // namespace

TEST_F(SharedObjectTest, AttachAndDetachFollowTheOwnerRecord) {
  EXPECT_TRUE(registry.DetachOwner(flags, owner));  // never attached: true, nothing changes
  EXPECT_TRUE(registry.AttachOwner(flags, owner));
  EXPECT_TRUE(registry.AttachOwner(flags, owner));
  EXPECT_EQ(registry.GetOwnerCount(), 1u);

  kxSharedObjectRegistry other;
  EXPECT_FALSE(other.AttachOwner(flags, owner));  // active with another registry
  EXPECT_FALSE(other.DetachOwner(flags, owner));

  kxSharedOwnerFlags closed;
  closed.flags = 0;
  kxSharedOwnerRecord refused;
  EXPECT_FALSE(registry.AttachOwner(closed, refused));
  EXPECT_EQ(refused.active, 0);

  EXPECT_TRUE(registry.DetachOwner(flags, owner));
  EXPECT_EQ(owner.active, 0);
  EXPECT_EQ(owner.registry, nullptr);
  EXPECT_EQ(registry.GetOwnerCount(), 0u);
}

TEST_F(SharedObjectTest, OnlyAttachedOwnersStoreAndRemoveEntries) {
  int a = 1, b = 2;
  registry.Set(owner, "Value", &a);  // not attached: ignored
  EXPECT_FALSE(registry.Contains("Value"));

  registry.AttachOwner(flags, owner);
  registry.Set(owner, "Value", &a);
  registry.Set(owner, "Value", &b);  // replaces
  EXPECT_EQ(registry.GetEntryCount(), 1u);
  EXPECT_EQ(*registry.Find("Value")->Get<int>(), 2);
  EXPECT_EQ(registry.Find("Value")->Get<float>(), nullptr);  // another type is left alone

  registry.DetachOwner(flags, owner);
  registry.Remove(owner, "Value");  // detached: ignored, the entry stays visible
  EXPECT_TRUE(registry.Contains("Value"));
  EXPECT_EQ(*registry.Find("Value")->Get<int>(), 2);
}

TEST_F(SharedObjectTest, SetIntWritesOnlyThroughAnIntHolder) {
  registry.AttachOwner(flags, owner);
  int32_t target = 5;
  float other = 1.5f;
  registry.Set(owner, "Int", &target);
  registry.Set(owner, "Float", &other);
  const int32_t value = 9;
  registry.SetInt("Int", &value);
  EXPECT_EQ(target, 9);
  registry.SetInt("Float", &value);  // another type: left alone
  EXPECT_EQ(other, 1.5f);
  registry.SetInt("Missing", &value);  // no entry: nothing happens
  EXPECT_FALSE(registry.Contains("Missing"));
  registry.SetInt("Int", nullptr);
  EXPECT_EQ(target, 9);
}

TEST_F(SharedObjectTest, FindOfAnAbsentNameGivesTheSharedEmptyEntry) {
  kxGameProperty* empty = registry.Find("Missing");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty, registry.Find("AlsoMissing"));
  EXPECT_EQ(empty->GetProperty(), nullptr);
  EXPECT_EQ(empty->Get<int>(), nullptr);
  EXPECT_FALSE(registry.Contains("Missing"));
}

TEST_F(SharedObjectTest, OwnedValuesAreDeletedWithTheirPropertyOnce) {
  Tracked::deleted = 0;
  {
    kxCmnPropertyT<Tracked> owned(kxNew<Tracked>(), 1);
    owned.Release();
    EXPECT_EQ(Tracked::deleted, 1);
    EXPECT_EQ(owned.IsOwned(), 0);
  }
  EXPECT_EQ(Tracked::deleted, 1);
  Tracked kept;
  { kxCmnPropertyT<Tracked> referred(&kept, 0); }
  EXPECT_EQ(Tracked::deleted, 1);
}

TEST(SaveRequestParam, StoresThreeValues) {
  kxSaveRequestParam::Set(1, 1, 0);
  EXPECT_EQ(kxSaveRequestParam::Get().values[0], 1);
  EXPECT_EQ(kxSaveRequestParam::Get().values[1], 1);
  EXPECT_EQ(kxSaveRequestParam::Get().values[2], 0);
  kxSaveRequestParam::Set(0, 0, 0);
}
