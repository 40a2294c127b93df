#include "cmn/kxgame.h"

#include "adventure/system/kxadvmanager.h"
#include "adventure/system/kxadvscriptparam.h"
#include "demo/camera/kxdemocamerastate.h"
#include "demo/camera/kxdemocamera.h"
#include "demo/chara/kxdemoanmstate.h"
#include "demo/chara/kxdemocharastate.h"
#include "demo/system/kxdemoctrl.h"
#include "sys/kxcameraoperatordisp.h"
#include "sys/kxconfigini.h"
#include "app/kxgamerootsequence.h"
#include "effects/zokxlayerpassops.h"
#include "effects/zokxrendertexture.h"
#include "render/zokxframebuffersampling.h"
#include "demo/effect/kxdemoeffectlist.h"
#include "demo/effect/kxdemofcveffectstate.h"
#include "demo/system/kxdemoscripthost.h"
#include "demo/clump/kxdemouikinds.h"
#include "demo/effect/kxdemoeffectkinds.h"
#include "demo/scene/kxdemoscenekinds.h"
#include "demo/system/kxdemosound.h"
#include "mode/story/kxscenestorygrandopening.h"
#include "staffroll/kxscenestaffroll.h"
#include "sys/kxmovie.h"
#include "kxscriptmanager.h"

#include "battle/kxrushspeedcompare.h"
#include "battle/character/kxcharactermanager.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/param/kxplayerloadparam.h"
#include "database/kxplayerparam.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattleresultrecord.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayermovemanager.h"
#include "battle/skill/actor/kxskillactorfactory.h"
#include "battle/skill/kxskillgroupmanager.h"
#include "battle/ui/command/kxcommandlistparam.h"
#include "battle/skill/kxskillmanager.h"
#include "battle/skill/kxskillinteraction.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/supportchara/kxsupportcharaparam.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/kxgameutil.h"
#include "gameobject/kxgameobjectworld.h"
#include "kxframework.h"
#include "kxgameobject.h"
#include "kxscenemanager.h"
#include "ui/kxmessagetext.h"
#include "kxtaskmanager.h"
#include "memory/zokxmemory.h"
#include "memory/zokxmemoryblockmanager.h"
#include "effects/zokxcolorfiltermanager.h"
#include "effects/zokxdrawenv.h"
#include "battle/effect/kxeffectparam.h"
#include "effects/zokxeffectmanager.h"
#include "effects/zokxlayerset.h"
#include "render/kxcmnscreen.h"
#include "render/kxcmnscreenmanager.h"
#include "ui/kxuimanager.h"
#include "effects/zokxparticlerootmanager.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "std/zokxreplacepathmanager.h"
#include "app/kxcebankmanager.h"
#include "sys/kxgameservicehooks.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "system/stage/effect/kxstageeffectmanager.h"
#include "system/stage/kxstageinfo.h"
#include "mode/gallery/charviewer/kxcharviewerparam.h"
#include "mode/gallery/dictionary/kxdictionaryparam.h"
#include "mode/gallery/imageviewer/kxgalleryparam.h"
#include "mode/gallery/soundtest/kxsoundtestparam.h"
#include "mode/guide/kxguidecharparam.h"
#include "mode/story/kxuistoryframe.h"
#include "mode/tutorial/kxtutorialparam.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "battle/duelmanager/kxonlinemissionduel.h"
#include "mode/kxbattleresultparam.h"
#include "mode/kxplayercolorparam.h"
#include "mode/arcade/kxarcadeparam.h"
#include "mode/mainmode/kxmainmodeflags.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/customize/kxcustomizedefaultparam.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "mode/playertitle/kxplayertitleparam.h"
#include "database/kxstoryparam.h"
#include "mode/kxcmnmenumanager.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveutil.h"
#include "system/ui/cmn/kxuiloading.h"
#include "ui/kxuiobject.h"
#include "network/kxnetmanager.h"
#include "sound/kxsndsys.h"
#include "kxkeyicon.h"
#include "zokxinputstate.h"
#include "zokxsystem.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

kxGameServiceHooks g_hooks;

constexpr int32_t kBattleRoundMainSceneId = 19;
constexpr int32_t kReturnFadeFrames = 60;

struct LanguageName {
  const char* name;
  int32_t id;
};
// Compared exactly, in this order.
constexpr LanguageName kPlatformLanguages[] = {
    {"japanese", kxGame::kJapanese},
    {"english", kxGame::kEnglish},
    {"german", kxGame::kGerman},
    {"french", kxGame::kFrench},
    {"italian", kxGame::kItalian},
    {"spanish", kxGame::kSpanish},
    {"tchinese", kxGame::kTraditionalChinese},
    {"schinese", kxGame::kSimplifiedChinese},
    {"koreana", kxGame::kKorean},
};

