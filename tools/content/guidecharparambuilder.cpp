#include "guidecharparambuilder.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "tgbinwriter.h"

namespace testsupport {

namespace {

constexpr size_t kGuideHeaderSize = 16, kGuideRecordSize = 96;

template <class T>
void GuidePut(std::vector<uint8_t>& out, size_t at, T value) {
  std::memcpy(out.data() + at, &value, sizeof value);
}

}  // namespace

std::vector<uint8_t> GuideCharParamBuilder::Build(int64_t declaredCount) const {
  std::vector<uint8_t> out(kGuideHeaderSize + rows_.size() * kGuideRecordSize, 0);
  GuidePut<uint32_t>(out, 4, static_cast<uint32_t>(declaredCount >= 0 ? declaredCount : int64_t(rows_.size())));
  GuidePut<uint64_t>(out, 8, rows_.empty() && declaredCount <= 0 ? 0 : kGuideHeaderSize - 8);
  std::vector<std::pair<size_t, std::string>> texts;
  auto text = [&texts](size_t field, const std::string& s) {
    if (!s.empty()) texts.emplace_back(field, s);
  };
  for (size_t r = 0; r < rows_.size(); ++r) {
    const GuideCharRow& row = rows_[r];
    const size_t at = kGuideHeaderSize + r * kGuideRecordSize;
    text(at, row.name);
    text(at + 8, row.chara);
    for (size_t i = 0; i < row.lines.size() && i < 4; ++i) {
      text(at + 16 + 16 * i, row.lines[i].first);
      text(at + 24 + 16 * i, row.lines[i].second);
    }
    GuidePut<int32_t>(out, at + 80, row.side);
    GuidePut<int32_t>(out, at + 84, row.stay);
    GuidePut<int32_t>(out, at + 88, row.keepBubble);
  }
  for (const auto& [field, s] : texts) {
    const size_t at = out.size();
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
    GuidePut<uint64_t>(out, field, at - field);
  }
  return out;
}

std::vector<uint8_t> GuideCharParamBuilder::Container() const {
  TgbinWriter writer;
  writer.AddBinaryChunk(kChunkName, Build());
  return writer.Write();
}

}  // namespace testsupport

#include "fighterportraitbuilder.h"
#include "uifilebuilder.h"
#include "zokxhash.h"

