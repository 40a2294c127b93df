#include "optionpagebuilder.h"

#include "uifilebuilder.h"

namespace testsupport {

const std::vector<OptionPageText>& OptionPageTexts() {
  static const std::vector<OptionPageText> texts = {
      // Page titles.
      {"option_t001", "Battle settings", "バトル設定"},
      {"option_t003", "Display settings", "表示設定"},
      {"option_t004", "Sound settings", "サウンド設定"},
      {"option_t032", "Graphics settings", "グラフィック設定"},
      // Rows and their help lines.
      {"option_t009", "Music volume", "BGM音量"},
      {"option_h009", "Sets the volume of the music.", "BGMの音量を設定します。"},
      {"option_t010", "Sound effect volume", "効果音音量"},
      {"option_h010", "Sets the volume of the sound effects.", "効果音の音量を設定します。"},
      {"option_t011", "Voice volume", "ボイス音量"},
      {"option_h011", "Sets the volume of the voices.", "ボイスの音量を設定します。"},
      {"option_t013", "Subtitles", "字幕表示"},
      {"option_h013", "Shows or hides the subtitles of spoken lines.", "セリフの字幕を表示するか設定します。"},
      {"option_t014", "Tutorial", "チュートリアル表示"},
      {"option_h017", "Shows or hides the tutorial pages of the modes.",
       "モードのチュートリアルを表示するか設定します。"},
      {"option_t015", "Battle display", "バトル中の表示"},
      {"option_h018", "Shows or hides the notices during a battle.", "バトル中の演出表示を設定します。"},
      {"option_t017", "Main mode display", "メインモードの表示"},
      {"option_h031", "Shows or hides the guide of the main mode.", "メインモードのガイドを表示するか設定します。"},
      {"option_t033", "Data analysis", "データ分析"},
      {"option_h043", "Shows the data analysis agreement again.", "データ分析への同意を再度確認します。"},
      {"option_t021", "Resolution", "解像度"},
      {"option_h032", "Sets the screen resolution.", "画面の解像度を設定します。"},
      {"option_t023", "Screen mode", "画面モード"},
      {"option_h034", "Full screen, window or borderless window.",
       "フルスクリーン、ウィンドウ、ボーダーレスを切り替えます。"},
      {"option_t024", "Vertical sync", "垂直同期"},
      {"option_h035", "Waits for the display before each frame.", "垂直同期を設定します。"},
      {"option_t025", "Motion blur", "モーションブラー"},
      {"option_h036", "Blurs fast movement.", "モーションブラーを設定します。"},
      {"option_t026", "Shadow quality", "影の品質"},
      {"option_h037", "Sets the detail of the shadows.", "影の品質を設定します。"},
      {"option_t027", "Anti-aliasing", "アンチエイリアス"},
      {"option_h038", "Smooths the edges of models.", "アンチエイリアスを設定します。"},
      {"option_t029", "Texture quality", "テクスチャの品質"},
      {"option_h040", "Sets the detail of the textures.", "テクスチャの品質を設定します。"},
      // Choices.
      {"cmn_on", "On", "ON"},
      {"cmn_off", "Off", "OFF"},
      {"option_agreement_ok", "Agreed", "同意する"},
      {"option_agreement_ng", "Not agreed", "同意しない"},
      {"option_w_full", "Full screen", "フルスクリーン"},
      {"option_w_win", "Window", "ウィンドウ"},
      {"option_w_bless", "Borderless", "ボーダーレス"},
      {"option_q_low", "Low", "低"},
      {"option_q_mid", "Medium", "中"},
      {"option_q_heigh", "High", "高"},
      // Questions.
      {"option_grp_attention", "Keep these display settings?\nThey return in 10 seconds unless kept.",
       "この画面設定を保持しますか？\n10秒後に元の設定に戻ります。"},
      {"MSG_ReturnToDefaultConfirm", "Return these settings to their defaults?", "初期設定に戻しますか？"},
  };
  return texts;
}

void AddOptionPageParts(UiFileBuilder& file) {
  const UiFileBuilder::Box backdrop{{0, 0, 100}, {1280, 720, 100}, kOptionPageBackdropColour};
  const uint32_t clump = file.AddClump("option_bg_black00_in", {{"root"}}, &backdrop, 0);
  // Ten frames of a 30-frame animation.
  file.AddAnm("option_bg_black00_in", {clump}, 1000, false);
}

GameDataFile BuildOptionUiFile() {
  UiFileBuilder file(kOptionUiFile);
  AddOptionPageParts(file);
  return {kOptionUiFile, file.Write()};
}

}  // namespace testsupport
