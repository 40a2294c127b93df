// Text look-up with its fallbacks, placeholder and system-tag replacement,
// the buffer copies and the ruby check.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kxframework.h"
#include "messagefilebuilder.h"
#include "ui/kxmessagemanager.h"
#include "ui/kxmessagetext.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

using testsupport::MessageRecordSpec;

class MessageTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageRecordSpec yes;
    yes.id = "MSG_Yes";
    yes.text = "Yes";
    yes.altText = "Y";
    MessageRecordSpec bare;
    bare.id = "MSG_Bare";  // neither text
    MessageRecordSpec zero;
    zero.idHash = 0;  // a record stored under id 0
    zero.text = "zero text";
    zero.altText = "zero alt";
    MessageRecordSpec start;
    start.id = "MSG_StartButton_360";
    start.text = "START";
    payload_ = testsupport::BuildMessagePayload({yes, bare, zero, start});
    messages_.AddTablePayload(NameCrc32String("messageInfo"), "messageInfo", -1, payload_.data(),
                              static_cast<uint32_t>(payload_.size()));
    saved_ = kxFramework::Get().messages;
    kxFramework::Get().messages = &messages_;
  }
  void TearDown() override { kxFramework::Get().messages = saved_; }

  std::vector<uint8_t> payload_;
  kxMessageManager messages_;
  kxMessageManager* saved_ = nullptr;
};

TEST_F(MessageTextTest, LookUpsNeverGiveNull) {
  EXPECT_STREQ(kxGetText("MSG_Yes"), "Yes");
  EXPECT_STREQ(kxGetAltText("MSG_Yes"), "Y");
  EXPECT_STREQ(kxGetTextByHash(kxGetTextHash("MSG_Yes")), "Yes");
  EXPECT_STREQ(kxGetAltTextByHash(kxGetTextHash("MSG_Yes")), "Y");
  for (const char* id : {static_cast<const char*>(nullptr), "MSG_Unknown", "MSG_Bare"}) {
    SCOPED_TRACE(id != nullptr ? id : "null");
    ASSERT_NE(kxGetText(id), nullptr);
    EXPECT_STREQ(kxGetText(id), "");
    ASSERT_NE(kxGetAltText(id), nullptr);
    EXPECT_STREQ(kxGetAltText(id), "");
  }
  EXPECT_STREQ(kxGetRecordText(nullptr), "");
  EXPECT_STREQ(kxGetRecordAltText(nullptr), "");
  // Hash 0: the text form answers at once, the alternative form searches.
  EXPECT_STREQ(kxGetTextByHash(0), "");
  EXPECT_STREQ(kxGetAltTextByHash(0), "zero alt");

  const kxMessageRecord* unknown = kxFindMessage("MSG_Unknown");
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->id, NameCrc32String("id_error"));
  EXPECT_EQ(unknown->bgmCue, 0);
  EXPECT_STREQ(unknown->text, "");
  EXPECT_STREQ(unknown->altText, "");
  EXPECT_EQ(kxFindMessage(nullptr), unknown);
  EXPECT_EQ(kxFindMessageByHash(0), unknown);
  EXPECT_EQ(kxFindMessageByHash(kxGetTextHash("MSG_Yes")), messages_.FindById("MSG_Yes"));
}

TEST_F(MessageTextTest, WithoutAManagerEverythingFallsBack) {
  kxFramework::Get().messages = nullptr;
  EXPECT_STREQ(kxGetText("MSG_Yes"), "");
  EXPECT_EQ(kxFindMessage("MSG_Yes")->id, NameCrc32String("id_error"));
  zokxString s = "<system btn_start />";
  EXPECT_TRUE(kxTextReplaceSystemTags(s));
  EXPECT_EQ(s, zokxString(""));
}

