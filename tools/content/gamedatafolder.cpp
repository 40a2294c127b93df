#include "gamedatafolder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "advscriptbuilder.h"
#include "battleselectbuilder.h"
#include "charaselectbuilder.h"
#include "cardlistbuilder.h"
#include "customizemenubuilder.h"
#include "playercardmodebuilder.h"
#include "customizeparambuilder.h"
#include "galleryparambuilder.h"
#include "wordtable.h"
#include "soundtestbuilder.h"
#include "commandlistbuilder.h"
#include "mainmodeparambuilder.h"
#include "messagefilebuilder.h"
#include "modeselectbuilder.h"
#include "optionkeyconfigbuilder.h"
#include "optionmenubuilder.h"
#include "optionpagebuilder.h"
#include "packwriter.h"
#include "playercardbuilder.h"
#include "pausemenubuilder.h"
#include "netparambuilder.h"
#include "practiceoverlaybuilder.h"
#include "rewardwindowbuilder.h"
#include "mainmoderewardbuilder.h"
#include "texttranslation.h"
#include "tgbinwriter.h"
#include "titlebuilder.h"
#include "guidecharparambuilder.h"
#include "supportmenubuilder.h"
#include "tutorialparambuilder.h"
#include "stageselectbuilder.h"
#include "versusmenubuilder.h"
#include "arcadebuilder.h"
#include "battlecommonbuilder.h"
#include "mainmodeboardbuilder.h"
#include "onlinemenubuilder.h"
#include "onlinesessionbuilder.h"
#include "onlinerankingbuilder.h"
#include "onlinemissionparambuilder.h"
#include "onlinetexts.h"
#include "gamesoundbuilder.h"
#include "wezfighterbuilder.h"

