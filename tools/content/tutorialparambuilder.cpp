#include "tutorialparambuilder.h"

#include <cstring>
#include <utility>

#include "tgbinwriter.h"

namespace testsupport {

namespace {

constexpr size_t kTutorialHeaderSize = 16, kTutorialRecordSize = 88;

template <class T>
void TutorialPut(std::vector<uint8_t>& out, size_t at, T value) {
  std::memcpy(out.data() + at, &value, sizeof value);
}

}  // namespace

std::vector<uint8_t> TutorialParamBuilder::Build(int64_t declaredCount) const {
  std::vector<uint8_t> out(kTutorialHeaderSize + rows_.size() * kTutorialRecordSize, 0);
  TutorialPut<uint32_t>(out, 4, static_cast<uint32_t>(declaredCount >= 0 ? declaredCount : int64_t(rows_.size())));
  TutorialPut<uint64_t>(out, 8, rows_.empty() && declaredCount <= 0 ? 0 : kTutorialHeaderSize - 8);
  std::vector<std::pair<size_t, std::string>> texts;
  auto text = [&texts](size_t field, const std::string& s) {
    if (!s.empty()) texts.emplace_back(field, s);
  };
  for (size_t r = 0; r < rows_.size(); ++r) {
    const TutorialRow& row = rows_[r];
    const size_t at = kTutorialHeaderSize + r * kTutorialRecordSize;
    text(at, row.name);
    text(at + 8, row.file);
    TutorialPut<int32_t>(out, at + 16, row.kind);
    text(at + 24, row.node);
    text(at + 32, row.target);
    TutorialPut<int32_t>(out, at + 40, row.anchor);
    TutorialPut<int32_t>(out, at + 44, row.colour);
    TutorialPut<float>(out, at + 52, row.sizeCjk);
    TutorialPut<float>(out, at + 56, row.outline);
    TutorialPut<float>(out, at + 60, row.offsetX);
    TutorialPut<float>(out, at + 64, row.offsetY);
    TutorialPut<float>(out, at + 76, row.size);
    TutorialPut<int32_t>(out, at + 80, row.verticalAlign);
  }
  for (const auto& [field, s] : texts) {
    const size_t at = out.size();
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
    TutorialPut<uint64_t>(out, field, at - field);
  }
  return out;
}

std::vector<uint8_t> TutorialParamBuilder::Container() const {
  TgbinWriter writer;
  writer.AddBinaryChunk(kChunkName, Build());
  return writer.Write();
}

namespace {

struct SyntheticTutorialPage {
  const char* name;
  const char* layoutNode;
  const char* textId;
  int32_t colour;
  const char* pictureNode;
};

// One row a page: the name, its layout node, its text (id and colour
// index: white or yellow, which read on the page's dark slate) and its
// picture, all in "data/ui/tutorial/main_tutorial.tgbin".
constexpr SyntheticTutorialPage kSyntheticTutorialPages[] = {
    {"WELCOME_INTRO", "main_tutorial_page_base", "tutorial_welcome_t000", 2, "main_tutorial_pic_welcome_ko"},
    {"WELCOME_INTRO", "main_tutorial_page_base", "tutorial_welcome_t001", 0, "main_tutorial_pic_welcome_keys"},
    {"WELCOME_INTRO", "main_tutorial_page_base", "tutorial_welcome_t002", 2, "main_tutorial_pic_welcome_pause"},
    {"MAIN_MODE", "main_tutorial_page_base", "tutorial_main_t000", 0, "main_tutorial_pic_board"},
    {"MAIN_MODE", "main_tutorial_page_base", "tutorial_main_t001", 2, "main_tutorial_pic_panel"},
    {"MAIN_MODE", "main_tutorial_page_base", "tutorial_main_t002", 0, "main_tutorial_pic_gold"},
    {"MAIN_MODE_RULE", "main_tutorial_page_base", "tutorial_rule_t000", 0, "main_tutorial_pic_rule"},
    {"MAIN_MODE_RULE", "main_tutorial_page_base", "tutorial_rule_t001", 2, "main_tutorial_pic_rule"},
    {"MAIN_MODE_SECRET", "main_tutorial_page_base", "tutorial_secret_t000", 2, "main_tutorial_pic_secret"},
    {"MAIN_MODE_REWARD", "main_tutorial_page_base", "tutorial_reward_t000", 2, "main_tutorial_pic_reward"},
    {"GALLERY", "main_tutorial_page_base", "tutorial_gallery_t000", 0, "main_tutorial_pic_gallery"},
    {"CUSTOMIZE", "main_tutorial_page_base", "tutorial_customize_t000", 0, "main_tutorial_pic_customize"},
    {"ONLINE_MISSION", "main_tutorial_page_base", "tutorial_online_mission_t000", 2,
     "main_tutorial_pic_online_mission"},
    {"VERSUS_OFFLINE", "main_tutorial_page_base", "tutorial_offline_t000", 0, "main_tutorial_pic_versus"},
    {"ARCADE", "main_tutorial_page_base", "tutorial_arcade_t000", 0, "main_tutorial_pic_arcade"},
    {"ONLINE", "main_tutorial_page_base", "tutorial_online_t000", 0, "main_tutorial_pic_online"},
    {"CSEL_PLAYER_SETTING", "main_tutorial_page_base", "tutorial_csel_setting_t000", 2, "main_tutorial_pic_select"},
    {"CSEL_SUPPORT", "main_tutorial_page_base", "tutorial_csel_support_t000", 2, "main_tutorial_pic_support"},
    {"PRACTICE", "main_tutorial_page_base", "tutorial_practice_t000", 0, "main_tutorial_pic_practice"},
    {"STAGE_SELECT", "main_tutorial_page_base", "tutorial_stage_t000", 2, "main_tutorial_pic_stage"},
};
constexpr const char* kSyntheticTutorialFile = "data/ui/tutorial/main_tutorial.tgbin";
constexpr float kSyntheticTutorialWrapWidth = 600.0f;
// The page texts' glyph size: a line a player reads across the page.
constexpr float kSyntheticTutorialTextSize = 26.0f;

}  // namespace

TutorialParamBuilder TutorialParamBuilder::Synthetic() {
  TutorialParamBuilder b;
  for (const SyntheticTutorialPage& page : kSyntheticTutorialPages) {
    TutorialRow head;
    head.name = page.name;
    head.file = kSyntheticTutorialFile;
    head.node = page.layoutNode;
    b.Add(head);
    TutorialRow text;
    text.kind = 1;
    text.node = page.textId;
    text.target = "dmy_tutorial_txt";
    text.anchor = 4;
    text.colour = page.colour;
    // The text wraps at this width.
    text.outline = kSyntheticTutorialWrapWidth;
    text.size = text.sizeCjk = kSyntheticTutorialTextSize;
    text.verticalAlign = 1;
    b.Add(text);
    TutorialRow picture;
    picture.kind = 2;
    picture.file = kSyntheticTutorialFile;
    picture.node = page.pictureNode;
    picture.target = "dmy_tutorial_pic";
    picture.anchor = 0;
    b.Add(picture);
  }
  return b;
}

const std::vector<TutorialText>& TutorialTexts() {
  static const std::vector<TutorialText> texts = {
      {"tutorial_welcome_t000", "Welcome! Knock out your opponent to win the round.",
       "ようこそ！相手を倒してラウンドに勝とう。"},
      // The keys, as the README's table gives them (keyboard, then pad).
      {"tutorial_welcome_t001",
       "Move with the arrow keys or W A S D (the stick). Attack with R, T and G (X, Y and B): light, medium and heavy.",
       "矢印キーかW A S D（スティック）で移動。R・T・G（X・Y・B）で弱・中・強攻撃。"},
      {"tutorial_welcome_t002", "F (A) steps aside; 2 (Start) pauses, and the pause menu lists your fighter's moves.",
       "F（A）でサイドステップ。2（スタート）でポーズ、ポーズメニューで技表を見られる。"},
      // The window after the welcome pages, before the first round.
      {"tutorial_214", "Press confirm when you are ready to fight.", "準備ができたら決定ボタンを押そう。"},
      // The window after the first battle's result.
      {"tutorial_215", "Well fought! Every mode of the game is open to you now.",
       "おつかれさま！これで全てのモードで遊べるよ。"},
      {"tutorial_main_t000", "Pick a panel on the board to start a duel.",
       "ボードのパネルを選んでデュエルを始めよう。"},
      {"tutorial_main_t001", "Cleared panels open the way to new ones.", "クリアしたパネルの先に新しいパネルが開く。"},
      {"tutorial_main_t002", "Win duels to earn gold and rewards.", "デュエルに勝ってゴールドと報酬を手に入れよう。"},
      {"tutorial_rule_t000", "Each scenario has its own rules.", "シナリオごとにルールがある。"},
      {"tutorial_rule_t001", "Read them before you start.", "始める前に確認しよう。"},
      {"tutorial_secret_t000", "Secret missions unlock special rewards.", "シークレットミッションで特別な報酬。"},
      {"tutorial_reward_t000", "Your rewards are listed here.", "手に入れた報酬はここで確認できる。"},
      {"tutorial_gallery_t000", "Look back at what you have collected, or buy more with your gold.",
       "集めたコレクションを見たり、ゴールドで買ったりできる。"},
      {"tutorial_customize_t000", "Choose how each character taunts and celebrates.",
       "キャラクターごとに挑発や勝利ポーズを設定できる。"},
      {"tutorial_online_mission_t000",
       "Each week brings a campaign of five online missions; clear them all for its prize.",
       "毎週5つのオンラインミッションのキャンペーン。全部クリアで報酬がもらえる。"},
      {"tutorial_offline_t000", "Fight a friend or the computer, one duel or a whole tournament.",
       "友だちやコンピューターと対戦。1試合でもトーナメントでも。"},
      {"tutorial_arcade_t000", "Beat one opponent after another; your best runs are recorded.",
       "次々と現れる相手を倒そう。最高記録が残る。"},
      {"tutorial_online_t000", "Play people online in casual or ranked matches.",
       "オンラインでカジュアルマッチやランクマッチ。"},
      {"tutorial_csel_setting_t000", "Pick a fighter, then choose its costume and colour; confirm to go on.",
       "キャラクターを選んで、コスチュームとカラーを決めて進もう。"},
      {"tutorial_csel_support_t000", "A support character joins your fighter and helps in battle.",
       "サポートキャラクターがバトルで手助けしてくれる。"},
      {"tutorial_practice_t000", "Pick the fighter you will train and a partner to train on.",
       "練習するキャラクターと練習相手を選ぼう。"},
      {"tutorial_stage_t000", "Pick the stage of the battle; each has gimmicks of its own.",
       "バトルのステージを選ぼう。ステージごとにしかけがある。"},
  };
  return texts;
}

std::vector<std::string> TutorialParamBuilder::SyntheticTextIds() {
  std::vector<std::string> ids;
  for (const SyntheticTutorialPage& page : kSyntheticTutorialPages) ids.emplace_back(page.textId);
  return ids;
}

std::vector<std::string> TutorialParamBuilder::SyntheticPictureNodes() {
  std::vector<std::string> nodes;
  for (const SyntheticTutorialPage& page : kSyntheticTutorialPages) {
    bool seen = false;
    for (const std::string& node : nodes) seen = seen || node == page.pictureNode;
    if (!seen) nodes.emplace_back(page.pictureNode);
  }
  return nodes;
}

}  // namespace testsupport
