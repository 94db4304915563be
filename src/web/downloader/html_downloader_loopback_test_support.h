#pragma once

// A cpp-httplib server on 127.0.0.1 for the manifests and packages of a test (an unknown path
// answers 404), and a rate page's manifest and package.

#include "foundation/hostile_zip_test_support.h"

#include <QUrl>

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace downloader_testing {

class LoopbackPages {
public:
    LoopbackPages() {
        server_.Get(".*", [this](const httplib::Request& q, httplib::Response& r) {
            std::lock_guard lock(mutex_);
            const auto it = routes_.find(q.path);
            if (it == routes_.end()) {
                r.status = 404;
                return;
            }
            r.set_content(it->second, "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop() before the loop runs would be lost, and the loop would never end.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackPages() {
        server_.stop();
        thread_.join();
    }
    LoopbackPages(const LoopbackPages&) = delete;
    LoopbackPages& operator=(const LoopbackPages&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    QUrl url(const std::string& path) const { return QUrl(QString::fromStdString(base() + path)); }
    void serve(const std::string& path, std::string body) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(body);
    }

    // At manifestPath a rate manifest of that version (and the extra elements below "rate")
    // announcing a package at manifestPath + ".zip" that holds "rate.html" and "rate.cer".
    void serveRatePage(const std::string& manifestPath, int version, const std::string& extra = "") {
        const auto zip = zip_testing::zipOf({{"rate.html", zip_testing::bytesOf("<p>rate</p>")},
                                             {"rate.cer", zip_testing::bytesOf("packed")}});
        serve(manifestPath + ".zip", std::string(zip.begin(), zip.end()));
        serve(manifestPath, "<?xml version=\"1.0\"?><manifest><rate><version>" + std::to_string(version) +
                                "</version><majorVersion>1</majorVersion><url>" + base() + manifestPath +
                                ".zip</url>" + extra + "</rate></manifest>");
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, std::string> routes_;
};

}  // namespace downloader_testing
