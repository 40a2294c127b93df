// Builds the character string table "data/spc/stringTable.tgbin": one
// binary chunk "stringTable" holding an XML text whose root lists one
// <data id="..." kind="..." value="..."/> element per entry (the character
// id in decimal, a key, its text). The game reads it per character and key
// (GetCharaParamText).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

constexpr const char* kCharaStringTablePath = "data/spc/stringTable.tgbin";

struct CharaStringRow {
  int32_t charaId;
  std::string kind;
  std::string value;
};

class CharaStringTableBuilder {
 public:
  CharaStringTableBuilder& Add(int32_t charaId, const std::string& kind, const std::string& value);
  CharaStringTableBuilder& Add(const std::vector<CharaStringRow>& rows);
  // The XML text of the rows, in the order they were added.
  std::string Xml() const;
  // The container: chunk "stringTable" with the XML, zero-terminated.
  std::vector<uint8_t> Build() const;

 private:
  std::vector<CharaStringRow> rows_;
};

// The generated folder's table: the rows the roster fighters' modules give.
GameDataFile BuildCharaStringTableFile();

}  // namespace testsupport
