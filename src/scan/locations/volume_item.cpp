/*
 * Holds the media facts of one mounted volume and compares or copies them between items. Creation
 * runs getDeepInfo, which clears the device texts, looks the mount path up in the mount table and
 * lets dadinfo read the device again before its name and media class are stored. mutex_ guards the
 * fields and each accessor takes it for itself, so the code here calls accessors and dadinfo only
 * while not holding it. The mount table and the device are read outside the lock.
 */
#include "scan/locations/volume_item.h"

namespace {

// A text this volume lacks counts as equal.
bool sameText(const std::optional<std::string>& mine, const std::optional<std::string>& other) {
    // The test is one-sided. No model here against "Flash Drive" there passes, while "Flash Drive"
    // here against no model there fails, because a filled optional differs from an empty one.
    return !mine || mine == other;
}

}  // namespace

std::shared_ptr<VolumeItem> VolumeItem::initWithPath(const std::string& path, const std::string& name,
                                                     std::int64_t size, std::int64_t nfreesize,
                                                     std::int64_t nodes) {
    std::shared_ptr<VolumeItem> item(new VolumeItem(path, name, size, nfreesize, nodes));
    // Runs before the pointer is handed out, so a caller first sees the item after its media facts
    // were looked up. A path that is no mount point still gives an item, with the field defaults
    // of the class.
    item->getDeepInfo();
    return item;
}

bool VolumeItem::isEqual(const TopLevelItem& other) const {
    if (!TopLevelItem::isEqual(other)) return false;
    const auto* volume = dynamic_cast<const VolumeItem*>(&other);
    if (volume == nullptr) return false;
    if (volume == this) return true;
    if (!ifHavetheSameChars(*volume)) return false;
    // The media class is compared here as well, because ifHavetheSameChars accepts two volumes
    // without a protocol before it looks at the class.
    if (isBootable() != volume->isBootable() || isInternal() != volume->isInternal() ||
        getMediaClass() != volume->getMediaClass()) {
        return false;
    }
    return sameText(DADeviceProtocol(), volume->DADeviceProtocol()) &&
           sameText(DADeviceModel(), volume->DADeviceModel()) &&
           sameText(DAMediaWritable(), volume->DAMediaWritable()) &&
           sameText(DAVolumeKind(), volume->DAVolumeKind()) &&
           sameText(mpBSDName(), volume->mpBSDName());
}

void VolumeItem::setPropsFrom(const TopLevelItem& other) {
    TopLevelItem::setPropsFrom(other);
    const auto* volume = dynamic_cast<const VolumeItem*>(&other);
    if (volume == nullptr || volume == this) return;
    // Everything is read through the other item's accessors before this item's lock is taken. The
    // two locks are therefore not held together here, and two items copying from each other on two
    // threads cannot block one another. bUseFreeSector_ is not copied and keeps this item's value.
    bool removable = volume->removable();
    bool writable = volume->writeble();
    bool unmountable = volume->unmountable();
    bool bootable = volume->isBootable();
    std::int64_t internal = volume->isInternal();
    std::int32_t mediaClass = volume->getMediaClass();
    auto bsd = volume->mpBSDName();
    auto protocol = volume->DADeviceProtocol();
    auto model = volume->DADeviceModel();
    auto mediaWritable = volume->DAMediaWritable();
    auto kind = volume->DAVolumeKind();
    std::lock_guard guard(mutex_);
    removable_ = removable;
    writeble_ = writable;
    unmountable_ = unmountable;
    bootable_ = bootable;
    bInternal_ = internal;
    mMediaClass_ = mediaClass;
    mpBSDName_ = std::move(bsd);
    DADeviceProtocol_ = std::move(protocol);
    DADeviceModel_ = std::move(model);
    DAMediaWritable_ = std::move(mediaWritable);
    DAVolumeKind_ = std::move(kind);
}

bool VolumeItem::getUseFreeSector() const {
    std::lock_guard guard(mutex_);
    return bUseFreeSector_;
}

void VolumeItem::setUseFreeSector(bool flag) {
    std::lock_guard guard(mutex_);
    bUseFreeSector_ = flag;
}

void VolumeItem::getDeepInfo() {
    {
        // Only the four texts are cleared. Device name, media class, bootable and internal keep
        // their earlier values when the lookup that follows finds nothing. Until it fills the
        // protocol again, isNetworkVol answers true.
        std::lock_guard guard(mutex_);
        DADeviceProtocol_.reset();
        DADeviceModel_.reset();
        DAMediaWritable_.reset();
        DAVolumeKind_.reset();
    }
    fillBSDNameDadInfo();
}

