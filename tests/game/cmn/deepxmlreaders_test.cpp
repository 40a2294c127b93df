// The readers of the game's XML tables, each given a loaded file whose text
// nests far deeper than the reader accepts: the text is refused, and the
// reader names the file once on stderr instead of reading an empty table
// without a word. A shallow file of the same reader says nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer/cpu/kxcpudatareader.h"
#include "battle/skill/kxskillloader.h"
#include "cmn/kxstringtable.h"
#include "cmn/xml/cmnxml.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "tgbinwriter.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// An element nested `depth` deep inside a root that looks like the table's.
std::string Nested(const std::string& root, int depth) {
  std::string text = "<" + root + ">";
  for (int i = 0; i < depth; ++i) text += "<data>";
  for (int i = 0; i < depth; ++i) text += "</data>";
  return text + "</" + root + ">";
}

struct Reader {
  const char* name;
  const char* chunk;    // the binary chunk the reader looks for
  const char* shallow;  // a well-formed text of the reader's own
  const char* outcome;  // what the reader's line says becomes of the file
  std::function<void(const char* path, const char* chunk)> load;
};

const Reader kReaders[] = {
    {"string table", "text", "<root><data id=\"1\" kind=\"name\" value=\"Ann\"/></root>",
     "the string table stays empty",
     [](const char* path, const char* chunk) {
       kxStringTable table;
       table.Load(path, chunk);
     }},
    {"CPU data", "cpu", "<CpuData><ActionDefine><Action uid=\"a\"/></ActionDefine></CpuData>",
     "the CPU data stays empty",
     [](const char* path, const char*) {
       kxCpuDataReader reader;
       cmnXmlElement* root = nullptr;
       reader.LoadXml(path, &root);
       cmnXml::Free(&root);
     }},
    {"constant parameters", "const", "<root><data name=\"Walk\" value=\"2\"/></root>", "no constant of it is read",
     [](const char* path, const char* chunk) {
       kxConstParamTable table;
       table.Load(path, chunk);
     }},
    {"special moves", "spm", "<root><SpecialMove actID=\"1\" actKind=\"SPM\" type=\"0\"/></root>",
     "no special move of it is read",
     [](const char* path, const char* chunk) {
       kxSpmData data;
       data.Load(path, chunk);
     }},
    {"skills", "skill", "<Skill/>", "its skills are not loaded",
     [](const char* path, const char*) {
       kxSkillLoader loader;
       loader.Load(path);
       loader.Unload();
     }},
};

class DeepXmlReaders : public ::testing::Test {
 protected:
  void SetUp() override { cmnXml::ResetTooDeepReports(); }
  void TearDown() override { cmnXml::ResetTooDeepReports(); }

  // Writes a file of one binary chunk and loads it; its path, empty when it
  // did not arrive.
  std::string WriteAndLoad(const std::string& name, const char* chunk, const std::string& text) {
    testsupport::TgbinWriter writer;
    writer.AddBinaryChunk(chunk, Bytes(text));
    if (!load_.Write("data/xml/" + name, writer.Write())) return "";
    const std::string path = "sim:data/xml/" + name;
    zokxTgbinDocManager::Get().RequestLoad(path.c_str());
    if (testsupport::TgbinLoadSystem::WaitDone(path.c_str()) != zokxTgbinLoadRecord::kLoaded) return "";
    return path;
  }

  testsupport::TgbinLoadSystem load_;
};

TEST_F(DeepXmlReaders, ARefusedFileIsNamedOnceAndAShallowOneSaysNothing) {
  int row = 0;
  for (const Reader& reader : kReaders) {
    SCOPED_TRACE(reader.name);
    const std::string id = std::to_string(row++);
    const std::string deep = WriteAndLoad("deep" + id + ".tgbin", reader.chunk, Nested("root", 100000));
    const std::string shallow = WriteAndLoad("shallow" + id + ".tgbin", reader.chunk, reader.shallow);
    ASSERT_FALSE(deep.empty());
    ASSERT_FALSE(shallow.empty());

    ::testing::internal::CaptureStderr();
    reader.load(deep.c_str(), reader.chunk);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "data: " + deep + ": XML nested deeper than " +
                                                            std::to_string(cmnXml::kMaxDepth) + " levels is refused; " +
                                                            reader.outcome + "\n");

    // Once a file: the second refusal stays quiet.
    ::testing::internal::CaptureStderr();
    reader.load(deep.c_str(), reader.chunk);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    // Nesting at the limit is still read, and a file the reader accepts says
    // nothing.
    const std::string limit =
        WriteAndLoad("limit" + id + ".tgbin", reader.chunk, Nested("root", cmnXml::kMaxDepth - 1));
    ASSERT_FALSE(limit.empty());
    ::testing::internal::CaptureStderr();
    reader.load(shallow.c_str(), reader.chunk);
    reader.load(limit.c_str(), reader.chunk);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  }
}

}  // namespace
