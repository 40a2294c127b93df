#include "app/kxcebankmanager.h"

#include <cstdio>
#include <cstring>

#include "database/kxdatabasechara.h"
#include "gameservice/gameservice.h"
#include "mode/customcard/kxcustomcardshop.h"
#include "mode/customize/kxcustomizeslots.h"
#include "mode/mainmode/kxmainmodeflags.h"
#include "mode/playercard/kxuiplayercardbase.h"
#include "mode/story/kxduelsettingparam.h"
#include "savedata/kxsaveachievement.h"
#include "savedata/kxsavedata.h"
#include "app/kxapplication.h"
#include "cmn/kxgame.h"

namespace {

constexpr int32_t kEventBattleResult = 340;
constexpr int32_t kEventMedal = 339;
constexpr int32_t kEventModeTime = 14;
constexpr int32_t kEventProgress = 7;
constexpr int32_t kEventLanguage = 22;
constexpr int32_t kEventLineId = 9003;

constexpr const char* kModeKeys[kxCEBankManager::kModeCount] = {"tovarin_battle_mode", "arcade_mode", "vs_mode",
                                                                "online_mode", "practice_mode"};

zokxString Number(int64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
  return zokxString(text);
}

// Builds an event of one row.
class EventBuilder {
 public:
  explicit EventBuilder(int32_t id) { event_.id = id; }
  EventBuilder& String(const char* name, const char* value) {
    return Add(name, kxEbColumn::kString, zokxString(value));
  }
  EventBuilder& Number(const char* name, int64_t value) { return Add(name, kxEbColumn::kNumber, ::Number(value)); }
  kxEbEvent& Get() { return event_; }

 private:
  EventBuilder& Add(const char* name, int32_t type, zokxString value) {
    kxEbColumn param;
    param.name = name;
    param.type = type;
    param.values.push_back(std::move(value));
    event_.columns.push_back(std::move(param));
    return *this;
  }
  kxEbEvent event_;
};

// The missing address is reported once per run.
bool g_noServerTold = false;

bool DefaultSignedIn() { return platform::gameservice::GetUserId() != 0; }
bool DefaultLeaving() { return kxGame::Get().returnToBoot != 0; }
int32_t DefaultLanguage() { return kxGame::GetLanguage(); }

}  // namespace

kxCEBankManager::kxCEBankManager() = default;

const char* kxCEBankManager::GetLanguageCode(int32_t language) {
  switch (language) {
    case 0: return "ja";
    case 1: return "en";
    case 2: return "fr";
    case 3: return "es";
    case 4: return "de";
    case 5: return "it";
    case 9: return "ko";
    case 10: return "zh-Hant";
    case 11: return "zh-Hans";
    default: return "";
  }
}

const char* kxCEBankManager::GetModeKey(int32_t mode) {
  return mode >= 0 && mode < kModeCount ? kModeKeys[mode] : nullptr;
}

const char* kxCEBankManager::GetBattleKind(int32_t duelMode, int32_t teamKnockout) {
  switch (duelMode) {
    case 1: return "single";
    case 4: return "challenge";
    case 5: return "endless";
    case 6: return "online_player";
    case 7: return "online_rank";
    case 13: return teamKnockout != 0 ? "team_knockout" : "team_score_get";
    case 14: return "tournament";
    default: return nullptr;
  }
}

int32_t kxCEBankManager::Initialize() { return 1; }

bool kxCEBankManager::NoServerNoticeGiven() { return g_noServerTold; }

kxCEBankManager::Settings kxCEBankManager::ReadSettings() {
  Settings settings;
  settings.baseAddress = platform::gameservice::GetSettingText("telemetry", "address");
  settings.applicationCode = platform::gameservice::GetSettingText("telemetry", "title");
  return settings;
}

void kxCEBankManager::Start() {
  if (!settingsGiven_) settings_ = ReadSettings();
  const bool signedIn = hooks_.isSignedIn != nullptr ? hooks_.isSignedIn() : DefaultSignedIn();
  if (signedIn) state_ = kStart;
}

bool kxCEBankManager::HasConsent() const {
  const kxSaveData* save = GetSaveData();
  return save != nullptr && save->GetDataAnalysisConsent();
}

