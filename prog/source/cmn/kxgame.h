#pragma once
// The game-wide state: path tokens, language and region, the play kind, the
// managers and parameter objects that every mode and the battle share, the
// loading icon, the duel-frame helpers and the return to the boot root.
// One static object; Initialize fills it when the game root scene begins and
// Terminate empties it when that scene ends.
//
// The header names the owned objects by forward declaration only, so the
// battle, database and shell code that reads the shared state can include it
// from below; app/kxgame.cpp defines the class, as it creates and deletes
// those objects.

#include <cstdint>
#include <string>

class kxCharacterManager;
class kxGameDrawEnv;
class kxGameObjectWorld;
class kxDuelManager;
class kxPlayer;
class kxGameObject;
class kxSupportChara;
class kxUiObjectList;
class kxUiLoading;
class kxCEBankManager;
class kxCmnMenuManager;
class kxUiSoundEffectManager;
class kxSaveUtil;
struct kxInitPair;
class kxSkillManager;
class kxSkillObjectManager;
class kxSkillGroupManager;
class kxStageInfoManager;
class kxStageEffectFactoryMap;
class kxStageSound;
class kxPlayerParam;
class kxPlayerLoadParam;
class kxDamageParam;
class kxDamageEffect;
class kxEffectParam;
class kxConstParamTable;
class kxTaskPause;
class kxRushSpeedCompare;
class kxBattleResultParam;
class kxDemoInfo;
class kxAdvScriptParam;
class kxSupportCharaParam;

// The shared objects kxGame owns. A slot whose class belongs to a subsystem
// that is not built yet stays null; that subsystem's owner adds its creation
// to kxGame::Initialize and its deletion to kxGame::Terminate.
struct kxGameOwnedObjects {
  kxSkillManager* skillManager = nullptr;              // 1  skill definitions (512)
  kxSkillObjectManager* skillObjectManager = nullptr;  // 2
  kxSkillGroupManager* skillGroupManager = nullptr;    // 3  (32 groups)
  kxCharacterManager* characterManager = nullptr;      // 4
  kxCharacterManager* cameraSource = nullptr;          // 5  camera source object
  kxGameObjectWorld* world1 = nullptr;                 // 6
  kxStageInfoManager* stageInfoManager = nullptr;      // 7
  kxGameObjectWorld* world2 = nullptr;                 // 8
  kxStageSound* stageSound = nullptr;                  // 9
  kxGameObjectWorld* world3 = nullptr;                 // 10
  uint64_t* clearedWord = nullptr;                     // 11 8-byte object, word cleared
  kxDuelManager* duelManager = nullptr;                // 12 the current duel
  kxPlayerParam* playerParam = nullptr;                // 13
  kxPlayerLoadParam* playerLoadParam = nullptr;        // 14
  kxDamageParam* damageParam = nullptr;                // 15
  kxDamageEffect* damageEffect = nullptr;              // 16
  kxEffectParam* effectParam = nullptr;                // 17
  kxConstParamTable* anmIdTable = nullptr;             // 18 animation name -> id
  kxUiObjectList* uiObjectList = nullptr;              // 19
  kxTaskPause* taskPause = nullptr;                    // 20
  kxUiLoading* loading = nullptr;                      // 21 the loading icon
  kxCmnMenuManager* cmnMenuManager = nullptr;          // 22
  kxRushSpeedCompare* rushSpeedCompare = nullptr;      // 23
  kxBattleResultParam* battleResultParam = nullptr;    // 24
  kxDemoInfo* demoInfo = nullptr;                      // 25 the cutscene information
  kxAdvScriptParam* advScriptParam = nullptr;          // 26 adventure script parameters
  kxSaveUtil* saveUtil = nullptr;                      // 27
  kxUiSoundEffectManager* uiSoundEffect = nullptr;     // 28 UI lettering manager
  kxInitPair* twoIntRecord = nullptr;                  // 29 {1, -1}
  kxSupportCharaParam* supportCharaParam = nullptr;    // 30
  kxCEBankManager* ceBank = nullptr;                   // 31 telemetry manager
  kxStageEffectFactoryMap* stageEffects = nullptr;     // 32 stage id -> gimmick factory
};

// A 64-bit value the game object keeps; 0 from construction on.
class kxGameValueRecord {
 public:
  kxGameValueRecord() = default;
  virtual ~kxGameValueRecord() = default;
  uint64_t value = 0;
};

class kxGame {
 public:
  // Language ids of the engine system.
  enum Language : int32_t {
    kJapanese = 0,
    kEnglish = 1,
    kFrench = 2,
    kSpanish = 3,
    kGerman = 4,
    kItalian = 5,
    kKorean = 9,
    kTraditionalChinese = 10,
    kSimplifiedChinese = 11,
  };
  static constexpr int32_t kBootRootSceneId = 27;

