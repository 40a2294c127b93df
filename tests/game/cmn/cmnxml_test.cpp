#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/xml/cmnxml.h"

namespace {

// Owns a parsed tree for one test.
struct Doc {
  cmnXmlElement* root = nullptr;
  explicit Doc(const std::string& text) {
    cmnXml::InitRoot(&root);
    EXPECT_TRUE(cmnXml::Parse(&root, text.c_str()));
  }
  ~Doc() { cmnXml::Free(&root); }
};

std::string Attr(const cmnXmlElement* e, const char* name) {
  const cmnXmlAttribute* a = e->FindAttribute(name);
  return a ? a->value : "<none>";
}

TEST(CmnXml, SingleEmptyElementRoot) {
  Doc d("<root/>");
  ASSERT_NE(d.root, nullptr);
  EXPECT_STREQ(d.root->name, "root");
  EXPECT_EQ(d.root->firstChild, nullptr);
  EXPECT_EQ(d.root->firstAttribute, nullptr);
  EXPECT_EQ(d.root->parent, nullptr);
  EXPECT_EQ(d.root->textList, nullptr);
}

TEST(CmnXml, PrologThenChildrenFoundByNameInOrder) {
  Doc d(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!-- parameters -->\n"
      "<param>\n"
      "  <data name=\"a\" value=\"1\"/>\n"
      "  <other name=\"x\"/>\n"
      "  <data name=\"b\" value=\"2\"/>\n"
      "</param>\n");
  ASSERT_NE(d.root, nullptr);
  EXPECT_STREQ(d.root->name, "param");
  cmnXmlElement* first = d.root->FindChild("data");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Attr(first, "name"), "a");
  EXPECT_EQ(Attr(first, "value"), "1");
  cmnXmlElement* second = first->FindSibling("data");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Attr(second, "name"), "b");
  EXPECT_EQ(second->FindSibling("data"), nullptr);
  EXPECT_EQ(d.root->FindChild("missing"), nullptr);
  // Links: parent, previous sibling, attribute order.
  EXPECT_EQ(second->parent, d.root);
  EXPECT_STREQ(second->previousSibling->name, "other");
  EXPECT_STREQ(first->firstAttribute->next->name, "value");
  EXPECT_EQ(first->firstAttribute->next->previous, first->firstAttribute);
}

// Documents whose tree is summarised as nested names: "root(a(b),c)".
std::string Shape(const cmnXmlElement* e) {
  if (e == nullptr) return "null";
  std::string s = e->name;
  if (e->firstChild != nullptr) {
    s += "(";
    for (const cmnXmlElement* c = e->firstChild; c != nullptr; c = c->nextSibling) {
      if (c != e->firstChild) s += ",";
      s += Shape(c);
    }
    s += ")";
  }
  return s;
}

struct ShapeCase {
  const char* label;
  const char* text;
  const char* shape;
  friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.label; }
};

class CmnXmlShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(CmnXmlShape, BuildsTree) {
  Doc d(GetParam().text);
  EXPECT_EQ(Shape(d.root), GetParam().shape) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CmnXmlShape,
    ::testing::Values(ShapeCase{"CommentBetweenElements", "<r><a><!-- <b> --></a><c/></r>", "r(a,c)"},
                      ShapeCase{"PiBetweenElements", "<r><a><?pi <x> ?><b/></a></r>", "r(a(b))"},
                      ShapeCase{"CommentWithDashesAtOnceClosed", "<!-->x<r/>", "r"},
                      ShapeCase{"TextIgnored", "<r>hello <a/> world</r>", "r(a)"},
                      ShapeCase{"EndTagClosesInnermostWhateverName", "<r><a><b></zzz><c/></a></r>", "r(a(b,c))"},
                      ShapeCase{"ContentAfterRootIgnored", "<r><a/></r><second><x/></second>", "r(a)"},
                      ShapeCase{"FirstTagEndTagLeavesNull", "</r><a/>", "null"},
                      ShapeCase{"DoctypeStartsAnElement", "<!DOCTYPE r><r/>", "!DOCTYPE"},
                      ShapeCase{"HighByteEndsName", "<r\x80tail/>", "r"}, ShapeCase{"EmptyText", "", "null"},
                      ShapeCase{"OnlyComment", "<!-- nothing -->", "null"},
                      // Truncated texts: every scan stops at the terminator.
                      ShapeCase{"UnclosedRoot", "<r><a><b/>", "r(a(b))"}, ShapeCase{"CutInName", "<r><ab", "r"},
                      ShapeCase{"CutInComment", "<r><!-- <a/>", "r"}, ShapeCase{"CutInPi", "<?xml ", "null"},
                      ShapeCase{"CutInEmptyTag", "<r/", "r"}, ShapeCase{"CutAfterLt", "<r><", "r"}),
    [](const auto& info) { return std::string(info.param.label); });

struct AttrCase {
  const char* label;
  const char* text;
  std::vector<std::pair<std::string, std::string>> attributes;
  friend void PrintTo(const AttrCase& c, std::ostream* os) { *os << c.label; }
};

class CmnXmlAttributes : public ::testing::TestWithParam<AttrCase> {};

