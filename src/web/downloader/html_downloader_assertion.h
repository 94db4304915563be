#pragma once

// Programming errors of a downloader's owner (a configuration that does not validate, a check
// forced out of turn) are reported here and nowhere else. By default one line goes to stderr and
// the program goes on; tests install a handler that records the reports.

#include <functional>
#include <string>

class HTMLDownloaderAssertion {
public:
    using Handler = std::function<void(const std::string& file, const std::string& description)>;

    static void report(const std::string& file, const std::string& description);
    // Replaces the handler for the whole process; an empty one brings back the stderr line.
    static void setHandler(Handler handler);
};
