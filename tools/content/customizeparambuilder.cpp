#include "customizeparambuilder.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <deque>
#include <utility>

#include "fightertablebuilder.h"
#include "tgbinwriter.h"
#include "wezfighterbuilder.h"

namespace testsupport {

void ParamPut32(std::vector<uint8_t>& out, size_t at, int32_t value) { std::memcpy(out.data() + at, &value, 4); }
void ParamPutF32(std::vector<uint8_t>& out, size_t at, float value) { std::memcpy(out.data() + at, &value, 4); }
void ParamPut64(std::vector<uint8_t>& out, size_t at, int64_t value) { std::memcpy(out.data() + at, &value, 8); }

void ParamTextPool::Write(std::vector<uint8_t>& out) const {
  for (const auto& [field, text] : texts) {
    const size_t at = out.size();
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
    ParamPut64(out, field, static_cast<int64_t>(at - field));
  }
}

std::vector<uint8_t> ParamTableHeader(size_t records, size_t recordSize, const ParamPayloadShape& shape) {
  std::vector<uint8_t> out(kParamTableHeaderSize + records * recordSize, 0);
  const int64_t count = shape.declaredCount >= 0 ? shape.declaredCount : static_cast<int64_t>(records);
  ParamPut32(out, 4, static_cast<int32_t>(count));
  ParamPut64(out, 8, records > 0 || count > 0 ? static_cast<int64_t>(kParamTableHeaderSize - 8) : 0);
  return out;
}

void ParamTableFinish(std::vector<uint8_t>& out, const ParamTextPool& pool, const ParamPayloadShape& shape) {
  pool.Write(out);
  if (shape.cutTo < out.size()) out.resize(shape.cutTo);
}

void PutUnlockItemRow(std::vector<uint8_t>& out, ParamTextPool& pool, size_t at, const UnlockItemRow& item) {
  pool.Add(at, item.code);
  ParamPut32(out, at + 8, item.contentCode);
  ParamPut32(out, at + 12, item.requiredVersion);
  ParamPut32(out, at + 16, item.kind);
  ParamPut32(out, at + 20, item.shopValueA);
  ParamPut32(out, at + 24, item.shopValueB);
  pool.Add(at + 32, item.nameText);
  pool.Add(at + 40, item.subText);
  ParamPut32(out, at + 48, item.id);
}

std::vector<uint8_t> ParamTableContainer(const char* chunk, const std::vector<uint8_t>& payload) {
  TgbinWriter writer;
  writer.AddBinaryChunk(chunk, payload);
  return writer.Write();
}

std::vector<uint8_t> PlayerTitleParamBuilder::Build(const ParamPayloadShape& shape) const {
  constexpr size_t kSize = 80;
  std::vector<uint8_t> out = ParamTableHeader(rows_.size(), kSize, shape);
  ParamTextPool pool;
  for (size_t r = 0; r < rows_.size(); ++r) {
    const size_t at = kParamTableHeaderSize + r * kSize;
    pool.Add(at, rows_[r].name);
    pool.Add(at + 8, rows_[r].bgName);
    ParamPut32(out, at + 16, rows_[r].tableValue);
    PutUnlockItemRow(out, pool, at + 24, rows_[r].info);
  }
  ParamTableFinish(out, pool, shape);
  return out;
}

std::vector<uint8_t> PlayerTitleParamBuilder::Container() const { return ParamTableContainer(kChunkName, Build()); }

PlayerTitleParamBuilder PlayerTitleParamBuilder::Synthetic() {
  PlayerTitleParamBuilder b;
  const struct {
    const char* name;
    int32_t kind, id;
  } titles[] = {{"TITLE_1QEL_LISTED", 1, 20}, {"TITLE_1QEL_OWNED", 2, 21}, {"TITLE_1QEL_NEW", 4, 22}};
  for (const auto& t : titles) {
    PlayerTitleRow row;
    row.name = t.name;
    row.bgName = "title_bg_1qel";
    row.info.code = kSyntheticFighterCode;
    row.info.kind = t.kind;
    row.info.id = t.id;
    row.info.nameText = std::string("ptitle_") + t.name;
    b.Add(row);
  }
  return b;
}

std::vector<uint8_t> CustomCardParamBuilder::Build(const ParamPayloadShape& shape) const {
  constexpr size_t kSize = 144;
  std::vector<uint8_t> out = ParamTableHeader(rows_.size(), kSize, shape);
  ParamTextPool pool;
  for (size_t r = 0; r < rows_.size(); ++r) {
    const CustomCardRow& row = rows_[r];
    const size_t at = kParamTableHeaderSize + r * kSize;
    pool.Add(at, row.name);
    ParamPut32(out, at + 0x08, row.tableValue);
    ParamPut32(out, at + 0x0C, row.auxValue);
    ParamPut32(out, at + 0x10, row.kind);
    pool.Add(at + 0x18, row.variation);
    ParamPut32(out, at + 0x20, row.winLine0);
    ParamPut32(out, at + 0x24, row.winLine1);
    ParamPut32(out, at + 0x28, row.tauntLine0);
    ParamPut32(out, at + 0x2C, row.tauntLine1);
    for (size_t i = 0; i < 4; ++i) pool.Add(at + 0x30 + 8 * i, row.letteringNames[i]);
    ParamPut32(out, at + 0x50, row.stockLimit);
    PutUnlockItemRow(out, pool, at + 0x58, row.info);
  }
  ParamTableFinish(out, pool, shape);
  return out;
}

std::vector<uint8_t> CustomCardParamBuilder::Container() const { return ParamTableContainer(kChunkName, Build()); }

CustomCardParamBuilder CustomCardParamBuilder::Synthetic() {
  CustomCardParamBuilder b;
  const struct {
    const char* name;
    int32_t kind;
    const char* variation;
    int32_t id, price;
  } items[] = {
      {"KXD_CUSTOM_CARD_ID_1QEL_COLOR", 1, "A", 1, 1000},  {"KXD_CUSTOM_CARD_ID_1QEL_COSTUME", 2, "A", 2, 3000},
      {"KXD_CUSTOM_CARD_ID_1QEL_TAUNT", 3, "B", 3, 1500},  {"KXD_CUSTOM_CARD_ID_1QEL_WIN", 4, "B", 4, 1500},
      {"KXD_CUSTOM_CARD_ID_1QEL_GION", 5, "A", 5, 800},    {"KXD_CUSTOM_CARD_ID_1QEL_WORD", 7, "", 6, 500},
      {"KXD_CUSTOM_CARD_ID_1QEL_SPECIAL", 9, "", 7, 2000}, {"KXD_CUSTOM_CARD_ID_1QEL_TITLE", 10, "", 8, 2500},
  };
  for (const auto& item : items) {
    CustomCardRow row;
    row.name = item.name;
    row.kind = item.kind;
    row.variation = item.variation;
    row.info.code = kSyntheticFighterCode;
    row.info.id = item.id;
    row.info.shopValueB = item.price;
    row.info.subText = std::string("medal_desc_") + std::to_string(item.id);
    // The bought taunt and win pose bring the third line of each; lines 0
    // and 1 come with the cards every fighter starts with.
    if (item.kind == 3) row.tauntLine0 = 2;
    if (item.kind == 4) row.winLine0 = 2;
    if (item.kind == 7) {
      row.winLine0 = 2;
      row.tauntLine0 = 2;
    }
    if (item.kind == 9) row.winLine0 = 0;
    if (item.kind == 5) {
      row.letteringNames[0] = "GION_DON";
      row.letteringNames[1] = "GION_BAN";
    }
    b.Add(row);
  }
  return b;
}

namespace {

// The fighters the customisation lists: one entry per code.
std::vector<const SyntheticFighterSpec*> CustomizedFighters() {
  std::vector<const SyntheticFighterSpec*> out;
  for (const SyntheticFighterSpec& fighter : SyntheticFighters()) {
    if (fighter.ownerId != 0) continue;
    bool known = false;
    for (const SyntheticFighterSpec* f : out) known = known || f->code == fighter.code;
    if (!known) out.push_back(&fighter);
  }
  return out;
}

std::string UpperCode(const std::string& code) {
  std::string out = code;
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The save ids of the cards every fighter starts with: two per fighter
// from here, clear of the synthetic fighter's shop items.
constexpr int32_t kStartingCardFirstId = 100;
// The word sets of the other fighters, after them.
constexpr int32_t kWordCardFirstId = 400;

}  // namespace

CustomCardParamBuilder CustomCardParamBuilder::Roster() {
  CustomCardParamBuilder b = Synthetic();
  const std::vector<const SyntheticFighterSpec*> fighters = CustomizedFighters();
  for (size_t n = 0; n < fighters.size(); ++n) {
    const std::string& code = fighters[n]->code;
    const std::string name = "KXD_CUSTOM_CARD_ID_" + UpperCode(code);
    // The first taunt and the first win pose, owned from a new save on
    // (acquisition kind 2), each with the fighter's first two lines.
    CustomCardRow taunt;
    taunt.name = name + "_TAUNT_A";
    taunt.kind = 3;
    taunt.variation = "A";
    taunt.tauntLine0 = 0;
    taunt.tauntLine1 = 1;
    taunt.info.code = code;
    taunt.info.kind = 2;
    taunt.info.id = kStartingCardFirstId + 2 * static_cast<int32_t>(n);
    taunt.info.subText = "medal_desc_3";
    b.Add(taunt);
    CustomCardRow win = taunt;
    win.name = name + "_WIN_A";
    win.kind = 4;
    win.tauntLine0 = win.tauntLine1 = -1;
    win.winLine0 = 0;
    win.winLine1 = 1;
    win.info.id = taunt.info.id + 1;
    win.info.subText = "medal_desc_4";
    b.Add(win);
    if (code == kSyntheticFighterCode) continue;
    // Two more lines of each kind for sale.
    CustomCardRow words;
    words.name = name + "_WORD";
    words.kind = 7;
    words.tauntLine0 = 2;
    words.winLine0 = 2;
    words.info.code = code;
    words.info.id = kWordCardFirstId + static_cast<int32_t>(n);
    words.info.shopValueB = 500;
    words.info.subText = "medal_desc_6";
    b.Add(words);
  }
  return b;
}

std::vector<uint8_t> CustomizeDefaultParamBuilder::Build(const ParamPayloadShape& shape) const {
  constexpr size_t kSize = 32;
  std::vector<uint8_t> out = ParamTableHeader(rows_.size(), kSize, shape);
  ParamTextPool pool;
  for (size_t r = 0; r < rows_.size(); ++r) {
    const CustomizeDefaultRow& row = rows_[r];
    const size_t at = kParamTableHeaderSize + r * kSize;
    pool.Add(at, row.code);
    ParamPut32(out, at + 0x08, row.slot);
    ParamPutF32(out, at + 0x0C, row.x);
    ParamPutF32(out, at + 0x10, row.y);
    std::memcpy(out.data() + at + 0x14, &row.value, 4);
    ParamPutF32(out, at + 0x18, row.scale);
  }
  ParamTableFinish(out, pool, shape);
  return out;
}

std::vector<uint8_t> CustomizeDefaultParamBuilder::Container() const {
  return ParamTableContainer(kChunkName, Build());
}

CustomizeDefaultParamBuilder CustomizeDefaultParamBuilder::Synthetic() {
  CustomizeDefaultParamBuilder b;
  // Screen places (1280 x 720) beside and above the previewed fighter, for
  // every fighter the customisation lists: a save seeds a fighter's taunt
  // and win letterings from its rows, so a fighter without them would
  // show its slots without a sound effect.
  for (const SyntheticFighterSpec* fighter : CustomizedFighters()) {
    b.Add({fighter->code, 0, 480.0f, 280.0f, 0, 1.0f});
    b.Add({fighter->code, 1, 800.0f, 280.0f, 0, 1.0f});
    b.Add({fighter->code, 2, 640.0f, 200.0f, 1, 1.5f});
  }
  return b;
}

std::vector<GameDataFile> BuildCustomizeParamFiles() {
  return {{PlayerTitleParamBuilder::kPath, PlayerTitleParamBuilder::Synthetic().Container()},
          {CustomCardParamBuilder::kPath, CustomCardParamBuilder::Roster().Container()},
          {CustomizeDefaultParamBuilder::kPath, CustomizeDefaultParamBuilder::Synthetic().Container()}};
}

namespace {

// A fighter's taunt and win lines by its place in the list, the phrases in
// turn, so that fighters side by side speak differently.
struct LinePhrase {
  const char* english;
  const char* japanese;
};
constexpr LinePhrase kTauntPhrases[] = {
    {"Is that all?", "それで終わりか？"},    {"Come on!", "かかってこい！"}, {"Too slow!", "遅い！"},
    {"Show me more!", "もっと見せてみろ！"}, {"Over here!", "こっちだ！"},   {"You call that a hit?", "それが攻撃か？"},
    {"Scared yet?", "怖くなったか？"},       {"Bring it on!", "来い！"},     {"Try harder!", "もっと本気で来い！"},
};
constexpr LinePhrase kWinPhrases[] = {
    {"As expected.", "当然の結果だ。"},          {"Who is next?", "次は誰だ？"},
    {"Again any time.", "いつでも相手になる。"}, {"A good warm-up.", "いい準備運動だ。"},
    {"Not even close.", "相手にならない。"},     {"Train harder.", "もっと鍛えろ。"},
    {"That settles it.", "これで決まりだ。"},
};
constexpr size_t kTauntPhraseCount = sizeof kTauntPhrases / sizeof kTauntPhrases[0];
constexpr size_t kWinPhraseCount = sizeof kWinPhrases / sizeof kWinPhrases[0];

// The lines the roster's cards carry (Roster()) for every fighter but the
// synthetic one, whose lines the customisation screen's texts give: taunt
// lines 0, 1, 10 and 11, win lines 10 and 11 (win line 0 is the fighter's
// battle-win line of the result window, from the victory-line table).
void AddFighterLines(std::vector<CustomizeText>* texts) {
  static std::deque<std::string> ids;
  const std::vector<const SyntheticFighterSpec*> fighters = CustomizedFighters();
  for (size_t n = 0; n < fighters.size(); ++n) {
    const std::string& code = fighters[n]->code;
    if (code == kSyntheticFighterCode) continue;
    const auto add = [&](const char* kind, int32_t line, const LinePhrase& phrase) {
      char id[64];
      std::snprintf(id, sizeof id, "%s_%s_%02d", code.c_str(), kind, line);
      // A line a fighter's talk speaks is that talk's, voiced: its text
      // is given there once.
      for (const TalkLine& talk : TalkLines())
        if (std::strcmp(talk.id, id) == 0) return;
      ids.emplace_back(id);
      texts->push_back({ids.back().c_str(), phrase.english, phrase.japanese});
    };
    add("provoke", 0, kTauntPhrases[n % kTauntPhraseCount]);
    add("provoke", 1, kTauntPhrases[(n + 3) % kTauntPhraseCount]);
    add("provoke", 10, kTauntPhrases[(n + 5) % kTauntPhraseCount]);
    add("provoke", 11, kTauntPhrases[(n + 7) % kTauntPhraseCount]);
    // Win line 0 is the fighter's battle-win line of the result window,
    // whose text the victory-line table gives: one line, one text.
    add("btlwin", 10, kWinPhrases[(n + 2) % kWinPhraseCount]);
    add("btlwin", 11, kWinPhrases[(n + 4) % kWinPhraseCount]);
  }
}

}  // namespace

const std::vector<CustomizeText>& CustomizeTexts() {
  static const std::vector<CustomizeText> texts = [] {
    std::vector<CustomizeText> all = {
        {"ptitle_TITLE_1QEL_LISTED", "Rookie", "新人"},
        {"ptitle_TITLE_1QEL_OWNED", "Challenger", "挑戦者"},
        {"ptitle_TITLE_1QEL_NEW", "Champion", "王者"},
        {"medal_name_color_0", "Colour A", "カラーA"},
        {"medal_name_short_color_0", "Col. A", "カラーA"},
        {"medal_name_costume_a0", "Costume A", "コスチュームA"},
        {"medal_name_short_costume_a0", "Cost. A", "コスチュームA"},
        {"medal_name_prov_1", "Taunt B", "挑発B"},
        {"medal_name_short_prov_1", "Taunt B", "挑発B"},
        {"medal_name_pose_1", "Win pose B", "勝利ポーズB"},
        {"medal_name_short_pose_1", "Pose B", "勝利ポーズB"},
        {"medal_name_gion_0", "Lettering A", "擬音A"},
        {"medal_name_short_gion_0", "Letter. A", "擬音A"},
        {"medal_name_word", "Words", "セリフ"},
        {"medal_name_short_word", "Words", "セリフ"},
        {"medal_name_special", "Special line", "スペシャル"},
        {"medal_name_short_special", "Special", "スペシャル"},
        {"medal_name_player_title", "Player title", "称号"},
        {"medal_name_short_player_title", "Title", "称号"},
        {"medal_desc_1", "A colour of its own.", "専用カラー"},
        {"medal_desc_2", "A costume of its own.", "専用コスチューム"},
        {"medal_desc_3", "A second taunt.", "挑発"},
        {"medal_desc_4", "A second win pose.", "勝利ポーズ"},
        {"medal_desc_5", "Letterings of its own.", "擬音"},
        {"medal_desc_6", "Win and taunt lines.", "セリフ"},
        {"medal_desc_7", "A special line.", "スペシャル"},
        {"medal_desc_8", "Its player titles.", "称号"},
        // The words of the letterings the slots and the lettering list name.
        {"GION_TAUNT", "Hah!", "ハッ！"},
        {"GION_WIN", "Victory!", "勝利！"},
        {"GION_DON", "Boom!", "ドン！"},
        {"GION_BAN", "Bang!", "バン！"},
        {"medal_name_prov_0", "Taunt A", "挑発A"},
        {"medal_name_short_prov_0", "Taunt A", "挑発A"},
        {"medal_name_pose_0", "Win pose A", "勝利ポーズA"},
        {"medal_name_short_pose_0", "Pose A", "勝利ポーズA"},
    };
    AddFighterLines(&all);
    return all;
  }();
  return texts;
}

}  // namespace testsupport
