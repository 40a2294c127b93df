#pragma once
// The base of user-interface screens. Here: the layout creation screens use.

class kxUiLayout;

class kxUiTaskBase {
 public:
  // A new layout read from the layout chunk `name` of the loaded document
  // `file`; returned also when reading failed (it is then empty).
  static kxUiLayout* CreateLayout(const char* file, const char* name);
};
