// ordwell-ops: runs a collection action on paths from the command line, for trying the
// performers on a real tree.
//   ordwell-ops trash PATHS...    each path straight to the Trash
//   ordwell-ops remove PATHS...   removal through the operations manager (fast mode): progress
//                                 lines, then each item's outcome
//   ordwell-ops copy --to DIR PATHS...
//   ordwell-ops move --to DIR PATHS...   the same for a copy or move into DIR; nothing is replaced

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <QGuiApplication>

#include "collection/operation_performer.h"
#include "collection/operations_manager.h"
#include "collection/selected_items_storage.h"
#include "platform/dispatch.h"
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

int trash(const std::vector<std::string>& paths) {
    const platform::Trash bin = platform::Trash::forCurrentUser();
    int failures = 0;
    for (const auto& path : paths) {
        const auto moved = bin.trashItem(absolute(path));
        if (moved) {
            std::printf("trashed %s -> %s\n", shown(path).c_str(), shown(*moved.value).c_str());
        } else {
            ++failures;
            std::printf("failed %s: %s\n", shown(path).c_str(), moved.message.c_str());
        }
    }
    return failures == 0 ? 0 : 1;
}

// The collection as the command line sees it: the destination is the Trash or the folder given
// with --to, and the end of the action ends the wait.
class CommandLineCollection : public CollectionAccessProtocol {
public:
    explicit CommandLineCollection(std::string destination) : destination_(std::move(destination)) {}
    bool done = false;

    std::optional<std::string> askDestinationFolderForAction(CollectionAction) override { return destination_; }
    void updateOnOperationComplete(const CopiedFiles&, const std::vector<std::string>&,
                                   const std::vector<std::string>&) override {}
    void operationModelShowUI(OperationsManager&, bool) override {}
    void operationModelDidStartAction(CollectionAction) override {}
    void operationModelDidFinishWithUI(bool) override { done = true; }

private:
    std::string destination_;
};

// Storage notes (an item inside another given item) go to the error output.
class PrintingAlerts : public CollectionAlertSink {
public:
    void show(const CollectionAlert& alert) override {
        std::fprintf(stderr, "ordwell-ops: %s %s\n", shown(alert.messageText).c_str(), shown(alert.informativeText).c_str());
    }
};

// Prints the manager's progress as it goes.
class ProgressPrinter : public OperationsListViewRepresentationListener {
public:
    explicit ProgressPrinter(std::shared_ptr<OperationsListViewRepresentation> model) : model_(std::move(model)) {}
    void representationDidChangeState() override {
        if (const auto* running = std::get_if<OperationsManagerState::InProgress>(&model_->state().value)) {
            if (running->progress != last_) std::printf("progress %.4f\n", running->progress);
            last_ = running->progress;
        }
    }
    void representationDidChangeItems() override {}

private:
    std::shared_ptr<OperationsListViewRepresentation> model_;
    double last_ = -1.0;
};

// Runs the action through an operations manager in fast mode, then prints each item's outcome.
int perform(CollectionAction action, const std::string& destination, const std::vector<std::string>& paths) {
    auto storage = SelectedItemsStorage::initWithSaveSelectionToItem(false, {}, std::make_shared<PrintingAlerts>());
    SelectedItemsStorage::Items treeItems;
    for (const auto& given : paths) {
        const std::string path = absolute(given);
        treeItems.push_back(FileSystemItemSirota::initWithPathSize(path.substr(path.find_last_of('/') + 1), path, 0, false));
    }
    storage->selectItems(treeItems);
    auto collection = std::make_shared<CommandLineCollection>(destination);
    auto manager = OperationsManager::make(storage, action, collection);
    const auto& model = manager->viewRepresentation();
    auto printer = std::make_shared<ProgressPrinter>(model);
    model->setListener(printer);
    manager->performOpeationsWithUI(false);
    platform::RunLoop::main().runUntil([&] { return collection->done; }, platform::Seconds(24 * 3600));
    platform::RunLoop::main().processPending();

    const char* verb = action == CollectionAction::remove ? "removed" : action == CollectionAction::move ? "moved" : "copied";
    int failures = 0;
    for (const auto& item : manager->items()) {
        const OperationResult state = item->state();
        if (state.isSuccess()) {
            const auto url = item->resultURL();
            std::printf("%s %s%s%s\n", verb, shown(item->path()).c_str(), url ? " -> " : " (was gone)",
                        url ? shown(*url).c_str() : "");
            if (const WarningMessage* warning = state.warning()) {
                std::printf("warning %s: %s\n", shown(item->path()).c_str(), shown(warning->title).c_str());
            }
        } else {
            ++failures;
            const VXError* error = state.error();
            std::printf("failed %s: %s\n", shown(item->path()).c_str(),
                        error ? shown(error->localizedDescription()).c_str() : "not done");
        }
    }
    return failures == 0 ? 0 : 1;
}

int usage() {
    std::fprintf(stderr, "usage: ordwell-ops trash|remove PATHS... or ordwell-ops copy|move --to DIR PATHS...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    const bool transfer = command == "copy" || command == "move";
    if (transfer ? argc < 5 || std::strcmp(argv[2], "--to") != 0 : argc < 3 || (command != "trash" && command != "remove")) {
        return usage();
    }
    // Operation items carry icons, which need a GUI application; no window is shown.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    platform::RunLoop::setMainThread();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int status = 0;
    if (command == "trash") {
        status = trash(std::vector<std::string>(argv + 2, argv + argc));
    } else if (command == "remove") {
        status = perform(CollectionAction::remove, platform::Trash::forCurrentUser().homeTrashFolder() + "/files",
                         std::vector<std::string>(argv + 2, argv + argc));
    } else {
        status = perform(command == "copy" ? CollectionAction::copy : CollectionAction::move, absolute(argv[3]),
                         std::vector<std::string>(argv + 4, argv + argc));
    }
    // The operations' queue threads end and are joined before the statics they read go.
    platform::finishDispatchedWorkForExit(platform::Seconds(5));
    return status;
}
