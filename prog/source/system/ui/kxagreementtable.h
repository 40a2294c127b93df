#pragma once
// The agreement documents' tables: the 14 languages each document is
// shipped in (language id, folder suffix, the text id of the language's
// name), the three documents' files and page textures, and their page
// counts per language. The agreement windows show them; the screen-class
// factories load them.

#include <cstdint>

struct kxAgreementLanguage {
  int32_t language;
  const char* suffix;
  const char* textId;
};
constexpr int32_t kxAgreementLanguageCount = 14;
const kxAgreementLanguage* GetAgreementLanguageTable();
// The row of a language id; row 0 ("_eng") when the id is absent.
const kxAgreementLanguage& FindAgreementLanguage(int32_t language);
// Its index; 0 when absent.
int32_t GetAgreementLanguageIndex(int32_t language);

enum kxAgreementDocument : int32_t { kxAgreementEula = 0, kxAgreementPrivacy = 1, kxAgreementData = 2 };
constexpr int32_t kxAgreementDocumentCount = 3;
struct kxAgreementDocumentInfo {
  const char* fileFormat;     // "%s": the language's suffix
  const char* textureFormat;  // "%03d": the 0-based page
  const char* loaderClass;
};
const kxAgreementDocumentInfo& GetAgreementDocument(int32_t document);
// The pages of a document in a language; 0 when the language is not listed.
int32_t GetAgreementPageCount(int32_t document, int32_t language);
// The document's file for a language (formatted into `size` bytes); false
// when it does not fit.
bool FormatAgreementFile(int32_t document, int32_t language, char* out, int32_t size);
