#include "system/ui/draw/kxuiicontext.h"

#include <cstdio>

#include "kxcmnutil.h"
#include "kxkeyicon.h"
#include "network/kxbuttonsetting.h"
#include "texture/zokxtexture.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiobject.h"
#include "ui/kxuisprite.h"
#include "zokxfont2param.h"
#include "zokxhash.h"

namespace {

// The button tags: menu tags (rows 0-17) and battle tags (rows 18-27),
// each with the logical button its key icon shows.
struct KeyIconRowDef {
  const char* tag;
  int32_t button;
};
constexpr KeyIconRowDef kKeyIconTable[kxUiIconText::kKeyIconRows] = {
    {"btn_rr>", 0},     {"btn_rd>", 1},         {"btn_ru>", 2},          {"btn_rl>", 3},      {"btn_l1>", 5},
    {"btn_l2>", 7},     {"btn_r1>", 4},         {"btn_r2>", 6},          {"btn_start>", 18},  {"btn_select>", 19},
    {"btn_cud>", 15},   {"btn_clr>", 14},       {"btn_ok>", 29},         {"btn_cancel>", 30}, {"btn_cu>", 13},
    {"btn_cd>", 11},    {"btn_cl>", 12},        {"btn_cr>", 10},         {"btn_rr_btl>", 0},  {"btn_rd_btl>", 1},
    {"btn_ru_btl>", 2}, {"btn_rl_btl>", 3},     {"btn_l1_btl>", 5},      {"btn_l2_btl>", 7},  {"btn_r1_btl>", 4},
    {"btn_r2_btl>", 6}, {"btn_start_btl>", 18}, {"btn_select_btl>", 19},
};
constexpr int32_t kFirstBattleRow = 18;

// The tag whose record stands in for "btn_ok>" and "btn_cancel>": the first
// row with the system's decide or cancel bit.
struct ButtonBitRow {
  const char* tag;
  uint32_t bit;
};
constexpr ButtonBitRow kButtonBitRows[] = {
    {"btn_rr>", 0x2000}, {"btn_rd>", 0x4000}, {"btn_ru>", 0x1000}, {"btn_rl>", 0x8000},   {"btn_l1>", 0x400},
    {"btn_l2>", 0x100},  {"btn_r1>", 0x800},  {"btn_r2>", 0x200},  {"btn_start", 0x8000}, {"btn_select", 0x400},
    {"btn_cud", 0x100},  {"btn_clr", 0x800},  {"plus", 0x200},
};

// The game's icon table.
zokxMap<uint32_t, kxUiIconRecord>& IconTable() {
  static zokxMap<uint32_t, kxUiIconRecord> table;
  return table;
}

const kxUiIconRecord* FindRecord(uint32_t hash) {
  const auto it = IconTable().find(hash);
  return it != IconTable().end() ? &it->second : nullptr;
}

}  // namespace

void kxLoadIconTable() {
  if (!IconTable().empty()) return;
  const uint8_t* payload = nullptr;
  uint32_t size = 0;
  if (!kxFindLoadedIconTable(&payload, &size)) return;
  zokxVector<kxUiIconRecord> records;
  kxReadIconTable(payload, size, &records);
  for (const kxUiIconRecord& record : records) {
    zokxString key(record.name);
    key.append(">");
    IconTable()[NameCrc32String(key.c_str())] = record;
  }
}

void kxClearIconTable() { IconTable().clear(); }

const kxUiIconRecord* kxFindIconRecord(uint32_t hash) {
  if (const kxUiIconRecord* record = FindRecord(hash)) return record;
  uint32_t bit = 0;
  if (hash == NameCrc32String("btn_ok>"))
    bit = kxGetDecideButton();
  else if (hash == NameCrc32String("btn_cancel>"))
    bit = kxGetCancelButton();
  else
    return nullptr;
  for (const ButtonBitRow& row : kButtonBitRows)
    if (row.bit == bit) return FindRecord(NameCrc32String(row.tag));
  return nullptr;
}

kxUiIconText::kxUiIconText() : keyIndex(zokxStdAllocator<std::pair<const uint32_t, int32_t>>(GetHeapId())) {}

kxUiIconText::~kxUiIconText() {
  PushHeap();
  delete sprite;
  sprite = nullptr;
  keyIndex.clear();
  PopHeap();
}

const char* kxUiIconText::KeyIconTag(int32_t row) {
  return row >= 0 && row < kKeyIconRows ? kKeyIconTable[row].tag : nullptr;
}

