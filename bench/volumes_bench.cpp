// Lists this machine's volumes as the scan model sees them: mount point, file system, name,
// size, occupied and free space (occupied is what df calls "Used") and the media information of
// the device. Not a timing benchmark: run it to check
// the volume rule and the sysfs reading on a real machine.
//
//   build/bench/volumes_bench            every volume
//   build/bench/volumes_bench --all      also the mounts that are not volumes, marked "-"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "platform/mounted_volumes.h"
#include "platform/volume_media.h"
#include "scan/locations/c_model.h"
#include "scan/locations/location_queries.h"

namespace {

std::string text(const std::optional<std::string>& value) { return value ? *value : "(none)"; }

std::string gigabytes(std::int64_t bytes) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f GB", static_cast<double>(bytes) / 1e9);
    return buffer;
}

}  // namespace

int main(int argc, char** argv) {
    const bool all = argc > 1 && std::strcmp(argv[1], "--all") == 0;
    platform::MountedVolumes volumes;
    int listed = 0;
    for (const platform::MountEntry& mount : all ? volumes.allMounts() : volumes.volumeMounts()) {
        const bool isVolume = platform::isVolumeMount(mount);
        std::printf("%s %s  (%s from %s)\n", isVolume ? "+" : "-", mount.mountPoint.c_str(),
                    mount.fsType.c_str(), mount.source.c_str());
        if (!isVolume) continue;
        ++listed;
        platform::VolumeMedia media = platform::readVolumeMedia(mount, volumes.sources());
        std::printf("    name \"%s\"%s\n", CModel::volumeName(mount.mountPoint, media).c_str(),
                    media.label ? "" : " (no label)");
        auto sizes = LocationQueries::shared().sizes(volumes, mount.mountPoint);
        if (sizes) {
            std::printf("    size %s, occupied %s (%lld bytes), free %s, nodes %lld\n", gigabytes(sizes->size).c_str(),
                        gigabytes(sizes->occupied()).c_str(), static_cast<long long>(sizes->occupied()),
                        gigabytes(sizes->free).c_str(), static_cast<long long>(sizes->nodes));
        } else {
            std::printf("    sizes: no answer in time\n");
        }
        std::printf("    device %s, protocol %s, model %s, kind %s, media writable %s\n",
                    text(media.bsdName).c_str(), text(media.protocol).c_str(), text(media.model).c_str(),
                    text(media.kind).c_str(), text(media.mediaWritable).c_str());
        std::printf("    internal %lld, optical class %d, removable %d, writable %d, boot %d, unmountable %d\n",
                    static_cast<long long>(media.internal), media.mediaClass, media.removable,
                    media.writable, media.bootable, media.unmountable);
    }
    std::printf("%d volume(s)\n", listed);
    return 0;
}
