#pragma once
// Animation helpers: a player over a named animation chunk of a loaded
// container file, and a coordinate object of a player found by name.

class zokxAnm;
class zokxAnmBase;
class zokxTransformNode;

class cmnAnmUtil {
 public:
  // A new player (current heap; the caller owns it) over the animation
  // chunk `name` of the loaded document of `path`; a null name takes the
  // document's first animation chunk. Null when the document is not loaded
  // or holds no such chunk.
  static zokxAnm* CreateAnm(const char* path, const char* name);
  // The first coordinate object named exactly `name`: the animation's own
  // first, then those of its clumps in order. Null when none matches.
  static zokxTransformNode* FindCoord(const zokxAnmBase* anm, const char* name);
};
