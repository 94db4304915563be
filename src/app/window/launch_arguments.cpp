/*
 * Sorts the command line by prefix in one pass and, separately, tells who started the program.
 * Parsing drops the launcher arguments, so the launch kind is worked out from the full argument
 * list and not from the parsed result. Relative paths are resolved against the current folder at
 * the time of the call, so parsing has to come before anything changes that folder.
 */
#include "app/window/launch_arguments.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace {
constexpr std::string_view kSelectSegment = "selectSegment:";
constexpr std::string_view kPathToScan = "pathToScan:";
constexpr std::string_view kLauncher = "launcher::";

// The search goes on from the place of the cut, so "/x/pathToScan:y" becomes "/x/y". The part must
// not be empty: an empty one is found at the same place again and the loop would not end.
std::string withoutEvery(std::string text, std::string_view part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}
}  // namespace

LaunchArguments LaunchArguments::parse(const std::vector<std::string>& arguments) {
    LaunchArguments result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a.starts_with(kSelectSegment)) {
            result.selectSegment = withoutEvery(a, kSelectSegment);
        } else if (a.starts_with(kPathToScan)) {
            // Relative to the folder the program was started in, as opened items are.
            std::string path = withoutEvery(a, kPathToScan);
            std::error_code error;
            // An empty value stays an empty string, which still counts as given and replaces an
            // earlier path. If the path cannot be made absolute, it is kept as typed.
            if (!path.empty()) {
                const std::filesystem::path absolute = std::filesystem::absolute(path, error);
                if (!error) path = absolute.string();
            }
            result.pathToScan = std::move(path);
        } else if (i > 0 && !a.empty() && !a.starts_with('-') && !a.starts_with(kLauncher)) {
            // The overload with an error code does not throw; on an error the argument is kept as
            // it came.
            std::error_code error;
            std::filesystem::path absolute = std::filesystem::absolute(a, error);
            result.openedItems.push_back(error ? a : absolute.string());
        }
    }
    return result;
}

LaunchKind launchKindOf(const LaunchKindInputs& inputs) {
    auto launchedBy = [&](const std::string& identifier) {
        // Without this, an unset identifier would match a bare "launcher::" argument.
        if (identifier.empty()) return false;
        return std::any_of(inputs.arguments.begin(), inputs.arguments.end(), [&](const std::string& a) {
            return a.starts_with(kLauncher) && std::string_view(a).substr(kLauncher.size()) == identifier;
        });
    };
    if (launchedBy(inputs.siblingIdentifier)) return LaunchKind::bySibling;
    if (launchedBy(inputs.siblingAgentIdentifier)) return LaunchKind::bySiblingAgent;
    if (inputs.launchedFromNotification) return LaunchKind::byNotification;
    if (inputs.launchedAsLoginItem) return LaunchKind::asLoginItem;
    return LaunchKind::plain;
}
