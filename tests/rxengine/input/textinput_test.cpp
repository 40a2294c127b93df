#include <gtest/gtest.h>

#include <string>

#include "app/rxtestapp.h"
#include "input/rxtextinput.h"

namespace pw = platform::window;

namespace {

class TextInputTest : public ::testing::Test {
 protected:
  void SetUp() override { t.Input().EnableTextInput(); }
  rxTextInput& Text() { return *t.Input().GetTextInput(); }
  std::string Str() { return std::string(Text().text.c_str()); }
  void Type(const std::string& utf8) {
    t.Text(pw::Event::Text, utf8);
    t.Frame();
  }
  void Char(std::uintptr_t unit) {
    t.window->PushRaw(pw::kMsgChar, unit, 0);
    t.Frame();
  }
  rxTestApp t;
};

TEST_F(TextInputTest, TypingAndBackspace) {
  EXPECT_EQ(t.window->Log().back(), "text on");
  EXPECT_EQ(Text().enabled, 1);
  Type("ab");
  EXPECT_EQ(Str(), "ab");
  Char(8);
  EXPECT_EQ(Str(), "a");
  EXPECT_EQ(Text().cursor, 1);
  Char(8);
  Char(8);  // at 0: nothing
  EXPECT_EQ(Str(), "");
  EXPECT_EQ(Text().cursor, 0);
}

TEST_F(TextInputTest, NonAsciiCharactersAreStoredAsUtf8) {
  // é, あ and 😀 (a surrogate pair on the way), inserted at the cursor.
  Type("x\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80");
  EXPECT_EQ(Str(), "x\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80");
  EXPECT_EQ(Text().cursor, 4);
  Char(8);
  EXPECT_EQ(Str(), "x\xC3\xA9\xE3\x81\x82");
  // A low surrogate without its high half is dropped; character 243 is ignored.
  Char(0xDE00);
  Char(243);
  EXPECT_EQ(Str(), "x\xC3\xA9\xE3\x81\x82");
}

TEST_F(TextInputTest, CompositionEditsBetweenHeadAndTail) {
  Type("ab");
  Text().cursor = 1;
  t.Text(pw::Event::TextEditing, "\xE3\x81\x8B", 1);  // か
  t.Frame();
  EXPECT_EQ(Text().composing, 1);
  EXPECT_EQ(std::string(Text().head.c_str()), "a");
  EXPECT_EQ(std::string(Text().tail.c_str()), "b");
  EXPECT_EQ(Str(),
            "a\xE3\x81\x8B"
            "b");
  EXPECT_EQ(Text().cursor, 2);
  t.Text(pw::Event::TextEditing, "\xE3\x81\x8B\xE3\x81\xAA", 2);  // かな
  t.Frame();
  EXPECT_EQ(Str(),
            "a\xE3\x81\x8B\xE3\x81\xAA"
            "b");
  EXPECT_EQ(Text().compositionStart, 1);
  EXPECT_EQ(Text().compositionEnd, 3);
  EXPECT_EQ(Text().cursor, 3);
  // Commit two characters: they join the head and the composition ends.
  t.Text(pw::Event::Text, "\xE4\xBB\xAE\xE5\x90\x8D");  // 仮名
  t.Text(pw::Event::TextEditing, "");
  t.Frame();
  EXPECT_EQ(Text().composing, 0);
  EXPECT_EQ(Str(),
            "a\xE4\xBB\xAE\xE5\x90\x8D"
            "b");
  EXPECT_EQ(Text().cursor, 3);
}

TEST_F(TextInputTest, CancelledCompositionRestoresTheText) {
  Type("ab");
  t.Text(pw::Event::TextEditing, "\xE3\x81\x8B", 1);
  t.Frame();
  EXPECT_EQ(Str(), "ab\xE3\x81\x8B");
  t.Text(pw::Event::TextEditing, "");
  t.Frame();
  EXPECT_EQ(Str(), "ab");
  EXPECT_EQ(Text().cursor, 2);
}

TEST_F(TextInputTest, OpenInputMethodTakesCharactersThroughCompositionsOnly) {
  t.window->PushImeOpen(true);
  t.Frame();
  EXPECT_EQ(Text().imeOpen, 1);
  Type("a");
  EXPECT_EQ(Str(), "");
  t.window->PushImeOpen(false);
  Type("a");
  EXPECT_EQ(Str(), "a");
}

TEST_F(TextInputTest, DisabledTextInputChangesNothing) {
  Type("ab");
  t.Input().DisableTextInput();
  EXPECT_EQ(t.window->Log().back(), "text off");
  EXPECT_EQ(Text().enabled, 0);
  Char('c');
  Char(8);
  EXPECT_EQ(Str(), "ab");  // kept for the reader
  t.Input().EnableTextInput();
  EXPECT_EQ(Str(), "");
}

}  // namespace
