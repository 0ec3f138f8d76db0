// The browser's GET for the remote configuration: an asynchronous fetch answered on the page's
// event loop (the single-threaded build has no worker to block). file:// addresses read the
// page's packaged file system, as curl reads the local one.
#include <emscripten/fetch.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/platform/open_url.h"
#include "engine/remote/http_answer.h"

namespace rm::remote {

namespace {

struct PendingGet {
    HttpGetOptions options;
    std::function<void(HttpResult)> finished;
};

HttpAnswer readLocalFile(const HttpGetOptions& options) {
    HttpAnswer answer;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(options.url.substr(7).c_str(), "rb"), &std::fclose);
    if (!file) {
        answer.transferError = "Could not connect to server";
        return answer;
    }
    char buffer[16384];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        if (answer.body.size() + n > options.maxResponseBytes) {
            answer.tooBig = true;
            break;
        }
        answer.body.append(buffer, n);
    }
    return answer;
}

// The Retry-After of the response headers, -1 without one.
int64_t retryAfterOf(emscripten_fetch_t* fetch) {
    size_t length = emscripten_fetch_get_response_headers_length(fetch);
    std::string headers(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size());
    headers.resize(length);
    int64_t seconds = -1;
    for (size_t start = 0; start < headers.size();) {
        size_t end = headers.find('\n', start);
        end = end == std::string::npos ? headers.size() : end + 1;
        int64_t found = retryAfterSeconds(headers.substr(start, end - start));
        if (found >= 0) seconds = found;
        start = end;
    }
    return seconds;
}

void answered(emscripten_fetch_t* fetch) {
    std::unique_ptr<PendingGet> pending(static_cast<PendingGet*>(fetch->userData));
    HttpAnswer answer;
    answer.status = fetch->status;
    if (fetch->status == 0) {
        answer.transferError = "Could not connect to server";  // refused, offline, timed out or blocked
    } else {
        answer.retryAfter = retryAfterOf(fetch);
        if (static_cast<size_t>(fetch->numBytes) > pending->options.maxResponseBytes)
            answer.tooBig = true;
        else
            answer.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    emscripten_fetch_close(fetch);
    pending->finished(judgeAnswer(pending->options, std::move(answer)));
}

void asyncGet(const HttpGetOptions& options, std::function<void(HttpResult)> finished) {
    if (!allowedAddress(options.url)) {
        HttpAnswer refused;
        refused.transferError = "unsupported address (only http, https and file)";
        finished(judgeAnswer(options, std::move(refused)));
        return;
    }
    if (startsWithNoCase(options.url, "file://")) {
        finished(judgeAnswer(options, readLocalFile(options)));
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // fetch has one limit for the whole exchange; the total one bounds connecting too.
    double seconds = options.totalTimeoutSeconds > 0 ? options.totalTimeoutSeconds : options.connectTimeoutSeconds;
    attr.timeoutMSecs = static_cast<unsigned long>(seconds * 1000 >= 1 ? seconds * 1000 : 1);
    attr.onsuccess = answered;
    attr.onerror = answered;
    attr.userData = new PendingGet{options, std::move(finished)};
    emscripten_fetch(&attr, options.url.c_str());
}

}  // namespace

AsyncHttpGet platformAsyncHttpGet() { return asyncGet; }

}  // namespace rm::remote
