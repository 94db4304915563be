#pragma once

// The table of the sidebar's rows. It draws its own selection and hover marks (rounded, inset
// 6 points left and right and 2 top and bottom inside a row) under the cells and slides the
// selection mark to a newly selected row, longer the further it travels.
//
// - The selection delegate hears of a new selection only once the mark has arrived: at once for
//   a move without animation, at the move's end otherwise. A request that comes while the mark
//   moves changes nothing but currentSelectedRow, and re-selecting the table's selected row tells
//   nobody.
// - A key pressed while the mark moves first brings the move to its end (the delegate hears of
//   the row then), so the key acts on the row the mark was going to: Up, Down, Return typed fast
//   are none of them lost. Up and Down go from the selected row to the next one that may be
//   selected, over the section headings.
// - The move's end comes from the main queue's clock (asyncAfter of the move's duration); the
//   animation only draws the way there.
// - Mark colours are resolved for the appearance in force when they are given, and given again
//   when the appearance changes, unless deselectAll() cleared the mark.
// - Cells that follow their row's selection (RowSelectionFollower) hear of it from the table.
// - Main thread only.

#include <QColor>
#include <QMarginsF>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QVariantAnimation>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "VXCocoaPackage/layer_controls/hover_button/hover_button_state.h"
#include "sidebar/views/cc_table_view.h"
#include "widgets/views/table_view_with_highlight.h"

class AppearanceObserver;
class VolumesTableView;

class VolumesTableViewDelegate {
public:
    virtual ~VolumesTableViewDelegate() = default;
    virtual void onTableViewSelectionChanged(VolumesTableView& table) = 0;
};

// A cell told of its row's selection, as a row view tells its cells through their background style.
class RowSelectionFollower {
public:
    virtual ~RowSelectionFollower() = default;
    virtual void setRowSelected(bool selected) = 0;
};

// One of the two marks, as a layer would hold it: a rounded rectangle of `bounds` size centred on
// `position` (table content coordinates). Clear colours draw nothing.
struct VolumesTableMark {
    QSizeF bounds;
    QPointF position;
    QColor fill = Qt::transparent;
    QColor border = Qt::transparent;
    double borderWidth = 0;
    bool inTree = false;
};

class VolumesTableView : public CCTableView, public TableViewHighlightControllerDelegate {
    Q_OBJECT

public:
    // The toolkit's "not found": what deselectAll() leaves in currentSelectedRow.
    static constexpr int kNotFound = std::numeric_limits<int>::max();
    static constexpr double kCornerRadius = 10;
    static constexpr QMarginsF kRowInset{6, 2, 6, 2};

    explicit VolumesTableView(QWidget* parent = nullptr, MainQueue& queue = MainQueue::shared());
    ~VolumesTableView() override;

    // The mark rectangle inside a row's rectangle: inset by kRowInset, no height below 0.
    static QRectF markRect(const QRectF& rowRect);
    // Seconds of the move from one row to another: (1 - 0.9^n) x 0.2 + 0.15, n = 0 for a
    // distance below 2, else the distance less 1.
    static double selectionMoveDuration(int fromRow, int toRow);

    std::shared_ptr<HiglightedRowChangesListener> listener() const { return listener_.lock(); }
    void setListener(const std::shared_ptr<HiglightedRowChangesListener>& listener) { listener_ = listener; }
    std::shared_ptr<VolumesTableViewDelegate> selectionDelegate() const { return selectionDelegate_.lock(); }
    void setSelectionDelegate(const std::shared_ptr<VolumesTableViewDelegate>& delegate) {
        selectionDelegate_ = delegate;
    }

    bool isSelectionMoving() const { return isSelectionMoving_; }
    bool enableAnimation() const { return enableAnimation_; }
    const std::optional<int>& currentSelectedRow() const { return currentSelectedRow_; }
    const VolumesTableMark& privateSelectionLayer() const { return selectionLayer_; }
    const VolumesTableMark& hoverLayer() const { return hoverLayer_; }
    // Where the selection mark is drawn now (its position, or the running move's point).
    QPointF presentedSelectionPosition() const;
    const QVariantAnimation* selectionAnimation() const { return animation_; }
    TableViewHighlightController& highlightController();

    void selectRow(int row, bool animated);
    // A selection the controller made takes over from a move in progress, which would otherwise
    // keep it out: the mark stops where the move was going and the selection may change at once.
    void endSelectionMove();
    void selectRowIndexes(const std::vector<int>& rows, bool extend) override;
    void deselectAll();
    void viewDidChangeEffectiveAppearance();
    void updateHoverLayer();
    // Tells every RowSelectionFollower cell whether its row is selected (also after cells are set).
    void updateCellSelectionStates();

    void highlightedRowDidChange(TableViewHighlightController& controller, int row) override;
    void setSelectionModel(QItemSelectionModel* selectionModel) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;

private:
    void prepareSelectionLayer();
    void giveSelectionColors();
    void placeMark(VolumesTableMark& mark, const QRectF& rect);
    void replaceSelectionMark();
    void stopAnimation();
    // The running move's end now rather than at its time.
    void finishSelectionMove();
    // The next row from `from` in `step`'s direction that the delegate lets be selected; -1 for none.
    int nextSelectableRow(int from, int step) const;
    void paintMark(QPainter& painter, const VolumesTableMark& mark, QPointF position) const;

    MainQueue& queue_;
    std::weak_ptr<HiglightedRowChangesListener> listener_;
    std::weak_ptr<VolumesTableViewDelegate> selectionDelegate_;
    VolumesTableMark selectionLayer_;
    VolumesTableMark hoverLayer_;
    bool isSelectionMoving_ = false;
    // Whether a move's end is still due (not ended early, not taken over), and whether it tells.
    int moveGeneration_ = 0;
    bool moveNotifies_ = false;
    bool enableAnimation_ = true;
    std::optional<int> currentSelectedRow_;
    std::unique_ptr<TableViewHighlightController> highlightController_;
    QPointer<QVariantAnimation> animation_;
    AppearanceObserver* appearanceObserver_ = nullptr;
    bool replaceScheduled_ = false;
};
