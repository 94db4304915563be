#pragma once

// Which access the availability below tracks: three user folders and full disk access.

#include <array>
#include <cstdint>
#include <functional>

class OptionallyAccessibleFolder {
public:
    enum class OptionallyAccessibleFolderType : std::uint8_t { documents = 0, desktop = 1, downloads = 2 };
    static constexpr std::array<OptionallyAccessibleFolderType, 3> allCases {
        OptionallyAccessibleFolderType::documents, OptionallyAccessibleFolderType::desktop,
        OptionallyAccessibleFolderType::downloads};

    // Made once, from any thread.
    static OptionallyAccessibleFolder& shared();

    // The folder of the shared PathsGenerator, tested by the shared DiskAccessRestoreManager.
    bool isAccessible(OptionallyAccessibleFolderType type) const;
};

// A folder (0 to 2, its folder type) or full disk access (3), in one byte.
class AccessType {
public:
    using Folder = OptionallyAccessibleFolder::OptionallyAccessibleFolderType;

    static constexpr AccessType folder(Folder folder) { return AccessType(static_cast<std::uint8_t>(folder)); }
    static constexpr AccessType fullDisk() { return AccessType(3); }
    // The three folders in their order, then full disk access.
    static constexpr std::array<AccessType, 4> allCases() {
        return {folder(Folder::documents), folder(Folder::desktop), folder(Folder::downloads), fullDisk()};
    }

    constexpr bool isFullDisk() const { return raw_ == 3; }
    // Only for a folder.
    constexpr Folder folderType() const { return static_cast<Folder>(raw_); }
    constexpr std::uint8_t rawValue() const { return raw_; }
    constexpr bool operator==(const AccessType&) const = default;

    // The live test, not cached: full disk access from the permission state, a folder from
    // OptionallyAccessibleFolder.
    static bool hasLiveAccess(AccessType type);

private:
    explicit constexpr AccessType(std::uint8_t raw) : raw_(raw) {}
    std::uint8_t raw_;
};

template <>
struct std::hash<AccessType> {
    std::size_t operator()(const AccessType& type) const noexcept { return type.rawValue(); }
};
