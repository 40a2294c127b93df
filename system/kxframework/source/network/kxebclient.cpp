#include "network/kxebclient.h"

#include <curl/curl.h>
#include <msgpack.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "gameservice/gameservice.h"

namespace gs = platform::gameservice;

namespace {

// Raw outcomes of a worker.
constexpr int32_t kKindRead = 0;
constexpr int32_t kKindMalformed = 1;
constexpr int32_t kKindNoAddress = 4;
constexpr int32_t kKindNoUser = 7;
constexpr int32_t kKindNoHandle = 22;
constexpr int32_t kKindTransfer = 23;
constexpr int32_t kKindNoApps = 27;
constexpr int32_t kKindNoLogin = 37;
constexpr int32_t kKindUnknown = 38;  // what the queries answer for no request
constexpr int32_t kPlatform = 3;
constexpr int32_t kEnvironmentBeta = 1;
constexpr int32_t kEnvironmentRelease = 256;
constexpr uint8_t kMaxReplyFixArray = 0x9F;

struct Outcome {
  int32_t kind = 0;
  int32_t detail = 0;
};

// What a running transfer shares with whoever cancels it: the flag its
// progress callback reads and the socket a cancel shuts down, so that a
// transfer blocked on a silent server ends at once.
struct Transfer {
  std::atomic<bool> cancel{false};
  std::mutex socketLock;
  curl_socket_t socket = CURL_SOCKET_BAD;

  void Cancel() {
    cancel.store(true);
    std::lock_guard<std::mutex> guard(socketLock);
    if (socket != CURL_SOCKET_BAD) ::shutdown(socket, SHUT_RDWR);
  }
};

struct Request {
  std::future<Outcome> outcome;
  char address[kxEbClient::kAddressSize] = {};
  std::string response;
  int32_t finished = 0;
  int32_t status = 0;
  int32_t code = 0;
  int32_t kind = 0;
  int32_t detail = 0;
  int32_t taken = 0;
  std::shared_ptr<Transfer> transfer;
};

// libcurl's global state, shared by every client of the process.
std::mutex g_curlLock;
int g_curlUsers = 0;

void AcquireCurl() {
  std::lock_guard<std::mutex> guard(g_curlLock);
  if (g_curlUsers++ == 0) curl_global_init(CURL_GLOBAL_ALL);
}

void ReleaseCurl() {
  std::lock_guard<std::mutex> guard(g_curlLock);
  if (--g_curlUsers == 0) curl_global_cleanup();
}

// ---- MessagePack writing.

class Packer {
 public:
  Packer() {
    msgpack_sbuffer_init(&buffer_);
    msgpack_packer_init(&packer_, &buffer_, msgpack_sbuffer_write);
  }
  ~Packer() { msgpack_sbuffer_destroy(&buffer_); }
  Packer(const Packer&) = delete;
  Packer& operator=(const Packer&) = delete;

  void Array(size_t n) { msgpack_pack_array(&packer_, n); }
  void Map(size_t n) { msgpack_pack_map(&packer_, n); }
  void Int(int64_t value) { msgpack_pack_int64(&packer_, value); }
  void Text(const char* text, size_t size) {
    msgpack_pack_str(&packer_, size);
    msgpack_pack_str_body(&packer_, text, size);
  }
  void Text(const std::string& text) { Text(text.data(), text.size()); }
  void Text(const char* text) { Text(text != nullptr ? text : "", text != nullptr ? std::strlen(text) : 0); }
  void Raw(const std::string& bytes) { msgpack_sbuffer_write(&buffer_, bytes.data(), bytes.size()); }
  std::string Bytes() const { return std::string(buffer_.data, buffer_.size); }

