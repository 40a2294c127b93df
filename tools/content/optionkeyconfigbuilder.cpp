#include "optionkeyconfigbuilder.h"

#include <string>

#include "uifilebuilder.h"

namespace testsupport {

namespace {

struct KeyConfigWord {
  const char* word;
  const char* english;
  const char* japanese;
};

constexpr KeyConfigWord kKeyConfigButtons[10] = {
    {"decide", "Confirm", "決定"},
    {"cancel", "Back", "戻る"},
    {"rl", "Details", "詳細"},
    {"ru", "Change display", "表示切替"},
    {"l1", "Previous page", "前のページ"},
    {"r1", "Next page", "次のページ"},
    {"l2", "Previous group", "前のグループ"},
    {"r2", "Next group", "次のグループ"},
    {"view", "Toggle view", "視点切替"},
    {"menu", "Open the menu", "メニュー"},
};

constexpr KeyConfigWord kKeyConfigPages[14] = {
    {"mode_sel", "Mode select", "モードセレクト"},
    {"char_sel", "Character select", "キャラクターセレクト"},
    {"stage_sel", "Stage select", "ステージセレクト"},
    {"result", "Results", "リザルト"},
    {"qel", "Main mode", "メインモード"},
    {"arcade", "Arcade", "アーケード"},
    {"versus", "Versus", "対戦"},
    {"online", "Online", "オンライン"},
    {"practice", "Practice", "トレーニング"},
    {"command", "Command list", "コマンドリスト"},
    {"customize", "Customize", "カスタマイズ"},
    {"shop_gallery", "Shop and gallery", "ショップ・ギャラリー"},
    {"option", "Options", "オプション"},
    {"title", "Title", "タイトル"},
};

constexpr KeyConfigWord kKeyConfigFixedTexts[] = {
    {"option_btlkey_device", "Device", "デバイス"},
    {"option_btlkey_other001", "Pad", "パッド"},
    {"option_btlkey_other006", "Keyboard", "キーボード"},
    {"option_btlkey_up_icon", "Up", "上"},
    {"option_btlkey_down_icon", "Down", "下"},
    {"option_btlkey_left_icon", "Left", "左"},
    {"option_btlkey_right_icon", "Right", "右"},
    {"option_btlkey_attack_l", "Light attack", "弱攻撃"},
    {"option_btlkey_attack_m", "Medium attack", "中攻撃"},
    {"option_btlkey_attack_h", "Heavy attack", "強攻撃"},
    {"option_btlkey_axis_move", "Side step", "軸移動"},
    {"option_btlkey_style", "Style", "スタイル"},
    {"option_btlkey_support", "Support", "サポート"},
    {"option_btlkey_gha", "Heart Heat Attack", "ハートヒートアタック"},
    {"option_btlkey_pcancel", "Pursuit cancel", "プッツンキャンセル"},
    {"option_btlkey_provoke", "Taunt", "挑発"},
    {"option_btlkey_menu", "Pause menu", "ポーズメニュー"},
    {"option_btlkey_none", "None", "なし"},
    {"option_btlkey_asign", "Assign", "割り当て"},
    {"option_btlkey_connect", "Press the confirm button on the device to use.", "使うデバイスで決定を押してください。"},
    {"option_btlkey_key_wait", "Press the key to assign.", "割り当てるキーを押してください。"},
    {"option_btlkey_button_wait", "Press the button to assign.", "割り当てるボタンを押してください。"},
    {"option_t030", "Battle keys", "バトルキー設定"},
    {"option_t031", "Menu keys", "メニューキー設定"},
    {"option_h016", "Set the keys each player uses in battle.", "バトルで使うキーを設定します。"},
    {"option_h041", "Set the keys each player uses in the menus.", "メニューで使うキーを設定します。"},
    // The name of a key that does nothing on a menu page.
    {"0vuq01_btlcmd_style", "Not used here", "このページでは使用しません"},
};

}  // namespace

void AddKeyConfigParts(UiFileBuilder& b) {
  const float x0 = kKeyBarCentreX - kKeyBarHalfWidth, x1 = kKeyBarCentreX + kKeyBarHalfWidth;
  const float y0 = -kKeyBarHalfHeight, y1 = kKeyBarHalfHeight, t = kKeyBarThickness;
  const auto box = [](float ax, float ay, float bx, float by) {
    return UiFileBuilder::Box{{ax, ay, 0.0f}, {bx, by, 0.0f}, kKeyBarColour};
  };
  // One coordinate per side, each with its own box.
  b.AddClumpWithModels("cmn_key_bar00",
                       {{"cmn_key_bar00"},
                        {"cmn_key_bar00_top", 0},
                        {"cmn_key_bar00_bottom", 0},
                        {"cmn_key_bar00_left", 0},
                        {"cmn_key_bar00_right", 0}},
                       {{"cmn_key_bar00_top_model", 1, box(x0, y0, x1, y0 + t)},
                        {"cmn_key_bar00_bottom_model", 2, box(x0, y1 - t, x1, y1)},
                        {"cmn_key_bar00_left_model", 3, box(x0, y0 + t, x0 + t, y1 - t)},
                        {"cmn_key_bar00_right_model", 4, box(x1 - t, y0 + t, x1, y1 - t)}});
}

std::vector<KeyConfigText> KeyConfigTexts() {
  std::vector<KeyConfigText> out;
  for (const KeyConfigWord& t : kKeyConfigFixedTexts) out.push_back({t.word, t.english, t.japanese});
  for (int p = 0; p < 14; ++p) {
    const KeyConfigWord& page = kKeyConfigPages[p];
    const std::string number = (p < 10 ? "0" : "") + std::to_string(p);
    out.push_back({"option_menukey_title_" + number, page.english, page.japanese});
    for (const KeyConfigWord& button : kKeyConfigButtons)
      out.push_back({std::string("option_menukey_") + button.word + "_" + page.word, button.english, button.japanese});
  }
  return out;
}

}  // namespace testsupport
