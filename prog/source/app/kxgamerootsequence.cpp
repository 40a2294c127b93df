#include "app/kxgamerootsequence.h"

#include <cstdio>
#include <cstring>

#include "file/zokxcrifsmanager.h"
#include "file/zokxfileaccess.h"
#include "gameservice/gameservice.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxscreeninputmanager.h"
#include "memory/zokxmemory.h"
#include "os/os.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "std/zokxreplacepathmanager.h"
#include "app/kxapplication.h"
#include "cmn/kxgame.h"
#include "system/ui/cmn/kxuiloading.h"
#include "database/kxplayerparam.h"
#include "sys/kxgameservicehooks.h"
#include "window/messagebox.h"
#include "zokxsystem.h"

namespace {

constexpr const char* kSystemErrorTitle = "SYSTEM ERROR";
constexpr const char* kBattleDataErrorText = "Failed to load the battle data.";
// The file is named as the file system sees it (path tokens replaced).
constexpr const char* kFileLoadErrorFormat = "Failed to load the file \"%s\".";
constexpr int32_t kResidentHeapId = 0;

struct ArchiveRow {
  const char* path;
  int32_t bindById;
};
constexpr ArchiveRow kLaunchArchives[] = {
    {"sim:data/launch/data.cpk", 1},  {"sim:data/launch/stage.cpk", 1}, {"sim:data/launch/platform.cpk", 1},
    {"sim:data/launch/sound.cpk", 0}, {"sim:data/launch/adx2.cpk", 0},  {"sim:data/launch/movie.cpk", 0},
};
constexpr ArchiveRow kLanguageArchives[] = {
    {"sim:data/launch/LANG/data.cpk", 1},
    {"sim:data/launch/LANG/platform.cpk", 1},
};

struct PatchRow {
  const char* path;
  int32_t bindById;
  int32_t version;
};
constexpr PatchRow kPatchArchives[] = {
    {nullptr, 0, 100},
    {"disc:data/patch/patch110.cpk", 1, 110},
    {"disc:data/patch/patch120.cpk", 1, 120},
    {"disc:data/patch/patch130.cpk", 1, 130},
    {"disc:data/patch/patch140.cpk", 1, 140},
    {"disc:data/patch/patch150.cpk", 1, 150},
    {"disc:data/patch/patch160.cpk", 1, 160},
    {"disc:data/patch/patch170.cpk", 1, 170},
    {"disc:data/patch/patch200.cpk", 1, 200},
    {"disc:data/patch/patch210.cpk", 1, 210},
    {"disc:data/patch/patch220.cpk", 1, 220},
    {"disc:data/patch/patch230.cpk", 1, 230},
};
constexpr PatchRow kMusicArchive = {"disc:data/patch/bgm.cpk", 0, 9999};

struct PatchFolderRow {
  const char* suffix;
  int32_t version;
};
constexpr PatchFolderRow kPatchFolders[] = {
    {"", 100},
    {"/data/_patch/1.10", 110},
    {"/data/_patch/1.20", 120},
    {"/data/_patch/1.30", 130},
    {"/data/_patch/1.40", 140},
    {"/data/_patch/1.50", 150},
    {"/data/_patch/1.60", 160},
    {"/data/_patch/1.70", 170},
    {"/data/_patch/2.00", 200},
    {"/data/_patch/2.10", 210},
    {"/data/_patch/2.20", 220},
    {"/data/_patch/2.30", 230},
};
// The current folder: a dot and one backslash.
constexpr const char* kCurrentFolder = ".\\";

constexpr const char* kCommonUiFiles[] = {
    "data/ui/cmn/cmn.tgbin",
    "data/ui/cmn/LANG/cmn_txt.tgbin",
    "data/ui/cmn/cmn.tgbin",  // a second reference to the same file
    "data/ui/cmn/LANG/cmn_button_txt.tgbin",
    "data/ui/font/_SPEC/tggame_cmn_%LANG_FONT%.tgbin",
    "data/ui/font/WIN64/tggame_all_%LANG_FONT%.tgbin",
    "data/ui/font/iconfontParam.bin.tgbin",
};

constexpr const char* kModeParamFiles[] = {
    "data/param/main_mode/MainModeParam.bin.tgbin",    "data/param/main_mode/CumulativeRewardParam.bin.tgbin",
    "data/param/main_mode/StoryParam.bin.tgbin",       "data/param/customize/CustomCardParam.bin.tgbin",
    "data/param/customize/PlayerTitleParam.bin.tgbin", "data/param/customize/CustomizeDefaultParam.bin.tgbin",
    "data/param/gallery/SoundTestParam.bin.tgbin",     "data/param/gallery/CharViewerParam.bin.tgbin",
    "data/param/gallery/DictionaryParam.bin.tgbin",    "data/param/gallery/GalleryArtParam.bin.tgbin",
    "data/param/battle/BattleResultParam.bin.tgbin",   "data/param/NetRankParam.bin.tgbin",
    "data/param/battle/PlayerColorParam.bin.tgbin",    "data/param/arcade/ArcadeResultParam.bin.tgbin",
    "data/param/arcade/ArcadeRewardParam.bin.tgbin",   "data/param/arcade/ArcadeCpuParam.bin.tgbin",
    "data/param/online/OnlineMissionParam.bin.tgbin",  "data/param/battle/TermListParam.bin.tgbin",
};

constexpr const char* kCommonUiFiles2[] = {
    "data/ui/cmn/PLAT/cmn_button00.tgbin", "data/ui/cmn/cmn_button01.tgbin", "data/ui/cmn/PLAT/cmn_button02.tgbin",
    "data/ui/cmn/cmn_menu.tgbin",          "data/ui/guide/guide.tgbin",      "data/ui/cmn/PLAT/cmn_key.tgbin",
};

constexpr const char* kCommonDataFiles[] = {
    "data/spc/characode.bin.tgbin",
    "data/stage/_SPEC/StageInfo.bin.tgbin",
    "data/param/SupportItemParam.bin.tgbin",
    "data/param/main_mode/DuelSettingParam.bin.tgbin",
    "data/param/GuideCharParam.bin.tgbin",
    "data/spc/stringTable.tgbin",
    // Read by the resident-data step with the guide's table, after the mode
    // tables' files have been let go.
    "data/param/TutorialParam.bin.tgbin",
};

constexpr const char* kPointerAreasPath = "sim:data/ui/collision/info.tgbin";

bool DefaultSetPriority(uint32_t bindId, int32_t priority) {
  return zokxCriFsManager::SetBindPriority(bindId, priority);
}
bool DefaultBindDirectory(const char* path, int32_t priority) {
  return zokxCriFsManager::BindDirectory(path, priority);
}

const kxArchiveMountOps kDefaultMountOps = {
    &zokxCriFsManager::BindCpk, &zokxCriFsManager::BindCpkWithId,    &DefaultBindDirectory,
    &DefaultSetPriority,        &zokxCriFsManager::AreBindsComplete, &zokxCriFsManager::GetFailedArchive,
};
const kxArchiveMountOps* g_mountOps = &kDefaultMountOps;
kxArchiveMountOps g_installedOps;

bool g_startupFailed = false;

void ReportWithMessageBox(const char* text) { platform::window::ShowSystemMessageBox(kSystemErrorTitle, text); }
kxGameRootSequence::ErrorReporter g_reporter = &ReportWithMessageBox;

// One archive: by id when both the row and the application allow it; a
// binding that was made gets its priority. A failed bind is skipped.
bool BindArchive(const char* path, int32_t rowById, int32_t appById, int32_t priority, const kxArchiveMountOps& ops) {
  uint32_t bindId = 0;
  const bool bound = rowById != 0 && appById != 0 ? ops.bindCpkWithId(path, &bindId) : ops.bindCpk(path, &bindId);
  if (bound && bindId != 0) ops.setPriority(bindId, priority);
  return bound;
}

// The launch pack that holds the game's data was not bound: a start-up file
// that is not there loose either is missing because the pack is.
bool g_launchPackMissing = false;

const kxGameServiceHooks& Hooks() { return kxGetGameServiceHooks(); }

kxGameRootSequence* Self(kxStateTableTask* task) { return static_cast<kxGameRootSequence*>(task); }

// An archive path as the data folder holds it: "sim:data/launch/data.cpk"
// is "data/launch/data.cpk".
const char* WithoutDevice(const char* path) {
  const char* colon = path != nullptr ? std::strchr(path, ':') : nullptr;
  return colon != nullptr ? colon + 1 : path;
}

}  // namespace