 private:
  msgpack_sbuffer buffer_;
  msgpack_packer packer_;
};

// [[event, ...]]: each event [id, [[name, type], ...], [row, ...]], row j
// holding the j-th value of every column that has one.
std::string PackEvents(const zokxVector<kxEbEvent>& events) {
  Packer p;
  p.Array(1);
  p.Array(events.size());
  for (const kxEbEvent& event : events) {
    p.Array(3);
    p.Int(event.id);
    p.Array(event.columns.size());
    size_t rows = 0;
    for (const kxEbColumn& column : event.columns) {
      p.Array(2);
      p.Text(column.name.data(), column.name.size());
      p.Int(column.type);
      rows = std::max(rows, column.values.size());
    }
    p.Array(rows);
    for (size_t row = 0; row < rows; ++row) {
      size_t cells = 0;
      for (const kxEbColumn& column : event.columns) cells += row < column.values.size() ? 1 : 0;
      p.Array(cells);
      for (const kxEbColumn& column : event.columns) {
        if (row < column.values.size()) p.Text(column.values[row].data(), column.values[row].size());
      }
    }
  }
  return p.Bytes();
}

std::string PackBody(kxEbOperation operation, const std::string& titleCode, const std::string& userId, int32_t value,
                     const std::string& platformUserId, int32_t flag, const std::string& eventsPayload) {
  Packer p;
  p.Array(2);
  p.Map(4);
  p.Text("platform");
  p.Int(kPlatform);
  p.Text("session");
  p.Text("");
  p.Text("titleCd");
  p.Text(titleCode);
  p.Text("userId");
  p.Text(userId);
  switch (operation) {
    case kxEbOperation::kGetEnv:
      p.Array(3);
      p.Int(value);
      p.Text("");
      p.Int(flag);
      break;
    case kxEbOperation::kLogin:
      p.Array(3);
      p.Text(platformUserId);
      p.Text("");
      p.Int(value);
      break;
    case kxEbOperation::kAgreeKpi:
      p.Array(1);
      p.Int(value);
      break;
    case kxEbOperation::kSendKpi:
    case kxEbOperation::kSendOfflineKpi: p.Raw(eventsPayload); break;
  }
  return p.Bytes();
}

// ---- MessagePack reading.

// Walks the first object of the bytes without building it and checks that
// no container claims more elements than bytes remain (each takes at least
// one), so the unpacker never sizes a container by a forged count.
bool BoundedObject(const uint8_t* p, size_t size) {
  size_t at = 0;
  uint64_t pending = 1;
  auto need = [&](size_t n) { return size - at >= n; };
  auto be = [&](size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v = (v << 8) | p[at + i];
    return v;
  };
  while (pending > 0) {
    if (!need(1)) return false;
    const uint8_t b = p[at++];
    --pending;
    uint64_t children = 0, skip = 0;
    if (b <= 0x7F || b >= 0xE0 || b == 0xC0 || b == 0xC2 || b == 0xC3) {
    } else if (b >= 0x80 && b <= 0x8F) {
      children = 2u * (b & 0x0Fu);
    } else if (b >= 0x90 && b <= 0x9F) {
      children = b & 0x0Fu;
    } else if (b >= 0xA0 && b <= 0xBF) {
      skip = b & 0x1Fu;
    } else {
      switch (b) {
        case 0xC4:
        case 0xD9:
          if (!need(1)) return false;
          skip = be(1);
          at += 1;
          break;
        case 0xC5:
        case 0xDA:
          if (!need(2)) return false;
          skip = be(2);
          at += 2;
          break;
        case 0xC6:
        case 0xDB:
          if (!need(4)) return false;
          skip = be(4);
          at += 4;
          break;
        case 0xC7:
          if (!need(1)) return false;
          skip = be(1) + 1;
          at += 1;
          break;
        case 0xC8:
          if (!need(2)) return false;
          skip = be(2) + 1;
          at += 2;
          break;
        case 0xC9:
          if (!need(4)) return false;
          skip = be(4) + 1;
          at += 4;
          break;
        case 0xCA: skip = 4; break;
        case 0xCB: skip = 8; break;
        case 0xCC:
        case 0xD0: skip = 1; break;
        case 0xCD:
        case 0xD1: skip = 2; break;
        case 0xCE:
        case 0xD2: skip = 4; break;
        case 0xCF:
        case 0xD3: skip = 8; break;
        case 0xD4: skip = 2; break;
        case 0xD5: skip = 3; break;
        case 0xD6: skip = 5; break;
        case 0xD7: skip = 9; break;
        case 0xD8: skip = 17; break;
        case 0xDC:
          if (!need(2)) return false;
          children = be(2);
          at += 2;
          break;
        case 0xDD:
          if (!need(4)) return false;
          children = be(4);
          at += 4;
          break;
        case 0xDE:
          if (!need(2)) return false;
          children = 2 * be(2);
          at += 2;
          break;
        case 0xDF:
          if (!need(4)) return false;
          children = 2 * be(4);
          at += 4;
          break;
        default: return false;  // 0xC1, never used
      }
    }
    if (skip > size - at) return false;
    at += skip;
    pending += children;
    if (pending > size - at) return false;
  }
  return true;
}

bool IsText(const msgpack_object& o) { return o.type == MSGPACK_OBJECT_STR || o.type == MSGPACK_OBJECT_BIN; }

std::string Text(const msgpack_object& o) {
  if (o.type == MSGPACK_OBJECT_STR) return std::string(o.via.str.ptr, o.via.str.size);
  return std::string(o.via.bin.ptr, o.via.bin.size);
}

bool Int32(const msgpack_object& o, int32_t& out) {
  if (o.type == MSGPACK_OBJECT_POSITIVE_INTEGER) {
    if (o.via.u64 > static_cast<uint64_t>(INT32_MAX)) return false;
    out = static_cast<int32_t>(o.via.u64);
    return true;
  }
  if (o.type == MSGPACK_OBJECT_NEGATIVE_INTEGER) {
    if (o.via.i64 < INT32_MIN) return false;
    out = static_cast<int32_t>(o.via.i64);
    return true;
  }
  return false;
}

bool IsNumber(const msgpack_object& o) {
  return o.type == MSGPACK_OBJECT_POSITIVE_INTEGER || o.type == MSGPACK_OBJECT_NEGATIVE_INTEGER ||
         o.type == MSGPACK_OBJECT_FLOAT32 || o.type == MSGPACK_OBJECT_FLOAT64;
}

bool ReadReplyObject(const msgpack_object& root, kxEbOperation operation, kxEbReply& out) {
  if (root.type != MSGPACK_OBJECT_ARRAY || root.via.array.size < 2) return false;
  const msgpack_object& header = root.via.array.ptr[0];
  const msgpack_object& body = root.via.array.ptr[1];
  if (header.type != MSGPACK_OBJECT_MAP || body.type != MSGPACK_OBJECT_ARRAY || body.via.array.size < 1) return false;
  for (uint32_t i = 0; i < header.via.map.size; ++i) {
    const msgpack_object_kv& pair = header.via.map.ptr[i];
    if (!IsText(pair.key)) continue;
    const std::string key = Text(pair.key);
    if (key != "session" && key != "date") continue;
    if (!IsText(pair.val)) return false;
    if (key == "session") {
      out.hasSession = true;
      out.session = Text(pair.val);
    } else {
      out.hasDate = true;
      out.date = Text(pair.val);
    }
  }
  const msgpack_object* items = body.via.array.ptr;
  if (!Int32(items[0], out.result)) return false;
  switch (operation) {
    case kxEbOperation::kGetEnv:
      if (body.via.array.size < 2 || !IsText(items[1])) return false;
      out.text = Text(items[1]);
      return true;
    case kxEbOperation::kLogin: {
      if (body.via.array.size < 2 || items[1].type != MSGPACK_OBJECT_ARRAY) return false;
      const msgpack_object_array& user = items[1].via.array;
      if (user.size < 2 || !IsText(user.ptr[0]) || !IsNumber(user.ptr[1])) return false;
      out.text = Text(user.ptr[0]);
      return true;
    }
    default: return true;
  }
}

// The certificate bundle beside the executable.
std::string CertificateBundle() {
  char path[4096];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "cacert.pem";
  std::string exe(path, static_cast<size_t>(n));
  const size_t slash = exe.rfind('/');
  return (slash == std::string::npos ? std::string(".") : exe.substr(0, slash)) + "/cacert.pem";
}

size_t WriteReply(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

int TransferProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->cancel.load() ? 1 : 0;
}

curl_socket_t OpenTransferSocket(void* user, curlsocktype, struct curl_sockaddr* address) {
  auto* transfer = static_cast<Transfer*>(user);
  std::lock_guard<std::mutex> guard(transfer->socketLock);
  if (transfer->cancel.load()) return CURL_SOCKET_BAD;
  const curl_socket_t s = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  transfer->socket = s;
  return s;
}

int CloseTransferSocket(void* user, curl_socket_t socket) {
  auto* transfer = static_cast<Transfer*>(user);
  std::lock_guard<std::mutex> guard(transfer->socketLock);
  if (transfer->socket == socket) transfer->socket = CURL_SOCKET_BAD;
  return ::close(socket);
}

// One POST; the reply's bytes go to `response`.
Outcome Post(const std::string& url, const std::string& body, uint32_t timeoutMs, Transfer& transfer,
             std::string& response) {
  CURL* handle = curl_easy_init();
  if (handle == nullptr) return {kKindNoHandle, 0};
  char length[48];
  std::snprintf(length, sizeof length, "Content-Length: %zd", static_cast<ssize_t>(body.size()));
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/x-msgpack");
  headers = curl_slist_append(headers, length);
  const std::string bundle = CertificateBundle();
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_POST, 1L);
  curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WriteReply);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &response);
  curl_easy_setopt(handle, CURLOPT_USERAGENT, "kpi-agent/1.0");
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
  curl_easy_setopt(handle, CURLOPT_CAINFO, bundle.c_str());
  // Worker threads: no signals for time-outs.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &TransferProgress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, &OpenTransferSocket);
  curl_easy_setopt(handle, CURLOPT_OPENSOCKETDATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_CLOSESOCKETFUNCTION, &CloseTransferSocket);
  curl_easy_setopt(handle, CURLOPT_CLOSESOCKETDATA, &transfer);
  const CURLcode result = transfer.cancel.load() ? CURLE_ABORTED_BY_CALLBACK : curl_easy_perform(handle);
  curl_easy_cleanup(handle);
  curl_slist_free_all(headers);
  if (result != CURLE_OK) return {kKindTransfer, static_cast<int32_t>(result)};
  return {kKindRead, 0};
}

}  // namespace

