#pragma once
// The speaking-line state of a duel (lines the fighters exchange). The duel
// manager tears it down when it goes; the lines are added with its owner.

class kxDuelSpeakingLine {
 public:
  virtual ~kxDuelSpeakingLine() = default;
  void Release() {}
};
