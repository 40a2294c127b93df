// Writes the small data folder the game starts from: placeholder containers
// for every file the start-up waits on, the boot logo layout (a synthetic
// picture for each logo the boot scene shows), the loading icon and its
// caption in the common UI files with the reward windows' parts and their
// bonus icon, the message
// table of every language folder, the support-character table, the
// game's fonts baked from free TrueType fonts, the icon table and key caps of texts,
// the tables of one synthetic fighter (character codes, parameter row, load
// list, damage tables) and the CPU opponent's files (the common file and
// those of the synthetic fighter), packed into the launch archive (or loose
// with --loose), the post effects' gradient and normal textures, the
// cel-shading texture beside the archive, and the
// content information file, and the stages: the stage table with every
// stage on a flat arena, and the arena, the stage gimmicks' damage table
// and the gimmick files and banners of the two stages with a gimmick
// class; the seven common battle files
// (effects, common bodies, common motion sets, speaking lines, command
// list) and the synthetic fighter's model, motions and colour set; the
// battle HUD's layouts with the synthetic fighter's face and name; the
// pause menu's glossary and the synthetic fighter's command list.
//
//   qel_gamedata <folder> [--loose] [--loose-copy <loose folder>]
//                [--sound-files <sound folder>] [--body-files <body folder>]
//
// --loose-copy also writes the same folder loose under the loose folder
// (the files are made once for both).
// --sound-files also writes the generated sound files, each at its path
// under the sound folder, and the folder's index.txt naming them one a line
// in their order: the test programs read them there instead of synthesising
// every tone again in each process.
// --body-files writes the synthetic fighters' body, motion and table files
// (BuildSyntheticBodyFiles) the same way under the body folder, for the
// test programs to read (QEL_TEST_BODY_FILES) instead of writing them again.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "advscriptbuilder.h"
#include "battlecommonbuilder.h"
#include "syntheticfighterbuilder.h"
#include "battleoverlaybuilder.h"
#include "battleselectbuilder.h"
#include "battleresultparambuilder.h"
#include "netparambuilder.h"
#include "onlinerankingbuilder.h"
#include "onlinemissionparambuilder.h"
#include "bootlogobuilder.h"
#include "cardlistbuilder.h"
#include "charaselectbuilder.h"
#include "charviewerbuilder.h"
#include "gallerylayoutbuilder.h"
#include "galleryparambuilder.h"
#include "soundtestbuilder.h"
#include "cmnuibuilder.h"
#include "cmnwidgetbuilder.h"
#include "commandlistbuilder.h"
#include "cpudatabuilder.h"
#include "customizeparambuilder.h"
#include "bossstandfighterbuilder.h"
#include "fightertablebuilder.h"
#include "icontablebuilder.h"
#include "mainmodeparambuilder.h"
#include "namedrowtablebuilder.h"
#include "gamedatafolder.h"
#include "gamesoundbuilder.h"
#include "titlebuilder.h"
#include "posteffecttexturebuilder.h"
#include "rewardwindowbuilder.h"
#include "stagebuilder.h"
#include "stagegimmickbuilder.h"
#include "staffrollbuilder.h"
#include "supportcharaparambuilder.h"
#include "storydemobuilder.h"
#include "storyframebuilder.h"
#include "guidecharparambuilder.h"
#include "supportmenubuilder.h"
#include "tutoriallayoutbuilder.h"
#include "tutorialparambuilder.h"
#include "truetypefontbuilder.h"
#include "uifilebuilder.h"
#include "app/kxgamerootsequence.h"
#include "boot/kxscenebootlogo.h"
#include "ui/kxuibutton.h"

// Files the boot scenes load besides the start-up's own.
constexpr const char* kBootFiles[] = {
    "data/ui/boot/boot_logo.tgbin",  // the boot logo layout
};

