#pragma once
// A part container that one UI element carries as a member: the element
// builds a set of child elements from a static part table, the same rows a
// full screen builds from, and drives them as a group (update, draw,
// playing, showing and hiding rows). The rows are built by the screens' own
// row builder; the container owns every element it made or was given.

#include <cstdint>

#include "math/zokxmatrix.h"
#include "system/ui/kxuiobjectbase.h"
#include "ui/kxuiobject.h"

// The mirror about the 1,280-wide reference screen: x becomes 1280 - x.
void MakeMirrorMatrix(zokxMatrix44* out);

class kxUiObjectBaseForStory {
 public:
  kxUiObjectBaseForStory();
  // ReleaseAll, then the element list.
  virtual ~kxUiObjectBaseForStory();
  kxUiObjectBaseForStory(const kxUiObjectBaseForStory&) = delete;
  kxUiObjectBaseForStory& operator=(const kxUiObjectBaseForStory&) = delete;

  virtual void OnNothing() {}
  // Deletes every element and frees the part array; a later creation
  // builds the parts again.
  virtual void ReleaseAll();
  virtual void CtrlAll();
  virtual void RequestDrawAll();
  // Builds the part array once (nothing while one exists or for a count
  // of 0 or less): rows with the mirror field get the screen mirror when
  // mirrorRows is set, the identity otherwise.
  virtual void CreateParts(const kxUiPartDesc* table, int32_t count, kxUiObject* parent, int32_t mirrorRows,
                           kxUiObject* const* extraParents);
  virtual void CreateMirroredParts(const kxUiPartDesc* table, int32_t count, kxUiObject* parent,
                                   kxUiObject* const* extraParents) {
    CreateParts(table, count, parent, 1, extraParents);
  }

  // The list owns an added element from then on.
  void Add(kxUiObject* element);
  void Remove(kxUiObject* element);
  // Every animation row's part has finished (rows without a part and other
  // kinds are skipped; an empty table gives true).
  bool AreAllPartsFinished() const;
  // Animation rows only: forwards from 0, or backwards from the end; shown
  // and running.
  void PlayPart(int32_t row, int32_t reverse);
  void PlayAllParts(int32_t reverse);
  // Active and visible flags.
  void SetPartVisible(int32_t row, int32_t on);
  void SetAllPartsVisible(int32_t on);
  // The visible flag only: a hidden part keeps updating.
  void SetPartShown(int32_t row, int32_t on);
  void SetAllPartsShown(int32_t on);
  // Draw requests over a snapshot of the element list.
  void RequestDrawAllParts();

  kxUiObject* GetPart(int32_t row) const { return builder_.Part(row); }
  int32_t GetPartCount() const { return partCount_; }
  const kxUiPartDesc* GetTable() const { return table_; }
  kxUiObjectList& GetElements() { return builder_.List(); }
  bool HasParts() const { return builder_.HasParts(); }

 private:
  // The screens' row builder, its element list being this container's.
  class Builder : public kxUiObjectBase {
   public:
    kxUiObjectList& List() { return elements; }
    kxUiObject* Part(int32_t row) const { return GetPart(row); }
    bool HasParts() const { return parts != nullptr; }
  };
  const kxUiPartDesc* Row(int32_t row) const;

  Builder builder_;
  const kxUiPartDesc* table_ = nullptr;
  int32_t partCount_ = 0;
  int32_t rowCount_ = 0;
};
