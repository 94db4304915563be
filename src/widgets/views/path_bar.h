#pragma once

// A row of path components, each a cell with an optional icon and a title, drawn left to right.
//
// - The cell style decides the spacing and drawing of every cell: the path-control look (one
//   point wider, titles unsmoothed), the tight look (4 narrower and 4 taller, the title in a
//   rectangle 4 wider, 3 left and 2 down; optionally unsmoothed with its background style fixed
//   at normal) and the arrow look ("path_arrow" before every cell but the first, 5 wider).
// - When the cells do not fit, the titles of all but the last are elided from the middle, the
//   widest first, down to a few characters; the last title is elided last. Should that still
//   not fit, the leading cells fold into one ellipsis, then the last title loses its end.
// - A press on a cell sends `pathPressed` with its index on release over the same cell. With
//   `handlesClicks` false the bar ignores the mouse, so the press reaches the widget behind it.
// - A right-click asks `menuAt`; the bar's own default menu (none unless set) is the base answer.
// - Main thread only.

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "foundation/color.h"
#include "foundation/image.h"

struct PathBarCell {
    std::string title;
    // The item the cell stands for; none for a plain title.
    std::optional<std::string> path;
    Image image;
};

enum class PathCellStyle { pathComponent, customSpacing, unsmoothableCustomSpacing, element };

enum class PathBarBackgroundStyle { normal = 0, emphasized = 1 };

class PathBar : public QWidget {
    Q_OBJECT

public:
    static constexpr double kCustomOffset = 4;
    static constexpr double kArrowWidth = 5;

    explicit PathBar(QWidget* parent = nullptr, PathCellStyle style = PathCellStyle::pathComponent);

    PathCellStyle cellStyle() const { return style_; }
    void setCellStyle(PathCellStyle style);

    const std::vector<PathBarCell>& pathComponentCells() const { return cells_; }
    virtual void setPathComponentCells(std::vector<PathBarCell> cells);
    void clearImages();
    // The titles' colour over the palette's (none: the palette's); resolved while painting.
    const std::optional<Color>& titleColor() const { return titleColor_; }
    void setTitleColor(const std::optional<Color>& color);

    // The normal style answers always for the unsmoothable tight look.
    PathBarBackgroundStyle backgroundStyle() const;
    void setBackgroundStyle(PathBarBackgroundStyle style);

    bool handlesClicks() const { return handlesClicks_; }
    void setHandlesClicks(bool handles) { handlesClicks_ = handles; }

    // The size the cell's content asks for, and that size as the style draws it.
    QSizeF baseCellSize(const PathBarCell& cell) const;
    QSizeF cellSize(const PathBarCell& cell) const;
    // The rectangles the cells take in the bar (after eliding), and the titles drawn in them.
    std::vector<QRectF> cellFrames() const;
    std::vector<QString> drawnTitles() const;
    // The cell under the point, or -1 (between or after cells).
    int cellIndexAt(const QPointF& point) const;
    // Whether the cell at index draws the separator arrow.
    bool drawsArrow(int index) const;
    int arrowCount() const;

    QMenu* defaultMenu() const { return defaultMenu_; }
    // Not owned.
    void setDefaultMenu(QMenu* menu) { defaultMenu_ = menu; }
    // The menu for a right-click at the point: the default menu here.
    virtual QMenu* menuAt(const QPointF& point);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void pathPressed(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Layout {
        std::vector<QRectF> frames;
        std::vector<QString> titles;
    };
    Layout layout() const;
    QRectF titleRect(const QRectF& frame, const PathBarCell& cell) const;
    bool unsmoothed() const;

    PathCellStyle style_;
    std::vector<PathBarCell> cells_;
    PathBarBackgroundStyle backgroundStyle_ = PathBarBackgroundStyle::normal;
    bool handlesClicks_ = true;
    std::optional<Color> titleColor_;
    int pressed_ = -1;
    QPointer<QMenu> defaultMenu_;
};
