#include "engine/remote/remote_config_client.h"

#include <cctype>
#include <chrono>
#include <curl/curl.h>

#include "engine/core/engine.h"

namespace rm::remote {

namespace {

int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

struct Transfer {
    std::string body;
    size_t limit = 0;
    bool tooBig = false;
    int64_t retryAfter = -1;  // -1: no usable Retry-After
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body.size() + n > t->limit) {
        t->tooBig = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

// Only the delta-seconds form of Retry-After; an HTTP date falls back to a minute.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string line(data, n);
    static const std::string name = "retry-after:";
    if (line.size() > name.size()) {
        std::string head = line.substr(0, name.size());
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (head == name) {
            std::string value = line.substr(name.size());
            int64_t seconds = 0;
            bool digits = false;
            for (char c : value) {
                if (c >= '0' && c <= '9') {
                    if (seconds < 10'000'000) seconds = seconds * 10 + (c - '0');
                    digits = true;
                } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
                    digits = false;
                    break;
                }
            }
            t->retryAfter = digits ? seconds : 60;
        }
    }
    return n;
}

// curl reads 0 as "no limit": a tiny timeout must not turn into waiting forever.
long timeoutMs(double seconds) {
    double ms = seconds * 1000;
    if (!(ms >= 1)) return 1;
    return ms > 3'600'000 ? 3'600'000L : static_cast<long>(ms);
}

bool allowedScheme(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 ||
           url.rfind("file://", 0) == 0;
}

}  // namespace

const char* toString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

HttpResult httpGet(const ClientOptions& options) {
    HttpResult r;
    if (!allowedScheme(options.url)) {
        r.error = "unsupported address (only http, https and file)";
        return r;
    }
    static const bool globalInit = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)globalInit;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "cannot start a transfer";
        return r;
    }
    Transfer t;
    t.limit = options.maxResponseBytes;
    curl_easy_setopt(curl, CURLOPT_URL, options.url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs(options.connectTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs(options.totalTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Peers are verified (curl's default); said explicitly so nobody turns it off by accident.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    r.status = status;
    if (t.tooBig) {
        r.error = "response larger than " + std::to_string(options.maxResponseBytes) + " bytes";
        return r;
    }
    if (code != CURLE_OK) {
        r.error = curl_easy_strerror(code);
        return r;
    }
    bool isFile = options.url.rfind("file://", 0) == 0;
    if (status == 429) {
        r.throttled = true;
        r.retryAfterSeconds = t.retryAfter >= 0 ? t.retryAfter : 60;
        r.error = "HTTP 429";
        return r;
    }
    if (!isFile && (status < 200 || status >= 300)) {
        r.error = "HTTP " + std::to_string(status);
        return r;
    }
    r.ok = true;
    r.body = std::move(t.body);
    return r;
}

RemoteConfigClient::RemoteConfigClient(ClientOptions options) : options_(std::move(options)) {}

RemoteConfigClient::~RemoteConfigClient() {
    joinWorker();
    if (engine_) engine_->removeSystem(this);
}

RemoteConfigClient& RemoteConfigClient::install(Engine& engine, ClientOptions options) {
    auto& client = engine.provide<RemoteConfigClient>(
        std::make_unique<RemoteConfigClient>(std::move(options)));
    client.engine_ = &engine;
    engine.addSystem(&client);
    return client;
}

void RemoteConfigClient::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    inbox_.push_back(std::move(fn));
}

bool RemoteConfigClient::workerDone() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return done_ && *done_;
}

void RemoteConfigClient::joinWorker() {
    if (worker_.joinable()) worker_.join();
}

void RemoteConfigClient::checkDependencies(std::function<void(DependencyStatus)> done) {
    // The desktop and web builds have no platform services to repair; the answer still comes
    // through the hand-over, as it would on a phone.
    post([done] { done(DependencyStatus::Available); });
}

void RemoteConfigClient::setDefaults(const std::map<std::string, nlohmann::json>& defaults) {
    for (auto& [k, v] : defaults) defaults_[k] = v;
}

void RemoteConfigClient::fetch(double cacheAgeSeconds, std::function<void(FetchOutcome)> done) {
    int64_t now = nowMs();
    if (fetching()) {
        post([done] { done(FetchOutcome::Canceled); });
        return;
    }
    if (info_.throttledEndTimeMs > now) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Throttled;
        post([done] { done(FetchOutcome::Faulted); });
        return;
    }
    if (cacheAgeSeconds > 0 && info_.fetchTimeMs > 0 &&
        now - info_.fetchTimeMs < static_cast<int64_t>(cacheAgeSeconds * 1000)) {
        info_.lastFetchStatus = LastFetchStatus::Success;
        post([done] { done(FetchOutcome::Completed); });
        return;
    }
    joinWorker();
    ++requests_;
    info_.lastFetchStatus = LastFetchStatus::Pending;
    auto finished = std::make_shared<bool>(false);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = finished;
    }
    ClientOptions opts = options_;
    worker_ = std::thread([this, opts, done, finished] {
        HttpResult http = httpGet(opts);
        std::map<std::string, nlohmann::json> values;
        if (http.ok) {
            try {
                auto j = nlohmann::json::parse(http.body);
                if (!j.is_object()) {
                    http.ok = false;
                    http.error = "response is not a JSON object";
                } else {
                    for (auto it = j.begin(); it != j.end(); ++it) values[it.key()] = it.value();
                }
            } catch (const nlohmann::json::exception& e) {
                http.ok = false;
                http.error = std::string("response is not JSON: ") + e.what();
            }
        }
        int64_t at = nowMs();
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
                info_.throttledEndTimeMs = at + http.retryAfterSeconds * 1000;
            } else {
                info_.lastFetchFailureReason = FetchFailureReason::Error;
            }
            done(FetchOutcome::Faulted);
        });
        *finished = true;
    });
}

bool RemoteConfigClient::activate() {
    if (!hasFetched_) return false;
    active_ = fetched_;
    hasFetched_ = false;
    return true;
}

bool RemoteConfigClient::getBoolean(const std::string& key) const {
    auto read = [](const nlohmann::json& v) { return v.is_boolean() && v.get<bool>(); };
    if (auto it = active_.find(key); it != active_.end()) return read(it->second);
    if (auto it = defaults_.find(key); it != defaults_.end()) return read(it->second);
    return false;
}

FetchInfo RemoteConfigClient::info() const { return info_; }

void RemoteConfigClient::poll() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(inbox_);
    }
    for (auto& fn : batch) fn();
}

}  // namespace rm::remote
