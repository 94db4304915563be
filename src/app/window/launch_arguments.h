#pragma once

#include <optional>
#include <string>
#include <vector>

// What the command line asks of a launch, read before anything else runs. Every argument counts,
// the program path in the first place too: one that begins with "selectSegment:" gives a segment
// command, else one that begins with "pathToScan:" a path to scan, each with every occurrence of
// its prefix taken out. The last of each kind wins. Arguments after the program path that carry
// no such prefix, no "launcher::" and no leading "-" are items opened with the application (the
// desktop entry's files), made absolute; everything else belongs to Qt or is ignored.
struct LaunchArguments {
    std::optional<std::string> selectSegment;
    std::optional<std::string> pathToScan;
    std::vector<std::string> openedItems;

    static LaunchArguments parse(const std::vector<std::string>& arguments);
};

// Who started the application, from its "launcher::<identifier>" arguments.
enum class LaunchKind { bySibling, bySiblingAgent, byNotification, asLoginItem, plain };

struct LaunchKindInputs {
    std::vector<std::string> arguments;
    // The bundle identifiers that follow "launcher::" for the sibling and for its agent.
    std::string siblingIdentifier;
    std::string siblingAgentIdentifier;
    bool launchedFromNotification = false;
    bool launchedAsLoginItem = false;
};

// The first kind that applies, in the order of the enumeration; an unknown identifier is a plain
// start.
LaunchKind launchKindOf(const LaunchKindInputs& inputs);
