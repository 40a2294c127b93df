#pragma once
// XML parsed in place into a rapidxml node tree. The parser behaves as
// rapidxml with its default flags (no declaration node, character and entity
// references expanded, data nodes and element values), with two differences
// the engine's data relies on: the bytes 0xE3 and 0x80 count as white space
// wherever white space is skipped (full-width spaces in hand-edited files),
// and malformed input ends parsing quietly, keeping the nodes read so far.
// A document nested deeper than kMaxDepth elements is refused as a whole: it
// leaves an empty tree and Parse returns false.

#include <rapidxml/rapidxml.hpp>

#include <cstdint>

#include "std/zokxstlallocator.h"
#include "std/zokxstring.h"

using zokxXmlNode = rapidxml::xml_node<char>;
using zokxXmlAttribute = rapidxml::xml_attribute<char>;

class zokxXmlDocument : public zokxStlAllocator {
 public:
  // Bit 0 of Parse's flags: parse a copy of the text kept by the document.
  static constexpr uint32_t kParseCopy = 1;
  // The deepest element nesting accepted.
  static constexpr int kMaxDepth = 256;

  zokxXmlDocument();
  zokxXmlDocument(char* text, uint32_t flags);
  ~zokxXmlDocument() override;
  zokxXmlDocument(const zokxXmlDocument&) = delete;
  zokxXmlDocument& operator=(const zokxXmlDocument&) = delete;

  // Parses a zero-terminated text. Without kParseCopy the caller's buffer is
  // parsed in place (terminators are written into it) and must outlive the
  // document. True unless the document nests too deep (the tree is then
  // empty); other malformed input keeps what was read.
  bool Parse(char* text, uint32_t flags);
  // Whether the last Parse read the text to its end without a malformed
  // part (a tree kept from malformed input is not whole).
  bool IsWhole() const { return whole_; }
  // The first top-level node (the root element), or null.
  zokxXmlNode* GetFirstNode() const;
  rapidxml::xml_document<char>* GetDocument() const { return document_; }

 private:
  zokxString text_;
  rapidxml::xml_document<char>* document_;
  bool whole_ = true;
};

// Parses `text` in place into `document` (cleared first); false when the
// nesting is too deep. `whole` (optional) is set to whether the text was
// read to its end without a malformed part. Exposed for the document and for
// tests.
bool zokxParseXml(rapidxml::xml_document<char>* document, char* text, bool* whole = nullptr);
