#include "sdk/remote_config/http_get.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/fetch.h>
#else
#include <curl/curl.h>
#endif

#include <cstring>
#include <memory>
#include <mutex>

namespace sdk::remote_config {

bool IsHttpAddress(const std::string& text) {
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

#if defined(__EMSCRIPTEN__)

// In the browser the page's own fetch does the transfer. We run on a service thread (a web
// worker), where a synchronous fetch is allowed, so the call blocks as on the desktop. The
// browser follows redirects only to http(s) addresses; the body can only be measured once it
// is in, so an oversized one is refused after arrival.
HttpResult HttpGet(const std::string& url, std::chrono::milliseconds timeout, size_t maxBytes,
                   const std::atomic<bool>* cancel) {
    HttpResult result;
    if (!IsHttpAddress(url)) {
        result.error = "not an http:// or https:// address";
        return result;
    }
    if (cancel && cancel->load()) {
        result.error = "cancelled";
        return result;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    attr.timeoutMSecs = static_cast<unsigned long>(timeout.count());
    std::unique_ptr<emscripten_fetch_t, decltype(&emscripten_fetch_close)> fetch(
        emscripten_fetch(&attr, url.c_str()), emscripten_fetch_close);
    if (!fetch) {
        result.error = "the browser refused the request";
        return result;
    }
    const unsigned short status = fetch->status;
    if (status == 0) {
        result.error = fetch->readyState < 4 || fetch->statusText[0] == 0
                           ? "no answer within " + std::to_string(timeout.count()) +
                                 " ms, or the browser blocked the address"
                           : std::string(fetch->statusText);
        return result;
    }
    if (fetch->numBytes > maxBytes) {
        result.error = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    if (status < 200 || status > 299) {
        result.error = "the server answered HTTP " + std::to_string(status);
        return result;
    }
    result.ok = true;
    result.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    return result;
}

#else

namespace {

struct Transfer {
    std::string body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

size_t Receive(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // aborts the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<const Transfer*>(user);
    return transfer->cancel && transfer->cancel->load() ? 1 : 0;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpResult HttpGet(const std::string& url, std::chrono::milliseconds timeout, size_t maxBytes,
                   const std::atomic<bool>* cancel) {
    HttpResult result;
    if (!IsHttpAddress(url)) {
        result.error = "not an http:// or https:// address";
        return result;
    }
    GlobalInit();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        result.error = "the HTTP client could not start";
        return result;
    }
    Transfer transfer{.maxBytes = maxBytes, .cancel = cancel};
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // time-outs without signals: we run on a thread
    curl_easy_setopt(c, CURLOPT_USERAGENT, "washer/1");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

    const CURLcode code = curl_easy_perform(c);
    if (transfer.tooLarge) {
        result.error = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    if (code != CURLE_OK) {
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
        return result;
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) {
        result.error = "the server answered HTTP " + std::to_string(status);
        return result;
    }
    result.ok = true;
    result.body = std::move(transfer.body);
    return result;
}

#endif

}  // namespace sdk::remote_config