bool kxEbReadReply(const void* data, size_t size, kxEbOperation operation, kxEbReply& out) {
  out = kxEbReply{};
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (bytes == nullptr || size == 0 || bytes[0] < 0x90 || bytes[0] > kMaxReplyFixArray) return false;
  if (!BoundedObject(bytes, size)) return false;
  msgpack_unpacked unpacked;
  msgpack_unpacked_init(&unpacked);
  size_t offset = 0;
  const msgpack_unpack_return r = msgpack_unpack_next(&unpacked, static_cast<const char*>(data), size, &offset);
  const bool ok = (r == MSGPACK_UNPACK_SUCCESS || r == MSGPACK_UNPACK_EXTRA_BYTES) &&
                  ReadReplyObject(unpacked.data, operation, out);
  msgpack_unpacked_destroy(&unpacked);
  if (!ok) out = kxEbReply{};
  return ok;
}

std::string kxEbBuildBody(kxEbOperation operation, const char* titleCode, const char* userId, int32_t value,
                          const char* platformUserId, int32_t flag, const zokxVector<kxEbEvent>* events) {
  return PackBody(operation, titleCode != nullptr ? titleCode : "", userId != nullptr ? userId : "", value,
                  platformUserId != nullptr ? platformUserId : "", flag,
                  events != nullptr ? PackEvents(*events) : PackEvents({}));
}

