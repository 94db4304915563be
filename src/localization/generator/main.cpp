// ordwell_text_tables_gen DATA_FILE OUTPUT_FOLDER
// Writes the generated headers to OUTPUT_FOLDER/<include path>. A header whose text did not change
// is left untouched, so an edit of one table rebuilds only what includes that table.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "localization/generator/text_table_generator.h"

namespace {

// Replaces out with the whole file. Binary mode keeps line ends as they are, so main can compare
// an existing header with the generated text byte for byte.
bool readFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " DATA_FILE OUTPUT_FOLDER\n";
        return 2;
    }
    const std::filesystem::path data = argv[1];
    std::string json;
    if (!readFile(data, json)) {
        std::cerr << "error: cannot read " << data << "\n";
        return 1;
    }
    // Only the file name is passed on, not its path, so the generated banners do not depend on
    // where the data file lies.
    const auto result = localization::textgen::generate(json, data.filename().string());
    if (!result.error.empty()) {
        std::cerr << "error: " << result.error << "\n";
        return 1;
    }
    std::error_code ec;
    for (const auto& file : result.files) {
        const std::filesystem::path path = std::filesystem::path(argv[2]) / localization::textgen::includePath(file.name);
        // The error code is not looked at here: if the folder could not be made, opening the
        // temporary file in it fails and is reported below.
        std::filesystem::create_directories(path.parent_path(), ec);
        std::string old;
        if (readFile(path, old) && old == file.contents) continue;
        const std::filesystem::path temporary = path.string() + ".tmp";
        {
            // The text goes to a temporary file that is then renamed, so a failed write does not
            // leave a half-written header under the real name. The enclosing braces close the
            // stream before the rename.
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << file.contents;
            // Flushing first brings out write errors that buffering would still hide.
            if (!out.flush()) {
                std::cerr << "error: cannot write " << temporary << "\n";
                return 1;
            }
        }
        std::filesystem::rename(temporary, path, ec);
        if (ec) {
            std::cerr << "error: cannot write " << path << ": " << ec.message() << "\n";
            return 1;
        }
    }
    return 0;
}
