#pragma once
// The broker's sealed channel: X25519 key agreement, HKDF-SHA-256 and
// ChaCha20-Poly1305, all from libcrypto, and the replay window of a
// receiving direction.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::gameservice::seal {

constexpr size_t kKeySize = 32;  // X25519 keys, session keys
constexpr size_t kTagSize = 16;  // Poly1305

struct KeyPair {
  uint8_t secret[kKeySize] = {};
  uint8_t open[kKeySize] = {};  // the public half
};
// A fresh pair from the system's random source; false when it fails.
bool MakeKeyPair(KeyPair& out);
// The public half of a secret key; false for a key libcrypto refuses.
bool PublicOf(const uint8_t* secret, uint8_t* open);
// X25519 of our secret key and their public key; false for an all-zero
// result (a public key of small order).
bool Agree(const uint8_t* secret, const uint8_t* theirs, uint8_t* shared);
// HKDF-SHA-256 (extract and expand) into outSize bytes.
bool Derive(const uint8_t* salt, size_t saltSize, const uint8_t* input, size_t inputSize, const char* info,
            uint8_t* out, size_t outSize);
// HMAC-SHA-256, the first outSize (at most 32) bytes; false (out wiped)
// when libcrypto fails.
bool Mac(const uint8_t* key, size_t keySize, const uint8_t* data, size_t size, uint8_t* out, size_t outSize);
// ChaCha20-Poly1305 with the counter as nonce: out gets size + kTagSize
// bytes. Open checks the tag over the associated bytes and the text; false
// (out undefined) for anything changed.
bool Seal(const uint8_t* key, uint64_t counter, const uint8_t* aad, size_t aadSize, const uint8_t* text, size_t size,
          uint8_t* out);
bool Open(const uint8_t* key, uint64_t counter, const uint8_t* aad, size_t aadSize, const uint8_t* sealed, size_t size,
          uint8_t* out);
// Constant-time comparison.
bool Same(const uint8_t* a, const uint8_t* b, size_t size);
void Wipe(void* bytes, size_t size);

// Hex text of bytes ("" for none) and back (false for anything but
// 2 * size hex digits).
std::string ToHex(const uint8_t* bytes, size_t size);
bool FromHex(const std::string& text, uint8_t* out, size_t size);

// The counters one direction accepted: each at most once, and none more
// than 64 below the highest seen.
class ReplayWindow {
 public:
  // Whether the counter would be accepted (not seen, not too old).
  bool Fresh(uint64_t counter) const;
  // Marks it seen (after its message proved genuine).
  void Mark(uint64_t counter);

 private:
  uint64_t highest_ = 0;
  uint64_t seen_ = 0;  // bit i: highest_ - i was seen
  bool any_ = false;
};

// The broker's long-term key pair kept in a file: 64 hex digits of the
// secret key and a line end, readable by its owner only. Made at the first
// use; false (error says why) when the file cannot be read or written.
bool LoadOrMakeKeyFile(const std::string& path, KeyPair& out, std::string& error);

}  // namespace platform::gameservice::seal
