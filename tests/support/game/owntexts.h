#pragma once
// The check the language cases share: every text a screen shows in a
// language folder reads otherwise than the English folder's text in its
// place.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cmn/kxgame.h"

namespace testsupport {

// A language and its folder.
struct LanguageFolder {
  int32_t language;
  const char* folder;
};

// Every language the game offers but English, with its folder.
inline const std::vector<LanguageFolder>& OtherLanguageFolders() {
  static const std::vector<LanguageFolder> folders = {{kxGame::kJapanese, "jpn"},
                                                      {kxGame::kFrench, "fre"},
                                                      {kxGame::kSpanish, "spa"},
                                                      {kxGame::kGerman, "ger"},
                                                      {kxGame::kItalian, "ita"},
                                                      {kxGame::kKorean, "kor"},
                                                      {kxGame::kTraditionalChinese, "cht"},
                                                      {kxGame::kSimplifiedChinese, "chs"}};
  return folders;
}

// Words a language spells as English does: {folder, text}; the folder "*"
// stands for every folder.
using SameWords = std::vector<std::pair<std::string, std::string>>;

inline bool HasLetter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

inline bool HasDigit(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// Each of `texts` (shown in `folder`) differs from `english`'s text in its
// place, but for a word `same` lists and an English text `skip` takes out
// (one no language translates, such as a number).
inline void ExpectOwnTexts(const std::string& folder, const std::vector<std::string>& texts,
                           const std::vector<std::string>& english, const SameWords& same = {},
                           bool (*skip)(const std::string& english) = nullptr) {
  ASSERT_EQ(texts.size(), english.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    if (skip != nullptr && skip(english[i])) continue;
    const bool spelledAlike = std::any_of(same.begin(), same.end(), [&](const std::pair<std::string, std::string>& s) {
      return (s.first == "*" || s.first == folder) && s.second == texts[i];
    });
    if (!spelledAlike) EXPECT_NE(texts[i], english[i]) << "shown in English";
  }
}

}  // namespace testsupport
