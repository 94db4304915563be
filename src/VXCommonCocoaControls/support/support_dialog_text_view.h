#pragma once

// SupportDialogTextView: the support dialog's message box: a plain-text editor with a styled
// placeholder drawn while it is empty.
//
// - The placeholder is drawn at (16, 14) of the view, in its width less 16 and its height less 14,
//   only while the text is empty. Emptiness is recomputed on each change of the text; only a
//   change of it asks for a repaint (needsDisplayForEmptiness), so typing or deleting inside a
//   text repaints no more than the editor does.
// - Text and placeholder are drawn without font smoothing.
// - awakeFromNib (what the dialog's layout runs) rounds the view by 8, makes it draw its
//   background and insets the text 11 across and 13 down; the text keeps 5 more from the leading
//   edge, as a text container's line padding does.
// - Tab and Shift-Tab move the focus to the next and previous control of the window; a tab is
//   never typed into the message.
// - Main thread only.

#include <QPlainTextEdit>
#include <QSizeF>

#include <optional>

#include "foundation/color.h"
#include "foundation/text/attributed_string.h"

class SupportDialogTextView : public QPlainTextEdit {
    Q_OBJECT

public:
    static constexpr QPointF kPlaceholderOrigin{16, 14};
    static constexpr double kLinePadding = 5;

    enum class Command { insertTab, insertBacktab, other };

    explicit SupportDialogTextView(QWidget* parent = nullptr);

    bool isEmpty() const { return isEmpty_; }
    const std::optional<AttributedString>& placeholderAttrString() const { return placeholderAttrString_; }
    void setPlaceholderAttrString(std::optional<AttributedString> placeholder);

    void awakeFromNib();
    QSizeF textContainerInset() const { return textContainerInset_; }
    double cornerRadius() const { return cornerRadius_; }
    bool drawsBackground() const { return drawsBackground_; }
    void setDrawsBackground(bool draws);
    const Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color color);
    // The message's colour, and the insertion point's (none: the text's).
    void setTextColor(const Color& color);
    void setInsertionPointColor(std::optional<Color> color);
    const std::optional<Color>& insertionPointColor() const { return insertionPointColor_; }
    // The attributes new text is typed with (font, kern, colour when given).
    void setTypingAttributes(const TextAttributes& attributes);

    // The emptiness update: whether the text is empty now; a change asks for a repaint.
    virtual void updateIsEmpty();
    void doCommandBySelector(Command command);

protected:
    // Asks for the repaint that shows or hides the placeholder.
    virtual void needsDisplayForEmptiness();
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void applyPalette();

    bool isEmpty_ = true;
    std::optional<AttributedString> placeholderAttrString_;
    QSizeF textContainerInset_;
    double cornerRadius_ = 0;
    bool drawsBackground_ = false;
    Color backgroundColor_ = Color(1, 1, 1);
    Color textColor_ = Color(0, 0, 0);
    std::optional<Color> insertionPointColor_;
};
