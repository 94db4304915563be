/*
 * Supplies items whose state is plain public fields, which a test sets directly and the menu reads
 * and changes through the model's interfaces. A TestItem holds its TestConfiguration and makes the
 * views for its row: a TestCell, which copies what it shows when configure() is called, and a
 * TestRowView, which copies its state when it is made. A field changed later therefore shows up
 * only after the view is configured or made again. The event helpers send straight to a window, so
 * the handlers have run by the time they return.
 */
#pragma once

// Tests only: a plain item, configuration, cell and row view of the context menu, painted well
// enough for the screenshots, and the key and pointer events the window system would deliver.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <string>

#include "VXCommonCocoaControls/context_menu/vx_context_menu_model.h"
#include "VXCommonCocoaControls/context_menu/vx_context_menu_presenter.h"
#include "foundation/color.h"

namespace context_menu_test {

inline const Color kInk(Color::Components{0.11, 0.12, 0.14, 1}, Color::Components{0.91, 0.91, 0.93, 1});
inline const Color kMutedInk(Color::Components{0.45, 0.47, 0.51, 1}, Color::Components{0.60, 0.62, 0.66, 1});
inline const Color kHover(Color::Components{0.16, 0.45, 0.96, 1}, Color::Components{0.22, 0.50, 0.98, 1});

// The tick is written by the menu too: VXContextMenuModel::mark() calls setIsSelected(), so a test
// can read `selected` after a choice.
struct TestConfiguration : VXCellConfigurationItem {
    AttributedString title_;
    VXContextSubMenuDirection direction = VXContextSubMenuDirection::none;
    std::optional<AttributedString> alternative;
    std::optional<VXContextMenuShortcutConfig> shortcut;
    bool selected = false;
    // Below the default least window width of 169 in VXContextMenuMetrics, so a test has to ask
    // for more before the width has an effect there.
    double width = 120;

    AttributedString title() const override { return title_; }
    void setTitle(AttributedString title) override { title_ = std::move(title); }
    VXContextSubMenuDirection subMenuDirection() const override { return direction; }
    std::optional<AttributedString> alternativeTitle() const override { return alternative; }
    void setAlternativeTitle(std::optional<AttributedString> title) override { alternative = std::move(title); }
    std::optional<VXContextMenuShortcutConfig> shortcutConfig() const override { return shortcut; }
    void setShortcutConfig(std::optional<VXContextMenuShortcutConfig> s) override { shortcut = std::move(s); }
    bool isSelected() const override { return selected; }
    void setIsSelected(bool s) override { selected = s; }
    double requiredWidth() const override { return width; }
};

// Shows what it was configured with: tick, title (the alternative one in that state), shortcut
// letters, a sub-menu arrow, dimmed while disabled.
class TestCell : public QWidget, public VXConfigurableTableCell {
public:
    QString shownTitle;
    bool ticked = false;
    bool enabled = true;
    bool hasSubMenu = false;
    QString keys;
    // How many times configure() has run on this cell.
    int configured = 0;

    bool highlighted = false;  // on the hover colour

    // Defined after TestItem, because it casts to that type and needs it complete.
    void configure(VXContextMenuDisplayItem& item, bool isAlternative) override;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Set before anything is drawn, so it dims the tick, title, shortcut and arrow alike.
        p.setOpacity(enabled ? 1.0 : 0.4);
        QFont font = p.font();
        font.setPixelSize(13);
        p.setFont(font);
        p.setPen(highlighted ? QColor(Qt::white) : kInk.qColor());
        if (ticked) p.drawText(QRect(8, 0, 16, height()), Qt::AlignCenter, QString::fromUtf8("\u2713"));
        // Starts at 28, past the tick, and ends 52 short of the right edge to leave room for the
        // shortcut or arrow: in a cell 208 wide it runs from 28 to 156.
        p.drawText(QRect(28, 0, width() - 80, height()), Qt::AlignVCenter | Qt::AlignLeft, shownTitle);
        // The tick and title are already drawn in the main ink; what follows is muted, except on
        // the hover colour, where the white pen stays.
        if (!highlighted) p.setPen(kMutedInk.qColor());
        if (!keys.isEmpty()) p.drawText(QRect(0, 0, width() - 14, height()), Qt::AlignVCenter | Qt::AlignRight, keys);
        if (hasSubMenu) p.drawText(QRect(0, 0, width() - 12, height()), Qt::AlignVCenter | Qt::AlignRight, ">");
    }
};

// Paints the hover colour while the pointer is over it, and the separator line below.
class TestRowView : public QWidget {
public:
    bool separator = false;
    // WA_Hover has Qt repaint the widget when the pointer enters or leaves; the fill itself
    // depends on `hovered`, which makeRowView() sets.
    explicit TestRowView(bool separator) : separator(separator) { setAttribute(Qt::WA_Hover); }

    bool hovered = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hovered) {
            p.setPen(Qt::NoPen);
            p.setBrush(kHover.qColor());
            // Inset by 5 at the sides and 1 above and below, so a row 24 high gets a bar 22 high
            // and neighbouring bars do not touch.
            p.drawRoundedRect(QRectF(rect()).adjusted(5, 1, -5, -1), 5, 5);
        }
        // Drawn after the hover bar and inside the row's own height, in its last half point, so it
        // adds nothing to rowHeight().
        if (separator) p.fillRect(QRectF(14, height() - 0.5, width() - 28, 0.5), kMutedInk.qColor());
    }
};