struct RegionLanguages {
  int32_t languages[5];
  int32_t count;
  int32_t defaultLanguage;
};
constexpr RegionLanguages kRegionLanguages[] = {
    {{0, 1}, 2, 0},           // JP
    {{1, 2, 3, 19}, 4, 1},    // NA
    {{1, 2, 5, 3, 4}, 5, 1},  // EU
    {{10, 11, 9}, 3, 10},     // CH
};

// The language of a platform language name; false for null or a name the
// table does not hold.
bool PlatformLanguage(const char* name, int32_t* language) {
  if (name == nullptr) return false;
  for (const LanguageName& entry : kPlatformLanguages) {
    if (std::string_view(name) == entry.name) {
      *language = entry.id;
      return true;
    }
  }
  return false;
}

// Worker hand-over of the task lists; the task manager asks these only in
// its worker task mode.
int DispatchByPriority(int priority) {
  switch (priority) {
    case 43:
    case 86:
    case 87:
    case 88:
    case 89:
    case 96:
    case 109: return 1;
    case 90:
    case 92: return 2;
    case 27: {
      kxFramework& fw = kxFramework::Get();
      const bool roundMain =
          fw.sceneManager != nullptr && fw.sceneManager->GetCurrentSceneId() == kBattleRoundMainSceneId;
      // No stage gimmick camera animation exists yet, so none is running.
      const bool unblocked = fw.taskManager != nullptr && fw.taskManager->GetBlockMask() == 0;
      return roundMain && unblocked ? 2 : 0;
    }
    default: return 0;
  }
}

bool PrepareWorkerForPriority(int priority) { return priority == 86 || priority == 92 || priority == 113; }

int SelectWorkerByPriority(int priority) {
  if (priority == 27 || priority == 92) return 0;
  if ((priority >= 86 && priority <= 90) || (priority >= 112 && priority <= 119)) return 1;
  return -1;
}

void InstallTaskHooks() {
  kxTaskManager* tasks = kxFramework::Get().taskManager;
  if (tasks == nullptr) return;
  tasks->SetDispatchHook(&DispatchByPriority);
  tasks->SetWorkerPrepareHook(&PrepareWorkerForPriority);
  tasks->SetDispatchNotifyHook([] {});
  tasks->SetWorkerSelectHook(&SelectWorkerByPriority);
  tasks->SetPriorityRedirect(114, 87);
  tasks->SetPriorityRedirect(115, 88);
  tasks->SetPriorityRedirect(116, 89);
  tasks->SetPriorityRedirect(117, 90);
  tasks->redirectEnabled = 1;
}

template <class T>
void DeleteOwned(T*& object) {
  zokxDestroy(object);
  object = nullptr;
}

kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

// Both fighters are ready for the 60-frames-per-second split and the duel
// frame is the first half of a logic step.
bool IsHalfDuelStep() { return kxGame::BothPlayersReady() && kxGame::IsEvenDuelFrame(); }

// The menus' decide and cancel buttons: the right face button decides in the
// Japanese layout, the bottom one everywhere else; the other one cancels.
// config.ini's "[input] layout" chooses the layout, else the region does.
// The left trigger is the character viewer's move modifier.
void ApplyButtonLayout(zokxSystem& system) {
  const uint32_t kRightFace = kxButtonToPadBit(0), kBottomFace = kxButtonToPadBit(1);
  const kxButtonLayout layout = GetButtonLayoutSetting();
  const bool japanese =
      layout == kxButtonLayout::kJapan || (layout == kxButtonLayout::kByRegion && system.GetRegion() == 0);
  system.confirmMask = japanese ? kRightFace : kBottomFace;
  system.cancelMask = japanese ? kBottomFace : kRightFace;
  system.moveModifierMask = kZokxButtonLT;
}

zokxLayerSet* UiLayerSet(const kxGameDrawEnv& env) {
  kxCmnScreenManager* screens = env.GetScreenManager();
  kxCmnScreen* ui = screens != nullptr ? screens->GetScreen(kxGameDrawEnv::kUiScreen) : nullptr;
  zokxLayerSetRef* ref = ui != nullptr ? ui->GetLayerSetRef() : nullptr;
  return ref != nullptr ? ref->GetLayerSet() : nullptr;
}

}  // namespace

