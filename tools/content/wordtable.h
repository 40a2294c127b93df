// The words of every lettering part of the UI files, by part name: what a
// menu entry, a screen title, a name plate or a battle call says in English
// and in Japanese, and how it is drawn. UiFileBuilder looks every model part
// up here (the part's name without "_model") and draws a part it finds as a
// picture of its words (wordpicturebuilder.h) in the language of the file's
// folder: Japanese in "jpn", English in every other one (as the message
// tables), with Droid Sans Fallback in the Japanese, Korean and Chinese
// folders and DejaVu Sans Bold in the Latin ones.
//
// Besides the fixed rows the table holds rows made from other tables: the
// fighters' name plates from SyntheticFighters(), the stage names from the
// stage select's rows, and the short names on the battle's and the
// tournament's faces and the stage thumbnails (corner tags: the part keeps
// its colour and carries the name in its lower left corner).
//
//   const UiWords* words = FindUiWords("msel_select_txt02");  // "Arcade"
//   LetteringFolder folder = LetteringFolderOf("data/ui/msel/jpn/msel_txt.tgbin");
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "wordpicturebuilder.h"

namespace testsupport {

struct UiWords {
  std::string part;
  WordKind kind = WordKind::kPlate;
  std::string english, japanese;
  // The alignment inside the box; by default the box's place on its coord
  // decides (a box starting at the coord is left-aligned, one ending there
  // right-aligned, any other centred).
  enum class Align { kByBox, kLeft, kCentre, kRight } align = Align::kByBox;
  // A tag (WordKind::kTag) is drawn on its part's own colour: over all of it
  // (a marker, "1P"), or, for a face or a thumbnail, in its lower left
  // corner.
  bool corner = false;
  // The letters take the part's colour: the picture is drawn in the part's
  // colour times its own (white letters of a plate turn the part's colour,
  // their black outline stays black).
  bool tinted = false;
};

// The row of a part, null when the part is no lettering.
const UiWords* FindUiWords(const std::string& part);
// Every row, fixed and made (for tests).
const std::vector<UiWords>& AllUiWords();

// The language folders the data folder writes, and how each draws its
// lettering.
struct LetteringFolder {
  std::string folder;  // "eng", "jpn", ...
  bool japanese = false;
  WordFont font = WordFont::kLatin;
};
const std::vector<LetteringFolder>& LetteringFolders();
// The folder of an expanded path ("/jpn/" and so on); English in DejaVu
// Sans for a path without one (or with the "LANG" token).
LetteringFolder LetteringFolderOf(const std::string& path);

// The name a fighter's plates show: its code without the group digit,
// capitalised ("1qev" gives "Qev").
std::string SyntheticFighterName(const std::string& code);

}  // namespace testsupport