TEST_P(CmnXmlAttributes, ReadsAttributesInOrder) {
  Doc d(GetParam().text);
  ASSERT_NE(d.root, nullptr);
  std::vector<std::pair<std::string, std::string>> got;
  for (const cmnXmlAttribute* a = d.root->firstAttribute; a != nullptr; a = a->next)
    got.emplace_back(a->name, a->value);
  EXPECT_EQ(got, GetParam().attributes) << GetParam().text;
}

using P = std::pair<std::string, std::string>;
INSTANTIATE_TEST_SUITE_P(
    Cases, CmnXmlAttributes,
    ::testing::Values(AttrCase{"SpacesAroundEquals", "<r a = \"1\" b=\"2\"/>", {P{"a", "1"}, P{"b", "2"}}},
                      AttrCase{"NoSpaceBetweenAttributes", "<r a=\"1\"b=\"2\"/>", {P{"a", "1"}, P{"b", "2"}}},
                      AttrCase{"ExtraWordsBeforeEqualsDropped", "<r a extra words=\"1\"/>", {P{"a", "1"}}},
                      AttrCase{"EntityKeptAsWritten", "<r v=\"a&amp;b&#65;\"/>", {P{"v", "a&amp;b&#65;"}}},
                      AttrCase{"ValueHoldsMarkup", "<r v=\"<x/>\"/>", {P{"v", "<x/>"}}},
                      AttrCase{"ValueKeepsHighBytes", "<r v=\"\xe3\x81\x82\"/>", {P{"v", "\xe3\x81\x82"}}},
                      AttrCase{"DuplicateNamesKept", "<r a=\"1\" a=\"2\"/>", {P{"a", "1"}, P{"a", "2"}}},
                      AttrCase{"HighByteEndsAttributeName", "<r ab\xa0zz=\"1\"/>", {P{"ab", "1"}}},
                      AttrCase{"OpenTagKeepsAttributes", "<r a=\"1\"><c/></r>", {P{"a", "1"}}},
                      // Truncated attributes are dropped, nothing beyond the text is read.
                      AttrCase{"MissingEquals", "<r a", {}}, AttrCase{"MissingQuote", "<r a=1", {}},
                      AttrCase{"MissingClosingQuote", "<r a=\"1", {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CmnXml, FindAttributeIsCaseSensitive) {
  Doc d("<r Name=\"x\"/>");
  ASSERT_NE(d.root, nullptr);
  EXPECT_EQ(d.root->FindAttribute("name"), nullptr);
  EXPECT_NE(d.root->FindAttribute("Name"), nullptr);
}

TEST(CmnXml, LongNamesAndValuesAreCutToTheirFields) {
  std::string longName(40, 'n');
  std::string longValue(300, 'v');
  Doc d("<" + longName + " " + longName + "=\"" + longValue + "\" b=\"2\"/>");
  ASSERT_NE(d.root, nullptr);
  EXPECT_EQ(std::string(d.root->name), longName.substr(0, 31));
  ASSERT_NE(d.root->firstAttribute, nullptr);
  EXPECT_EQ(std::string(d.root->firstAttribute->name), longName.substr(0, 31));
  EXPECT_EQ(std::string(d.root->firstAttribute->value), longValue.substr(0, 255));
  EXPECT_EQ(Attr(d.root, "b"), "2");
}

TEST(CmnXml, NestingBeyondTheStackIsRefused) {
  struct Case {
    int depth;
    bool closed;
    bool accepted;
  };
  const Case cases[] = {
      {cmnXml::kMaxDepth, true, true},
      {cmnXml::kMaxDepth, false, true},
      {cmnXml::kMaxDepth + 1, true, false},
      {cmnXml::kMaxDepth + 1, false, false},
      {100000, true, false},
      {100000, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.depth << (c.closed ? " closed" : " open"));
    std::string text;
    for (int i = 0; i < c.depth; ++i) text += "<e>";
    if (c.closed)
      for (int i = 0; i < c.depth; ++i) text += "</e>";
    cmnXmlElement* root = nullptr;
    cmnXml::InitRoot(&root);
    EXPECT_EQ(cmnXml::Parse(&root, text.c_str()), c.accepted);
    int depth = 0;
    for (const cmnXmlElement* e = root; e != nullptr; e = e->firstChild) ++depth;
    EXPECT_EQ(depth, c.accepted ? c.depth : 0);
    cmnXml::Free(&root);
  }
}

TEST(CmnXml, ParseReplacesAndFreeClearsTheHolder) {
  cmnXmlElement* root = nullptr;
  cmnXml::InitRoot(&root);
  cmnXml::Parse(&root, "<a><b/></a>");
  ASSERT_NE(root, nullptr);
  cmnXml::Parse(&root, "<c/>");  // releases the first tree (leak checker)
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(root->name, "c");
  cmnXml::Free(&root);
  EXPECT_EQ(root, nullptr);
  cmnXml::Free(&root);  // nothing held: no effect
}

TEST(CmnXml, TreeDoesNotPointIntoTheText) {
  cmnXmlElement* root = nullptr;
  {
    std::string text = "<r a=\"1\"><c/></r>";
    cmnXml::Parse(&root, text.c_str());
    text.assign(text.size(), 'x');
  }
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(root->name, "r");
  EXPECT_EQ(Attr(root, "a"), "1");
  EXPECT_STREQ(root->firstChild->name, "c");
  cmnXml::Free(&root);
}

}  // namespace
