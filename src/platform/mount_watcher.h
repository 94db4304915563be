#pragma once

// The workspace's mount and unmount notifications, from the kernel's mount table.
//
// - A thread waits on the table with poll(POLLPRI): the kernel raises it on /proc/<pid>/mountinfo
//   whenever a mount of that namespace comes or goes. The thread only wakes the main run loop;
//   the table is read and compared on the main thread.
// - Only volumes count (the rule of mounted_volumes.h). A volume that appeared is posted as
//   "WorkspaceDidMountNotification", one that went as "WorkspaceDidUnmountNotification", each
//   with its mount point under "NSDevicePath" (a std::string), in the workspace centre, sender
//   none. A mount point that now holds another mount is an unmount followed by a mount.
// - A table that cannot be read (or reads empty: a real one always holds the root) changes
//   nothing: no volume is taken to be gone because a read failed.
// - The table's path comes from the volume sources, so tests watch a made-up table (a plain
//   file raises no POLLPRI: they call checkNow()) or another process's /proc/<pid>/mountinfo.

#include <memory>
#include <string>

#include "platform/mounted_volumes.h"
#include "platform/notification_center.h"

namespace platform {

inline constexpr const char* kDidMountNotification = "WorkspaceDidMountNotification";
inline constexpr const char* kDidUnmountNotification = "WorkspaceDidUnmountNotification";
inline constexpr const char* kDevicePathKey = "NSDevicePath";

// The workspace's notification centre (mounts and unmounts). Never destroyed.
NotificationCenter& workspaceNotificationCenter();

class RunLoop;

class MountWatcher {
public:
    // Reads the table once as the known state, then watches it. Main thread.
    explicit MountWatcher(VolumeSources sources = MountedVolumes::currentSources(),
                          NotificationCenter& center = workspaceNotificationCenter());
    ~MountWatcher();
    MountWatcher(const MountWatcher&) = delete;
    MountWatcher& operator=(const MountWatcher&) = delete;

    // Whether the table could be opened for waiting on.
    bool isWatching() const;
    // Reads the table and posts what changed since the last read: what a change event does.
    void checkNow();

    // Tests: how many change events the thread has seen.
    int changeEventCount() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform
