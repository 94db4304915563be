/*
 * Checks the default context menu entries at three levels: the entry and its payload alone, a cell
 * configured from an entry, and row views inside a real table. The row tests build a shown window
 * whose table takes its cells and row views from the entries, then call the mouse handlers
 * directly and read colours back from grabbed pixels. Repaints are counted with an event filter,
 * and the last test saves a picture of the row states together.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>
#include <vector>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCommonCocoaControls/context_menu/vx_context_menu_table_view.h"
#include "design_tokens/figma_color.h"
#include "testsupport/screenshot.h"
#include "widgets/program_pictures_test_support.h"
#include "widgets/menus/context_menu_default_cell.h"
#include "widgets/menus/context_menu_default_row_view.h"
#include "widgets/menus/context_menu_default_items.h"
#include "widgets/styled_text_bridge.h"

namespace {

// Wraps a title and its options in a payload and the payload in a display item. The payload's
// constructor takes the alternative title before the selected flag, unlike this helper, so the
// arguments change places here.
std::shared_ptr<ContextMenuDefaultDisplayItem> entry(
    const std::string& title, bool selected = false, bool showSelection = true,
    std::optional<std::string> alternative = std::nullopt,
    std::optional<VXContextMenuShortcutConfig> shortcut = std::nullopt) {
    return std::make_shared<ContextMenuDefaultDisplayItem>(std::make_shared<ContextMenuDefaultConfigurationItem>(
        title, alternative, selected, showSelection, ContextMenuDefaultConfigurationItem::kDefaultLeftPadding, shortcut));
}

// The menu table over a list of entries, as the menu window drives it.
struct Menu : VXContextMenuTableDelegate {
    // Declared before the window, so the entries outlive the table, which the window deletes as
    // its child.
    std::vector<std::shared_ptr<ContextMenuDefaultDisplayItem>> items;
    QWidget window;
    VXContextMenuTableView* table = new VXContextMenuTableView(&window);

    // Needs at least one entry, because the cell registration reads the first one. Entries should
    // have their enabled and separator state set before they come here, as the rows are made
    // during construction.
    explicit Menu(std::vector<std::shared_ptr<ContextMenuDefaultDisplayItem>> entries) : items(std::move(entries)) {
        QCursor::setPos(2000, 2000);  // away from the rows: hover comes only from the calls below
        // Rows are 24 high with 6 free above and below: three entries give a window 84 high.
        window.resize(220, int(items.size()) * 24 + 12);
        QPalette ground = window.palette();
        ground.setColor(QPalette::Window, FigmaColor::varContactmenuBg.color().qColor());
        window.setPalette(ground);
        window.setAutoFillBackground(true);
        table->setGeometry(0, 6, 220, int(items.size()) * 24);
        // Cells are made by identifier, so the registration and the delegate must both be in place
        // before the reload asks for rows.
        table->registerNib(items.front()->cellNib(), items.front()->cellIdentifier());
        table->setDelegate(this);
        table->reloadData();
        window.show();
        // An ASSERT can't be used in a constructor, since it returns from the function, so a
        // window that never appears is only recorded as a failure.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    int numberOfRows() const override { return int(items.size()); }
    double heightOfRow(int row) const override { return items[row]->rowHeight(); }
    bool shouldSelectRow(int row) const override { return items[row]->canBeSelected(); }
    std::unique_ptr<QWidget> viewForRow(VXContextMenuTableView& table, int row) override {
        auto cell = table.makeView(items[row]->cellIdentifier());
        // The reference cast throws std::bad_cast if the cell can't be configured, rather than
        // going on with a null pointer. The false asks for the normal title, not the alternative
        // one.
        dynamic_cast<VXConfigurableTableCell&>(*cell).configure(*items[row], false);
        return cell;
    }
    std::unique_ptr<QWidget> rowViewForRow(int row) override { return items[row]->makeRowView(); }
    void selectionDidChange(VXContextMenuTableView&) override {}

    // The cast is unchecked and relies on the row views coming from these entries' makeRowView.
    ContextMenuDefaultRowView& row(int index) const { return *static_cast<ContextMenuDefaultRowView*>(table->rowView(index)); }
    // The colour the row's background shows, beside the title.
    QColor background(int index) const {
        ContextMenuDefaultRowView& view = row(index);
        // At x 14 the pixel is past the background's inset of 10 and before the title's start at
        // 30; at half height it is clear of the rounded corners. The grab paints the row at once,
        // so no event loop turn is needed to see a new state.
        return view.grab().toImage().pixelColor(14, view.height() / 2);
    }
};

// Counts the paints a widget gets.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // False lets the event go on to the widget, so counting doesn't stop the painting.
        return false;
    }
};

}  // namespace

TEST(ContextMenuDefaultItemsTest, ANewEntryAndItsPayload) {
    const auto item = entry("Show in Files", false, true, std::nullopt);
    EXPECT_TRUE(item->canBeSelected());
    EXPECT_TRUE(item->isEnable());
    EXPECT_FALSE(item->isHidden());
    EXPECT_FALSE(item->hasSeparator());
    EXPECT_FALSE(item->actionBlock());
    EXPECT_FALSE(item->alternativeActionBlock());
    EXPECT_FALSE(item->shortcutConfig());
    EXPECT_EQ(item->subMenu(), nullptr);
    EXPECT_EQ(item->rowHeight(), 24);
    EXPECT_EQ(item->cellIdentifier(), "ContextMenuDefaultCell");
    EXPECT_EQ(item->cellNibName(), "ContextMenuDefaultCell");
    EXPECT_EQ(item->rowViewIdentifier(), "ContextMenuDefaultRowView");

    const VXCellConfigurationItem& payload = item->cellConfigurationItem();
    EXPECT_FALSE(payload.alternativeTitle());
    EXPECT_EQ(payload.title().string(), "Show in Files");
    EXPECT_EQ(payload.title().attributesAt(0).foregroundColor, FigmaColor::varContactmenuTxtActive.color());
    EXPECT_EQ(payload.title().paragraphStyle().lineBreakMode, ParagraphStyle::LineBreakMode::byTruncatingTail);

    ContextMenuDefaultConfigurationItem measured("Remove", std::string("Remove at once"), false, true);
    // The measure gives 100 for the title and 999 for any other text. The expected 142 is 100 plus
    // a fixed 42, which shows that the longer alternative title doesn't count towards the width.
    measured.setTitleMeasure([](const AttributedString& title) { return title.string() == "Remove" ? 100.0 : 999.0; });
    EXPECT_EQ(measured.requiredWidth(), 142);
    EXPECT_GT(ContextMenuDefaultConfigurationItem("Remove", std::nullopt, false, true).requiredWidth(), 42);

    // A name from the disk, escaped, shows as it is.
    const std::string name = "<b>draft</b> & notes";
    // Titles are read as markup, so without the escaping the tags in the name would be taken as
    // styling and the ampersand as the start of an entity.
    EXPECT_EQ(ContextMenuDefaultConfigurationItem(StyledTextBridge::prepareString(name), std::nullopt, false, true)
                  .title()
                  .string(),
              name);
}

TEST(ContextMenuDefaultCellTest, TheCellShowsWhatThePayloadAndTheEntryAllow) {
    struct Case {
        const char* name;
        std::shared_ptr<ContextMenuDefaultDisplayItem> item;
        bool enabled;
        bool alternative;
        const char* shownTitle;
        bool tick;
        bool shortcutShown;
    };
    const VXContextMenuShortcutConfig backspace{event_modifier_flag::command, 51, "⌘⌫"};
    // Each case pairs an entry with the enabled state and the alternative request, then lists what
    // must show. A tick needs both the selected flag and permission to show it; a request for an
    // alternative falls back to the title when there is none.
    const Case cases[] = {
        {"plain", entry("Open"), true, false, "Open", false, false},
        {"ticked", entry("By size", true), true, false, "By size", true, false},
        {"ticked, selection not shown", entry("By size", true, false), true, false, "By size", false, false},
        {"alternative asked, none given", entry("Remove", false, true), true, true, "Remove", false, false},
        {"alternative given", entry("Remove", false, true, "Remove at once"), true, true, "Remove at once", false, false},
        {"shortcut, disabled", entry("Remove", false, true, std::nullopt, backspace), false, false, "Remove", false, true},
    };
    for (const Case& c : cases) {
        c.item->setIsEnable(c.enabled);
        ContextMenuDefaultCell cell;
        // Letters put in beforehand must survive configure, even in the case that has a shortcut:
        // configure settles whether the container shows, not its text.
        cell.shortcutLettersLabel()->setAttributedString(AttributedString(QStringLiteral("kept")));
        cell.configure(*c.item, c.alternative);
        EXPECT_EQ(cell.title()->attributedString().string(), c.shownTitle) << c.name;
        // The cell is never put on screen, so isVisible would be false for every part; isHidden
        // tells what configure itself set.
        EXPECT_EQ(!cell.tickImageView()->isHidden(), c.tick) << c.name;
        EXPECT_EQ(!cell.shortcutViewContainer()->isHidden(), c.shortcutShown) << c.name;
        EXPECT_EQ(cell.shortcutLettersLabel()->attributedString().string(), "kept") << c.name;
        EXPECT_EQ(cell.titleLeading(), 30) << c.name;
        // The count is asserted so that the loop below can't pass by running over an empty list. A
        // disabled entry dims all five views to 0.35 and hides none of them.
        ASSERT_EQ(cell.visibleViews().size(), 5u);
        for (QWidget* view : cell.visibleViews()) EXPECT_EQ(cell.alphaValue(view), c.enabled ? 1.0 : 0.35) << c.name;
    }
    ContextMenuDefaultCell cell;
    EXPECT_EQ(cell.title()->objectName(), QStringLiteral("contextMenuDefault.title.label"));
    EXPECT_EQ(cell.tickImageView()->objectName(), QStringLiteral("contextMenuDefault.tick.image"));
}

TEST(ContextMenuDefaultRowViewTest, HoverAndSelectionColoursAndADisabledRowNeverHovers) {
    const auto disabled = entry("Move to Trash");
    // Set before the menu exists, because the table asks for its row views while the menu is being
    // constructed.
    disabled->setIsEnable(false);
    Menu menu({entry("Open"), disabled, entry("Copy Path")});
    const QColor background = FigmaColor::varContactmenuBg.color().qColor();
    const QColor hover = FigmaColor::varContactmenuRowHover.color().qColor();
    const QColor click = FigmaColor::varContactmenuRowClick.color().qColor();

    EXPECT_EQ(menu.background(0), background);
    menu.row(0).mouseEntered();
    EXPECT_TRUE(menu.row(0).isHovered());
    EXPECT_EQ(menu.background(0), hover);
    // The row is still hovered at this point, so the click colour proves that selection wins over
    // hover.
    menu.table->selectRow(0);
    EXPECT_EQ(menu.background(0), click) << "selected under the pointer";
    // Selecting -1 clears the selection; the exit then clears the hover, and only with both gone
    // does the plain background return.
    menu.table->selectRow(-1);
    menu.row(0).mouseExited();
    EXPECT_EQ(menu.background(0), background);

    menu.row(1).mouseEntered();
    menu.row(1).mouseMoved();
    EXPECT_FALSE(menu.row(1).isHovered());
    EXPECT_EQ(menu.background(1), background);
}

TEST(ContextMenuDefaultRowViewTest, OneTrackingAreaAtATimeAndLeavingAnUnhoveredRowDoesNotRedraw) {
    Menu menu({entry("Open"), entry("Copy Path")});
    ContextMenuDefaultRowView& row = menu.row(0);
    EXPECT_EQ(row.trackingAreas().installed().size(), 1u);
    const auto before = row.trackingArea();
    // New options replace the tracking area instead of adding a second one: the count stays at one
    // while the area itself differs from the earlier one.
    row.setAreaOptions(tracking_area_option::mouseEnteredAndExited | tracking_area_option::mouseMoved |
                       tracking_area_option::activeAlways);
    ASSERT_EQ(row.trackingAreas().installed().size(), 1u);
    EXPECT_NE(row.trackingArea(), before);
    EXPECT_EQ(row.trackingAreas().installed().front(), row.trackingArea());
    row.updateTrackingAreas();
    EXPECT_EQ(row.trackingAreas().installed().size(), 1u);

    // Paints still pending from showing the window are delivered first, so the counter starts on a
    // quiet row.
    QApplication::processEvents();
    PaintCounter counter;
    row.installEventFilter(&counter);
    // The row isn't hovered, so the hover setter returns early and asks for no update. The enter
    // below does change the flag and must cost exactly one paint.
    row.mouseExited();
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    row.mouseEntered();
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
}

TEST(ContextMenuDefaultRowViewTest, SeparatorKeepsTheBackgroundClearAndCallsItsBlockWithTheBounds) {
    ContextMenuDefaultRowView row;
    row.resize(200, 24);
    // The insets take 10 from each side and 1 from top and bottom: 200 by 24 becomes 180 by 22.
    EXPECT_EQ(row.backgroundPath().boundingRect(), QRectF(10, 1, 180, 22));
    row.setHasSeparator(true);
    // Moved up by the separator's width of 1, the background ends at 22, clear of the line at 23
    // to 24.
    EXPECT_EQ(row.backgroundPath().boundingRect(), QRectF(10, 0, 180, 22));
    std::vector<QRectF> drawn;
    row.setSeparatorDrawBlock([&drawn](const QRectF& rect) { drawn.push_back(rect); });
    // One grab is one paint, so the block must have run once, with the full bounds.
    row.grab();
    EXPECT_EQ(drawn, std::vector<QRectF>{QRectF(0, 0, 200, 24)});
}

TEST(ContextMenuDefaultRowViewTest, Screenshot) {
    ProgramPictures pictures;
    const VXContextMenuShortcutConfig backspace{event_modifier_flag::command, 51, "⌘⌫"};
    const auto disabled = entry("Move to Trash", false, true, std::nullopt, backspace);
    disabled->setIsEnable(false);
    const auto separated = entry("Copy Path");
    separated->setHasSeparator(true);
    // From the top: a plain row, a ticked and hovered one, one with a separator, a disabled one
    // and a selected one. The disabled row also gets an enter, so the picture shows that it keeps
    // the plain background.
    Menu menu({entry("Open"), entry("Sort by Size", true), separated, disabled, entry("Get Information")});
    menu.row(1).mouseEntered();
    menu.row(3).mouseEntered();
    menu.table->selectRow(4);
    EXPECT_TRUE(saveScreenshot(menu.window.grab().toImage(), QStringLiteral("widgets/context_menu_rows")));
}
