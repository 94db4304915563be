// Zip archives as the translation unpacker takes them. Whatever the archive says, nothing may
// land outside the destination folder.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/localization_manager.h"

namespace fs = std::filesystem;

// Each input becomes in.zip and is unpacked into out beside it, so an entry that climbs one level,
// such as ../x, leaves a third name in base and traps.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once per process; mkdtemp fills in the X's in place, hence the writable string.
    static const fs::path base = [] {
        std::string pattern = (fs::temp_directory_path() / "ordwell-fuzz-unzip-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    const fs::path archive = base / "in.zip";
    const fs::path destination = base / "out";
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the unzipper opens it.
    std::ofstream(archive, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    fs::create_directories(destination);
    MinizipUnzipper().unzipFileAtPath(archive.string(), destination.string());
    for (const auto& entry : fs::directory_iterator(base))
        if (entry.path() != archive && entry.path() != destination) __builtin_trap();
    // The next input starts with an empty destination; the archive stays and is truncated then.
    fs::remove_all(destination);
    return 0;
}
