#pragma once

// A cpp-httplib server on 127.0.0.1 whose loop runs on a thread of its own. Register the
// handlers on server(), then start(); going away stops it.

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return server_; }
    // Returns once the loop runs: a stop() before that would be lost, and the loop would never end.
    void start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    int port() const { return port_; }
    std::string collectEndpoint() const { return "http://127.0.0.1:" + std::to_string(port_) + "/mp/collect"; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};
