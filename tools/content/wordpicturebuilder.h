// Pictures of words for the lettering parts of the UI files (menu entries,
// screen titles, name plates, the battle's calls, the short names on faces
// and thumbnails): a UTF-8 string drawn with stb_truetype from a Debian font
// into an RGBA picture of a part's box, in the fill gradient, outline and
// shadow its kind wants, as large as the box lets it be.
//
//   WordPicture picture;
//   std::string error;
//   PaintWordPicture({"Arcade", WordKind::kEntry, WordFont::kLatin, WordAlign::kLeft, 240, 30}, &picture, &error);
//   // picture.texels: 240 x 30 texels 0xRRGGBBAA, transparent around the letters
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

constexpr const char* kDejaVuSansBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// What the letters look like:
// - kEntry: a menu entry, white over a faint blue-grey gradient with a dark
//   outline (over the menus' coloured bars);
// - kTitle: a screen title or logo, gold with a dark brown outline and a
//   drop shadow;
// - kPlate: a name or result plate, white with a black outline and a
//   shadow;
// - kCall: the battle's calls, yellow to orange with a thick dark red
//   outline and a shadow;
// - kTag: a short name in a face's or thumbnail's corner, white with a thin
//   black outline;
// - kCaption: a small line (copyright, notes), light grey with a shadow.
enum class WordKind : uint8_t { kEntry, kTitle, kPlate, kCall, kTag, kCaption };
constexpr int kWordKindCount = 6;
// The font: DejaVu Sans Bold for the Latin language folders, Droid Sans
// Fallback for the Japanese, Korean and Chinese ones.
enum class WordFont : uint8_t { kLatin, kCjk };
enum class WordAlign : uint8_t { kLeft, kCentre, kRight };

struct WordPictureRequest {
  std::string words;  // UTF-8; "\n" starts another line
  WordKind kind = WordKind::kPlate;
  WordFont font = WordFont::kLatin;
  WordAlign align = WordAlign::kCentre;
  float width = 0, height = 0;  // the part's box in UI units (one texel each)
};

struct WordPicture {
  uint16_t width = 0, height = 0;
  std::vector<uint32_t> texels;  // 0xRRGGBBAA, rows top first, straight alpha
};

// The picture of the request, of the box's size rounded up to whole texels
// (at least 1 x 1, at most 2048 either way). The letters' height is chosen
// from the box's height and shrunk until the widest line, its outline and
// its shadow fit the width. False with the reason when the font file cannot
// be read or the words hold no character the font has.
bool PaintWordPicture(const WordPictureRequest& request, WordPicture* out, std::string* error);

// Running text (a document page's body): each paragraph wrapped at its
// spaces to the width and drawn left-aligned from the picture's top in
// `ink` (0xRRGGBBAA), the letters `letters` texels high (ascent to
// descent), one line every `lineStep` texels; an empty paragraph is an
// empty line, and the lines below the picture's foot are left out. The
// picture is transparent around the letters. False with the reason when
// the font file cannot be read.
bool PaintRunningText(const std::vector<std::string>& paragraphs, WordFont font, float letters, float lineStep,
                      uint32_t ink, int width, int height, WordPicture* out, std::string* error);

// The letters of a picture laid over texels (0xRRGGBBAA, rows `width`
// apart) with their top left at (left, top): each letter's colour over what
// is there by its alpha, the alpha of what is there kept around them.
// Letters beyond the texels are left out.
void PutWordPicture(const WordPicture& letters, int left, int top, int width, std::vector<uint32_t>* texels);

// The texels of a picture that hold anything (x0, y0, x1, y1, the ends
// excluded); one transparent texel of the corner for an empty picture.
std::array<int, 4> WordInkBox(const WordPicture& p);

// The colours a kind draws its letters in (0xRRGGBBAA): the fill at the top
// of the letters and at their foot (a gradient between the two), and the
// outline around them (alpha 0 without one). Screen tests look for them.
struct WordColours {
  uint32_t fillTop, fillBottom, outline;
};
WordColours WordColoursOf(WordKind kind);

// The font file of a font.
const char* WordFontFile(WordFont font);

}  // namespace testsupport
