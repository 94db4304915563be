// Property lists, XML and binary. What the reader accepts must be writable and read back.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/plist_value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::PlistFormat;
    using platform::PlistValue;
    auto read = PlistValue::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.ok()) return 0;
    for (auto format : {PlistFormat::Xml, PlistFormat::Binary}) {
        if (read.value->checkWritable(format)) __builtin_trap();
        if (!PlistValue::parse(read.value->serialize(format)).ok()) __builtin_trap();
    }
    return 0;
}