const kxStateTableTask::State kxGameRootSequence::kTable[] = {
    {"BindCpk", &EnterBindCpk, &UpdateBindCpk, nullptr, nullptr},
    {"LoadCmnUi", &EnterLoadCmnUi, &UpdateLoadCmnUi, nullptr, nullptr},
    {"LoadCmn", &EnterLoadCmn, &UpdateLoadCmn, nullptr, nullptr},
    {"CheckSaveData", nullptr, &UpdateCheckSaveData, nullptr, nullptr},
    {"SetupCmn", nullptr, &UpdateSetupCmn, nullptr, nullptr},
    {"SetupDLC", nullptr, &UpdateSetupDLC, nullptr, nullptr},
    {"SetupBattle", nullptr, &UpdateSetupBattle, nullptr, nullptr},
    {"Boot", nullptr, &UpdateBoot, nullptr, nullptr},
    {"Exec", nullptr, nullptr, nullptr, nullptr},
};

kxGameRootSequence::kxGameRootSequence() : kxStateTableTask(kTable, kStateCount) {
  static_assert(sizeof(kTable) / sizeof(kTable[0]) == kStateCount);
}

kxGameRootSequence::~kxGameRootSequence() = default;

const kxArchiveMountOps& kxGameRootSequence::GetDefaultMountOps() { return kDefaultMountOps; }