namespace testsupport {

namespace {

struct Token {
  const char* token;
  std::vector<const char*> values;
};

// Every value the game's replacements can give.
const std::vector<Token>& Tokens() {
  static const std::vector<Token> tokens = {
      {"/PLAT/", {"/WIN64/"}},
      {"/_SPEC/", {"/HIGH_SPEC/"}},
      {"/REGION/", {"/JP/", "/NA/", "/EU/", "/CH/"}},
      {"/LANG/", {"/jpn/", "/eng/", "/fre/", "/spa/", "/ger/", "/ita/", "/kor/", "/cht/", "/chs/"}},
      {"%LANG_FONT%", {"jpn", "kor", "cht", "chs", "cmn"}},
  };
  return tokens;
}

void Expand(const std::string& path, size_t tokenIndex, std::vector<std::string>* out) {
  if (tokenIndex == Tokens().size()) {
    if (std::find(out->begin(), out->end(), path) == out->end()) out->push_back(path);
    return;
  }
  const Token& token = Tokens()[tokenIndex];
  const size_t at = path.find(token.token);
  if (at == std::string::npos) {
    Expand(path, tokenIndex + 1, out);
    return;
  }
  for (const char* value : token.values) {
    std::string replaced = path;
    // No value contains its token, so this ends.
    for (size_t pos = replaced.find(token.token); pos != std::string::npos; pos = replaced.find(token.token))
      replaced.replace(pos, std::string(token.token).size(), value);
    Expand(replaced, tokenIndex + 1, out);
  }
}

// The main message table of every language folder.
constexpr const char* kMessageFile = "data/message/PLAT/LANG/messageInfo.bin.tgbin";
constexpr const char* kMessageChunk = "messageInfo";

// The texts the framework widgets ask for: the key-help presets, the yes/no
// pairs (framework and game lists), the volume labels of option windows, the start and select button names, the texts
// of the two system tags and the auto-save warning. Japanese in the Japanese folder, English in every other one.
struct GameText {
  const char* id;
  const char* english;
  const char* japanese;
};
constexpr GameText kGameTexts[] = {
    {"MSG_Confirm", "Confirm", "決定"},
    // The question before skipping a cutscene or the staff roll.
    {"MSG_IsSkip", "Skip?", "スキップしますか？"},
    {"MSG_Cancel", "Cancel", "キャンセル"},
    {"MSG_Continue", "Continue", "続ける"},
    {"MSG_Decide", "Select", "決定"},
    // The battle result's score panel and its details key.
    {"btlresult_020", "Score", "スコア"},
    {"btlresult_021", "Time", "タイム"},
    {"btlresult_022", "Life left", "残り体力"},
    {"btlresult_023", "Technique", "テクニック"},
    {"btlresult_024", "Total", "合計"},
    // The record page's averages and its rounds: each played round's label
    // and the name of its kind (the kind without a name has none).
    {"btlresult_025", "<string /> s", "<string />秒"},
    {"btlresult_027", "<string /> %", "<string />%"},
    {"btlresult_028", "Round 1", "ラウンド1"},
    {"btlresult_029", "Round 2", "ラウンド2"},
    {"btlresult_030", "Round 3", "ラウンド3"},
    {"btlresult_031", "Round 4", "ラウンド4"},
    {"btlresult_032", "Round 5", "ラウンド5"},
    {"btlresult_013", "Knockout", "KO勝ち"},
    {"btlresult_014", "Time up", "タイムアップ"},
    {"btlresult_015", "Perfect", "パーフェクト"},
    {"btlresult_016", "Double KO", "ダブルKO"},
    {"btlresult_017", "Special finish", "スペシャルフィニッシュ"},
    {"btlresult_018", "Super finish", "スーパーフィニッシュ"},
    {"btlresult_019", "Lost", "敗北"},
    {"btlresult_033", "Details", "詳細"},
    // The event battle's key on the fighter select.
    {"campaign_event_sys_063", "Event rules", "イベントルール"},
    // The story frame's key entry.
    {"story_t003", "Story", "ストーリー"},
    {"MSG_Next", "Next", "次へ"},
    {"MSG_Skip", "Skip", "スキップ"},
    {"MSG_OK", "OK", "OK"},
    {"MSG_Back", "Back", "戻る"},
    {"MSG_Close", "Close", "閉じる"},
    {"MSG_Yes", "Yes", "はい"},
    {"MSG_No", "No", "いいえ"},
    {"MSG_GAME_Yes", "Yes", "はい"},
    {"MSG_GAME_No", "No", "いいえ"},
    {"MSG_COM", "COM", "COM"},
    {"option_volume_min", "MIN", "MIN"},
    {"option_volume_max", "MAX", "MAX"},
    {"MSG_StartButtonH", "START", "START"},
    {"MSG_SelectButtonH", "SELECT", "SELECT"},
    {"MSG_StartButton_360", "START button", "STARTボタン"},
    {"MSG_BackButton_360", "BACK button", "BACKボタン"},
    {"cmn_default", "Default", "初期設定"},
    {"cmn_skip", "Skip", "スキップ"},
    {"cmn_empty", "", ""},
    {"MSG_AutoSaveWarn", "This game saves automatically.\nDo not turn off the power while this icon is shown.",
     "このゲームはオートセーブに対応しています。\nこのアイコンの表示中は電源を切らないでください。"},
    {"MSG_SaveNow", "Saving...\nDo not turn off the power.", "セーブしています。\n電源を切らないでください。"},
    {"MSG_SaveFinish", "Save complete.", "セーブが完了しました。"},
    {"MSG_DataFolderRebuild", "The data folder is damaged: rebuild it\nwith bash tools/run-game.sh.",
     "データフォルダが壊れています。\nbash tools/run-game.sh で作り直してください。"},
    {"MSG_SaveCannotWrite", "The game cannot save.\nThe progress of this session will be lost.",
     "セーブできません。\nこのセッションの進行状況は失われます。"},
    {"MSG_SaveWarn", "No save data was found.\nNew save data will be created.",
     "セーブデータがありません。\n新しいセーブデータを作成します。"},
    {"MSG_SaveDataBrokenError", "The save data is damaged.\nCreate new save data?",
     "セーブデータが壊れています。\n新しいセーブデータを作成しますか？"},
    {"MSG_SaveDataVersionError", "The save data was made by a newer version of the game.\nOverwrite it?",
     "新しいバージョンのセーブデータです。\n上書きしますか？"},
    {"MSG_SaveDataVersionError_002", "Overwriting loses the newer save data.\nOverwrite it anyway?",
     "上書きすると新しいセーブデータは失われます。\n本当に上書きしますか？"},
    {"MSG_Yes_002", "Overwrite", "上書きする"},
    {"MSG_HDD_FullError", "There is not enough free space.\n<string /> KB are needed to save.",
     "空き容量が足りません。\nセーブには<string />KBの空き容量が必要です。"},
};

// The key bars' presets and the yes/no answers of the table above in the
// other language folders: English, then (the table's own Japanese) French,
// Spanish, German, Italian, Korean, Traditional and Simplified Chinese.
const std::vector<TextTranslation>& GameTextTranslations() {
  static const std::vector<TextTranslation> rows = {
      {"Confirm", nullptr, "Valider", "Confirmar", "Bestätigen", "Conferma", "결정", "確定", "确定"},
      {"Cancel", nullptr, "Annuler", "Cancelar", "Abbrechen", "Annulla", "취소", "取消", "取消"},
      {"Continue", nullptr, "Continuer", "Continuar", "Weiter", "Continua", "계속", "繼續", "继续"},
      {"Select", nullptr, "Choisir", "Elegir", "Auswählen", "Scegli", "선택", "選擇", "选择"},
      {"Next", nullptr, "Suivant", "Siguiente", "Weiter", "Avanti", "다음", "下一步", "下一步"},
      {"Skip", nullptr, "Passer", "Saltar", "Überspringen", "Salta", "건너뛰기", "略過", "跳过"},
      {"Back", nullptr, "Retour", "Volver", "Zurück", "Indietro", "돌아가기", "返回", "返回"},
      {"Close", nullptr, "Fermer", "Cerrar", "Schließen", "Chiudi", "닫기", "關閉", "关闭"},
      {"Yes", nullptr, "Oui", "Sí", "Ja", "Sì", "예", "是", "是"},
      {"No", nullptr, "Non", "No", "Nein", "No", "아니요", "否", "否"},
      {"Default", nullptr, "Par défaut", "Predeterminado", "Standard", "Predefinito", "초기 설정", "預設", "默认"},
      // The battle result's score panel, its record page's rounds and its
      // details key.
      {"Score", nullptr, "Score", "Puntuación", "Punkte", "Punteggio", "스코어", "分數", "分数"},
      {"Time", nullptr, "Temps", "Tiempo", "Zeit", "Tempo", "타임", "時間", "时间"},
      {"Life left", nullptr, "Vie restante", "Vida restante", "Restenergie", "Vita rimasta", "남은 체력", "剩餘體力",
       "剩余体力"},
      {"Technique", nullptr, "Technique", "Técnica", "Technik", "Tecnica", "테크닉", "技巧", "技巧"},
      {"Total", nullptr, "Total", "Total", "Gesamt", "Totale", "합계", "合計", "合计"},
      {"Round 1", nullptr, "Manche 1", "Asalto 1", "Runde 1", "Round 1", "라운드 1", "第1回合", "第1回合"},
      {"Round 2", nullptr, "Manche 2", "Asalto 2", "Runde 2", "Round 2", "라운드 2", "第2回合", "第2回合"},
      {"Round 3", nullptr, "Manche 3", "Asalto 3", "Runde 3", "Round 3", "라운드 3", "第3回合", "第3回合"},
      {"Round 4", nullptr, "Manche 4", "Asalto 4", "Runde 4", "Round 4", "라운드 4", "第4回合", "第4回合"},
      {"Round 5", nullptr, "Manche 5", "Asalto 5", "Runde 5", "Round 5", "라운드 5", "第5回合", "第5回合"},
      {"Knockout", nullptr, "K.-O.", "Nocaut", "K.-o.-Sieg", "KO", "KO 승리", "擊倒勝", "击倒胜"},
      {"Time up", nullptr, "Temps écoulé", "Tiempo agotado", "Zeit abgelaufen", "Tempo scaduto", "타임업", "時間到",
       "时间到"},
      {"Perfect", nullptr, "Parfait", "Perfecto", "Perfekt", "Perfetto", "퍼펙트", "完美", "完美"},
      {"Double KO", nullptr, "Double K.-O.", "Doble KO", "Doppel-K.-o.", "Doppio KO", "더블 KO", "雙重擊倒",
       "双重击倒"},
      {"Special finish", nullptr, "Finition spéciale", "Remate especial", "Spezial-Finish", "Colpo finale speciale",
       "스페셜 피니시", "特殊終結", "特殊终结"},
      {"Super finish", nullptr, "Super finition", "Súper remate", "Super-Finish", "Super colpo finale", "슈퍼 피니시",
       "超級終結", "超级终结"},
      {"Lost", nullptr, "Défaite", "Derrota", "Niederlage", "Sconfitta", "패배", "落敗", "落败"},
      {"Details", nullptr, "Détails", "Detalles", "Details", "Dettagli", "상세", "詳細", "详细"},
  };
  return rows;
}

// One message record per text of a table of {id, english, japanese} rows,
// in the language of the folder: the other folders' texts from the
// table's translations, English where it has none.
template <class Texts>
void AppendTexts(std::vector<MessageRecordSpec>* records, const Texts& texts, const std::string& folder,
                 const std::vector<TextTranslation>* translations = nullptr) {
  for (const auto& t : texts) {
    MessageRecordSpec r;
    r.id = t.id;
    const char* translated = translations != nullptr ? TranslatedText(*translations, t.english, folder) : nullptr;
    if (translated != nullptr)
      r.text = translated;
    else if (folder == "jpn")
      r.text = t.japanese;
    else
      r.text = t.english;
    records->push_back(r);
  }
}

// The fighters' names (battlecommonbuilder.h's FighterNameTexts); a name
// another table already gives stays as it is.
void AppendFighterNames(std::vector<MessageRecordSpec>* records) {
  for (const VictoryLineText& t : FighterNameTexts()) {
    if (std::any_of(records->begin(), records->end(), [&](const MessageRecordSpec& r) { return r.id == t.id; }))
      continue;
    MessageRecordSpec r;
    r.id = t.id;
    r.text = t.english;
    records->push_back(r);
  }
}

std::vector<MessageRecordSpec> GameMessageRecords(const std::string& expandedPath) {
  const bool japanese = expandedPath.find("/jpn/") != std::string::npos;
  const std::string folder = TextFolderOf(expandedPath);
  std::vector<MessageRecordSpec> records;
  AppendTexts(&records, kGameTexts, folder, &GameTextTranslations());
  AppendTexts(&records, RewardWindowTexts(), folder);
  AppendTexts(&records, MainModeRewardTexts(), folder);
  AppendTexts(&records, ListWindowTexts(), folder, &ListWindowTranslations());
  AppendTexts(&records, PracticeOverlayTexts(), folder, &PauseMenuTranslations());
  AppendTexts(&records, NetRankTexts(), folder);
  AppendTexts(&records, CharaSelectTexts(), folder, &MenuScreenTranslations());
  AppendTexts(&records, BattleSelectTexts(), folder, &MenuScreenTranslations());
  AppendTexts(&records, TitleTexts(), folder, &MenuScreenTranslations());
  AppendTexts(&records, OptionPageTexts(), folder, &PauseMenuTranslations());
  AppendTexts(&records, VersusMenuTexts(), folder, &PauseMenuTranslations());
  AppendTexts(&records, PlayerCardTexts(), folder);
  AppendTexts(&records, PauseMenuTexts(), folder, &PauseMenuTranslations());
  AppendTexts(&records, KeyConfigTexts(), folder, &KeyConfigTranslations());
  AppendTexts(&records, ModeSelectTexts(), folder, &MenuScreenTranslations());
  AppendTexts(&records, OptionMenuTexts(), folder, &MenuScreenTranslations());
  AppendTexts(&records, ArcadeTexts(), folder, &MenuScreenTranslations());
  AppendTexts(&records, MainModeTexts(), folder, &PauseMenuTranslations());
  AppendTexts(&records, MainModeBoardTexts(), folder, &PauseMenuTranslations());
  AppendTexts(&records, SupportMenuTexts(), folder);
  AppendTexts(&records, CustomizeTexts(), folder);
  AppendTexts(&records, CustomizeMenuTexts(), folder);
  AppendTexts(&records, PlayerCardModeTexts(), folder);
  AppendTexts(&records, CardListTexts(), folder);
  AppendTexts(&records, GalleryTexts(), folder);
  // The sound test's texts; its titles say what they play.
  AppendTexts(&records, SoundTestTexts(), folder);
  ApplySoundTestCues(&records);
  // The cutscene "adv_test"'s spoken lines and window.
  AppendAdventureMessages(&records, japanese);
  // The talking fighter's talk, voiced from the menu voice sheet.
  AppendTalkMessages(&records, japanese, GameSoundTalkVoiceCue(0));
  AppendTexts(&records, TutorialTexts(), folder);
  AppendTexts(&records, OnlineTexts(), folder);
  AppendTexts(&records, OnlineMenuTexts(), folder);
  AppendTexts(&records, OnlineSessionTexts(), folder);
  AppendTexts(&records, OnlineRankingTexts(), folder);
  AppendTexts(&records, OnlineMissionTexts(), folder);
  // The fighters' battle-win lines of the result window.
  AppendTexts(&records, VictoryLineTexts(), folder);
  for (const GuideText& t : GuideTexts()) {
    MessageRecordSpec r;
    r.id = t.id;
    r.text = japanese ? t.japanese : t.english;
    records.push_back(r);
  }
  AppendFighterNames(&records);
  return records;
}

std::vector<uint8_t> BuildGameMessageFile(const std::string& expandedPath) {
  return BuildMessageFile(kMessageChunk, GameMessageRecords(expandedPath));
}

std::string StemOf(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  return name.substr(0, name.find('.'));
}

}  // namespace

std::string GameMessageCharacters() {
  std::string all;
  for (const GameText& t : kGameTexts) all += t.japanese;
  for (const RewardWindowText& t : RewardWindowTexts()) all += t.japanese;
  for (const MainModeRewardText& t : MainModeRewardTexts()) all += t.japanese;
  for (const ListWindowText& t : ListWindowTexts()) all += t.japanese;
  for (const PracticeOverlayText& t : PracticeOverlayTexts()) all += t.japanese;
  for (const NetRankText& t : NetRankTexts()) all += t.japanese;
  for (const CharaSelectText& t : CharaSelectTexts()) all += t.japanese;
  for (const BattleSelectText& t : BattleSelectTexts()) all += t.japanese;
  for (const TitleText& t : TitleTexts()) all += t.japanese;
  for (const OptionPageText& t : OptionPageTexts()) all += t.japanese;
  for (const KeyConfigText& t : KeyConfigTexts()) all += t.japanese;
  for (const VersusMenuText& t : VersusMenuTexts()) all += t.japanese;
  for (const PlayerCardText& t : PlayerCardTexts()) all += t.japanese;
  for (const PauseMenuText& t : PauseMenuTexts()) all += t.japanese;
  for (const ModeSelectText& t : ModeSelectTexts()) all += t.japanese;
  for (const OptionMenuText& t : OptionMenuTexts()) all += t.japanese;
  for (const ArcadeText& t : ArcadeTexts()) all += t.japanese;
  for (const MainModeText& t : MainModeTexts()) all += t.japanese;
  for (const MainModeBoardText& t : MainModeBoardTexts()) all += t.japanese;
  for (const SupportMenuText& t : SupportMenuTexts()) all += t.japanese;
  for (const CustomizeText& t : CustomizeTexts()) all += t.japanese;
  for (const CustomizeText& t : CustomizeMenuTexts()) all += t.japanese;
  for (const CustomizeText& t : PlayerCardModeTexts()) all += t.japanese;
  for (const CustomizeText& t : CardListTexts()) all += t.japanese;
  for (const CustomizeText& t : GalleryTexts()) all += t.japanese;
  for (const CustomizeText& t : SoundTestTexts()) all += t.japanese;
  all += AdventureMessageCharacters();
  for (const TalkLine& line : TalkLines()) all += line.japanese;
  for (const VictoryLineText& line : VictoryLineTexts()) all += line.japanese;
  for (const TutorialText& t : TutorialTexts()) all += t.japanese;
  for (const OnlineText& t : OnlineTexts()) all += t.japanese;
  for (const OnlineMenuText& t : OnlineMenuTexts()) all += t.japanese;
  for (const OnlineSessionText& t : OnlineSessionTexts()) all += t.japanese;
  for (const OnlineRankingText& t : OnlineRankingTexts()) all += t.japanese;
  for (const OnlineMissionText& t : OnlineMissionTexts()) all += t.japanese;
  for (const GuideText& t : GuideTexts()) all += t.japanese;
  for (const std::vector<TextTranslation>* rows :
       {&GameTextTranslations(), &ListWindowTranslations(), &PauseMenuTranslations(), &KeyConfigTranslations(),
        &MenuScreenTranslations()})
    all += EasternCharacters(*rows);
  return all;
}

std::string GameWesternCharacters() {
  std::string all;
  for (const std::vector<TextTranslation>* rows :
       {&GameTextTranslations(), &ListWindowTranslations(), &PauseMenuTranslations(), &KeyConfigTranslations(),
        &MenuScreenTranslations()})
    all += WesternCharacters(*rows);
  return all;
}

std::vector<std::string> GameMessageFiles() { return ExpandGameDataPath(kMessageFile); }

std::vector<MessageRecordSpec> GameMessageTable(const std::string& expandedPath) {
  return GameMessageRecords(expandedPath);
}

std::vector<std::string> GameMessageTextIds(const std::string& messageFile) {
  std::vector<std::string> ids;
  for (const MessageRecordSpec& record : GameMessageRecords(messageFile)) ids.push_back(record.id);
  return ids;
}

std::vector<std::string> ExpandGameDataPath(const std::string& path) {
  std::string relative = path;
  const size_t colon = relative.find(':');
  const size_t slash = relative.find('/');
  if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) relative.erase(0, colon + 1);
  std::vector<std::string> out;
  Expand(relative, 0, &out);
  return out;
}

