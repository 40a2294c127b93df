#include "wordtable.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>

#include "battle/ui/kxuistagegimmickdisplay.h"
#include "battleselect/kxuibattleselectstage.h"
#include "fightertablebuilder.h"
#include "mainmodeboardbuilder.h"
#include "versusmenubuilder.h"

namespace testsupport {

namespace {

constexpr WordKind kEntry = WordKind::kEntry, kTitle = WordKind::kTitle, kPlate = WordKind::kPlate,
                   kCall = WordKind::kCall, kTag = WordKind::kTag, kCaption = WordKind::kCaption;

// The fixed rows: part, kind, English, Japanese (and an alignment where the
// box's place does not give it).
const std::vector<UiWords>& FixedRows() {
  static const std::vector<UiWords> rows = {
      // The title.
      {"title_logo", kTitle, "QEL", "QEL"},
      {"title_pressstart", kPlate, "Press any button", "ボタンを押してください"},
      {"title_copyright", kCaption, "(C) QEL project", "(C) QEL project"},
      // The mode select's entries (in the order of its bars) and its title.
      {"msel_select_txt01", kEntry, "Main Mode", "メインモード"},
      {"msel_select_txt02", kEntry, "Arcade", "アーケード"},
      {"msel_select_txt03", kEntry, "Versus", "オフライン対戦"},
      {"msel_select_txt04", kEntry, "Online", "オンライン"},
      {"msel_select_txt05", kEntry, "Training", "トレーニング"},
      {"msel_select_txt06", kEntry, "Customise", "カスタマイズ"},
      {"msel_select_txt07", kEntry, "Gallery", "ギャラリー"},
      {"msel_select_txt08", kEntry, "Options", "オプション"},
      {"msel_title_txt", kTitle, "Mode Select", "モードセレクト"},
      {"arcade_icon02_danger", kTag, "Danger", "危険"},
      // The offline battle menu, its modes' titles and the tournament's
      // entries.
      {"offline_top_title_txt", kTitle, "Offline Versus", "オフライン対戦"},
      {"single_top_title_txt", kTitle, "Free Battle", "フリーバトル"},
      {"team_top_title_txt", kTitle, "Team Battle", "チームバトル"},
      {"endless_top_title_txt", kTitle, "Endless Battle", "エンドレスバトル"},
      {"tournament_top_title_txt", kTitle, "Tournament", "トーナメント"},
      {"offline_txt_topmenu_select00_00", kEntry, "Free Battle", "フリーバトル"},
      {"offline_txt_topmenu_select00_02", kEntry, "Team Battle", "チームバトル"},
      {"offline_txt_topmenu_select00_03", kEntry, "Tournament", "トーナメント"},
      // The fourth text has no bar of its own (the menu has three entries).
      {"offline_txt_topmenu_select00_04", kEntry, "", ""},
      {"offline_txt_tournamentmenu_select00_00", kEntry, "Fight", "対戦する"},
      {"offline_txt_tournamentmenu_select00_02", kEntry, "Watch", "観戦する"},
      {"offline_txt_tournamentmenu_select00_03", kEntry, "Skip", "スキップ"},
      {"offline_txt_tournamentmenu_select00_04", kEntry, "Decide", "勝敗を決める"},
      {"offline_txt_tournamentmenu_select00_05", kEntry, "Bracket", "トーナメント表"},
      {"offline_txt_tournamentmenu_select00_06", kEntry, "Quit", "やめる"},
      {"offline_tournament_txt_csr", kTag, "You", "YOU"},
      {"offline_tournament_txt_win00", kPlate, "Win", "勝利"},
      {"offline_tournament_txt_win02", kTitle, "Champion", "優勝"},
      // The arcade menu.
      {"arcade_top_title_txt", kTitle, "Arcade", "アーケード"},
      {"arcade_txt_topmenu_select00_00", kEntry, "Arcade", "アーケード"},
      {"arcade_txt_topmenu_select00_02", kEntry, "Endless Battle", "エンドレスバトル"},
      // The battle select's common lettering: the sides, the panels' labels.
      {"txt_player_1p", kPlate, "P1", "1P"},
      {"txt_player_2p", kPlate, "P2", "2P"},
      {"txt_player_3p", kPlate, "P3", "3P"},
      {"txt_player_4p", kPlate, "P4", "4P"},
      {"txt_style", kPlate, "Style", "スタイル"},
      {"txt_style2", kPlate, "Style", "スタイル"},
      {"txt_support", kPlate, "Support", "サポート"},
      {"txt_type", kPlate, "Type", "タイプ"},
      {"txt_suport_type_1p", kTag, "Type", "タイプ"},
      {"txt_suport_type_2p", kTag, "Type", "タイプ"},
      // The character select.
      {"csel_txt_title", kTitle, "Character Select", "キャラクターセレクト"},
      {"csel_txt_face_csr_1p", kTag, "1P", "1P"},
      {"csel_txt_face_csr_2p", kTag, "2P", "2P"},
      {"csel_txt_face_csr_3p", kTag, "3P", "3P"},
      {"csel_txt_face_csr_4p", kTag, "4P", "4P"},
      {"csel_txt_face_csr_main", kTag, "CPU", "CPU"},
      {"csel_team_battle_num", kPlate, "Team", "チーム"},
      {"csel_arcade_rank", kPlate, "Rank", "ランク"},
      {"name_l_99ran01", kPlate, "Random", "ランダム"},
      {"name_l_dummy", kPlate, "???", "？？？"},
      // The stage select.
      {"ssel_txt_title", kTitle, "Stage Select", "ステージセレクト"},
      {"ssel_gimick_icon", kTag, "Gimmick", "ギミック"},
      // The versus screen.
      {"vs_battle_txt", kCall, "VS", "VS"},
      // The "VS" emblem between the two sides, its entry and its loop, of
      // the single and the team battle.
      {"vs_vs_in", kCall, "VS", "VS"},
      {"vs_vs", kCall, "VS", "VS"},
      {"vs_team_in", kCall, "VS", "VS"},
      {"vs_team_loop", kCall, "VS", "VS"},
      // The online lobby's "VS" between the two players' cards.
      {"online_matching00_vs_in", kCall, "VS", "VS"},
      {"online_matching00_vs_loop", kCall, "VS", "VS"},
      {"vs_txt_wins", kPlate, "Wins", "勝"},
      {"vs_arcade_txt", kPlate, "Stage", "ステージ"},
      // The battle's calls.
      // "Round" ends at its box's right edge, where the round's digit
      // follows: the two read as one call.
      // The battle's sound-effect letterings (data/ui/duel/gion): the words
      // of a hit, a clash, a stage gimmick's strike and notice, a taunt and
      // a win, and the stage's and the fighters' own.
      {"gion_don", kCall, "DON!", "ドン！"},
      {"gion_ban", kCall, "BAN!", "バン！"},
      {"gion_kelzibu", kCall, "CLASH!", "ガキィン！"},
      {"gion_dogu", kCall, "DOGU!", "ドグッ！"},
      {"gion_dohyuuu", kCall, "DOHYUUU!", "ドヒューッ！"},
      {"gion_dojuu", kCall, "DOJUU!", "ドジュウ！"},
      {"gion_gimmick_big", kCall, "CRASH!", "ドガァン！"},
      {"gion_gimmick_run36", kCall, "RUMBLE", "ゴゴゴ"},
      {"gion_gimmick_run37", kCall, "RUMBLE", "ゴゴゴ"},
      {"gion_gimmick_run38", kCall, "THUD", "ドスッ"},
      {"gion_gimmick_run39", kCall, "THUD", "ドスッ"},
      {"gion_gimmick_run40", kCall, "WHOOSH", "ビュオッ"},
      {"gion_gimmick_run41", kCall, "WHOOSH", "ビュオッ"},
      {"gion_gimmick_run42", kCall, "CRACK", "バキッ"},
      {"gion_gimmick_run43", kCall, "CRACK", "バキッ"},
      {"gion_gimmick_hit", kCall, "HIT!", "ヒット！"},
      {"gion_taunt", kCall, "COME ON!", "かかってこい！"},
      {"gion_win", kCall, "WIN!", "勝利！"},
      {"gion_6vuj_dmg_seal_01", kCall, "SEAL!", "封印！"},
      {"gion_1qel_pan", kCall, "PAN!", "パン！"},
      {"signal_round", kCall, "Round", "ラウンド", UiWords::Align::kRight},
      {"signal_round_1", kCall, "1", "1", UiWords::Align::kLeft},
      {"signal_round_2", kCall, "2", "2", UiWords::Align::kLeft},
      {"signal_round_3", kCall, "3", "3", UiWords::Align::kLeft},
      {"signal_round_4", kCall, "4", "4", UiWords::Align::kLeft},
      {"signal_round_final", kCall, "Final round", "ファイナルラウンド"},
      {"signal_fight", kCall, "Fight", "ファイト"},
      {"signal_ko", kCall, "KO", "KO"},
      {"signal_finish", kCall, "Finish", "フィニッシュ"},
      {"signal_timeover", kCall, "Time over", "タイムオーバー"},
      {"signal_perfect", kCall, "Perfect", "パーフェクト"},
      {"signal_draw", kCall, "Draw", "ドロー"},
      {"signal_retire", kCall, "Retire", "リタイア"},
      {"signal_practice_ok", kCall, "OK", "OK"},
      // The HUD's lettering.
      {"btl_txt_player_1p", kTag, "1P", "1P"},
      {"btl_txt_player_2p", kTag, "2P", "2P"},
      {"btl_arrow_1p_txt", kTag, "1P", "1P"},
      {"btl_arrow_2p_txt", kTag, "2P", "2P"},
      {"btl_combo_txt_01", kPlate, "Combo", "コンボ"},
      {"btl_combo_txt_02", kPlate, "Great", "グレート"},
      {"btl_combo_txt_03", kPlate, "Excellent", "エクセレント"},
      {"combocount_1p", kPlate, "Hits", "HIT"},
      {"combocount_2p", kPlate, "Hits", "HIT"},
      {"btl_hitmark_l", kTag, "Light", "弱"},
      {"btl_hitmark_m", kTag, "Medium", "中"},
      {"btl_hitmark_h", kTag, "Heavy", "強"},
      {"btl_hitmark_g", kTag, "Guard", "ガード"},
      {"btl_hitmark_t", kTag, "Throw", "投げ"},
      {"btl_txt_situation_01", kPlate, "Counter", "カウンター"},
      {"btl_txt_situation_02", kPlate, "Reversal", "リバーサル"},
      {"btl_txt_gha_dmg", kTag, "Damage", "ダメージ"},
      {"btl_support_mark_1p", kTag, "SP", "SP"},
      {"btl_support_mark_2p", kTag, "SP", "SP"},
      {"name_unknown", kPlate, "???", "？？？"},
      // The result window and the team battle's pages.
      {"result_win_0", kTitle, "P1 Wins", "1P WIN"},
      {"result_win_1", kTitle, "P2 Wins", "2P WIN"},
      // Frames 2 and 3 as 0 and 1; the team battle's computer winners hold
      // frames 4 (side 0) and 5 (side 1).
      {"result_win_2", kTitle, "P1 Wins", "1P WIN"},
      {"result_win_3", kTitle, "P2 Wins", "2P WIN"},
      {"result_win_4", kTitle, "CPU Wins", "CPU WIN"},
      {"result_win_5", kTitle, "CPU Wins", "CPU WIN"},
      {"result_txt_result_0", kPlate, "Time", "タイム"},
      {"result_txt_result_1", kPlate, "Life", "ライフ"},
      {"result_txt_result_2", kPlate, "Quality", "内容"},
      {"result_txt_result_3", kPlate, "Combo", "コンボ"},
      {"result_txt_result_4", kPlate, "Grade", "評価"},
      {"result_txt_result01", kPlate, "Grade", "評価"},
      // The result window's rows of grades (its common file's words).
      {"result_base_txt_time", kPlate, "Time", "Time", UiWords::Align::kLeft},
      {"result_base_txt_life", kPlate, "Life", "Life", UiWords::Align::kLeft},
      {"result_base_txt_quality", kPlate, "Quality", "Quality", UiWords::Align::kLeft},
      // The team result's labels and marks, frame by frame.
      {"result_txt_player_f0", kPlate, "Player 1", "1P"},
      {"result_txt_player_f1", kPlate, "Player 2", "2P"},
      {"result_txt_player_f2", kPlate, "Player", "プレイヤー"},
      {"result_txt_player_f3", kPlate, "CPU", "CPU"},
      {"result_txt_player_f4", kPlate, "CPU", "CPU"},
      {"result_team_win_f0", kTitle, "Team Wins", "チームの勝利"},
      {"result_team_win_f1", kTitle, "Team Loses", "チームの敗北"},
      {"result_team_win_f2", kTitle, "Defeated", "敗北"},
      {"result_txt_newrecord_in", kCall, "New Record", "新記録"},
      {"result_txt_newrecord_loop", kCall, "New Record", "新記録"},
      {"result_lank_s", kCall, "S", "S"},
      {"result_lank_a", kCall, "A", "A"},
      {"result_lank_b", kCall, "B", "B"},
      {"result_lank_c", kCall, "C", "C"},
      {"result_lank_d", kCall, "D", "D"},
      {"result_lank02_s", kCall, "S", "S"},
      {"result_lank02_a", kCall, "A", "A"},
      {"result_lank02_b", kCall, "B", "B"},
      {"result_lank02_c", kCall, "C", "C"},
      {"result_lank02_d", kCall, "D", "D"},
      {"result_txt_lank_0", kCall, "S", "S"},
      {"result_txt_lank_1", kCall, "A", "A"},
      {"result_txt_lank_2", kCall, "B", "B"},
      {"result_txt_lank_3", kCall, "C", "C"},
      {"result_txt_lank_4", kCall, "D", "D"},
      {"result_arcade_txt_grade", kPlate, "Grade", "評価"},
      {"team_txt_next_battle", kTitle, "Next Battle", "次の対戦"},
      {"team_txt_vs", kCall, "VS", "VS"},
      // The common lettering: loading, presets, rewards and gold.
      {"cmn_loading_txt", kPlate, "Loading", "ロード中"},
      {"cmn_vs_txt", kCall, "VS", "VS"},
      {"cmn_preset_txt_main", kTag, "Fighter", "キャラ"},
      {"cmn_preset_txt_assist", kTag, "Support", "サポート"},
      {"cmn_preset_txt_stage", kTag, "Stage", "ステージ"},
      {"cmn_txt_get", kPlate, "Get", "GET"},
      {"cmn_txt_get_gold", kPlate, "Gold earned", "獲得ゴールド"},
      {"cmn_txt_have_gold", kPlate, "Gold", "所持ゴールド"},
      {"cmn_txt_getwindow_lank_0", kPlate, "Rank S", "ランク S"},
      {"cmn_txt_getwindow_lank_1", kPlate, "Rank A", "ランク A"},
      {"cmn_txt_getwindow_lank_2", kPlate, "Rank B", "ランク B"},
      {"cmn_txt_getwindow_lank_3", kPlate, "Rank C", "ランク C"},
      {"cmn_txt_getwindow_lank_4", kPlate, "Rank D", "ランク D"},
      {"cmn_txt_load_save", kCaption, "Saving", "セーブ中"},
      // The options.
      {"option_title_txt", kTitle, "Options", "オプション"},
      {"option_txt_top_select_game", kEntry, "Battle", "バトル設定"},
      {"option_txt_top_select_draw", kEntry, "Display", "画面設定"},
      {"option_txt_top_select_key_battle", kEntry, "Battle keys", "バトルのキー設定"},
      {"option_txt_top_select_key_menu", kEntry, "Menu keys", "メニューのキー設定"},
      {"option_txt_top_select_save", kEntry, "Defaults", "初期設定に戻す"},
      {"option_txt_top_select_term", kEntry, "Terms", "用語集"},
      // The gallery.
      {"gallery_title_txt", kTitle, "Gallery", "ギャラリー"},
      // The gallery menu's bar labels, by the screen each bar opens (the
      // menu's item table pairs them): 06 the shop, 01 the character
      // viewer, 04 the image viewer, 02 the sound test, 05 the dictionary,
      // 00 the staff roll; 03 is no bar's.
      {"gallery_top_select_txt00", kEntry, "Staff Roll", "スタッフロール"},
      {"gallery_top_select_txt01", kEntry, "Character Viewer", "キャラクタービューア"},
      {"gallery_top_select_txt02", kEntry, "Sound Test", "サウンドテスト"},
      {"gallery_top_select_txt03", kEntry, "Gallery", "ギャラリー"},
      {"gallery_top_select_txt04", kEntry, "Image Viewer", "イメージビューア"},
      {"gallery_top_select_txt05", kEntry, "Dictionary", "辞典"},
      {"gallery_top_select_txt06", kEntry, "Shop", "ショップ"},
      {"gallery_dictionary_title_txt", kTitle, "Dictionary", "辞典"},
      {"gallery_imageviewer_txt", kTitle, "Image Viewer", "イメージビューア"},
      {"gallery_charviewer_txt", kTitle, "Character Viewer", "キャラクタービューア"},
      {"gallery_miusicplayer_txt", kTitle, "Sound Test", "サウンドテスト"},
      {"gallery_miusicplayer_bgm_txt", kTitle, "Music", "ミュージック"},
      {"gallery_miusicplayer_voice_txt", kTitle, "Voices", "ボイス"},
      {"gallery_miusicplayer_select_txt00", kEntry, "Music", "ミュージック"},
      {"gallery_miusicplayer_select_txt01", kEntry, "Voices", "ボイス"},
      // The dictionary's nine category tabs (frame k category k) and their
      // lit twins: the story's parts, then the words of no part.
      {"gallery_dictionary_part_txt_f0", kTag, "Part 1", "第1部"},
      {"gallery_dictionary_part_txt_f1", kTag, "Part 2", "第2部"},
      {"gallery_dictionary_part_txt_f2", kTag, "Part 3", "第3部"},
      {"gallery_dictionary_part_txt_f3", kTag, "Part 4", "第4部"},
      {"gallery_dictionary_part_txt_f4", kTag, "Part 5", "第5部"},
      {"gallery_dictionary_part_txt_f5", kTag, "Part 6", "第6部"},
      {"gallery_dictionary_part_txt_f6", kTag, "Part 7", "第7部"},
      {"gallery_dictionary_part_txt_f7", kTag, "Part 8", "第8部"},
      {"gallery_dictionary_part_txt_f8", kTag, "Other", "その他"},
      {"gallery_dictionary_part_txt01_f0", kTag, "Part 1", "第1部"},
      {"gallery_dictionary_part_txt01_f1", kTag, "Part 2", "第2部"},
      {"gallery_dictionary_part_txt01_f2", kTag, "Part 3", "第3部"},
      {"gallery_dictionary_part_txt01_f3", kTag, "Part 4", "第4部"},
      {"gallery_dictionary_part_txt01_f4", kTag, "Part 5", "第5部"},
      {"gallery_dictionary_part_txt01_f5", kTag, "Part 6", "第6部"},
      {"gallery_dictionary_part_txt01_f6", kTag, "Part 7", "第7部"},
      {"gallery_dictionary_part_txt01_f7", kTag, "Part 8", "第8部"},
      {"gallery_dictionary_part_txt01_f8", kTag, "Other", "その他"},
      // The customisation and the player card.
      {"customize_txt_title", kTitle, "Customise", "カスタマイズ"},
      {"customize_txt_sub_title00", kTitle, "Characters", "キャラクター"},
      {"customize_txt_sub_title01", kTitle, "Card list", "カードリスト"},
      {"customize_txt_select00", kEntry, "Taunts and poses", "挑発と勝利ポーズ"},
      {"customize_txt_select01", kEntry, "Card list", "カードリスト"},
      {"customize_txt_select02", kEntry, "Player card", "プレイヤーカード"},
      {"customize_txt_set_provocation", kPlate, "Taunt", "挑発"},
      {"customize_txt_set_victory", kPlate, "Victory pose", "勝利ポーズ"},
      {"customize_txt_preview", kTitle, "Preview", "プレビュー"},
      {"customize_txt_preview_help", kCaption, "Place the lettering", "文字を配置します"},
      {"customize_txt_soundeffect", kTitle, "Sound effects", "効果音"},
      {"customize_txt_soundeffect_win", kPlate, "Sound effect", "効果音"},
      {"customize_txt_lv", kTag, "Lv", "Lv"},
      {"customize_get_icon00", kTag, "Owned", "GET"},
      {"gallery_card_txt00", kTitle, "Player Card", "プレイヤーカード"},
      // The player card's entries: the first (txt03) edits the card's
      // title, the second (txt01) lists the friends' cards.
      {"gallery_card_select_txt01", kEntry, "Friends", "フレンド"},
      {"gallery_card_select_txt03", kEntry, "Titles", "称号"},
      {"playercard_grade_txt_f0", kCall, "S", "S"},
      {"playercard_grade_txt_f1", kCall, "A", "A"},
      {"playercard_grade_txt_f2", kCall, "B", "B"},
      {"playercard_grade_txt_f3", kCall, "C", "C"},
      {"playercard_grade_txt_f4", kCall, "D", "D"},
      // The main mode and the story.
      {"main_txt_clear", kCall, "Clear", "クリア"},
      {"main_txt_clear2", kCall, "Clear", "クリア"},
      {"main_txt_panelclear", kPlate, "Panel clear", "パネルクリア"},
      {"main_txt_mission", kPlate, "Missions", "ミッション"},
      {"main_txt_seacret", kPlate, "Secret", "シークレット"},
      {"main_txt_player", kPlate, "Player", "プレイヤー"},
      {"main_txt_player_support", kPlate, "Support", "サポート"},
      {"main_txt_enemy", kPlate, "Enemy", "敵"},
      {"main_txt_enemy_support", kPlate, "Enemy support", "敵サポート"},
      {"main_txt_info_window_m0", kTitle, "Battle", "バトル"},
      {"main_txt_info_window_m1", kTitle, "Mission", "ミッション"},
      {"main_txt_info_window_m2", kTitle, "Boss", "ボス"},
      {"main_txt_info_s_m0", kTag, "Battle", "バトル"},
      {"main_txt_info_s_m1", kTag, "Mission", "ミッション"},
      {"main_txt_info_s_m2", kTag, "Boss", "ボス"},
      // A locked boss panel's clears still needed, by frame (one more, two
      // more, ...).
      {"main_txt_terms_mess_m0", kPlate, "1 more clear", "あと1枚クリア"},
      {"main_txt_terms_mess_m1", kPlate, "2 more clears", "あと2枚クリア"},
      {"main_txt_terms_mess_m2", kPlate, "3 more clears", "あと3枚クリア"},
      {"main_txt_terms_mess_m3", kPlate, "4 more clears", "あと4枚クリア"},
      {"story_select_txt", kTitle, "Story", "ストーリー"},
      {"story_demo_txt_tobecontinued", kTitle, "To be continued", "つづく"},
      {"story_txt_title_support", kTitle, "Support Items", "サポートアイテム"},
      {"story_txt_title_shop_art", kTitle, "Art", "アート"},
      {"story_txt_title_shop_bgm", kTitle, "Music", "ミュージック"},
      {"story_txt_title_shop_model", kTitle, "Models", "モデル"},
      {"story_txt_title_shop_voice", kTitle, "Voices", "ボイス"},
      {"story_txt_support_gold", kPlate, "Gold", "ゴールド"},
      {"story_txt_support_window00", kPlate, "Support", "サポート"},
      {"story_txt_support_item_name", kPlate, "Item", "アイテム"},
      {"story_demo_txt_tille_num", kTitle, "Ch.", "章"},
      {"story_demo_txt_tille_num_ex", kTitle, "EX", "EX"},
      {"story_txt_support_set", kTag, "Set", "セット"},
      // The online menus.
      {"online_top_title_txt", kTitle, "Online Versus", "オンライン対戦"},
      {"online_mission_title_txt", kTitle, "Online Missions", "オンラインミッション"},
      {"online_txt_topmenu_select00_00", kEntry, "Player Match", "プレイヤーマッチ"},
      {"online_txt_topmenu_select00_02", kEntry, "Ranked Match", "ランクマッチ"},
      {"online_txt_topmenu_select00_03", kEntry, "Rankings", "ランキング"},
      {"online_txt_topmenu_select00_04", kEntry, "Missions", "ミッション"},
      {"online_txt_matching_obj_fukidasi_inout", kCall, "New challenger", "挑戦者現る"},
      {"online_icon_txt00_kakugo_f0", kTag, "Not ready", "準備中"},
      {"online_icon_txt00_kakugo_f1", kTag, "Ready", "準備完了"},
      {"online_txt_lobbybar", kPlate, "Player Match", "プレイヤーマッチ"},
      {"online_txt_lobbybar_f0", kPlate, "Player Match", "プレイヤーマッチ"},
      {"online_txt_lobbybar_f1", kPlate, "Ranked Match", "ランクマッチ"},
      {"ranking_txt_title_online", kTitle, "Online", "オンライン"},
      {"ranking_txt_title_friend", kTitle, "Friends", "フレンド"},
      {"online_mission_txt_clear", kCall, "Clear", "クリア"},
      {"online_mission_txt_comlete", kPlate, "Complete", "達成"},
      {"online_mission_txt_difficlty01", kTag, "Level", "難易度"},
  };
  return rows;
}

// A corner tag: the part's colour with a short name in its lower left
// corner.
UiWords CornerTag(const std::string& part, const std::string& english, const std::string& japanese) {
  UiWords row{part, kTag, english, japanese};
  row.corner = true;
  return row;
}

// The words of a message text of the stage select's tables.
const VersusMenuText* StageText(const char* id) {
  for (const VersusMenuText& t : VersusMenuTexts())
    if (std::strcmp(t.id, id) == 0) return &t;
  return nullptr;
}

// Rows made from the other tables: every fighter's name plates and the
// short name on its faces, every stage's name frame and thumbnails.
std::vector<UiWords> MadeRows() {
  std::vector<UiWords> rows;
  for (const SyntheticFighterSpec& fighter : SyntheticFighters()) {
    const std::string& code = fighter.code;
    const std::string name = SyntheticFighterName(code);
    rows.push_back({"name_l_" + code, kPlate, name, name});
    rows.push_back({"name_" + code, kPlate, name, name});
    // (The character select's faces and support pictures are pictures
    // of the fighter's body, charaselectbuilder.h.)
    for (const std::string& face :
         {"face_" + code + "_1p", "face_" + code + "_2p", "face_sp_" + code, "tournament_icon_" + code})
      rows.push_back(CornerTag(face, name, name));
  }
  // The random face: a question mark over all of it.
  rows.push_back({"csel_face_99ran01", kTag, "?", "?"});
  // The main mode's panels: each names its battle.
  for (const UiWords& panel : MainModePanelWords()) rows.push_back(panel);
  // The HUD's gauge level by frame, and the online missions' difficulty
  // stars by frame (one to five).
  // The story demo's chapter numbers.
  for (int n = 1; n <= 10; ++n) {
    char part[40];
    std::snprintf(part, sizeof part, "story_demo_txt_tille_num_%02d", n);
    rows.push_back({part, kTitle, std::to_string(n), std::to_string(n)});
  }
  for (int f = 0; f < 6; ++f)
    rows.push_back({"btl_txt_gha_lv_f" + std::to_string(f), kTag, std::to_string(f), std::to_string(f)});
  // The combo counter's digits by frame.
  for (int f = 0; f < 10; ++f)
    rows.push_back({"combocount_num_f" + std::to_string(f), kPlate, std::to_string(f), std::to_string(f)});
  // The GHA damage multiplier's digits by frame.
  for (int f = 0; f < 10; ++f)
    rows.push_back({"btl_gha_dmg_num_f" + std::to_string(f), kTag, std::to_string(f), std::to_string(f)});
  // The heart-heat gauge's stock numbers (no stock to three).
  for (int n = 0; n <= 3; ++n)
    rows.push_back({"btl_hhg_num_" + std::to_string(n), kPlate, std::to_string(n), std::to_string(n)});
  // The loading counter's digits by frame.
  for (int d = 0; d < 10; ++d)
    rows.push_back({"cmn_loading_num_f" + std::to_string(d), kPlate, std::to_string(d), std::to_string(d)});
  // The round timer's digits by frame: white, and from ten seconds down in
  // the red digits' own colour.
  for (int d = 0; d < 10; ++d) {
    const std::string digit = std::to_string(d);
    rows.push_back({"btl_time_num_" + digit, kPlate, digit, digit});
    UiWords red{"btl_time_num_red_" + digit, kPlate, digit, digit};
    red.tinted = true;
    rows.push_back(red);
  }
  // A fighter meter's level figure by frame (the magnet's level), named by
  // the fighter's code and by its model code (the meter's own "CODE").
  // The team fighter WOJ's meter shows the opponent's aging level the same
  // way; its layout is there before the fighter's own data.
  std::vector<std::string> meterCodes = {"5woj", "5woj01"};
  for (const SyntheticFighterSpec& fighter : SyntheticFighters())
    for (const std::string& code : {fighter.code, fighter.Model()})
      if (std::find(meterCodes.begin(), meterCodes.end(), code) == meterCodes.end()) meterCodes.push_back(code);
  for (const std::string& code : meterCodes)
    for (int f = 0; f <= 20; ++f)
      rows.push_back({"btl_gauge_txt_" + code + "_f" + std::to_string(f), kTag, "Lv" + std::to_string(f),
                      "Lv" + std::to_string(f)});
  for (int f = 0; f < 5; ++f) {
    std::string stars;
    for (int n = 0; n <= f; ++n) stars += "\u2605";
    for (const char* part : {"online_mission_txt_difficlty02_f", "online_mission_txt_difficlty03_f"})
      rows.push_back({part + std::to_string(f), kPlate, stars, stars});
  }
  const kxUiBattleSelectStage::StageRow* stages = kxUiBattleSelectStage::GetStageRows();
  for (int32_t i = 0; i < kxUiBattleSelectStage::kRowCount; ++i) {
    const VersusMenuText* text = StageText(stages[i].nameTextId);
    if (text == nullptr) continue;
    // The name plate's frame n (time 100 n) shows the stage whose second
    // frame time it is.
    rows.push_back(
        {"ssel_stage_name_f" + std::to_string(stages[i].secondFrameTime / 100), kPlate, text->english, text->japanese});
    rows.push_back(CornerTag(std::string("ssel_icon_") + stages[i].code, text->english, text->japanese));
    rows.push_back(CornerTag(std::string("stg_tutorial_") + stages[i].code, text->english, text->japanese));
  }
  // The stage gimmicks' banners, called as the battle's calls are: the
  // warnings a gimmick gives as it readies (its first three banners, in
  // turn) and the call when it strikes (the fourth); a stage's second set
  // of banners ("a" or "b" after the suffix) says the same in that order.
  static const char* const kBannerWords[4][2] = {{"Stage gimmick!", "ステージギミック！"},
                                                 {"Look out!", "気をつけろ！"},
                                                 {"Get clear!", "逃げろ！"},
                                                 {"Gimmick strikes!", "ギミック発動！"}};
  for (int32_t row = 0; row < kxUiStageGimmickDisplay::kRowCount; ++row) {
    const kxUiStageGimmickDisplay::Row& r = kxUiStageGimmickDisplay::GetRowRecord(row);
    for (int32_t k = 0; k < r.partCount; ++k) {
      // "01_0N" and its variants "01_0Na", "01_0Nb": the banner's place N.
      const char* suffix = r.suffixes[k];
      const int n = suffix != nullptr && std::strlen(suffix) >= 5 ? suffix[4] - '1' : -1;
      if (n < 0 || n > 3) continue;
      rows.push_back({std::string(r.layout) + suffix, kCall, kBannerWords[n][0], kBannerWords[n][1]});
    }
  }
  return rows;
}

struct Table {
  std::vector<UiWords> rows;
  std::map<std::string, size_t> byPart;
};

const Table& TheTable() {
  static const Table table = [] {
    Table t;
    t.rows = FixedRows();
    for (UiWords& row : MadeRows()) t.rows.push_back(std::move(row));
    // A later row of a part replaces an earlier one.
    for (size_t i = 0; i < t.rows.size(); ++i) t.byPart[t.rows[i].part] = i;
    return t;
  }();
  return table;
}

}  // namespace

const UiWords* FindUiWords(const std::string& part) {
  const Table& table = TheTable();
  const auto it = table.byPart.find(part);
  return it == table.byPart.end() ? nullptr : &table.rows[it->second];
}

const std::vector<UiWords>& AllUiWords() { return TheTable().rows; }

const std::vector<LetteringFolder>& LetteringFolders() {
  static const std::vector<LetteringFolder> folders = {
      {"jpn", true, WordFont::kCjk},    {"eng", false, WordFont::kLatin}, {"fre", false, WordFont::kLatin},
      {"spa", false, WordFont::kLatin}, {"ger", false, WordFont::kLatin}, {"ita", false, WordFont::kLatin},
      {"kor", false, WordFont::kCjk},   {"cht", false, WordFont::kCjk},   {"chs", false, WordFont::kCjk},
  };
  return folders;
}

LetteringFolder LetteringFolderOf(const std::string& path) {
  for (const LetteringFolder& folder : LetteringFolders())
    if (path.find("/" + folder.folder + "/") != std::string::npos) return folder;
  return {"eng", false, WordFont::kLatin};
}

std::string SyntheticFighterName(const std::string& code) {
  std::string name = code;
  while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.front()))) name.erase(0, 1);
  if (name.empty()) return code;
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

}  // namespace testsupport