void kxGameRootSequence::SetMountOps(const kxArchiveMountOps* ops) {
  if (ops == nullptr) {
    g_mountOps = &kDefaultMountOps;
    return;
  }
  g_installedOps = *ops;
  g_mountOps = &g_installedOps;
}

bool kxGameRootSequence::HasStartupFailed() { return g_startupFailed; }
void kxGameRootSequence::ClearStartupFailure() { g_startupFailed = false; }
void kxGameRootSequence::SetErrorReporter(ErrorReporter reporter) {
  g_reporter = reporter != nullptr ? reporter : &ReportWithMessageBox;
}

void kxGameRootSequence::MountArchives(int32_t readCpk, int32_t bindCpkWithId, const kxArchiveMountOps& ops) {
  if (readCpk != 1) {
    ops.bindDirectory(kCurrentFolder, 0);
    for (const PatchFolderRow& row : kPatchFolders) {
      if (row.version == 100 || row.version > GetGameVersion()) continue;
      char folder[256];
      std::snprintf(folder, sizeof folder, "%s%s", kCurrentFolder, row.suffix);
      ops.bindDirectory(folder, row.version);
    }
    return;
  }
  g_launchPackMissing = false;
  for (const ArchiveRow& row : kLaunchArchives) {
    const bool bound = BindArchive(row.path, row.bindById, bindCpkWithId, 0, ops);
    if (&row == &kLaunchArchives[0]) g_launchPackMissing = !bound;
  }
  for (const ArchiveRow& row : kLanguageArchives) {
    char replaced[256];
    const char* path = row.path;
    if (zokxReplacePathManager* paths = zokxReplacePathManager::Get()) {
      // A replaced path that does not fit is skipped like a failed bind.
      if (!paths->Apply(row.path, replaced, sizeof replaced)) continue;
      path = replaced;
    }
    BindArchive(path, row.bindById, bindCpkWithId, 0, ops);
  }
  for (const PatchRow& row : kPatchArchives) {
    if (row.version == 100 || row.version > GetGameVersion() || row.path == nullptr) continue;
    BindArchive(row.path, row.bindById, bindCpkWithId, row.version, ops);
  }
  BindArchive(kMusicArchive.path, kMusicArchive.bindById, bindCpkWithId, kMusicArchive.version, ops);
}

