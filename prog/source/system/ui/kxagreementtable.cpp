#include "system/ui/kxagreementtable.h"

#include <cstdio>

namespace {

const kxAgreementLanguage kAgreementLanguages[kxAgreementLanguageCount] = {
    {1, "_eng", "language_select_eng"},  {2, "_fre", "language_select_fre"},  {5, "_ita", "language_select_ita"},
    {4, "_ger", "language_select_ger"},  {3, "_spa", "language_select_spa"},  {0, "_jpn", "language_select_jpn"},
    {10, "_cht", "language_select_cht"}, {11, "_chs", "language_select_chs"}, {9, "_kor", "language_select_kor"},
    {20, "_ara", "language_select_ara"}, {16, "_pbr", "language_select_pbr"}, {18, "_pol", "language_select_pol"},
    {8, "_rus", "language_select_rus"},  {12, "_tai", "language_select_tai"},
};

struct AgreementPageRow {
  int32_t language;
  int32_t pages[kxAgreementDocumentCount];
};
const AgreementPageRow kAgreementPages[] = {
    {0, {27, 1, 2}},  {1, {18, 6, 2}},  {2, {21, 7, 2}},  {5, {21, 7, 2}},  {4, {22, 7, 2}},
    {3, {22, 7, 2}},  {10, {17, 7, 2}}, {11, {17, 7, 2}}, {9, {23, 8, 2}},  {20, {24, 8, 1}},
    {16, {19, 7, 1}}, {18, {22, 7, 1}}, {8, {24, 7, 2}},  {12, {21, 7, 2}},
};

const kxAgreementDocumentInfo kAgreementDocuments[kxAgreementDocumentCount] = {
    {"data/ui/agreement/%s/eula_other/eula.tgbin", "eula_%03d", "kxUiAgreementEula"},
    {"data/ui/agreement/%s/privacy_policy.tgbin", "Privacy_Policy_%03d", "kxUiAgreementPp"},
    {"data/ui/agreement/%s/data_analysis.tgbin", "data_analysis_%03d", "kxUiAgreementData"},
};

}  // namespace

const kxAgreementLanguage* GetAgreementLanguageTable() { return kAgreementLanguages; }

int32_t GetAgreementLanguageIndex(int32_t language) {
  for (int32_t i = 0; i < kxAgreementLanguageCount; ++i)
    if (kAgreementLanguages[i].language == language) return i;
  return 0;
}

const kxAgreementLanguage& FindAgreementLanguage(int32_t language) {
  return kAgreementLanguages[GetAgreementLanguageIndex(language)];
}

const kxAgreementDocumentInfo& GetAgreementDocument(int32_t document) {
  return kAgreementDocuments[document >= 0 && document < kxAgreementDocumentCount ? document : 0];
}

int32_t GetAgreementPageCount(int32_t document, int32_t language) {
  if (document < 0 || document >= kxAgreementDocumentCount) return 0;
  int32_t pages = 0;
  // The last row of the language counts.
  for (const AgreementPageRow& row : kAgreementPages)
    if (row.language == language) pages = row.pages[document];
  return pages;
}

bool FormatAgreementFile(int32_t document, int32_t language, char* out, int32_t size) {
  if (out == nullptr || size <= 0) return false;
  const int length = std::snprintf(out, static_cast<size_t>(size), GetAgreementDocument(document).fileFormat,
                                   FindAgreementLanguage(language).suffix);
  return length >= 0 && length < size;
}
