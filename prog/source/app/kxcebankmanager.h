#pragma once
// What the game reports to its telemetry service and when. The manager brings
// the telemetry client through start, login and the player's consent and then
// turns game events into telemetry events: play time per mode, battle
// results, medal use and acquisition, main-mode progress, the game language
// and the player card's line id. Nothing is sent, and the client does not
// even start, while the save data does not record the player's consent; a
// withdrawal made after the start is still sent once. The endpoint's
// address and the title code are settings ("[telemetry] address" and
// "[telemetry] title" of the game service's settings file); without an
// address the manager stays idle and says so once per run.

#include <cstdint>
#include <string>

#include "network/kxebclient.h"

// The finished battle as the battle core reports it.
struct kxCEBankBattleResult {
  static constexpr int32_t kMaxRounds = 16;
  int32_t duelMode = 0;
  // Team battles (duel mode 13): non-zero under the knockout rule.
  int32_t teamKnockout = 0;
  int32_t humanSide = 0;
  // Winner of each round played: side 0 or 1, -1 for a draw.
  int32_t roundCount = 0;
  int32_t roundWinners[kMaxRounds] = {};
  // Battle counters of the human side.
  int32_t supportAttackCount = 0;
  int32_t gimmickCount = 0;
  int32_t situationFinishCount = 0;
  // Character ids of the human player's fighter and support character.
  int32_t mainCharacterId = 0;
  int32_t supportCharacterId = 0;
  // The human player's battle settings.
  int32_t posePreBattle[2][3] = {};  // speaking, action, gion
  int32_t poseWin[3] = {};           // speaking, pose, gion
  int32_t costume = 0;
  int32_t color = 0;
  int32_t playerTitle = 0;
};

class kxCEBankManager {
 public:
  enum State : int32_t {
    kIdle = 0,
    kStart,
    kWaitStart,
    kLogin,
    kWaitLogin,
    kAgreement,
    kWaitAgreement,
    kLanguage,
    kWaitLanguage,
    kRunning,
    kWaitSend,
  };
  static constexpr int32_t kModeCount = 5;
  static constexpr int32_t kMedalEntryValues = 25;

  // Where the client reports to and how it names the game. An address that
  // is not a secure web address ("https://...") leaves the manager idle.
  struct Settings {
    std::string baseAddress;
    std::string applicationCode;
  };
  // The settings of the game service's settings file.
  static Settings ReadSettings();
  // Whether this run already said that no server is configured.
  static bool NoServerNoticeGiven();

  // The queries the manager makes of the game; a null entry asks the game
  // state (return to the boot root, language) and the platform (user).
  struct Hooks {
    // True while the game is shutting down or returning to the boot root.
    bool (*isLeaving)() = nullptr;
    // The engine's current language id.
    int32_t (*getLanguage)() = nullptr;
    // True when the platform reports a signed-in user.
    bool (*isSignedIn)() = nullptr;
  };

  kxCEBankManager();

  int32_t Initialize();
  void Start();
  void Ctrl();
  void RequestAgreement();

  void BeginModeTime(int32_t mode);
  void EndModeTime(int32_t mode);
  void RecordBattleResult(const kxCEBankBattleResult& result);
  void AddMedalSetting(int32_t characterOrder);
  void SendMedalSettings();
  void ClearMedalSettings();
  void SendMedalAcquisition(int32_t medalId, int32_t flag);
  void SendMainModeProgress();
  void SendLineId();

  // Replaces the settings file's values (read by Start otherwise).
  void SetSettings(const Settings& settings) {
    settings_ = settings;
    settingsGiven_ = true;
  }
  const Settings& GetSettings() const { return settings_; }
  void SetHooks(const Hooks& hooks) { hooks_ = hooks; }
  kxEbClient& GetClient() { return client_; }
  int32_t GetState() const { return state_; }
  // 1 while a consent change waits for the client to be ready.
  int32_t IsAgreementPending() const { return agreementPending_; }
  int32_t GetErrorFlag() const { return errorFlag_; }
  int32_t GetCurrentMode() const { return currentMode_; }
  int32_t GetFrameCount() const { return frameCount_; }
  size_t GetMedalSettingCount() const { return medalSettings_.size(); }

  // "ja", "en", ... for the engine's language ids; "" for any other id.
  static const char* GetLanguageCode(int32_t language);
  // The mode keys (index 0-4) and the battle kinds of the duel modes (null
  // when a duel mode sends no battle events).
  static const char* GetModeKey(int32_t mode);
  static const char* GetBattleKind(int32_t duelMode, int32_t teamKnockout);

 private:
  bool HasConsent() const;
  bool CanSend() const;
  void Send(kxEbEvent& event);
  // The client finished its newest request: its status (0 without an
  // error) became the error flag. False while the request is in progress.
  bool TakeFinished();

  kxEbClient client_;
  int32_t state_ = kIdle;
  int32_t errorFlag_ = 0;
  int32_t frameCount_ = 0;
  int32_t currentMode_ = -1;
  int64_t modeStartSeconds_ = 0;
  int32_t agreementPending_ = 0;
  zokxVector<int32_t> medalSettings_;  // kMedalEntryValues values per entry
  Settings settings_;
  bool settingsGiven_ = false;
  Hooks hooks_;
};
