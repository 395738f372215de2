/*
 * Serves loopback connections one after another on a single background thread. The constructor
 * binds, learns its port and starts the thread; Serve accepts a client, and Handle reads the
 * request head and replies according to the mode. The destructor sets stopping_, which the loops
 * check between short polls, and joins the thread before closing the listener it uses.
 */
#include "tests/support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {
namespace {

// Waits up to 50 ms for `fd` to be readable, so the loops notice stopping_ promptly.
bool Readable(int fd) {
    // A hangup or socket error also makes poll return a positive count, so the accept or recv that
    // follows has to handle failure.
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 50) > 0;
}

void WriteAll(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        // One send may take only part of the text, hence the loop. MSG_NOSIGNAL keeps a client
        // that has already hung up from ending the test process with SIGPIPE.
        const ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

}  // namespace

LocalHttpServer::LocalHttpServer(Mode mode, std::string body, int status)
    : mode_(mode), body_(std::move(body)), status_(status) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) throw std::runtime_error("test server: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // any free port
    socklen_t length = sizeof(address);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 8) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // The destructor does not run when the constructor throws, so the socket is closed here.
        close(listener_);
        throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    // Started last, once the listener and the other members that Serve uses are set.
    thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    stopping_ = true;
    thread_.join();
    close(listener_);
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::Serve() {
    while (!stopping_) {
        if (!Readable(listener_)) continue;
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        Handle(client);
        close(client);
    }
}

void LocalHttpServer::Handle(int client) {
    // Read the request head (enough for a GET).
    std::string request;
    char buffer[1024];
    while (!stopping_ && request.find("\r\n\r\n") == std::string::npos) {
        if (!Readable(client)) continue;
        const ssize_t n = recv(client, buffer, sizeof(buffer), 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<size_t>(n));
    }
    // Counted when the head is complete and before any reply, so a client that has its answer is
    // already included; one that leaves earlier is not.
    ++requests_;
    switch (mode_) {
        case Mode::Answer:
            WriteAll(client, "HTTP/1.1 " + std::to_string(status_) +
                                 " Status\r\nContent-Type: application/json\r\nContent-Length: " +
                                 std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" +
                                 body_);
            break;
        case Mode::Hang:  // holds the connection, says nothing, until the client gives up
            while (!stopping_)
                if (Readable(client) && recv(client, buffer, sizeof(buffer), 0) <= 0) break;
            break;
        case Mode::Garbage: {
            static const char kNotHttp[] = "\x17\x03\x03 not http at all\x00\xff\xfe";
            // The explicit length keeps the zero byte inside the text; subtracting 1 drops just
            // the terminator.
            WriteAll(client, std::string(kNotHttp, sizeof(kNotHttp) - 1));
            break;
        }
    }
}

}  // namespace testing_support