const kxGameServiceHooks& kxGetGameServiceHooks() { return g_hooks; }
void kxSetGameServiceHooks(const kxGameServiceHooks* hooks) {
  g_hooks = hooks != nullptr ? *hooks : kxGameServiceHooks{};
}

namespace {
// The game state with its draw environment, built together before start-up.
// The heaps outlive it: the draw environment's lists free into them at exit.
struct GameStorage {
  struct HeapsFirst {
    HeapsFirst() { GetMemoryBlockManager(); }
  } heapsFirst;
  kxGame::Fields fields;
  kxGameDrawEnv drawEnv;
};
GameStorage& Storage() {
  static GameStorage storage;
  return storage;
}
}  // namespace

kxGame::Fields& kxGame::Get() { return Storage().fields; }

kxGameDrawEnv& kxGame::GetDrawEnv() { return Storage().drawEnv; }

const char* kxGame::GetRegionToken(int32_t region) {
  switch (region) {
    case 0: return "/JP/";
    case 2: return "/EU/";
    case 3: return "/CH/";
    default: return "/NA/";
  }
}

const char* kxGame::GetLanguageToken(int32_t language) {
  switch (language) {
    case kJapanese: return "/jpn/";
    case kFrench: return "/fre/";
    case kSpanish: return "/spa/";
    case kGerman: return "/ger/";
    case kItalian: return "/ita/";
    case kKorean: return "/kor/";
    case kTraditionalChinese: return "/cht/";
    case kSimplifiedChinese: return "/chs/";
    default: return "/eng/";
  }
}

const char* kxGame::GetLanguageFontToken(int32_t language) {
  switch (language) {
    case kJapanese: return "jpn";
    case kKorean: return "kor";
    case kTraditionalChinese: return "cht";
    case kSimplifiedChinese: return "chs";
    default: return "cmn";
  }
}

void kxGame::RegisterPathTokens(int32_t region, int32_t language) {
  zokxReplacePathManager* paths = zokxReplacePathManager::Get();
  if (paths == nullptr) return;
  paths->AddReplacement("/PLAT/", "/WIN64/");
  paths->AddReplacement("/_SPEC/", "/HIGH_SPEC/");
  paths->AddReplacement("/REGION/", GetRegionToken(region));
  paths->AddReplacement("/LANG/", GetLanguageToken(language));
  paths->AddReplacement("%LANG_FONT%", GetLanguageFontToken(language));
}

void kxGame::ChooseLanguage(int32_t region, const char* platformLanguageName) {
  zokxSystem* system = zokxSystem::Get();
  if (system == nullptr) return;
  if (region >= 0 && region < 4) {
    const RegionLanguages& allowed = kRegionLanguages[region];
    system->SetAllowedLanguages(allowed.languages, allowed.count, allowed.defaultLanguage);
  }
  int32_t named = 0;
  if (PlatformLanguage(platformLanguageName, &named)) system->SelectLanguage(named);
}

int32_t kxGame::StartupLanguage(int32_t region, const char* platformLanguageName) {
  int32_t language = kJapanese;
  if (region >= 0 && region < 4) {
    const RegionLanguages& allowed = kRegionLanguages[region];
    bool kept = false;
    for (int32_t i = 0; i < allowed.count; ++i) kept = kept || allowed.languages[i] == language;
    if (!kept) language = allowed.defaultLanguage;
  }
  PlatformLanguage(platformLanguageName, &language);
  return language;
}

int32_t kxGame::GetLanguage() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr ? system->GetLanguage() : kJapanese;
}

static kxCmnCameraOperator* GameMakeAdventureDisplayCamera() { return ZOKX_NEW kxCameraOperatorDisp(); }

void kxGame::InstallAdventureCameraMakers() {
  kxAdvManager::CameraMakers makers;
  makers.display = &GameMakeAdventureDisplayCamera;
  makers.demoCamera = &kxDemoMakeCamera;
  makers.animationCamera = &kxDemoMakeCameraAnm;
  kxAdvManager::SetCameraMakers(&makers);
}

void kxGame::InstallDemoMovieCalls() {
  kxDemoMovieCalls calls;
  calls.play = [](const char* name) {
    // No region suffix, no loop callback, the first audio track.
    kxMovieEntry request{};
    request.name = name;
    request.displayName = "DemoMovie";
    request.volume = 1.0f;
    request.available = 1;
    PlayMovieFile(&kxGetMovieState(), request, 1);
  };
  calls.stop = [] { StopMovie(&kxGetMovieState()); };
  calls.halt = [] { AbortMovie(&kxGetMovieState()); };
  calls.resume = [] { RestartMovie(&kxGetMovieState()); };
  calls.pause = [](int32_t on) { SetMoviePause(&kxGetMovieState(), on); };
  calls.update = [] { UpdateMovie(&kxGetMovieState()); };
  calls.draw = [] { DrawMovie(&kxGetMovieState(), 0, 0, 0); };
  kxDemoSetMovieCalls(&calls);
}