// ---------------------------------------------------------------------------

struct kxEbClient::State {
  mutable std::mutex lock;
  mutable std::condition_variable idle;
  std::map<uint64_t, Request> requests;
  bool hasBase = false;
  std::string baseAddress;
  int32_t environment = 1;
  std::string session;
  std::string date;
  bool hasUserId = false;
  std::string userId;
  int32_t agreement = 0;
  int32_t liveWorkers = 0;
  uint64_t workersStarted = 0;
  uint32_t timeoutMs = kxEbClient::kTimeoutMs;
  kxEbTransferHook transferHook = nullptr;
  void* transferUser = nullptr;
  // Bumped by every reset: workers of an older generation store nothing.
  uint64_t generation = 0;

  const Request* Find(uint64_t id) const {
    if (requests.empty()) return nullptr;
    if (id == 0) return &requests.rbegin()->second;
    auto it = requests.find(id);
    return it != requests.end() ? &it->second : nullptr;
  }
  // Walks from the newest down, keeps `keep` finished requests and every
  // unfinished one.
  void CleanupKeeping(int32_t keep) {
    int32_t kept = 0;
    for (auto it = requests.end(); it != requests.begin();) {
      --it;
      if (it->second.finished == 0) continue;
      if (kept < keep) {
        ++kept;
        continue;
      }
      it = requests.erase(it);
    }
  }
  // Cancels every transfer and waits for every worker (lock held).
  void CancelAll(std::unique_lock<std::mutex>& guard) {
    ++generation;
    for (auto& entry : requests) {
      if (entry.second.transfer != nullptr) entry.second.transfer->Cancel();
    }
    idle.wait(guard, [this] { return liveWorkers == 0; });
  }
};

