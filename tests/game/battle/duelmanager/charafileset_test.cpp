#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/duelmanager/kxcharafileset.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/param/kxplayerloadparam.h"
#include "charactermodelbuilder.h"
#include "device/rxdevice.h"
#include "database/kxplayerparam.h"
#include "fightertablebuilder.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxtexturemanager.h"
#include "texture/zokxtexture.h"
#include "texture/zokxtextureidmanager.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "cmn/kxgame.h"
#include "tgbinloadsystem.h"
#include "app/kxfighterhooks.h"
#include "battle/kxbattleloadingctrl.h"
#include "battlecommonbuilder.h"
#include "bossstandfighterbuilder.h"
#include "modefighterbuilder.h"
#include "pppfighterbuilder.h"
#include "qekfighterbuilder.h"
#include "quyfighterbuilder.h"
#include "syntheticfighterbuilder.h"
#include "vozfighterbuilder.h"
#include "wajfighterbuilder.h"
#include "wekfighterbuilder.h"
#include "wojfighterbuilder.h"
#include "xejfighterbuilder.h"
#include "yek7fighterbuilder.h"

namespace {

using namespace testsupport;

TEST(CharaFileSet, GroupsKeepOnePathOnceAndRefuseOverflow) {
  kxCharaFileSet set;
  EXPECT_TRUE(set.AddFile(1, "data/a.tgbin", 3));
  EXPECT_TRUE(set.AddFile(2, "data/a.tgbin", 3));  // already there: kept once
  EXPECT_TRUE(set.AddFile(1, "data/a.tgbin", 9));  // another group keeps its own
  EXPECT_EQ(set.GetGroupCount(3), 1);
  EXPECT_EQ(set.GetGroupCount(9), 1);
  EXPECT_EQ(set.fileTable.pathChara[3][0], 1);
  EXPECT_FALSE(set.AddFile(1, "data/b.tgbin", 16));
  EXPECT_FALSE(set.AddFile(1, "data/b.tgbin", -1));
  for (int i = 1; i < 32; ++i) EXPECT_TRUE(set.AddFile(1, ("data/f" + std::to_string(i)).c_str(), 3));
  EXPECT_FALSE(set.AddFile(1, "data/33rd.tgbin", 3));  // a 33rd path is refused
  EXPECT_EQ(set.GetGroupCount(3), 32);
  EXPECT_EQ(set.GetGroupCount(4), 0);  // nothing spills over
  set.Clear();
  EXPECT_EQ(set.GetGroupCount(3), 0);
  EXPECT_EQ(set.effectiveColour, -1);
}

TEST(CharaFileSet, ColourLimitedCharactersAvoidTheMirrorColour) {
  kxDuelManager duel;
  kxGame::Get().owned.duelManager = &duel;
  kxDuelParam& p = duel.GetDuelParam();
  struct Case {
    const char* name;
    int32_t chara, colour, otherChara, otherColour;
    int32_t effective;
  } const cases[] = {
      {"not limited", 10, 3, 10, 1, -1},        {"limited, plain colour", 44, 5, 44, 1, 1},
      {"mirror, 3 against 1", 44, 3, 44, 1, 0}, {"mirror, 2 against 1", 44, 2, 44, 1, 0},
      {"mirror, 2 against 0", 44, 2, 44, 0, 1}, {"other character", 44, 3, 45, 1, 1},
      {"extra model ids", 600, 3, 600, 1, 0},
  };
  for (const Case& c : cases) {
    p.GetPlayerParam(0)->SetCpu(c.chara, 0, 0, c.colour);
    p.GetPlayerParam(1)->SetCpu(c.otherChara, 0, 0, c.otherColour);
    EXPECT_EQ(kxCharaFileSet::GetEffectiveColour(c.chara, c.colour, 0, false), c.effective) << c.name;
  }
  kxGame::Get().owned.duelManager = nullptr;
}

// Textures made on the recording null device, the containers in the
// machine's order as the game's start-up says; all put back after.
struct NullTextures {
  NullTextures() : backend(rxGetDeviceBackend()), flags(zorxBridgeFlags.load()) {
    rxSetDeviceBackend(gpu::Backend::Null);
    made = device.Create(nullptr, rxWindowParams{}) == kRxOk;
    zorxBridgeFlags.store(flags | kZorxNativeByteOrder);
    if (ownIds) zokxTextureIdManager::Create(16);
    if (ownTextures) zorxCreateTextureManager();
  }
  ~NullTextures() {
    if (ownTextures) zorxDestroyTextureManager();
    if (ownIds) zokxTextureIdManager::Destroy();
    zorxBridgeFlags.store(flags);
    device.ReleaseAll();
    rxSetDeviceBackend(backend);
  }
  gpu::Backend backend;
  uint32_t flags;
  bool ownIds = zokxTextureIdManager::Get() == nullptr;
  bool ownTextures = zorxGetTextureManager() == nullptr;
  rxDeviceD3D11 device;
  bool made = false;
};

// Character tables and files on the test load system: character 44
// ("4lim", colour-limited, linked to 45 "4lnk") and character 10 ("1cpu").
class CharaFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    kxGame::Get().owned.playerParam = &table;
    kxGame::Get().owned.playerLoadParam = &lists;
    kxGame::Get().owned.duelManager = &duel;
    Put(kxPlayerParam::kCharaCodePath,
        TableContainer({{"characode", CharaCodePayload({{10, "1cpu"}, {44, "4lim"}, {45, "4lnk"}})}}));
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxPlayerParam::kCharaCodePath, false), nullptr);
    table.LoadCharaCode();
    PlayerParamRowSpec lim;
    lim.motionCode = "4limm";
    lim.modelCodes = {"4lim00", "4lim01"};
    lim.linkedCode = "4lnk";
    PlayerParamRowSpec lnk;
    lnk.modelCodes = {"4lnk00"};
    PlayerParamRowSpec cpu;
    cpu.modelCodes = {"1cpu00"};
    Put(kxPlayerParam::kDuelPlayerParamPath, TableContainer({{"4limprm_bas", PlayerParamRow(lim)},
                                                             {"4lnkprm_bas", PlayerParamRow(lnk)},
                                                             {"1cpuprm_bas", PlayerParamRow(cpu)}}));
    ASSERT_TRUE(table.RequestDuelPlayerParam());
    ASSERT_EQ(TgbinLoadSystem::WaitDone(kxPlayerParam::kDuelPlayerParamPath), 2u);
    table.LoadDuelPlayerParam();
    table.ReleaseDuelPlayerParamDocument();
    const std::vector<LoadRowSpec> rows = {
        {"spc", "<codeModel>", 9},
        {"spc", "<codeMotion>mot", 3},
        {"spc", "<code>mot", 3},
        {"spc", "<code>mot", 3},
        {"spc", "<unknown>x", 3},
        {"spc", "<code>far", 16},
        {"spc", "<code>missing", 3},
        {"spc", "0ext03<col>", 15},
        {"spc", "<code>tex<col>", 15},
        // The character's own model in a colour row: one file the data
        // holds, one it lacks, and a placeholder nobody fills.
        {"spc", "<codeModel>_add<col>", 15},
        {"spc", "<codeModel>_gone<col>", 15},
        {"spc", "<unknown>_c<col>", 15},
    };
    Put("data/spc/4limprm_load.bin.tgbin", TableContainer({{"4limprm_load", LoadListPayload(rows)}}));
    lists.RequestFiles();
    char path[64];
    kxPlayerLoadParam::MakePath("4lim", path, sizeof path);
    ASSERT_EQ(TgbinLoadSystem::WaitDone(path), 2u);
    lists.Load();
    for (const char* f :
         {"spc/4lim00", "spc/4lim00_f", "spc/4limmmot", "spc/4limmot", "spc/4limfar", "spc/4limprm_gha.bin",
          "spc/4lim_anmofs", "spc/4lim00col0", "spc/4lim00col1", "spc/4limacc1col0", "spc/4lnk00col0", "spc/0ext03col0",
          "spc/4limtexcol0", "spc/4lim00_addcol0"})
      Put(std::string("data/") + f + ".tgbin", {0});
  }
  void TearDown() override {
    kxGame::Get().owned.playerParam = nullptr;
    kxGame::Get().owned.playerLoadParam = nullptr;
    kxGame::Get().owned.duelManager = nullptr;
  }
  void Put(const std::string& path, const Bytes& file) { ASSERT_TRUE(sys.Write(path, file)); }
  std::vector<std::string> Group(const kxCharaFileSet& set, int32_t g) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < set.GetGroupCount(g); ++i) out.push_back(set.GetPath(g, i));
    return out;
  }

  TgbinLoadSystem sys;
  kxPlayerParam table;
  kxPlayerLoadParam lists;
  kxDuelManager duel;
};

