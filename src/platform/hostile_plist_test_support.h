#pragma once

// Property lists made to hurt a reader: deep nesting and binary lists whose objects share
// children. Built byte by byte, independently of the code under test.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::hostile_plist {

// `levels` nested arrays in XML, the innermost empty; between the levels, comments holding end
// tags (which must not count as leaving a level).
inline std::string deepXml(int levels, bool commentsWithEndTags = false) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    for (int i = 0; i < levels; ++i) {
        s += "<array>";
        if (commentsWithEndTags) s += "<!-- </array></array> -->";
    }
    for (int i = 0; i < levels; ++i) s += "</array>";
    return s + "</plist>\n";
}

// A binary list of arrays: objects[i] lists the indexes object i holds; an object listing nothing
// is the boolean true. Object 0 is the root. References and offsets take 4 bytes each.
inline std::string binaryArrays(const std::vector<std::vector<std::uint32_t>>& objects) {
    auto be = [](std::string& s, std::uint64_t v, int n) {
        for (int k = n - 1; k >= 0; --k) s.push_back(static_cast<char>(v >> (8 * k)));
    };
    std::string s = "bplist00";
    std::vector<std::uint64_t> offsets;
    for (const auto& children : objects) {
        offsets.push_back(s.size());
        if (children.empty()) {
            s.push_back('\x09');
            continue;
        }
        if (children.size() < 15) {
            s.push_back(static_cast<char>(0xA0 | children.size()));
        } else {
            s.push_back('\xAF');
            s.push_back('\x13');  // an 8-byte integer count follows
            be(s, children.size(), 8);
        }
        for (auto child : children) be(s, child, 4);
    }
    std::uint64_t table = s.size();
    for (auto offset : offsets) be(s, offset, 4);
    s += std::string(6, '\0');
    s.push_back(4);  // offset size
    s.push_back(4);  // reference size
    be(s, objects.size(), 8);
    be(s, 0, 8);  // root object
    be(s, table, 8);
    return s;
}

// `levels - 1` arrays, each holding the next, the innermost holding true: `levels` levels deep.
inline std::string binaryChain(std::uint32_t levels) {
    std::vector<std::vector<std::uint32_t>> objects;
    for (std::uint32_t i = 0; i + 1 < levels; ++i) objects.push_back({i + 1});
    objects.push_back({});
    return binaryArrays(objects);
}

// A root array holding one "doubling" array and `extraLeaves` booleans, where each doubling array
// holds the next one twice, `doublings` times, down to a boolean: the expanded tree has
// 2^(doublings+1) + extraLeaves values, from about 20 bytes per doubling.
inline std::string binaryBomb(std::uint32_t doublings, std::uint32_t extraLeaves = 0) {
    const std::uint32_t leaf = doublings + 1;
    std::vector<std::vector<std::uint32_t>> objects;
    std::vector<std::uint32_t> root {1};
    for (std::uint32_t i = 0; i < extraLeaves; ++i) root.push_back(leaf);
    objects.push_back(root);
    for (std::uint32_t i = 1; i <= doublings; ++i) objects.push_back({i + 1, i + 1});
    objects.push_back({});
    return binaryArrays(objects);
}

}  // namespace platform::hostile_plist
