/*
 * Keeps the remote values in three maps: defaults, fetched and active. fetch starts a GET on a
 * worker thread or through asyncGet; answer parses the response and queues a closure in inbox_,
 * and poll runs it on the main thread, where it fills fetched_ and info_. activate then copies
 * fetched_ over active_, which the reads consult before the defaults. The mutex guards just the
 * inbox and the finished flag, because the rest of the client's state changes on the main thread.
 */
#include "engine/remote/remote_config_client.h"

#include <chrono>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/platform/threads.h"

namespace rm::remote {

namespace {

// Wall-clock time, not a steady clock: the throttling end is saved and compared again after a
// restart.
int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

HttpTransport blockingTransport() {
    if constexpr (kWorkerThreads) return httpGet;
    return {};
}

const char* toString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

RemoteConfigClient::RemoteConfigClient(ClientOptions options) : options_(std::move(options)) {
    info_.throttledEndTimeMs = options_.throttledUntilMs;
}

// The order matters. The cancel flag makes a running GET return soon, dropping alive_ turns late
// async answers into no-ops, and the join keeps the worker from using members that are about to be
// destroyed.
RemoteConfigClient::~RemoteConfigClient() {
    cancel_ = true;
    alive_.reset();
    joinWorker();
    if (engine_) engine_->removeSystem(this);
}

RemoteConfigClient& RemoteConfigClient::install(Engine& engine, ClientOptions options) {
    auto& client = engine.provide<RemoteConfigClient>(
        std::make_unique<RemoteConfigClient>(std::move(options)));
    // Left null for a client built without install, which the destructor then does not unregister.
    client.engine_ = &engine;
    engine.addSystem(&client);
    return client;
}

// Queued closures run at the next poll, so a `done` callback never runs inside the call that was
// given it.
void RemoteConfigClient::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    inbox_.push_back(std::move(fn));
}

// done_ is null before the first request. The flag it points to is written under the same mutex by
// answer.
bool RemoteConfigClient::fetching() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return done_ && !*done_;
}

void RemoteConfigClient::joinWorker() {
    if (worker_.joinable()) worker_.join();
}

void RemoteConfigClient::checkDependencies(std::function<void(DependencyStatus)> done) {
    // The desktop and web builds have no platform services to repair; the answer still comes
    // through the hand-over, as it would on a phone.
    post([done] { done(DependencyStatus::Available); });
}

// Takes top-level members only, with nested values kept as JSON. An array or a bare number parses
// but is still rejected.
std::map<std::string, nlohmann::json> parseRemoteValues(const std::string& body) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(body);
    } catch (const nlohmann::json::exception& e) {
        throw std::invalid_argument(std::string("response is not JSON: ") + e.what());
    }
    if (!j.is_object()) throw std::invalid_argument("response is not a JSON object");
    std::map<std::string, nlohmann::json> values;
    for (auto it = j.begin(); it != j.end(); ++it) values[it.key()] = it.value();
    return values;
}

// Merges: a repeated key takes the new value, and keys missing from `defaults` keep theirs.
void RemoteConfigClient::setDefaults(const std::map<std::string, nlohmann::json>& defaults) {
    for (auto& [k, v] : defaults) defaults_[k] = v;
}