TEST_F(CharaFiles, FileListPathsAreSubstitutedCheckedAndGrouped) {
  kxCharaFileSet set;
  set.RequestCharaFiles(44, 0);
  EXPECT_EQ(Group(set, 9), (std::vector<std::string>{"data/spc/4lim00.tgbin", "data/spc/4lim00_f.tgbin"}));
  EXPECT_EQ(Group(set, 3), (std::vector<std::string>{"data/spc/4limmmot.tgbin", "data/spc/4limmot.tgbin"}));
  EXPECT_EQ(Group(set, 13), (std::vector<std::string>{"data/spc/4limprm_gha.bin.tgbin", "data/spc/4lim_anmofs.tgbin"}));
  for (int g = 0; g < 16; ++g)
    if (g != 3 && g != 9 && g != 13) {
      EXPECT_EQ(set.GetGroupCount(g), 0) << g;
    }

  kxCharaFileSet none;
  none.RequestCharaFiles(77, 0);  // no code: nothing is requested
  none.RequestCpuFiles(77, 0);
  for (int g = 0; g < 16; ++g) EXPECT_EQ(none.GetGroupCount(g), 0) << g;
}

TEST_F(CharaFiles, MirrorMatchLoadsTheOtherColour) {
  duel.GetDuelParam().GetPlayerParam(0)->SetCpu(44, 0, 0, 3);
  duel.GetDuelParam().GetPlayerParam(1)->SetCpu(44, 0, 0, 1);
  kxCharaFileSet set;
  set.RequestCharaSet(44, 0, 3, 0, false);
  EXPECT_EQ(set.effectiveColour, 0);
  EXPECT_EQ(set.colour, 3);
  EXPECT_EQ(Group(set, 15), (std::vector<std::string>{"data/spc/4lim00col0.tgbin", "data/spc/4limacc1col0.tgbin",
                                                      "data/spc/0ext03col0.tgbin", "data/spc/4limtexcol0.tgbin",
                                                      "data/spc/4lim00_addcol0.tgbin", "data/spc/4lnk00col0.tgbin"}));
  // The extra model's id stays recorded for the entries after it, until a
  // row of the character's own model.
  EXPECT_EQ(set.fileTable.pathChara[15][2], 515);
  EXPECT_EQ(set.fileTable.pathChara[15][3], 515);
  EXPECT_EQ(set.fileTable.pathChara[15][4], 44);
  EXPECT_EQ(set.fileTable.pathChara[15][0], 44);
}