namespace {

// Everything a worker takes with it.
struct Job {
  std::shared_ptr<kxEbClient::State> state;
  uint64_t id = 0;
  uint64_t generation = 0;
  kxEbOperation operation = kxEbOperation::kGetEnv;
  std::string address;
  std::string titleCode;
  bool hasUserId = false;
  std::string userId;
  int32_t value = 0;
  int32_t flag = 0;
  std::string eventsPayload;
  uint32_t timeoutMs = kxEbClient::kTimeoutMs;
  kxEbTransferHook transferHook = nullptr;
  void* transferUser = nullptr;
  std::promise<Outcome> promise;
  std::shared_ptr<Transfer> transfer;
};

// Whether the job still belongs to the client's current generation (lock
// held): a reset or a cancel turns its results away.
bool Current(const Job& job) { return job.generation == job.state->generation && !job.transfer->cancel.load(); }

void Finish(Job& job, Outcome outcome, std::string response) {
  job.promise.set_value(outcome);
  kxEbClient::State& s = *job.state;
  std::lock_guard<std::mutex> guard(s.lock);
  auto it = s.requests.find(job.id);
  if (it != s.requests.end() && it->second.transfer == job.transfer) {
    it->second.response = std::move(response);
    it->second.finished = 1;
  }
  --s.liveWorkers;
  s.idle.notify_all();
}

void RunJob(Job job) {
  kxEbClient::State& s = *job.state;
  int32_t value = job.value;
  std::string platformUserId;
  switch (job.operation) {
    case kxEbOperation::kGetEnv:
      if (value == 0) {
        if (!gs::IsRunning()) return Finish(job, {kKindNoApps, 0}, {});
        char beta[256];
        value = gs::GetCurrentBetaName(beta, sizeof beta) ? kEnvironmentBeta : kEnvironmentRelease;
      }
      {
        std::lock_guard<std::mutex> guard(s.lock);
        if (Current(job)) s.environment = value;
      }
      break;
    case kxEbOperation::kLogin: {
      const uint64_t user = gs::GetUserId();
      if (user == 0) return Finish(job, {kKindNoUser, 0}, {});
      platformUserId = std::to_string(user);
      break;
    }
    case kxEbOperation::kSendKpi:
    case kxEbOperation::kSendOfflineKpi:
      if (!job.hasUserId) return Finish(job, {kKindNoLogin, kKindNoLogin}, {});
      break;
    default: break;
  }
  const std::string body =
      PackBody(job.operation, job.titleCode, job.userId, value, platformUserId, job.flag, job.eventsPayload);
  std::string response;
  Outcome sent;
  if (job.transferHook != nullptr) {
    const int32_t code = job.transferHook(job.transferUser, job.address.c_str(), body, response);
    if (code != 0) sent = {kKindTransfer, code};
  } else {
    sent = Post(job.address, body, job.timeoutMs, *job.transfer, response);
  }
  if (sent.kind != kKindRead) return Finish(job, sent, std::move(response));
  kxEbReply reply;
  if (!kxEbReadReply(response.data(), response.size(), job.operation, reply))
    return Finish(job, {kKindMalformed, 1}, std::move(response));
  {
    std::lock_guard<std::mutex> guard(s.lock);
    if (Current(job)) {
      // A value longer than its field clears the stored one.
      if (reply.hasSession) s.session = reply.session.size() <= kxEbClient::kSessionSize ? reply.session : "";
      if (reply.hasDate) s.date = reply.date.size() <= kxEbClient::kDateSize ? reply.date : "";
      switch (job.operation) {
        case kxEbOperation::kGetEnv:
          s.hasBase = true;
          s.baseAddress = reply.text;
          break;
        case kxEbOperation::kLogin:
          s.hasUserId = true;
          s.userId = reply.text;
          break;
        case kxEbOperation::kAgreeKpi:
          if (reply.result == 0) s.agreement = value;
          break;
        default: break;
      }
    }
  }
  Finish(job, {kKindRead, reply.result}, std::move(response));
}

const char* AddressFormat(kxEbOperation operation, bool given) {
  switch (operation) {
    case kxEbOperation::kGetEnv: return "%s/sys/get_env_v2";
    case kxEbOperation::kLogin: return given ? "%s/user/login_v2" : "%s000000/api/user/login_v2";
    case kxEbOperation::kAgreeKpi: return given ? "%s/sys/agree_kpi" : "%s000000/api/sys/agree_kpi";
    case kxEbOperation::kSendKpi: return given ? "%s/sys/kpi" : "%s000000/api/sys/kpi";
    case kxEbOperation::kSendOfflineKpi: return given ? "%s/sys/offlinekpi" : "%s000000/api/sys/offlinekpi";
  }
  return "%s";
}

}  // namespace

