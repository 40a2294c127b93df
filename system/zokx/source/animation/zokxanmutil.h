#pragma once
// Binding work of the light animation players, which make fresh clumps for
// every chunk they play instead of reusing clumps like zokxAnm: (re)build
// the clump entries of a chunk, apply its coord links, apply every
// controller at a frame and update the clumps' matrices.

#include <cstdint>

#include "animation/zokxanmbase.h"

class zokxChunkAnm;
class zokxObjectTable;

class zokxAnmUtil {
 public:
  // Deletes the entries (the tables and clumps of those not borrowed) and
  // makes `count` empty ones.
  static void ResetEntries(uint32_t count, zokxAnmEntryList& entries);
  // Empties `owner` and builds one entry per clump entry of the chunk: a new
  // clump in a table of its own (unposed: BuildUnposed; otherwise the clump
  // chunk's CreateInstance), its objects looked up in that table and
  // aliased in `owner`, its attached objects shown. `hide` hides the
  // clump's models. An entry whose clump reference has no chunk stays
  // empty.
  static void BuildEntries(zokxObjectTable* owner, zokxAnmEntryList& entries, zokxChunkAnm* anm, bool hide,
                           bool unposed);
  static void BuildEntries(zokxObjectTable* owner, zokxAnmEntryList& entries, zokxChunkAnm* anm, bool hide) {
    BuildEntries(owner, entries, anm, hide, false);
  }
  static void BuildUnposedEntries(zokxObjectTable* owner, zokxAnmEntryList& entries, zokxChunkAnm* anm, bool hide) {
    BuildEntries(owner, entries, anm, hide, true);
  }
  // Each coord link of the chunk parents its child object to its parent
  // object; a link naming an entry or object outside the lists is skipped.
  static void ApplyLinks(zokxAnmEntryList& entries, zokxChunkAnm* anm);
  // Every binding with an instance and a target applied at `frame`, then
  // the clumps' matrices.
  static void ApplyControllers(zokxAnmEntryList& entries, zokxAnmBindingList& bindings, int32_t frame);
  static void UpdateClumps(zokxAnmEntryList& entries);
};
