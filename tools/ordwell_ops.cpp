// ordwell-ops: runs a collection action on paths from the command line, for trying the
// performers on a real tree.
//   ordwell-ops trash PATHS...    each path straight to the Trash
//   ordwell-ops remove PATHS...   the remove performer: progress lines, then each item's outcome

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "collection/operation_performer.h"
#include "collection/remove_performer.h"
#include "platform/run_loop.h"
#include "platform/trash.h"
#include "scan/tree/file_system_item.h"

#include <unistd.h>

namespace {

// Paths are bytes: a newline or other control byte in a name is shown escaped, one item a line.
std::string shown(const std::string& path) {
    std::string text;
    for (const unsigned char c : path) {
        if (c < 0x20 || c == 0x7f || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            text += escaped;
        } else {
            text += static_cast<char>(c);
        }
    }
    return text;
}

std::string absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char* cwd = ::getcwd(nullptr, 0);
    std::string base = cwd ? cwd : "/";
    std::free(cwd);
    return base + "/" + path;
}

class PrintingListener : public OperationPerformerListener {
public:
    bool done = false;
    void operationPerformerDidUpdateProgress(OperationPerformer&, double progress) override {
        platform::RunLoop::main().post([progress] { std::printf("progress %.4f\n", progress); });
    }
    void operationPerformerDidComplete(const OperationItems&, const std::vector<std::string>&,
                                       const std::vector<std::string>&) override {
        platform::RunLoop::main().post([this] { done = true; });
    }
};

int trash(const std::vector<std::string>& paths) {
    const platform::Trash bin = platform::Trash::forCurrentUser();
    int failures = 0;
    for (const auto& path : paths) {
        const auto moved = bin.trashItem(path);
        if (moved) {
            std::printf("trashed %s -> %s\n", shown(path).c_str(), shown(*moved.value).c_str());
        } else {
            ++failures;
            std::printf("failed %s: %s\n", shown(path).c_str(), moved.message.c_str());
        }
    }
    return failures == 0 ? 0 : 1;
}

int remove(const std::vector<std::string>& paths) {
    OperationItems items;
    for (const auto& given : paths) {
        const std::string path = absolute(given);
        auto item = OperationItem::init(FileSystemItemSirota::initWithPathSize(path.substr(path.find_last_of('/') + 1), path, 0, false), {});
        if (!item) {
            std::fprintf(stderr, "ordwell-ops: not a path: %s\n", shown(given).c_str());
            return 2;
        }
        items.push_back(std::move(item));
    }
    auto listener = std::make_shared<PrintingListener>();
    auto performer = OperationPerformerBuilder::performer(CollectionAction::remove,
                                                          platform::Trash::forCurrentUser().homeTrashFolder() + "/files");
    performer->start(items, listener);
    platform::RunLoop::main().runUntil([&] { return listener->done; }, platform::Seconds(24 * 3600));
    platform::RunLoop::main().processPending();

    int failures = 0;
    for (const auto& item : items) {
        const OperationResult state = item->state();
        if (state.isSuccess()) {
            const auto url = item->resultURL();
            std::printf("removed %s%s%s\n", shown(item->path()).c_str(), url ? " -> " : " (was gone)",
                        url ? shown(*url).c_str() : "");
        } else {
            ++failures;
            const VXError* error = state.error();
            std::printf("failed %s: %s\n", shown(item->path()).c_str(),
                        error ? error->localizedDescription().c_str() : "not done");
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (std::strcmp(argv[1], "trash") != 0 && std::strcmp(argv[1], "remove") != 0)) {
        std::fprintf(stderr, "usage: ordwell-ops trash|remove PATHS...\n");
        return 2;
    }
    // Operation items carry icons, which need a GUI application; no window is shown.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    platform::RunLoop::setMainThread();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::vector<std::string> paths(argv + 2, argv + argc);
    return std::strcmp(argv[1], "trash") == 0 ? trash(paths) : remove(paths);
}
