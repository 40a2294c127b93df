#pragma once
// A message dialog that tells the player what was received: the body text
// and, above it, a reward icon (its kind is the icon's animation frame; a
// negative kind shows none) or, for kind 100, the picture of a character
// chosen by its code. Until the reward icons and character pictures of the
// story modes exist the dialog keeps the kind and the code and shows the
// texts only.

#include <cstdint>
#include <string>

#include "system/ui/cmn/kxuidialogapp.h"

class kxUiRewardDialog : public kxUiDialogApp {
 public:
  static constexpr int32_t kCharacterPicture = 100;

  kxUiRewardDialog() = default;
  kxUiRewardDialog(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                   int32_t drawPriority, uint32_t drawMask)
      : kxUiDialogApp(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}
  ~kxUiRewardDialog() override = default;

  void SetIconKind(int32_t kind) { iconKind_ = kind; }
  int32_t GetIconKind() const { return iconKind_; }
  // The text under the icon (the item's name); empty for none.
  void SetBody(const char* text) { body_ = text != nullptr ? text : ""; }
  const std::string& GetBody() const { return body_; }
  void SetCharacter(const char* code) { character_ = code != nullptr ? code : ""; }
  const std::string& GetCharacter() const { return character_; }
  // The message, with the body on a line of its own below it, and opening.
  void OpenWith(const char* message);

 private:
  int32_t iconKind_ = -1;
  std::string body_;
  std::string character_;
};
