#pragma once
// The drawn parts of a frame, as a scripted run reports them beside a
// captured picture: every model, user-interface quad and text drawn, with
// its rectangle in the layout's units, its depth, whether its texture is one
// flat colour, and its place in the order the device draws the frame in.
//
// A part's draws are the layer nodes queued while it is the calling
// thread's current part; each node carries the part's tag, and every draw
// the bridge records for the node notes its sort key under that tag. The
// device draws in the order of the keys (equal keys in the order they were
// recorded), so the ranks of a part's keys among all of the frame's are its
// place. While recording is off (the default) nothing is kept and a part's
// begin and end only read a flag.

#include <cstdint>
#include <string>
#include <vector>

struct zorxDrawnPart {
  static constexpr int8_t kNoTexture = -1;
  char kind = '?';                // 'm' a model, 's' a quad, 't' a text
  const void* element = nullptr;  // the user-interface element that drew it (null: none)
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float depth = 0;
  uint32_t rgba = 0;         // a quad's or a text's colour
  int8_t flat = kNoTexture;  // 1: its texture is one flat colour, 2: one see-through colour, 0: neither
  std::string name;          // the element's node, the model's, a text's characters
  // Set by zorxTakeDrawnParts: the ranks of its first and last draw in the
  // frame's order (-1: nothing of it was drawn).
  int64_t first = -1, last = -1;
};

void zorxRecordDrawnParts(bool on);
bool zorxIsRecordingDrawnParts();

// Makes a new part the calling thread's current one and answers the tag it
// replaced (0 while recording is off: nothing changes).
uint32_t zorxBeginDrawnPart();
// Keeps the part begun last with what it drew (not one of kind '?') and
// makes `previous` (the answer of its begin) current again.
void zorxEndDrawnPart(uint32_t previous, zorxDrawnPart part);

// The calling thread's current tag (0: none), which queued layer nodes
// take; a node's draw makes its tag current again on the drawing thread.
uint32_t zorxCurrentDrawTag();
void zorxSetCurrentDrawTag(uint32_t tag);
// The user-interface element drawing on the calling thread (null: none)
// and its name, which a part of its own without a name takes (the text
// stays the caller's while the element draws).
const void* zorxCurrentDrawnElement();
void zorxSetCurrentDrawnElement(const void* element, const char* name);

// A draw recorded under the current tag, with its sort key.
void zorxNoteDrawnKey(uint64_t key);

// The parts kept since the last take, their ranks set from the keys noted
// since then; both lists start empty again.
std::vector<zorxDrawnPart> zorxTakeDrawnParts();