void kxGame::RemoveDemoMovieCalls() { kxDemoSetMovieCalls(nullptr); }

void kxGame::InstallStaffRollMovieCalls() {
  kxStaffRollMovieCalls calls;
  calls.play = [](int32_t id, int32_t value) { return PlayMovie(&kxGetMovieState(), id, value); };
  calls.stop = [] { StopMovie(&kxGetMovieState()); };
  calls.setPaused = [](int32_t on) { SetMoviePause(&kxGetMovieState(), on); };
  calls.isPaused = [] { return IsMoviePaused(&kxGetMovieState()); };
  calls.update = [] { UpdateMovie(&kxGetMovieState()); };
  calls.draw = [] { DrawMovie(&kxGetMovieState(), 0, 0, 0); };
  kxSetStaffRollMovieCalls(&calls);
}

void kxGame::RemoveStaffRollMovieCalls() { kxSetStaffRollMovieCalls(nullptr); }

namespace {

// The story's grand opening plays through the same movie functions.
void InstallStoryMovieCalls() {
  kxStoryMovieCalls calls;
  calls.play = [](int32_t id, int32_t value) { return PlayMovie(&kxGetMovieState(), id, value); };
  calls.isFinished = [] { return IsMovieFinished(&kxGetMovieState()); };
  calls.setPaused = [](int32_t on) { SetMoviePause(&kxGetMovieState(), on); };
  calls.stop = [] { StopMovie(&kxGetMovieState()); };
  calls.update = [] { UpdateMovie(&kxGetMovieState()); };
  calls.draw = [] { DrawMovie(&kxGetMovieState(), 0, 0, 0); };
  kxSetStoryMovieCalls(&calls);
}

}  // namespace

namespace {

// The message of a failed battle load for the mode select's dialog.
std::string g_failedLoadMessage;

}  // namespace