kxEbClient::kxEbClient() : state_(std::make_shared<State>()) { AcquireCurl(); }

kxEbClient::~kxEbClient() {
  {
    std::unique_lock<std::mutex> guard(state_->lock);
    state_->CancelAll(guard);
    state_->requests.clear();
  }
  ReleaseCurl();
}

uint64_t kxEbClient::Begin(kxEbOperation operation, const char* baseAddress, const char* titleCode, int32_t value,
                           int32_t flag, zokxVector<kxEbEvent>* events) {
  State& s = *state_;
  auto job = std::make_unique<Job>();
  job->operation = operation;
  job->titleCode = titleCode != nullptr ? titleCode : "";
  job->value = value;
  job->flag = flag;
  if (events != nullptr) job->eventsPayload = PackEvents(*events);
  job->transfer = std::make_shared<Transfer>();

  std::lock_guard<std::mutex> guard(s.lock);
  s.CleanupKeeping(kKeptFinished);
  const uint64_t id = s.requests.empty() ? 1 : s.requests.rbegin()->first + 1;
  Request& request = s.requests[id];
  request.outcome = job->promise.get_future();
  request.transfer = job->transfer;

  const bool given = baseAddress != nullptr && baseAddress[0] != '\0';
  bool addressed = false;
  if (given || (operation != kxEbOperation::kGetEnv && s.hasBase)) {
    const int n = std::snprintf(request.address, sizeof request.address, AddressFormat(operation, given),
                                given ? baseAddress : s.baseAddress.c_str());
    // An address that does not fit its field is no address.
    addressed = n > 0 && static_cast<size_t>(n) < sizeof request.address;
    if (!addressed) request.address[0] = '\0';
  }
  if (!addressed) {
    job->promise.set_value({kKindNoAddress, kKindNoAddress});
    request.finished = 1;
    return id;
  }
  job->state = state_;
  job->id = id;
  job->generation = s.generation;
  job->address = request.address;
  job->timeoutMs = s.timeoutMs;
  job->transferHook = s.transferHook;
  job->transferUser = s.transferUser;
  switch (operation) {
    case kxEbOperation::kAgreeKpi: job->userId = s.userId; break;
    case kxEbOperation::kSendKpi:
    case kxEbOperation::kSendOfflineKpi:
      job->hasUserId = s.hasUserId;
      job->userId = s.userId;
      break;
    default: break;
  }
  ++s.liveWorkers;
  try {
    std::thread([j = std::move(job)]() mutable { RunJob(std::move(*j)); }).detach();
    ++s.workersStarted;
  } catch (const std::system_error& error) {
    // The promise went with the lambda that never ran: the outcome is set
    // on a fresh one.
    --s.liveWorkers;
    std::fprintf(stderr, "telemetry: worker thread: %s; the request fails\n", error.what());
    std::promise<Outcome> failed;
    request.outcome = failed.get_future();
    failed.set_value({kKindNoHandle, 0});
    request.finished = 1;
  }
  return id;
}

