/*
 * Passes a report to the installed handler or, without one, prints it to stderr.
 */
#include "web/downloader/html_downloader_assertion.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex g_mutex;
HTMLDownloaderAssertion::Handler g_handler;

}  // namespace

void HTMLDownloaderAssertion::report(const std::string& file, const std::string& description) {
    Handler handler;
    {
        // The handler is copied under the lock and called outside it, so it may itself call report
        // or setHandler without deadlock.
        std::lock_guard lock(g_mutex);
        handler = g_handler;
    }
    if (handler) {
        handler(file, description);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", file.c_str(), description.c_str());
}

void HTMLDownloaderAssertion::setHandler(Handler handler) {
    std::lock_guard lock(g_mutex);
    g_handler = std::move(handler);
}
