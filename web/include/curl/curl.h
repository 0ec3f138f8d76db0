#pragma once
// The browser build's transfer layer for the remote configuration client: the few easy- and
// multi-interface calls its GET makes, carried out by the browser's fetch
// (engine/remote/fetch_transfer_web.cpp). A transfer runs to its end inside the first
// curl_multi_perform, so it may only run on a worker thread, as the client's do, and a cancel
// is seen only once it has ended (fetch's own timeout bounds that).
#include <cstddef>

using CURL = struct FetchTransfer;
using CURLM = struct FetchMulti;
using curl_write_callback = size_t (*)(char*, size_t, size_t, void*);

/// Result codes the client tells apart; the rest is reported as a plain failure.
enum CURLcode : int { CURLE_OK = 0, CURLE_FAILED_INIT = 2, CURLE_COULDNT_CONNECT = 7, CURLE_WRITE_ERROR = 23 };
enum CURLoption : int { CURLOPT_URL, CURLOPT_NOSIGNAL, CURLOPT_CONNECTTIMEOUT_MS, CURLOPT_TIMEOUT_MS,
                  CURLOPT_FOLLOWLOCATION, CURLOPT_SSL_VERIFYPEER, CURLOPT_SSL_VERIFYHOST, CURLOPT_WRITEFUNCTION,
                  CURLOPT_WRITEDATA, CURLOPT_HEADERFUNCTION, CURLOPT_HEADERDATA };
enum CURLINFO : int { CURLINFO_RESPONSE_CODE };
enum CURLMcode : int { CURLM_OK = 0, CURLM_BAD_HANDLE = 1 };
enum CURLMSG : int { CURLMSG_NONE, CURLMSG_DONE };
/// A finished transfer, as curl_multi_info_read reports it.
struct CURLMsg {
    CURLMSG msg;
    CURL* easy_handle;
    union {
        void* whatever;
        CURLcode result;
    } data;
};
struct curl_waitfd;
constexpr long CURL_GLOBAL_DEFAULT = 3;

/// Nothing to set up in the browser; always CURLE_OK.
CURLcode curl_global_init(long flags);
/// A fresh transfer, or nullptr when out of memory.
CURL* curl_easy_init();
/// Frees a transfer made by curl_easy_init.
void curl_easy_cleanup(CURL* curl);
/// Sets one option (a string for the URL, a long for flags and times, a callback or its data).
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...);
/// Runs the transfer to its end, feeding headers and body to the callbacks.
CURLcode curl_easy_perform(CURL* curl);
/// The HTTP status of the finished transfer (0 when none came).
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...);
/// A short English text for a result code.
const char* curl_easy_strerror(CURLcode code);

/// A group of one transfer.
CURLM* curl_multi_init();
/// Frees the group (not its transfer).
CURLMcode curl_multi_cleanup(CURLM* multi);
/// Puts the transfer in the group.
CURLMcode curl_multi_add_handle(CURLM* multi, CURL* curl);
/// Takes the transfer out of the group.
CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* curl);
/// Runs the transfer to its end; `running` becomes 0.
CURLMcode curl_multi_perform(CURLM* multi, int* running);
/// Nothing to wait for once a transfer has ended; returns at once.
CURLMcode curl_multi_poll(CURLM* multi, curl_waitfd* extra, unsigned count, int timeoutMs, int* ready);
/// The finished transfer's result once, then nullptr.
CURLMsg* curl_multi_info_read(CURLM* multi, int* left);
