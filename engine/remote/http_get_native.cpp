/*
 * Runs one blocking GET through libcurl and passes the raw outcome to judgeAnswer. httpGet turns
 * down an unsupported address before touching curl, then sets up an easy handle whose callbacks
 * gather the body and the Retry-After delay in a Transfer on its own stack. perform drives that
 * handle in short steps, so the cancel flag is seen even while the network is silent.
 */
#include "engine/remote/http_get.h"

#include <curl/curl.h>

#include "engine/remote/http_answer.h"

namespace rm::remote {

namespace {

struct Transfer {
    HttpAnswer answer;
    size_t limit = 0;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Checked before appending, so the body never outgrows the limit: with 65536 allowed, exactly
    // 65536 bytes pass and one more sets tooBig.
    if (t->answer.body.size() + n > t->limit) {
        t->answer.tooBig = true;
        return 0;  // aborts the transfer
    }
    t->answer.body.append(data, n);
    return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // The bytes are not null-terminated, hence the explicit length. Other headers give -1 and
    // leave an earlier delay in place.
    int64_t retryAfter = retryAfterSeconds(std::string(data, n));
    if (retryAfter >= 0) t->answer.retryAfter = retryAfter;
    return n;
}

// curl reads 0 as "no limit": a tiny timeout must not turn into waiting forever.
long timeoutMs(double seconds) {
    double ms = seconds * 1000;
    // The negated test also catches NaN, besides zero and negatives. 5 s gives 5000; two hours are
    // capped at 3,600,000.
    if (!(ms >= 1)) return 1;
    return ms > 3'600'000 ? 3'600'000L : static_cast<long>(ms);
}

// Runs the transfer on a multi handle so that a cancel is seen between short polls.
CURLcode perform(CURL* curl, const std::atomic<bool>& cancel, bool& cancelled) {
    CURLM* multi = curl_multi_init();
    if (!multi) return CURLE_FAILED_INIT;
    curl_multi_add_handle(multi, curl);
    CURLcode result = CURLE_OK;
    int running = 1;
    while (running) {
        if (cancel.load()) {
            cancelled = true;
            break;
        }
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        // Wakes early on network activity; the 50 ms bound is what limits how late a cancel is
        // noticed.
        if (running) curl_multi_poll(multi, nullptr, 0, 50, nullptr);
    }
    int left = 0;
    // A failed transfer shows up in this message, not in curl_multi_perform's return value. A
    // cancelled one leaves CURLE_OK here, so `cancelled` has to tell it apart.
    while (CURLMsg* msg = curl_multi_info_read(multi, &left))
        if (msg->msg == CURLMSG_DONE) result = msg->data.result;
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    return result;
}

}  // namespace

HttpResult httpGet(const HttpGetOptions& options, const std::atomic<bool>& cancel) {
    HttpResult r;
    if (!allowedAddress(options.url)) {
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
    // A redirect is not followed: its 3xx status is the answer, and allowedAddress has checked the
    // only address contacted.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Peers are verified (curl's default); said explicitly so nobody turns it off by accident.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    CURLcode code = perform(curl, cancel, t.answer.cancelled);
    // Must come before the cleanup, which frees the handle the status is read from.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &t.answer.status);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK) t.answer.transferError = curl_easy_strerror(code);
    return judgeAnswer(options, std::move(t.answer));
}

AsyncHttpGet platformAsyncHttpGet() { return {}; }

}  // namespace rm::remote