void kxGame::Initialize() {
  Fields& game = Get();
  zokxSystem* system = zokxSystem::Get();
  RegisterPathTokens(system != nullptr ? system->GetRegion() : 0, GetLanguage());
  if (system != nullptr) ApplyButtonLayout(*system);
  if (g_hooks.setGameRunning != nullptr) g_hooks.setGameRunning();
  kxGameDrawEnv& drawEnv = GetDrawEnv();
  drawEnv.Build();
  // The UI draws into the UI screen's layer set.
  if (kxUiManager* ui = kxUiManager::Get()) ui->layerSet = UiLayerSet(drawEnv);
  // The filters the game screen feeds: two radial, two directional and a
  // noise filter, all switched off.
  if (zokxDrawEnv* env = zokxDrawEnv::GetCurrent()) {
    if (zokxColorFilterManager* filters = env->GetColorFilterManager()) {
      for (int32_t kind : {1, 1, 2, 2, 3}) {
        if (zokxColorFilter* filter = filters->Create(kind, 0)) {
          filter->updateSwitch = 0;
          filter->drawSwitch = 0;
        }
      }
    }
  }
  game.screenCapture = 0;
  game.timeScale = 1.0f;
  // A new run offers the introductory battle again and tells of no failed
  // load, whatever an earlier run of the process found of its files.
  game.introBattleUnloadable = 0;
  g_failedLoadMessage.clear();
  zokxParticleRootManager::GetInstance()->Initialize();
  // Effects play once the battle data give the factory table.
  zokxEffectManager::GetInstance()->Initialize(nullptr, 0);

  kxGameOwnedObjects& owned = game.owned;
  kxGameObjectRegistry* registry = kxGameObjectRegistry::Get();
  owned.skillManager = ZOKX_NEW kxSkillManager();
  if (owned.skillManager != nullptr) owned.skillManager->Initialize(kxSkillManager::kGameCapacity);
  owned.skillObjectManager = ZOKX_NEW kxSkillObjectManager(registry);
  owned.skillGroupManager = ZOKX_NEW kxSkillGroupManager();
  if (owned.skillGroupManager != nullptr) owned.skillGroupManager->Init(kxSkillGroupManager::kGameCapacity);
  owned.characterManager = ZOKX_NEW kxCharacterManager(registry);
  owned.cameraSource = ZOKX_NEW kxCharacterManager(registry);
  owned.world1 = ZOKX_NEW kxGameObjectWorld(registry);
  // The stage table (filled by the start-up's battle data set-up) and the
  // stages' gimmick factories.
  owned.stageInfoManager = ZOKX_NEW kxStageInfoManager();
  owned.stageEffects = ZOKX_NEW kxStageEffectFactoryMap();
  if (owned.stageEffects != nullptr) owned.stageEffects->RegisterAll();
  owned.world2 = ZOKX_NEW kxGameObjectWorld(registry);
  owned.world3 = ZOKX_NEW kxGameObjectWorld(registry);
  owned.clearedWord = ZOKX_NEW uint64_t(0);
  owned.duelManager = ZOKX_NEW kxDuelManager();
  // The fighter tables; the battle data load fills them.
  owned.playerParam = ZOKX_NEW kxPlayerParam();
  owned.playerLoadParam = ZOKX_NEW kxPlayerLoadParam();
  owned.damageParam = ZOKX_NEW kxDamageParam();
  owned.damageEffect = ZOKX_NEW kxDamageEffect();
  owned.effectParam = ZOKX_NEW kxEffectParam();
  owned.rushSpeedCompare = ZOKX_NEW kxRushSpeedCompare();
  owned.anmIdTable = ZOKX_NEW kxConstParamTable();
  owned.uiObjectList = ZOKX_NEW kxUiObjectList();
  // The save requester and its work copy, kept for the whole process.
  owned.saveUtil = ZOKX_NEW kxSaveUtil();
  // The loading icon makes its elements in the default list once shown.
  owned.loading = ZOKX_NEW kxUiLoading(owned.uiObjectList);
  owned.twoIntRecord = ZOKX_NEW kxInitPair();
  // The common menu follows the scene changes from here on.
  owned.cmnMenuManager = ZOKX_NEW kxCmnMenuManager();
  owned.ceBank = ZOKX_NEW kxCEBankManager();
  if (owned.ceBank != nullptr) owned.ceBank->Initialize();
  owned.supportCharaParam = ZOKX_NEW kxSupportCharaParam();
  owned.uiSoundEffect = ZOKX_NEW kxUiSoundEffectManager();
  // Its catalogue is read by the first lookup once the common file is in.
  if (owned.uiSoundEffect != nullptr) owned.uiSoundEffect->ReleaseAll();
  // The glossary is resident; the start-up's mode tables fill it.
  kxTermListParam::Create();
  // The battle result parameters (filled with the mode tables) and the
  // record of the last battle's result.
  owned.battleResultParam = ZOKX_NEW kxBattleResultParam();
  // The story layer's cutscene data files and the cutscenes' effect list,
  // kept for the whole run.
  owned.advScriptParam = ZOKX_NEW kxAdvScriptParam();
  // The cutscene information, and the cameras the adventure manager
  // installs for a cutscene.
  owned.demoInfo = ZOKX_NEW kxDemoInfo();
  InstallAdventureCameraMakers();
  // The cutscene scripts' camera track.
  kxDemoRegisterTrackKind(&kxDemoCameraState::GetKind());
  // The cutscene scripts' character tracks.
  kxDemoRegisterTrackKind(&kxDemoCharaState::GetKind());
  // The cutscene scripts' animation tracks.
  kxDemoRegisterTrackKind(&kxDemoAnmState::GetKind());
  // The cutscene scripts' scene-effect curve track.
  kxDemoRegisterTrackKind(&kxDemoFcvEffectState::GetKind());
  // The cutscene's stage, sound, title, message and movie tracks.
  kxDemoRegisterSceneKinds();
  InstallDemoMovieCalls();
  InstallStaffRollMovieCalls();
  InstallStoryMovieCalls();
  // The cutscene's screen-parameter tracks.
  kxDemoRegisterEffectKinds();
  // The cutscene's clump, UI animation, sprite and text tracks.
  kxDemoRegisterUiKinds();
  kxDemoEffectList::SetInstance(ZOKX_NEW kxDemoEffectList());
  // The shared script state with the cutscene host's functions.
  kxScriptManager::Initialize(&kxDemoScriptHostRegister);
  // The player setting's preview colours and the arcade tables, filled
  // with the mode tables as well.
  kxPlayerColorParam::Create();
  kxArcadeParam::Create();
  // The main mode's panel and cumulative reward tables.
  kxMainModeParam::Create();
  kxCumulativeRewardParam::Create();
  kxStoryParam::Create();
  // The guide's entries and the tutorial pages, filled by the resident
  // data.
  CreateGuideCharParam();
  CreateTutorialParam();
  // The story frame's title follows the duel's story part.
  kxSetStoryPartSource([]() -> int32_t {
    const kxDuelManager* duel = kxGame::Get().owned.duelManager;
    return duel != nullptr ? duel->GetDuelParam().GetStoryPart() : 0;
  });
  kxMainModeFlags::InstallSaveHooks();
  // The title, custom card and customisation default tables.
  PlayerTitleParam::Create();
  kxCustomCardParam::Create();
  kxCustomizeDefaultParam::Create();
  // The online missions, told about the running duel by the battle.
  kxOnlineMissionManager::Create();
  kxOnlineMissionManager::SetDuelSource(&kxDescribeOnlineMissionDuel);
  // The gallery's tables; each gives the save record its collection rows
  // when it loads.
  kxDictionaryParam::Create();
  kxGalleryParam::Create();
  CreateCharViewerParam();
  kxSoundTestParam::Create();
  // The save record reads its card and title rows from these tables.
  kxCustomCardParam::InstallSaveSource();
  PlayerTitleParam::InstallSaveSource();
  kxCustomizeDefaultParam::InstallSaveSource();
  kxBattleResultRecord::SetInstance(ZOKX_NEW kxBattleResultRecord());
  InstallTaskHooks();
  // The fighters' pass-through guard and the duel-time answer its sweep asks.
  SetSphereContactTimeQuery(&IsHalfDuelStep);
  kxPlayerMoveManager::GetInstance().CreateTask();
  kxSkillInteraction::GetInstance()->RegisterTasks();
  game.initialized = 1;
}

