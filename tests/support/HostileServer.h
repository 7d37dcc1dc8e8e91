// Test support: a web server on 127.0.0.1 that answers every connection the way a broken or
// hostile server does: never (the connection held open), with half a body and then gone, with an
// error status, with a redirect to an address that is not http, or with a flood of 10 MiB (its
// length said in advance or not). It counts the connections it accepted.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

class HostileServer {
public:
    enum class Behaviour { Stall, DropMidBody, ServerError, RedirectToFile, Flood, FloodUnannounced };

    static constexpr size_t kFloodBytes = 10 * 1024 * 1024;

    explicit HostileServer(Behaviour behaviour) : behaviour_(behaviour) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 4) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~HostileServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        close(listener_);
    }
    HostileServer(const HostileServer&) = delete;
    HostileServer& operator=(const HostileServer&) = delete;

    bool running() const { return port_ > 0; }
    /// "http://127.0.0.1:PORT": a `version_host` value.
    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int connections() const { return connections_; }

private:
    /// Waits up to 50 ms for fd to become readable; false when the server is stopping.
    bool Readable(int fd) const {
        pollfd p{fd, POLLIN, 0};
        return poll(&p, 1, 50) > 0;
    }
    void Serve() {
        while (!stop_) {
            if (!Readable(listener_)) continue;
            const int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            ++connections_;
            Answer(connection);
            close(connection);
        }
    }
    void Answer(int connection) {
        // The request: read until its blank line (or the client gives up).
        std::string request;
        char buffer[4096];
        while (!stop_ && request.find("\r\n\r\n") == std::string::npos) {
            if (!Readable(connection)) continue;
            const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<size_t>(n));
        }
        switch (behaviour_) {
            case Behaviour::Stall:
                // Holds the connection, silent, until the client leaves or the server stops.
                while (!stop_)
                    if (Readable(connection) && recv(connection, buffer, sizeof buffer, 0) <= 0) return;
                return;
            case Behaviour::DropMidBody:
                Send(connection, "HTTP/1.1 200 OK\r\nContent-Length: 4096\r\n\r\n{\"Version\":\"1.0.3\",\"Introduce\":\"");
                return;
            case Behaviour::ServerError:
                Send(connection, "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\nConnection: close\r\n\r\noops!");
                return;
            case Behaviour::RedirectToFile:
                Send(connection, "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n"
                                 "Connection: close\r\n\r\n");
                return;
            case Behaviour::Flood:
            case Behaviour::FloodUnannounced: {
                Send(connection, behaviour_ == Behaviour::Flood
                                     ? "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kFloodBytes) +
                                           "\r\nConnection: close\r\n\r\n"
                                     : std::string("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"));
                const std::string block(64 * 1024, 'x');
                for (size_t sent = 0; sent < kFloodBytes && !stop_; sent += block.size())
                    if (!Send(connection, block)) return;
                return;
            }
        }
    }
    /// False once the client has gone.
    static bool Send(int connection, const std::string& bytes) {
        return send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    Behaviour behaviour_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};