  struct Fields {
    int32_t cursorClip = 0;
    int32_t screenCapture = 0;
    float timeScale = 1.0f;
    int32_t playKind = 0;
    kxGameOwnedObjects owned;
    int32_t reserved = 1;
    int32_t signoutDetection = 0;
    // Non-zero while the platform sign-out notice is showing.
    int32_t signoutNotice = 0;
    int32_t returnToBoot = 0;
    int32_t initialized = 0;
    // Set while the attract demo plays a battle.
    int32_t demoPlay = 0;
    // Set while the mode select's menu is up: an invitation may be taken.
    int32_t invitationReady = 0;
    // Set once the introductory battle failed to load in this run: the
    // title offers it no more until the game starts again.
    int32_t introBattleUnloadable = 0;
    kxGameValueRecord firstValue;
    kxGameValueRecord secondValue;
  };
  static Fields& Get();

  // Fills the game state: path tokens, the owned objects and their set-up.
  static void Initialize();
  // Deletes the owned objects, clears the path tokens and lets running
  // loads finish.
  static void Terminate();
  // The display camera and the two cutscene cameras the adventure manager
  // installs for a cutscene (Initialize does it).
  static void InstallAdventureCameraMakers();
  // The movie functions the cutscene's movie track drives (the game's
  // movie control); Remove takes them away again.
  static void InstallDemoMovieCalls();
  static void RemoveDemoMovieCalls();
  // The same for the staff roll's movie.
  static void InstallStaffRollMovieCalls();
  static void RemoveStaffRollMovieCalls();

  // Path tokens of the language and region: "/PLAT/", "/_SPEC/",
  // "/REGION/", "/LANG/", "%LANG_FONT%", in that order.
  static void RegisterPathTokens(int32_t region, int32_t language);
  static const char* GetRegionToken(int32_t region);
  static const char* GetLanguageToken(int32_t language);
  static const char* GetLanguageFontToken(int32_t language);

  // The language choice at start-up: the region's allowed languages, then
  // the platform's game language name when there is one (null: none).
  static void ChooseLanguage(int32_t region, const char* platformLanguageName);
  // The language that choice gives at the first start, before the engine
  // system exists (the start-up's failure messages speak it).
  static int32_t StartupLanguage(int32_t region, const char* platformLanguageName);
  static int32_t GetLanguage();

  // The game's draw environment (its lights), one for the process.
  static kxGameDrawEnv& GetDrawEnv();

  static bool IsPlayKind(int32_t kind);
  static bool IsDrawRate60();
  static bool IsEvenDuelFrame();
  static bool IsOddDuelFrame();
  static int32_t GetDuelFrame();
  // True while the running duel's time stop is active.
  static bool IsTimeStopActive();
  static bool BothPlayersReady();
  static kxPlayer* GetDuelPlayer(int32_t side);
  static kxPlayer* GetDuelPlayer2(int32_t side);
  static kxSupportChara* GetDuelSupportChara(int32_t side);

  static void ShowLoadingIcon();
  static void HideLoadingIcon();
  static bool IsLoadingIconIdle();

  // Stops the sound, shows the loading icon and prepares the menus for the
  // return to the boot root; ReturnToBootRoot then pops every scene above it.
  static void PrepareReturnToBoot();
  // Leaving online play: all sound stopped, the loading icon hidden, the
  // battle record to be read again on the next entry.
  static void ResetOnlineState();
  static void ReturnToBootRoot();
  // A battle file failed to load: the battle cannot start without it. The
  // failure goes to stderr as the start-up's system error line, the message
  // for the player (which file, and that the data folder needs rebuilding)
  // waits for the mode select's dialog, and the game goes back to the mode
  // select (to the title when the battle came before it, the first battle).
  static void LeaveFailedBattleLoad(const char* failedPath);
  // The player's message of the last failed battle load, once: empty when
  // there is none or it was taken.
  static std::string TakeFailedLoadMessage();

  // The picture drawn so far in this frame goes into the frame-buffer
  // sampling's slot 0, and the capture flag is set.
  static void CaptureScreen();
  // The captured picture over the whole screen (nothing without one).
  static void DrawCapturedScreen(int32_t mode, int32_t blend);
  static bool IsScreenCaptured() { return Get().screenCapture != 0; }
  static void ClearScreenCapture() { Get().screenCapture = 0; }
  static void SetSignoutDetection(int32_t on) { Get().signoutDetection = on; }
  // Time scale and brightness rate 1.0, the blur of both screens cleared,
  // their colour conversion back to its defaults, the light blend 0.
  static void ResetScreenEffects();
  // Resets the camera source, the first two worlds and the skill object
  // registry for a new battle.
  static void ResetObjectManagers();
};