void kxGame::Terminate() {
  Fields& game = Get();
  kxGameOwnedObjects& owned = game.owned;
  kxPlayerMoveManager::GetInstance().DestroyTask();
  kxSkillInteraction::GetInstance()->UnregisterTasks();
  kxSkillInteraction::DestroyInstance();
  // Its effects go before the effect manager's end.
  DeleteOwned(owned.rushSpeedCompare);
  if (kxDemoEffectList* effects = kxDemoEffectList::GetInstance()) {
    kxDemoEffectList::SetInstance(nullptr);
    DeleteOwned(effects);
  }
  DeleteOwned(owned.advScriptParam);
  DeleteOwned(owned.demoInfo);
  kxDemoUnregisterTrackKind(&kxDemoCameraState::GetKind());
  kxDemoUnregisterTrackKind(&kxDemoCharaState::GetKind());
  kxDemoUnregisterTrackKind(&kxDemoAnmState::GetKind());
  kxDemoUnregisterTrackKind(&kxDemoFcvEffectState::GetKind());
  kxDemoUnregisterSceneKinds();
  kxDemoUnregisterEffectKinds();
  RemoveDemoMovieCalls();
  RemoveStaffRollMovieCalls();
  kxSetStoryMovieCalls(nullptr);
  kxAdvManager::SetCameraMakers(nullptr);
  kxScriptManager::Terminate();
  DeleteOwned(owned.saveUtil);
  zokxEffectManager::GetInstance()->Terminate();
  zokxParticleRootManager::GetInstance()->Shutdown();
  if (zokxDrawEnv* env = zokxDrawEnv::GetCurrent()) {
    if (zokxColorFilterManager* filters = env->GetColorFilterManager()) filters->Clear();
  }
  DeleteOwned(owned.duelManager);
  DeleteOwned(owned.clearedWord);
  kxTermListParam::Destroy();
  kxSkillActorFactory::Destroy();
  // Skill objects go before the definitions they name.
  DeleteOwned(owned.skillObjectManager);
  if (owned.skillGroupManager != nullptr) owned.skillGroupManager->Destroy();
  DeleteOwned(owned.skillGroupManager);
  if (owned.skillManager != nullptr) owned.skillManager->Clear();
  DeleteOwned(owned.skillManager);
  if (owned.supportCharaParam != nullptr) owned.supportCharaParam->Clear();
  DeleteOwned(owned.supportCharaParam);
  DeleteOwned(owned.battleResultParam);
  kxPlayerColorParam::Destroy();
  kxArcadeParam::Destroy();
  kxMainModeParam::Destroy();
  kxCumulativeRewardParam::Destroy();
  kxStoryParam::Destroy();
  DestroyTutorialParam();
  kxSetStoryPartSource(nullptr);
  DestroyGuideCharParam();
  kxMainModeFlags::UninstallSaveHooks();
  kxCustomCardParam::UninstallSaveSource();
  PlayerTitleParam::UninstallSaveSource();
  kxCustomizeDefaultParam::UninstallSaveSource();
  PlayerTitleParam::Destroy();
  kxCustomCardParam::Destroy();
  kxCustomizeDefaultParam::Destroy();
  kxOnlineMissionManager::SetDuelSource(nullptr);
  kxOnlineMissionManager::Destroy();
  kxDictionaryParam::Destroy();
  kxGalleryParam::Destroy();
  DestroyCharViewerParam();
  kxSoundTestParam::Destroy();
  if (kxBattleResultRecord* record = kxBattleResultRecord::Get()) {
    kxBattleResultRecord::SetInstance(nullptr);
    DeleteOwned(record);
  }
  DeleteOwned(owned.playerParam);
  DeleteOwned(owned.playerLoadParam);
  DeleteOwned(owned.damageParam);
  DeleteOwned(owned.damageEffect);
  DeleteOwned(owned.effectParam);
  DeleteOwned(owned.anmIdTable);
  // The managers' destructors empty them and leave the object registry.
  DeleteOwned(owned.characterManager);
  DeleteOwned(owned.cameraSource);
  DeleteOwned(owned.world1);
  DeleteOwned(owned.stageInfoManager);
  DeleteOwned(owned.stageEffects);
  DeleteOwned(owned.world2);
  DeleteOwned(owned.world3);
  // The letterings' elements live in the default element list.
  DeleteOwned(owned.uiSoundEffect);
  if (owned.loading != nullptr) owned.loading->Release();
  DeleteOwned(owned.cmnMenuManager);
  DeleteOwned(owned.loading);
  DeleteOwned(owned.uiObjectList);
  DeleteOwned(owned.twoIntRecord);
  if (kxUiManager* ui = kxUiManager::Get(); ui != nullptr && ui->layerSet == UiLayerSet(GetDrawEnv()))
    ui->layerSet = nullptr;
  GetDrawEnv().Destroy();
  DeleteOwned(owned.ceBank);
  if (zokxReplacePathManager* paths = zokxReplacePathManager::Get()) paths->Clear();
  if (zokxSystem* system = zokxSystem::Get()) {
    while (!zokxTgbinDocManager::Get().AreLoadsFinished()) system->EndFrame();
  }
  game.initialized = 0;
}

