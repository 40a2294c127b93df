// The message manager: tables from message chunks, borrowed texts, search
// order, removal, and payloads whose counts and offsets do not fit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "messagefilebuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "ui/kxmessagemanager.h"
#include "zokxhash.h"

namespace {

using testsupport::MessageRecordSpec;

MessageRecordSpec Text(const std::string& id, const std::string& text) {
  MessageRecordSpec r;
  r.id = id;
  r.text = text;
  return r;
}

MessageRecordSpec Borrow(const std::string& id, std::optional<std::string> text, std::optional<std::string> altText,
                         const std::string& refId, int16_t refKind) {
  MessageRecordSpec r;
  r.id = id;
  r.text = std::move(text);
  r.altText = std::move(altText);
  r.refId = refId;
  r.refKind = refKind;
  return r;
}

std::string TextOf(const kxMessageManager& m, const char* id) {
  const kxMessageRecord* r = m.FindById(id);
  if (r == nullptr) return "<missing>";
  return r->text != nullptr ? r->text : "<null>";
}

std::string AltOf(const kxMessageManager& m, const char* id) {
  const kxMessageRecord* r = m.FindById(id);
  if (r == nullptr) return "<missing>";
  return r->altText != nullptr ? r->altText : "<null>";
}

// Tables from payloads kept alive by the fixture, as documents would be.
class MessageManagerTest : public ::testing::Test {
 protected:
  void Add(const char* name, const std::vector<MessageRecordSpec>& records, int32_t group = 0,
           const testsupport::MessagePayloadOptions& options = {}) {
    AddBytes(name, testsupport::BuildMessagePayload(records, options), group);
  }
  void AddBytes(const char* name, std::vector<uint8_t> bytes, int32_t group = 0) {
    payloads_.push_back(std::move(bytes));
    const std::vector<uint8_t>& p = payloads_.back();
    messages_.AddTablePayload(NameCrc32String(name), name, group, p.data(), static_cast<uint32_t>(p.size()));
  }

  std::vector<std::vector<uint8_t>> payloads_;  // before the manager: deleted after it
  kxMessageManager messages_;
};

TEST(MessageManagerFile, AChunkNameIsLoadedOnceWhateverThePathOrGroupOfLaterAdds) {
  testsupport::TgbinLoadSystem load;
  ASSERT_TRUE(load.Write("msg/a.tgbin", testsupport::BuildMessageFile("messageInfo", {Text("MSG_A", "first")})));
  ASSERT_TRUE(load.Write("msg/b.tgbin", testsupport::BuildMessageFile("messageInfo", {Text("MSG_A", "second")})));
  ASSERT_TRUE(load.Write("msg/c.tgbin", testsupport::BuildMessageFile("other", {Text("MSG_C", "c")})));
  zokxTgbinDocManager& docs = zokxTgbinDocManager::Get();
  kxMessageManager messages;
  // The manager loads nothing itself: a document not loaded adds nothing.
  messages.AddTableByName("msg/a.tgbin", "messageInfo", -1);
  EXPECT_EQ(messages.GetTableCount(), 0u);

  for (const char* path : {"msg/a.tgbin", "msg/b.tgbin", "msg/c.tgbin"}) {
    docs.RequestLoad(path);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(path), zokxTgbinLoadRecord::kLoaded);
  }
  // No such chunk there: the file is named, once.
  testing::internal::CaptureStderr();
  messages.AddTableByName("msg/c.tgbin", "messageInfo", -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "data: msg/c.tgbin: message table messageInfo: missing from the file\n");
  messages.AddTableByName("msg/a.tgbin", nullptr, -1);
  EXPECT_EQ(messages.GetTableCount(), 0u);

  messages.AddTableByName("msg/a.tgbin", "messageInfo", -1);
  messages.AddTableByName("msg/b.tgbin", "messageInfo", 3);
  messages.AddTable("msg/b.tgbin", NameCrc32String("messageInfo"), 3);
  EXPECT_EQ(messages.GetTableCount(), 1u);
  EXPECT_EQ(TextOf(messages, "MSG_A"), "first");
  messages.RemoveGroup(3);  // the later adds left no trace of their group
  EXPECT_EQ(TextOf(messages, "MSG_A"), "first");
  messages.RemoveGroup(-1);
  EXPECT_EQ(messages.GetTableCount(), 0u);

  // Removed and added again from the same document: the same texts.
  messages.AddTableByName("msg/a.tgbin", "messageInfo", -1);
  EXPECT_EQ(TextOf(messages, "MSG_A"), "first");
  messages.RemoveAll();
  for (const char* path : {"msg/a.tgbin", "msg/b.tgbin", "msg/c.tgbin"}) docs.Release(path);
}

