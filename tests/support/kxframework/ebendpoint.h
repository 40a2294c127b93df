#pragma once
// A telemetry endpoint of our own for tests: an HTTP server on the loopback
// address that records every POST and answers with a MessagePack reply, an
// HTML error page, nothing (the connection closes) or not at all until it
// is released. The same answers are available in process, as the client's
// transfer hook, for callers that insist on an https:// address.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

enum class EbAnswer { kMessagePack, kHtml, kNothing, kLate };

struct EbPost {
  std::string path;  // "/000000/api/sys/kpi"
  std::string kind;  // "start", "login", "agreement", "events", "offline" or ""
  std::string userAgent;
  std::string contentType;
  std::string body;
};

// One event of a posted event list as it went over the wire.
struct EbWireEvent {
  int64_t id = 0;
  std::vector<std::pair<std::string, int64_t>> columns;
  std::vector<std::vector<std::string>> rows;
  // The first row's text of a column, "missing" when it has none.
  std::string Value(const std::string& column) const;
};

// MessagePack bytes as text: maps {"k":v,...}, arrays [..], texts "..",
// integers; "<malformed>" for bytes that are not one object.
std::string EbDescribe(const std::string& bytes);
// The events of an event request's body.
std::vector<EbWireEvent> EbEvents(const std::string& body);
// The value of a consent request's body, -1 for another body.
int64_t EbConsent(const std::string& body);

class EbEndpoint {
 public:
  EbEndpoint();
  ~EbEndpoint();
  EbEndpoint(const EbEndpoint&) = delete;
  EbEndpoint& operator=(const EbEndpoint&) = delete;

  // Listens on 127.0.0.1 (any free port) and serves on a thread.
  bool Listen();
  // "http://127.0.0.1:<port>" (no slash), and the same with "/000000/api".
  std::string Root() const;
  std::string Api() const { return Root() + "/000000/api"; }
  int ConnectionCount() const { return connections_.load(); }

  // The answer of later requests, and what a MessagePack reply carries.
  void SetAnswer(EbAnswer answer);
  void SetResult(int32_t result);                 // every reply's result
  void FailAt(size_t postIndex, int32_t result);  // one post's result
  void SetSession(const std::string& session, const std::string& date);
  // The base address the environment reply hands out (Root() + "/" once
  // listening, else "https://telemetry.test/").
  void SetBaseAddress(const std::string& base);
  void SetUserId(const std::string& userId);
  // Bytes sent instead of the built reply ("" builds one).
  void SetRawReply(const std::string& bytes);
  // Ends every late answer (in process: lets it answer; over HTTP: closes).
  void Release();

  // Waits until at least `count` posts arrived (they come from workers).
  void WaitPosts(size_t count) const;
  std::vector<EbPost> Posts() const;
  std::vector<std::string> Kinds() const;
  void ClearPosts();

  // The client's transfer hook: records the post and answers in process.
  static int32_t Transfer(void* endpoint, const char* url, const std::string& body, std::string& response);

 private:
  void Serve();
  void Handle(int connection);
  std::string Reply(const std::string& kind, size_t index);
  size_t Record(EbPost post);

  mutable std::mutex lock_;
  std::condition_variable released_;
  mutable std::condition_variable arrived_;
  std::vector<EbPost> posts_;
  EbAnswer answer_ = EbAnswer::kMessagePack;
  int32_t result_ = 0;
  size_t failIndex_ = SIZE_MAX;
  int32_t failResult_ = 0;
  std::string session_ = "s1";
  std::string date_ = "2026-12-30 00:00:00";
  std::string base_;
  std::string userId_ = "kpi-user-1";
  std::string rawReply_;
  uint64_t releases_ = 0;
  std::vector<int> held_;
  int listen_ = -1;
  int wake_[2] = {-1, -1};
  uint16_t port_ = 0;
  std::atomic<int> connections_{0};
  std::thread thread_;
};

}  // namespace testsupport