bool kxGame::IsPlayKind(int32_t kind) {
  const int32_t playKind = Get().playKind;
  return playKind == kind || (playKind == 2 && kind == 1);
}

bool kxGame::IsDrawRate60() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() == 60;
}

bool kxGame::IsEvenDuelFrame() {
  const kxDuelManager* duel = Duel();
  if (duel == nullptr) return false;
  return !IsDrawRate60() || duel->GetFrameCount() % 2 == 0;
}

bool kxGame::IsOddDuelFrame() {
  const kxDuelManager* duel = Duel();
  if (duel == nullptr) return false;
  // The remainder keeps the counter's sign: a negative odd counter gives -1.
  return !IsDrawRate60() || duel->GetFrameCount() % 2 == 1;
}

bool kxGame::IsTimeStopActive() {
  kxDuelManager* duel = Duel();
  return duel != nullptr && duel->GetTimeStopManager().IsActive();
}

int32_t kxGame::GetDuelFrame() {
  const kxDuelManager* duel = Duel();
  return duel != nullptr ? duel->GetFrameCount() : 0;
}

kxPlayer* kxGame::GetDuelPlayer(int32_t side) {
  const kxDuelManager* duel = Duel();
  if (duel == nullptr || side < 0 || side >= kxDuelManager::kSideCount) return nullptr;
  return duel->GetPlayer(side);
}

kxPlayer* kxGame::GetDuelPlayer2(int32_t side) { return GetDuelPlayer(side); }

kxSupportChara* kxGame::GetDuelSupportChara(int32_t side) {
  const kxDuelManager* duel = Duel();
  if (duel == nullptr || side < 0 || side >= kxDuelManager::kSideCount) return nullptr;
  return duel->GetSupport(side);
}

bool kxGame::BothPlayersReady() {
  if (!IsDrawRate60()) return false;
  const kxPlayer* p0 = GetDuelPlayer(0);
  const kxPlayer* p1 = GetDuelPlayer(1);
  return p0 != nullptr && p1 != nullptr && !p0->HasPinnedMatrix() && !p1->HasPinnedMatrix();
}

