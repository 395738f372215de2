// A small HTTP server on 127.0.0.1 for tests, on a thread of its own: it answers every
// request with a fixed response, or holds the connection open without answering, or
// writes bytes that are not HTTP.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace testing_support {

class LocalHttpServer {
  public:
    enum class Mode { Answer, Hang, Garbage };

    // Starts listening on a free port at once.
    explicit LocalHttpServer(Mode mode, std::string body = "", int status = 200);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // "http://127.0.0.1:PORT" + path.
    std::string Url(const std::string& path = "/config.json") const;
    int Requests() const { return requests_; }

  private:
    void Serve();
    void Handle(int client);

    Mode mode_;
    std::string body_;
    int status_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace testing_support
