#include "system/ui/draw/kxuitextprep.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "cmn/kxgame.h"
#include "cmn/kxkeyconfig.h"
#include "kxframework.h"
#include "savedata/kxsavedata.h"
#include "ui/kxmessagemanager.h"
#include "ui/kxmessagetext.h"

namespace {

struct Merge {
  const char* sequence;
  const char* icon;
};
// Applied in order: the half circles before the quarter circles inside them.
constexpr Merge kArrowMerges[] = {
    {"<icon arr_r><icon arr_rd><icon arr_d><icon arr_ld><icon arr_l>", "<icon arr_r_d_l>"},
    {"<icon arr_l><icon arr_ld><icon arr_d><icon arr_rd><icon arr_r>", "<icon arr_l_d_r>"},
    {"<icon arr_d><icon arr_rd><icon arr_r>", "<icon arr_d_r>"},
    {"<icon arr_d><icon arr_ld><icon arr_l>", "<icon arr_d_l>"},
    {"<icon arr_r><icon arr_d><icon arr_rd>", "<icon arr_r_d_rd>"},
    {"<icon arr_l><icon arr_d><icon arr_ld>", "<icon arr_l_d_ld>"},
};

struct IconBit {
  const char* icon;
  uint32_t bit;
};
constexpr IconBit kActionIcons[] = {
    {"<icon btn_L>", 0x8000}, {"<icon btn_M>", 0x1000}, {"<icon btn_H>", 0x2000}, {"<icon btn_S>", 0x800},
    {"<icon btn_R>", 0x4000}, {"<icon btn_P>", 0x1},    {"<icon btn_G>", 0x400},  {"<icon btn_B>", 0x200},
    {"<icon btn_C>", 0x100},  {"<icon btn_T>", 0},
};
constexpr IconBit kPadIcons[] = {
    {"<icon btn_rl_btl>", 0x8000}, {"<icon btn_ru_btl>", 0x1000}, {"<icon btn_rr_btl>", 0x2000},
    {"<icon btn_r1_btl>", 0x800},  {"<icon btn_rd_btl>", 0x4000}, {"<icon btn_select_btl>", 0x1},
    {"<icon btn_l1_btl>", 0x400},  {"<icon btn_r2_btl>", 0x200},  {"<icon btn_l2_btl>", 0x100},
    {"<icon btn_start_btl>", 0x8},
};

// The separators a language joins alternatives with, tried in order; the
// empty one (an icon on its own) comes last. Null: no conversion.
const std::string_view* Separators(int32_t language, size_t* count) {
  static constexpr std::string_view kCjk[] = {" or ", ""};
  static constexpr std::string_view kEnglish[] = {", or ", " or ", ""};
  static constexpr std::string_view kFrench[] = {", ", " ou ", ""};
  static constexpr std::string_view kSpanish[] = {", o ", " o ", ""};
  static constexpr std::string_view kGerman[] = {" oder ", ""};
  static constexpr std::string_view kItalian[] = {" o ", ""};
  switch (language) {
    case 0:
    case 9:
    case 10:
    case 11: *count = 2; return kCjk;
    case 1: *count = 3; return kEnglish;
    case 2: *count = 3; return kFrench;
    case 3: *count = 3; return kSpanish;
    case 4: *count = 2; return kGerman;
    case 5: *count = 2; return kItalian;
    default: *count = 0; return nullptr;
  }
}

// The pad icon of a button bit; empty when none (bit 0).
const char* PadIconOf(uint32_t bit) {
  if (bit == 0) return "";
  for (const IconBit& row : kPadIcons)
    if (row.bit == bit) return row.icon;
  return "";
}

}  // namespace

void kxReplaceActionIcons(zokxString& text, int32_t pad) {
  for (const Merge& merge : kArrowMerges)
    if (text.find(merge.sequence) != zokxString::npos) text.ReplaceAll(merge.sequence, merge.icon);

  const IconBit* found[sizeof kActionIcons / sizeof kActionIcons[0]];
  size_t foundCount = 0;
  for (const IconBit& row : kActionIcons)
    if (text.find(row.icon) != zokxString::npos) found[foundCount++] = &row;

  // Claims the pad's profile as the key configuration does; the conversion
  // below keeps the fixed bit of each action.
  FindKeyConfigProfile(GetSaveData(), 0, pad, nullptr);

  size_t separatorCount = 0;
  const std::string_view* separators = Separators(kxGame::GetLanguage(), &separatorCount);
  if (separators == nullptr) return;
  for (size_t i = 0; i < foundCount; ++i) {
    const std::string_view action = found[i]->icon;
    const std::string_view padIcon = PadIconOf(found[i]->bit);
    for (size_t s = 0; s < separatorCount; ++s) {
      zokxString from(separators[s]);
      from.append(action);
      if (text.find(from) == zokxString::npos) continue;
      zokxString to;
      if (!padIcon.empty()) {
        to.assign(separators[s]);
        to.append(padIcon);
      }
      text.ReplaceAll(from, to);
    }
  }
}

void kxFlattenLines(zokxString& text) {
  text.ReplaceAll(" -\n", " - ");
  text.ReplaceAll("-\n", "-");
  text.ReplaceAll("\n", " ");
}

void kxTextFormat(zokxString& out, const char* templateText, const char* format, ...) {
  char buffer[1023];
  buffer[0] = '\0';
  if (format != nullptr) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
  }
  kxTextReplaceString(out, templateText, buffer);
}

bool kxHasText(const char* textId) {
  const kxMessageManager* messages = kxFramework::Get().messages;
  if (textId == nullptr || messages == nullptr) return false;
  const kxMessageRecord* record = messages->FindById(textId);
  return record != nullptr && record->text != nullptr && record->text[0] != '\0';
}

kxPendingRequest& kxGetPendingRequest() {
  static kxPendingRequest record;
  return record;
}

void kxResetPendingRequest(kxPendingRequest& record) {
  record.state = 0;
  record.request = 0;
  record.first.clear();
  record.second.clear();
  record.values[0] = 0;
  record.values[1] = 0;
  record.values[3] = -1;
}

zokxString FormatGroupedNumberIn(int32_t value, int32_t language) {
  const char mark = language == 2 ? ' ' : (language >= 3 && language <= 5 ? '.' : ',');
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", value < 0 ? -value : value);
  zokxString out;
  if (value < 0) out += '-';
  const int32_t count = static_cast<int32_t>(std::char_traits<char>::length(digits));
  for (int32_t i = 0; i < count; ++i) {
    if (i > 0 && (count - i) % 3 == 0) out += mark;
    out += digits[i];
  }
  return out;
}

zokxString FormatGroupedNumber(int32_t value) { return FormatGroupedNumberIn(value, kxGame::GetLanguage()); }