void kxGame::CaptureScreen() {
  zokxFrameBufferSampling::Capture(0, 1);
  Get().screenCapture = 1;
}

void kxGame::DrawCapturedScreen(int32_t /*mode*/, int32_t /*blend*/) {
  const zokxRenderTexture* texture = zokxFrameBufferSampling::GetRenderTexture(0);
  const zokxSystem* system = zokxSystem::Get();
  if (texture == nullptr || system == nullptr) return;
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  ops.pushMatrix();
  ops.loadIdentity();
  ops.drawScreenCopy(0.0f, 0.0f, static_cast<float>(system->GetRenderWidth()),
                     static_cast<float>(system->GetRenderHeight()), texture->GetTargetId(0), 0.0f, 0.0f,
                     static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()));
  ops.popMatrix();
}

void kxGame::ShowLoadingIcon() {
  if (kxUiLoading* loading = Get().owned.loading) loading->StartShowing();
}

void kxGame::HideLoadingIcon() {
  kxUiLoading* loading = Get().owned.loading;
  if (loading != nullptr && loading->IsHidden() == 0) loading->StartHiding();
}

bool kxGame::IsLoadingIconIdle() {
  const kxUiLoading* loading = Get().owned.loading;
  return loading == nullptr || loading->GetState() == kxUiIconFader::kHidden;
}

void kxGame::PrepareReturnToBoot() {
  if (g_hooks.stopAllSound != nullptr) g_hooks.stopAllSound(kReturnFadeFrames);
  // The common menu manager's key help and window join here with the menus.
  ShowLoadingIcon();
  if (g_hooks.netShutdownSwitch != nullptr) g_hooks.netShutdownSwitch(1);
}

void kxGame::ResetOnlineState() {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->StopAllSound();
  HideLoadingIcon();
  if (kxNetManager* net = kxNetManager::GetInstance()) net->SetRecordSyncState(1);
}

void kxGame::ReturnToBootRoot() {
  ResetOnlineState();
  PrepareReturnToBoot();
  Get().returnToBoot = 1;
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->ScenePopTo(kBootRootSceneId);
}

namespace {

constexpr int32_t kModeSelectSceneId = 49;

}  // namespace

void kxGame::LeaveFailedBattleLoad(const char* failedPath) {
  if (failedPath == nullptr) return;
  char text[320];
  kxGameRootSequence::FormatFailedFileText(failedPath, text, sizeof text);
  // The line the start-up's failures print, but no system box: the game
  // goes on and tells the player in its own dialog.
  std::fprintf(stderr, "SYSTEM ERROR: %s\n", text);
  std::fflush(stderr);
  g_failedLoadMessage = text;
  const char* rebuild = kxGetText("MSG_DataFolderRebuild");
  if (rebuild != nullptr && rebuild[0] != '\0') {
    g_failedLoadMessage += "\n";
    g_failedLoadMessage += rebuild;
  }
  // Back to the mode select, where the player chooses again: going back to
  // the boot root would run the title and its automatic load before every
  // next try of the same files.
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (scenes != nullptr && scenes->IsSceneInStack(kModeSelectSceneId)) {
    if (g_hooks.stopAllSound != nullptr) g_hooks.stopAllSound(kReturnFadeFrames);
    ResetOnlineState();
    if (g_hooks.netShutdownSwitch != nullptr) g_hooks.netShutdownSwitch(1);
    scenes->ScenePopTo(kModeSelectSceneId);
    return;
  }
  ReturnToBootRoot();
}

std::string kxGame::TakeFailedLoadMessage() {
  std::string message;
  message.swap(g_failedLoadMessage);
  return message;
}

void kxGame::ResetScreenEffects() {
  Get().timeScale = 1.0f;
  kxGameDrawEnv& env = GetDrawEnv();
  env.SetBrightnessRate(1.0f);
  for (int32_t screen : {kxGameDrawEnv::kGameScreen, kxGameDrawEnv::kUiScreen}) {
    env.ResetBlur(screen);
    env.ResetColorConvert(screen);
  }
  env.SetLightBlendFactor(0.0f);
}

void kxGame::ResetObjectManagers() {
  kxGameOwnedObjects& owned = Get().owned;
  if (owned.cameraSource != nullptr) owned.cameraSource->RemoveAll();
  if (owned.world1 != nullptr) owned.world1->RemoveAll();
  if (owned.world2 != nullptr) owned.world2->RemoveAll();
  if (owned.skillObjectManager != nullptr) owned.skillObjectManager->Reset();
}
