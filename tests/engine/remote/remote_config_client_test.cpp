// The remote configuration client against real HTTP servers on 127.0.0.1: a good answer becomes
// active only on activate(), and every kind of bad peer ends in a failure that keeps the active
// values, names its reason and never holds up the frame loop.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/remote/remote_config_client.h"
#include "tests/support/engine_fixture.h"

namespace rm::test {
namespace {

using namespace std::chrono_literals;
using remote::FetchFailureReason;
using remote::FetchOutcome;
using remote::LastFetchStatus;
using SteadyClock = std::chrono::steady_clock;

enum class Peer { Good, Refused, Status500, Throttled, Garbage, Array, Hang };
// Retry-After values a throttling server may send; nullptr sends none.
constexpr const char* kRetryAfter[] = {"30", "0", nullptr, "Wed, 21 Oct 2037 07:28:00 GMT"};

// One server per test on a port the OS picks. `peer` decides how /config answers; a hanging
// answer is released when the server goes, so no test leaves a thread behind.
class LocalServer {
public:
    LocalServer() {
        server_.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            switch (peer.load()) {
                case Peer::Good:
                case Peer::Refused:
                    res.set_content(R"({"ShowAdsAndroid": false, "GameEasy": true})",
                                    "application/json");
                    break;
                case Peer::Status500: res.status = 500; break;
                case Peer::Throttled:
                    res.status = 429;
                    if (const char* value = kRetryAfter[retryAfter.load()])
                        res.set_header("Retry-After", value);
                    break;
                case Peer::Garbage: res.set_content("<html>oops", "text/html"); break;
                case Peer::Array: res.set_content("[1, 2, 3]", "application/json"); break;
                case Peer::Hang: {
                    std::unique_lock<std::mutex> lock(mutex_);
                    released_.wait_for(lock, 10s, [this] { return release_; });
                    res.set_content("{}", "application/json");
                    break;
                }
            }
        });
        // The listen loop wakes every 20 ms to see whether stop() closed its socket, instead of
        // sitting in a blocking accept() that only a well-timed shutdown ends; one request per
        // connection and short socket timeouts keep every worker's teardown short.
        server_.set_idle_interval(0, 20'000);
        server_.set_keep_alive_max_count(1);
        server_.set_read_timeout(1, 0);
        server_.set_write_timeout(1, 0);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("no port on 127.0.0.1 for the test server");
        thread_ = std::thread([this] {
            server_.listen_after_bind();
            ended_ = true;
        });
        // A stop before the listen loop runs would be missed and leave it accepting for ever; a
        // loop that ended at once is not waited for.
        while (!server_.is_running() && !ended_) std::this_thread::sleep_for(1ms);
    }
    ~LocalServer() { stop(); }

    void stop() {
        if (!thread_.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

    std::atomic<Peer> peer{Peer::Good};
    std::atomic<int> retryAfter{0};  ///< index into kRetryAfter

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> ended_{false};  ///< the listen loop has returned
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

class RemoteConfigClientTest : public EngineFixture {
protected:
    RemoteConfigClientTest() {
        options_.url = server_.url();
        options_.connectTimeoutSeconds = 1;
        options_.totalTimeoutSeconds = 0.5;
    }

    // Installed on first use, so a test can change the options before.
    remote::RemoteConfigClient& client() {
        if (!client_) {
            client_ = &remote::RemoteConfigClient::install(engine(), options_);
            client_->setDefaults({{"ShowAdsAndroid", true}});
        }
        return *client_;
    }

    struct Answer {
        std::optional<FetchOutcome> outcome;
        std::thread::id thread;
        int frames = 0;
        double wallSeconds = 0;
        double longestFrameSeconds = 0;
    };

    // Steps frames until the fetch answers, with a hard bound on the real clock.
    Answer fetchAndWait() {
        Answer a;
        client().fetch(0, [&a](FetchOutcome o) {
            a.outcome = o;
            a.thread = std::this_thread::get_id();
        });
        auto start = SteadyClock::now();
        while (!a.outcome && SteadyClock::now() - start < 5s) {
            auto before = SteadyClock::now();
            frames(1);
            ++a.frames;
            double took = std::chrono::duration<double>(SteadyClock::now() - before).count();
            a.longestFrameSeconds = std::max(a.longestFrameSeconds, took);
        }
        a.wallSeconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
        return a;
    }

    LocalServer server_;
    remote::ClientOptions options_;
    remote::RemoteConfigClient* client_ = nullptr;
};

TEST_F(RemoteConfigClientTest, GoodAnswerIsHandedOverOnTheMainThreadAndActiveOnlyAfterActivate) {
    Answer a = fetchAndWait();
    ASSERT_EQ(a.outcome, FetchOutcome::Completed);
    EXPECT_EQ(a.thread, std::this_thread::get_id());
    remote::FetchInfo info = client_->info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Success);
    EXPECT_GT(info.fetchTimeMs, 0);

    EXPECT_TRUE(client_->getBoolean("ShowAdsAndroid")) << "fetched values wait for activate()";
    EXPECT_TRUE(client_->activate());
    EXPECT_FALSE(client_->getBoolean("ShowAdsAndroid"));
    EXPECT_TRUE(client_->getBoolean("GameEasy"));
    EXPECT_FALSE(client_->activate()) << "nothing new since the last activation";
}

struct FailureCase {
    const char* name;
    Peer peer;
    FetchFailureReason reason;
};

class RemoteConfigFailure : public RemoteConfigClientTest,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RemoteConfigFailure, KeepsTheActiveValuesAndSaysWhy) {
    const FailureCase& c = GetParam();
    ASSERT_EQ(fetchAndWait().outcome, FetchOutcome::Completed);
    ASSERT_TRUE(client_->activate());
    ASSERT_FALSE(client_->getBoolean("ShowAdsAndroid"));

