#include "sdk/remote_config/http_get.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#else
#include <curl/curl.h>
#endif

#include <cstring>
#include <memory>
#include <mutex>
#include <new>

#if defined(__EMSCRIPTEN__)
// On the page's thread: fetch the address, refuse a Content-Length over the limit before the
// body comes, stop reading as soon as the body goes over it, give up after the time-out or
// once the caller has left. Then hand over (or free, when the caller is gone). The request
// is a PageFetch of http_get.cpp's browser part, read and written at its fields' offsets.
// clang-format off
EM_JS(void, FetchOnPage, (void* job, int32_t maxBytes, int32_t timeoutMs), {
    const kState = job >> 2;
    const left = () => Atomics.load(HEAP32, kState) == 2;
    const stop = new AbortController();
    const timer = setTimeout(() => stop.abort(), timeoutMs);
    (async () => {
        let status = 0, error = "", tooLarge = 0, chunks = [], size = 0;
        try {
            if (left()) throw new Error("cancelled");
            const answer =
                await fetch(UTF8ToString(job + 220),
                            {signal: stop.signal, cache: "no-store", credentials: "omit"});
            status = answer.status;
            const encoding = answer.headers.get("Content-Encoding");
            const length = Number(answer.headers.get("Content-Length"));
            if (!/^https?:/.test(answer.url)) {
                status = 0;
                error = "redirected to an address that is not http:// or https://";
            } else if ((!encoding || encoding == "identity") && length > maxBytes) {
                tooLarge = 1;
            } else if (answer.body) {
                const reader = answer.body.getReader();
                for (;;) {
                    const part = await reader.read();
                    if (part.done) break;
                    size += part.value.length;
                    if (size > maxBytes) {
                        tooLarge = 1;
                        break;
                    }
                    if (left()) throw new Error("cancelled");
                    chunks.push(part.value);
                }
                if (tooLarge || left()) reader.cancel().catch(() => {});
            }
        } catch (e) {
            status = 0;
            error = left() ? "cancelled"
                    : stop.signal.aborted
                        ? "no answer within " + timeoutMs + " ms"
                        : "the browser could not fetch it (" + (e.message || e) + ")";
        }
        clearTimeout(timer);
        if (left()) {
            _free(job);
            return;
        }
        let body = 0;
        if (!tooLarge && status != 0) {
            body = _malloc(Math.max(1, size));
            let at = body;
            for (const c of chunks) {
                HEAPU8.set(c, at);
                at += c.length;
            }
        }
        HEAP32[kState + 1] = status;
        HEAP32[kState + 2] = tooLarge;
        HEAP32[kState + 3] = body;
        HEAP32[kState + 4] = tooLarge ? 0 : size;
        stringToUTF8(error, job + 20, 200);
        if (Atomics.compareExchange(HEAP32, kState, 0, 1) != 0) {
            _free(body);
            _free(job);
            return;
        }
        Atomics.notify(HEAP32, kState);
    })();
});
// clang-format on
#endif

namespace sdk::remote_config {

bool IsHttpAddress(const std::string& text) {
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

#if defined(__EMSCRIPTEN__)

namespace {

// One request the page's own fetch makes for a service thread. The page's thread fills it in
// and flips `state` from waiting to answered; a caller that gives up (time-out, cancel) flips
// it to left instead. Whichever flip fails finds the other side done with it and frees it.
struct PageFetch {
    std::atomic<int32_t> state;  // waiting 0, answered 1 (by the page), left 2 (by the caller)
    int32_t status;              // the HTTP status, 0 when no answer came
    int32_t tooLarge;            // the body went over the limit (then it is not kept)
    char* body;                  // malloc'ed by the page, `size` bytes
    int32_t size;
    char error[200];  // what went wrong, when no answer came
    char url[1];      // the address, allocated to its length
};
// The page's script reads and writes these fields at these byte offsets.
static_assert(sizeof(std::atomic<int32_t>) == 4 && offsetof(PageFetch, state) == 0 &&
              offsetof(PageFetch, status) == 4 && offsetof(PageFetch, tooLarge) == 8 &&
              offsetof(PageFetch, body) == 12 && offsetof(PageFetch, size) == 16 &&
              offsetof(PageFetch, error) == 20 && offsetof(PageFetch, url) == 220);

constexpr int32_t kWaiting = 0;
constexpr int32_t kLeft = 2;  // 1 is answered, set by the page

void Free(PageFetch* fetch) {
    std::free(fetch->body);
    std::free(fetch);
}

void StartOnPage(PageFetch* fetch, int32_t maxBytes, int32_t timeoutMs) {
    emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VIII, FetchOnPage, fetch, maxBytes,
                                                timeoutMs);
}

}  // namespace

// In the browser the page's own fetch does the transfer, on the page's thread (the only one
// that has the streaming fetch); the service thread waits for it as it would for libcurl.
// The browser follows redirects itself, and they must stay on http(s) addresses.
HttpResult HttpGet(const std::string& url, std::chrono::milliseconds timeout, size_t maxBytes,
                   const std::atomic<bool>* cancel) {
    HttpResult result;
    if (!IsHttpAddress(url)) {
        result.error = "not an http:// or https:// address";
        return result;
    }
    void* room = std::malloc(sizeof(PageFetch) + url.size());
    if (!room) {
        result.error = "no memory for the request";
        return result;
    }
    auto* fetch = new (room) PageFetch{};  // freed with free(): nothing in it needs destroying
    std::memcpy(fetch->url, url.c_str(), url.size() + 1);
    const auto limit = static_cast<int32_t>(std::min<size_t>(maxBytes, INT32_MAX - 1));
    StartOnPage(fetch, limit, static_cast<int32_t>(timeout.count()));
    // A little beyond the page's own time-out, which is the one that answers.
    const auto deadline = std::chrono::steady_clock::now() + timeout + std::chrono::seconds(2);
    while (fetch->state.load() == kWaiting) {
        const bool cancelled = cancel && cancel->load();
        if (cancelled || std::chrono::steady_clock::now() > deadline) {
            int32_t waiting = kWaiting;
            if (fetch->state.compare_exchange_strong(waiting, kLeft)) {
                result.error = cancelled
                                   ? "cancelled"
                                   : "no answer within " + std::to_string(timeout.count()) + " ms";
                return result;  // the page frees it
            }
            break;  // answered meanwhile
        }
        emscripten_futex_wait(static_cast<volatile void*>(&fetch->state), kWaiting, 100);
    }
    std::unique_ptr<PageFetch, decltype(&Free)> answered(fetch, Free);
    if (fetch->tooLarge) {
        result.error = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
    } else if (fetch->status == 0) {
        result.error = fetch->error;
    } else if (fetch->status < 200 || fetch->status > 299) {
        result.error = "the server answered HTTP " + std::to_string(fetch->status);
    } else {
        result.ok = true;
        result.body.assign(fetch->body, static_cast<size_t>(fetch->size));
    }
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
