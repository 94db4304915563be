#pragma once

// The main window's drop area: while a drag of folders is over its zone (the window's content),
// a translucent panel with a dashed frame, a large icon and "Drag and Drop disks or folders to
// scan" covers the zone; on release the folders go to the delegate, which adds them to the
// sidebar. Only what to scan is chosen: nothing dropped is moved, opened or run.
//
// - Qt gives drops only to a widget that takes them, never to one that lets the mouse through, so
//   the zone takes the drag events and this view (its child, always its size) answers them; the
//   view itself lets every click through to the views below.
// - It shows (on top of the zone's children, with the copy cursor) exactly while such a drag is
//   over the zone, and is hidden otherwise.
// - A drag counts when it holds a folder of this machine (dropped_folders.h) and the left menu is
//   not collapsed; it is taken as a copy, never a move, since a source may delete what it thinks
//   was moved. A drop whose folders have gone meanwhile reaches no delegate but is still taken.
// - Folder tests run under the location queries' time limit. The delegate and the menu state are
//   held weakly. Main thread only.

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class AttributedLabel;
class FilesDraggableViewDelegate;
class LocationQueries;
class NSNotHandlingSelfDrawingImageView;
class ObservableBoolean;
class QMimeData;
class QDropEvent;

class FilesDraggableView : public QWidget {
    Q_OBJECT

public:
    static constexpr double kCornerRadius = 12;
    static constexpr double kFrameInset = 30;
    static constexpr double kFrameCornerRadius = 8;
    static constexpr double kDash = 11;
    static constexpr int kIconWidth = 77;
    static constexpr int kIconHeight = 75;
    static constexpr int kIconCentreOffset = -31;
    static constexpr int kTitleCentreOffset = 55;
    static constexpr int kTitleMinLeading = 5;

    explicit FilesDraggableView(QWidget* parent = nullptr, LocationQueries* queries = nullptr);
    ~FilesDraggableView() override;

    std::shared_ptr<FilesDraggableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<FilesDraggableViewDelegate>& delegate) { delegate_ = delegate; }
    std::shared_ptr<ObservableBoolean> isMenuCollapsed() const { return isMenuCollapsed_.lock(); }
    void setIsMenuCollapsed(const std::shared_ptr<ObservableBoolean>& collapsed) { isMenuCollapsed_ = collapsed; }
    bool isEntered() const { return isEntered_; }
    // 1 while shown, else 0.
    double alphaValue() const { return isVisible() ? 1 : 0; }

    NSNotHandlingSelfDrawingImageView* imageView() const { return imageView_; }
    AttributedLabel* titleLabel() const { return titleLabel_; }
    QWidget* dropZone() const { return zone_; }

    void awakeFromNib();
    // The widget whose drags the view answers; the view becomes its child and keeps its size.
    void setDropZone(QWidget* zone);

    // The dragging-destination steps; each answers whether the drag (or drop) is taken.
    bool draggingEntered(const QMimeData& data);
    void draggingExited();
    bool performDragOperation(const QMimeData& data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<std::string> foldersOf(const QMimeData& data) const;
    void setIsEntered(bool entered);
    void applyShownState();
    void layOut();
    static void takeAsCopy(QDropEvent& event);

    LocationQueries& queries_;
    NSNotHandlingSelfDrawingImageView* imageView_;
    AttributedLabel* titleLabel_;
    std::weak_ptr<FilesDraggableViewDelegate> delegate_;
    std::weak_ptr<ObservableBoolean> isMenuCollapsed_;
    bool isEntered_ = false;
    QPointer<QWidget> zone_;
};
