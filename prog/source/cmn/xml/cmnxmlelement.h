#pragma once
// One element of a document read by cmnXml. Children and attributes keep
// document order; every record is allocated on its own in the heap that was
// current while parsing and belongs to the tree.

#include "cmn/xml/cmnxmlattribute.h"

// Text record of an element. The reader never fills the list; it exists so
// that the element keeps its full shape.
struct cmnXmlText {
  char text[256];
  cmnXmlText* next;
  cmnXmlText* previous;
};

struct cmnXmlElement {
  char name[32];  // zero-terminated, at most 31 characters
  cmnXmlAttribute* firstAttribute;
  cmnXmlText* textList;  // always null
  cmnXmlElement* parent;
  cmnXmlElement* nextSibling;
  cmnXmlElement* previousSibling;
  cmnXmlElement* firstChild;

  // First attribute whose name equals `name` (whole string, case-sensitive).
  cmnXmlAttribute* FindAttribute(const char* name) const;
  // First child whose name equals `name`.
  cmnXmlElement* FindChild(const char* name) const;
  // First element after this one in its parent's child list with that name.
  cmnXmlElement* FindSibling(const char* name) const;

  // Appends a new attribute record; false when it cannot be allocated (the
  // attribute is lost). Both strings are cut to their fields.
  bool AddAttribute(const char* name, const char* value);
  // Appends `child` at the end of this element's children.
  void AddChild(cmnXmlElement* child);

  // New element record with the name cut to 31 characters and every link
  // null; null when the heap is exhausted.
  static cmnXmlElement* Create(const char* name);
  // Releases `element` with its attributes, its text list, its descendants
  // and every sibling that follows it.
  static void ReleaseChain(cmnXmlElement* element);
};
