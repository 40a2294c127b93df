#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "std/zokxstring.h"
#include "testtempdir.h"
#include "zokxmemorystream.h"
#include "zokxrapidxml.h"
#include "zokxxmlserializer.h"

namespace {

std::string Attr(zokxXmlNode* node, const char* name) {
  zokxXmlAttribute* a = node ? node->first_attribute(name) : nullptr;
  return a ? a->value() : "<none>";
}

// Element names of a node's children, in order.
std::string Children(zokxXmlNode* node) {
  std::string out;
  for (zokxXmlNode* c = node ? node->first_node() : nullptr; c; c = c->next_sibling())
    if (c->type() == rapidxml::node_element) out += std::string(out.empty() ? "" : ",") + c->name();
  return out;
}

TEST(XmlDocument, FullWidthSpacesAreWhiteSpace) {
  const std::string fw = "\xE3\x80\x80";
  std::string text = fw + "<?xml version=\"1.0\"?>" + fw + "<root" + " a=\"1\"" + fw + "b='2'" + fw + ">" + fw +
                     "\r\n\t<x>v</x>" + fw + fw + "<y/>\r\n</root>" + fw;
  zokxXmlDocument doc;
  ASSERT_TRUE(doc.Parse(text.data(), 0));
  zokxXmlNode* root = doc.GetFirstNode();
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(root->name(), "root");
  EXPECT_EQ(Attr(root, "a"), "1");
  EXPECT_EQ(Attr(root, "b"), "2");
  EXPECT_EQ(Children(root), "x,y");
  EXPECT_STREQ(root->first_node("x")->value(), "v");
  EXPECT_EQ(root->next_sibling(), nullptr);
}

TEST(XmlDocument, MalformedInputKeepsWhatWasRead) {
  struct Case {
    const char* name;
    const char* text;
    const char* children;
  };
  const Case cases[] = {
      {"ends inside an element", "<root><a>1</a><b>2</b><c>3", "a,b,c"},
      {"text after the root", "<root><a/></root> junk <other/>", "a"},
      {"bad attribute", "<root><a/><b x=1/><c/></root>", "a,b"},
      {"ends inside a comment", "<root><a/><!-- never closed", "a"},
      {"ends inside a tag", "<root><a/><b", "a,b"},
      {"bad reference", "<root><a/><b>&#xZZ;</b><c/></root>", "a,b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.text;
    zokxXmlDocument doc;
    EXPECT_TRUE(doc.Parse(text.data(), 0));
    zokxXmlNode* root = doc.GetFirstNode();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->name(), "root");
    EXPECT_EQ(Children(root), c.children);
  }
  std::string garbage = "not xml";
  zokxXmlDocument doc;
  EXPECT_TRUE(doc.Parse(garbage.data(), 0));
  EXPECT_EQ(doc.GetFirstNode(), nullptr);
}

// "<e>" repeated `depth` times around one attribute-carrying leaf, closed.
std::string Nested(int depth) {
  std::string text;
  text.reserve(static_cast<size_t>(depth) * 7 + 16);
  for (int i = 1; i < depth; ++i) text += "<e>";
  text += "<leaf a=\"1\"/>";
  for (int i = 1; i < depth; ++i) text += "</e>";
  return text;
}

// The reader recurses once per level: a document nested past the limit is
// refused as a whole instead of running the stack out.
TEST(XmlDocument, NestingPastTheLimitIsRefused) {
  struct Case {
    int depth;
    bool accepted;
  };
  const Case cases[] = {
      {1, true}, {zokxXmlDocument::kMaxDepth, true}, {zokxXmlDocument::kMaxDepth + 1, false}, {100000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    std::string text = Nested(c.depth);
    zokxXmlDocument doc;
    EXPECT_EQ(doc.Parse(text.data(), zokxXmlDocument::kParseCopy), c.accepted);
    EXPECT_EQ(doc.GetFirstNode() != nullptr, c.accepted);
  }
  // Unclosed tags count the same as closed ones.
  std::string open;
  for (int i = 0; i < 100000; ++i) open += "<e>";
  zokxXmlDocument doc;
  EXPECT_FALSE(doc.Parse(open.data(), 0));
  EXPECT_EQ(doc.GetFirstNode(), nullptr);
}

TEST(XmlDocument, DefaultFlagsBehaviour) {
  std::string text =
      "\xEF\xBB\xBF<!DOCTYPE r [<!ELEMENT r ANY>]><!-- c --><r k=\"a&amp;b&lt;&#65;&#x263A;\">"
      "x &gt; y<![CDATA[<raw>]]><?pi skip?><e/></r>";
  zokxXmlDocument doc(text.data(), 0);
  zokxXmlNode* r = doc.GetFirstNode();
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->name(), "r");
  EXPECT_EQ(Attr(r, "k"), "a&b<A\xE2\x98\xBA");
  EXPECT_STREQ(r->value(), "x > y");  // the element's value is its first text
  zokxXmlNode* n = r->first_node();
  ASSERT_EQ(n->type(), rapidxml::node_data);
  n = n->next_sibling();
  ASSERT_EQ(n->type(), rapidxml::node_cdata);
  EXPECT_STREQ(n->value(), "<raw>");
  EXPECT_STREQ(n->next_sibling()->name(), "e");
}

TEST(XmlDocument, InPlaceOrCopy) {
  std::vector<char> buffer;
  const std::string src = "<a>text</a>";
  buffer.assign(src.begin(), src.end());
  buffer.push_back('\0');
  zokxXmlDocument inPlace(buffer.data(), 0);
  const char* value = inPlace.GetFirstNode()->value();
  EXPECT_GE(value, buffer.data());
  EXPECT_LT(value, buffer.data() + buffer.size());

  std::vector<char> other(src.begin(), src.end());
  other.push_back('\0');
  auto copied = std::make_unique<zokxXmlDocument>(other.data(), zokxXmlDocument::kParseCopy);
  EXPECT_EQ(std::string(other.data()), src);  // the caller's text is untouched
  other.assign(other.size(), 'X');            // and may go away
  EXPECT_STREQ(copied->GetFirstNode()->value(), "text");
}

// ---- Serializer ----

struct IntArray : zokxXmlArrayAccessor {
  std::vector<int32_t> v;
  void* Element(int32_t i) override { return &v[static_cast<size_t>(i)]; }
  void Resize(int32_t n) override { v.resize(static_cast<size_t>(n)); }
  int32_t Count() override { return static_cast<int32_t>(v.size()); }
};

struct Point : zokxXmlBindable {
  int32_t x = 0;
  float y = 0;
  void AddBindings(zokxXmlBinding** list) override {
    zokxXmlSerializer::AddBinding(list, zokxXmlSerializer::MakeBinding("x", kZokxXmlS32, &x));
    zokxXmlSerializer::AddBinding(list, zokxXmlSerializer::MakeBinding("y", kZokxXmlFloat, &y));
  }
};

struct PointArray : zokxXmlArrayAccessor {
  std::vector<Point> v;
  void* Element(int32_t i) override { return &v[static_cast<size_t>(i)]; }
  void Resize(int32_t n) override { v.resize(static_cast<size_t>(n)); }
  int32_t Count() override { return static_cast<int32_t>(v.size()); }
};

struct Record {
  int8_t s8 = 0;
  int16_t s16 = 0;
  int32_t s32 = 0;
  int64_t s64 = 0;
  uint8_t u8 = 0;
  uint16_t u16 = 0;
  uint32_t u32 = 0;
  uint64_t u64 = 0;
  float f = 0;
  double d = 0;
  int32_t flag = 0;
  char chars[16] = {};
  zokxString str;
  Point point;  // the name "x" is also bound inside it
  int32_t x = 0;
  IntArray ints;
  PointArray points;

