#include "galleryparambuilder.h"

#include <cstring>

#include "charviewerbuilder.h"
#include "fightertablebuilder.h"

namespace testsupport {

namespace {

std::vector<uint8_t> GalleryPayload(size_t records, size_t recordSize, const ParamPayloadShape& shape) {
  return ParamTableHeader(records, recordSize, shape);
}

void PutGalleryRow(std::vector<uint8_t>& out, ParamTextPool& pool, size_t at, const DictionaryRow& row) {
  pool.Add(at, row.name);
  pool.Add(at + 8, row.group);
  pool.Add(at + 16, row.titleTextId);
  pool.Add(at + 24, row.bodyTextId);
  for (size_t k = 0; k < 9; ++k) ParamPut32(out, at + 32 + 4 * k, row.categories[k]);
  for (size_t k = 0; k < 10; ++k) ParamPut32(out, at + 68 + 4 * k, row.values[k]);
  PutUnlockItemRow(out, pool, at + 112, row.info);
}

void PutGalleryRow(std::vector<uint8_t>& out, ParamTextPool& pool, size_t at, const GalleryArtRow& row) {
  pool.Add(at, row.name);
  pool.Add(at + 8, row.thumbnailFile);
  pool.Add(at + 16, row.thumbnailSprite);
  pool.Add(at + 24, row.imageFile);
  pool.Add(at + 32, row.imageSprite);
  ParamPut32(out, at + 40, row.tableValue);
  PutUnlockItemRow(out, pool, at + 48, row.info);
}

void PutGalleryRow(std::vector<uint8_t>& out, ParamTextPool& pool, size_t at, const CharViewerRow& row) {
  pool.Add(at, row.name);
  ParamPut32(out, at + 0x08, static_cast<int32_t>(row.unlockWord));
  ParamPut32(out, at + 0x0C, static_cast<int32_t>(row.groupKey));
  ParamPut32(out, at + 0x10, row.costumeIndex);
  pool.Add(at + 0x18, row.nameTextId);
  pool.Add(at + 0x20, row.viewerFileName);
  for (size_t m = 0; m < 18; ++m) pool.Add(at + 0x28 + 8 * m, row.motionNames[m]);
  for (size_t l = 0; l < 6; ++l) pool.Add(at + 0xB8 + 8 * l, row.lists[l]);
  pool.Add(at + 0xE8, row.viewString1);
  pool.Add(at + 0xF0, row.viewString2);
  pool.Add(at + 0xF8, row.viewPairKeys);
  pool.Add(at + 0x100, row.viewPairValues);
  for (size_t v = 0; v < 8; ++v) ParamPut32(out, at + 0x108 + 4 * v, static_cast<int32_t>(row.viewValues[v]));
  ParamPutF32(out, at + 0x128, row.viewMin);
  ParamPutF32(out, at + 0x12C, row.viewMax);
  ParamPut32(out, at + 0x130, static_cast<int32_t>(row.useCharaModel));
  pool.Add(at + 0x138, row.viewString3);
  pool.Add(at + 0x140, row.modelCodeString);
  pool.Add(at + 0x148, row.requiredCardName);
  pool.Add(at + 0x150, row.shopImageFile);
  pool.Add(at + 0x158, row.shopImageNode);
  PutUnlockItemRow(out, pool, at + 0x160, row.info);
}

void PutGalleryRow(std::vector<uint8_t>& out, ParamTextPool& pool, size_t at, const SoundTestRow& row) {
  pool.Add(at, row.name);
  ParamPut32(out, at + 8, row.list);
  ParamPut32(out, at + 12, row.repeat);
  ParamPut32(out, at + 16, row.tableValue);
  PutUnlockItemRow(out, pool, at + 24, row.info);
}

template <class Row>
struct GalleryTableOf;
template <>
struct GalleryTableOf<DictionaryRow> {
  static constexpr size_t kSize = 168;
  static constexpr const char* kChunk = "DictionaryParam";
};
template <>
struct GalleryTableOf<GalleryArtRow> {
  static constexpr size_t kSize = 104;
  static constexpr const char* kChunk = "GalleryArtParam";
};
template <>
struct GalleryTableOf<CharViewerRow> {
  static constexpr size_t kSize = 408;
  static constexpr const char* kChunk = "CharViewerParam";
};
template <>
struct GalleryTableOf<SoundTestRow> {
  static constexpr size_t kSize = 80;
  static constexpr const char* kChunk = "SoundTestParam";
};

UnlockItemRow GalleryUnlock(int32_t kind, int32_t id, const char* nameText, const char* subText = nullptr) {
  UnlockItemRow info;
  info.code = kSyntheticFighterCode;
  info.kind = kind;
  info.id = id;
  if (nameText != nullptr) info.nameText = nameText;
  if (subText != nullptr) info.subText = subText;
  return info;
}

}  // namespace

template <class Row>
std::vector<uint8_t> GalleryParamBuilder<Row>::Build(const ParamPayloadShape& shape) const {
  constexpr size_t kSize = GalleryTableOf<Row>::kSize;
  std::vector<uint8_t> out = GalleryPayload(rows_.size(), kSize, shape);
  ParamTextPool pool;
  for (size_t r = 0; r < rows_.size(); ++r) PutGalleryRow(out, pool, kParamTableHeaderSize + r * kSize, rows_[r]);
  ParamTableFinish(out, pool, shape);
  return out;
}

template <class Row>
std::vector<uint8_t> GalleryParamBuilder<Row>::Container() const {
  return ParamTableContainer(GalleryTableOf<Row>::kChunk, Build());
}

template class GalleryParamBuilder<DictionaryRow>;
template class GalleryParamBuilder<GalleryArtRow>;
template class GalleryParamBuilder<CharViewerRow>;
template class GalleryParamBuilder<SoundTestRow>;

std::vector<GameDataFile> BuildGalleryParamFiles() {
  DictionaryParamBuilder dictionary;
  for (int32_t k = 0; k < 3; ++k) {
    DictionaryRow row;
    row.name = "DIC_1QEL_" + std::to_string(k + 1);
    row.group = kGalleryDictionaryGroup;
    row.titleTextId = "dic_title_1qel_" + std::to_string(k + 1);
    row.bodyTextId = "dic_body_1qel_" + std::to_string(k + 1);
    row.categories[k] = 1;
    // Unlocked with the group: listed once owned (kind 0 starts unowned).
    row.info = GalleryUnlock(0, kGalleryDictionaryIds[k], nullptr);
    dictionary.Add(row);
  }
  // The opening's words, owned (kind 2) from the start: a new player's
  // dictionary is not empty.
  for (int32_t k = 0; k < 4; ++k) {
    DictionaryRow row;
    row.name = "DIC_OPENING_" + std::to_string(k + 1);
    row.titleTextId = "dic_title_opening_" + std::to_string(k + 1);
    row.bodyTextId = "dic_body_opening_" + std::to_string(k + 1);
    row.categories[k % 3] = 1;
    row.info = GalleryUnlock(2, kGalleryOpeningWordIds[k], nullptr);
    dictionary.Add(row);
  }
  GalleryArtParamBuilder art;
  const struct {
    const char* name;
    int32_t kind;
  } arts[] = {{"ART_1QEL_OWNED", 2}, {"ART_1QEL_NEW", 4}, {"ART_1QEL_SHOP", 1}, {"ART_1QEL_SPECIAL", 6}};
  for (int32_t k = 0; k < 4; ++k) {
    GalleryArtRow row;
    row.name = arts[k].name;
    row.thumbnailFile = "data/ui/gallery/art/gallery_art_thumb.tgbin";
    row.thumbnailSprite = std::string("thumb_") + arts[k].name;
    row.imageFile = "data/ui/gallery/art/gallery_art_image.tgbin";
    row.imageSprite = std::string("image_") + arts[k].name;
    row.info = GalleryUnlock(arts[k].kind, kGalleryArtIds[k], (std::string("art_title_") + arts[k].name).c_str(),
                             (std::string("art_text_") + arts[k].name).c_str());
    // The art in the shop sells for 500 gold on part 1.
    if (arts[k].kind == 1) {
      row.tableValue = 1;
      row.info.shopValueB = kGalleryShopArtPrice;
    }
    art.Add(row);
  }
  CharViewerParamBuilder viewer;
  for (int32_t k = 0; k < kCharViewerCostumes; ++k) {
    CharViewerRow row;
    row.name = CharViewerEntryName(k);
    row.groupKey = 1;
    row.costumeIndex = k;
    row.viewerFileName = kCharViewerFileName;
    for (int32_t m = 0; m < 6; ++m) row.motionNames[m] = kCharViewerMotions[m];
    SetCharViewerDefaultView(&row);
    row.modelCodeString = kSyntheticFighterCode;
    // The second costume is the costume card's.
    if (k == 1) row.requiredCardName = "KXD_CUSTOM_CARD_ID_1QEL_COSTUME";
    row.shopImageFile = kCharViewerThumbFile;
    row.shopImageNode = std::string("thumb_") + row.name;
    row.info = GalleryUnlock(k == 0 ? 2 : 3, k, nullptr);
    // The third costume, the training clothes, is sold in the shop's models
    // on part 1.
    if (k == 2) {
      row.unlockWord = 1;
      row.info = GalleryUnlock(1, k, "model_costume_1qel_3", "model_text_1qel_3");
      row.info.shopValueB = kGalleryShopModelPrice;
    }
    viewer.Add(row);
  }
  SoundTestParamBuilder sound;
  for (int32_t k = 0; k < 3; ++k) {
    SoundTestRow row;
    row.name = "BGM_1QEL_" + std::to_string(k + 1);
    row.list = 0;
    row.repeat = 1;
    const std::string n = std::to_string(k + 1);
    row.info = GalleryUnlock(k == 2 ? 6 : 2, kGalleryMusicIds[k], ("bgm_name_1qel_" + n).c_str(),
                             ("bgm_title_1qel_" + n).c_str());
    sound.Add(row);
  }
  for (int32_t k = 0; k < 3; ++k) {
    SoundTestRow row;
    row.name = "VOICE_1QEL_" + std::to_string(k + 1);
    row.list = 1;
    const std::string n = std::to_string(k + 1);
    row.info =
        GalleryUnlock(2, kGalleryVoiceIds[k], ("voice_name_1qel_" + n).c_str(), ("voice_title_1qel_" + n).c_str());
    sound.Add(row);
  }
  return {{kDictionaryParamPath, dictionary.Container()},
          {kGalleryArtParamPath, art.Container()},
          {kCharViewerParamPath, viewer.Container()},
          {kSoundTestParamPath, sound.Container()}};
}

const std::vector<CustomizeText>& GalleryTexts() {
  static const std::vector<CustomizeText> texts = {
      {"dic_title_1qel_1", "The first fighter", "最初の戦士"},
      {"dic_body_1qel_1", "The fighter every battle starts with.", "すべての戦いの始まりの戦士。"},
      {"dic_title_1qel_2", "The arena", "闘技場"},
      {"dic_body_1qel_2", "A flat stone floor.", "平らな石の床。"},
      {"dic_title_1qel_3", "The ripple", "波紋"},
      {"dic_body_1qel_3", "A breathing technique.", "呼吸法。"},
      {"dic_title_opening_1", kGalleryOpeningWords[0], "城への道"},
      {"dic_body_opening_1", "The road of the story's first part, from the arena to the castle.",
       "物語の第一部の道。闘技場から城へ続く。"},
      {"dic_title_opening_2", kGalleryOpeningWords[1], "イェク城"},
      {"dic_body_opening_2", "The castle at the end of the road, where the last battles are fought.",
       "道の果ての城。最後の戦いの舞台。"},
      {"dic_title_opening_3", kGalleryOpeningWords[2], "観客"},
      {"dic_body_opening_3", "The people who fill the arena to watch every battle.",
       "すべての戦いを見に闘技場を埋める人々。"},
      {"dic_title_opening_4", kGalleryOpeningWords[3], "ゴールド"},
      {"dic_body_opening_4", "What a fighter earns by winning, and spends in the shop.",
       "勝って稼ぎ、ショップで使うお金。"},
      {"art_title_ART_1QEL_OWNED", "Sketch", "スケッチ"},
      {"art_title_ART_1QEL_NEW", "Poster", "ポスター"},
      {"art_title_ART_1QEL_SHOP", "Concept art", "設定画"},
      {"art_title_ART_1QEL_SPECIAL", "Special art", "特別なイラスト"},
      {"bgm_name_1qel_1", "First theme", "テーマ1"},
      {"bgm_title_1qel_1", "First theme", "テーマ1"},
      {"bgm_name_1qel_2", "Second theme", "テーマ2"},
      {"bgm_title_1qel_2", "Second theme", "テーマ2"},
      {"bgm_name_1qel_3", "Third theme", "テーマ3"},
      {"bgm_title_1qel_3", "Third theme", "テーマ3"},
      {"voice_name_1qel_1", "Greeting", "挨拶"},
      {"voice_title_1qel_1", "Greeting", "挨拶"},
      {"voice_name_1qel_2", "Taunt", "挑発"},
      {"voice_title_1qel_2", "Taunt", "挑発"},
      {"voice_name_1qel_3", "Victory", "勝利"},
      {"voice_title_1qel_3", "Victory", "勝利"},
      {"gallery_model_name", "<string 1 /> (<string 2 />)", "<string 1 />（<string 2 />）"},
      {"model_costume_1qel_3", kGalleryShopModelCostume, "トレーニングウェア"},
      {"model_text_1qel_3", "The clothes the fighter trains in.", "戦士が鍛錬で着る服。"},
      {"art_text_ART_1QEL_OWNED", "An early sketch.", "初期のスケッチ。"},
      {"art_text_ART_1QEL_NEW", "The arena poster.", "闘技場のポスター。"},
      {"art_text_ART_1QEL_SHOP", "The fighter's first design.", "最初のデザイン。"},
      {"art_text_ART_1QEL_SPECIAL", "A special picture.", "特別な一枚。"},
      // The shop.
      {"gallery_shop_category005", "Voices", "ボイス"},
      {"gallery_shop_category006", "Custom cards", "カスタムカード"},
      {"gallery_shop_h000", "Buy art.", "イラストを購入します。"},
      {"gallery_shop_h001", "Buy music.", "楽曲を購入します。"},
      {"gallery_shop_h003", "Buy character models.", "モデルを購入します。"},
      {"gallery_shop_h005", "Buy voices.", "ボイスを購入します。"},
      {"gallery_shop_h006", "Choose an item to buy.", "購入するアイテムを選んでください。"},
      {"gallery_shop_h007", "View your custom cards.", "カスタムカードを見ます。"},
      {"gallery_shop_sys000", "Bought", "購入済み"},
      {"gallery_shop_sys001", "Buy this item?", "購入しますか？"},
      {"gallery_shop_sys002", "Parts", "部"},
      {"gallery_shop_sys003", "Characters", "キャラクター"},
      {"gallery_shop_sys004", "All", "すべて"},
      {"gallery_shop_sys008", "Other", "その他"},
      {"gallery_shop_sys009", "Buy together", "まとめて購入"},
      {"gallery_shop_sys010", "Items to buy", "購入するアイテム"},
      {"gallery_shop_sys011", "Buy them all for <string /> G?", "<string /> Gでまとめて購入しますか？"},
      {"gallery_shop_sys012", "You cannot afford any item.", "購入できるアイテムがありません。"},
      {"gallery_shop_sys013", "You do not have enough gold for this item.", "ゴールドが足りません。"},
      {"gallery_shop_voice_txt01", "Voices of <string />", "<string />のボイス"},
      {"gallery_shop_voice_txt02", "Every line of <string />.", "<string />のすべてのボイス。"},
      // The gallery's top menu, its dictionary and its image viewer.
      {"gallery_h001", "View the fighters' models.", "キャラクターのモデルを鑑賞します。"},
      {"gallery_h002", "Listen to the music and voices.", "楽曲とボイスを聴きます。"},
      {"gallery_h003", "View the art you have collected.", "集めたイラストを鑑賞します。"},
      {"gallery_h004", "Read about the words of the story.", "物語の用語を調べます。"},
      {"gallery_h005", "Watch the staff roll.", "スタッフロールを見ます。"},
      {"gallery_h006", "Buy new items with your gold.", "ゴールドで新しいアイテムを買います。"},
      {"gallery_dic_h000", "Dictionary", "用語辞典"},
      {"gallery_art_h000", "Image viewer", "イメージビューア"},
      {"gallery_art_t000", "There is no art to view yet.", "鑑賞できるイラストはまだありません。"},
      {"gallery_art_t001", "Hide the guide", "ガイド表示切替"},
      // The shoulders' shared words: the left goes to the previous art, the
      // right to the next.
      {"gallery_art_t002", "Previous / next art", "前／次のイラスト"},
      {"gallery_model_h001", "Character viewer", "キャラクタービューア"},
      {"gallery_model_h000", "Choose a character to view.", "鑑賞するキャラクターを選んでください。"},
      {"gallery_model_h002", "Choose a costume to view.", "鑑賞するコスチュームを選んでください。"},
      {"gallery_model_t000", "Costume", "コスチューム"},
      {"modelv_padh000", "Controls", "操作方法"},
      // The control lines lead with the key caps of the buttons they name
      // (the cross turns the camera, the left trigger held moves it, the
      // shoulders zoom, the triggers step the pose).
      {"modelv_padh001", "<icon btn_cud><icon btn_clr> Turn the camera", "<icon btn_cud><icon btn_clr> カメラ回転"},
      {"modelv_padh009", "<icon btn_l2> + <icon btn_cud><icon btn_clr> Move the camera",
       "<icon btn_l2> + <icon btn_cud><icon btn_clr> カメラ移動"},
      {"modelv_padh007", "<icon btn_l1><icon btn_r1> Zoom", "<icon btn_l1><icon btn_r1> ズーム"},
      {"modelv_padh006", "<icon btn_l2><icon btn_r2> Change the pose", "<icon btn_l2><icon btn_r2> ポーズ変更"},
      {"modelv_padh004", "<icon btn_rl> Change the colour", "<icon btn_rl> カラー変更"},
      {"modelv_padh003", "<icon btn_start> Reset the view", "<icon btn_start> 視点リセット"},
      {"modelv_padh008", "<icon btn_ru> Hide the guide", "<icon btn_ru> ガイド非表示"},
      {"modelv_motion000", "Standing", "立ち"},
      {"modelv_motion001", "Pose 1", "ポーズ1"},
      {"modelv_motion002", "Pose 2", "ポーズ2"},
      {"modelv_motion003", "Pose 3", "ポーズ3"},
      {"modelv_motion004", "Pose 4", "ポーズ4"},
      {"modelv_motion005", "Pose 5", "ポーズ5"},
      {"modelv_etc000", "Other", "その他"},
      {"modelv_key001", "Show the guide", "ガイド表示"},
  };
  return texts;
}

}  // namespace testsupport
