/*
 * Keeps one version text for the whole process and answers questions about it. productVersion()
 * and set() share one mutex, and the number methods work on the copy that productVersion() hands
 * out, so parsing happens outside the lock. compare() stands apart: it uses only its two
 * arguments, not the stored version.
 */
#include "platform/system_version.h"

#include <mutex>
#include <vector>

namespace platform {

namespace {

std::mutex& versionMutex() {
    static std::mutex m;
    return m;
}

// Built on first use, so it is ready even when asked for during static initialisation. Callers
// must hold versionMutex().
std::optional<std::string>& storedVersion() {
    static std::optional<std::string> v = std::string(SystemVersion::kDefault);
    return v;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The numeric value of each "."-separated component (its leading digits; 0 when none).
std::vector<long long> components(const std::string& text) {
    std::vector<long long> out;
    size_t i = 0;
    // The <= gives an empty text one component of 0, and a final '.' one more: "15." gives 15 and
    // 0.
    while (i <= text.size()) {
        long long value = 0;
        while (i < text.size() && isDigit(text[i])) {
            // Further digits are consumed but not added, so a very long run cannot overflow.
            if (value < 1'000'000'000'000LL) value = value * 10 + (text[i] - '0');
            ++i;
        }
        out.push_back(value);
        while (i < text.size() && text[i] != '.') ++i;
        ++i;
    }
    return out;
}

int component(size_t index) {
    auto v = SystemVersion::productVersion();
    if (!v) return 0;
    auto parts = components(*v);
    return index < parts.size() ? static_cast<int>(parts[index]) : 0;
}

}  // namespace

std::optional<std::string> SystemVersion::productVersion() {
    std::lock_guard lock(versionMutex());
    return storedVersion();
}

void SystemVersion::set(std::optional<std::string> version) {
    std::lock_guard lock(versionMutex());
    storedVersion() = std::move(version);
}

void SystemVersion::reset() { set(std::string(kDefault)); }

int SystemVersion::majorVersion() { return component(0); }
int SystemVersion::minorVersion() { return component(1); }
int SystemVersion::patchVersion() { return component(2); }

bool SystemVersion::isAtLeast(int major, int minor, int patch) {
    // One copy serves all three comparisons, so a set() on another thread cannot mix two versions.
    auto v = productVersion();
    if (!v) return false;
    auto parts = components(*v);
    // Missing components count as 0, and a fourth or later one is dropped.
    parts.resize(3, 0);
    const long long want[3] = {major, minor, patch};
    for (int i = 0; i < 3; ++i) {
        if (parts[i] != want[i]) return parts[i] > want[i];
    }
    return true;
}

int SystemVersion::compare(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // Compare digit runs by value: skip leading zeros, then longer is larger, then by text.
            while (i < a.size() && a[i] == '0' && i + 1 < a.size() && isDigit(a[i + 1])) ++i;
            while (j < b.size() && b[j] == '0' && j + 1 < b.size() && isDigit(b[j + 1])) ++j;
            size_t ei = i, ej = j;
            while (ei < a.size() && isDigit(a[ei])) ++ei;
            while (ej < b.size() && isDigit(b[ej])) ++ej;
            // With leading zeros gone, the longer run is the larger number, so runs of any length
            // compare without conversion.
            if (ei - i != ej - j) return ei - i < ej - j ? -1 : 1;
            int c = a.substr(i, ei - i).compare(b.substr(j, ej - j));
            if (c != 0) return c < 0 ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    // What is left over makes a text later, so "15.0" comes after "15", although isAtLeast treats
    // the two alike.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace platform
