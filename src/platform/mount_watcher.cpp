/*
 * Posts a notification for each volume that appears in or disappears from the mount table. A
 * thread waits in poll for the table to change and then only posts a check to the main run loop;
 * the check reads the table again and compares it with the last known list. That list has no lock,
 * while the two counters shared with the thread are atomic.
 */
#include "platform/mount_watcher.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/run_loop.h"

namespace platform {

// Never deleted, so references to it stay valid while the process exits.
NotificationCenter& workspaceNotificationCenter() {
    static auto* center = new NotificationCenter;
    return *center;
}

namespace {
// The mount id takes part in the comparison: if /media/a goes from id 40 to id 52 between two
// checks, that is one unmount and one mount.
struct KnownVolume {
    std::string mountPoint;
    int mountId = 0;
    bool operator==(const KnownVolume&) const = default;
};
}  // namespace

struct MountWatcher::State : std::enable_shared_from_this<MountWatcher::State> {
    State(VolumeSources sources, NotificationCenter& center) : sources(std::move(sources)), center(center) {}

    // The table's volumes; none when the table cannot be read.
    std::optional<std::vector<KnownVolume>> read() const {
        MountedVolumes table(sources);
        if (table.allMounts().empty()) return std::nullopt;
        std::vector<KnownVolume> volumes;
        for (const MountEntry& entry : table.volumeMounts()) volumes.push_back({entry.mountPoint, entry.mountId});
        return volumes;
    }

    void check() {
        // Cleared before the table is read, so a change during the read posts another check and is
        // not lost.
        changePending = false;
        std::optional<std::vector<KnownVolume>> now = read();
        // An unreadable table keeps the known list; otherwise every volume would be reported as
        // unmounted.
        if (!now) return;
        std::vector<KnownVolume> before = std::exchange(known, *now);
        auto contains = [](const std::vector<KnownVolume>& list, const KnownVolume& volume) {
            return std::find(list.begin(), list.end(), volume) != list.end();
        };
        // Unmounts first, so that a mount point taken over by another mount ends as mounted.
        for (const KnownVolume& volume : before) {
            if (!contains(known, volume))
                center.post(kDidUnmountNotification, nullptr, {{kDevicePathKey, volume.mountPoint}});
        }
        for (const KnownVolume& volume : known) {
            if (!contains(before, volume))
                center.post(kDidMountNotification, nullptr, {{kDevicePathKey, volume.mountPoint}});
        }
    }

    void watch() {
        pollfd fds[2] = {{tableFd, POLLPRI, 0}, {stopFd, POLLIN, 0}};
        for (;;) {
            if (poll(fds, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (fds[1].revents != 0) return;
            if (fds[0].revents & POLLNVAL) return;
            if (fds[0].revents & (POLLPRI | POLLERR)) {
                ++changeEvents;
                // Changes that arrive before the check runs share it: three in a row count as
                // three events but post one task.
                if (!changePending.exchange(true)) {
                    // The watcher may be gone when the task runs; the weak pointer then locks to
                    // null and nothing happens.
                    std::weak_ptr<State> weak = weak_from_this();
                    RunLoop::main().post([weak] {
                        if (auto self = weak.lock()) self->check();
                    });
                }
            }
        }
    }

    VolumeSources sources;
    NotificationCenter& center;
    std::vector<KnownVolume> known;
    int tableFd = -1;
    int stopFd = -1;
    std::thread thread;
    std::atomic<bool> changePending{false};
    std::atomic<int> changeEvents{0};
};

MountWatcher::MountWatcher(VolumeSources sources, NotificationCenter& center)
    : state_(std::make_shared<State>(std::move(sources), center)) {
    // Filled before the thread starts, so volumes already mounted are not announced.
    state_->known = state_->read().value_or(std::vector<KnownVolume>{});
    state_->tableFd = open(state_->sources.mountInfoPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (state_->tableFd < 0) return;
    state_->stopFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (state_->stopFd < 0) {
        close(state_->tableFd);
        state_->tableFd = -1;
        return;
    }
    // A raw pointer is enough, because the destructor joins the thread before the state is
    // released.
    state_->thread = std::thread([state = state_.get()] { state->watch(); });
}

MountWatcher::~MountWatcher() {
    if (state_->thread.joinable()) {
        // Makes stopFd readable, which ends a poll that has no timeout. The descriptors are closed
        // only after the join, as the thread polls them until then.
        const std::uint64_t one = 1;
        [[maybe_unused]] auto n = write(state_->stopFd, &one, sizeof one);
        state_->thread.join();
    }
    if (state_->tableFd >= 0) close(state_->tableFd);
    if (state_->stopFd >= 0) close(state_->stopFd);
}

bool MountWatcher::isWatching() const { return state_->thread.joinable(); }

// Compares on the calling thread, so call it where the posted checks run, on the main thread.
void MountWatcher::checkNow() { state_->check(); }

int MountWatcher::changeEventCount() const { return state_->changeEvents; }

}  // namespace platform