TEST_F(MessageManagerTest, TextTagsBorrowTheReferencedRecordsTextByKind) {
  Add("messageInfo", {
                         Borrow("MSG_Base", "base text", "base alt", "", -1),
                         Borrow("MSG_Text", "<text MSG_Base />", std::nullopt, "MSG_Base", 1),
                         Borrow("MSG_Alt", "<text anything />", "<text x />", "MSG_Base", 0),
                         Borrow("MSG_Keep", "<text MSG_Base />", std::nullopt, "MSG_Base", -1),
                         // No text: never resolved, even with a tag in its altText.
                         Borrow("MSG_NoText", std::nullopt, "<text MSG_Base />", "MSG_Base", 1),
                         // Without the tag the record keeps its own text.
                         Borrow("MSG_Plain", "own words", std::nullopt, "MSG_Base", 1),
                         Borrow("MSG_Unknown", "<text nowhere />", std::nullopt, "MSG_Nowhere", 1),
                         // A reference to a record resolved earlier in the pass gets its
                         // resolved text; one resolved later is borrowed as it stands.
                         Borrow("MSG_Chain", "<text MSG_Text />", std::nullopt, "MSG_Text", 1),
                         Borrow("MSG_Early", "<text MSG_Late />", std::nullopt, "MSG_Late", 1),
                         Borrow("MSG_Late", "<text MSG_Base />", std::nullopt, "MSG_Base", 1),
                     });
  struct Case {
    const char* id;
    std::string text, alt;
  };
  const Case cases[] = {
      {"MSG_Text", "base text", "<null>"},         {"MSG_Alt", "base alt", "base alt"},
      {"MSG_Keep", "<text MSG_Base />", "<null>"}, {"MSG_NoText", "<null>", "<text MSG_Base />"},
      {"MSG_Plain", "own words", "<null>"},        {"MSG_Unknown", "<text nowhere />", "<null>"},
      {"MSG_Chain", "base text", "<null>"},        {"MSG_Early", "<text MSG_Base />", "<null>"},
      {"MSG_Late", "base text", "<null>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(TextOf(messages_, c.id), c.text);
    EXPECT_EQ(AltOf(messages_, c.id), c.alt);
  }
}

TEST_F(MessageManagerTest, ReferencesResolveIntoEarlierTablesOnly) {
  Add("tableA", {Text("MSG_First", "from the first table"),
                 Borrow("MSG_ToLater", "<text MSG_Second />", std::nullopt, "MSG_Second", 1)});
  Add("tableB", {Text("MSG_Second", "from the second table"),
                 Borrow("MSG_ToEarlier", "<text MSG_First />", std::nullopt, "MSG_First", 1)});
  EXPECT_EQ(TextOf(messages_, "MSG_ToEarlier"), "from the first table");
  EXPECT_EQ(TextOf(messages_, "MSG_ToLater"), "<text MSG_Second />");
}

TEST_F(MessageManagerTest, OfTwoTablesWithTheSameIdTheLargerChunkNameHashWins) {
  const char* a = "message_DLC110";
  const char* b = "message_DLC120";
  const char* larger = NameCrc32String(a) > NameCrc32String(b) ? a : b;
  const char* smaller = larger == a ? b : a;
  // Added larger first, then the other way round: the order plays no role.
  for (bool largerFirst : {true, false}) {
    SCOPED_TRACE(largerFirst);
    messages_.RemoveAll();
    const char* first = largerFirst ? larger : smaller;
    const char* second = largerFirst ? smaller : larger;
    Add(first, {Text("MSG_Same", first), Text(first, "only here")});
    Add(second, {Text("MSG_Same", second)});
    EXPECT_EQ(TextOf(messages_, "MSG_Same"), larger);
    EXPECT_EQ(TextOf(messages_, first), "only here");
    EXPECT_EQ(messages_.GetRecordCount(), 3u);
  }
}

TEST_F(MessageManagerTest, AnIdStoredTwiceKeepsItsFirstRecord) {
  Add("messageInfo", {Text("MSG_Twice", "one"), Text("MSG_Twice", "two"), Text("MSG_Other", "x")});
  EXPECT_EQ(TextOf(messages_, "MSG_Twice"), "one");
  EXPECT_EQ(messages_.GetRecordCount(), 2u);
}

TEST_F(MessageManagerTest, AnEmptyTableStillBlocksASecondAdd) {
  Add("messageInfo", {});
  EXPECT_EQ(messages_.GetTableCount(), 1u);
  EXPECT_EQ(messages_.GetRecordCount(), 0u);
  Add("messageInfo", {Text("MSG_A", "a")});
  EXPECT_EQ(messages_.FindById("MSG_A"), nullptr);
}

TEST_F(MessageManagerTest, RemovalByNameGroupAndAll) {
  Add("t1", {Text("MSG_1", "1")}, 7);
  Add("t2", {Text("MSG_2", "2"), Text("MSG_2b", "2b")}, 7);
  Add("t3", {Text("MSG_3", "3")}, 8);
  EXPECT_EQ(messages_.GetRecordCount(), 4u);
  messages_.RemoveTable("t3");
  messages_.RemoveTable("none");
  messages_.RemoveTable(nullptr);
  EXPECT_EQ(messages_.FindById("MSG_3"), nullptr);
  EXPECT_EQ(messages_.GetRecordCount(), 3u);
  messages_.RemoveGroup(7);
  EXPECT_EQ(messages_.GetTableCount(), 0u);
  Add("t3", {Text("MSG_3", "again")}, 8);
  EXPECT_EQ(TextOf(messages_, "MSG_3"), "again");
  messages_.RemoveAll();
  EXPECT_EQ(messages_.GetTableCount(), 0u);
  EXPECT_EQ(messages_.GetRecordCount(), 0u);
}

TEST_F(MessageManagerTest, RecordFieldsAreReadAsStored) {
  MessageRecordSpec r = Text("MSG_Music", "with music");
  r.bgmId = 12;
  r.bgmCue = 3;
  Add("messageInfo", {r, Text("MSG_Silent", "none")});
  const kxMessageRecord* music = messages_.FindById("MSG_Music");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->id, NameCrc32String("MSG_Music"));
  EXPECT_EQ(music->bgmId, 12);
  EXPECT_EQ(music->bgmCue, 3);
  EXPECT_EQ(music->altText, nullptr);
  EXPECT_EQ(messages_.FindById("MSG_Silent")->bgmCue, -1);
  EXPECT_EQ(kxGetTextHash(nullptr), 0u);
  EXPECT_EQ(kxGetTextHash("MSG_Music"), NameCrc32String("MSG_Music"));
}

