/*
 * A loader whose answers are set at construction and which reads no files, so a test can hand it
 * any page name and paths that need not exist.
 */
#pragma once

// Tests only: a rate page loader over fixed answers.

#include <atomic>
#include <optional>
#include <string>

#include "web/VelmoraRate/rate_loaders.h"

class FakeRateLoader : public RateUniversalHTMLLoader {
public:
    FakeRateLoader(std::string type, std::optional<std::string> html, std::optional<std::string> js = std::nullopt,
                   RateHTMLSize size = {400, 200})
        : type_(std::move(type)), html_(std::move(html)), js_(std::move(js)), size_(size) {}

    std::optional<std::string> pathToHTML() const override { return html_; }
    std::optional<std::string> pathToJS() const override {
        // Counted even when there is no path, so a test can tell that a decision stopped before
        // asking for its script.
        ++scriptPathReads;
        return js_;
    }
    RateHTMLSize htmlSize() const override { return size_; }
    std::string typeIdentifier() const override { return type_; }
    void setTypeIdentifier(std::string type) override { type_ = std::move(type); }
    bool isActive() const override { return active; }

    // Starts switched on; a test sets it to false to make a decision stop at this page.
    std::atomic<bool> active{true};
    mutable std::atomic<int> scriptPathReads{0};

private:
    std::string type_;
    std::optional<std::string> html_;
    std::optional<std::string> js_;
    RateHTMLSize size_;
};