// A colour-limited character in a mirror match loads its other colour
// file (colour 3 against colour 1: file 0) and, once it is loaded, shows
// that file's texture under the variation colour 3 asks for, which the
// model's pattern 3 draws; a character that loaded what it asked for
// shifts nothing.
TEST_F(CharaFiles, AShiftedColourShowsTheLoadedTextureUnderTheAskedOne) {
  NullTextures null;
  ASSERT_TRUE(null.made);
  CharacterModelBuilder body("4lim00");
  body.humanoid = true;
  body.colourCount = 2;
  for (int32_t c = 0; c < 2; ++c) Put(body.ColourPath(c), body.ColourFile(c));
  struct Case {
    const char* name;
    int32_t colour, opponentColour;
    int32_t loaded;
  };
  const Case cases[] = {
      {"colour 3 against 1 loads 0, shown as 3", 3, 1, 0},
      {"colour 1 against 0 loads 1, shifts nothing", 1, 0, 1},
  };
  for (const Case& c : cases) {
    duel.GetDuelParam().GetPlayerParam(0)->SetCpu(44, 0, 0, c.colour);
    duel.GetDuelParam().GetPlayerParam(1)->SetCpu(44, 0, 0, c.opponentColour);
    kxCharaFileSet set;
    set.RequestCharaSet(44, 0, c.colour, 0, false);
    const std::string path = body.ColourPath(c.loaded);
    ASSERT_TRUE(set.HasPath(15, path.c_str())) << c.name;
    zokxTgbinDocument* doc = zokxTgbinDocManager::Get().LoadAndWait(path.c_str(), false);
    ASSERT_NE(doc, nullptr) << c.name;
    auto* texture = static_cast<zokxChunkTexture*>(
        doc->FindChunk(&zokxChunkTypeTexture, ("4lim00col_#" + std::to_string(c.loaded)).c_str()));
    ASSERT_NE(texture, nullptr) << c.name;
    zorxTextureManager* textures = zorxGetTextureManager();
    const uint32_t id = texture->GetBaseId();
    EXPECT_EQ(id & 0xFFu, static_cast<uint32_t>(c.loaded)) << c.name;
    const zorxTextureEntry* own = textures->FindAbsolute(id);
    ASSERT_NE(own, nullptr) << c.name;
    const uint32_t asked = (id & ~0xFFu) | static_cast<uint32_t>(c.colour);
    EXPECT_EQ(set.ApplyColourShift(), 1) << c.name;
    EXPECT_EQ(textures->FindAbsolute(asked), own) << c.name;
    // No other variation shows it.
    EXPECT_EQ(textures->FindAbsolute((id & ~0xFFu) | 2u), nullptr) << c.name;
    zokxTgbinDocManager::Get().Release(path.c_str());
  }
}