void VolumeItem::fillBSDNameDadInfo() {
    platform::MountedVolumes volumes;
    // The mount path tells two volumes of one name apart.
    std::optional<platform::MountEntry> mount = volumes.mountAt(getPath());
    if (!mount) return;
    platform::VolumeMedia media = platform::readVolumeMedia(*mount, volumes.sources());
    {
        // Stored even when the mount has no device name, unlike the name and media class below,
        // which wait for dadinfo to agree.
        std::lock_guard guard(mutex_);
        bootable_ = media.bootable;
    }
    // dadinfo takes the lock itself, so it is called between the two locked parts. It fails when
    // the mount has gone or changed device since the read above, and then the old name and class
    // stay.
    if (!media.bsdName || !dadinfo(*media.bsdName)) return;
    std::lock_guard guard(mutex_);
    mpBSDName_ = media.bsdName;
    mMediaClass_ = media.mediaClass;
}

bool VolumeItem::dadinfo(const std::string& bsdName) {
    platform::MountedVolumes volumes;
    std::optional<platform::MountEntry> mount = volumes.mountAt(getPath());
    if (!mount) return false;
    platform::VolumeMedia media = platform::readVolumeMedia(*mount, volumes.sources());
    // An empty optional differs from any string, so a mount without a device name is refused here
    // too, before a field is touched.
    if (media.bsdName != bsdName) return false;
    std::lock_guard guard(mutex_);
    DADeviceProtocol_ = media.protocol;
    DADeviceModel_ = media.model;
    DAMediaWritable_ = media.mediaWritable;
    DAVolumeKind_ = media.kind;
    // -1 means that the read gave no answer; the value already held then stays.
    if (media.internal != -1) bInternal_ = media.internal;
    return true;
}

bool VolumeItem::ifHavetheSameChars(const VolumeItem& other) const {
    auto mine = DADeviceProtocol();
    auto theirs = other.DADeviceProtocol();
    if (!mine && !theirs) return true;
    return mine && theirs && *mine == *theirs && getMediaClass() == other.getMediaClass();
}

bool VolumeItem::isBootable() const {
    std::lock_guard guard(mutex_);
    return bootable_;
}

// A number rather than a flag: it starts at -1, which a plain truth test would take as true, so
// callers must compare the value.
std::int64_t VolumeItem::isInternal() const {
    std::lock_guard guard(mutex_);
    return bInternal_;
}

std::int32_t VolumeItem::getMediaClass() const {
    std::lock_guard guard(mutex_);
    return mMediaClass_;
}

bool VolumeItem::removable() const {
    std::lock_guard guard(mutex_);
    return removable_;
}

// getDeepInfo leaves the removable, writable and unmountable flags alone; they change only through
// their setters and setPropsFrom.
void VolumeItem::setRemovable(bool flag) {
    std::lock_guard guard(mutex_);
    removable_ = flag;
}

bool VolumeItem::writeble() const {
    std::lock_guard guard(mutex_);
    return writeble_;
}

void VolumeItem::setWriteble(bool flag) {
    std::lock_guard guard(mutex_);
    writeble_ = flag;
}

bool VolumeItem::unmountable() const {
    std::lock_guard guard(mutex_);
    return unmountable_;
}

void VolumeItem::setUnmountable(bool flag) {
    std::lock_guard guard(mutex_);
    unmountable_ = flag;
}

// The texts are returned as copies made under the lock, so a caller's value stays valid when
// another thread refills the fields.
std::optional<std::string> VolumeItem::mpBSDName() const {
    std::lock_guard guard(mutex_);
    return mpBSDName_;
}

std::optional<std::string> VolumeItem::DADeviceProtocol() const {
    std::lock_guard guard(mutex_);
    return DADeviceProtocol_;
}

std::optional<std::string> VolumeItem::DADeviceModel() const {
    std::lock_guard guard(mutex_);
    return DADeviceModel_;
}

std::optional<std::string> VolumeItem::DAMediaWritable() const {
    std::lock_guard guard(mutex_);
    return DAMediaWritable_;
}

std::optional<std::string> VolumeItem::DAVolumeKind() const {
    std::lock_guard guard(mutex_);
    return DAVolumeKind_;
}

// A kind set here lasts until the next getDeepInfo, which clears it, or setPropsFrom, which
// overwrites it.
void VolumeItem::setDAVolumeKind(std::optional<std::string> kind) {
    std::lock_guard guard(mutex_);
    DAVolumeKind_ = std::move(kind);
}
