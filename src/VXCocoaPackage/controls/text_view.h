#pragma once

// The kit's base text view: read-only attributed text, which may carry links, in a QTextDocument.
//
// - Never takes focus, and its selections are always empty: no drag or double click selects.
// - It is selectable only while the pointer is over a link: then the pointer is the pointing
//   hand and a click on the link emits linkActivated; elsewhere the pointer is the arrow.
// - The pointer is over a link only inside the laid-out text, on a real character that carries
//   a link, and inside that character's glyph box (not in the line's leading, not past the end
//   of a line).
// - Each window the view is shown in is watched until the view goes; when one becomes active, a
//   recheck runs on the main queue that can only switch the hover on (the next move switches it
//   off), so a pointer resting on a link works without moving.
// - The text sits at the text container inset; the document is as wide as the view less twice
//   the inset's width. Colours resolve when the view paints, under the appearance then in effect.

#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QUrl>
#include <QWidget>

#include <optional>
#include <vector>

#include "foundation/appearance.h"
#include "foundation/text/attributed_string.h"

class QPainter;
class QTextDocument;

struct TextRange {
    qsizetype location = 0;
    qsizetype length = 0;
    bool operator==(const TextRange&) const = default;
};

class VXTextView : public QWidget {
    Q_OBJECT
public:
    explicit VXTextView(QWidget* parent = nullptr);

    // The text storage.
    const AttributedString& attributedString() const { return text_; }
    void setAttributedString(AttributedString text);
    // Laid out at the view's width; read it for layout queries (foundation/text/attributed_document.h).
    const QTextDocument& document() const;

    QSizeF textContainerInset() const { return inset_; }
    void setTextContainerInset(const QSizeF& inset);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool on) { selectable_ = on; }

    // Any proposed range collapses to its location.
    static TextRange selectionRangeForProposedRange(TextRange proposed) { return {proposed.location, 0}; }

    // Re-evaluates the pointer now: selectability and cursor.
    virtual void updateLinkHover();
    // Whether a point of the view lies on the glyph of a linked character.
    virtual bool isLinkAtPoint(const QPointF& point) const;
    // Runs the positive half of updateLinkHover on the main queue later.
    virtual void scheduleLinkHoverUpdate();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void linkActivated(const QUrl& url);

protected:
    // The pointer in view coordinates; none while the view is not shown.
    std::optional<QPointF> pointerLocation() const;
    // The document at the inset, colours resolved now.
    void drawText(QPainter& painter);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<QUrl> linkAtPoint(const QPointF& point) const;
    void refill();
    void watchWindow();
    double textWidth(int viewWidth) const;

    AttributedString text_;
    QTextDocument* document_;
    QSizeF inset_{0, 0};  // QSizeF() is (-1, -1): text drawn up and left, measured short
    bool selectable_ = false;
    std::optional<Appearance> filledUnder_;
    std::vector<QPointer<QWidget>> windows_;
};
