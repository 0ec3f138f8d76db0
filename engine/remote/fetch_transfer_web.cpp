// The browser's transfer layer behind the remote configuration client: the easy- and
// multi-interface calls of web/include/curl/curl.h carried out with a synchronous fetch on the
// calling worker thread.
// file:// addresses read the page's packaged file system, as curl reads the local one.
#include <curl/curl.h>
#include <emscripten/fetch.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>

// Each setopt call fills these fields and curl_easy_perform reads them. The status stays readable
// through curl_easy_getinfo until the next perform clears it. The data pointers are borrowed, so
// what they point to must outlive the perform.
struct FetchTransfer {
    std::string url;
    long connectTimeoutMs = 0;
    long totalTimeoutMs = 0;
    curl_write_callback onBody = nullptr;
    void* bodyData = nullptr;
    curl_write_callback onHeader = nullptr;
    void* headerData = nullptr;
    long status = 0;
};

struct FetchMulti {
    // Not owned: curl_multi_cleanup frees only the multi handle, so the easy handle needs its own
    // cleanup. There is one slot, and adding a second handle replaces the first.
    CURL* transfer = nullptr;
    CURLMsg message{};
    // True while there is no unread result, so curl_multi_info_read returns null until a perform
    // has filled the message.
    bool reported = true;
};

namespace {

// Hands a block to a write callback; false when the callback refused it (it aborts the transfer).
bool deliver(curl_write_callback callback, void* data, const char* bytes, size_t size) {
    // With no callback the bytes are dropped and the transfer carries on.
    if (!callback || size == 0) return true;
    return callback(const_cast<char*>(bytes), 1, size, data) == size;
}

CURLcode readLocalFile(FetchTransfer& t) {
    std::string path = t.url.substr(7);
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return CURLE_COULDNT_CONNECT;
    char buffer[16384];
    size_t n = 0;
    // An empty file skips the loop and succeeds without the callback being called.
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        if (!deliver(t.onBody, t.bodyData, buffer, n)) return CURLE_WRITE_ERROR;
    return CURLE_OK;
}

// Feeds the response headers one line at a time, as curl does.
bool deliverHeaders(FetchTransfer& t, emscripten_fetch_t* fetch) {
    size_t length = emscripten_fetch_get_response_headers_length(fetch);
    // The extra byte is for the terminator that the call below writes; the resize then drops it.
    std::string headers(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size());
    headers.resize(length);
    size_t start = 0;
    while (start < headers.size()) {
        size_t end = headers.find('\n', start);
        // Each line keeps its newline, and a last line without one runs to the end. "a: 1\r\nb:
        // 2\r\n" is delivered as bytes 0 to 5, then 6 to 11.
        end = end == std::string::npos ? headers.size() : end + 1;
        if (!deliver(t.onHeader, t.headerData, headers.data() + start, end - start)) return false;
        start = end;
    }
    return true;
}

}  // namespace

CURLcode curl_global_init(long) { return CURLE_OK; }

// Null when memory runs out, which callers test for as with curl.
CURL* curl_easy_init() { return new (std::nothrow) FetchTransfer; }

void curl_easy_cleanup(CURL* curl) { delete curl; }

// The type read for each option must match what the caller passed, so timeouts have to be given as
// long. The address is copied, while callbacks and data pointers are kept as given. Options not
// listed are ignored and still answer CURLE_OK.
CURLcode curl_easy_setopt(CURL* t, CURLoption option, ...) {
    va_list args;
    va_start(args, option);
    switch (option) {
        case CURLOPT_URL: t->url = va_arg(args, const char*); break;
        case CURLOPT_CONNECTTIMEOUT_MS: t->connectTimeoutMs = va_arg(args, long); break;
        case CURLOPT_TIMEOUT_MS: t->totalTimeoutMs = va_arg(args, long); break;
        case CURLOPT_WRITEFUNCTION: t->onBody = va_arg(args, curl_write_callback); break;
        case CURLOPT_WRITEDATA: t->bodyData = va_arg(args, void*); break;
        case CURLOPT_HEADERFUNCTION: t->onHeader = va_arg(args, curl_write_callback); break;
        case CURLOPT_HEADERDATA: t->headerData = va_arg(args, void*); break;
        // The browser never raises signals, always verifies peers and follows redirects itself.
        case CURLOPT_NOSIGNAL:
        case CURLOPT_FOLLOWLOCATION:
        case CURLOPT_SSL_VERIFYPEER:
        case CURLOPT_SSL_VERIFYHOST: break;
    }
    va_end(args);
    return CURLE_OK;
}