// A colour file the load list names but the data lacks is named by the
// path the loader looked for, with every placeholder filled; a row whose
// placeholder the character cannot fill names nothing.
TEST_F(CharaFiles, AMissingColourFileIsNamedByItsRealPath) {
  duel.GetDuelParam().GetPlayerParam(0)->SetCpu(44, 0, 0, 1);
  duel.GetDuelParam().GetPlayerParam(1)->SetCpu(10, 0, 0, 1);
  kxCharaFileSet set;
  testing::internal::CaptureStderr();
  set.RequestCharaSet(44, 0, 1, 0, false);
  const std::string err = testing::internal::GetCapturedStderr();
#ifndef NDEBUG
  EXPECT_NE(err.find("data/spc/4lim00_gonecol1.tgbin"), std::string::npos) << err;
#endif
  EXPECT_EQ(err.find('<'), std::string::npos) << err;
  for (const std::string& path : Group(set, 15)) EXPECT_EQ(path.find('<'), std::string::npos) << path;
}

// The generated data folder's fighter tables and fighter files on the test
// load system, the fighters' loading hooks installed.
class GeneratedCharaFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<GameDataFile> files = BuildFighterTableFiles();
    std::string error;
    for (GameDataFile& file : BuildSyntheticFighterFiles(&error)) files.push_back(std::move(file));
    ASSERT_EQ(error, "");
    for (const GameDataFile& file : files) ASSERT_TRUE(sys.Write(file.path, file.bytes)) << file.path;
    kxGame::Get().owned.playerParam = &table;
    kxGame::Get().owned.playerLoadParam = &lists;
    kxGame::Get().owned.duelManager = &duel;
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxPlayerParam::kCharaCodePath, false), nullptr);
    table.LoadCharaCode();
    ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(kxPlayerParam::kStringTablePath, false), nullptr);
    table.LoadStringTable();
    ASSERT_TRUE(table.RequestDuelPlayerParam());
    ASSERT_EQ(TgbinLoadSystem::WaitDone(kxPlayerParam::kDuelPlayerParamPath), 2u);
    table.LoadDuelPlayerParam();
    table.ReleaseDuelPlayerParamDocument();
    lists.RequestFiles();
    ASSERT_TRUE(TgbinLoadSystem::WaitIdle());
    lists.Load();
    kxInstallFighterLoadHooks();
  }
  void TearDown() override {
    kxGame::Get().owned.playerParam = nullptr;
    kxGame::Get().owned.playerLoadParam = nullptr;
    kxGame::Get().owned.duelManager = nullptr;
  }

  TgbinLoadSystem sys;
  kxPlayerParam table;
  kxPlayerLoadParam lists;
  kxDuelManager duel;
};

