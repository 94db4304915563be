// The kernel's mount table as /proc/self/mountinfo gives it.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/mounted_volumes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::parseMountInfo(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
