#pragma once

// The block of the top bar that names the shown location and tells its size: for a scanned
// volume its free space out of its capacity, for anything else its total size. Each refresh
// replaces both texts; the view keeps no location.

#include <QWidget>

#include <string>

class AttributedLabel;
class TopLevelItem;

// The size line of a location: "<free> available of <capacity>" from the scan root of a scanned
// volume, else "Size: <total>" (the recorded size, else the scan root's); sizes below 1 count 0.
std::string volumeGeneralInfoSizeLine(const TopLevelItem& item);

class VolumeGeneralInfoView : public QWidget {
    Q_OBJECT

public:
    explicit VolumeGeneralInfoView(QWidget* parent = nullptr);

    // None changes nothing.
    void refresh(const TopLevelItem* item);

    AttributedLabel* itemNameLabel() const { return itemNameLabel_; }
    AttributedLabel* sizeLabel() const { return sizeLabel_; }

private:
    AttributedLabel* itemNameLabel_;
    AttributedLabel* sizeLabel_;
};
