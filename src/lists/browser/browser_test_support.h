/*
 * Gives browser tests a fixed tree of folders and files with known sizes, and a light preview pane
 * in place of the real one. SampleTree builds the tree through the rowstest helpers and totals it
 * once at the end. NamePreviewPane keeps the items it is given and shows the first one's name and
 * size, and namePreviews wraps it in the factory that a browser takes.
 */
#pragma once

// For the browser's tests: the small tree they browse, and a preview pane that shows the first
// item's name and size, as a picture needs, and keeps what it was given.

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "design_tokens/figma_color.h"
#include "foundation/size_texts.h"
#include "lists/preview_pane.h"
#include "lists/rows/rows_test_support.h"
#include "widgets/text_style_applier_generator.h"

namespace browsertest {

// /r: a (b (c (deep), b.txt), note), empty/, pkg (a package), top.txt
struct SampleTree {
    // The folders are member initializers, so they exist before this body fills them. The totals
    // come to 2 MB for c, 5 for b, 9 for a, 1 for pkg and 15 for the root.
    SampleTree() {
        using rowstest::kMB;
        rowstest::file("deep", c.get(), 2 * kMB);
        rowstest::file("b.txt", b.get(), 3 * kMB);
        rowstest::file("note", a.get(), 4 * kMB);
        rowstest::file("inside", pkg.get(), kMB);
        pkg->SetitsLeafPackage();
        rowstest::file("top.txt", root.get(), 5 * kMB);
        root->calctotalsize();
    }
    // Looks at direct children only and returns the first match, or null when there is none. The
    // pointer is not an owning handle.
    static FileSystemItem* child(const FolderSystemItem& folder, const std::string& name) {
        for (FileSystemItem* item : folder.children())
            if (item->name() == name) return item;
        return nullptr;
    }

    // Declared from the top down, as each folder's initializer uses its parent.
    ItemRef<FolderSystemItem> root = rowstest::folder("/r");
    ItemRef<FolderSystemItem> a = rowstest::folder("a", root.get());
    ItemRef<FolderSystemItem> b = rowstest::folder("b", a.get());
    ItemRef<FolderSystemItem> c = rowstest::folder("c", b.get());
    ItemRef<FolderSystemItem> empty = rowstest::folder("empty", root.get());
    ItemRef<FolderSystemItem> pkg = rowstest::folder("pkg", root.get());
};

class NamePreviewPane final : public PreviewPane {
public:
    NamePreviewPane() : view_(new QWidget), label_(new AttributedLabel) {
        auto* layout = new QVBoxLayout(view_);
        layout->setContentsMargins(24, 48, 24, 24);
        layout->addWidget(label_, 0, Qt::AlignHCenter);
        layout->addStretch(1);
        view_->hide();
    }
    ~NamePreviewPane() override {
        // With a parent, the view is that parent's to delete. If the parent has already done so,
        // the QPointer reads null and nothing is deleted twice.
        if (view_ && !view_->parent()) delete view_.data();
    }
    QWidget* view() override { return view_.data(); }
    void configureWithItems(const std::vector<ItemRef<FileSystemItem>>& items, bool) override {
        // Stored before the early return, so an empty selection also clears what hasItems reports;
        // the label keeps its old text, but the view is hidden.
        items_ = items;
        view_->setVisible(!items.empty());
        if (items.empty()) return;
        const auto bridge =
            TextStyleApplierGenerator::makeStyledTextBridge(FigmaTextStyle::footnote2, FigmaColor::varPopupsTitle);
        const std::string text = items.front()->name() + "  " + FileSize::stringFromFileSizeShort1(items.front()->getWholeItemSize());
        label_->setAttributedString(bridge->attributedString(bridge->escapedText(text)));
    }
    bool hasItems() const override { return !items_.empty(); }
    void reloadContent(bool) override { ++reloads; }
    void setGoToFolderHandler(const std::shared_ptr<GoToFolderHandler>&) override {}
    void setRadialController(FileMenuDiagramActions*) override {}
    void setCollection(DoCollectionController*) override {}
    void setScanningState(const std::shared_ptr<ScanningStateSource>&) override {}

    int reloads = 0;

private:
    QPointer<QWidget> view_;
    // The layout makes it a child of the view, which deletes it.
    AttributedLabel* label_;
    std::vector<ItemRef<FileSystemItem>> items_;
};

inline PreviewPaneFactory namePreviews() {
    return [] { return std::make_unique<NamePreviewPane>(); };
}

}  // namespace browsertest
