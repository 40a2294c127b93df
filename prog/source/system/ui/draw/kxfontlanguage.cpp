#include "system/ui/draw/kxfontlanguage.h"

#include "zokxsystem.h"

int32_t kxResolveLanguage(int32_t language) {
  if (language != -1) return language;
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr ? system->GetLanguage() : 0;
}

bool kxIsCjkLanguage(int32_t language) {
  const int32_t l = kxResolveLanguage(language);
  return l == 0 || l == 9 || l == 10 || l == 11;
}

bool kxIsSpaceSeparatedLanguage(int32_t language) { return !kxIsCjkLanguage(language); }

void kxFlattenLineBreaks(zokxString* text) {
  if (text == nullptr) return;
  zokxString out;
  for (const char c : *text) {
    if (c != '\n') {
      out.push_back(c);
      continue;
    }
    const size_t n = out.size();
    if (n >= 1 && out[n - 1] == '-' && !(n >= 2 && out[n - 2] == ' ')) continue;
    out.push_back(' ');
  }
  *text = out;
}

const char* kxGetLangFontCode(int32_t language) {
  switch (kxResolveLanguage(language)) {
    case 0: return "jpn";
    case 9: return "kor";
    case 10: return "cht";
    case 11: return "chs";
    default: return "cmn";
  }
}

zokxString kxMakeLangFontPath(int32_t language) {
  zokxString path(kxCommonFontPath);
  path.ReplaceAll("%LANG_FONT%", kxGetLangFontCode(language));
  return path;
}

float kxGetLangFontGlyphScale(int32_t language) {
  switch (kxResolveLanguage(language)) {
    case 0:
    case 10:
    case 11: return 1.0f;
    case 9: return 0.85f;
    default: return 0.84f;
  }
}

float kxGetLangFontGlyphOffset(int32_t language) {
  switch (kxResolveLanguage(language)) {
    case 9: return -4.0f;
    case 10:
    case 11: return -2.0f;
    default: return 0.0f;
  }
}

namespace {
const char* LangSelectCode(int32_t language) {
  const int32_t l = kxResolveLanguage(language);
  return l == 0 || l == 9 || l == 10 || l == 11 ? kxGetLangFontCode(l) : "oth";
}
}  // namespace

zokxString kxGetLangSelectFontName(int32_t language) {
  zokxString name("tglang_");
  name.append(LangSelectCode(language));
  return name;
}

zokxString kxGetLangSelectFontPath(int32_t language) {
  zokxString path("data/ui/font/lang_select/_SPEC/tglang_");
  path.append(LangSelectCode(language));
  path.append(".fnt.tgbin");
  return path;
}

float kxGetLowResUiScale() {
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t width = system != nullptr ? system->GetScreenWidth() : 0;
  return width > 0 && width <= 1280 ? 1280.0f / static_cast<float>(width) : 1.0f;
}
