#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 (an ephemeral port) for tests: it answers every request
// with one configured reply, one connection at a time, on a thread of its own.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        bool chunked = false;   ///< send the body in chunks without a Content-Length
        bool withhold = false;  ///< answer only after Release() (never, if it is not called)
        std::string location{}; ///< sent as a Location header (a redirect, with a 3xx status)
    };

    explicit LocalHttpServer(Reply reply) : reply_(std::move(reply)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 8);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        thread_.join();
        close(listener_);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    /// Lets withheld answers go.
    void Release() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
    }
    /// The request lines received so far ("GET /path HTTP/1.1").
    std::vector<std::string> RequestLines() const {
        std::lock_guard lock(mutex_);
        return requestLines_;
    }

    /// A loopback URL on which nothing listens: connections to it are refused.
    static std::string RefusingUrl() {
        int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        close(s);  // bound, never listening, now free: nothing will answer there
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    }

private:
    static sockaddr_in Loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }
    bool Stopping() {
        std::lock_guard lock(mutex_);
        return stopping_;
    }
    void Serve() {
        while (!Stopping()) {
            pollfd p{listener_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            Answer(connection);
            close(connection);
        }
    }
    void Answer(int connection) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos && !Stopping()) {
            pollfd p{connection, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            ssize_t n = recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<size_t>(n));
        }
        {
            std::unique_lock lock(mutex_);
            requestLines_.push_back(request.substr(0, request.find("\r\n")));
            if (reply_.withhold) released_.wait(lock, [&] { return release_ || stopping_; });
            if (stopping_) return;
        }
        std::string head = "HTTP/1.1 " + std::to_string(reply_.status) + " " + Reason(reply_.status) + "\r\nConnection: close\r\n";
        if (!reply_.location.empty()) head += "Location: " + reply_.location + "\r\n";
        std::string out;
        if (reply_.chunked) {
            out = head + "Transfer-Encoding: chunked\r\n\r\n";
            for (size_t at = 0; at < reply_.body.size(); at += 500) {
                std::string piece = reply_.body.substr(at, 500);
                char size[16];
                std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
                out += size + piece + "\r\n";
            }
            out += "0\r\n\r\n";
        } else {
            out = head + "Content-Length: " + std::to_string(reply_.body.size()) + "\r\n\r\n" + reply_.body;
        }
        for (size_t sent = 0; sent < out.size();) {
            ssize_t n = send(connection, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;  // the client hung up (it refused the answer)
            sent += static_cast<size_t>(n);
        }
    }
    static const char* Reason(int status) {
        switch (status) {
            case 200: return "OK";
            case 302: return "Found";
            case 404: return "Not Found";
            case 500: return "Internal Server Error";
            default: return "Status";
        }
    }

    Reply reply_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false, release_ = false;
    std::vector<std::string> requestLines_;
};

}  // namespace testsupport
