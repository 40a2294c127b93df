#pragma once
// The fighter meters that show counts as rows of slot parts, each slot
// showing a full or an empty frame or running an effect: the Stand's
// capsules (character id 27), two seals (id 23), five recovery bullets with
// their effects and reload animation (id 97) and fourteen collected words
// with an effect and a sound each (id 43). The revolver meter of id 8 has a
// header of its own (its fighter calls it).

#include <cstdint>

#include "battle/ui/char/kxuibattlechar.h"

class kxUiBattleChar_5_XEJ : public kxUiBattleCharTable {
 public:
  static constexpr int32_t kPartCount = 8;
  static constexpr int32_t kFirstCapsule = 2;
  static constexpr int32_t kCapsules = 6;
  kxUiBattleChar_5_XEJ();

 protected:
  void UpdateMeter(kxPlayer& player, int32_t force) override;

  int32_t lastCount_ = 0;
};

class kxUiBattleChar_6_VUJ : public kxUiBattleCharTable {
 public:
  static constexpr int32_t kPartCount = 4;
  static constexpr int32_t kFirstSeal = 2;
  kxUiBattleChar_6_VUJ();

 protected:
  void UpdateMeter(kxPlayer& player, int32_t force) override;
};

class kxUiBattleChar_6_QAW : public kxUiBattleCharTable {
 public:
  static constexpr int32_t kPartCount = 13;
  static constexpr int32_t kRecovery = 2;
  static constexpr int32_t kFirstIcon = 3;
  static constexpr int32_t kFirstEffect = 8;
  static constexpr int32_t kIcons = 5;
  kxUiBattleChar_6_QAW();

 protected:
  void UpdateMeter(kxPlayer& player, int32_t force) override;

  int32_t lastCount_ = 0;
  int32_t lastEffect_ = 0;
};

class kxUiBattleChar_6_WEK : public kxUiBattleCharTable {
 public:
  static constexpr int32_t kPartCount = 32;
  static constexpr int32_t kWords = 14;
  static constexpr int32_t kFirstWord = 2;
  static constexpr int32_t kFirstEffect = 17;
  static constexpr int32_t kWordSound = 78;
  kxUiBattleChar_6_WEK();

 protected:
  void UpdateMeter(kxPlayer& player, int32_t force) override;

  int32_t lastCount_ = 0;
};