namespace testsupport {

std::string GuideNameForKey(const std::string& stem, uint32_t key) {
  // The CRC of a text of fixed length is affine in its bits: each of the
  // five low bits of the appended characters flips a fixed pattern of the
  // CRC. Solve for the bits by elimination; one more character when the
  // patterns do not span the CRC.
  for (size_t extra = 7; extra <= 12; ++extra) {
    std::string base = stem + std::string(extra, '@');
    const uint32_t baseCrc = NameCrc32String(base.c_str());
    const size_t bits = extra * 5;
    std::vector<uint32_t> column(bits);
    for (size_t j = 0; j < bits; ++j) {
      std::string flipped = base;
      flipped[stem.size() + j / 5] = static_cast<char>(flipped[stem.size() + j / 5] ^ (1 << (j % 5)));
      column[j] = NameCrc32String(flipped.c_str()) ^ baseCrc;
    }
    // Rows: the 32 CRC bits; each row a bitset over the unknowns plus the
    // right-hand side.
    const uint32_t want = key ^ baseCrc;
    std::vector<std::vector<uint8_t>> rows(32, std::vector<uint8_t>(bits + 1, 0));
    for (size_t r = 0; r < 32; ++r) {
      for (size_t j = 0; j < bits; ++j) rows[r][j] = (column[j] >> r) & 1u;
      rows[r][bits] = (want >> r) & 1u;
    }
    std::vector<int> pivotOf(32, -1);
    size_t rank = 0;
    for (size_t j = 0; j < bits && rank < 32; ++j) {
      size_t p = rank;
      while (p < 32 && rows[p][j] == 0) ++p;
      if (p == 32) continue;
      std::swap(rows[p], rows[rank]);
      for (size_t r = 0; r < 32; ++r)
        if (r != rank && rows[r][j] != 0)
          for (size_t c = 0; c <= bits; ++c) rows[r][c] ^= rows[rank][c];
      pivotOf[rank] = static_cast<int>(j);
      ++rank;
    }
    bool solvable = true;
    for (size_t r = rank; r < 32; ++r) solvable = solvable && rows[r][bits] == 0;
    if (!solvable) continue;
    std::string name = base;
    for (size_t r = 0; r < rank; ++r) {
      if (rows[r][bits] == 0) continue;
      const size_t j = static_cast<size_t>(pivotOf[r]);
      name[stem.size() + j / 5] = static_cast<char>(name[stem.size() + j / 5] ^ (1 << (j % 5)));
    }
    if (NameCrc32String(name.c_str()) == key) return name;
  }
  return stem;
}

const std::vector<GuideEntryKey>& GameGuideKeys() {
  static const std::vector<GuideEntryKey> keys = {
      // The main-mode board: after a battle, by what it brought.
      {"guide_board_completed_", 0xF98CEC62u, 2},
      {"guide_board_all_cleared_", 0xA49BC2CFu, 1},
      {"guide_board_cleared_80_", 0x3E71B3A0u, 1},
      {"guide_board_cleared_50_", 0x0FBC3573u, 1},
      {"guide_board_cleared_30_", 0x153A78C1u, 1},
      {"guide_board_part_complete_", 0x11B12CD6u, 2},
      {"guide_board_boss_cleared_", 0xA3CB9741u, 1},
      {"guide_board_all_missions_", 0x6A3FF2EDu, 1},
      {"guide_board_missions_80_", 0x0871A3B0u, 1},
      {"guide_board_missions_50_", 0x39BC2563u, 1},
      {"guide_board_missions_30_", 0x233A68D1u, 1},
      {"guide_board_won_", 0xB58CD1BFu, 2},
      {"guide_board_lost_", 0xD3E0D6A3u, 2},
      {"guide_board_side_board_new_", 0xA89DFF8Du, 1},
      {"guide_board_many_bosses_", 0xCEEF2CF6u, 2},
      {"guide_board_idle_", 0x5B09E86Fu, 3},
      {"guide_board_side_decide_", 0x4B323328u, 1},
      {"guide_board_decide_", 0xAEF2A657u, 2},
      {"guide_board_cancel_", 0x6C71FE76u, 1},
      // The scenario selection.
      {"guide_scenario_open_", 0x44FC2795u, 2},
      {"guide_scenario_confirm_", 0x5B000E28u, 1},
      {"guide_scenario_back_", 0x6B0845E1u, 1},
      // The support window.
      {"guide_support_open_", 0x6CB41B36u, 2},
      {"guide_support_leave_", 0x1BF79AE3u, 1},
      {"guide_support_decide_", 0x9BB057E7u, 1},
      {"guide_support_bought_", 0xB6B64FE7u, 1},
      {"guide_support_not_bought_", 0x734CAC51u, 1},
      // The gallery menu and its screens.
      {"guide_gallery_greeting_", 0x9CD5C4ABu, 1},
      {"guide_gallery_decide_", 0xEA943BF8u, 1},
      {"guide_gallery_back_", 0xF390FAEAu, 1},
      {"guide_gallery_shop_", 0x526D1671u, 1},
      {"guide_gallery_charviewer_", 0x4BE91B1Eu, 1},
      {"guide_gallery_imageviewer_", 0xCE490BBAu, 1},
      {"guide_gallery_soundtest_", 0xF9C5CB43u, 1},
      {"guide_gallery_dictionary_", 0x90AE7C63u, 1},
      {"guide_gallery_staffroll_", 0x0E6ECED4u, 1},
      {"guide_soundtest_open_", 0xEB228B6Bu, 1},
      {"guide_soundtest_back_", 0xFA2C7708u, 1},
      {"guide_soundtest_play_", 0x225A822Cu, 1},
      {"guide_charviewer_open_", 0x810ED641u, 1},
      {"guide_charviewer_chosen_", 0x952996D1u, 1},
      {"guide_charviewer_back_", 0x50D37567u, 1},
      {"guide_charviewer_leave_", 0x555E4D49u, 1},
      {"guide_imageviewer_open_", 0x21DCBE94u, 1},
      {"guide_imageviewer_full_", 0xB09327B9u, 1},
      {"guide_imageviewer_grid_", 0x7569C40Fu, 1},
      {"guide_imageviewer_back_", 0x7619CE47u, 1},
      {"guide_dictionary_open_", 0xB33E6964u, 1},
      {"guide_dictionary_back_", 0xB8513EB7u, 1},
      {"guide_shop_open_", 0x0AFCA96Cu, 1},
      {"guide_shop_ask_", 0x1495CEB3u, 1},
      {"guide_shop_bought_", 0x70DC2E14u, 1},
      {"guide_shop_declined_", 0xB526CDA2u, 1},
      {"guide_shop_leave_", 0xE5664BC6u, 1},
      // The offline versus menu, by the entry under its cursor.
      {"guide_versus_free_", 0x04FD3561u, 1},
      {"guide_versus_team_", 0x0FFD9BF7u, 1},
      {"guide_versus_tournament_", 0xFA193167u, 1},
      // The arcade menu, likewise.
      {"guide_arcade_ladder_", 0x4FEE0917u, 1},
      {"guide_arcade_survival_", 0xBEE54E45u, 1},
      // The character select of offline versus and arcade, as a side picks.
      {"guide_versus_pick_1p_", 0x5D3E3D94u, 1},
      {"guide_versus_pick_2p_", 0x412248C4u, 1},
      {"guide_arcade_pick_1p_", 0x72120304u, 1},
      {"guide_arcade_pick_2p_", 0xCD70D399u, 1},
      // The stage select, of two modes: as it opens and when it goes back.
      {"guide_stage_open_", 0x9125EF63u, 1},
      {"guide_stage_open_other_", 0x680618D5u, 1},
      {"guide_stage_back_", 0x6E26C7E2u, 1},
      {"guide_stage_back_other_", 0x8EAF38CDu, 1},
      // The options: opened, a page chosen, left, a reset declined.
      {"guide_option_open_", 0xBAA663A6u, 1},
      {"guide_option_chosen_", 0x3662831Bu, 1},
      {"guide_option_leave_", 0x02920CB8u, 1},
      {"guide_option_declined_", 0xF39860ADu, 1},
      // The card list, as it is left.
      {"guide_cardlist_leave_", 0x42006E78u, 1},
  };
  return keys;
}

namespace {

std::string GuideLineId(size_t entry, int32_t line) {
  return "guide_line_" + std::to_string(entry) + "_" + std::to_string(line);
}

}  // namespace

GuideCharParamBuilder GameGuideTable() {
  GuideCharParamBuilder b;
  const std::vector<GuideEntryKey>& keys = GameGuideKeys();
  for (size_t i = 0; i < keys.size(); ++i) {
    GuideCharRow row;
    row.name = GuideNameForKey(keys[i].stem, keys[i].key);
    row.chara = kGuideCharaNode;
    for (int32_t l = 0; l < keys[i].lines; ++l) row.lines.emplace_back("guide_speaker_00", GuideLineId(i, l));
    row.stay = 0;
    b.Add(row);
  }
  return b;
}

namespace {

struct GuideLineWords {
  const char* stem;
  const char* english;
  const char* japanese;
};

// What the guide says, line by line, in the order of each entry's lines.
constexpr GuideLineWords kGuideLineWords[] = {
    {"guide_board_completed_", "Every boss is beaten!", "ボスを全部倒したね！"},
    {"guide_board_completed_", "The main mode's last reward is yours.", "メインモード最後の報酬を手に入れたよ。"},
    {"guide_board_all_cleared_", "Every panel is cleared. Amazing!", "全部のパネルをクリア！すごい！"},
    {"guide_board_cleared_80_", "Most of the board is cleared now.", "ボードのほとんどをクリアしたよ。"},
    {"guide_board_cleared_50_", "Half of the board is cleared.", "ボードの半分をクリアしたよ。"},
    {"guide_board_cleared_30_", "A good start on this board.", "このボード、いい調子だね。"},
    {"guide_board_part_complete_", "This part is complete!", "この部をコンプリート！"},
    {"guide_board_part_complete_", "Its reward is yours.", "報酬を手に入れたよ。"},
    {"guide_board_boss_cleared_", "You beat the board's boss!", "ボードのボスを倒したね！"},
    {"guide_board_all_missions_", "All missions done. Well played!", "ミッションを全部達成！お見事！"},
    {"guide_board_missions_80_", "Only a few missions are left.", "ミッションは残りわずかだよ。"},
    {"guide_board_missions_50_", "Half of the missions are done.", "ミッションの半分を達成したよ。"},
    {"guide_board_missions_30_", "Keep going with the missions.", "ミッション、その調子で。"},
    {"guide_board_won_", "Well fought!", "よく戦ったね！"},
    {"guide_board_won_", "Pick your next panel.", "次のパネルを選んでね。"},
    {"guide_board_lost_", "That one was tough.", "今のは手強かったね。"},
    {"guide_board_lost_", "Study the command list and retry.", "コマンドリストを見て再挑戦しよう。"},
    {"guide_board_side_board_new_", "A side board has appeared.", "サイドボードが現れたよ。"},
    {"guide_board_many_bosses_", "So many bosses beaten already!", "もうたくさんのボスを倒したね！"},
    {"guide_board_many_bosses_", "Pick any open panel to fight.", "開いたパネルを選んで戦おう。"},
    {"guide_board_idle_", "Which panel will you take?", "どのパネルにする？"},
    {"guide_board_idle_", "Move the cursor to see a panel.", "カーソルでパネルを見られるよ。"},
    {"guide_board_idle_", "Cleared panels show a mark.", "クリアしたパネルには印がつくよ。"},
    {"guide_board_side_decide_", "Off to the side board!", "サイドボードへ行こう！"},
    {"guide_board_decide_", "Good luck in this battle!", "このバトル、がんばって！"},
    {"guide_board_decide_", "I will be watching.", "見てるからね。"},
    {"guide_board_cancel_", "Take your time choosing.", "ゆっくり選んでね。"},
    {"guide_scenario_open_", "These are the stories to play.", "遊べるストーリーはこちら。"},
    {"guide_scenario_open_", "Pick one to begin.", "ひとつ選んで始めよう。"},
    {"guide_scenario_confirm_", "Let's begin this story.", "このストーリーを始めよう。"},
    {"guide_scenario_back_", "Back to the board.", "ボードに戻るよ。"},
    {"guide_support_open_", "Support items help you in battle.", "サポートアイテムはバトルで役立つよ。"},
    {"guide_support_open_", "Choose one to take along.", "持っていくものを選んでね。"},
    {"guide_support_leave_", "Come back when you need support.", "サポートが必要になったらまた来てね。"},
    {"guide_support_decide_", "That one is a good choice.", "いい選択だね。"},
    {"guide_support_bought_", "Thank you! It is yours now.", "ありがとう！これで君のものだよ。"},
    {"guide_support_not_bought_", "Not enough points for that yet.", "まだポイントが足りないみたい。"},
    // The gallery menu and its screens.
    {"guide_gallery_greeting_", "Welcome to the gallery.", "ギャラリーへようこそ。"},
    {"guide_gallery_decide_", "Let's take a look.", "見てみよう。"},
    {"guide_gallery_back_", "Come back any time.", "またいつでも来てね。"},
    {"guide_gallery_shop_", "Spend your gold in the shop.", "ショップでゴールドを使おう。"},
    {"guide_gallery_charviewer_", "See the fighters up close.", "キャラクターを間近で見よう。"},
    {"guide_gallery_imageviewer_", "Look at the art you own.", "集めたイラストを見よう。"},
    {"guide_gallery_soundtest_", "Listen to the music and voices.", "曲とボイスを聴こう。"},
    {"guide_gallery_dictionary_", "Read up on the story.", "物語の用語を調べよう。"},
    {"guide_gallery_staffroll_", "Watch who made the game.", "スタッフロールを見よう。"},
    {"guide_soundtest_open_", "Pick a track to listen to.", "聴きたい曲を選んでね。"},
    {"guide_soundtest_back_", "Back to the gallery.", "ギャラリーに戻るよ。"},
    {"guide_soundtest_play_", "Enjoy the sound.", "じっくり聴いてね。"},
    {"guide_charviewer_open_", "Choose a fighter to view.", "見たいキャラクターを選んでね。"},
    {"guide_charviewer_chosen_", "Turn the model to see it all.", "モデルを回して見てみよう。"},
    {"guide_charviewer_back_", "Back to the gallery.", "ギャラリーに戻るよ。"},
    {"guide_charviewer_leave_", "Back to the list.", "リストに戻るよ。"},
    {"guide_imageviewer_open_", "Here is the art you have.", "集めたイラストだよ。"},
    {"guide_imageviewer_full_", "A closer look.", "大きく見てみよう。"},
    {"guide_imageviewer_grid_", "Back to the pages.", "一覧に戻るよ。"},
    {"guide_imageviewer_back_", "Back to the gallery.", "ギャラリーに戻るよ。"},
    {"guide_dictionary_open_", "Look up any word of the story.", "物語の用語を調べよう。"},
    {"guide_dictionary_back_", "Back to the gallery.", "ギャラリーに戻るよ。"},
    {"guide_shop_open_", "What would you like to buy?", "何を買う？"},
    {"guide_shop_ask_", "Buy this one?", "これを買う？"},
    {"guide_shop_bought_", "Thank you for buying!", "お買い上げありがとう！"},
    {"guide_shop_declined_", "Maybe next time.", "また今度ね。"},
    {"guide_shop_leave_", "Come again.", "また来てね。"},
    {"guide_versus_free_", "One battle, any rules you like.", "ルールを決めて1回勝負！"},
    {"guide_versus_team_", "Three fighters a side this time.", "今度は3人ずつのチーム戦だよ。"},
    {"guide_versus_tournament_", "Eight fighters, one winner.", "8人の中から優勝を目指そう。"},
    {"guide_arcade_ladder_", "Eight opponents in a row. Ready?", "8人連続で勝ち抜こう。準備はいい？"},
    {"guide_arcade_survival_", "How long can you last?", "どこまで勝ち続けられるかな？"},
    {"guide_versus_pick_1p_", "Pick your fighter.", "キャラクターを選んでね。"},
    {"guide_versus_pick_2p_", "Now pick the opponent.", "次は相手を選んでね。"},
    {"guide_arcade_pick_1p_", "Who will take on the arcade?", "アーケードに挑むのは誰？"},
    {"guide_arcade_pick_2p_", "A challenger joins in!", "挑戦者が現れた！"},
    {"guide_stage_open_", "Where shall we fight?", "どこで戦う？"},
    {"guide_stage_open_other_", "Choose the stage of this battle.", "このバトルのステージを選んでね。"},
    {"guide_stage_back_", "Back to the fighters.", "キャラクター選択に戻るよ。"},
    {"guide_stage_back_other_", "Back to the fighters.", "キャラクター選択に戻るよ。"},
    {"guide_option_open_", "Set the game up the way you like.", "好きなように設定してね。"},
    {"guide_option_chosen_", "Let's change these settings.", "この設定を変えよう。"},
    {"guide_option_leave_", "Your settings are kept.", "設定は保存されるよ。"},
    {"guide_option_declined_", "Nothing was changed.", "何も変えていないよ。"},
    {"guide_cardlist_leave_", "Come back to your cards any time.", "カードはいつでも見に来てね。"},
};

}  // namespace

const std::vector<GuideText>& GuideTexts() {
  static const std::vector<GuideText> texts = [] {
    std::vector<GuideText> t = {
        {"guide_name_format", "<string />", "<string />"},
        {"guide_speaker_00", "Guide", "ガイド"},
    };
    const std::vector<GuideEntryKey>& keys = GameGuideKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
      int32_t l = 0;
      for (const GuideLineWords& words : kGuideLineWords)
        if (l < keys[i].lines && std::strcmp(words.stem, keys[i].stem) == 0)
          t.push_back({GuideLineId(i, l++), words.english, words.japanese});
      // An entry without written words still says something readable.
      for (; l < keys[i].lines; ++l) t.push_back({GuideLineId(i, l), "...", "……"});
    }
    return t;
  }();
  return texts;
}