    if (c.peer == Peer::Refused)
        server_.stop();
    else
        server_.peer = c.peer;
    Answer a = fetchAndWait();

    ASSERT_EQ(a.outcome, FetchOutcome::Faulted);
    EXPECT_EQ(a.thread, std::this_thread::get_id());
    remote::FetchInfo info = client_->info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(info.lastFetchFailureReason, c.reason);
    EXPECT_FALSE(info.error.empty());
    EXPECT_FALSE(client_->activate());
    EXPECT_FALSE(client_->getBoolean("ShowAdsAndroid")) << "the active value stays";
    EXPECT_TRUE(client_->getBoolean("GameEasy"));
}

INSTANTIATE_TEST_SUITE_P(
    Peers, RemoteConfigFailure,
    ::testing::Values(FailureCase{"Refused", Peer::Refused, FetchFailureReason::Error},
                      FailureCase{"Status500", Peer::Status500, FetchFailureReason::Error},
                      FailureCase{"Throttled", Peer::Throttled, FetchFailureReason::Throttled},
                      FailureCase{"Garbage", Peer::Garbage, FetchFailureReason::Error},
                      FailureCase{"Array", Peer::Array, FetchFailureReason::Error},
                      FailureCase{"Hang", Peer::Hang, FetchFailureReason::Error}),
    [](const auto& info) { return std::string(info.param.name); });

struct ThrottleCase {
    const char* name;
    int retryAfter;  // index into kRetryAfter
    int64_t throttledSeconds;
};

class RemoteConfigThrottle : public RemoteConfigClientTest,
                             public ::testing::WithParamInterface<ThrottleCase> {};

// Without a usable number of seconds the client waits a minute; "0" means ask again at once.
TEST_P(RemoteConfigThrottle, LastsForRetryAfterAndFetchesWithinItAskNoServer) {
    const ThrottleCase& c = GetParam();
    server_.peer = Peer::Throttled;
    server_.retryAfter = c.retryAfter;
    auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
    ASSERT_EQ(fetchAndWait().outcome, FetchOutcome::Faulted);
    remote::FetchInfo info = client_->info();
    EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_GE(info.throttledEndTimeMs, before + c.throttledSeconds * 1000);
    EXPECT_LE(info.throttledEndTimeMs, before + c.throttledSeconds * 1000 + 5'000);
    EXPECT_EQ(client_->requestCount(), 1);

    server_.peer = Peer::Good;
    Answer again = fetchAndWait();
    if (c.throttledSeconds > 0) {
        EXPECT_EQ(again.outcome, FetchOutcome::Faulted);
        EXPECT_EQ(client_->info().lastFetchFailureReason, FetchFailureReason::Throttled);
        EXPECT_EQ(client_->requestCount(), 1) << "a throttled client leaves the server alone";
    } else {
        EXPECT_EQ(again.outcome, FetchOutcome::Completed);
        EXPECT_EQ(client_->requestCount(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(RetryAfter, RemoteConfigThrottle,
                         ::testing::Values(ThrottleCase{"Seconds", 0, 30},
                                           ThrottleCase{"Zero", 1, 0},
                                           ThrottleCase{"Absent", 2, 60},
                                           ThrottleCase{"HttpDate", 3, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HangCase {
    const char* name;
    double totalTimeoutSeconds;
    double atLeastSeconds;
};

class RemoteConfigHang : public RemoteConfigClientTest,
                         public ::testing::WithParamInterface<HangCase> {};

// A timeout below a millisecond must still be a timeout, not "wait forever".
TEST_P(RemoteConfigHang, IsCutOffByTheTotalTimeoutWhileFramesGoOn) {
    options_.totalTimeoutSeconds = GetParam().totalTimeoutSeconds;
    server_.peer = Peer::Hang;
    Answer a = fetchAndWait();
    ASSERT_EQ(a.outcome, FetchOutcome::Faulted);
    EXPECT_EQ(client_->info().lastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_GE(a.wallSeconds, GetParam().atLeastSeconds) << "the timeout ended it, not the server";
    EXPECT_LT(a.wallSeconds, 3.0);
    // A timeout below a millisecond may answer within the first frame.
    if (GetParam().atLeastSeconds > 0) {
        EXPECT_GT(a.frames, 1) << "frames kept running while the server hung";
    }
    EXPECT_LT(a.longestFrameSeconds, 0.1) << "no frame waited for the network";
}

INSTANTIATE_TEST_SUITE_P(Timeouts, RemoteConfigHang,
                         ::testing::Values(HangCase{"HalfASecond", 0.5, 0.4},
                                           HangCase{"BelowAMillisecond", 0.0004, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rm::test

namespace rm::test {
namespace {

// Quitting destroys the client: a server that hangs must not keep the process alive.
TEST_F(RemoteConfigClientTest, QuitWhileTheServerHangsEndsWithinASecond) {
    options_.totalTimeoutSeconds = 10;
    server_.peer = Peer::Hang;
    auto client = std::make_unique<remote::RemoteConfigClient>(options_);
    client->fetch(0, [](FetchOutcome) {});
    std::this_thread::sleep_for(200ms);  // the request is with the server now
    ASSERT_TRUE(client->fetching());
    auto before = SteadyClock::now();
    client.reset();
    double took = std::chrono::duration<double>(SteadyClock::now() - before).count();
    EXPECT_LT(took, 1.0);
}

TEST_F(RemoteConfigClientTest, ThrottlingOutlivesARestart) {
    int64_t saved = 0;
    options_.saveThrottledUntil = [&saved](int64_t ms) { saved = ms; };
    server_.peer = Peer::Throttled;
    server_.retryAfter = 0;  // "30"
    ASSERT_EQ(fetchAndWait().outcome, FetchOutcome::Faulted);
    ASSERT_EQ(saved, client_->info().throttledEndTimeMs);
    ASSERT_GT(saved, 0);

    // The next start reads the stored end back and leaves the server alone until then.
    server_.peer = Peer::Good;
    remote::ClientOptions restarted = options_;
    restarted.throttledUntilMs = saved;
    remote::RemoteConfigClient again(restarted);
    std::optional<FetchOutcome> outcome;
    again.fetch(0, [&outcome](FetchOutcome o) { outcome = o; });
    again.poll();
    EXPECT_EQ(outcome, FetchOutcome::Faulted);
    EXPECT_EQ(again.info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(again.requestCount(), 0);
}

// Without threads (the browser build) a fetch is a GET that answers later on the event loop: the
// client waits for it without a worker, hands it over at the next frame, and a client gone by
// the time it answers ignores it.
TEST_F(RemoteConfigClientTest, AnAnswerFromTheEventLoopIsHandedOverAndOutlivedSafely) {
    std::vector<std::function<void(remote::HttpResult)>> pending;
    options_.asyncGet = [&pending](const remote::HttpGetOptions&, std::function<void(remote::HttpResult)> finished) {
        pending.push_back(std::move(finished));
    };
    std::optional<FetchOutcome> outcome;
    client().fetch(0, [&outcome](FetchOutcome o) { outcome = o; });
    frames(2);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_TRUE(client_->fetching());
    EXPECT_FALSE(outcome);

    remote::HttpResult throttled;
    throttled.throttled = true;
    throttled.retryAfterSeconds = 30;
    pending[0](throttled);
    EXPECT_FALSE(client_->fetching());
    frames(1);
    EXPECT_EQ(outcome, FetchOutcome::Faulted);
    EXPECT_EQ(client_->info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_GT(client_->info().throttledEndTimeMs, 0);

    auto gone = std::make_unique<remote::RemoteConfigClient>(options_);
    bool called = false;
    gone->fetch(0, [&called](FetchOutcome) { called = true; });
    ASSERT_EQ(pending.size(), 2u);
    gone.reset();
    remote::HttpResult good;
    good.ok = true;
    good.body = "{}";
    pending[1](good);
    EXPECT_FALSE(called);
}

TEST_F(RemoteConfigClientTest, AddressSchemesAreMatchedWithoutRegardToCase) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {{"HTTP://example.com/c", true}, {"Https://example.com/c", true}, {"FILE:///tmp/c.json", true},
                 {"ftp://example.com/c", false}, {"javascript:alert(1)", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(remote::allowedAddress(c.url), c.allowed) << c.url;

    std::string url = server_.url();
    options_.url = "HTTP" + url.substr(4);
    EXPECT_EQ(fetchAndWait().outcome, FetchOutcome::Completed) << options_.url;
}

}  // namespace
}  // namespace rm::test
