#include "ui/kxuiiconmarkup.h"

#include <map>

#include "math/zokxcolor.h"
#include "tgbin/zokxtgbindocument.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuisprite.h"
#include "zokxfont2param.h"
#include "zokxhash.h"

namespace {

// The framework icon table (main thread only).
std::map<uint32_t, kxUiIconRecord>& IconTable() {
  static std::map<uint32_t, kxUiIconRecord> table;
  return table;
}

// Lays `string` into the text object when one is given.
void SetIfGiven(zokxText* text, const char* string) {
  if (string != nullptr) text->SetString(string);
}

}  // namespace

void kxRegisterFrameworkIcon(const kxUiIconRecord& record) {
  if (record.name == nullptr) return;
  zokxString key(record.name);
  key.append(">");
  IconTable()[NameCrc32String(key.c_str())] = record;
}

void kxClearFrameworkIconTable() { IconTable().clear(); }

const kxUiIconRecord* kxFindFrameworkIcon(uint32_t hash) {
  const auto it = IconTable().find(hash);
  return it != IconTable().end() ? &it->second : nullptr;
}

uint32_t kxGetIconRunHash(const zokxFont2Param* run) { return run != nullptr ? run->nameHash : 0; }

kxUiIconMarkup::kxUiIconMarkup() = default;

kxUiIconMarkup::~kxUiIconMarkup() {
  PushHeap();
  delete iconSprite;
  iconSprite = nullptr;
  PopHeap();
}

void kxUiIconMarkup::DrawCustomRun(zokxFont2Param* run, const zokxVector2& pen, const float* runColour, int32_t) {
  if (iconsOn == 0) return;
  const kxUiIconRecord* record = kxFindFrameworkIcon(kxGetIconRunHash(run));
  if (record == nullptr) return;
  if (passMode != 0 && record->effectPasses == 0) return;
  if (iconSprite == nullptr) {
    PushHeap();
    iconSprite = new kxUiSprite(5);
    PopHeap();
  }
  iconSprite->drawFlags |= 0x40;
  // A missing file or chunk keeps the texture of the previous icon.
  if (record->filePath != nullptr && record->chunkName != nullptr)
    iconSprite->SetTextureFromLoaded(record->filePath, zokxChunkKey::Make(record->chunkName));
  iconSprite->SetTexelRect(static_cast<float>(record->left), static_cast<float>(record->top),
                           static_cast<float>(record->left + record->width),
                           static_cast<float>(record->top + record->height));
  const float scaleX = scale.x * record->scale;
  const float scaleY = scale.y * record->scale;
  iconSprite->scale = zokxVector2(scaleX, scaleY);
  zokxVector2 cell;
  GetCharSize(&cell);
  iconSprite->position = zokxVector3(pen.x, pen.y - record->height * scaleY + record->verticalOffset * cell.y, depth);
  const float alpha = (run != nullptr ? run->alpha : 1.0f) * colour[3];
  if (record->tint != 0 && runColour != nullptr)
    iconSprite->colour = zokxColor(runColour[0], runColour[1], runColour[2], alpha);
  else
    iconSprite->colour = zokxColor(1, 1, 1, alpha);
  iconSprite->Draw();
}

float kxUiIconMarkup::GetCustomRunAdvance(const zokxFont2Param* run) {
  const kxUiIconRecord* record = kxFindFrameworkIcon(kxGetIconRunHash(run));
  if (record == nullptr) return 0.0f;
  zokxVector2 cell;
  GetCharSize(&cell);
  return record->width * record->scale * cell.x;
}

void kxUiIconMarkup::SetColorWithTextAlpha(uint32_t rgba, int32_t keepAlpha) {
  if (keepAlpha == 0) rgba = (rgba & 0xFFFFFF00u) | (static_cast<uint32_t>(colour[3] * 255.0f) & 0xFFu);
  SetColor(rgba);
}

void kxUiIconMarkup::SetSecondOffset(const zokxVector4& offset, int32_t whole) {
  secondOffset[0] = offset.x;
  secondOffset[1] = offset.y;
  secondOffset[2] = offset.z;
  if (whole != 0) secondOffset[3] = offset.w;
}

void kxSetTextColorWithAlpha(kxUiIconMarkup* text, uint32_t rgba, int32_t keepAlpha) {
  if (text != nullptr) text->SetColorWithTextAlpha(rgba, keepAlpha);
}

void kxSetTextSecondOffset(kxUiIconMarkup* text, const zokxVector4& offset, int32_t whole) {
  if (text != nullptr) text->SetSecondOffset(offset, whole);
}

float kxMeasureTextWidth(zokxText* text, const char* string) {
  if (text == nullptr) return 0.0f;
  SetIfGiven(text, string);
  zokxVector2 size;
  text->GetTextSize(&size);
  return size.x;
}

float kxMeasureGlyphsWidth(zokxText* text, int32_t count, const char* string) {
  return kxMeasureGlyphRangeWidth(text, 0, count, string);
}

float kxMeasureGlyphRangeWidth(zokxText* text, int32_t start, int32_t count, const char* string) {
  if (text == nullptr || count == 0) return 0.0f;
  SetIfGiven(text, string);
  zokxVector2 size;
  text->GetTextSize(&size, count, start);
  return size.x;
}

float kxMeasureTextHeight(zokxText* text, const char* string) {
  if (text == nullptr) return 0.0f;
  SetIfGiven(text, string);
  zokxVector2 size;
  text->GetTextSize(&size);
  return size.y;
}

int32_t kxCountTextGlyphs(zokxText* text, const char* string) {
  if (text == nullptr) return 0;
  SetIfGiven(text, string);
  return text->CountGlyphs();
}

int32_t kxCountTextGlyphsLess(zokxText* text, int32_t n, const char* string) {
  return text != nullptr ? kxCountTextGlyphs(text, string) - n : 0;
}

float kxMeasureReplacedWidth(zokxText* text, const char* templateText, const char* const* strings, int32_t count) {
  if (text == nullptr) return 0.0f;
  zokxString filled;
  kxTextReplaceStrings(filled, templateText, strings, count);
  return kxMeasureTextWidth(text, filled.c_str());
}

float kxMeasureFirstLineWidth(zokxText* text, const char* string) {
  if (text == nullptr) return 0.0f;
  SetIfGiven(text, string);
  return text->GetLineWidth(0);
}
