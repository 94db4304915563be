#pragma once

// The row behind an entry of the custom context menu: a rounded background on the hover and click
// colours, and an optional separator along its bottom edge.
//
// - A disabled row never takes the hover colour, not even when the pointer enters it.
// - A selected row (the menu table's selection) paints the click colour, also under the pointer.
// - It keeps one tracking area and redraws only when its hover changes.
// - Main thread only.

#include <QMarginsF>
#include <QPainterPath>

#include <functional>

#include "VXCocoaPackage/plumbing/view_with_tracking_areas.h"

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
