#pragma once
// A message text in each language folder of the game: the English text and
// what the other folders say for it. The tables that give their texts this
// way look a row up by its English text.

#include <string>
#include <vector>

namespace testsupport {

struct TextTranslation {
  const char* english;
  const char* japanese;  // null: the table's own Japanese
  const char* french;
  const char* spanish;
  const char* german;
  const char* italian;
  const char* korean;
  const char* traditionalChinese;
  const char* simplifiedChinese;
};

// The language folder of an expanded path ("jpn", "eng", "fre", ...; "eng"
// for a path without one).
std::string TextFolderOf(const std::string& path);

// The text of `english` in the folder: its row's text, else null (no row,
// the English folder, or a row without its own Japanese).
const char* TranslatedText(const std::vector<TextTranslation>& rows, const std::string& english,
                           const std::string& folder);

// The characters of every folder's texts of the rows: the eastern ones
// (Japanese, Korean, Chinese) and the western ones (French, Spanish,
// German, Italian).
std::string EasternCharacters(const std::vector<TextTranslation>& rows);
std::string WesternCharacters(const std::vector<TextTranslation>& rows);

}  // namespace testsupport