// A payload cut inside its record array keeps the whole records before the
// cut; strings are checked against the payload's end.
TEST_F(MessageManagerTest, TruncatedOrCorruptPayloadsReadOnlyWhatIsInside) {
  const std::vector<MessageRecordSpec> records = {Text("MSG_0", "zero"), Text("MSG_1", "one"), Text("MSG_2", "two")};
  testsupport::MessagePayloadOptions stringsFirst;
  stringsFirst.stringsFirst = true;
  const std::vector<uint8_t> whole = testsupport::BuildMessagePayload(records, stringsFirst);
  // Cut in the middle of the third record.
  std::vector<uint8_t> cut(whole.begin(),
                           whole.begin() + testsupport::MessageRecordOffset(records, 2, stringsFirst) + 20);
  AddBytes("cut", cut);
  EXPECT_EQ(messages_.GetRecordCount(), 2u);
  EXPECT_EQ(TextOf(messages_, "MSG_1"), "one");
  EXPECT_EQ(messages_.FindById("MSG_2"), nullptr);

  // Strings behind the records: cut in the strings, the last string loses
  // its end and counts as none.
  const std::vector<uint8_t> after = testsupport::BuildMessagePayload(records);
  AddBytes("stringsCut", std::vector<uint8_t>(after.begin(), after.end() - 2));
  EXPECT_EQ(messages_.GetRecordCount(), 5u);
  EXPECT_EQ(TextOf(messages_, "MSG_2"), "<null>");

  auto patched = [&](uint32_t at, int64_t value) {
    std::vector<uint8_t> p = after;
    for (int i = 0; i < 8; ++i) p[at + i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
    return p;
  };
  const uint32_t r0 = testsupport::MessageRecordOffset(records, 0);
  // Each damage is also said, for the one stderr line of the file.
  struct Case {
    const char* name;
    std::vector<uint8_t> payload;
    uint32_t records;
    const char* damage;
  };
  std::vector<Case> cases = {
      {"whole", after, 3, nullptr},
      {"arrayBeyondEnd", patched(8, static_cast<int64_t>(after.size())), 0, "record array beyond the table"},
      {"arrayBeforeStart", patched(8, -9), 0, "record array beyond the table"},
      {"arrayHuge", patched(8, INT64_MAX), 0, "record array beyond the table"},
      {"arrayZero", patched(8, 0), 0, "no record array"},
      {"countHuge", after, 3, "record count beyond the table"},
      {"shortHeader", std::vector<uint8_t>(after.begin(), after.begin() + 12), 0, "shorter than its header"},
      {"textOutside", patched(r0 + 16, static_cast<int64_t>(after.size())), 3, "a text beyond the table"},
      {"textMinInt", patched(r0 + 16, INT64_MIN), 3, "a text beyond the table"},
  };
  cases[5].payload[4] = 0xff;  // count 0x7fffff03
  cases[5].payload[5] = 0xff;
  cases[5].payload[6] = 0xff;
  cases[5].payload[7] = 0x7f;
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages_.RemoveAll();
    AddBytes(c.name, c.payload);
    EXPECT_EQ(messages_.GetTableCount(), 1u);
    EXPECT_EQ(messages_.GetRecordCount(), c.records);
    kxMessageTable table;
    EXPECT_STREQ(table.Read(c.payload.data(), static_cast<uint32_t>(c.payload.size())), c.damage);
  }
  // The stored string behind a bad offset counts as none.
  EXPECT_EQ(TextOf(messages_, "MSG_0"), "<null>");
  EXPECT_EQ(TextOf(messages_, "MSG_1"), "one");
}

}  // namespace
