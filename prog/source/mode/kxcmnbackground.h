#pragma once
// The 3D backdrop that screens showing a model in front of the common menu
// draw: the model group "cmn_bg_01" of the common UI file, made from the
// already loaded file. The handle owns a cell that owns the model group;
// the file is not requested here, so a screen loads the common UI file
// first. Without the file or the model group the handle is empty and draws
// nothing.

class zokxClump;

class kxCmnBackground {
 public:
  static constexpr const char* kFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kModelName = "cmn_bg_01";

  // Delete with zokxDestroy. Null only when memory ran out.
  static kxCmnBackground* Create();
  // Draws the model group under an identity model matrix.
  static void Draw(kxCmnBackground* handle);
  // The model group, then the cell.
  ~kxCmnBackground();
  kxCmnBackground(const kxCmnBackground&) = delete;
  kxCmnBackground& operator=(const kxCmnBackground&) = delete;

  zokxClump* GetClump() const;
  bool IsEmpty() const { return GetClump() == nullptr; }

 private:
  struct Cell {
    zokxClump* clump = nullptr;
  };
  kxCmnBackground() = default;
  Cell* cell_ = nullptr;
};
