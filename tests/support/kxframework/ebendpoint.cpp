#include "ebendpoint.h"

#include <arpa/inet.h>
#include <msgpack.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace testsupport {
namespace {

void Describe(const msgpack_object& o, std::string& out) {
  switch (o.type) {
    case MSGPACK_OBJECT_NIL: out += "nil"; break;
    case MSGPACK_OBJECT_BOOLEAN: out += o.via.boolean ? "true" : "false"; break;
    case MSGPACK_OBJECT_POSITIVE_INTEGER: out += std::to_string(o.via.u64); break;
    case MSGPACK_OBJECT_NEGATIVE_INTEGER: out += std::to_string(o.via.i64); break;
    case MSGPACK_OBJECT_STR: out += "\"" + std::string(o.via.str.ptr, o.via.str.size) + "\""; break;
    case MSGPACK_OBJECT_BIN: out += "bin\"" + std::string(o.via.bin.ptr, o.via.bin.size) + "\""; break;
    case MSGPACK_OBJECT_ARRAY:
      out += "[";
      for (uint32_t i = 0; i < o.via.array.size; ++i) {
        if (i != 0) out += ",";
        Describe(o.via.array.ptr[i], out);
      }
      out += "]";
      break;
    case MSGPACK_OBJECT_MAP:
      out += "{";
      for (uint32_t i = 0; i < o.via.map.size; ++i) {
        if (i != 0) out += ",";
        Describe(o.via.map.ptr[i].key, out);
        out += ":";
        Describe(o.via.map.ptr[i].val, out);
      }
      out += "}";
      break;
    default: out += "?"; break;
  }
}

// Runs `use` on the one object of the bytes; false when they are not one.
template <class Use>
bool WithObject(const std::string& bytes, Use use) {
  msgpack_unpacked unpacked;
  msgpack_unpacked_init(&unpacked);
  size_t offset = 0;
  const bool ok = msgpack_unpack_next(&unpacked, bytes.data(), bytes.size(), &offset) == MSGPACK_UNPACK_SUCCESS;
  if (ok) use(unpacked.data);
  msgpack_unpacked_destroy(&unpacked);
  return ok;
}

std::string Str(const msgpack_object& o) {
  return o.type == MSGPACK_OBJECT_STR ? std::string(o.via.str.ptr, o.via.str.size) : std::string("<not text>");
}

int64_t Int(const msgpack_object& o) {
  if (o.type == MSGPACK_OBJECT_POSITIVE_INTEGER) return static_cast<int64_t>(o.via.u64);
  if (o.type == MSGPACK_OBJECT_NEGATIVE_INTEGER) return o.via.i64;
  return INT64_MIN;
}

std::string KindOfPath(const std::string& path) {
  const struct {
    const char* suffix;
    const char* kind;
  } kinds[] = {{"/sys/get_env_v2", "start"},
               {"/user/login_v2", "login"},
               {"/sys/agree_kpi", "agreement"},
               {"/sys/kpi", "events"},
               {"/sys/offlinekpi", "offline"}};
  for (const auto& k : kinds) {
    const size_t n = std::strlen(k.suffix);
    if (path.size() >= n && path.compare(path.size() - n, n, k.suffix) == 0) return k.kind;
  }
  return "";
}

// "scheme://host[:port]/path" -> "/path".
std::string PathOfUrl(const std::string& url) {
  const size_t scheme = url.find("://");
  const size_t slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  return slash == std::string::npos ? "/" : url.substr(slash);
}

void PackText(msgpack_packer* p, const std::string& text) {
  msgpack_pack_str(p, text.size());
  msgpack_pack_str_body(p, text.data(), text.size());
}

bool SendAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string Header(const std::string& head, const char* name) {
  const std::string key = std::string("\r\n") + name + ":";
  size_t at = 0;
  while (true) {
    at = head.find("\r\n", at);
    if (at == std::string::npos) return "";
    if (strncasecmp(head.c_str() + at, key.c_str(), key.size()) == 0) {
      size_t from = at + key.size();
      while (from < head.size() && head[from] == ' ') ++from;
      const size_t end = head.find("\r\n", from);
      return head.substr(from, end == std::string::npos ? std::string::npos : end - from);
    }
    at += 2;
  }
}

}  // namespace

