#pragma once

// UpdateTo10000Manager: the developers' switch that sends the software-update feed to the test
// channel, its checkable menu item, and the table from production feeds to test-channel feeds.
//
// - The switch is a boolean in the standard user defaults under "<prefix>.updateTo10000"; absent
//   reads as off. The manager only stores and maps: whoever asks for the feed checks the switch.
// - The table is the kit's resource "UpdateTo10000Feeds.plist" (a dictionary from production feed
//   to test feed), read once on first use. Only https addresses on both sides are taken: any other
//   entry is refused as the table loads, so the switch can never send the updater over plain HTTP.
// - Lookups are exact: no trailing-slash or letter-case forgiveness.
// - Main thread only.

#include <QAction>
#include <QObject>
#include <QPointer>

#include <map>
#include <optional>
#include <string>

class UpdateTo10000Manager : public QObject {
    Q_OBJECT

public:
    using FeedTable = std::map<std::string, std::string>;

    static constexpr const char* kMenuItemTitle = "Enable Update to 10000 build";
    static constexpr const char* kTableResource = "UpdateTo10000Feeds";

    explicit UpdateTo10000Manager(const std::string& keyPrefix);

    const std::string& enabledKey() const { return enabledKey_; }
    bool isEnabled() const;
    std::optional<std::string> mappedURL(const std::string& baseURL) const;
    static void assertMappingExistsForBaseURL(const std::string&) {}

    // Inserts the switch's item right below `item` in its menu, once.
    void addMenuItemBelow(QAction* item);
    QAction* insertedMenuItem() const { return insertedMenuItem_; }
    // Forgets the switch (off again); the item's check mark stays as it is.
    void reset();
    void onToggled(QAction* sender);

    // The kit's table (read on first use), and a table read from a property-list file (empty
    // when it cannot be read).
    static const FeedTable& feedTable();
    static FeedTable loadFeedTable(const std::string& path);

private:
    QPointer<QAction> insertedMenuItem_;
    std::string enabledKey_;
};
