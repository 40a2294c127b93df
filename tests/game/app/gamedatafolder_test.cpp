#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "arcadebuilder.h"
#include "customizemenubuilder.h"
#include "gamedatafolder.h"
#include "onlinemenubuilder.h"
#include "mainmodeboardbuilder.h"
#include "modeselectbuilder.h"
#include "optionmenubuilder.h"
#include "stageselectbuilder.h"
#include "versusmenubuilder.h"

namespace {

TEST(GameDataFolder, PathsExpandToEveryValueOfTheirTokens) {
  struct Case {
    const char* path;
    size_t count;
    std::vector<std::string> some;
  } const cases[] = {
      {"data/ui/cmn/cmn.tgbin", 1, {"data/ui/cmn/cmn.tgbin"}},
      {"sim:data/ui/collision/info.tgbin", 1, {"data/ui/collision/info.tgbin"}},
      {"data/ui/cmn/PLAT/cmn_key.tgbin", 1, {"data/ui/cmn/WIN64/cmn_key.tgbin"}},
      {"data/message/PLAT/LANG/messageInfo.bin.tgbin",
       9,
       {"data/message/WIN64/eng/messageInfo.bin.tgbin", "data/message/WIN64/kor/messageInfo.bin.tgbin"}},
      {"data/ui/font/_SPEC/tggame_cmn_%LANG_FONT%.tgbin",
       5,
       {"data/ui/font/HIGH_SPEC/tggame_cmn_cmn.tgbin", "data/ui/font/HIGH_SPEC/tggame_cmn_jpn.tgbin"}},
      {"data/REGION/LANG/x", 36, {"data/CH/chs/x", "data/JP/eng/x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::vector<std::string> expanded = testsupport::ExpandGameDataPath(c.path);
    EXPECT_EQ(expanded.size(), c.count);
    for (const std::string& path : c.some)
      EXPECT_NE(std::find(expanded.begin(), expanded.end(), path), expanded.end()) << path;
  }
}

TEST(GameDataFolder, ArchiveModePacksTheFilesAndKeepsTheContentFileLoose) {
  testsupport::GameDataOptions options;
  options.region = "EU";
  options.extraFiles.push_back({"data/ui/cmn/cmn.tgbin", {1, 2, 3}});
  const auto packed = testsupport::BuildGameDataFiles({"data/ui/cmn/cmn.tgbin"}, options);
  ASSERT_EQ(packed.size(), 2u);
  EXPECT_EQ(packed[0].path, "data/launch/data.cpk");
  EXPECT_EQ(packed[1].path, "data/system/content_info.tgbin");
  ASSERT_GE(packed[1].bytes.size(), 12u);
  EXPECT_EQ(packed[1].bytes[10], 'E');
  EXPECT_EQ(packed[1].bytes[11], 'U');
  options.archive = false;
  const auto loose = testsupport::BuildGameDataFiles({"data/ui/cmn/cmn.tgbin", "data/a.tgbin"}, options);
  // The two listed files, the content file, the message table of each of
  // the nine language folders, the menus' pointer areas and every language
  // copy of the offline menus', the stage select's, the mode select's, the
  // option menu's, the arcade menus', the main mode's, the customisation
  // menu's and the online menus' files.
  // (A lettering file's Japanese copy replaces the Japanese expansion of
  // its "LANG" path: the paths are counted once.)
  std::set<std::string> menuPaths;
  std::vector<testsupport::GameDataFile> menus = testsupport::BuildVersusMenuFiles();
  for (testsupport::GameDataFile& file : testsupport::BuildStageSelectFiles()) menus.push_back(std::move(file));
  for (testsupport::GameDataFile& file : testsupport::BuildModeSelectFiles()) menus.push_back(std::move(file));
  for (testsupport::GameDataFile& file : testsupport::BuildCustomizeMenuFiles()) menus.push_back(std::move(file));
  for (testsupport::GameDataFile& file : testsupport::BuildOptionMenuFiles()) menus.push_back(std::move(file));
  for (testsupport::GameDataFile& file : testsupport::BuildArcadeFiles()) menus.push_back(std::move(file));
  for (testsupport::GameDataFile& file : testsupport::BuildMainModeUiFiles()) menus.push_back(std::move(file));
  for (testsupport::GameDataFile& file : testsupport::BuildOnlineMenuFiles()) menus.push_back(std::move(file));
  for (const testsupport::GameDataFile& file : menus)
    for (const std::string& path : testsupport::ExpandGameDataPath(file.path)) menuPaths.insert(path);
  ASSERT_EQ(loose.size(), 13u + menuPaths.size());
  for (const char* lang : {"jpn", "eng", "fre", "spa", "ger", "ita", "kor", "cht", "chs"}) {
    const std::string path = std::string("data/message/WIN64/") + lang + "/messageInfo.bin.tgbin";
    EXPECT_NE(std::find_if(loose.begin(), loose.end(), [&](const auto& f) { return f.path == path; }), loose.end())
        << path;
  }
  // The extra file replaces the placeholder of the same path.
  for (const auto& file : loose) {
    if (file.path == "data/ui/cmn/cmn.tgbin") {
      EXPECT_EQ(file.bytes, (std::vector<uint8_t>{1, 2, 3}));
    }
  }
}

}  // namespace