std::string EbWireEvent::Value(const std::string& column) const {
  for (size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].first == column) return rows.empty() || i >= rows[0].size() ? "missing" : rows[0][i];
  }
  return "missing";
}

std::string EbDescribe(const std::string& bytes) {
  std::string out;
  if (!WithObject(bytes, [&out](const msgpack_object& o) { Describe(o, out); })) return "<malformed>";
  return out;
}

std::vector<EbWireEvent> EbEvents(const std::string& body) {
  std::vector<EbWireEvent> events;
  WithObject(body, [&events](const msgpack_object& root) {
    if (root.type != MSGPACK_OBJECT_ARRAY || root.via.array.size < 2) return;
    const msgpack_object& payload = root.via.array.ptr[1];
    if (payload.type != MSGPACK_OBJECT_ARRAY || payload.via.array.size != 1) return;
    const msgpack_object& list = payload.via.array.ptr[0];
    if (list.type != MSGPACK_OBJECT_ARRAY) return;
    for (uint32_t e = 0; e < list.via.array.size; ++e) {
      const msgpack_object& ev = list.via.array.ptr[e];
      if (ev.type != MSGPACK_OBJECT_ARRAY || ev.via.array.size != 3) continue;
      EbWireEvent event;
      event.id = Int(ev.via.array.ptr[0]);
      const msgpack_object& columns = ev.via.array.ptr[1];
      for (uint32_t c = 0; columns.type == MSGPACK_OBJECT_ARRAY && c < columns.via.array.size; ++c) {
        const msgpack_object& col = columns.via.array.ptr[c];
        if (col.type == MSGPACK_OBJECT_ARRAY && col.via.array.size == 2)
          event.columns.emplace_back(Str(col.via.array.ptr[0]), Int(col.via.array.ptr[1]));
      }
      const msgpack_object& rows = ev.via.array.ptr[2];
      for (uint32_t r = 0; rows.type == MSGPACK_OBJECT_ARRAY && r < rows.via.array.size; ++r) {
        const msgpack_object& row = rows.via.array.ptr[r];
        std::vector<std::string> texts;
        for (uint32_t t = 0; row.type == MSGPACK_OBJECT_ARRAY && t < row.via.array.size; ++t)
          texts.push_back(Str(row.via.array.ptr[t]));
        event.rows.push_back(std::move(texts));
      }
      events.push_back(std::move(event));
    }
  });
  return events;
}

int64_t EbConsent(const std::string& body) {
  int64_t value = -1;
  WithObject(body, [&value](const msgpack_object& root) {
    if (root.type != MSGPACK_OBJECT_ARRAY || root.via.array.size < 2) return;
    const msgpack_object& payload = root.via.array.ptr[1];
    if (payload.type == MSGPACK_OBJECT_ARRAY && payload.via.array.size == 1 &&
        payload.via.array.ptr[0].type != MSGPACK_OBJECT_ARRAY)
      value = Int(payload.via.array.ptr[0]);
  });
  return value;
}

// In process the endpoint names an address of its own; Listen replaces it
// with the loopback one.
EbEndpoint::EbEndpoint() : base_("https://telemetry.test/") {}

EbEndpoint::~EbEndpoint() {
  if (thread_.joinable()) {
    const char byte = 1;
    (void)!::write(wake_[1], &byte, 1);
    thread_.join();
  }
  for (int fd : held_) ::close(fd);
  for (int fd : {listen_, wake_[0], wake_[1]}) {
    if (fd >= 0) ::close(fd);
  }
}

