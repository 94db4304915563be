#pragma once

// The views of one outline list of the column browser: a plain column, and the list's own view
// that its controller (outline_list_controller.h) fills. Main thread only.

#include <QWidget>

class AttributedLabel;
class ColoredView;
class ColumnResizeSeparator;
class FolderOutlineView;
class VXCompinedScrollView;

// A plain view without fields or behaviour of its own, for the browser's columns.
class ColumnView : public QWidget {
    Q_OBJECT

public:
    explicit ColumnView(QWidget* parent = nullptr) : QWidget(parent) {}
};

// The list's view: the background, the one-axis scroll view around the outline, the empty
// folder's label and the separator at the right edge. Its width follows the separator.
class OutlineListView : public QWidget {
    Q_OBJECT

public:
    explicit OutlineListView(QWidget* parent = nullptr);

    ColoredView* background() const { return background_; }
    VXCompinedScrollView* scrollView() const { return scrollView_; }
    FolderOutlineView* outlineView() const { return outlineView_; }
    AttributedLabel* emptyFolderLabel() const { return emptyFolderLabel_; }
    ColumnResizeSeparator* resizeSeparator() const { return resizeSeparator_; }
    // After the label's text changed.
    void placeEmptyFolderLabel();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ColoredView* background_;
    VXCompinedScrollView* scrollView_;
    FolderOutlineView* outlineView_;
    AttributedLabel* emptyFolderLabel_;
    ColumnResizeSeparator* resizeSeparator_;
};
