// ".strings" text tables in any of their encodings.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/strings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::parseStringsFile(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