// Every body a fighter wears and every companion's body draws the side's
// colour: the colour files the battle loading requests for a side (the
// fighter's colour hook, then its colour set) hold, once loaded and
// shifted, a colour texture of the body's model under the pattern that body
// draws in (the side's colour; colour + 10 for the first costume of the two
// fighters that number their colours from 10).
TEST_F(GeneratedCharaFiles, EveryBodyAndCompanionLoadsATextureForTheSidesColour) {
  NullTextures null;
  ASSERT_TRUE(null.made);
  struct Case {
    const char* kind;
    int32_t chara, costume;
    std::string model;
    int32_t patternOffset;
  };
  const Case cases[] = {
      {"main body", kSyntheticFighterId, 0, "1qel00", 0},
      {"costume", kSyntheticFighterId, 1, "1qel02", 0},
      {"costume", kSyntheticFighterId, 2, "1qel03", 0},
      {"costume", kWeaponFighterId, 1, "2quj11", 0},
      {"costume", kGlassesFighterId, 1, "2ziv02", 0},
      {"costume", kWindFighterId, 1, kWindFighterCostumeBody, 0},
      {"form", 13, 0, kFlyingFighterSecondModel, 0},
      {"mode body", kWindFighterId, 0, kWindFighterMode2Body, 0},
      {"style body", kVozFighterId, 0, kVozStyleModel, 0},
      {"style body", kQuyFighterId, 0, kQuyStyleBody, 0},
      {"Stand's form", kXejFighterId, 0, kXejDistortedBody, 0},
      {"colour + 10", kWekFighterId, 0, "6wek01", 10},
      {"colour + 10", kPppFighterId, 0, "7ppp01", 10},
      {"Stand", kStandFighterId, 0, std::string(kStandFighterStandCode) + "01", 0},
      {"Stand", kCloneFighterId, 0, std::string(kCloneStandCode) + "01", 0},
      {"clones' second body", kCloneFighterId, 0, kCloneBunshinModel, 0},
      {"team member", kTeamFighterId, 0, "1quo00", 0},
      {"team member", kTeamFighterId, 0, "1qut00", 0},
      {"team member", kWojFighterId, 0, std::string(kZevMemberCode) + "01", 0},
      {"horse", kQekFighterId, 0, std::string(kQekHorseCode) + "01", 0},
      {"horse", kYek7FighterId, 0, std::string(kYek7HorseCode) + "01", 0},
      {"form companion", kYek7FighterId, 0, std::string(kYek7ViqCode) + "02", 0},
      {"companion", kPppFighterId, 0, std::string(kPppCompanionCode) + "01", 0},
      {"horse", kPppFighterId, 0, std::string(kPppHorseCode) + "01", 0},
      {"boss's companion", kBossFighterId, 0, "0nbq01", 0},
  };
  zorxTextureManager* textures = zorxGetTextureManager();
  for (const Case& c : cases) {
    for (int32_t colour = 0; colour < 4; ++colour) {
      SCOPED_TRACE(std::string(c.kind) + " " + c.model + ", colour " + std::to_string(colour));
      duel.GetDuelParam().GetPlayerParam(0)->SetCpu(c.chara, 0, c.costume, colour);
      duel.GetDuelParam().GetPlayerParam(1)->SetCpu(kSyntheticFighterId, 0, 0, 0);
      kxCharaFileSet set;
      kxBattleLoadingCtrl::GetColourHook(c.chara)(&set, kSyntheticFighterId, c.costume, 0, colour, 0, 0);
      set.RequestCharaSet(c.chara, c.costume, colour, 0, false);
      std::vector<std::string> loaded;
      for (int32_t i = 0; i < set.GetGroupCount(15); ++i) {
        loaded.push_back(set.GetPath(15, i));
        ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(set.GetPath(15, i), false), nullptr) << set.GetPath(15, i);
      }
      set.ApplyColourShift();
      const uint32_t pattern = static_cast<uint32_t>(colour + c.patternOffset);
      bool drawn = false;
      for (const std::string& path : loaded) {
        const zokxTgbinDocument* document = kxGetLoadedDocument(path.c_str());
        for (int32_t n = 0; n < 14 && document != nullptr; ++n) {
          const std::string name = c.model + "col_#" + std::to_string(n);
          auto* texture = static_cast<zokxChunkTexture*>(document->FindChunk(&zokxChunkTypeTexture, name.c_str()));
          if (texture != nullptr)
            drawn = drawn || textures->FindAbsolute((texture->GetBaseId() & ~0xFFu) | pattern) != nullptr;
        }
      }
      EXPECT_TRUE(drawn) << "pattern " << pattern << " finds no texture in " << ::testing::PrintToString(loaded);
      for (const std::string& path : loaded) zokxTgbinDocManager::Get().Release(path.c_str());
    }
  }
}