int32_t kxUiIconText::KeyIconButton(int32_t row) {
  return row >= 0 && row < kKeyIconRows ? kKeyIconTable[row].button : -1;
}

int32_t kxUiIconText::KeyIconRow(uint32_t hash) {
  if (keyIndex.empty()) {
    PushHeap();
    for (int32_t row = 0; row < kKeyIconRows; ++row) keyIndex.emplace(NameCrc32String(kKeyIconTable[row].tag), row);
    PopHeap();
  }
  const auto it = keyIndex.find(hash);
  return it != keyIndex.end() ? it->second : -1;
}

void kxUiIconText::MakeSprite() {
  if (sprite == nullptr) {
    PushHeap();
    sprite = kxUiObjectHelper::CreateSprite(nullptr, nullptr, 5);
    PopHeap();
  }
  if (sprite != nullptr) sprite->drawFlags |= 0x40;
}

void kxUiIconText::DrawCustomRun(zokxFont2Param* run, const zokxVector2& pen, const float* runColour, int32_t) {
  if (iconsOn == 0 || run == nullptr) return;
  const float alpha = run->alpha * colour[3];
  const int32_t row = KeyIconRow(run->nameHash);
  if (row >= 0) {
    DrawKeyIcon(row, pen, alpha);
    return;
  }
  const kxUiIconRecord* record = kxFindIconRecord(run->nameHash);
  if (record == nullptr) return;
  if (passMode != 0 && record->effectPasses == 0) return;
  MakeSprite();
  if (sprite == nullptr) return;
  if (record->filePath != nullptr && record->chunkName != nullptr) {
    const auto* texture = static_cast<const zokxChunkTexture*>(
        FindChunkIn(record->filePath, &zokxChunkTypeTexture, zokxChunkKey::Make(record->chunkName)));
    if (texture != nullptr) sprite->SetTextureChunk(texture);
  }
  sprite->SetTexelRect(static_cast<float>(record->left), static_cast<float>(record->top),
                       static_cast<float>(record->left + record->width),
                       static_cast<float>(record->top + record->height));
  const float scaleX = scale.x * record->scale;
  const float scaleY = scale.y * record->scale;
  sprite->scale = zokxVector2(scaleX, scaleY);
  zokxVector2 cell;
  GetCharSize(&cell);
  sprite->position = zokxVector3(pen.x, pen.y - record->height * scaleY + record->verticalOffset * cell.y, depth);
  if (record->tint != 0 && runColour != nullptr)
    sprite->colour = zokxColor(runColour[0], runColour[1], runColour[2], alpha);
  else
    sprite->colour = zokxColor(1, 1, 1, alpha);
  sprite->Draw();
}

// The advance is the drawn width: texels x the record's scale x the text's
// character size, the same factors the sprite is scaled by.
float kxUiIconText::GetCustomRunAdvance(const zokxFont2Param* run) {
  const kxUiIconRecord* record = run != nullptr ? kxFindIconRecord(run->nameHash) : nullptr;
  if (record == nullptr) return 0.0f;
  return record->width * record->scale * scale.x;
}

void kxUiIconText::DrawKeyIcon(int32_t row, const zokxVector2& pen, float alpha) {
  if (iconsOn == 0 || passMode != 0 || row < 0 || row >= kKeyIconRows) return;
  MakeSprite();
  if (sprite == nullptr) return;
  const int32_t device = keyDevice == 1 ? 2 : keyDevice == 0 ? 1 : 0;
  const int32_t side = row < kFirstBattleRow ? 1 : 0;
  const kxUiManager* manager = kxUiManager::Get();
  const int32_t number = manager != nullptr ? manager->GetKeyIconNumber(kKeyIconTable[row].button, 0, side, keyPlayer,
                                                                        -1, 1, device, nullptr)
                                            : 0;
  char name[16];
  std::snprintf(name, sizeof name, "key_#%03d", kxShownKeyIcon(number));
  const auto* texture =
      static_cast<const zokxChunkTexture*>(FindChunkIn(kKeyIconFile, &zokxChunkTypeTexture, zokxChunkKey::Make(name)));
  // A missing key cap draws nothing; the sprite keeps its texture.
  if (texture == nullptr) return;
  sprite->SetTextureChunk(texture);
  const float h = sprite->size.y > 0.0f ? sprite->size.y : 1.0f;
  sprite->scale = zokxVector2(scale.x * 30.0f / h, scale.y * 30.0f / h);
  sprite->position = zokxVector3(pen.x, pen.y - 24.0f * scale.y, depth);
  sprite->colour = zokxColor(1, 1, 1, alpha);
  sprite->Draw();
}