CURLcode curl_easy_perform(CURL* t) {
    // Cleared first so that a reused handle cannot report the status of its previous transfer.
    t->status = 0;
    if (t->url.rfind("file://", 0) == 0) return readLocalFile(*t);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "GET");
    // Synchronous means the result fields are filled when emscripten_fetch returns; loading to
    // memory is what makes the body available in fetch->data.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    // fetch has one limit for the whole exchange; the total one bounds connecting too.
    attr.timeoutMSecs = static_cast<unsigned long>(t->totalTimeoutMs > 0 ? t->totalTimeoutMs : t->connectTimeoutMs);
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, t->url.c_str());
    if (!fetch) return CURLE_FAILED_INIT;
    // Closes the fetch on every return below. The body belongs to the fetch, so it has to be
    // delivered before this goes out of scope.
    std::unique_ptr<emscripten_fetch_t, EMSCRIPTEN_RESULT (*)(emscripten_fetch_t*)> owner(fetch, &emscripten_fetch_close);
    // Stored before the checks below, so the caller can read the status even when a callback
    // aborts the delivery.
    t->status = fetch->status;
    if (fetch->status == 0) return CURLE_COULDNT_CONNECT;  // refused, offline, timed out or blocked
    if (!deliverHeaders(*t, fetch)) return CURLE_WRITE_ERROR;
    if (!deliver(t->onBody, t->bodyData, fetch->data, static_cast<size_t>(fetch->numBytes))) return CURLE_WRITE_ERROR;
    // An HTTP error such as 404 also ends here: only the status tells it from a success.
    return CURLE_OK;
}

CURLcode curl_easy_getinfo(CURL* t, CURLINFO info, ...) {
    va_list args;
    va_start(args, info);
    if (info == CURLINFO_RESPONSE_CODE) *va_arg(args, long*) = t->status;
    va_end(args);
    return CURLE_OK;
}

const char* curl_easy_strerror(CURLcode code) {
    switch (code) {
        case CURLE_OK: return "No error";
        case CURLE_FAILED_INIT: return "Failed initialization";
        case CURLE_COULDNT_CONNECT: return "Could not connect to server";
        case CURLE_WRITE_ERROR: return "Failed writing received data";
    }
    return "Transfer failed";
}

CURLM* curl_multi_init() { return new (std::nothrow) FetchMulti; }

// An attached easy handle is left alone; a null multi handle is accepted.
CURLMcode curl_multi_cleanup(CURLM* multi) {
    delete multi;
    return CURLM_OK;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* curl) {
    if (!multi || !curl) return CURLM_BAD_HANDLE;
    multi->transfer = curl;
    return CURLM_OK;
}

// The second argument is ignored, as there is only one slot to clear.
CURLMcode curl_multi_remove_handle(CURLM* multi, CURL*) {
    if (!multi) return CURLM_BAD_HANDLE;
    multi->transfer = nullptr;
    return CURLM_OK;
}

// Runs the whole transfer inside this call, so running is 0 on return and the caller's loop needs
// no second pass. The handle stays attached, and another call would send the request again.
CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    if (!multi) return CURLM_BAD_HANDLE;
    *running = 0;
    if (!multi->transfer) return CURLM_OK;
    multi->message.msg = CURLMSG_DONE;
    multi->message.easy_handle = multi->transfer;
    // The transfer's own failure goes into the message; the return value speaks only for the multi
    // handle.
    multi->message.data.result = curl_easy_perform(multi->transfer);
    multi->reported = false;
    return CURLM_OK;
}

// Nothing is ever in progress between calls, so this returns at once and ignores the timeout.
CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd*, unsigned, int, int* ready) {
    if (ready) *ready = 0;
    return multi ? CURLM_OK : CURLM_BAD_HANDLE;
}

// Hands out each result once. The pointer leads into the multi handle: the next perform overwrites
// it and cleanup frees it.
CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
    *left = 0;
    if (!multi || multi->reported) return nullptr;
    multi->reported = true;
    return &multi->message;
}
