#pragma once
// What a GET received, judged the same way by every platform's transport: the address rules, the
// Retry-After header and which answers count as a success.
#include <cstdint>
#include <string>

#include "engine/remote/http_get.h"

namespace rm::remote {

/// The raw outcome of one transfer, before it is judged.
struct HttpAnswer {
    long status = 0;
    std::string body;
    bool tooBig = false;         ///< the body went past maxResponseBytes
    bool cancelled = false;
    int64_t retryAfter = -1;     ///< seconds from a Retry-After header, -1 without one
    std::string transferError;   ///< why the transfer failed, empty when it completed
};

/// The seconds of a "Retry-After:" header line (any case): its delta-seconds, 60 for an HTTP
/// date or anything unreadable; -1 when the line is another header.
int64_t retryAfterSeconds(const std::string& headerLine);

/// The result a GET of `options.url` reports for that answer.
HttpResult judgeAnswer(const HttpGetOptions& options, HttpAnswer answer);

}  // namespace rm::remote
