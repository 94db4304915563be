/*
 * Builds the list's child views once and lays them out by hand on each resize, with no layout
 * object. The label and the separator lie over the scroll view, which takes the full area.
 */
#include "lists/outline/outline_list_view.h"

#include <QResizeEvent>

#include <algorithm>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/drawing/ui_constants.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "lists/outline/folder_outline_view.h"
#include "widgets/views/compined_scroll_view.h"
#include "widgets/views/resize_separators.h"

OutlineListView::OutlineListView(QWidget* parent)
    : QWidget(parent),
      background_(new ColoredView(this)),
      scrollView_(new VXCompinedScrollView(this)),
      outlineView_(new FolderOutlineView),
      emptyFolderLabel_(new AttributedLabel(this)),
      resizeSeparator_(new ColumnResizeSeparator(this)) {
    scrollView_->setFrameShape(QFrame::NoFrame);
    scrollView_->setWidgetResizable(true);
    scrollView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership here, which is why the outline was created without a parent.
    scrollView_->setWidget(outlineView_);
    scrollView_->viewport()->setAutoFillBackground(false);
    scrollView_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    emptyFolderLabel_->raise();
    resizeSeparator_->raise();
    resize(int(ORXUIConstants::outlineColumnMinWidth), 400);
}

void OutlineListView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    constexpr int kSeparator = 6;
    background_->setGeometry(rect());
    scrollView_->setGeometry(0, 0, width(), height());
    placeEmptyFolderLabel();
    // Covers the last 6 pixels of the scroll view: at width 300 it starts at 294.
    resizeSeparator_->setGeometry(width() - kSeparator, 0, kSeparator, height());
}

void OutlineListView::placeEmptyFolderLabel() {
    // Leaves 16 pixels on each side, so width 300 gives a label of 268; below 32 the width stays 0
    // instead of going negative.
    emptyFolderLabel_->setGeometry(16, 12, std::max(0, width() - 32), emptyFolderLabel_->sizeHint().height());
}
