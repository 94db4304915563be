#include "removal/system_scripts/process_scripts.h"

#include "foundation/paths_generator.h"
#include "platform/dispatch.h"
#include "removal/script_tasks/bash_task.h"
#include "removal/script_tasks/shell_path.h"
#include "removal/system_scripts/bsd_process.h"
#include "scan/hang_guard/safe_mode_menu_controller.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <set>

namespace {

bool isDecimalNumber(std::string_view text) {
    const bool hasDigit = std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const bool onlyDigitsAndPoints =
        std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
    return hasDigit && onlyDigitsAndPoints && std::count(text.begin(), text.end(), '.') <= 1;
}

void runScript(std::shared_ptr<BashScript> script, CustomBashScript::PerformedCompletion completion) {
    BashTaskFactory factory(std::move(script));
    factory.completion = [completion = std::move(completion)](const BashTaskExecutionResult& result) {
        if (completion) completion(result.taskPerformed);
    };
    factory.buildBashTask();
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// $XDG_DATA_HOME/applications, then each of $XDG_DATA_DIRS (or its default) with /applications.
std::vector<std::string> applicationFolders() {
    std::vector<std::string> folders{PathsGenerator().buildUserApplicationsDirectory()};
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    const std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        const std::string dir = list.substr(start, end - start);
        if (!dir.empty() && dir[0] == '/') folders.push_back(dir + "/applications");
        start = end + 1;
    }
    return folders;
}

std::optional<std::string> desktopEntryForId(const std::string& id) {
    if (id.empty() || id == "." || id == ".." || id.find_first_of(std::string_view("/\0", 2)) != std::string::npos)
        return std::nullopt;
    for (const std::string& folder : applicationFolders()) {
        const std::string path = folder + "/" + id + ".desktop";
        if (isRegularFile(path)) return path;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> absoluteShellPath(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
    if (path.front() == '/') return std::string(path);
    char* cwd = ::getcwd(nullptr, 0);
    if (!cwd) return std::nullopt;
    std::string absolute = cwd;
    std::free(cwd);
    if (absolute.empty() || absolute.front() != '/') return std::nullopt;
    if (absolute.back() != '/') absolute += '/';
    return absolute + std::string(path);
}

std::shared_ptr<CustomBashScript> CustomBashScript::waitSeconds(std::string_view seconds) {
    if (!isDecimalNumber(seconds)) return nullptr;
    return std::make_shared<CustomBashScript>("sleep " + std::string(seconds), false);
}

std::shared_ptr<CustomBashScript> CustomBashScript::open(std::string_view path) {
    const std::optional<std::string> absolute = absoluteShellPath(path);
    if (!absolute) return nullptr;
    return std::make_shared<CustomBashScript>("xdg-open " + singleQuoteForShell(*absolute), false);
}

void CustomBashScript::runBashTaskToSynchronizeDockDefaultsUsingPlistAtPath(std::string_view,
                                                                            PerformedCompletion completion) {
    if (!completion) return;
    platform::DispatchQueue::main().async([completion = std::move(completion)] { completion(false); });
}

void CustomBashScript::changeLoginItemsByCode(std::string code, PerformedCompletion completion) {
    runScript(std::make_shared<CustomBashScript>(std::move(code), false), std::move(completion));
}

void CustomBashScript::changeLaunchAgentByCode(std::string code, bool usingPrivileges,
                                               PerformedCompletion completion) {
    runScript(std::make_shared<CustomBashScript>(std::move(code), usingPrivileges), std::move(completion));
}

void CustomBashScript::removeUserLoginItemWithName(std::string name, LoginItemCompletion completion) {
    platform::DispatchQueue::global(platform::QualityOfService::UserInitiated)
        .async([name = std::move(name), completion = std::move(completion)] {
            std::optional<std::string> entry;
            VXLoginItemsLoader::enumerateSessionLoginItems([&](const VXLoginItemsLoader::LoginItem& item) {
                if (item.name == name) entry = item.path;
                return !entry;
            });
            std::optional<VXError> error;
            if (!entry)
                error = removalPosixError(ENOENT, "No login item is named \"" + name + "\"");
            else if (::unlink(entry->c_str()) != 0)
                error = removalPosixError(errno, "Cannot remove the login item " + *entry);
            if (!completion) return;
            platform::DispatchQueue::main().async([completion, error] { completion(!error, error); });
        });
}

void CustomBashScript::openLoginItemsInSystemPreferencesWithCompletion(const std::function<void()>& completion) {
    if (completion) completion();
}

void CustomBashScript::preloadPreferencesLoginItemsWithCompletion(const std::function<void()>& completion) {
    if (completion) completion();
}

std::shared_ptr<LaunchAppBashScript> LaunchAppBashScript::initWithPaths(std::vector<std::string> paths) {
    return std::shared_ptr<LaunchAppBashScript>(new LaunchAppBashScript(std::move(paths), ArgumentsType::Paths));
}

std::shared_ptr<LaunchAppBashScript> LaunchAppBashScript::initWithNames(std::vector<std::string> names) {
    return std::shared_ptr<LaunchAppBashScript>(new LaunchAppBashScript(std::move(names), ArgumentsType::Names));
}

std::string LaunchAppBashScript::buildScript() {
    std::string text;
    for (const std::string& argument : arguments_) {
        const std::optional<std::string> entry =
            argumentTypes_ == ArgumentsType::Paths ? absoluteShellPath(argument) : desktopEntryForId(argument);
        if (entry) text += "gio launch " + singleQuoteForShell(*entry) + "\n";
    }
    return text;
}

std::shared_ptr<PkillBashScript> PkillBashScript::initWithPIDs(const std::vector<std::string>& pids) {
    std::vector<std::string> decimal;
    for (const std::string& text : pids) {
        int pid = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
        if (error == std::errc() && end == text.data() + text.size() && pid > 0) decimal.push_back(std::to_string(pid));
    }
    return std::shared_ptr<PkillBashScript>(new PkillBashScript(std::move(decimal)));
}

std::shared_ptr<PkillBashScript> PkillBashScript::initWithProcesses(const std::vector<std::string>& names,
                                                                    const std::string& procRoot) {
    const std::set<std::string> wanted(names.begin(), names.end());
    const uid_t self = ::getuid();
    std::vector<std::string> pids;
    for (const KernelProcess& process : BSDProcess::listKernelProcesses(procRoot).value_or(std::vector<KernelProcess>{}))
        if (process.uid == self && wanted.count(process.name)) pids.push_back(std::to_string(process.pid));
    return std::shared_ptr<PkillBashScript>(new PkillBashScript(std::move(pids)));
}

std::string PkillBashScript::buildScript() {
    std::string text = "kill -9 ";
    for (const std::string& pid : processPIDs_) text += pid + " ";
    return text;
}
