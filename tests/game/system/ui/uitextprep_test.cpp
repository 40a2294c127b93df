// Text preparation: command notation per language, flattening lines,
// formatted templates, the text-id check and the pending-request record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kxframework.h"
#include "messagefilebuilder.h"
#include "system/ui/draw/kxuitextprep.h"
#include "ui/kxmessagemanager.h"
#include "zokxsystem.h"

namespace {

class TextPrep : public ::testing::Test {
 protected:
  void SetUp() override {
    if (zokxSystem::Get() == nullptr) own_ = zokxSystem::Create();
  }
  void TearDown() override {
    zokxSystem::Get()->SelectLanguage(0);
    if (own_ != nullptr) zokxSystem::Destroy();
  }
  std::string Replace(int32_t language, const char* text) {
    zokxSystem::Get()->SelectLanguage(language);
    zokxString s(text);
    kxReplaceActionIcons(s, 0);
    return s.c_str();
  }
  zokxSystem* own_ = nullptr;
};

TEST_F(TextPrep, ActionIconsAndArrowsPerLanguage) {
  struct Case {
    const char* name;
    int32_t language;
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"English: T and its separator go", 1, "<icon btn_L>, or <icon btn_T>", "<icon btn_rl_btl>"},
      {"English: plain or", 1, "<icon btn_M> or <icon btn_H>", "<icon btn_ru_btl> or <icon btn_rr_btl>"},
      {"French", 2, "<icon btn_S> ou <icon btn_T>", "<icon btn_r1_btl>"},
      {"Spanish", 3, "<icon btn_R>, o <icon btn_P>", "<icon btn_rd_btl>, o <icon btn_select_btl>"},
      {"German", 4, "<icon btn_G> oder <icon btn_B>", "<icon btn_l1_btl> oder <icon btn_r2_btl>"},
      {"Japanese", 0, "<icon btn_C> or <icon btn_T>", "<icon btn_l2_btl>"},
      {"Korean, a lone icon", 9, "<icon btn_L>", "<icon btn_rl_btl>"},
      {"Dutch keeps action icons", 6, "<icon btn_L>, or <icon btn_T>", "<icon btn_L>, or <icon btn_T>"},
      {"Dutch merges arrows", 6, "<icon arr_d><icon arr_rd><icon arr_r><icon btn_L>", "<icon arr_d_r><icon btn_L>"},
      {"a half circle before the quarter inside it", 1,
       "<icon arr_r><icon arr_rd><icon arr_d><icon arr_ld><icon arr_l>", "<icon arr_r_d_l>"},
      {"the other half circle", 1, "<icon arr_l><icon arr_ld><icon arr_d><icon arr_rd><icon arr_r>",
       "<icon arr_l_d_r>"},
      {"both quarters and the hooks", 1, "<icon arr_d><icon arr_ld><icon arr_l>+<icon arr_r><icon arr_d><icon arr_rd>",
       "<icon arr_d_l>+<icon arr_r_d_rd>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Replace(c.language, c.in), c.out) << c.name;
}

TEST_F(TextPrep, FlattenFormatAndPendingRequest) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case& c : {Case{"left -\nright", "left - right"}, Case{"pre-\nfix", "pre-fix"},
                        Case{"one\ntwo\nthree", "one two three"}, Case{"a -\nb-\nc\n", "a - b-c "}}) {
    zokxString s(c.in);
    kxFlattenLines(s);
    EXPECT_EQ(std::string(s.c_str()), c.out) << c.in;
  }

  zokxString out;
  kxTextFormat(out, "Round <string />!", "%d of %s", 2, "3");
  EXPECT_EQ(std::string(out.c_str()), "Round 2 of 3!");
  // The formatted text is cut at 1,022 characters.
  const std::string long_(2000, 'x');
  kxTextFormat(out, nullptr, "%s", long_.c_str());
  EXPECT_EQ(out.size(), 1022u);

  kxPendingRequest& r = kxGetPendingRequest();
  EXPECT_EQ(&r, &kxGetPendingRequest());
  EXPECT_EQ(r.state, 0);
  EXPECT_EQ(r.values[3], -1);
  r.state = 3;
  r.request = 61;
  r.first = "a";
  r.values[0] = r.values[1] = r.values[2] = r.values[3] = 7;
  kxResetPendingRequest(r);
  EXPECT_EQ(r.state, 0);
  EXPECT_EQ(r.request, 0);
  EXPECT_TRUE(r.first.empty());
  EXPECT_EQ(r.values[0], 0);
  EXPECT_EQ(r.values[1], 0);
  EXPECT_EQ(r.values[2], 7);  // kept
  EXPECT_EQ(r.values[3], -1);
}

TEST_F(TextPrep, HasText) {
  EXPECT_FALSE(kxHasText("MSG_Yes"));  // no message manager
  kxMessageManager messages;
  kxFramework::Get().messages = &messages;
  testsupport::MessageRecordSpec yes, empty;
  yes.id = "MSG_Yes";
  yes.text = "Yes";
  empty.id = "MSG_Empty";
  empty.altText = "alt";  // a record without a text
  const std::vector<uint8_t> payload = testsupport::BuildMessagePayload({yes, empty});
  messages.AddTablePayload(1, "t", 0, payload.data(), static_cast<uint32_t>(payload.size()));
  struct Case {
    const char* id;
    bool has;
  };
  for (const Case& c : {Case{"MSG_Yes", true}, Case{"MSG_Empty", false}, Case{"MSG_None", false}, Case{nullptr, false}})
    EXPECT_EQ(kxHasText(c.id), c.has) << (c.id != nullptr ? c.id : "null");
  kxFramework::Get().messages = nullptr;
}

}  // namespace
