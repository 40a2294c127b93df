#include "stringtablebuilder.h"

#include "bossstandfighterbuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "tgbinwriter.h"

namespace testsupport {

CharaStringTableBuilder& CharaStringTableBuilder::Add(int32_t charaId, const std::string& kind,
                                                      const std::string& value) {
  rows_.push_back({charaId, kind, value});
  return *this;
}

CharaStringTableBuilder& CharaStringTableBuilder::Add(const std::vector<CharaStringRow>& rows) {
  for (const CharaStringRow& row : rows) rows_.push_back(row);
  return *this;
}

std::string CharaStringTableBuilder::Xml() const {
  XmlElement root("root");
  for (const CharaStringRow& row : rows_)
    root.Add(XmlElement("data").Set("id", std::to_string(row.charaId)).Set("kind", row.kind).Set("value", row.value));
  // A root without rows is written with its closing tag, as the table's
  // files are.
  return rows_.empty() ? "<root></root>" : root.Text();
}

std::vector<uint8_t> CharaStringTableBuilder::Build() const {
  const std::string text = Xml();
  std::vector<uint8_t> payload(text.begin(), text.end());
  payload.push_back(0);
  TgbinWriter writer;
  writer.AddBinaryChunk("stringTable", payload);
  return writer.Write();
}

GameDataFile BuildCharaStringTableFile() {
  return {kCharaStringTablePath,
          CharaStringTableBuilder().Add(RosterModuleStrings()).Add(BossFighterCharaTexts()).Build()};
}

}  // namespace testsupport
