#pragma once

// The cell of one entry of the custom context menu: tick, title and shortcut container.
//
// - A disabled entry shows its views at alpha 0.35.
// - The tick shows only for a selected entry whose payload allows it; the alternative title shows
//   only when asked for and present, else the title. The shortcut container shows exactly when the
//   payload has a shortcut; the cell never writes its letters.
// - Main thread only.

#include <QWidget>

#include <map>
#include <vector>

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