void kxGameRootSequence::GetMessageTable(int32_t version, char* path, size_t pathSize, char* name, size_t nameSize) {
  if (version == 100 || version >= 200) {
    std::snprintf(path, pathSize, "%s", "data/message/PLAT/LANG/messageInfo.bin.tgbin");
    std::snprintf(name, nameSize, "%s", "messageInfo");
  } else {
    std::snprintf(path, pathSize, "data/message/PLAT/LANG/message_DLC%d.bin.tgbin", version);
    std::snprintf(name, nameSize, "message_DLC%d", version);
  }
}

namespace {

struct FileGroup {
  const char* const* paths;
  int32_t count;
};
template <size_t N>
constexpr FileGroup Group(const char* const (&paths)[N]) {
  return {paths, static_cast<int32_t>(N)};
}
constexpr const char* kMessageTableFile[] = {"data/message/PLAT/LANG/messageInfo.bin.tgbin"};
constexpr const char* kPointerAreasFile[] = {kPointerAreasPath};
constexpr FileGroup kStartupFiles[] = {
    Group(kCommonUiFiles),   Group(kModeParamFiles),   Group(kCommonUiFiles2),
    Group(kCommonDataFiles), Group(kMessageTableFile), Group(kPointerAreasFile),
};

}  // namespace

int32_t kxGameRootSequence::GetStartupFileCount() {
  int32_t count = 0;
  for (const FileGroup& group : kStartupFiles) count += group.count;
  return count;
}

const char* kxGameRootSequence::GetStartupFile(int32_t index) {
  if (index < 0) return nullptr;
  for (const FileGroup& group : kStartupFiles) {
    if (index < group.count) return group.paths[index];
    index -= group.count;
  }
  return nullptr;
}

void kxGameRootSequence::Begin() {
  const zokxSystem* system = zokxSystem::Get();
  kxGame::ChooseLanguage(system != nullptr ? system->GetRegion() : 0, platform::gameservice::GetCurrentGameLanguage());
  kxGame::Initialize();
  if (Hooks().createNetManager != nullptr) Hooks().createNetManager();
}

// ---- "BindCpk"

void kxGameRootSequence::EnterBindCpk(kxStateTableTask* /*self*/) {
  if (!zokxCriFsManager::Exists()) return;
  const kxAppInitParam& init = GetApplication().initParam;
  MountArchives(init.readCpk, init.bindCpkWithId, *g_mountOps);
}

void kxGameRootSequence::UpdateBindCpk(kxStateTableTask* self) {
  if (!zokxCriFsManager::Exists() || !g_mountOps->areBindsComplete()) return;
  // A damaged archive is named itself, before any file is looked for in it.
  if (g_mountOps->failedArchive != nullptr && Self(self)->FailOnFailedLoad(WithoutDevice(g_mountOps->failedArchive())))
    return;
  if (Hooks().registerSoundConfig != nullptr) Hooks().registerSoundConfig();
  self->RequestState(kLoadCmnUi);
}

// ---- "LoadCmnUi"

void kxGameRootSequence::EnterLoadCmnUi(kxStateTableTask* self) {
  kxGameRootSequence* s = Self(self);
  s->uiFiles_.PreparePool(200);
  for (const char* path : kCommonUiFiles) s->uiFiles_.AddFile(path);
}

void kxGameRootSequence::UpdateLoadCmnUi(kxStateTableTask* self) {
  kxGameRootSequence* s = Self(self);
  if (s->FailOnFailedLoad(s->uiFiles_.GetFailedPath())) return;
  if (!s->uiFiles_.IsLoaded()) return;
  s->RegisterFrameTasks2();
  // The loading icon is made hidden here; the boot scene's start shows it.
  if (kxUiLoading* loading = kxGame::Get().owned.loading) loading->Show();
  s->RequestState(kLoadCmn);
}

// ---- "LoadCmn"