// Writes `bytes` to `folder`/`path`, making its folders; false (and a line
// on stderr) when the file cannot be written whole.
static bool WriteFileAt(const std::filesystem::path& folder, const std::string& path,
                        const std::vector<uint8_t>& bytes) {
  const std::filesystem::path target = folder / path;
  std::error_code error;
  std::filesystem::create_directories(target.parent_path(), error);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The stream's last bytes reach the file only as it closes (a full disk
  // fails there).
  out.close();
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", target.string().c_str());
    return false;
  }
  return true;
}

// Writes each file at its path under `folder` and the folder's index.txt
// naming them one a line in their order (testsupport::ReadIndexedGameDataFiles
// reads them back).
static bool WriteIndexedFiles(const std::filesystem::path& folder,
                              const std::vector<testsupport::GameDataFile>& files) {
  std::string index;
  for (const testsupport::GameDataFile& file : files) {
    if (!WriteFileAt(folder, file.path, file.bytes)) return false;
    index += file.path + "\n";
  }
  return WriteFileAt(folder, "index.txt", std::vector<uint8_t>(index.begin(), index.end()));
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: %s <folder> [--loose] [--loose-copy <loose folder>] [--sound-files <sound folder>] "
                 "[--body-files <body folder>]\n",
                 argv[0]);
    return 2;
  }
  // The tool writes the fighters' files anew, never from an earlier run's.
  unsetenv("QEL_TEST_BODY_FILES");
  testsupport::GameDataOptions options;
  const char* soundFolder = nullptr;
  const char* bodyFolder = nullptr;
  const char* looseFolder = nullptr;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--loose") == 0) {
      options.archive = false;
    } else if (std::strcmp(argv[i], "--loose-copy") == 0 && i + 1 < argc) {
      looseFolder = argv[++i];
    } else if (std::strcmp(argv[i], "--sound-files") == 0 && i + 1 < argc) {
      soundFolder = argv[++i];
    } else if (std::strcmp(argv[i], "--body-files") == 0 && i + 1 < argc) {
      bodyFolder = argv[++i];
    } else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
  }
  std::vector<std::string> paths;
  for (int32_t i = 0; i < kxGameRootSequence::GetStartupFileCount(); ++i)
    paths.push_back(kxGameRootSequence::GetStartupFile(i));
  for (const char* path : kBootFiles) paths.push_back(path);
  // The boot logos: a texture for every node of the logo table.
  std::vector<std::string> logos;
  for (int32_t state = 0; state < kxSceneBootLogo::kStateCount; ++state)
    if (const kxSceneBootLogo::Logo* logo = kxSceneBootLogo::GetLogo(state)) logos.push_back(logo->node);
  options.extraFiles.push_back(testsupport::BuildBootLogoFile(logos));
  // The loading icon and its caption, the windows and the reward windows'
  // parts, and the reward window's bonus icon.
  for (testsupport::GameDataFile& file : testsupport::BuildCommonUiFiles())
    options.extraFiles.push_back(std::move(file));
  options.extraFiles.push_back(testsupport::BuildArcadeIconFile());
  // The common system-sound bank and the sound parameter file go into the
  // archive; the sound engine's configuration and the sound kit's, which
  // are read with a plain file read, lie beside it.
  std::vector<testsupport::GameDataFile> looseFiles;
  std::vector<testsupport::GameDataFile> soundFiles = testsupport::BuildGameSoundFiles();
  if (soundFolder != nullptr && !WriteIndexedFiles(soundFolder, soundFiles)) return 1;
  for (testsupport::GameDataFile& file : soundFiles) {
    // The kit's cue sheets are read the same way.
    const bool cueSheet = file.path.size() > 5 && file.path.compare(file.path.size() - 5, 5, ".qkcs") == 0;
    if (file.path == testsupport::kGameSoundConfigPath || file.path == testsupport::kGameSoundKitAcfPath || cueSheet) {
      looseFiles.push_back(std::move(file));
    } else {
      options.extraFiles.push_back(std::move(file));
    }
  }
  // The common menu's parts and colour backgrounds, and the guide's file.
  for (testsupport::GameDataFile& file : testsupport::BuildCmnMenuFiles())
    options.extraFiles.push_back(std::move(file));
  // The title screen, its call-character pictures and the opening movie.
  // The title calls any fighter of the roster and the team fighter's
  // members, so each has its picture.
  std::vector<std::string> callCodes;
  for (const auto* list : {&testsupport::SyntheticFighters(), &testsupport::SyntheticTeamMembers()})
    for (const testsupport::SyntheticFighterSpec& fighter : *list)
      if (std::find(callCodes.begin(), callCodes.end(), fighter.code) == callCodes.end())
        callCodes.push_back(fighter.code);
  for (testsupport::GameDataFile& file : testsupport::BuildTitleFiles(callCodes))
    options.extraFiles.push_back(std::move(file));
  // The option setting pages' parts are in the option menu's files
  // (BuildOptionMenuFiles, written with the menus).
  // The lists' scroll bar and the button icons of both tables.
  std::vector<std::string> stillButtons, animatedButtons;
  for (int32_t kind = 0; kind < kxUiButton::kKindCount; ++kind) {
    const char* still = kxUiButton::GetStillName(kind);
    const char* animated = kxUiButton::GetAnimatedName(kind);
    stillButtons.push_back(still != nullptr ? still : "");
    animatedButtons.push_back(animated != nullptr ? animated : "");
  }
  for (testsupport::GameDataFile& file : testsupport::BuildCommonWidgetFiles(stillButtons, animatedButtons))
    options.extraFiles.push_back(std::move(file));
  // The support-character table of the start-up: a row for each synthetic
  // support character.
  options.extraFiles.push_back(testsupport::BuildSupportCharaParamFile(testsupport::SyntheticSupportCodes()));
  // The glossary of the pause menu's term list (resident from the start-up).
  options.extraFiles.push_back(testsupport::BuildTermListFile());
  // The battle result parameters: grade thresholds, points and gold.
  options.extraFiles.push_back(
      {testsupport::BattleResultParamBuilder::kPath, testsupport::BattleResultParamBuilder::Synthetic().Container()});
  // The online tables: the points of a rated match and the 30 ranks.
  options.extraFiles.push_back(
      {testsupport::NetResultParamBuilder::kPath, testsupport::NetResultParamBuilder::Synthetic().Container()});
  options.extraFiles.push_back(
      {testsupport::NetRankParamBuilder::kPath, testsupport::NetRankParamBuilder::Synthetic().Container()});
  // The online missions: 12 weekly campaigns of five missions.
  options.extraFiles.push_back(
      {testsupport::OnlineMissionParamBuilder::kPath, testsupport::OnlineMissionParamBuilder::Synthetic().Container()});
  // The main mode's panel boards, cumulative rewards and mission table.
  for (testsupport::GameDataFile& file : testsupport::BuildMainModeParamFiles())
    options.extraFiles.push_back(std::move(file));
  // The tutorial pages of the battle's welcome and the main mode.
  options.extraFiles.push_back(
      {testsupport::TutorialParamBuilder::kPath, testsupport::TutorialParamBuilder::Synthetic().Container()});
  // The guide character's entries for the main mode's and the story's
  // guide keys.
  options.extraFiles.push_back({testsupport::GuideCharParamBuilder::kPath, testsupport::GameGuideTable().Container()});
  // The support window's layouts, texts and pictures, and the support-item
  // table.
  for (const testsupport::GameDataFile& file : testsupport::BuildSupportMenuFiles())
    for (const std::string& path : testsupport::ExpandGameDataPath(file.path))
      options.extraFiles.push_back({path, file.bytes});
  // The online rankings screen's layouts and texts.
  for (const testsupport::GameDataFile& file : testsupport::BuildOnlineRankingFiles())
    for (const std::string& path : testsupport::ExpandGameDataPath(file.path))
      options.extraFiles.push_back({path, file.bytes});
  // The story frame's title texts in every language folder.
  {
    const testsupport::GameDataFile story = testsupport::BuildStoryTextFile();
    for (const std::string& path : testsupport::ExpandGameDataPath(story.path))
      options.extraFiles.push_back({path, story.bytes});
  }
  // The story demo's and prologue's prize pictures in every language folder,
  // and the story battle's loading picture.
  for (const testsupport::GameDataFile& file : testsupport::BuildStoryDemoFiles())
    for (const std::string& path : testsupport::ExpandGameDataPath(file.path))
      options.extraFiles.push_back({path, file.bytes});
  // The tutorial window's frame, its page layout, pictures and indicators.
  for (testsupport::GameDataFile& file : testsupport::BuildTutorialLayoutFiles())
    options.extraFiles.push_back(std::move(file));
  // The player titles, custom cards and customisation defaults.
  for (testsupport::GameDataFile& file : testsupport::BuildCustomizeParamFiles())
    options.extraFiles.push_back(std::move(file));
  // The card shop's medal pictures.
  for (testsupport::GameDataFile& file : testsupport::BuildCardListFiles())
    options.extraFiles.push_back(std::move(file));
  // The gallery's dictionary, art, model viewer and sound test tables.
  for (testsupport::GameDataFile& file : testsupport::BuildGalleryParamFiles())
    options.extraFiles.push_back(std::move(file));
  // The character viewer's second costume body, colour files and animations.
  for (testsupport::GameDataFile& file : testsupport::BuildCharViewerFiles())
    options.extraFiles.push_back(std::move(file));
  // The staff roll's credits in every region and language, and its movie.
  for (testsupport::GameDataFile& file : testsupport::BuildStaffRollFiles())
    options.extraFiles.push_back(std::move(file));
  // The sound test's layouts, its notes and its text plates in every
  // language folder.
  for (const testsupport::GameDataFile& file : testsupport::BuildSoundTestFiles())
    for (const std::string& path : testsupport::ExpandGameDataPath(file.path))
      options.extraFiles.push_back({path, file.bytes});
  // The gallery's art pictures, thumbnails and full images.
  for (testsupport::GameDataFile& file : testsupport::BuildGalleryArtFiles(
           {std::begin(testsupport::kGalleryArtNames), std::end(testsupport::kGalleryArtNames)}))
    options.extraFiles.push_back(std::move(file));
  // The player setting's preview colours and the arcade mode's CPU levels,
  // grade thresholds and rewards.
  for (testsupport::GameDataFile& file : testsupport::BuildModeParamFiles())
    options.extraFiles.push_back(std::move(file));
  // The synthetic fighter's tables.
  for (testsupport::GameDataFile& file : testsupport::BuildFighterTableFiles())
    options.extraFiles.push_back(std::move(file));
  // The character select's layouts, faces, bust-ups and name plates.
  for (testsupport::GameDataFile& file : testsupport::BuildCharaSelectFiles(testsupport::CharaSelectFighterCodes()))
    options.extraFiles.push_back(std::move(file));
  // The CPU opponent's common file and the synthetic fighter's CPU files.
  const testsupport::CpuDataFile cpuCommon = testsupport::BuildCpuCommonFile();
  options.extraFiles.push_back({cpuCommon.path, cpuCommon.bytes});
  for (const testsupport::SyntheticFighterSpec& fighter : testsupport::SyntheticFighters())
    for (const testsupport::CpuDataFile& file : testsupport::BuildSyntheticCpuFiles(fighter.code))
      options.extraFiles.push_back({file.path, file.bytes});
  // The game's common and full fonts of every language code, baked from
  // DejaVu Sans ("cmn") and Droid Sans Fallback (the CJK codes).
  for (testsupport::GameDataFile& file : testsupport::BuildGameFontFiles())
    options.extraFiles.push_back(std::move(file));
  // The icon table of texts (arrows, action and button icons) and the key
  // caps of key icons.
  for (testsupport::GameDataFile& file : testsupport::BuildGameIconFiles())
    options.extraFiles.push_back(std::move(file));
  for (testsupport::GameDataFile& file : testsupport::BuildKeyIconFiles())
    options.extraFiles.push_back(std::move(file));
  // The post effects' gradient and normal textures.
  for (testsupport::GameDataFile& file : testsupport::BuildPostEffectTextureFiles())
    options.extraFiles.push_back(std::move(file));
  // The cel-shading texture plain sprites (the fade's plate, shades) draw
  // from: the engine loads it as it starts, before the archive is bound.
  looseFiles.push_back(testsupport::BuildCelShadeTextureFile());
  // The stage table and the flat arena every stage key is placed on.
  for (testsupport::GameDataFile& file : testsupport::BuildArenaStageFiles())
    options.extraFiles.push_back(std::move(file));
  // The adventure parameter file (the demo list "adv_test"), the script
  // container of story part 1 and the cutscene's files, those of the title
  // card's texts in every language folder.
  for (const testsupport::GameDataFile& file : testsupport::BuildAdventureScriptFiles())
    for (const std::string& path : testsupport::ExpandGameDataPath(file.path))
      options.extraFiles.push_back({path, file.bytes});
  // The gimmick damage table, the two gimmick stages' gimmick files and
  // their banner layouts.
  for (testsupport::GameDataFile& file : testsupport::BuildStageGimmickFiles())
    options.extraFiles.push_back(std::move(file));
  // The seven common files every battle loads with the HUD's layouts, and
  // the synthetic fighter's model, motions, colour set, face and name.
  std::vector<testsupport::GameDataFile> battle =
      testsupport::BuildBattleCommonFiles(testsupport::SyntheticSpeakingLines());
  std::string fighterError;
  std::vector<testsupport::GameDataFile> fighter = testsupport::BuildSyntheticFighterFiles(&fighterError);
  if (fighter.empty()) {
    std::fprintf(stderr, "the synthetic fighter cannot be built:\n%s", fighterError.c_str());
    return 1;
  }
  for (testsupport::GameDataFile& file : fighter) battle.push_back(std::move(file));
  if (bodyFolder != nullptr && !WriteIndexedFiles(bodyFolder, testsupport::BuildSyntheticBodyFiles(nullptr))) return 1;
  // The battle result window's layouts.
  for (testsupport::GameDataFile& file : testsupport::BuildBattleResultFiles()) battle.push_back(std::move(file));
  // The glossary's pictures.
  for (testsupport::GameDataFile& file : testsupport::BuildTermPictureFiles()) battle.push_back(std::move(file));
  // The battle select flow's layouts and texts.
  for (testsupport::GameDataFile& file : testsupport::BuildBattleSelectFiles()) battle.push_back(std::move(file));
  // Until the character select picks fighters, the offline battle menu's
  // reset duel brings the character table's row 0 ("dummy") to the versus
  // screen: its pictures too.
  std::vector<std::string> loadingCodes = testsupport::CharaSelectFighterCodes();
  loadingCodes.push_back("dummy");
  for (testsupport::GameDataFile& file : testsupport::BuildBattleLoadingFiles(loadingCodes))
    battle.push_back(std::move(file));
  // The HUD's files name language and platform folders: one copy in each.
  for (const testsupport::GameDataFile& file : battle)
    for (const std::string& path : testsupport::ExpandGameDataPath(file.path))
      options.extraFiles.push_back({path, file.bytes});
  if (!testsupport::WriteGameDataFolder(argv[1], paths, options)) {
    std::fprintf(stderr, "cannot write the data folder %s\n", argv[1]);
    return 1;
  }
  for (const testsupport::GameDataFile& file : looseFiles)
    if (!WriteFileAt(argv[1], file.path, file.bytes)) return 1;
  if (looseFolder != nullptr) {
    options.archive = false;
    if (!testsupport::WriteGameDataFolder(looseFolder, paths, options)) {
      std::fprintf(stderr, "cannot write the data folder %s\n", looseFolder);
      return 1;
    }
    for (const testsupport::GameDataFile& file : looseFiles)
      if (!WriteFileAt(looseFolder, file.path, file.bytes)) return 1;
  }
  // A part named as lettering that the word table does not know stays a
  // bar without words on its screen.
  for (const std::string& part : testsupport::UnknownLetteringPartsSoFar())
    std::fprintf(stderr, "qel_gamedata: the lettering part %s has no words (tools/content/wordtable.cpp)\n",
                 part.c_str());
  return 0;
}