bool kxCEBankManager::CanSend() const { return HasConsent() && (state_ == kRunning || state_ == kWaitSend); }

void kxCEBankManager::Send(kxEbEvent& event) {
  zokxVector<kxEbEvent> events;
  events.push_back(std::move(event));
  client_.SendKpi(std::move(events), nullptr, settings_.applicationCode.c_str());
  if (state_ == kRunning) state_ = kWaitSend;
}

bool kxCEBankManager::TakeFinished() {
  if (!client_.IsFinished()) return false;
  errorFlag_ = client_.HasError() ? (client_.GetStatus() != 0 ? client_.GetStatus() : 1) : 0;
  return true;
}

void kxCEBankManager::Ctrl() {
  client_.Poll();
  ++frameCount_;
  switch (state_) {
    case kStart:
      if (settings_.baseAddress.empty()) {
        if (!g_noServerTold) std::fprintf(stderr, "telemetry: no server configured; nothing is sent\n");
        g_noServerTold = true;
        state_ = kIdle;
        break;
      }
      // The client is started only once the player has agreed: before that
      // not even the environment and login requests leave the machine.
      if (!HasConsent()) break;
      // Reports go only to a secure web address.
      if (settings_.baseAddress.compare(0, 8, "https://") != 0) {
        std::fprintf(stderr, "telemetry: [telemetry] address \"%s\" is not https://; nothing is sent\n",
                     settings_.baseAddress.c_str());
        state_ = kIdle;
        break;
      }
      client_.GetEnv(0, 1, settings_.baseAddress.c_str(), settings_.applicationCode.c_str());
      state_ = kWaitStart;
      break;
    case kWaitStart:
      if (TakeFinished()) state_ = errorFlag_ != 0 ? kIdle : kLogin;
      break;
    case kLogin:
      client_.Login(nullptr, settings_.applicationCode.c_str(), 0);
      state_ = kWaitLogin;
      break;
    case kWaitLogin:
      if (TakeFinished()) state_ = errorFlag_ != 0 ? kIdle : kAgreement;
      break;
    case kAgreement:
      if (agreementPending_ != 0) {
        agreementPending_ = 0;
        RequestAgreement();
      }
      break;
    case kWaitAgreement:
      if (TakeFinished()) state_ = errorFlag_ != 0 ? kIdle : kLanguage;
      break;
    case kLanguage: {
      if (HasConsent()) {
        const int32_t language = hooks_.getLanguage != nullptr ? hooks_.getLanguage() : DefaultLanguage();
        EventBuilder event(kEventLanguage);
        event.String("mode", "game_language").String("language", GetLanguageCode(language));
        Send(event.Get());
      }
      state_ = kWaitLanguage;
      break;
    }
    case kWaitLanguage:
      if (TakeFinished()) state_ = errorFlag_ != 0 ? kIdle : kRunning;
      break;
    case kWaitSend:
      if (TakeFinished()) state_ = kRunning;
      break;
    default: break;
  }
}

void kxCEBankManager::RequestAgreement() {
  if (state_ == kAgreement || state_ == kRunning) {
    const kxSaveData* save = GetSaveData();
    const int32_t consent = save != nullptr && save->GetDataAnalysisConsent() ? 1 : 0;
    client_.AgreeKpi(consent, nullptr, settings_.applicationCode.c_str());
    state_ = state_ == kAgreement ? kWaitAgreement : kWaitSend;
  } else if (state_ < kAgreement) {
    agreementPending_ = 1;
  }
}

void kxCEBankManager::BeginModeTime(int32_t mode) {
  currentMode_ = mode;
  const kxSaveData* save = GetSaveData();
  modeStartSeconds_ = save != nullptr ? GetPlayTimeSeconds(&save->playTime) : 0;
}

