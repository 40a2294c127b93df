// The system's UDP sockets for the peer transport.
#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gameservice/gameservice.h"

namespace platform::gameservice {
namespace {

sockaddr_in ToSockaddr(const NetAddress& address) {
  sockaddr_in out{};
  out.sin_family = AF_INET;
  out.sin_addr.s_addr = htonl(address.host);
  out.sin_port = htons(address.port);
  return out;
}

class UdpSocket final : public DatagramSocket {
 public:
  ~UdpSocket() override {
    if (fd_ >= 0) close(fd_);
  }

  bool Bind(const NetAddress& address, std::string& error) override {
    if (fd_ >= 0) {
      close(fd_);
      fd_ = -1;
    }
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      error = std::string("socket: ") + std::strerror(errno);
      return false;
    }
    const sockaddr_in in = ToSockaddr(address);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&in), sizeof in) != 0) {
      error = "bind " + FormatNetAddress(address) + ": " + std::strerror(errno);
      close(fd);
      return false;
    }
    fd_ = fd;
    return true;
  }

  NetAddress LocalAddress() const override {
    NetAddress out;
    if (fd_ < 0) return out;
    sockaddr_in in{};
    socklen_t length = sizeof in;
    if (getsockname(fd_, reinterpret_cast<sockaddr*>(&in), &length) != 0) return out;
    out.host = ntohl(in.sin_addr.s_addr);
    out.port = ntohs(in.sin_port);
    return out;
  }

  bool SendTo(const NetAddress& to, const void* data, size_t size) override {
    if (fd_ < 0) return false;
    const sockaddr_in in = ToSockaddr(to);
    const ssize_t sent = sendto(fd_, data, size, 0, reinterpret_cast<const sockaddr*>(&in), sizeof in);
    return sent == static_cast<ssize_t>(size);
  }

  int64_t ReceiveFrom(void* data, size_t capacity, NetAddress* from) override {
    if (fd_ < 0) return -1;
    for (;;) {
      sockaddr_in in{};
      socklen_t length = sizeof in;
      const ssize_t got = recvfrom(fd_, data, capacity, MSG_TRUNC, reinterpret_cast<sockaddr*>(&in), &length);
      if (got < 0) {
        // A refused earlier send reports itself here on Linux; skip it.
        if (errno == EINTR || errno == ECONNREFUSED) continue;
        return -1;
      }
      if (from != nullptr) {
        from->host = ntohl(in.sin_addr.s_addr);
        from->port = ntohs(in.sin_port);
      }
      return got;
    }
  }

  int64_t SetReceiveBuffer(size_t bytes) override {
    if (fd_ < 0) return -1;
    const int asked = bytes > 0x3FFFFFFF ? 0x3FFFFFFF : static_cast<int>(bytes);
    setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &asked, sizeof asked);
    int granted = 0;
    socklen_t length = sizeof granted;
    if (getsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &granted, &length) != 0) return -1;
    // Linux reports twice what it keeps for the data (the rest is its own
    // bookkeeping).
    return granted / 2;
  }

  bool WaitReadable(uint32_t milliseconds) override {
    if (fd_ < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    for (;;) {
      const int ready = poll(&p, 1, static_cast<int>(milliseconds));
      if (ready < 0 && errno == EINTR) continue;
      return ready > 0;
    }
  }

 private:
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<DatagramSocket> CreateUdpSocket() { return std::make_unique<UdpSocket>(); }

bool ParseNetAddress(const char* text, NetAddress& out) {
  if (text == nullptr) return false;
  uint32_t parts[5] = {};
  int count = 0;
  const char* p = text;
  for (; count < 5; ++count) {
    if (*p < '0' || *p > '9') return false;
    uint32_t value = 0;
    int digits = 0;
    while (*p >= '0' && *p <= '9') {
      value = value * 10 + static_cast<uint32_t>(*p - '0');
      if (++digits > 5) return false;
      ++p;
    }
    parts[count] = value;
    const char expected = count < 3 ? '.' : (count == 3 ? ':' : '\0');
    if (*p != expected) return false;
    if (count == 4) break;
    ++p;
  }
  if (count != 4) return false;
  for (int i = 0; i < 4; ++i)
    if (parts[i] > 255) return false;
  if (parts[4] > 65535) return false;
  out.host = parts[0] << 24 | parts[1] << 16 | parts[2] << 8 | parts[3];
  out.port = static_cast<uint16_t>(parts[4]);
  return true;
}

std::string FormatNetAddress(const NetAddress& address) {
  char text[32];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u:%u", address.host >> 24, (address.host >> 16) & 0xFFu,
                (address.host >> 8) & 0xFFu, address.host & 0xFFu, static_cast<unsigned>(address.port));
  return text;
}

namespace {
std::atomic<bool> g_randomFailing{false};
}  // namespace

void SetRandomSourceFailing(bool failing) { g_randomFailing.store(failing); }

bool SystemRandomBytes(void* out, size_t size) {
  if (g_randomFailing.load()) return false;
  auto* at = static_cast<uint8_t*>(out);
  while (size > 0) {
    const ssize_t got = ::getrandom(at, size, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    at += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

}  // namespace platform::gameservice
