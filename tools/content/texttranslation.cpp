#include "texttranslation.h"

namespace testsupport {

std::string TextFolderOf(const std::string& path) {
  for (const char* folder : {"jpn", "eng", "fre", "spa", "ger", "ita", "kor", "cht", "chs"})
    if (path.find(std::string("/") + folder + "/") != std::string::npos) return folder;
  return "eng";
}

const char* TranslatedText(const std::vector<TextTranslation>& rows, const std::string& english,
                           const std::string& folder) {
  for (const TextTranslation& row : rows) {
    if (english != row.english) continue;
    if (folder == "jpn") return row.japanese;
    if (folder == "fre") return row.french;
    if (folder == "spa") return row.spanish;
    if (folder == "ger") return row.german;
    if (folder == "ita") return row.italian;
    if (folder == "kor") return row.korean;
    if (folder == "cht") return row.traditionalChinese;
    if (folder == "chs") return row.simplifiedChinese;
    return nullptr;
  }
  return nullptr;
}

std::string EasternCharacters(const std::vector<TextTranslation>& rows) {
  std::string all;
  for (const TextTranslation& row : rows)
    for (const char* text : {row.japanese, row.korean, row.traditionalChinese, row.simplifiedChinese})
      if (text != nullptr) all += text;
  return all;
}

std::string WesternCharacters(const std::vector<TextTranslation>& rows) {
  std::string all;
  for (const TextTranslation& row : rows)
    for (const char* text : {row.french, row.spanish, row.german, row.italian})
      if (text != nullptr) all += text;
  return all;
}

}  // namespace testsupport
