// Reader of effect descriptions (XML, extension "eft"): the document model
// over pugixml, element schemas with their validation, dispatch of elements
// to their handlers, attribute value parsers and the message log.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "base/rxresult.h"
#include "text/rxstring.h"

class rxEffect;
class rxPass;
class rxTechnique;
class rxXmlDocument;
struct rxRenderStateDesc;
struct rxSamplerDesc;

class rxXmlNode {
 public:
  // node: the pugixml node (pugi::xml_node_struct*).
  rxXmlNode(rxXmlDocument* document, void* node);
  virtual ~rxXmlNode() = default;
  virtual rxString Name() const;
  // Child nodes of every type.
  virtual unsigned ChildCount() const;
  virtual rxXmlNode* Child(unsigned index) const;
  // A child element named exactly the keyword's canonical name exists.
  virtual bool HasChild(int keyword) const;
  // The keyword id of the attribute's value (0 for no keyword); false when absent.
  virtual bool GetAttributeKeyword(int keyword, int* out) const;
  // The attribute's text; false (out unchanged) when absent.
  virtual bool GetAttribute(int keyword, rxString* out) const;
  virtual bool HasAttribute(int keyword) const;
  virtual bool IsComment() const;
  int Keyword() const { return keyword_; }

 private:
  int keyword_;
  rxXmlDocument* document_;
  void* node_;
};

class rxXmlDocument {
 public:
  rxXmlDocument();
  virtual ~rxXmlDocument();
  // The deepest element nesting accepted.
  static constexpr int kMaxDepth = 256;
  // 0, or 0x80000000 when the file is missing, not well-formed XML or nested
  // deeper than kMaxDepth.
  virtual rxResult Load(const char* path);
  virtual void Clear();
  // Children of the root element.
  virtual unsigned ChildCount() const;
  virtual rxXmlNode* Child(unsigned index) const;
  rxXmlNode* Root() const { return root_; }
  rxXmlNode* Wrapper(void* node) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  rxXmlNode* root_ = nullptr;
};

struct rxEffectLog {
  std::list<rxString> errors;
  std::list<rxString> warnings;
  rxString path;
  // The first file of the effect that failed to load (a compiled shader);
  // empty when none did.
  rxString failedFile;
  uint32_t loadTime = 0;

  void Reset(const char* path);
  void Error(const char* format, ...);
  void Warning(const char* format, ...);
};

// Where an element is handled: the effect at the top level, a technique
// inside a technique, a pass inside a pass.
struct rxEffectContext {
  rxTechnique* technique = nullptr;
  rxPass* pass = nullptr;
};

// What a value parser writes into.
struct rxEffectValueTarget {
  rxRenderStateDesc* state = nullptr;
  rxSamplerDesc* sampler = nullptr;
};

class rxEffectParser;

struct rxEffectSchema {
  using Handler = void (*)(rxEffectParser& parser, rxEffect& effect, const rxEffectContext& context, rxEffectLog& log,
                           rxXmlNode& node);
  Handler handler = nullptr;
  std::vector<int> requiredAttributes;
  std::vector<int> requiredChildren;
  std::vector<std::vector<int>> attributeSets;

  // Logs one error per miss; all checks run.
  bool Validate(rxEffectLog& log, const rxXmlNode& node) const;
};

class rxEffectParser {
 public:
  using ValueParser = bool (*)(rxEffectValueTarget& target, const char* value, uint32_t slot);
  rxEffectParser();

  // Dispatches every child of a node (the technique and pass handlers).
  void ParseChildren(rxEffect& effect, const rxEffectContext& context, rxEffectLog& log, rxXmlNode& node);
  // Dispatches one node; unknownMessage formats the error for a node that is no element kind.
  void Dispatch(rxEffect& effect, const rxEffectContext& context, rxEffectLog& log, rxXmlNode& node,
                const char* unknownMessage);
  // Reads one attribute through its value parser; a value the parser refuses
  // logs a warning and leaves the field unchanged.
  void ApplyAttribute(rxEffectValueTarget& target, uint32_t slot, rxEffectLog& log, const rxXmlNode& node, int keyword);
  const rxEffectSchema* SchemaFor(int keyword) const;

 private:
  std::map<int, rxEffectSchema> schemas_;
  std::map<int, ValueParser> values_;
};

class rxEffectReader {
 public:
  rxEffectReader();
  ~rxEffectReader();
  rxEffectReader(const rxEffectReader&) = delete;
  rxEffectReader& operator=(const rxEffectReader&) = delete;

  // 0 when the description was read without error messages; otherwise
  // 0x80000000 and the effect is cleared (a missing or malformed file leaves
  // the effect untouched and the log empty).
  rxResult Load(rxEffect* effect, const char* path);
  const rxEffectLog& Log() const { return log_; }

 private:
  std::unique_ptr<rxXmlDocument> document_;
  rxEffectLog log_;
  std::unique_ptr<rxEffectParser> parser_;
};