namespace {

constexpr uint16_t kGuideGionSize = 32;

// An eight-pointed burst in the sound mark's orange, rimmed in a dark
// brown, on a transparent ground; texels 0xRRGGBBAA, rows top first.
std::vector<uint32_t> DrawGuideSoundMark() {
  std::vector<uint32_t> texels(size_t(kGuideGionSize) * kGuideGionSize, 0);
  const float c = (kGuideGionSize - 1) / 2.0f;
  for (int y = 0; y < kGuideGionSize; ++y)
    for (int x = 0; x < kGuideGionSize; ++x) {
      const float dx = float(x) - c, dy = float(y) - c;
      const float r = std::sqrt(dx * dx + dy * dy);
      // The outline: 15 texels at the points, 8 between them.
      const float wave = std::fabs(std::cos(4.0f * std::atan2(dy, dx)));
      const float edge = 8.0f + 7.0f * wave * wave;
      uint32_t& t = texels[size_t(y) * kGuideGionSize + x];
      if (r < edge - 2.0f)
        t = r < 4.0f ? 0xFFF0C0FFu : kGuideGionColour;
      else if (r < edge)
        t = 0x603010FFu;
    }
  return texels;
}

}  // namespace

GameDataFile BuildGuideUiFile() {
  UiFileBuilder b(kGuideUiFile);
  // Half a second in, half a second out.
  constexpr uint32_t kGuidePass = 1500;
  const std::vector<UiFileBuilder::Coord> frameCoords = {
      {"root"},
      {"dmy_guide_chara", 0, {kGuideCharaX, kGuideCharaY, 0}},
      {"dmy_guide_fukidasi", 0, {kGuideBubbleX, kGuideBubbleY, 0}},
      {"dmy_guide_gion", 0, {kGuideCharaX + kGuideCharaHalfW + 14, kGuideCharaY - kGuideCharaHalfH + 16, 0}}};
  b.AddAnm("guide_in", {b.AddClump("guide_in", frameCoords)}, kGuidePass, false);
  b.AddAnm("guide_out", {b.AddClump("guide_out", frameCoords)}, kGuidePass, false);
  // The strip holds the line, left-aligned and centred on its height; the
  // tab the name (a text's ink stands a few units above its node's height
  // and some ten below it). Both stand just behind the guide's texts, in
  // front of a window the menu opens: behind the window the texts stood
  // alone on it, dark on dark.
  constexpr float z = kGuideBubbleDepth;
  const UiFileBuilder::Box strip{
      {-kGuideBubbleHalfW, -kGuideBubbleHalfH, z}, {kGuideBubbleHalfW, kGuideBubbleHalfH, z}, kGuideBubbleColour};
  const UiFileBuilder::Box tab{{-kGuideBubbleHalfW, -kGuideBubbleHalfH - kGuideNameTabH, z},
                               {-kGuideBubbleHalfW + kGuideNameTabW, -kGuideBubbleHalfH, z},
                               kGuideBubbleColour};
  const uint32_t bubbleClump = b.AddClump(
      "guide_fukidasi_in",
      {{"root"},
       {"dmy_guide_fukidasi_txt", 0, {-kGuideBubbleHalfW + 12, 3, 0}},
       {"dmy_guide_fukidasi_txt_name", 0, {-kGuideBubbleHalfW + 8, -kGuideBubbleHalfH - kGuideNameTabH / 2 - 4, 0}}},
      &strip, 0);
  const uint32_t tabClump = b.AddClump("guide_fukidasi_in_name", {{"root"}}, &tab, 0);
  b.AddAnm("guide_fukidasi_in", {bubbleClump, tabClump}, kGuidePass / 3, false);
  // The sound mark beside the character's head as it speaks: a burst with
  // a dark rim on a clear ground.
  b.AddTexture("guide_gion_pic", kGuideGionSize, kGuideGionSize, DrawGuideSoundMark());
  const UiFileBuilder::Box gion{{-12, -12, 30}, {12, 12, 30}, 0xFFFFFFFFu};
  b.AddAnm("guide_gion_in", {b.AddPictureClump("guide_gion_in", {{"root"}}, gion, "guide_gion_pic", 0)}, kGuidePass,
           false);
  // The character: the guide's bust.
  const FighterPicture& bust = GuidePortraitsDrawn().bust;
  b.AddTexture("guide_chara00_pic", bust.width, bust.height, bust.texels);
  const UiFileBuilder::Box chara{{-kGuideCharaHalfW, -kGuideCharaHalfH, kGuideBubbleDepth},
                                 {kGuideCharaHalfW, kGuideCharaHalfH, kGuideBubbleDepth},
                                 0xFFFFFFFFu};
  b.AddAnm(kGuideCharaNode, {b.AddPictureClump(kGuideCharaNode, {{"root"}}, chara, "guide_chara00_pic", 0)}, 3000,
           true);
  return {kGuideUiFile, b.Write()};
}

}  // namespace testsupport
