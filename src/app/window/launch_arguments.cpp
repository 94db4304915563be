#include "app/window/launch_arguments.h"

namespace {
constexpr std::string_view kSelectSegment = "selectSegment:";
constexpr std::string_view kPathToScan = "pathToScan:";
}  // namespace

LaunchArguments LaunchArguments::parse(const std::vector<std::string>& arguments) {
    LaunchArguments result;
    // The first argument is the program itself.
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a.starts_with(kSelectSegment))
            result.selectSegments.push_back(a.substr(kSelectSegment.size()));
        else if (a.starts_with(kPathToScan))
            result.pathsToScan.push_back(a.substr(kPathToScan.size()));
    }
    return result;
}
