#pragma once

#include <string>
#include <vector>

// What the command line asks of a launch. Only the arguments that start a scan
// or pick a sidebar segment are kept; everything else belongs to Qt or is ignored.
struct LaunchArguments {
    std::vector<std::string> selectSegments;  // values of "selectSegment:<value>"
    std::vector<std::string> pathsToScan;     // values of "pathToScan:<value>"

    static LaunchArguments parse(const std::vector<std::string>& arguments);
};
