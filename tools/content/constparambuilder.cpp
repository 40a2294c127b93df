#include "constparambuilder.h"

#include "tgbinwriter.h"

namespace testsupport {

ConstParamBuilder& ConstParamBuilder::Add(const std::string& name, const std::string& value) {
  children_.push_back("<data name=\"" + name + "\" value=\"" + value + "\"/>");
  return *this;
}

ConstParamBuilder& ConstParamBuilder::AddRaw(const std::string& element) {
  children_.push_back(element);
  return *this;
}

std::string ConstParamBuilder::Text() const {
  std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<" + rootName_ + ">\n";
  for (const std::string& child : children_) text += "  " + child + "\n";
  text += "</" + rootName_ + ">\n";
  return text;
}

std::vector<uint8_t> ConstParamBuilder::Build() const {
  std::vector<uint8_t> payload;
  if (!noPayload_) {
    const std::string text = Text();
    payload.assign(text.begin(), text.end());
    if (finalZero_) payload.push_back(0);
  }
  TgbinWriter writer;
  writer.AddBinaryChunk(chunkName_, payload);
  return writer.Write();
}

}  // namespace testsupport
