#include "ui/kxuiiconmarkup.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>

#include "kxcmnutil.h"
#include "math/zokxcolor.h"
#include "tgbin/zokxchunkbinary.h"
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

bool g_frameworkTableLoaded = false;
// Whether a record count or first record beyond the icon table was said.
std::atomic<bool> g_iconTableCutSaid{false};

uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
         p[3];
}
int32_t ReadI32(const uint8_t* p) { return static_cast<int32_t>(ReadU32(p)); }
float ReadF32(const uint8_t* p) {
  const uint32_t bits = ReadU32(p);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The string a self-relative offset at `field` names: null when the offset
// leaves the payload or the string has no zero before the payload ends.
const char* StringAt(const uint8_t* payload, uint32_t size, uint32_t field) {
  const int64_t at = static_cast<int64_t>(field) + ReadI32(payload + field);
  if (at < 0 || at >= static_cast<int64_t>(size)) return nullptr;
  const auto* text = reinterpret_cast<const char*>(payload + at);
  return std::memchr(text, 0, size - static_cast<uint32_t>(at)) != nullptr ? text : nullptr;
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

void kxClearFrameworkIconTable() {
  IconTable().clear();
  g_frameworkTableLoaded = false;
}

void kxReadIconTable(const uint8_t* payload, uint32_t size, zokxVector<kxUiIconRecord>* out) {
  if (payload == nullptr || out == nullptr || size < 12) return;
  const uint32_t count = ReadU32(payload + 4);
  const int64_t first = 8 + static_cast<int64_t>(ReadI32(payload + 8));
  // The count and the first record are taken only as far as whole records
  // lie inside the payload; a table that says more is said once.
  const int64_t whole = first >= 0 && first <= size ? (size - first) / kxIconTableRecordSize : 0;
  if (count > whole && !g_iconTableCutSaid.exchange(true)) {
    if (whole == 0 && (first < 0 || first > size))
      std::fprintf(stderr, "data: %s: the first record lies outside the table; no icons are read\n", kxIconTablePath);
    else
      std::fprintf(stderr, "data: %s: record count %u is beyond the %lld records the table holds; %lld are read\n",
                   kxIconTablePath, count, static_cast<long long>(whole), static_cast<long long>(whole));
  }
  const char* path = nullptr;
  const char* chunk = nullptr;
  for (uint32_t i = 0; i < count; ++i) {
    const int64_t at = first + static_cast<int64_t>(i) * kxIconTableRecordSize;
    if (at < 0 || at + kxIconTableRecordSize > size) break;  // only whole records
    const auto field = static_cast<uint32_t>(at);
    const uint8_t* r = payload + field;
    // A zero path or chunk-name offset keeps the previous record's string.
    if (ReadU32(r + 4) != 0) path = StringAt(payload, size, field + 4);
    if (ReadU32(r + 8) != 0) chunk = StringAt(payload, size, field + 8);
    const char* name = ReadU32(r) != 0 ? StringAt(payload, size, field) : nullptr;
    if (name == nullptr) continue;
    kxUiIconRecord record;
    record.name = name;
    record.filePath = path;
    record.chunkName = chunk;
    record.left = ReadI32(r + 12);
    record.top = ReadI32(r + 16);
    record.width = ReadI32(r + 20);
    record.height = ReadI32(r + 24);
    record.scale = ReadF32(r + 28);
    record.verticalOffset = ReadF32(r + 32);
    record.tint = ReadU32(r + 36);
    record.effectPasses = ReadU32(r + 40);
    out->push_back(record);
  }
}

bool kxFindLoadedIconTable(const uint8_t** payload, uint32_t* size) {
  const auto* chunk = static_cast<const zokxChunkBinary*>(
      FindChunkIn(kxIconTablePath, &zokxChunkTypeBinary, zokxChunkKey::Make(kxIconTableChunk)));
  if (chunk == nullptr || chunk->data == nullptr) return false;
  *payload = chunk->data;
  *size = chunk->dataSize;
  return true;
}

void kxLoadFrameworkIconTable() {
  if (g_frameworkTableLoaded) return;
  const uint8_t* payload = nullptr;
  uint32_t size = 0;
  if (!kxFindLoadedIconTable(&payload, &size)) return;
  zokxVector<kxUiIconRecord> records;
  kxReadIconTable(payload, size, &records);
  for (const kxUiIconRecord& record : records) kxRegisterFrameworkIcon(record);
  g_frameworkTableLoaded = true;
}

bool kxIsFrameworkIconTableLoaded() { return g_frameworkTableLoaded; }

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