bool EbEndpoint::Listen() {
  listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_ < 0 || ::pipe(wake_) != 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listen_, 16) != 0)
    return false;
  socklen_t length = sizeof address;
  ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  base_ = Root() + "/";
  thread_ = std::thread([this] { Serve(); });
  return true;
}

std::string EbEndpoint::Root() const { return "http://127.0.0.1:" + std::to_string(port_); }

void EbEndpoint::SetAnswer(EbAnswer answer) {
  std::lock_guard<std::mutex> guard(lock_);
  answer_ = answer;
}
void EbEndpoint::SetResult(int32_t result) {
  std::lock_guard<std::mutex> guard(lock_);
  result_ = result;
}
void EbEndpoint::FailAt(size_t postIndex, int32_t result) {
  std::lock_guard<std::mutex> guard(lock_);
  failIndex_ = postIndex;
  failResult_ = result;
}
void EbEndpoint::SetSession(const std::string& session, const std::string& date) {
  std::lock_guard<std::mutex> guard(lock_);
  session_ = session;
  date_ = date;
}
void EbEndpoint::SetBaseAddress(const std::string& base) {
  std::lock_guard<std::mutex> guard(lock_);
  base_ = base;
}
void EbEndpoint::SetUserId(const std::string& userId) {
  std::lock_guard<std::mutex> guard(lock_);
  userId_ = userId;
}
void EbEndpoint::SetRawReply(const std::string& bytes) {
  std::lock_guard<std::mutex> guard(lock_);
  rawReply_ = bytes;
}

void EbEndpoint::Release() {
  std::vector<int> held;
  {
    std::lock_guard<std::mutex> guard(lock_);
    ++releases_;
    held.swap(held_);
  }
  released_.notify_all();
  for (int fd : held) ::close(fd);
}

std::vector<EbPost> EbEndpoint::Posts() const {
  std::lock_guard<std::mutex> guard(lock_);
  return posts_;
}

std::vector<std::string> EbEndpoint::Kinds() const {
  std::vector<std::string> kinds;
  for (const EbPost& post : Posts()) kinds.push_back(post.kind);
  return kinds;
}

void EbEndpoint::ClearPosts() {
  std::lock_guard<std::mutex> guard(lock_);
  posts_.clear();
  failIndex_ = SIZE_MAX;
}

size_t EbEndpoint::Record(EbPost post) {
  size_t index = 0;
  {
    std::lock_guard<std::mutex> guard(lock_);
    posts_.push_back(std::move(post));
    index = posts_.size() - 1;
  }
  arrived_.notify_all();
  return index;
}

void EbEndpoint::WaitPosts(size_t count) const {
  std::unique_lock<std::mutex> guard(lock_);
  arrived_.wait(guard, [this, count] { return posts_.size() >= count; });
}

// The reply body of a post (lock held).
std::string EbEndpoint::Reply(const std::string& kind, size_t index) {
  if (!rawReply_.empty()) return rawReply_;
  const int32_t result = index == failIndex_ ? failResult_ : result_;
  msgpack_sbuffer buffer;
  msgpack_sbuffer_init(&buffer);
  msgpack_packer p;
  msgpack_packer_init(&p, &buffer, msgpack_sbuffer_write);
  msgpack_pack_array(&p, 2);
  msgpack_pack_map(&p, 2);
  PackText(&p, "session");
  PackText(&p, session_);
  PackText(&p, "date");
  PackText(&p, date_);
  if (kind == "start") {
    msgpack_pack_array(&p, 2);
    msgpack_pack_int32(&p, result);
    PackText(&p, base_);
  } else if (kind == "login") {
    msgpack_pack_array(&p, 2);
    msgpack_pack_int32(&p, result);
    msgpack_pack_array(&p, 2);
    PackText(&p, userId_);
    msgpack_pack_int32(&p, 0);
  } else {
    msgpack_pack_array(&p, 1);
    msgpack_pack_int32(&p, result);
  }
  std::string bytes(buffer.data, buffer.size);
  msgpack_sbuffer_destroy(&buffer);
  return bytes;
}

