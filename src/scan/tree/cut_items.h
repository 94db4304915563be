#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "scan/tree/folder_system_item.h"

// Placeholder nodes of the diagram's cut animation. A removed item is replaced in its parent
// by a cut item that shrinks to nothing (coefficient 1 to 0); a copy adds cut items that grow
// from nothing (0 to 1). The reported size is the own size times the drawing coefficient,
// truncated toward zero. At the end shrunk items leave the tree and grown ones become
// ordinary nodes again (`replaceToSuperItem`).

class FileSystemCutItem : public FileSystemItem {
public:
    // Linked to `parent` without joining its children.
    static ItemRef<FileSystemCutItem> initWithPathSize(std::string_view name,
                                                       FolderSystemItem* parent,
                                                       std::int64_t itemsize,
                                                       std::uint8_t timeCode, bool hidden,
                                                       bool isCloud);
    FileSystemCutItem(Key key, std::string_view name, FolderSystemItem* parent,
                      std::int64_t itemsize, std::uint8_t timeCode, bool hidden, bool isCloud);

    void setdrawkoef(double koef) override { mddrawkoef_ = koef; }
    double getdrawkoef() const override { return mddrawkoef_; }
    std::int64_t gettotalsize() const override;
    std::int64_t calctotalsize() override { return gettotalsize(); }
    bool isCutItem() const override { return true; }
    ItemRef<FileSystemItem> createOrGetCutItem() override { return ItemRef<FileSystemItem>(this); }
    bool insert2BiggestFilesArray(BiggestFilesArray& list) override;
    bool replaceToSuperItem() override;

protected:
    ORDWELL_SCAN_NODE_SIZE(FileSystemCutItem)

private:
    double mddrawkoef_ = 1.0;
};

class FolderSystemCutItem : public FolderSystemItem {
public:
    // Takes `children` as its own list; their parent links are left as they are (the
    // folder that makes its cut item moves them, see FolderSystemItem::createOrGetCutItem).
    static ItemRef<FolderSystemCutItem> initWithPathSizeWithChildren(
        std::string_view name, FolderSystemItem* parent, std::int64_t itemsize, bool bPack,
        const Children& children, std::uint8_t timeCode, bool hidden, bool isCloud);
    // Holds a plain duplicate of each of `children`, recursively.
    static ItemRef<FolderSystemCutItem> initWithPathSizeWithChildrenToCopy(
        std::string_view name, FolderSystemItem* parent, std::int64_t itemsize, bool bPack,
        const Children& children, std::uint8_t timeCode, bool hidden, bool isCloud);
    FolderSystemCutItem(Key key, std::string_view name, FolderSystemItem* parent,
                        std::int64_t itemsize, bool bPack, std::uint8_t timeCode, bool hidden,
                        bool isCloud);

    void setdrawkoef(double koef) override { mddrawkoef_ = koef; }
    double getdrawkoef() const override { return mddrawkoef_; }
    std::int64_t gettotalsize() const override;
    std::int64_t heldTotalSize() const override;
    std::int64_t calctotalsize() override;
    bool isCutItem() const override { return true; }
    ItemRef<FileSystemItem> createOrGetCutItem() override { return ItemRef<FileSystemItem>(this); }
    bool insert2BiggestFilesArray(BiggestFilesArray& list) override;
    void fillBiggestFilesArray(BiggestFilesArray& list) override;
    bool replaceToSuperItem() override;

protected:
    ORDWELL_SCAN_NODE_SIZE(FolderSystemCutItem)

private:
    double mddrawkoef_ = 1.0;
};

// One copied file: the tree item that was copied and the name the copy received.
class CopiedFileItem {
public:
    CopiedFileItem(ItemRef<FileSystemItem> fileItem, std::string name)
        : m_pSrcFileItem(std::move(fileItem)), m_pName(std::move(name)) {}
    static CopiedFileItem initWithFileItem(ItemRef<FileSystemItem> fileItem, std::string name) {
        return CopiedFileItem(std::move(fileItem), std::move(name));
    }
    const ItemRef<FileSystemItem>& getSrcItem() const { return m_pSrcFileItem; }
    const std::string& getName() const { return m_pName; }

private:
    ItemRef<FileSystemItem> m_pSrcFileItem;
    std::string m_pName;
};
