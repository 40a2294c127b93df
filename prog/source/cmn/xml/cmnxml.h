#pragma once
// The game's minimal XML reader: turns a zero-terminated text into a tree of
// fixed-size element and attribute records. It keeps no text content, decodes
// no entities and reports no errors; callers test the root for null.
//
// Accepted: a prolog of comments and processing instructions, then one root
// element. Text between tags is skipped; any end tag closes the innermost open
// element whatever its name. A byte counts as white space when, read as a
// signed byte, it is at most 32 (so every byte from 0x80 up ends a name).
// Every scan stops at the terminating zero: a truncated text gives the part of
// the tree read so far. Longer names and values are cut to their fields;
// a document nesting deeper than 256 open elements is refused as a whole.

#include "cmn/xml/cmnxmlelement.h"

namespace cmnXml {

// Maximum number of open elements: the game's XML (special moves, skills,
// constant parameters, CPU data, string tables) nests at most 4 levels as
// the data builders write it; a document nested deeper is damaged and is
// refused as a whole.
constexpr int kMaxDepth = 16;

void InitRoot(cmnXmlElement** holder);
// Releases the holder's old tree, parses `text` and stores the root (or null).
// False when the nesting is too deep (the holder is then null), else true.
// A null text leaves the holder null.
bool Parse(cmnXmlElement** holder, const char* text);
// The same; `whole` is set to whether the text is one whole document: a
// root that closes, followed by nothing but white space. A damaged tag can
// close the root early or leave it open, the rest of the text unread.
bool Parse(cmnXmlElement** holder, const char* text, bool* whole);
void Free(cmnXmlElement** holder);
// One stderr line, "data: <file>: XML nested deeper than 16 levels is
// refused; <outcome>", the first time a text of `file` is refused for its
// nesting (later refusals of the same file stay quiet); nothing for a null
// file. The reset forgets the files reported (tests).
void ReportTooDeep(const char* file, const char* outcome);
// One stderr line, "data: <file>: XML damaged: ...; <outcome>", the first
// time a text of `file` is not one whole document; shares the once-per-file
// record of the nesting reports.
void ReportDamaged(const char* file, const char* outcome);
void ResetTooDeepReports();

}  // namespace cmnXml
