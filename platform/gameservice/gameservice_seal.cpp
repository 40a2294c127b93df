// The sealed channel's primitives, all of them libcrypto's.
#include "gameservice/gameservice_seal.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/kdf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "gameservice/gameservice.h"

namespace platform::gameservice::seal {
namespace {

struct PkeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct PkeyCtxFree {
  void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree>;
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

void Nonce(uint64_t counter, uint8_t* nonce) {
  std::memset(nonce, 0, 12);
  for (int i = 0; i < 8; ++i) nonce[4 + i] = static_cast<uint8_t>(counter >> (8 * i));
}

}  // namespace

bool PublicOf(const uint8_t* secret, uint8_t* open) {
  Pkey key(EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, secret, kKeySize));
  size_t size = kKeySize;
  return key != nullptr && EVP_PKEY_get_raw_public_key(key.get(), open, &size) == 1 && size == kKeySize;
}

bool MakeKeyPair(KeyPair& out) {
  if (!SystemRandomBytes(out.secret, kKeySize)) return false;
  return PublicOf(out.secret, out.open);
}

bool Agree(const uint8_t* secret, const uint8_t* theirs, uint8_t* shared) {
  Pkey own(EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, secret, kKeySize));
  Pkey peer(EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, theirs, kKeySize));
  if (own == nullptr || peer == nullptr) return false;
  PkeyCtx ctx(EVP_PKEY_CTX_new(own.get(), nullptr));
  size_t size = kKeySize;
  if (ctx == nullptr || EVP_PKEY_derive_init(ctx.get()) != 1 || EVP_PKEY_derive_set_peer(ctx.get(), peer.get()) != 1 ||
      EVP_PKEY_derive(ctx.get(), shared, &size) != 1 || size != kKeySize)
    return false;
  uint8_t zero[kKeySize] = {};
  return !Same(shared, zero, kKeySize);
}

bool Derive(const uint8_t* salt, size_t saltSize, const uint8_t* input, size_t inputSize, const char* info,
            uint8_t* out, size_t outSize) {
  PkeyCtx ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr));
  return ctx != nullptr && EVP_PKEY_derive_init(ctx.get()) == 1 &&
         EVP_PKEY_CTX_set_hkdf_md(ctx.get(), EVP_sha256()) == 1 &&
         EVP_PKEY_CTX_set1_hkdf_salt(ctx.get(), salt, static_cast<int>(saltSize)) == 1 &&
         EVP_PKEY_CTX_set1_hkdf_key(ctx.get(), input, static_cast<int>(inputSize)) == 1 &&
         EVP_PKEY_CTX_add1_hkdf_info(ctx.get(), reinterpret_cast<const unsigned char*>(info),
                                     static_cast<int>(std::strlen(info))) == 1 &&
         EVP_PKEY_derive(ctx.get(), out, &outSize) == 1;
}

bool Mac(const uint8_t* key, size_t keySize, const uint8_t* data, size_t size, uint8_t* out, size_t outSize) {
  uint8_t digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (HMAC(EVP_sha256(), key, static_cast<int>(keySize), data, size, digest, &length) == nullptr || length < outSize) {
    Wipe(out, outSize);
    return false;
  }
  std::memcpy(out, digest, outSize);
  Wipe(digest, sizeof digest);
  return true;
}

bool Seal(const uint8_t* key, uint64_t counter, const uint8_t* aad, size_t aadSize, const uint8_t* text, size_t size,
          uint8_t* out) {
  uint8_t nonce[12];
  Nonce(counter, nonce);
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  int n = 0;
  if (ctx == nullptr || EVP_EncryptInit_ex(ctx.get(), EVP_chacha20_poly1305(), nullptr, key, nonce) != 1) return false;
  if (aadSize != 0 && EVP_EncryptUpdate(ctx.get(), nullptr, &n, aad, static_cast<int>(aadSize)) != 1) return false;
  if (size != 0 && EVP_EncryptUpdate(ctx.get(), out, &n, text, static_cast<int>(size)) != 1) return false;
  return EVP_EncryptFinal_ex(ctx.get(), out + size, &n) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_GET_TAG, static_cast<int>(kTagSize), out + size) == 1;
}

