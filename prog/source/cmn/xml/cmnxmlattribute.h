#pragma once
// One attribute of an element read by cmnXml: name and value as written.

struct cmnXmlAttribute {
  char name[32];    // zero-terminated, at most 31 characters
  char value[256];  // zero-terminated, at most 255 characters, bytes between the quotes
  cmnXmlAttribute* next;
  cmnXmlAttribute* previous;
};
