#pragma once
// Remote configuration: defaults, a fetch of a JSON object over HTTP(S) (or file:// for the
// shipped defaults), activation, typed reads and the last fetch's status. A fetch runs on a worker
// thread (or, in a build without threads, as a GET answered on the event loop) with connect and
// total timeouts; its answer is handed to the main thread by the frame loop (afterInput), so
// callers never see a thread and a dead server costs no frame.
// A 429 answer with Retry-After is "throttled"; any failure leaves the active values untouched.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/system.h"
#include "engine/remote/http_get.h"

namespace rm {

class Engine;

namespace remote {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
/// How a fetch call ended, as its completion reports it.
enum class FetchOutcome { Completed, Faulted, Canceled };
/// Answer of the readiness check of the online services.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableOther };
/// The status as log lines show it.
const char* toString(DependencyStatus status);

/// What the last fetch did. Times are milliseconds since the Unix epoch, 0 when never.
struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    int64_t fetchTimeMs = 0;
    int64_t throttledEndTimeMs = 0;
    std::string error;  ///< why the last fetch failed, for the log
};

/// The GET a fetch runs on its worker: httpGet on desktop; another platform swaps it.
using HttpTransport = std::function<HttpResult(const HttpGetOptions&, const std::atomic<bool>& cancel)>;
/// httpGet where the build has worker threads, else empty.
HttpTransport blockingTransport();

struct ClientOptions : HttpGetOptions {
    HttpTransport transport = blockingTransport();
    /// When set, fetches use it instead of `transport`, with no worker thread (the browser's).
    AsyncHttpGet asyncGet = platformAsyncHttpGet();
    /// A server's throttling that outlives the process: its end (ms since the epoch, 0 none) is
    /// read at start and `saveThrottledUntil` is called whenever it changes.
    int64_t throttledUntilMs = 0;
    std::function<void(int64_t)> saveThrottledUntil;
};

class RemoteConfigClient final : public System {
public:
    explicit RemoteConfigClient(ClientOptions options);
    /// Cancels a running fetch and waits for its worker (well under a second, whatever the
    /// network does); its answer is dropped.
    ~RemoteConfigClient() override;

    /// Main thread, start-up: provides the client as a service and hooks its hand-over.
    static RemoteConfigClient& install(Engine& engine, ClientOptions options);

    /// Main thread: answers `done` on the main thread, at the next hand-over.
    void checkDependencies(std::function<void(DependencyStatus)> done);
    /// Main thread: values used for keys the active set lacks.
    void setDefaults(const std::map<std::string, nlohmann::json>& defaults);
    /// Main thread: fetches unless the cached fetch is younger than `cacheAgeSeconds` (0 = always)
    /// or the server's throttling is still on; `done` runs on the main thread.
    void fetch(double cacheAgeSeconds, std::function<void(FetchOutcome)> done);
    /// Main thread: makes the last fetched values active; false when there was nothing new.
    bool activate();
    /// Main thread: the active value, else the default, else false; non-booleans read false.
    bool getBoolean(const std::string& key) const;
    /// Main thread: the active value, else the default, else nullptr (callers check its type).
    const nlohmann::json* value(const std::string& key) const;
    /// Main thread: the last fetch's status, reason and times.
    FetchInfo info() const;
    /// Main thread: runs the answers that have arrived (the frame loop calls it; tests may too).
    void poll();
    /// Main thread: true while a fetch runs.
    bool fetching() const;
    /// Main thread: number of network requests made (tests check throttling and the cache).
    int requestCount() const { return requests_; }

    void afterInput(Engine&) override { poll(); }

private:
    struct Result;
    void post(std::function<void()> fn);
    /// Any thread: queues the hand-over of a finished GET and marks the fetch finished.
    void answer(HttpResult http, std::function<void(FetchOutcome)> done, const std::shared_ptr<bool>& finished);
    void joinWorker();

    ClientOptions options_;
    std::map<std::string, nlohmann::json> defaults_, active_;
    std::map<std::string, nlohmann::json> fetched_;
    bool hasFetched_ = false;
    FetchInfo info_;
    int requests_ = 0;
    Engine* engine_ = nullptr;

    mutable std::mutex mutex_;
    std::vector<std::function<void()>> inbox_;
    std::shared_ptr<bool> done_;  // guarded by mutex_: the worker has finished
    std::atomic<bool> cancel_{false};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // late async answers check it
    std::thread worker_;
};

/// Any thread: the parameters of a response body (a JSON object); throws std::invalid_argument saying why not.
std::map<std::string, nlohmann::json> parseRemoteValues(const std::string& body);

}  // namespace remote
}  // namespace rm
