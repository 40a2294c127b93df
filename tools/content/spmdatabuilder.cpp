#include "spmdatabuilder.h"

#include "tgbinwriter.h"

namespace testsupport {

namespace {

std::string Attr(const std::string& name, const std::string& value) {
  return value.empty() ? std::string() : " " + name + "=\"" + value + "\"";
}

std::string Element(const char* tag, const SpmIdSpec& s) {
  std::string e = std::string("<") + tag + Attr("actID", s.number) + Attr("actKind", s.kind) + Attr("type", s.type) +
                  Attr("actPriority", s.priority) + Attr("commandListNum", s.commandListNum);
  for (const auto& [name, value] : s.extra) e += Attr(name, value);
  if (s.children.empty()) return e + "/>";
  e += ">";
  for (const SpmChildSpec& c : s.children) {
    e += "<" + c.tag;
    for (const auto& [name, value] : c.attributes) e += Attr(name, value);
    e += "/>";
  }
  return e + "</" + tag + ">";
}

}  // namespace

SpmDataBuilder& SpmDataBuilder::Move(const SpmIdSpec& spec) {
  elements_.push_back(Element("SpecialMove", spec));
  return *this;
}

SpmDataBuilder& SpmDataBuilder::Decorator(const SpmIdSpec& spec) {
  elements_.push_back(Element("Decorator", spec));
  return *this;
}

SpmDataBuilder& SpmDataBuilder::Command(const SpmIdSpec& id, const std::vector<SpmKeySpec>& keys,
                                        const std::string& trigger, const std::string& condition, int32_t enableTime,
                                        bool asDerived) {
  Entry* entry = nullptr;
  for (Entry& e : entries_)
    if (e.kind == id.kind && e.number == id.number) entry = &e;
  if (entry == nullptr) {
    entries_.push_back({id.kind, id.number, {}});
    entry = &entries_.back();
  }
  std::string c = "<Command" + Attr("condition", condition) + Attr("trigger", trigger) +
                  Attr("enableTime", std::to_string(enableTime)) + (asDerived ? Attr("asDerived", "true") : "") + ">";
  for (const SpmKeySpec& k : keys)
    c += "<ComElement key=\"" + std::to_string(k.key) + "\" time=\"" + std::to_string(k.time) + "\"/>";
  entry->commands.push_back(c + "</Command>");
  commands_.push_back({id.kind, id.number, keys, trigger, asDerived});
  return *this;
}

SpmDataBuilder& SpmDataBuilder::Raw(const std::string& element) {
  elements_.push_back(element);
  return *this;
}

std::string SpmDataBuilder::Text() const {
  std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<spm>\n";
  for (const std::string& e : elements_) text += "  " + e + "\n";
  for (const Entry& e : entries_) {
    text += "  <EntrySPM actID=\"" + e.number + "\" actKind=\"" + e.kind + "\">\n";
    for (const std::string& c : e.commands) text += "    " + c + "\n";
    text += "  </EntrySPM>\n";
  }
  return text + "</spm>\n";
}

std::vector<uint8_t> SpmDataBuilder::Build(bool terminate) const {
  const std::string text = Text();
  std::vector<uint8_t> payload(text.begin(), text.end());
  if (terminate) payload.push_back(0);
  TgbinWriter writer;
  writer.AddBinaryChunk(ChunkName(), payload);
  return writer.Write();
}

}  // namespace testsupport