void kxGameRootSequence::EnterLoadCmn(kxStateTableTask* self) {
  kxGameRootSequence* s = Self(self);
  for (const char* path : kModeParamFiles) s->modeFiles_.AddInCurrentHeap(path);
  for (const char* path : kCommonUiFiles2) s->uiFiles_.AddFile(path);
  GetMessageTable(GetGameVersion(), s->messageTablePath_, sizeof s->messageTablePath_, s->messageTableName_,
                  sizeof s->messageTableName_);
  {
    zokxScopedHeapId heap(kResidentHeapId);
    for (const char* path : kCommonDataFiles) s->commonFiles_.AddInCurrentHeap(path);
    s->messageTableListed_ = zokxFileExists(s->messageTablePath_);
    if (s->messageTableListed_) s->commonFiles_.AddInCurrentHeap(s->messageTablePath_);
  }
  if (Hooks().loadSoundSet != nullptr) Hooks().loadSoundSet(0, -1, -1);
  if (Hooks().createSpeakingLineManager != nullptr) Hooks().createSpeakingLineManager();
}

void kxGameRootSequence::UpdateLoadCmn(kxStateTableTask* self) {
  kxGameRootSequence* s = Self(self);
  if (s->FailOnFailedLoad(s->commonFiles_.GetFailedPath())) return;
  if (s->FailOnFailedLoad(s->uiFiles_.GetFailedPath())) return;
  if (s->commonFiles_.IsLoaded()) s->RequestState(kCheckSaveData);
}

// ---- "CheckSaveData"

void kxGameRootSequence::UpdateCheckSaveData(kxStateTableTask* self) { self->RequestState(kSetupCmn); }

// ---- "SetupCmn"

void kxGameRootSequence::UpdateSetupCmn(kxStateTableTask* self) {
  kxGameRootSequence* s = Self(self);
  const kxGameServiceHooks& hooks = Hooks();
  if (!s->commonFiles_.IsLoaded()) return;
  if (hooks.isSoundLoadIdle != nullptr && !hooks.isSoundLoadIdle()) return;
  if (hooks.loadCommonSoundBank != nullptr) hooks.loadCommonSoundBank();
  if (hooks.setupFontTables != nullptr) hooks.setupFontTables();
  if (s->messageTableListed_ && hooks.registerMessageTable != nullptr)
    hooks.registerMessageTable(s->messageTablePath_, s->messageTableName_);
  if (kxScreenInputManager* pointer = kxFramework::Get().screenInput) pointer->LoadAreasFromTgbin(kPointerAreasPath, 1);
  const int32_t failure = hooks.requestBattleData != nullptr ? hooks.requestBattleData() : 0;
  if (failure != 0) {
    if (hooks.releaseBattleData != nullptr) hooks.releaseBattleData(failure);
    s->FailStartup(kBattleDataErrorText);
    return;
  }
  if (hooks.setPresenceTexts != nullptr) hooks.setPresenceTexts();
  s->RequestState(kSetupDLC);
}

// A start-up file or the battle data cannot load: waiting would wait for
// ever, and starting the game root again would fail the same way, with
// nothing on the screen. Say so and quit; the root scene does not start the
// game root again, and the process ends with its start-up failure code.
void kxGameRootSequence::FailStartup(const char* text) {
  if (g_startupFailed) return;  // shown once; the quit is on its way
  g_startupFailed = true;
  g_reporter(text);
  kxFramework& fw = kxFramework::Get();
  if (fw.sceneManager != nullptr) fw.sceneManager->ScenePop();
  kxFramework::OnSystemEvent(kxFramework::kEventQuit, 0, &fw);
}

namespace {

// The failure text of a file, named as the player finds it in the data
// folder.
void FormatFailedFile(const char* failedPath, char* text, size_t size) {
  char replaced[256];
  const char* shown = failedPath;
  if (zokxReplacePathManager* paths = zokxReplacePathManager::Get())
    if (paths->Apply(failedPath, replaced, sizeof replaced)) shown = replaced;
  // Without the launch pack a file that is not there loose is the pack's:
  // the player is told which file to put back.
  if (g_launchPackMissing && !zokxFileExists(failedPath)) shown = WithoutDevice(kLaunchArchives[0].path);
  std::snprintf(text, size, kFileLoadErrorFormat, shown);
}

}  // namespace