std::vector<uint8_t> BuildPlaceholderContainer(const std::string& chunkName, const std::vector<uint8_t>& bytes) {
  TgbinWriter writer;
  writer.AddBinaryChunk(chunkName, bytes);
  return writer.Write();
}

std::vector<GameDataFile> BuildGameDataFiles(const std::vector<std::string>& startupPaths,
                                             const GameDataOptions& options) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const std::string& path : startupPaths)
    for (const std::string& expanded : ExpandGameDataPath(path))
      files[expanded] = BuildPlaceholderContainer(StemOf(expanded));
  for (const std::string& expanded : ExpandGameDataPath(kMessageFile)) files[expanded] = BuildGameMessageFile(expanded);
  // The offline menus and the stage select, and the menus' pointer areas.
  std::vector<GameDataFile> menus = BuildVersusMenuFiles();
  for (GameDataFile& file : BuildStageSelectFiles()) menus.push_back(std::move(file));
  for (GameDataFile& file : BuildModeSelectFiles()) menus.push_back(std::move(file));
  for (GameDataFile& file : BuildCustomizeMenuFiles()) menus.push_back(std::move(file));
  for (GameDataFile& file : BuildOptionMenuFiles()) menus.push_back(std::move(file));
  // The arcade battle menu and the arcade record screen.
  for (GameDataFile& file : BuildArcadeFiles()) menus.push_back(std::move(file));
  // The main mode's screens.
  for (GameDataFile& file : BuildMainModeUiFiles()) menus.push_back(std::move(file));
  // The online menus' screens.
  for (GameDataFile& file : BuildOnlineMenuFiles()) menus.push_back(std::move(file));
  for (const GameDataFile& file : menus)
    for (const std::string& expanded : ExpandGameDataPath(file.path)) files[expanded] = file.bytes;
  files[kPointerAreasFile] = BuildPointerAreasFile().bytes;
  for (const GameDataFile& extra : options.extraFiles) files[extra.path] = extra.bytes;

  std::vector<GameDataFile> out;
  if (options.archive) {
    std::vector<PackFile> pack;
    for (const auto& [path, bytes] : files) pack.push_back({path, bytes});
    out.push_back({"data/launch/data.cpk", BuildPack(pack)});
  } else {
    for (const auto& [path, bytes] : files) out.push_back({path, bytes});
  }
  // Read by the process entry with a plain file read, before any mounting:
  // the region's two letters at byte offsets 10 and 11.
  std::string info = "QELCONTENT" + options.region.substr(0, 2);
  out.push_back({"data/system/content_info.tgbin", std::vector<uint8_t>(info.begin(), info.end())});
  return out;
}

std::vector<GameDataFile> ReadIndexedGameDataFiles(const std::string& folder) {
  std::vector<GameDataFile> files;
  std::ifstream index(folder + "/index.txt");
  for (std::string path; std::getline(index, path);) {
    if (path.empty()) continue;
    std::ifstream in(folder + "/" + path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return {};
    files.push_back({path, std::move(bytes)});
  }
  return files;
}

bool WriteGameDataFolder(const std::string& root, const std::vector<std::string>& startupPaths,
                         const GameDataOptions& options) {
  return WriteGameDataFiles(root, BuildGameDataFiles(startupPaths, options));
}

bool WriteGameDataFiles(const std::string& root, const std::vector<GameDataFile>& files) {
  namespace fs = std::filesystem;
  for (const GameDataFile& file : files) {
    const fs::path target = fs::path(root) / file.path;
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
    // The stream's last bytes reach the file only as it closes (a full
    // disk fails there).
    out.close();
    if (!out) return false;
  }
  return true;
}

}  // namespace testsupport
