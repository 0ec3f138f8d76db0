/*
 * Settles which addresses may be requested, reads the wait from a Retry-After header line, and
 * turns a finished transfer into a body or an error.
 */
#include "engine/remote/http_answer.h"

#include "engine/platform/open_url.h"

namespace rm::remote {

namespace {

bool isFileUrl(const std::string& url) { return startsWithNoCase(url, "file://"); }

}  // namespace

bool allowedAddress(const std::string& url) { return isWebUrl(url) || isFileUrl(url); }

// Another header gives -1, "Retry-After: 120" gives 120, and a date or a blank value gives 60.
int64_t retryAfterSeconds(const std::string& line) {
    if (line.size() <= 12 || !startsWithNoCase(line, "retry-after:")) return -1;
    int64_t seconds = 0;
    bool digits = false;
    for (char c : line.substr(12)) {
        if (c >= '0' && c <= '9') {
            // Further digits are dropped from 10,000,000 up, so the value stays below 100,000,000
            // and cannot overflow.
            if (seconds < 10'000'000) seconds = seconds * 10 + (c - '0');
            digits = true;
        } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            return 60;
        }
    }
    return digits ? seconds : 60;
}

// The first matching case wins, so a cancelled transfer reports that whatever its status. File
// addresses skip the 2xx test, having no HTTP status.
HttpResult judgeAnswer(const HttpGetOptions& options, HttpAnswer answer) {
    HttpResult r;
    r.status = answer.status;
    if (answer.cancelled) {
        r.error = "cancelled";
    } else if (answer.tooBig) {
        r.error = "response larger than " + std::to_string(options.maxResponseBytes) + " bytes";
    } else if (!answer.transferError.empty()) {
        r.error = answer.transferError;
    } else if (answer.status == 429) {
        r.throttled = true;
        r.retryAfterSeconds = answer.retryAfter >= 0 ? answer.retryAfter : 60;
        r.error = "HTTP 429";
    } else if (!isFileUrl(options.url) && (answer.status < 200 || answer.status >= 300)) {
        r.error = "HTTP " + std::to_string(answer.status);
    } else {
        r.ok = true;
        r.body = std::move(answer.body);
    }
    return r;
}

}  // namespace rm::remote