void kxGameRootSequence::FormatFailedFileText(const char* failedPath, char* text, size_t size) {
  FormatFailedFile(failedPath, text, size);
}

void kxGameRootSequence::ReportFailedFile(const char* failedPath) {
  if (failedPath == nullptr) return;
  char text[320];
  FormatFailedFile(failedPath, text, sizeof text);
  g_reporter(text);
}

bool kxGameRootSequence::FailOnFailedLoad(const char* failedPath) {
  if (failedPath == nullptr) return false;
  char text[320];
  FormatFailedFile(failedPath, text, sizeof text);
  FailStartup(text);
  return true;
}

// ---- "SetupDLC"

void kxGameRootSequence::UpdateSetupDLC(kxStateTableTask* self) {
  kxGameRootSequence* s = Self(self);
  if (s->FailOnFailedLoad(s->modeFiles_.GetFailedPath())) return;
  if (!s->modeFiles_.IsLoaded()) return;
  if (Hooks().setupModeParams != nullptr) Hooks().setupModeParams();
  if (Hooks().netStartupStep != nullptr) Hooks().netStartupStep();
  s->modeFiles_.Clear();
  s->RequestState(kSetupBattle);
}

// ---- "SetupBattle"

void kxGameRootSequence::UpdateSetupBattle(kxStateTableTask* self) {
  kxGameRootSequence* s = Self(self);
  if (s->battleSetupDone_ == 0) {
    // A document that failed counts as arrived: whether all arrived is asked
    // first, so that a file which fails on the loader thread between the two
    // questions is still named rather than set up as an empty table.
    const bool arrived = Hooks().areBattleDataLoaded == nullptr || Hooks().areBattleDataLoaded();
    if (Hooks().battleDataFailedPath != nullptr && s->FailOnFailedLoad(Hooks().battleDataFailedPath())) return;
    if (!arrived) return;
    if (Hooks().setupBattleData != nullptr) Hooks().setupBattleData();
    s->battleSetupDone_ = 1;
  }
  s->RequestState(kBoot);
}

// ---- "Boot"

void kxGameRootSequence::UpdateBoot(kxStateTableTask* self) {
  kxGameRootSequence* s = Self(self);
  if (s->bootSkip_ == 1) {
    s->RequestState(kExec);
    return;
  }
  s->RegisterFrameTasks();
  if (Hooks().resetSaveRecord != nullptr) Hooks().resetSaveRecord();
  s->nextSceneId_ = kBootSceneId;
  kxFramework::Get().applicationSceneId = kBootSceneId;
  s->RequestState(kExec);
  kxGame::ShowLoadingIcon();
}

// ---- shutdown

void kxGameRootSequence::End() {
  const kxGameServiceHooks& hooks = Hooks();
  if (hooks.terminateBattleData != nullptr) hooks.terminateBattleData();
  if (hooks.releaseSoundModeData != nullptr) hooks.releaseSoundModeData();
  if (hooks.destroySpeakingLineManager != nullptr) hooks.destroySpeakingLineManager();
  if (kxUiLoading* loading = kxGame::Get().owned.loading) loading->Release();
  if (hooks.unloadMessageTables != nullptr) hooks.unloadMessageTables();
  if (hooks.releaseFonts != nullptr) hooks.releaseFonts();
  if (hooks.destroyNetManager != nullptr) hooks.destroyNetManager();
  kxGame::Terminate();
  commonFiles_.Clear();
  modeFiles_.Clear();
  uiFiles_.ReleaseAll();
  DeleteTasks();
  if (hooks.unregisterSoundConfig != nullptr) hooks.unregisterSoundConfig();
  if (hooks.resetSoundTables != nullptr) hooks.resetSoundTables();
  if (zokxSystem::Get() != nullptr) {
    while (!zokxTgbinDocManager::Get().AreLoadsFinished()) os::Sleep(1);
  }
  zokxCriFsManager::UnbindAll();
  if (hooks.unloadMessageTables != nullptr) hooks.unloadMessageTables();
}