void kxCEBankManager::EndModeTime(int32_t mode) {
  if (GetApplication().terminating != 0) return;
  if (hooks_.isLeaving != nullptr ? hooks_.isLeaving() : DefaultLeaving()) return;
  if (!HasConsent()) return;
  const int32_t started = currentMode_;
  currentMode_ = -1;
  if (!(state_ == kRunning || state_ == kWaitSend) || started != mode || GetModeKey(mode) == nullptr) return;
  const kxSaveData* save = GetSaveData();
  const int64_t now = save != nullptr ? GetPlayTimeSeconds(&save->playTime) : 0;
  EventBuilder event(kEventModeTime);
  event.String("mode", "modeTime_played")
      .String("play_mode", GetModeKey(mode))
      .Number("play_time", now - modeStartSeconds_);
  Send(event.Get());
}

void kxCEBankManager::RecordBattleResult(const kxCEBankBattleResult& result) {
  if (!CanSend() || GetModeKey(currentMode_) == nullptr) return;
  const char* kind = GetBattleKind(result.duelMode, result.teamKnockout);
  if (kind == nullptr) return;
  int32_t wins[2] = {0, 0};
  int32_t draws = 0;
  const int32_t rounds = result.roundCount < 0                                  ? 0
                         : result.roundCount > kxCEBankBattleResult::kMaxRounds ? kxCEBankBattleResult::kMaxRounds
                                                                                : result.roundCount;
  for (int32_t i = 0; i < rounds; ++i) {
    const int32_t winner = result.roundWinners[i];
    if (winner == 0 || winner == 1) {
      ++wins[winner];
    } else {
      ++draws;
    }
  }
  const int32_t human = result.humanSide == 1 ? 1 : 0;

  EventBuilder battle(kEventBattleResult);
  battle.String("mode", "battle_result")
      .Number("support_attack_count", result.supportAttackCount)
      .String("play_mode", GetModeKey(currentMode_))
      .String("battle", kind)
      .Number("round", rounds)
      .Number("main_character_id", kxDatabaseChara::GetCollectionIndex(result.mainCharacterId))
      .Number("support_character_id", kxDatabaseChara::GetCollectionIndex(result.supportCharacterId))
      .Number("win_count", wins[human])
      .Number("lose_count", wins[1 - human])
      .Number("draw_count", draws)
      .Number("gimmick_count", result.gimmickCount)
      .Number("situation_finish_count", result.situationFinishCount);
  Send(battle.Get());

  EventBuilder medal(kEventMedal);
  medal.String("mode", "medal_use").Number("character_id", kxDatabaseChara::GetCollectionIndex(result.mainCharacterId));
  static const char* const kPoseNames[2][3] = {
      {"set1_provpose_speaking", "set1_provpose_action", "set1_provpose_gion"},
      {"set2_provpose_speaking", "set2_provpose_action", "set2_provpose_gion"}};
  for (int set = 0; set < 2; ++set)
    for (int v = 0; v < 3; ++v) medal.Number(kPoseNames[set][v], result.posePreBattle[set][v]);
  medal.Number("win_speaking", result.poseWin[0])
      .Number("win_pose", result.poseWin[1])
      .Number("win_gion", result.poseWin[2]);
  medal.Number("costume", result.costume).Number("color", result.color).Number("player_title", result.playerTitle);
  Send(medal.Get());
}

void kxCEBankManager::AddMedalSetting(int32_t characterOrder) {
  const kxSaveData* save = GetSaveData();
  if (save == nullptr) return;
  const kxSaveCharaRecord* record = save->GetCharacterRecord(kxDatabaseChara::GetIdBySecondOrder(characterOrder));
  if (record == nullptr) return;
  const kxSaveCharaRecord::MedalSets sets = record->GetMedalSets();
  medalSettings_.push_back(characterOrder);
  for (const auto& set : sets.pose)
    for (int8_t value : set) medalSettings_.push_back(value);
  for (const auto& set : sets.win)
    for (int8_t value : set) medalSettings_.push_back(value);
}