void RemoteConfigClient::fetch(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) {
    int64_t now = nowMs();
    if (fetching()) {
        post([done] { done(FetchOutcome::Canceled); });
        return;
    }
    // Tested before the cache, so a throttled client reports Faulted even when its last fetch is
    // still fresh.
    if (info_.throttledEndTimeMs > now) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Throttled;
        post([done] { done(FetchOutcome::Faulted); });
        return;
    }
    // With a cache age of 3600 and a fetch 600 s old, 600,000 < 3,600,000 ms and no request is
    // made. fetched_ stays as it is, so a following activate returns false if those values are
    // already active.
    if (cacheAgeSeconds > 0 && info_.fetchTimeMs > 0 &&
        now - info_.fetchTimeMs < static_cast<int64_t>(cacheAgeSeconds * 1000)) {
        info_.lastFetchStatus = LastFetchStatus::Success;
        post([done] { done(FetchOutcome::Completed); });
        return;
    }
    // The previous worker has finished its answer but is still joinable, and assigning to a
    // joinable std::thread ends the program.
    joinWorker();
    ++requests_;
    info_.lastFetchStatus = LastFetchStatus::Pending;
    auto finished = std::make_shared<bool>(false);
    {
        // Set before the GET starts, and the lock released again, because asyncGet may answer at
        // once and answer takes this mutex.
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = finished;
    }
    if (options_.asyncGet) {
        // The weak pointer is tested before `this` is used, as the answer can arrive after the
        // client is gone.
        std::weak_ptr<bool> alive = alive_;
        options_.asyncGet(options_, [this, alive, done, finished](HttpResult http) {
            if (!alive.expired()) answer(std::move(http), done, finished);
        });
        return;
    }
    HttpGetOptions opts = options_;
    HttpTransport transport = options_.transport;
    worker_ = std::thread([this, opts, transport, done, finished] { answer(transport(opts, cancel_), done, finished); });
}

// Parses on the calling thread, so a worker's fetch costs the frame loop no parsing. A body that
// does not parse turns a successful GET into a failed one.
void RemoteConfigClient::answer(HttpResult http, std::function<void(FetchOutcome)> done,
                                const std::shared_ptr<bool>& finished) {
    std::map<std::string, nlohmann::json> values;
    if (http.ok) {
        try {
            values = parseRemoteValues(http.body);
        } catch (const std::invalid_argument& e) {
            http.ok = false;
            http.error = e.what();
        }
    }
    int64_t at = nowMs();
    // One lock covers both the queueing and the finished flag: once fetching() turns false, the
    // hand-over is already in the inbox.
    std::lock_guard<std::mutex> lock(mutex_);
    inbox_.push_back([this, http, values = std::move(values), at, done] {
        if (http.ok) {
            fetched_ = values;
            hasFetched_ = true;
            info_.lastFetchStatus = LastFetchStatus::Success;
            info_.fetchTimeMs = at;
            info_.error.clear();
            done(FetchOutcome::Completed);
            return;
        }
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.error = http.error;
        if (http.throttled) {
            info_.lastFetchFailureReason = FetchFailureReason::Throttled;
            // Counted from the arrival time, not from when poll runs: a delay of 120 s ends at
            // `at` + 120,000 ms.
            info_.throttledEndTimeMs = at + http.retryAfterSeconds * 1000;
            if (options_.saveThrottledUntil) options_.saveThrottledUntil(info_.throttledEndTimeMs);
        } else {
            info_.lastFetchFailureReason = FetchFailureReason::Error;
        }
        done(FetchOutcome::Faulted);
    });
    *finished = true;
}

// Replaces the whole active set, so a key absent from the new values falls back to its default.
bool RemoteConfigClient::activate() {
    if (!hasFetched_) return false;
    active_ = fetched_;
    hasFetched_ = false;
    return true;
}

// An active value of another type hides the default: "true" as a string reads false even if the
// default is true.
bool RemoteConfigClient::getBoolean(const std::string& key) const {
    auto read = [](const nlohmann::json& v) { return v.is_boolean() && v.get<bool>(); };
    if (auto it = active_.find(key); it != active_.end()) return read(it->second);
    if (auto it = defaults_.find(key); it != defaults_.end()) return read(it->second);
    return false;
}

// The pointer refers into the client's maps; activate or setDefaults may change or remove what it
// points to.
const nlohmann::json* RemoteConfigClient::value(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return &it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
    return nullptr;
}

FetchInfo RemoteConfigClient::info() const { return info_; }

void RemoteConfigClient::poll() {
    std::vector<std::function<void()>> batch;
    {
        // The swap lets callbacks run without the lock, so they may call fetch or post again. What
        // they queue waits for the next poll.
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(inbox_);
    }
    for (auto& fn : batch) fn();
}

}  // namespace rm::remote
