#pragma once

// The block of the top bar that names the shown location and tells its size: for a scanned
// volume its free space out of its capacity, for anything else its total size. Each refresh
// replaces both texts; the view keeps no location.

#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

class AttributedLabel;
class TopLevelItem;

// The size line of a location: "<free> available of <capacity>" from the scan root of a scanned
// volume, else "Size: <total>": `listed` when given (what the lists show during a scan), else the
// scan root's, else the recorded size; sizes below 1 count 0.
std::string volumeGeneralInfoSizeLine(const TopLevelItem& item, std::optional<std::int64_t> listed = std::nullopt);

class VolumeGeneralInfoView : public QWidget {
    Q_OBJECT

public:
    explicit VolumeGeneralInfoView(QWidget* parent = nullptr);

    // None changes nothing. `listed`: see volumeGeneralInfoSizeLine.
    void refresh(const TopLevelItem* item, std::optional<std::int64_t> listed = std::nullopt);
    // A new total for the "Size:" line of the location last refreshed, where it has one; whether
    // the line changed.
    bool showListedSize(std::int64_t listed);

    AttributedLabel* itemNameLabel() const { return itemNameLabel_; }
    AttributedLabel* sizeLabel() const { return sizeLabel_; }

private:
    AttributedLabel* itemNameLabel_;
    AttributedLabel* sizeLabel_;
    bool showsTotal_ = false;
};