uint64_t kxEbClient::GetEnv(int32_t environment, int32_t flag, const char* baseAddress, const char* titleCode) {
  return Begin(kxEbOperation::kGetEnv, baseAddress, titleCode, environment, flag, nullptr);
}

uint64_t kxEbClient::Login(const char* baseAddress, const char* titleCode, int32_t value) {
  return Begin(kxEbOperation::kLogin, baseAddress, titleCode, value, 0, nullptr);
}

uint64_t kxEbClient::AgreeKpi(int32_t agreement, const char* baseAddress, const char* titleCode) {
  return Begin(kxEbOperation::kAgreeKpi, baseAddress, titleCode, agreement, 0, nullptr);
}

uint64_t kxEbClient::SendKpi(zokxVector<kxEbEvent> events, const char* baseAddress, const char* titleCode) {
  return Begin(kxEbOperation::kSendKpi, baseAddress, titleCode, 0, 0, &events);
}

uint64_t kxEbClient::SendOfflineKpi(zokxVector<kxEbEvent> events, const char* baseAddress, const char* titleCode) {
  return Begin(kxEbOperation::kSendOfflineKpi, baseAddress, titleCode, 0, 0, &events);
}

void kxEbClient::Poll() {
  std::lock_guard<std::mutex> guard(state_->lock);
  for (auto& entry : state_->requests) {
    Request& r = entry.second;
    if (!r.outcome.valid() || r.outcome.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
    const Outcome o = r.outcome.get();
    r.kind = o.kind;
    r.detail = o.detail;
    if (o.kind == kKindRead) {
      r.status = o.detail == 0 ? 0 : 1;
      r.code = o.detail;
    } else if (o.kind == kKindNoUser) {
      r.status = 15;
      r.code = -1;
    } else if (o.kind == kKindTransfer && o.detail == CURLE_OPERATION_TIMEDOUT) {
      r.status = 14;
      r.code = o.detail;
    } else {
      r.status = 1;
      r.code = o.detail;
    }
    r.taken = 1;
  }
}

void kxEbClient::Cleanup() {
  std::lock_guard<std::mutex> guard(state_->lock);
  state_->CleanupKeeping(0);
}

void kxEbClient::Reset() {
  std::unique_lock<std::mutex> guard(state_->lock);
  state_->CancelAll(guard);
  state_->requests.clear();
  state_->hasBase = false;
  state_->baseAddress.clear();
  state_->hasUserId = false;
  state_->userId.clear();
}

bool kxEbClient::IsFinished(uint64_t id) const {
  std::lock_guard<std::mutex> guard(state_->lock);
  const Request* r = state_->Find(id);
  return r != nullptr && r->taken != 0;
}

bool kxEbClient::HasError(uint64_t id) const {
  std::lock_guard<std::mutex> guard(state_->lock);
  const Request* r = state_->Find(id);
  return r != nullptr && (r->status != 0 || r->code != 0 || r->kind != 0 || r->detail != 0);
}

int32_t kxEbClient::GetStatus(uint64_t id) const {
  std::lock_guard<std::mutex> guard(state_->lock);
  const Request* r = state_->Find(id);
  return r != nullptr ? r->status : 1;
}

int32_t kxEbClient::GetCode(uint64_t id) const {
  std::lock_guard<std::mutex> guard(state_->lock);
  const Request* r = state_->Find(id);
  return r != nullptr ? r->code : 0;
}

int32_t kxEbClient::GetKind(uint64_t id) const {
  std::lock_guard<std::mutex> guard(state_->lock);
  const Request* r = state_->Find(id);
  return r != nullptr ? r->kind : kKindUnknown;
}

int32_t kxEbClient::GetDetail(uint64_t id) const {
  std::lock_guard<std::mutex> guard(state_->lock);
  const Request* r = state_->Find(id);
  return r != nullptr ? r->detail : 0;
}

int32_t kxEbClient::GetEnvironment() const {
  std::lock_guard<std::mutex> guard(state_->lock);
  return state_->environment;
}

int32_t kxEbClient::GetAgreement() const {
  std::lock_guard<std::mutex> guard(state_->lock);
  return state_->agreement;
}

std::string kxEbClient::GetBaseAddress() const {
  std::lock_guard<std::mutex> guard(state_->lock);
  return state_->baseAddress;
}

std::string kxEbClient::GetUserId() const {
  std::lock_guard<std::mutex> guard(state_->lock);
  return state_->userId;
}

std::string kxEbClient::GetSession() const {
  std::lock_guard<std::mutex> guard(state_->lock);
  return state_->session;
}

std::string kxEbClient::GetDate() const {
  std::lock_guard<std::mutex> guard(state_->lock);
  return state_->date;
}

size_t kxEbClient::GetRequestCount() const {
  std::lock_guard<std::mutex> guard(state_->lock);
  return state_->requests.size();
}

std::string kxEbClient::GetAddress(uint64_t id) const {
  std::lock_guard<std::mutex> guard(state_->lock);
  const Request* r = state_->Find(id);
  return r != nullptr ? r->address : "";
}

uint64_t kxEbClient::GetWorkersStarted() const {
  std::lock_guard<std::mutex> guard(state_->lock);
  return state_->workersStarted;
}

void kxEbClient::WaitWorkers() const {
  std::unique_lock<std::mutex> guard(state_->lock);
  state_->idle.wait(guard, [this] { return state_->liveWorkers == 0; });
}

void kxEbClient::SetTimeoutMs(uint32_t milliseconds) {
  std::lock_guard<std::mutex> guard(state_->lock);
  state_->timeoutMs = milliseconds;
}

void kxEbClient::SetTransferHook(kxEbTransferHook hook, void* user) {
  std::lock_guard<std::mutex> guard(state_->lock);
  state_->transferHook = hook;
  state_->transferUser = user;
}
