#pragma once

// The views of one entry of the custom context menu: the cell (tick, title, shortcut container)
// and the row view behind it (a rounded background on the hover and click colours, an optional
// separator).
//
// - A disabled entry shows its views at alpha 0.35, and its row never takes the hover colour.
// - The tick shows only for a selected entry whose payload allows it; the alternative title shows
//   only when asked for and present, else the title. The shortcut container shows exactly when the
//   payload has a shortcut; the cell never writes its letters.
// - A selected row (the menu table's selection) paints the click colour, also under the pointer.
// - The row view keeps one tracking area and redraws only when its hover changes.
// - Main thread only.

#include <QMarginsF>
#include <QPainterPath>

#include <functional>
#include <map>
#include <vector>

#include "VXCocoaPackage/plumbing/view_with_tracking_areas.h"
#include "VXCommonCocoaControls/context_menu/vx_context_menu_model.h"

class AttributedLabel;
class ImageView;

class ContextMenuDefaultCell : public QWidget, public VXConfigurableTableCell {
    Q_OBJECT

public:
    static constexpr double kDisabledAlpha = 0.35;

    explicit ContextMenuDefaultCell(QWidget* parent = nullptr);

    QWidget* stackView() const { return stackView_; }
    QWidget* shortcutViewContainer() const { return shortcutViewContainer_; }
    AttributedLabel* shortcutLettersLabel() const { return shortcutLettersLabel_; }
    AttributedLabel* title() const { return title_; }
    ImageView* tickImageView() const { return tickImageView_; }
    double titleLeading() const { return titleLeading_; }
    const std::vector<QWidget*>& visibleViews() const { return visibleViews_; }
    // The alpha value a view of the cell was given (1 for one never given one).
    double alphaValue(const QWidget* view) const;

    void configure(VXContextMenuDisplayItem& item, bool isAlternative) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setAlphaValue(QWidget* view, double alpha);
    void layoutViews();

    QWidget* stackView_;
    QWidget* shortcutViewContainer_;
    AttributedLabel* shortcutLettersLabel_;
    AttributedLabel* title_;
    ImageView* tickImageView_;
    double titleLeading_ = 30;
    std::vector<QWidget*> visibleViews_;
    std::map<const QWidget*, double> alphas_;
};

class ContextMenuDefaultRowView : public ViewWithTrackingAreas {
    Q_OBJECT

public:
    enum class RowState { normal, hover, click };
    static constexpr QMarginsF kInsets{10, 1, 10, 1};
    static constexpr double kCornerRadius = 5;

    explicit ContextMenuDefaultRowView(QWidget* parent = nullptr);

    bool enabled() const { return enabled_; }
    void setIsEnabled(bool enabled);
    bool hasSeparator() const { return hasSeparator_; }
    void setHasSeparator(bool has);
    const std::function<void(const QRectF&)>& separatorDrawBlock() const { return separatorDrawBlock_; }
    void setSeparatorDrawBlock(std::function<void(const QRectF&)> block) { separatorDrawBlock_ = std::move(block); }
    double separatorWidth() const { return separatorWidth_; }
    void setSeparatorWidth(double width) { separatorWidth_ = width; }
    bool isHovered() const { return isHovered_; }
    // Selected in the menu table it lies in.
    bool isSelected() const;
    RowState rowState() const;

    QPainterPath backgroundPath() const;
    void updateTrackingAreas() override;
    void mouseEntered() override;
    void mouseExited() override;
    void mouseMoved() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setHovered(bool hovered);

    bool enabled_ = true;
    bool hasSeparator_ = false;
    std::function<void(const QRectF&)> separatorDrawBlock_ = [](const QRectF&) {};
    double separatorWidth_ = 1;
    bool isHovered_ = false;
};
