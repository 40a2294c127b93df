// Builds a fighter's special-move data file "data/spm/" + code +
// "_SPM.tgbin": one binary chunk code + "_SPM" holding an XML text of
// "SpecialMove", "Decorator" and "EntrySPM" elements.
//
//   SpmDataBuilder b("1tst");
//   b.Move({"spm", "3", "normal"}).Decorator({"spm", "3", "connect"});
//   b.Command({"spm", "3"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12);
//   std::vector<uint8_t> file = b.Build();
//
// Attributes are written as given; an empty text leaves the attribute out.
// A move or decorator may carry child elements (a "SelectAnmList" of a
// start-animation choice, for example). Build(false) leaves the payload
// without its final zero byte.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A child element of a move or a decorator: its tag and attributes.
struct SpmChildSpec {
  std::string tag;
  std::vector<std::pair<std::string, std::string>> attributes;
};

struct SpmIdSpec {
  SpmIdSpec(std::string actKind, std::string actId, std::string typeKey = "", std::string actPriority = "",
            std::string listNum = "")
      : kind(std::move(actKind)),
        number(std::move(actId)),
        type(std::move(typeKey)),
        priority(std::move(actPriority)),
        commandListNum(std::move(listNum)) {}
  std::string kind;    // "actKind": "spm", "nmm", "hha"
  std::string number;  // "actID"
  std::string type;    // "type" of a move or a decorator ("" leaves it out)
  std::string priority;
  std::string commandListNum;
  // Further attributes in order (name, value).
  std::vector<std::pair<std::string, std::string>> extra;
  std::vector<SpmChildSpec> children;
};

struct SpmKeySpec {
  int32_t key = 5;  // numpad digit
  int32_t time = 0;
};

class SpmDataBuilder {
 public:
  explicit SpmDataBuilder(std::string code) : code_(std::move(code)) {}

  std::string Path() const { return "data/spm/" + code_ + "_SPM.tgbin"; }
  std::string ChunkName() const { return code_ + "_SPM"; }

  SpmDataBuilder& Move(const SpmIdSpec& spec);
  SpmDataBuilder& Decorator(const SpmIdSpec& spec);
  // One "Command" of the "EntrySPM" element of that id (one such element
  // per id, made on first use, in order of first use).
  SpmDataBuilder& Command(const SpmIdSpec& id, const std::vector<SpmKeySpec>& keys, const std::string& trigger,
                          const std::string& condition, int32_t enableTime, bool asDerived = false);

  // The commands given to Command, in order: what a fighter presses to
  // start the move of an id (its move list shows them).
  struct CommandSpec {
    std::string kind, number;
    std::vector<SpmKeySpec> keys;
    std::string trigger;
    bool asDerived = false;
  };
  const std::vector<CommandSpec>& Commands() const { return commands_; }

  // Any element written as it is, in document order with the others.
  SpmDataBuilder& Raw(const std::string& element);

  std::string Text() const;
  // The container file; the payload ends with a zero byte when `terminate`.
  std::vector<uint8_t> Build(bool terminate = true) const;

 private:
  struct Entry {
    std::string kind, number;
    std::vector<std::string> commands;
  };
  std::string code_;
  std::vector<std::string> elements_;
  std::vector<Entry> entries_;
  std::vector<CommandSpec> commands_;
};

}  // namespace testsupport
