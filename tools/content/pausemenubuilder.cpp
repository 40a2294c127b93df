#include "pausemenubuilder.h"

namespace testsupport {

const std::vector<PauseMenuText>& PauseMenuTexts() {
  static const std::vector<PauseMenuText> texts = {
      {"pausemenu_t014", "Pause", "ポーズ"},
      {"pausemenu_t015", "Pause (2P)", "ポーズ（2P）"},
      {"pausemenu_t002", "Quit", "やめる"},
      {"pausemenu_h002", "Return to the mode select.", "モード選択に戻ります。"},
      {"pausemenu_t003", "Character Select", "キャラクター選択"},
      {"pausemenu_h003", "Choose the fighters again.", "キャラクターを選び直します。"},
      {"pausemenu_t004", "Restart", "リスタート"},
      {"pausemenu_h004", "Start this battle again.", "バトルを最初からやり直します。"},
      {"pausemenu_h020", "Start the practice again.", "トレーニングを最初からやり直します。"},
      {"pausemenu_t006", "Command List", "コマンドリスト"},
      {"pausemenu_h006", "See the fighter's moves.", "キャラクターの技を確認します。"},
      {"pausemenu_t007", "Practice Settings", "トレーニング設定"},
      {"pausemenu_h007", "Change the practice settings.", "トレーニングの設定を変更します。"},
      {"pausemenu_t009", "Secret Missions", "シークレットミッション"},
      {"pausemenu_h009", "See the secret missions.", "シークレットミッションを確認します。"},
      {"pausemenu_t010", "Button Settings", "ボタン設定"},
      {"pausemenu_h010", "Change the button settings.", "ボタンの設定を変更します。"},
      {"pausemenu_t011", "Quit the Arcade", "アーケードをやめる"},
      {"pausemenu_h013", "Change the battle options.", "バトルの設定を変更します。"},
      {"pausemenu_h015", "Return to the arcade's character select.", "キャラクター選択に戻ります。"},
      {"pausemenu_h016", "Quit the arcade.", "アーケードをやめます。"},
      {"pausemenu_t017", "Next Match", "次の試合へ"},
      {"pausemenu_h017", "Skip to the next match.", "次の試合に進みます。"},
      {"pausemenu_t018", "Missions", "ミッション"},
      {"pausemenu_h018", "See the missions.", "ミッションを確認します。"},
      {"pausemenu_h019", "Read the tips.", "ヒントを確認します。"},
      {"pausemenu_q013", "Quit the arcade?", "アーケードをやめますか？"},
      {"pausemenu_q014", "Return to the character select?", "キャラクター選択に戻りますか？"},
      {"pausemenu_q017", "Skip to the next match?", "次の試合に進みますか？"},
      {"option_t000", "Battle Options", "バトル設定"},
      {"option_t038", "See the terms of the game.", "用語を確認します。"},
      {"main_mode_em004", "Give up and return to the board.", "ボードに戻ります。"},
      {"endmenu_q001", "Return to the battle select?", "対戦選択に戻りますか？"},
      {"endmenu_q004", "Restart the battle?", "バトルをやり直しますか？"},
      {"endmenu_q005", "Give up the story battle?", "ストーリーバトルをあきらめますか？"},
      {"campaign_btlmenu_0002", "Give up the campaign battle?", "キャンペーンバトルをあきらめますか？"},
      {"campaign_btlmenu_0003", "Retry the campaign battle?", "キャンペーンバトルをやり直しますか？"},
      {"campaign_btlmenu_0004", "Quit the arcade?", "アーケードをやめますか？"},
      {"networkmode_150", "Add Friend", "フレンド登録"},
      // The one-row menu's label is no text id; listed for its characters.
      {"pausemenu_close_label", "Close the pause menu", "ポーズメニューを閉じる"},
  };
  return texts;
}

}  // namespace testsupport
