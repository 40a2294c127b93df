#include "ui/kxmessagetext.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kxframework.h"
#include "ui/kxmessagemanager.h"
#include "zokxsystem.h"

namespace {

constexpr const char* kStringTag = "<string />";

struct SystemTag {
  const char* tag;
  const char* textId;
};
constexpr SystemTag kSystemTags[] = {
    {"<system btn_start />", "MSG_StartButton_360"},
    {"<system btn_select />", "MSG_BackButton_360"},
};

const kxMessageRecord* Find(uint32_t hash) {
  const kxMessageManager* messages = kxFramework::Get().messages;
  return messages != nullptr ? messages->FindByHash(hash) : nullptr;
}

// Replaces the first occurrence of `tag`; false when there is none.
bool ReplaceFirst(zokxString& text, const char* tag, const char* replacement) {
  const size_t at = text.find(tag);
  if (at == zokxString::npos) return false;
  text.replace(at, std::strlen(tag), replacement != nullptr ? replacement : "");
  return true;
}

void CopyCut(char* buffer, size_t size, const zokxString& text) {
  if (buffer == nullptr || size == 0) return;
  const size_t n = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

const char* kxGetRecordText(const kxMessageRecord* record) {
  return record != nullptr && record->text != nullptr ? record->text : "";
}

const char* kxGetRecordAltText(const kxMessageRecord* record) {
  return record != nullptr && record->altText != nullptr ? record->altText : "";
}

const char* kxGetText(const char* textId) {
  return textId != nullptr ? kxGetRecordText(Find(kxGetTextHash(textId))) : "";
}

const char* kxGetTextByHash(uint32_t hash) { return hash != 0 ? kxGetRecordText(Find(hash)) : ""; }

const char* kxGetAltText(const char* textId) {
  return textId != nullptr ? kxGetRecordAltText(Find(kxGetTextHash(textId))) : "";
}

const char* kxGetAltTextByHash(uint32_t hash) { return kxGetRecordAltText(Find(hash)); }

const kxMessageRecord* kxFindMessage(const char* textId) {
  const kxMessageRecord* record = textId != nullptr ? Find(kxGetTextHash(textId)) : nullptr;
  return record != nullptr ? record : &kxGetErrorMessageRecord();
}

const kxMessageRecord* kxFindMessageByHash(uint32_t hash) {
  const kxMessageRecord* record = hash != 0 ? Find(hash) : nullptr;
  return record != nullptr ? record : &kxGetErrorMessageRecord();
}

void kxTextReplaceStrings(zokxString& text, const char* templateText, const char* const* strings, int32_t count) {
  text = templateText != nullptr ? templateText : kStringTag;
  if (text.find(kStringTag) != zokxString::npos) {
    if (count > 0 && strings != nullptr) ReplaceFirst(text, kStringTag, strings[0]);
    return;
  }
  if (strings == nullptr) return;
  for (int32_t i = 1; i <= count; ++i) {
    char tag[512];
    std::snprintf(tag, sizeof tag, "<string %d />", static_cast<int>(i));
    ReplaceFirst(text, tag, strings[i - 1]);
  }
}

void kxTextReplaceString(zokxString& text, const char* templateText, const char* replacement) {
  text = templateText != nullptr ? templateText : kStringTag;
  ReplaceFirst(text, kStringTag, replacement);
}

void kxTextReplaceStringsToBuffer(char* buffer, size_t size, const char* templateText, const char* const* strings,
                                  int32_t count) {
  if (buffer == nullptr || size == 0) return;
  zokxString text;
  kxTextReplaceStrings(text, templateText, strings, count);
  CopyCut(buffer, size, text);
}

void kxTextReplaceChar(char* buffer, size_t size, const char* text, const char* replacement, char character) {
  if (buffer == nullptr || size == 0) return;
  zokxString out;
  const char* insert = replacement != nullptr ? replacement : "";
  for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
    if (*p == character)
      out += insert;
    else
      out += *p;
  }
  CopyCut(buffer, size, out);
}

bool kxTextReplaceSystemTags(zokxString& text) {
  bool replaced = false;
  for (const SystemTag& row : kSystemTags)
    if (ReplaceFirst(text, row.tag, kxGetText(row.textId))) replaced = true;
  return replaced;
}

int32_t kxCountLineBreaks(const zokxString& text) {
  return static_cast<int32_t>(std::count(text.begin(), text.end(), '\n'));
}

bool kxMessageHasRuby(const char* text) {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t language = system != nullptr ? system->GetLanguage() : 0;
  return language == 0 && text != nullptr && std::strstr(text, "/ruby") != nullptr;
}

float kxFitScale(float width, float measured, float maximum) { return std::min(maximum, width / measured); }
