#pragma once
// Builds skill definitions: XML texts from element trees, and skill files
// (containers whose binary chunks each hold one zero-terminated skill text).
//
//   XmlElement skill = SkillXml("FIREBALL", "SKILL_TYPE_EFFECT");
//   skill.Child("Actions").Set("num", "1").Add(
//       SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW").Add(XmlElement("Velocity").Set("value", "12")));
//   SkillFileBuilder file;
//   file.Add("fireball", skill.Text());
//   std::vector<uint8_t> bytes = file.Build();

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class XmlElement {
 public:
  explicit XmlElement(std::string name) : name_(std::move(name)) {}

  // Adds (or replaces) an attribute; attributes keep the order they were
  // first set in.
  XmlElement& Set(const std::string& attribute, const std::string& value);
  // Appends a child and returns this element.
  XmlElement& Add(XmlElement child);
  // The first child of that name, appended when there is none.
  XmlElement& Child(const std::string& name);
  // The text. Values are written as they are (the game's reader decodes no
  // entities), so they must not contain a double quote.
  std::string Text() const;

 private:
  std::string name_;
  std::vector<std::pair<std::string, std::string>> attributes_;
  std::vector<XmlElement> children_;
};

// A skill root element "Skill" with its `id` (and `type` when not empty).
XmlElement SkillXml(const std::string& id, const std::string& type = "SKILL_TYPE_EFFECT");
// An `Action` element with its `id` and actor `type`.
XmlElement SkillActionXml(int32_t id, const std::string& actorType = "SKILL_ACTION_TYPE_NONE");
// A flag or value element: <name value="..."/>.
XmlElement SkillValueXml(const std::string& name, const std::string& value);
// A whole skill text: a root with one `Actions` list (num = its count).
std::string SkillText(const std::string& id, const std::vector<XmlElement>& actions,
                      const std::string& type = "SKILL_TYPE_EFFECT");

// An id text "<prefix>" followed by eight characters of "@A-Z[\\]^_" whose
// CRC-32 (the game's NameCrc32String) is `hash`: the CRC is linear in the
// five low bits of each of those characters, so the bits are solved for.
// Empty when the eight characters cannot reach the hash.
std::string SkillIdWithHash(const std::string& prefix, uint32_t hash);

class SkillFileBuilder {
 public:
  // A binary chunk holding `text`, zero-terminated unless told otherwise.
  SkillFileBuilder& Add(const std::string& chunkName, const std::string& text, bool terminated = true);
  std::vector<uint8_t> Build() const;

 private:
  std::vector<std::pair<std::string, std::vector<uint8_t>>> chunks_;
};

}  // namespace testsupport
