#include "skilldefinitionbuilder.h"

#include "tgbinwriter.h"
#include "zokxhash.h"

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

std::string SkillIdWithHash(const std::string& prefix, uint32_t hash) {
  constexpr int kLetters = 8;
  constexpr int kBits = 5;
  std::string text = prefix + std::string(kLetters, '@');
  const uint32_t base = NameCrc32String(text.c_str());
  // A basis of the changes single bit flips make, each with the flips that
  // make it, by its highest bit.
  uint32_t basis[32] = {};
  uint64_t flips[32] = {};
  for (int j = 0; j < kLetters * kBits; ++j) {
    std::string flipped = text;
    flipped[prefix.size() + j / kBits] = static_cast<char>(flipped[prefix.size() + j / kBits] ^ (1 << (j % kBits)));
    uint32_t change = NameCrc32String(flipped.c_str()) ^ base;
    uint64_t made = uint64_t{1} << j;
    for (int b = 31; b >= 0 && change != 0; --b) {
      if ((change >> b & 1u) == 0) continue;
      if (basis[b] == 0) {
        basis[b] = change;
        flips[b] = made;
        break;
      }
      change ^= basis[b];
      made ^= flips[b];
    }
  }
  uint32_t wanted = base ^ hash;
  uint64_t chosen = 0;
  for (int b = 31; b >= 0; --b) {
    if ((wanted >> b & 1u) == 0) continue;
    if (basis[b] == 0) return {};
    wanted ^= basis[b];
    chosen ^= flips[b];
  }
  for (int j = 0; j < kLetters * kBits; ++j)
    if ((chosen >> j & 1u) != 0)
      text[prefix.size() + j / kBits] = static_cast<char>(text[prefix.size() + j / kBits] ^ (1 << (j % kBits)));
  return text;
}

}  // namespace testsupport
