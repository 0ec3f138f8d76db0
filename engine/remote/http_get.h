#pragma once
// The remote configuration's one network operation: a bounded GET of an http, https or file
// address. This is the transport a platform swaps (libcurl on desktop, fetch in the browser); it
// knows nothing of threads or of what the answer means beyond the HTTP status.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace rm::remote {

/// What one GET may do.
struct HttpGetOptions {
    std::string url;                  ///< http(s):// or file:// in any case; anything else fails
    double connectTimeoutSeconds = 5;
    double totalTimeoutSeconds = 10;
    size_t maxResponseBytes = 64 * 1024;
};

/// How it ended.
struct HttpResult {
    bool ok = false;
    bool throttled = false;           ///< 429
    int64_t retryAfterSeconds = 0;    ///< with throttled: the server's delay (60 when unusable)
    long status = 0;
    std::string body;
    std::string error;
};

/// Whether the GET may use this address (http, https or file, the scheme in any case).
bool allowedAddress(const std::string& url);

/// Any thread: performs one GET. Returns within about 50 ms once `cancel` becomes true.
/// Desktop only (a browser page cannot block).
HttpResult httpGet(const HttpGetOptions& options, const std::atomic<bool>& cancel);

/// A GET that does not block: it calls `finished` once, on the main thread (from the event
/// loop, or at once when the answer is at hand).
using AsyncHttpGet = std::function<void(const HttpGetOptions&, std::function<void(HttpResult)> finished)>;

/// The platform's AsyncHttpGet where a fetch cannot block a worker thread (the browser build,
/// which has no threads); empty where httpGet runs on a worker.
AsyncHttpGet platformAsyncHttpGet();

}  // namespace rm::remote