void kxCEBankManager::SendMedalSettings() {
  if (!CanSend() || medalSettings_.empty()) return;
  static const char* const kValueNames[2][3] = {{"speaking", "action", "gion"}, {"speaking", "pose", "gion"}};
  kxEbEvent event;
  event.id = kEventMedal;
  auto addParam = [&event](const char* name, int32_t type) {
    kxEbColumn param;
    param.name = name;
    param.type = type;
    event.columns.push_back(std::move(param));
  };
  addParam("mode", kxEbColumn::kString);
  addParam("character_id", kxEbColumn::kNumber);
  char name[40];
  for (int group = 0; group < 2; ++group) {
    for (int set = 1; set <= 4; ++set) {
      for (const char* value : kValueNames[group]) {
        std::snprintf(name, sizeof name, group == 0 ? "set%d_provpose_%s" : "set%d_win_%s", set, value);
        addParam(name, kxEbColumn::kNumber);
      }
    }
  }
  const size_t entries = medalSettings_.size() / kMedalEntryValues;
  for (size_t entry = 0; entry < entries; ++entry) {
    event.columns[0].values.push_back(zokxString("medal_setting"));
    for (int v = 0; v < kMedalEntryValues; ++v)
      event.columns[1 + v].values.push_back(Number(medalSettings_[entry * kMedalEntryValues + v]));
  }
  Send(event);
}

void kxCEBankManager::ClearMedalSettings() { medalSettings_.clear(); }

void kxCEBankManager::SendMedalAcquisition(int32_t medalId, int32_t flag) {
  if (!CanSend()) return;
  EventBuilder event(kEventMedal);
  event.String("mode", "medal_acquisition").Number("medal_id", medalId).Number("route", flag == 0 ? 1 : 0);
  Send(event.Get());
}

void kxCEBankManager::SendMainModeProgress() {
  if (!CanSend()) return;
  const kxSaveData* save = GetSaveData();
  if (save == nullptr) return;
  EventBuilder event(kEventProgress);
  event.String("mode", "progress");
  char name[3][32];
  // Per part 1..8: cleared panels, boards at their threshold and cleared
  // kind-2 panels, the extra content left out.
  for (int board = 0; board < 8; ++board) {
    const int32_t part = board + 1;
    std::snprintf(name[0], sizeof name[0], "panel_num%d", part);
    std::snprintf(name[1], sizeof name[1], "boss%dopen", part);
    std::snprintf(name[2], sizeof name[2], "boss%dclear", part);
    event.Number(name[0], kxMainModeFlags::CountClearedOfPart(save, part))
        .Number(name[1], kxMainModeFlags::CountBoardsAtThreshold(save, part, false))
        .Number(name[2], kxMainModeFlags::CountClearedKind2OfPart(save, part, false));
  }
  Send(event.Get());
}

void kxCEBankManager::SendLineId() {
  if (!CanSend()) return;
  const kxSaveData* save = GetSaveData();
  EventBuilder event(kEventLineId);
  event.Number("line_id", save != nullptr ? save->GetLineId() : 0);
  Send(event.Get());
}

void kxMainModeTelemetryTime(bool begin) {
  kxCEBankManager* telemetry = kxGame::Get().owned.ceBank;
  if (telemetry == nullptr) return;
  if (begin)
    telemetry->BeginModeTime(0);
  else
    telemetry->EndModeTime(0);
}

void kxPlayerCardReportTitle() {
  if (kxCEBankManager* telemetry = kxGame::Get().owned.ceBank) telemetry->SendLineId();
}

void kxMainModeTelemetryProgress() {
  if (kxCEBankManager* telemetry = kxGame::Get().owned.ceBank) telemetry->SendMainModeProgress();
}

// The customisation screen's reports, by character id (the report names the
// character by its second order).
void kxCustomizeClearReports() {
  if (kxCEBankManager* bank = kxGame::Get().owned.ceBank) bank->ClearMedalSettings();
}

void kxCustomizeAddReport(int32_t charaId) {
  kxCEBankManager* bank = kxGame::Get().owned.ceBank;
  if (bank == nullptr) return;
  for (int32_t order = 0; order < kxDatabaseChara::kOrderCount; ++order) {
    if (kxDatabaseChara::GetIdBySecondOrder(order) != charaId) continue;
    bank->AddMedalSetting(order);
    return;
  }
}

void kxCustomizeSendReports() {
  if (kxCEBankManager* bank = kxGame::Get().owned.ceBank) bank->SendMedalSettings();
}

void kxCustomCardTelemetryMedal(int32_t id) {
  if (kxCEBankManager* bank = kxGame::Get().owned.ceBank) bank->SendMedalAcquisition(id, 1);
}