  void Bind(zokxXmlBinding** list) {
    using S = zokxXmlSerializer;
    S::AddBinding(list, S::MakeBinding("s8", kZokxXmlS8, &s8));
    S::AddBinding(list, S::MakeBinding("s16", kZokxXmlS16, &s16));
    S::AddBinding(list, S::MakeBinding("s32", kZokxXmlS32, &s32));
    S::AddBinding(list, S::MakeBinding("s64", kZokxXmlS64, &s64));
    S::AddBinding(list, S::MakeBinding("u8", kZokxXmlU8, &u8));
    S::AddBinding(list, S::MakeBinding("u16", kZokxXmlU16, &u16));
    S::AddBinding(list, S::MakeBinding("u32", kZokxXmlU32, &u32));
    S::AddBinding(list, S::MakeBinding("u64", kZokxXmlU64, &u64));
    S::AddBinding(list, S::MakeBinding("f", kZokxXmlFloat, &f));
    S::AddBinding(list, S::MakeBinding("d", kZokxXmlDouble, &d));
    S::AddBinding(list, S::MakeBinding("flag", kZokxXmlFlag, &flag));
    S::AddBinding(list, S::MakeBinding("chars", kZokxXmlCharArray, chars, nullptr, sizeof chars));
    S::AddBinding(list, S::MakeBinding("str", kZokxXmlString, &str));
    S::AddBinding(list, S::MakeBinding("point", kZokxXmlBindableObject, &point));
    S::AddBinding(list, S::MakeBinding("x", kZokxXmlS32, &x));
    S::AddBinding(list, S::MakeBinding("i", kZokxXmlS32, nullptr, &ints));
    S::AddBinding(list, S::MakeBinding("p", kZokxXmlBindableObject, nullptr, &points));
  }
};

std::string WriteText(zokxXmlBinding** list) {
  std::vector<char> block(8192);
  zokxMemoryStream out(block.data(), static_cast<int32_t>(block.size()));
  out.Seek(0, 0);
  out.SetLengthToPosition();
  EXPECT_TRUE(zokxXmlSerializer::Write(list, &out));
  return std::string(block.data(), static_cast<size_t>(out.GetLength()));
}

bool ReadText(zokxXmlBinding** list, std::string text) {
  zokxMemoryStream in(text.data(), static_cast<int32_t>(text.size()));
  return zokxXmlSerializer::Read(list, &in);
}

// Switches LC_NUMERIC to a locale with a decimal comma for its lifetime, when
// one can be made here.
class CommaLocale {
 public:
  CommaLocale() {
    const char* existing[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"};
    for (const char* name : existing)
      if (std::setlocale(LC_NUMERIC, name)) {
        Done();
        return;
      }
    // Build one with only a numeric category into a temp folder (localedef
    // warns about the missing categories, hence its status is not checked).
    if (!dir_.WriteFile("comma.def",
                        "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"<U002E>\"\n"
                        "grouping 3\nEND LC_NUMERIC\n"))
      return;
    const std::string cmd =
        "localedef -c -i " + dir_.path() + "comma.def -f ANSI_X3.4-1968 " + dir_.path() + "qel_COMMA >/dev/null 2>&1";
    if (std::system(cmd.c_str()) == -1) return;
    ::setenv("LOCPATH", dir_.path().c_str(), 1);
    if (std::setlocale(LC_NUMERIC, "qel_COMMA")) Done();
  }
  ~CommaLocale() {
    std::setlocale(LC_NUMERIC, "C");
    ::unsetenv("LOCPATH");
  }
  bool active() const { return active_; }

 private:
  void Done() { active_ = std::localeconv()->decimal_point[0] == ','; }
  testsupport::TestTempDir dir_;
  bool active_ = false;
};

TEST(XmlSerializer, WritesTheDocumentLayout) {
  zokxXmlBinding* list = nullptr;
  EXPECT_EQ(WriteText(&list), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<_root/>\r\n");

  int32_t flag = 1;
  char text[8] = "a<b&'\"";
  IntArray empty;
  Point p;
  p.x = 3;
  using S = zokxXmlSerializer;
  S::AddBinding(&list, S::MakeBinding("flag", kZokxXmlFlag, &flag));
  S::AddBinding(&list, S::MakeBinding("t", kZokxXmlCharArray, text, nullptr, sizeof text));
  S::AddBinding(&list, S::MakeBinding("none", kZokxXmlS32, nullptr, &empty));
  S::AddBinding(&list, S::MakeBinding("p", kZokxXmlBindableObject, &p));
  EXPECT_EQ(WriteText(&list),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
            "<_root>\r\n"
            "\t<flag>TRUE</flag>\r\n"
            "\t<t>a&lt;b&amp;&apos;&quot;</t>\r\n"
            "\t<_array num=\"0\"/>\r\n"
            "\t<p>\r\n"
            "\t\t<x>3</x>\r\n"
            "\t\t<y>0.000000</y>\r\n"
            "\t</p>\r\n"
            "</_root>\r\n");
  S::ReleaseBindings(&list);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(S::FreeBindingCount(), S::kPoolSize);
}

TEST(XmlSerializer, RoundTripIndependentOfTheCLocale) {
  CommaLocale comma;
  if (!comma.active()) GTEST_LOG_(INFO) << "no decimal-comma locale here: round trip in the C locale only";

  Record a;
  a.s8 = -100;
  a.s16 = -30000;
  a.s32 = -2000000000;
  a.s64 = -9000000000000000000ll;
  a.u8 = 250;
  a.u16 = 65000;
  a.u32 = 4000000000u;
  a.u64 = 18000000000000000000ull;
  a.f = 1.5f;
  a.d = -2.25;
  a.flag = 1;
  std::strcpy(a.chars, "tab\there");
  a.str = "x < y & \"z\"\r\nline 2";
  a.point.x = 7;
  a.point.y = 0.125f;
  a.x = 99;
  a.ints.v = {5, -6, 7};
  a.points.v.resize(2);
  a.points.v[1].x = 11;

  zokxXmlBinding* list = nullptr;
  a.Bind(&list);
  const std::string text = WriteText(&list);
  zokxXmlSerializer::ReleaseBindings(&list);
  EXPECT_NE(text.find("<f>1.500000</f>"), std::string::npos) << text;
  EXPECT_NE(text.find("\t<_array num=\"3\">\r\n\t\t<i>5</i>\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("<flag>TRUE</flag>"), std::string::npos);

  Record b;
  b.Bind(&list);
  ASSERT_TRUE(ReadText(&list, text));
  zokxXmlSerializer::ReleaseBindings(&list);
  EXPECT_EQ(b.s8, a.s8);
  EXPECT_EQ(b.s16, a.s16);
  EXPECT_EQ(b.s32, a.s32);
  EXPECT_EQ(b.s64, a.s64);
  EXPECT_EQ(b.u8, a.u8);
  EXPECT_EQ(b.u16, a.u16);
  EXPECT_EQ(b.u32, a.u32);
  EXPECT_EQ(b.u64, a.u64);
  EXPECT_EQ(b.f, a.f);
  EXPECT_EQ(b.d, a.d);
  EXPECT_EQ(b.flag, 1);
  EXPECT_STREQ(b.chars, a.chars);
  EXPECT_EQ(b.str, a.str);
  EXPECT_EQ(b.point.x, 7);
  EXPECT_EQ(b.point.y, 0.125f);
  EXPECT_EQ(b.x, 99);  // the inner "x" does not hide the outer one after its element ended
  EXPECT_EQ(b.ints.v, a.ints.v);
  ASSERT_EQ(b.points.v.size(), 2u);
  EXPECT_EQ(b.points.v[1].x, 11);
  EXPECT_EQ(zokxXmlSerializer::FreeBindingCount(), zokxXmlSerializer::kPoolSize);
}

TEST(XmlSerializer, ReadingValuesFromFiles) {
  int32_t flag = 5, later = 0, n = 7;
  char chars[6] = "?????";
  float f = 9;
  IntArray ints;
  zokxXmlBinding* list = nullptr;
  using S = zokxXmlSerializer;
  S::AddBinding(&list, S::MakeBinding("flag", kZokxXmlFlag, &flag));
  S::AddBinding(&list, S::MakeBinding("n", kZokxXmlS32, &n));
  S::AddBinding(&list, S::MakeBinding("n", kZokxXmlS32, &later));  // the later binding wins
  S::AddBinding(&list, S::MakeBinding("c", kZokxXmlCharArray, chars, nullptr, sizeof chars));
  S::AddBinding(&list, S::MakeBinding("f", kZokxXmlFloat, &f));
  S::AddBinding(&list, S::MakeBinding("i", kZokxXmlS32, nullptr, &ints));

  struct FlagCase {
    const char* text;
    int32_t value;
  };
  const FlagCase flags[] = {{"TRUE", 1}, {"true", 0}, {"1", 0}, {"FALSE", 0}, {" TRUE", 0}};
  for (const FlagCase& c : flags) {
    SCOPED_TRACE(c.text);
    flag = 5;
    ASSERT_TRUE(ReadText(&list, std::string("<_root><flag>") + c.text + "</flag></_root>"));
    EXPECT_EQ(flag, c.value);
  }

  ASSERT_TRUE(ReadText(&list, "<_root><n>12</n><c>much too long</c><f>abc</f><unknown><n>3</n></unknown></_root>"));
  EXPECT_EQ(later, 3);  // unknown elements are skipped, their children still read
  EXPECT_EQ(n, 7);
  EXPECT_STREQ(chars, "much ");  // cut to the array's capacity
  EXPECT_EQ(f, 0.0f);            // not a number

  // The count from the file never exceeds the elements present.
  ASSERT_TRUE(ReadText(&list, "<_root><_array num=\"1000000000\"><i>1</i><i>2</i></_array></_root>"));
  EXPECT_EQ(ints.v, (std::vector<int32_t>{1, 2}));
  ASSERT_TRUE(ReadText(&list, "<_root><_array num=\"1\"><i>4</i><i>5</i></_array></_root>"));
  EXPECT_EQ(ints.v, (std::vector<int32_t>{4}));  // elements beyond the count are skipped
  IntArray fresh;
  zokxXmlBinding* other = nullptr;
  S::AddBinding(&other, S::MakeBinding("i", kZokxXmlS32, nullptr, &fresh));
  ASSERT_TRUE(ReadText(&other, "<_root><_array num=\"0\"/></_root>"));
  EXPECT_TRUE(fresh.v.empty());
  S::ReleaseBindings(&other);

  EXPECT_FALSE(ReadText(&list, ""));
  S::ReleaseBindings(&list);
}

TEST(XmlSerializer, PoolOfBindings) {
  int32_t v = 0;
  zokxXmlBinding* list = nullptr;
  for (int i = 0; i < zokxXmlSerializer::kPoolSize; ++i)
    ASSERT_TRUE(zokxXmlSerializer::AddBinding(&list, zokxXmlSerializer::MakeBinding("v", kZokxXmlS32, &v)));
  EXPECT_FALSE(zokxXmlSerializer::AddBinding(&list, zokxXmlSerializer::MakeBinding("v", kZokxXmlS32, &v)));
  zokxXmlSerializer::ReleaseBindings(&list);
  EXPECT_EQ(zokxXmlSerializer::FreeBindingCount(), zokxXmlSerializer::kPoolSize);
  const std::string longName(100, 'n');
  ASSERT_TRUE(zokxXmlSerializer::AddBinding(&list, zokxXmlSerializer::MakeBinding(longName.c_str(), 3, &v)));
  EXPECT_EQ(std::strlen(list->name), 63u);
  zokxXmlSerializer::ReleaseBindings(&list);
}

}  // namespace
