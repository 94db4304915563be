#pragma once

// A location for a mounted volume, with the media information of its device.
//
// The media information comes from the platform's mount table and sysfs (volume_media.h): the
// device name stands for the BSD name, the transport for the device protocol. A volume without
// a device protocol is a network volume.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/volume_media.h"
#include "scan/locations/top_level_item.h"

class VolumeItem : public TopLevelItem {
public:
    // Reads the media information at once (getDeepInfo).
    static std::shared_ptr<VolumeItem> initWithPath(const std::string& path, const std::string& name,
                                                    std::int64_t size, std::int64_t nfreesize,
                                                    std::int64_t nodes);

    bool isEqual(const TopLevelItem& other) const override;
    void setPropsFrom(const TopLevelItem& other) override;

    bool getUseFreeSector() const override;
    void setUseFreeSector(bool flag) override;
    bool isVol() const override { return true; }
    bool isNotScannedVolume() const override { return true; }
    bool isNetworkVol() const override { return !DADeviceProtocol(); }

    // Media information.
    void getDeepInfo();
    // Finds this volume's device among the mounted volumes by its mount path.
    void fillBSDNameDadInfo();
    // Takes the device texts of `bsdName` when that device is the one mounted at this path;
    // answers whether it is.
    bool dadinfo(const std::string& bsdName);
    // Same kind of device: both without a protocol, or equal protocols and media classes.
    bool ifHavetheSameChars(const VolumeItem& other) const;

    bool isBootable() const;
    std::int64_t isInternal() const;
    std::int32_t getMediaClass() const;
    bool removable() const;
    void setRemovable(bool flag);
    bool writeble() const;
    void setWriteble(bool flag);
    bool unmountable() const;
    void setUnmountable(bool flag);
    std::optional<std::string> mpBSDName() const;
    std::optional<std::string> DADeviceProtocol() const;
    std::optional<std::string> DADeviceModel() const;
    std::optional<std::string> DAMediaWritable() const;
    std::optional<std::string> DAVolumeKind() const;
    void setDAVolumeKind(std::optional<std::string> kind);

    // The template icon of the volume's kind of device (item_icons.cpp).
    QIcon templateIcon() const override;
    // The image name of that icon.
    std::string templateIconName() const;

protected:
    using TopLevelItem::TopLevelItem;

private:
    bool bUseFreeSector_ = false;
    bool removable_ = false;
    bool writeble_ = false;
    bool unmountable_ = false;
    bool bootable_ = false;
    std::int64_t bInternal_ = -1;
    std::int32_t mMediaClass_ = 0;
    std::optional<std::string> mpBSDName_;
    std::optional<std::string> DADeviceProtocol_;
    std::optional<std::string> DADeviceModel_;
    std::optional<std::string> DAMediaWritable_;
    std::optional<std::string> DAVolumeKind_;
};
