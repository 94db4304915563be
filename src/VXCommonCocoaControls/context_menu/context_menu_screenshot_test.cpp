// A context menu and one of its sub-menus, light and dark, with its shadow, written to
// build/screenshots.

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include "VXCocoaPackage/painted/render_test_support.h"
#include "VXCommonCocoaControls/context_menu/context_menu_test_support.h"
#include "VXCommonCocoaControls/context_menu/vx_context_menu_wc.h"
#include "VXCommonCocoaControls/context_menu/vx_context_menu_window.h"
#include "foundation/appearance.h"
#include "testsupport/screenshot.h"

namespace {

using namespace context_menu_test;
namespace flag = event_modifier_flag;

const Color kMenu = lightDarkColor(0xFFFFFF, 0x2C2E33);
const Color kMenuBorder = lightDarkColor(0xD5D8DE, 0x45484F);

// The model goes in before the cells are registered, because the visible items are read back from
// it. The events are processed before returning so that the layout has settled when the caller
// grabs the window.
std::shared_ptr<VXContextMenuWC> makeMenu(std::vector<VXContextMenuDisplayItemRef> items, QPointF at) {
    auto wc = std::make_shared<VXContextMenuWC>();
    wc->setBackgroundColor(kMenu);
    wc->setBorderColor(kMenuBorder);
    wc->setBorderWidth(1);
    wc->setCornerRadius(8);
    wc->setMenuTopInset(5);
    wc->setMenuBottomInset(5);
    wc->setModel(VXContextMenuModel{std::move(items)});
    wc->registerCellNibs(wc->model().visibleItems());
    wc->showMenu(false, false, false, at);
    QCoreApplication::processEvents();
    return wc;
}

TEST(ContextMenuScreenshot, AMenuWithTicksShortcutsADisabledRowAndASubMenu) {
    for (const auto& look : kScreenshotLooks) {
        // Made anew for each look, so what one look leaves to deferred deletion is gone before the
        // next begins.
        FlushDeletes flush;
        ScopedScreenshotLook current(look.appearance);
        auto open = makeItem("Open");
        // Set on the configuration, which the cell draws from; the item's own `shortcut` stays
        // empty.
        open->configuration.shortcut = VXContextMenuShortcutConfig{flag::command, 32, "Ctrl+O"};
        auto reveal = makeItem("Reveal in Files", 190);
        reveal->configuration.selected = true;
        reveal->separator = true;
        auto remove = makeItem("Move to Trash");
        remove->configuration.alternative = AttributedString(QStringLiteral("Remove Immediately"));
        // Painted as hovered with no pointer involved. The flag is copied when the row view and
        // cell are made, so it has to be set before makeMenu().
        remove->hoveredRow = true;
        auto disabled = makeItem("Copy to…");
        disabled->enable = false;
        auto sortBy = makeItem("Sort By");
        // The cell needs just a non-null presenter to draw its arrow; the sub-menu in the picture
        // is the separate window below.
        sortBy->sub = VXContextMenuPresenterImpl::make();
        sortBy->configuration.direction = VXContextSubMenuDirection::right;
        auto hidden = makeItem("Hidden");
        hidden->hidden = true;
        auto menu = makeMenu({open, reveal, remove, hidden, disabled, sortBy}, QPointF(40, 560));

        auto bySize = makeItem("Size");
        bySize->configuration.selected = true;
        auto subMenu = makeMenu({bySize, makeItem("Name"), makeItem("Kind")}, QPointF(300, 430));

        QImage sheet(QSize(520, 260), QImage::Format_ARGB32_Premultiplied);
        sheet.fill(kSampleWindow.qColor());
        {
            // The painter's scope ends before the sheet is saved, so painting on the image is
            // finished by then.
            QPainter p(&sheet);
            const int m = VXContextMenuWindow::kShadowMargin;
            // The grab includes the shadow margin, so starting at 24 - m puts the menu's own edge
            // at 24.
            p.drawImage(QPoint(24 - m, 24 - m), menu->window()->grab().toImage());
            // Where it opens: 5 right of the "Sort By" row, its top edge at the row's.
            VXContextMenuTableView* table = menu->tableView();
            // "Sort By" is the sixth item but row 4, since the hidden one takes no row.
            const QRectF row = table->rectOfRow(4);
            const QPoint rowTopRight = table->mapTo(menu->window(), row.topRight().toPoint());
            p.drawImage(QPoint(24 - m, 24 - m) + rowTopRight + QPoint(5 - m, -m), subMenu->window()->grab().toImage());
        }
        EXPECT_TRUE(saveScreenshot(sheet, "context_menu/menu_and_sub_menu", look.suffix));
    }
}

}  // namespace