int32_t EbEndpoint::Transfer(void* endpoint, const char* url, const std::string& body, std::string& response) {
  auto* self = static_cast<EbEndpoint*>(endpoint);
  EbPost post;
  post.path = PathOfUrl(url);
  post.kind = KindOfPath(post.path);
  post.userAgent = "kpi-agent/1.0";
  post.contentType = "application/x-msgpack";
  post.body = body;
  const std::string kind = post.kind;
  const size_t index = self->Record(std::move(post));
  std::unique_lock<std::mutex> guard(self->lock_);
  if (self->answer_ == EbAnswer::kLate) {
    const uint64_t seen = self->releases_;
    self->released_.wait(guard, [self, seen] { return self->releases_ != seen; });
  }
  switch (self->answer_) {
    case EbAnswer::kHtml: response = "<html><body>502 Bad Gateway</body></html>"; return 0;
    case EbAnswer::kNothing: return 52;  // libcurl: the server replied nothing
    default: response = self->Reply(kind, index); return 0;
  }
}

void EbEndpoint::Serve() {
  while (true) {
    pollfd fds[2] = {{listen_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if ((fds[1].revents & POLLIN) != 0) return;
    if ((fds[0].revents & POLLIN) == 0) continue;
    const int connection = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    connections_.fetch_add(1);
    Handle(connection);
  }
}

void EbEndpoint::Handle(int connection) {
  std::string data;
  char chunk[4096];
  size_t headEnd = std::string::npos;
  bool continued = false;
  size_t length = 0;
  while (true) {
    if (headEnd == std::string::npos) {
      headEnd = data.find("\r\n\r\n");
      if (headEnd != std::string::npos) {
        const std::string head = data.substr(0, headEnd + 2);
        length = static_cast<size_t>(std::strtoull(Header(head, "Content-Length").c_str(), nullptr, 10));
        if (!continued && Header(head, "Expect") == "100-continue") {
          SendAll(connection, "HTTP/1.1 100 Continue\r\n\r\n");
          continued = true;
        }
      }
    }
    if (headEnd != std::string::npos && data.size() >= headEnd + 4 + length) break;
    const ssize_t n = ::recv(connection, chunk, sizeof chunk, 0);
    if (n <= 0) {
      ::close(connection);
      return;
    }
    data.append(chunk, static_cast<size_t>(n));
  }
  const std::string head = data.substr(0, headEnd + 2);
  EbPost post;
  const size_t space = head.find(' ');
  const size_t space2 = head.find(' ', space + 1);
  post.path = head.substr(space + 1, space2 - space - 1);
  post.kind = KindOfPath(post.path);
  post.userAgent = Header(head, "User-Agent");
  post.contentType = Header(head, "Content-Type");
  post.body = data.substr(headEnd + 4, length);
  const std::string kind = post.kind;
  const size_t index = Record(std::move(post));

  std::string reply;
  {
    std::lock_guard<std::mutex> guard(lock_);
    switch (answer_) {
      case EbAnswer::kLate: held_.push_back(connection); return;
      case EbAnswer::kNothing: ::close(connection); return;
      case EbAnswer::kHtml: {
        const std::string page = "<html><body>502 Bad Gateway</body></html>";
        reply =
            "HTTP/1.1 502 Bad Gateway\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(page.size()) +
            "\r\nConnection: close\r\n\r\n" + page;
        break;
      }
      case EbAnswer::kMessagePack: {
        const std::string body = Reply(kind, index);
        reply =
            "HTTP/1.1 200 OK\r\nContent-Type: application/x-msgpack\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\nConnection: close\r\n\r\n" + body;
        break;
      }
    }
  }
  SendAll(connection, reply);
  ::close(connection);
}

}  // namespace testsupport
