#pragma once
// The browser build's transfer layer for the remote configuration client: the few easy-interface
// calls that client makes, carried out by the browser's fetch (engine/remote/fetch_transfer_web.cpp).
// Transfers are synchronous, so they may only run on a worker thread, as the client's do.
#include <cstddef>

using CURL = struct FetchTransfer;
using curl_write_callback = size_t (*)(char*, size_t, size_t, void*);

/// Result codes the client tells apart; the rest is reported as a plain failure.
enum CURLcode : int { CURLE_OK = 0, CURLE_FAILED_INIT = 2, CURLE_COULDNT_CONNECT = 7, CURLE_WRITE_ERROR = 23 };
enum CURLoption : int { CURLOPT_URL, CURLOPT_NOSIGNAL, CURLOPT_CONNECTTIMEOUT_MS, CURLOPT_TIMEOUT_MS,
                  CURLOPT_FOLLOWLOCATION, CURLOPT_SSL_VERIFYPEER, CURLOPT_SSL_VERIFYHOST, CURLOPT_WRITEFUNCTION,
                  CURLOPT_WRITEDATA, CURLOPT_HEADERFUNCTION, CURLOPT_HEADERDATA };
enum CURLINFO : int { CURLINFO_RESPONSE_CODE };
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
