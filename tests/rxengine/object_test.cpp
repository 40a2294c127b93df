#include "app/rxplatform.h"
#include "object/rxnametable.h"
#include "object/rxobject.h"
#include "object/rxxmlserializer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {
class RxObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { rxPlatformStart(rxPlatformParams()); }
  void TearDown() override { rxPlatformStop(); }
};

std::vector<std::string> PathsOf(const rxObjectPathTable& table, std::uint64_t id) {
  std::vector<std::string> out;
  auto range = table.equal_range(id);
  for (auto it = range.first; it != range.second; ++it) out.emplace_back(it->second.c_str());
  return out;
}

TEST_F(RxObjectTest, NameIdsAreReflectedCrc32AndInterned) {
  struct Case {
    const char* name;
    std::uint32_t id;
  };
  const Case cases[] = {
      {"123456789", 0xCBF43926u},  // the CRC-32 check value (zlib), not the engine's name hash
      {"rxObject", rxNameId::Crc("rxObject")},
      {"a", 0xE8B7BE43u},
  };
  for (const Case& c : cases) {
    const rxNameId id(c.name);
    EXPECT_EQ(id.Value(), c.id) << c.name;
    EXPECT_EQ(rxNameTable::Lookup(id.Value()), c.name);
  }
  EXPECT_EQ(rxNameId("").Value(), rxNameId::kNone);
  EXPECT_EQ(rxNameId(nullptr).Value(), rxNameId::kNone);
  EXPECT_EQ(rxNameTable::Lookup(rxNameId::kNone), "");
  EXPECT_EQ(rxNameTable::Lookup(0x12345678u), "");

  rxNameId released("camera");
  released.Release();
  EXPECT_EQ(released.Value(), rxNameId::kNone);
  EXPECT_EQ(rxNameTable::Lookup(rxNameId::Crc("camera")), "camera") << "the string stays";
}

TEST(RxObjectNames, NothingIsInternedOutsideThePlatform) {
  const rxNameId id("outside");
  EXPECT_EQ(id.Value(), rxNameId::Crc("outside"));
  EXPECT_EQ(rxNameTable::Lookup(id.Value()), "");
}

TEST_F(RxObjectTest, DescriptorOfTheRootClass) {
  const rxTypeInfo& type = rxObject::StaticTypeInfo();
  EXPECT_STREQ(type.GetClassName(), "rxObject");
  EXPECT_EQ(type.GetParentType(), nullptr);
  EXPECT_TRUE(type.IsKindOf(&type));
  EXPECT_TRUE(type.IsSameType(&type));
  EXPECT_EQ(rxTypeInfo::Find(rxNameId::Crc("rxObject")), &type);
  EXPECT_EQ(rxTypeInfo::Find(rxNameId::Crc("rxNothing")), nullptr);

  rxObject* made = type.CreateInstance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetTypeInfo(), &type);
  rxNameId id;
  made->GetTypeNameId(&id);
  EXPECT_EQ(id.Value(), rxNameId::Crc("rxObject"));
  rxDelete(made);
}

TEST_F(RxObjectTest, WritesAnElementAndRecordsThePath) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("root");
  rxXmlWriter writer(root);
  const rxObject camera;
  camera.GetTypeInfo()->WriteXml(writer, "camera", 7);

  const pugi::xml_node element = root.child("camera");
  ASSERT_TRUE(element);
  EXPECT_STREQ(element.attribute("type").value(), "object");
  EXPECT_STREQ(element.attribute("typename").value(), "rxObject");
  EXPECT_FALSE(element.first_child()) << "the root class writes no children";
  EXPECT_EQ(writer.Current(), root);
  EXPECT_EQ(PathsOf(writer.Objects(), 7), std::vector<std::string>{"camera"});
  EXPECT_EQ(writer.Path().GetFullPath(), "");

  // Under the member path b, the member a is recorded as b.a; the path is b
  // again afterwards. A second path for the same id comes after the first.
  writer.Path().Push("b");
  camera.GetTypeInfo()->WriteXml(writer, "a", 7);
  EXPECT_EQ(writer.Path().GetFullPath(), "b");
  EXPECT_EQ(writer.Path().GetLastName(), "b");
  EXPECT_EQ(PathsOf(writer.Objects(), 7), (std::vector<std::string>{"camera", "b.a"}));
}

TEST_F(RxObjectTest, MemberPathPushAndPop) {
  rxMemberPath path;
  EXPECT_EQ(path.GetLastStart(), -1);
  path.Push("model");
  path.Push("material");
  path.Push("texture");
  EXPECT_EQ(path.GetFullPath(), "model.material.texture");
  EXPECT_EQ(path.GetLastName(), "texture");
  path.Pop();
  EXPECT_EQ(path.GetLastName(), "material");
  path.Pop();
  path.Pop();
  EXPECT_EQ(path.GetFullPath(), "");
  EXPECT_EQ(path.GetLastStart(), -1);
  path.Pop();
  EXPECT_EQ(path.GetFullPath(), "");
}

TEST_F(RxObjectTest, WrittenObjectReadsBackEqual) {
  pugi::xml_document out;
  pugi::xml_node scene = out.append_child("scene");
  rxXmlWriter writer(scene);
  const rxObject light, camera;
  light.GetTypeInfo()->WriteXml(writer, "light", 1);
  camera.GetTypeInfo()->WriteXml(writer, "camera", 2);
  std::ostringstream text;
  out.save(text);

  pugi::xml_document in;
  ASSERT_TRUE(in.load_string(text.str().c_str()));
  rxXmlReader reader(in.child("scene"));
  // Read in the other order: "light" comes before the cursor's element.
  rxObject* cameraBack = nullptr;
  rxObject* lightBack = nullptr;
  for (auto [name, id, slot] : {std::tuple{"camera", 2u, &cameraBack}, std::tuple{"light", 1u, &lightBack}}) {
    const pugi::xml_node element = in.child("scene").child(name);
    const rxTypeInfo* type = rxTypeInfo::Find(rxNameId(element.attribute("typename").value()).Value());
    ASSERT_NE(type, nullptr) << name;
    *slot = type->CreateInstance();
    type->ReadXml(reader, name, id);
  }
  EXPECT_EQ(*cameraBack, camera);
  EXPECT_EQ(*lightBack, light);
  EXPECT_EQ(PathsOf(reader.Objects(), 1), std::vector<std::string>{"light"});
  EXPECT_EQ(PathsOf(reader.Objects(), 2), std::vector<std::string>{"camera"});
  EXPECT_EQ(reader.Depth(), 1u);
  EXPECT_EQ(reader.Path().GetFullPath(), "");
  rxDelete(cameraBack);
  rxDelete(lightBack);
}

TEST_F(RxObjectTest, ReadingSkipsMissingElementsAndOtherClasses) {
  pugi::xml_document doc;
  ASSERT_TRUE(
      doc.load_string("<r><x type=\"object\" typename=\"rxOther\"/><y type=\"object\" typename=\"rxObject\"/></r>"));
  rxXmlReader reader(doc.child("r"));
  const rxTypeInfo& type = rxObject::StaticTypeInfo();
  type.ReadXml(reader, "x", 1);
  type.ReadXml(reader, "missing", 2);
  EXPECT_TRUE(reader.Objects().empty());
  type.ReadXml(reader, "y", 3);
  EXPECT_EQ(PathsOf(reader.Objects(), 3), std::vector<std::string>{"y"});

  rxXmlReader empty{pugi::xml_node()};
  type.ReadXml(empty, "y", 4);
  EXPECT_TRUE(empty.Objects().empty()) << "nothing is found without a level";
}
}  // namespace
