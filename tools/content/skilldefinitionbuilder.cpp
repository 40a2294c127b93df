#include "skilldefinitionbuilder.h"

#include "tgbinwriter.h"

namespace testsupport {

XmlElement& XmlElement::Set(const std::string& attribute, const std::string& value) {
  for (auto& a : attributes_) {
    if (a.first == attribute) {
      a.second = value;
      return *this;
    }
  }
  attributes_.emplace_back(attribute, value);
  return *this;
}

XmlElement& XmlElement::Add(XmlElement child) {
  children_.push_back(std::move(child));
  return *this;
}

XmlElement& XmlElement::Child(const std::string& name) {
  for (XmlElement& c : children_) {
    if (c.name_ == name) return c;
  }
  children_.emplace_back(name);
  return children_.back();
}

std::string XmlElement::Text() const {
  std::string out = "<" + name_;
  for (const auto& a : attributes_) out += " " + a.first + "=\"" + a.second + "\"";
  if (children_.empty()) return out + "/>";
  out += ">";
  for (const XmlElement& c : children_) out += c.Text();
  return out + "</" + name_ + ">";
}

XmlElement SkillXml(const std::string& id, const std::string& type) {
  XmlElement root("Skill");
  root.Set("id", id);
  if (!type.empty()) root.Set("type", type);
  return root;
}

XmlElement SkillActionXml(int32_t id, const std::string& actorType) {
  XmlElement action("Action");
  action.Set("id", std::to_string(id)).Set("type", actorType);
  return action;
}

XmlElement SkillValueXml(const std::string& name, const std::string& value) {
  XmlElement e(name);
  e.Set("value", value);
  return e;
}

std::string SkillText(const std::string& id, const std::vector<XmlElement>& actions, const std::string& type) {
  XmlElement root = SkillXml(id, type);
  XmlElement& list = root.Child("Actions");
  list.Set("num", std::to_string(actions.size()));
  for (const XmlElement& a : actions) list.Add(a);
  return root.Text();
}

SkillFileBuilder& SkillFileBuilder::Add(const std::string& chunkName, const std::string& text, bool terminated) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  if (terminated) bytes.push_back(0);
  chunks_.emplace_back(chunkName, std::move(bytes));
  return *this;
}

std::vector<uint8_t> SkillFileBuilder::Build() const {
  TgbinWriter writer;
  for (const auto& chunk : chunks_) writer.AddBinaryChunk(chunk.first, chunk.second);
  return writer.Write();
}

}  // namespace testsupport
