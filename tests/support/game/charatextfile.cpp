#include "charatextfile.h"

#include <string>

#include "tgbinwriter.h"

namespace testsupport {

std::vector<uint8_t> CharaTextFile(const std::vector<CharaTextSpec>& rows) {
  std::string xml = "<root>";
  for (const CharaTextSpec& row : rows)
    xml += "<data id=\"" + std::to_string(row.charaId) + "\" kind=\"" + row.key + "\" value=\"" + row.value + "\"/>";
  xml += "</root>";
  TgbinWriter w;
  w.AddBinaryChunk("stringTable", std::vector<uint8_t>(xml.begin(), xml.end()));
  return w.Write();
}

}  // namespace testsupport
