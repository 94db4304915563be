#include "foundation/vx_loger.h"

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "foundation/string_helpers.h"
#include "platform/dispatch.h"
#include "platform/plist_value.h"

struct VXLoger::State {
    std::string logURL;
    bool includingDate = true;
    double saveDelay = kDefaultSaveDelay;
    Scheduler scheduler;

    std::mutex lock;
    std::vector<std::string> messages;
    bool needSave = false;
};

namespace {

void save(const std::shared_ptr<VXLoger::State>& state) {
    std::optional<std::vector<std::string>> copy;
    {
        std::lock_guard guard(state->lock);
        if (state->needSave) {
            state->needSave = false;
            copy = state->messages;
        }
    }
    const std::string folder = StringExtension::deletingLastPathComponent(state->logURL);
    struct stat st{};
    if (!folder.empty() && ::stat(folder.c_str(), &st) != 0) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
    }
    if (!copy) return;
    std::string text;
    for (size_t i = 0; i < copy->size(); ++i) {
        if (i) text += '\n';
        text += (*copy)[i];
    }
    platform::writeFileAtomically(state->logURL, text, 0644);
}

VXLoger::Scheduler defaultScheduler() {
    return [](double delay, std::function<void()> fn) {
        platform::DispatchQueue::serial("VXLoger_bg").asyncAfter(platform::Seconds(delay), std::move(fn));
    };
}

}  // namespace

VXLoger::VXLoger(std::string logURL, bool includingDate, double saveDelay)
    : VXLoger(std::move(logURL), includingDate, saveDelay, defaultScheduler()) {}

VXLoger::VXLoger(std::string logURL, bool includingDate, double saveDelay, Scheduler scheduler)
    : state_(std::make_shared<State>()) {
    state_->logURL = std::move(logURL);
    state_->includingDate = includingDate;
    state_->saveDelay = saveDelay;
    state_->scheduler = scheduler ? std::move(scheduler) : defaultScheduler();
}

VXLoger::~VXLoger() = default;

const std::string& VXLoger::logURL() const { return state_->logURL; }

bool VXLoger::includingDate() const { return state_->includingDate; }

std::vector<std::string> VXLoger::messages() const {
    std::lock_guard guard(state_->lock);
    return state_->messages;
}

void VXLoger::add(const std::string& message) {
    bool schedule = false;
    {
        std::lock_guard guard(state_->lock);
        if (state_->includingDate) {
            state_->messages.push_back(standardTimeText(std::chrono::system_clock::now()) + ", " + message);
        } else {
            state_->messages.push_back(message);
        }
        schedule = !state_->needSave;
        state_->needSave = true;
    }
    if (schedule) {
        // The pending save holds the lines, so they are written even if the logger goes first.
        std::shared_ptr<State> state = state_;
        state->scheduler(state->saveDelay, [state] { save(state); });
    }
}

void VXLoger::saveMessages() { save(state_); }

std::string VXLoger::standardTimeText(std::chrono::system_clock::time_point t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S +0000", &utc);
    return buffer;
}