TEST(MessageTextReplace, PlaceholdersAreReplacedOnceEach) {
  struct Case {
    const char* name;
    const char* templateText;
    std::vector<const char*> strings;
    const char* expected;
  };
  const Case cases[] = {
      {"plainFirstOnly", "<string /> and <string />", {"A"}, "A and <string />"},
      {"plainBeforeNumbered", "<string /> <string 1 />", {"A", "B"}, "A <string 1 />"},
      {"numberedAnyOrder", "<string 2 /> then <string 1 />", {"A", "B"}, "B then A"},
      {"numberedBeyondCount", "<string 3 /> <string 1 />", {"A", "B"}, "<string 3 /> A"},
      {"countZeroKeepsPlain", "x <string />", {}, "x <string />"},
      {"nullTemplate", nullptr, {"only"}, "only"},
      // An inserted string holding a later placeholder is replaced by the
      // later step: each search starts at the beginning.
      {"insertedPlaceholder", "<string 1 />!", {"<string 2 />", "B"}, "B!"},
      {"nullString", "[<string 1 />]", {nullptr}, "[]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxString s = "old";
    kxTextReplaceStrings(s, c.templateText, c.strings.data(), static_cast<int32_t>(c.strings.size()));
    EXPECT_EQ(s, zokxString(c.expected));
  }
  zokxString one;
  kxTextReplaceString(one, "Hello <string />, <string />", "you");
  EXPECT_EQ(one, zokxString("Hello you, <string />"));
  kxTextReplaceString(one, nullptr, "alone");
  EXPECT_EQ(one, zokxString("alone"));
}

TEST(MessageTextReplace, BufferCopiesAreCutAndTerminated) {
  const char* strings[] = {"world"};
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  kxTextReplaceStringsToBuffer(buffer, 6, "hi <string />", strings, 1);
  EXPECT_STREQ(buffer, "hi wo");
  EXPECT_EQ(buffer[6], 'x');
  // Size 0 writes nothing at all.
  std::memset(buffer, 'x', sizeof buffer);
  kxTextReplaceStringsToBuffer(buffer, 0, "hi <string />", strings, 1);
  kxTextReplaceChar(buffer, 0, "a,b", "--", ',');
  EXPECT_EQ(buffer[0], 'x');

  struct Case {
    const char* text;
    const char* replacement;
    char character;
    size_t size;
    const char* expected;
  };
  const Case cases[] = {
      {"a,b,c", ", ", ',', 8, "a, b, c"},
      {"a,b,c", ",,", ',', 16, "a,,b,,c"},  // the inserted text is not scanned
                                            // again
      {"a,b,c", "--", ',', 4, "a--"},
      {"abc", "-", 'z', 8, "abc"},
      {"a\nb", "<br>", '\n', 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    char out[16];
    std::memset(out, 'x', sizeof out);
    kxTextReplaceChar(out, c.size, c.text, c.replacement, c.character);
    EXPECT_STREQ(out, c.expected);
  }
}

TEST_F(MessageTextTest, SystemTagsBecomeTheirTexts) {
  zokxString s = "Press <system btn_start /> or <system btn_start /> <system btn_other />";
  EXPECT_TRUE(kxTextReplaceSystemTags(s));
  EXPECT_EQ(s, zokxString("Press START or <system btn_start /> <system btn_other />"));
  // The select tag's text id is unknown here: it becomes "".
  zokxString select = "[<system btn_select />]";
  EXPECT_TRUE(kxTextReplaceSystemTags(select));
  EXPECT_EQ(select, zokxString("[]"));
  zokxString none = "<system btn_other />";
  EXPECT_FALSE(kxTextReplaceSystemTags(none));
  EXPECT_EQ(kxCountLineBreaks(zokxString("a\nb\n\nc")), 3);
  EXPECT_EQ(kxCountLineBreaks(zokxString("")), 0);
}

TEST(MessageTextRuby, RubyCountsInJapaneseOnly) {
  const char* ruby = "<ruby 漢字/かんじ /ruby>";
  zokxSystem* system = zokxSystem::Get() == nullptr ? zokxSystem::Create() : nullptr;
  ASSERT_NE(zokxSystem::Get(), nullptr);
  zokxSystem::Get()->SelectLanguage(0);
  EXPECT_TRUE(kxMessageHasRuby(ruby));
  EXPECT_FALSE(kxMessageHasRuby("plain"));
  EXPECT_FALSE(kxMessageHasRuby(nullptr));
  zokxSystem::Get()->SelectLanguage(1);
  EXPECT_FALSE(kxMessageHasRuby(ruby));
  zokxSystem::Get()->SelectLanguage(0);
  if (system != nullptr) zokxSystem::Destroy();

  EXPECT_FLOAT_EQ(kxFitScale(100.0f, 200.0f, 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(kxFitScale(100.0f, 50.0f, 1.0f), 1.0f);
}

}  // namespace
