#pragma once
// The online layer's user identity and the player's friend list.
//
// A kxNetUserId is the 36-byte identity block that also travels inside the
// session's control messages: bytes 0-7 hold the 64-bit platform user id
// (little-endian), the rest is zero on this platform.

#include <cstdint>
#include <string>

struct kxNetUserId {
  static constexpr int32_t kNameCapacity = 33;  // 32 bytes and the terminator

  uint8_t bytes[36] = {};

  uint64_t Get() const;
  void Set(uint64_t value);
  void Copy(const kxNetUserId& other) { Set(other.Get()); }
  // Zeroes the whole block.
  void Clear();
  bool Equals(const kxNetUserId& other) const { return Get() == other.Get(); }
  bool IsValid() const;
  // The user's display name; "" for an invalid id (the platform is not
  // asked) and while the platform knows no name for the user.
  std::string GetName() const;
  // out (33 bytes) gets up to 32 bytes of the name and a terminating zero.
  void CopyName(char* out) const;
  // Opens the platform's profile page of the user; false without a running
  // platform service.
  bool ShowProfile() const;
};
static_assert(sizeof(kxNetUserId) == 36, "the identity block travels in messages");

// The player's immediate friends as the platform lists them, counted once at
// construction. Mode 0 lists every friend, mode 1 only those in a game.
class kxNetFriendList {
 public:
  explicit kxNetFriendList(int32_t mode = 0);
  int32_t GetCount() const { return count_; }
  // The friend at a platform index; false past the count or for an invalid id.
  bool GetFriend(int32_t index, kxNetUserId* out) const;
  // Looks at the friends of indexes first to maximum - 1 (never past the
  // count) and appends the valid ones (in mode 1 only those in a game) to the
  // buffer, which must hold maximum - first entries. Always true.
  bool GetFriends(kxNetUserId* buffer, int32_t* countOut, int32_t first, int32_t maximum) const;
  bool IsReady() const { return ready_ != 0; }
  int32_t GetMode() const { return mode_; }

 private:
  int32_t count_ = 0;
  int32_t ready_ = 0;
  int32_t mode_ = 0;
};
