// One HTTP(S) GET with a time-out and a size limit, for the remote configuration. Blocks
// the calling thread (a service thread, never the main thread).
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

namespace sdk::remote_config {

struct HttpResult {
    bool ok = false;
    std::string body;   // the response body when ok
    std::string error;  // what went wrong otherwise
};

// Only http:// and https:// addresses, also after redirects. A body over maxBytes, a status
// other than 2xx, or no answer within `timeout` is an error. Setting `cancel` aborts it.
HttpResult HttpGet(const std::string& url, std::chrono::milliseconds timeout, size_t maxBytes,
                   const std::atomic<bool>* cancel = nullptr);

bool IsHttpAddress(const std::string& text);

}  // namespace sdk::remote_config