class TestItem : public VXContextMenuDisplayItem {
public:
    // Held by value and handed out by reference, so ticks and titles changed through the interface
    // land here.
    TestConfiguration configuration;
    double height = 24;
    bool selectable = true;
    VXContextMenuAction action;
    VXContextMenuAction alternativeAction;
    bool separator = false;
    bool hidden = false;
    bool enable = true;
    // The shortcut that VXContextMenuModel::hasShortcut() looks at. The one a cell shows is in
    // `configuration`, and setting either leaves the other alone.
    std::optional<VXContextMenuShortcutConfig> shortcut;
    std::shared_ptr<VXContextMenuPresenter> sub;
    // Separate from the fixed cellIdentifier(), so a test can give two items different
    // registration names for the same kind of cell.
    std::string nibName = "TestCell";
    bool hoveredRow = false;

    std::string cellIdentifier() const override { return "TestCell"; }
    VXContextMenuCellFactory cellNib() const override {
        // Returns a new cell without a parent; whoever calls the factory owns it.
        return [] { return new TestCell; };
    }
    std::string cellNibName() const override { return nibName; }
    VXCellConfigurationItem& cellConfigurationItem() override { return configuration; }
    const VXCellConfigurationItem& cellConfigurationItem() const override { return configuration; }
    std::string rowViewIdentifier() const override { return "TestRow"; }
    std::unique_ptr<QWidget> makeRowView() const override {
        auto row = std::make_unique<TestRowView>(separator);
        // Copied once: setting hoveredRow afterwards does not reach a row view that already
        // exists.
        row->hovered = hoveredRow;
        return row;
    }
    double rowHeight() const override { return height; }
    bool canBeSelected() const override { return selectable; }
    void setCanBeSelected(bool can) override { selectable = can; }
    VXContextMenuAction actionBlock() const override { return action; }
    void setActionBlock(VXContextMenuAction a) override { action = std::move(a); }
    VXContextMenuAction alternativeActionBlock() const override { return alternativeAction; }
    void setAlternativeActionBlock(VXContextMenuAction a) override { alternativeAction = std::move(a); }
    bool hasSeparator() const override { return separator; }
    void setHasSeparator(bool has) override { separator = has; }
    bool isHidden() const override { return hidden; }
    void setIsHidden(bool h) override { hidden = h; }
    bool isEnable() const override { return enable; }
    void setIsEnable(bool e) override { enable = e; }
    std::optional<VXContextMenuShortcutConfig> shortcutConfig() const override { return shortcut; }
    void setShortcutConfig(std::optional<VXContextMenuShortcutConfig> s) override { shortcut = std::move(s); }
    std::shared_ptr<VXContextMenuPresenter> subMenu() const override { return sub; }
    void setSubMenu(std::shared_ptr<VXContextMenuPresenter> s) override { sub = std::move(s); }
};

inline void TestCell::configure(VXContextMenuDisplayItem& item, bool isAlternative) {
    ++configured;
    const VXCellConfigurationItem& c = item.cellConfigurationItem();
    // Falls back to the ordinary title when the alternative state is on but the item has no
    // alternative title.
    shownTitle = isAlternative && c.alternativeTitle() ? c.alternativeTitle()->text() : c.title().text();
    ticked = c.isSelected();
    enabled = item.isEnable();
    hasSubMenu = item.subMenu() != nullptr;
    keys = c.shortcutConfig() ? QString::fromStdString(c.shortcutConfig()->keyChar) : QString();
    // The cast gives null for an item of another type, which is then shown without the highlight.
    const auto* test = dynamic_cast<const TestItem*>(&item);
    highlighted = test && test->hoveredRow;
}

// Deletes what was left to the event loop (closed menu windows, reloaded rows) when it goes;
// declared first, it goes last.
struct FlushDeletes {
    FlushDeletes() = default;
    // A copy would flush at the end of its own life, perhaps while the windows were still in use.
    FlushDeletes(const FlushDeletes&) = delete;
    FlushDeletes& operator=(const FlushDeletes&) = delete;
    // Asked for by type, since processEvents() alone does not carry out deferred deletes. The null
    // receiver means those of every object in this thread.
    ~FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// Returned as the concrete type, so that a test can go on to set its fields. The title is read as
// UTF-8.
inline std::shared_ptr<TestItem> makeItem(const char* title, double width = 120) {
    auto item = std::make_shared<TestItem>();
    item->configuration.title_ = AttributedString(QString::fromUtf8(title));
    item->configuration.width = width;
    return item;
}

// A key as the X11 window system delivers it: `mods` as Qt reports them, the hardware code and
// the raw X state.
inline bool sendKey(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers mods, quint32 scanCode,
                    quint32 nativeModifiers = 0) {
    // The 0 is the native virtual key, which keyStrokeFrom() does not read. It takes the scan code
    // as the key code, and bit 0x2 of `nativeModifiers` as Caps Lock.
    QKeyEvent event(type, key, mods, scanCode, 0, nativeModifiers);
    // The result is what the window's event handling returned for the key.
    return QCoreApplication::sendEvent(window, &event);
}

// A pointer move without buttons at a global point, delivered to `window`.
inline void moveTo(QWindow* window, QPoint global) {
    // The local position is worked out from the window's present place, so move or show the window
    // first.
    const QPointF local = window->mapFromGlobal(global);
    QMouseEvent event(QEvent::MouseMove, local, local, QPointF(global), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

}  // namespace context_menu_test