TEST_F(CharaFiles, CpuFilesFollowTheMode) {
  const char* levels[] = {"VERYEASY", "EASY",     "DEFAULT",  "HARD",     "VERYHARD", "SPECIAL1",
                          "SPECIAL2", "SPECIAL3", "SPECIAL4", "SPECIAL5", "TEST",     "NONE"};
  Put("data/cpu/1cpu_cpu_cmn.tgbin", {0});
  for (const char* l : levels) Put(std::string("data/cpu/1cpu_cpu_p_") + l + ".tgbin", {0});
  struct Case {
    int32_t mode, level;
    int32_t files;
    const char* single;
  } const cases[] = {{10, 0, 13, nullptr},
                     {3, 0, 11, nullptr},
                     {1, 3, 2, "data/cpu/1cpu_cpu_p_HARD.tgbin"},
                     {1, 12, 2, "data/cpu/1cpu_cpu_p_VERYEASY.tgbin"}};
  for (const Case& c : cases) {
    duel.GetDuelParam().SetMode(c.mode);
    duel.GetDuelParam().GetPlayerParam(1)->SetCpuLevel(c.level);
    kxCharaFileSet set;
    set.RequestCpuFiles(10, 1);
    EXPECT_EQ(set.GetGroupCount(13), c.files) << c.mode;
    EXPECT_STREQ(set.GetPath(13, 0), "data/cpu/1cpu_cpu_cmn.tgbin");
    if (c.single != nullptr) {
      EXPECT_STREQ(set.GetPath(13, 1), c.single) << c.level;
    }
  }
}

// A computer side loads the common CPU file beside its own: the built-in
// rows (GUARD, JUMP, THROW and the rest) and the common action definitions
// that the duel's CPU set-up reads from it.
TEST_F(CharaFiles, ACpuSideRequestsTheCommonCpuFileFirst) {
  struct Case {
    const char* name;
    bool commonFileThere;
    int32_t files;
  } const cases[] = {{"no common file", false, 2}, {"common file there", true, 3}};  // the file stays once written
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.commonFileThere) Put("data/cpu/cmn_cpu.tgbin", {0});
    Put("data/cpu/1cpu_cpu_cmn.tgbin", {0});
    Put("data/cpu/1cpu_cpu_p_HARD.tgbin", {0});
    duel.GetDuelParam().SetMode(1);
    duel.GetDuelParam().GetPlayerParam(1)->SetCpuLevel(3);
    kxCharaFileSet set;
    set.RequestCpuFiles(10, 1);
    ASSERT_EQ(set.GetGroupCount(13), c.files);
    EXPECT_STREQ(set.GetPath(13, 0), c.commonFileThere ? "data/cpu/cmn_cpu.tgbin" : "data/cpu/1cpu_cpu_cmn.tgbin");
  }
}

}  // namespace