bool Open(const uint8_t* key, uint64_t counter, const uint8_t* aad, size_t aadSize, const uint8_t* sealed, size_t size,
          uint8_t* out) {
  if (size < kTagSize) return false;
  const size_t text = size - kTagSize;
  uint8_t nonce[12];
  Nonce(counter, nonce);
  uint8_t tag[kTagSize];
  std::memcpy(tag, sealed + text, kTagSize);
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  int n = 0;
  if (ctx == nullptr || EVP_DecryptInit_ex(ctx.get(), EVP_chacha20_poly1305(), nullptr, key, nonce) != 1) return false;
  if (aadSize != 0 && EVP_DecryptUpdate(ctx.get(), nullptr, &n, aad, static_cast<int>(aadSize)) != 1) return false;
  if (text != 0 && EVP_DecryptUpdate(ctx.get(), out, &n, sealed, static_cast<int>(text)) != 1) return false;
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_SET_TAG, static_cast<int>(kTagSize), tag) != 1) return false;
  uint8_t last[16];
  return EVP_DecryptFinal_ex(ctx.get(), last, &n) == 1;
}

bool Same(const uint8_t* a, const uint8_t* b, size_t size) { return CRYPTO_memcmp(a, b, size) == 0; }

void Wipe(void* bytes, size_t size) { OPENSSL_cleanse(bytes, size); }

std::string ToHex(const uint8_t* bytes, size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < size; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

bool FromHex(const std::string& text, uint8_t* out, size_t size) {
  if (text.size() != 2 * size) return false;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < size; ++i) {
    const int hi = digit(text[2 * i]), lo = digit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<uint8_t>(hi << 4 | lo);
  }
  return true;
}

bool ReplayWindow::Fresh(uint64_t counter) const {
  if (!any_ || counter > highest_) return true;
  const uint64_t back = highest_ - counter;
  return back < 64 && (seen_ >> back & 1) == 0;
}

void ReplayWindow::Mark(uint64_t counter) {
  if (!any_) {
    any_ = true;
    highest_ = counter;
    seen_ = 1;
    return;
  }
  if (counter > highest_) {
    const uint64_t ahead = counter - highest_;
    seen_ = ahead >= 64 ? 0 : seen_ << ahead;
    seen_ |= 1;
    highest_ = counter;
    return;
  }
  const uint64_t back = highest_ - counter;
  if (back < 64) seen_ |= uint64_t{1} << back;
}

bool LoadOrMakeKeyFile(const std::string& path, KeyPair& out, std::string& error) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int existing = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (existing >= 0) {
      // A secret others may read is no secret: refused, not used.
      struct stat st {};
      if (::fstat(existing, &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        ::close(existing);
        error = path + " is open to others (mode " + mode + "); make it the owner's alone (chmod 600 " + path +
                ") or remove it for a new key";
        return false;
      }
      char line[128] = {};
      const ssize_t got = ::read(existing, line, sizeof line - 1);
      ::close(existing);
      const bool read = got > 0;
      if (read) line[got] = '\0';
      if (char* end = std::strchr(line, '\n')) end[1] = '\0';
      std::string text = read ? line : "";
      Wipe(line, sizeof line);
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      if (!FromHex(text, out.secret, kKeySize) || !PublicOf(out.secret, out.open)) {
        error = path + " holds no key (64 hex digits)";
        return false;
      }
      return true;
    }
    if (errno != ENOENT) {
      error = path + ": " + std::strerror(errno);
      return false;
    }
    // A new key, written whole under another name and linked into place:
    // two brokers starting at once end with the same key.
    KeyPair made;
    if (!MakeKeyPair(made)) {
      error = "no random bytes for the broker's key";
      return false;
    }
    // Made new with mode 0600 whatever the umask or a file left at the name.
    const std::string temporary = path + ".new" + std::to_string(::getpid());
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      error = temporary + ": " + std::strerror(errno);
      return false;
    }
    const std::string text = ToHex(made.secret, kKeySize) + "\n";
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    const bool linked = written && (::link(temporary.c_str(), path.c_str()) == 0 || errno == EEXIST);
    ::unlink(temporary.c_str());
    Wipe(made.secret, kKeySize);
    if (!linked) {
      error = path + ": " + std::strerror(errno);
      return false;
    }
  }
  error = path + ": the key could not be read back";
  return false;
}

}  // namespace platform::gameservice::seal
