/*
 * Builds the sidebar's widgets and passes events between them and the controller. Rows flow one
 * way: the controller asks for a reload, makeCell() fills cells from the pool, and layOut() places
 * the table and the button below it. User input flows back through Link, the menu actions and
 * eventFilter(), which sees the table's mouse events before the table does. The mirroring_ flag
 * separates selections made by the controller from those made by the user, and alive_ guards
 * blocks that may run after the panel has gone. A right click records its location first; the menu
 * is validated afterwards.
 */
#include "sidebar/panel/volumes_sidebar_panel.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

#include "VXCocoaPackage/buttons/custom_button.h"
#include "VXCocoaPackage/drawing/bar_background_views.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "design_tokens/figma_color.h"
#include "localization/file_context_menu_contrtoller_localizable.h"
#include "localization/ui_accessibility_id.h"
#include "sidebar/views/cell_reuse.h"
#include "sidebar/views/choose_other_folder_button.h"
#include "sidebar/views/left_menu_background_view.h"
#include "sidebar/views/show_hide_diagram_btn.h"
#include "sidebar/views/switch_left_menu_width_state.h"
#include "sidebar/views/volume_item_cell_view.h"
#include "sidebar/views/volume_item_row_view.h"
#include "sidebar/views/volumes_scroll_view.h"
#include "sidebar/views/volumes_section_cell_view.h"
#include "sidebar/views/volumes_table_view.h"

namespace {

// These names are the pool's keys. destroyEditor() files a cell under one and makeCell() takes it
// out under the same one, so both must agree on which class goes with which name.
const QString kVolumeItemCellView = QStringLiteral("VolumeItemCellView");
const QString kVolumesSectionCellView = QStringLiteral("VolumesSectionCellView");

}  // namespace

// The table's delegates and the cells' listener, handed to views that hold them weakly.
class VolumesSidebarPanel::Link : public CCTableViewDelegate,
                                  public VolumesTableViewDelegate,
                                  public HiglightedRowChangesListener,
                                  public VolumeItemCellViewListener {
public:
    // The panel owns this object through link_, so views with a weak hold lose it along with the
    // panel.
    explicit Link(VolumesSidebarPanel& panel) : panel_(panel) {}

    std::optional<bool> tableViewIsGroupRow(const CCTableView&, int row) const override {
        return panel_.controller_.isGroupRow(row);
    }
    std::optional<bool> tableViewShouldSelectRow(const CCTableView&, int row) const override {
        return panel_.controller_.shouldSelectRow(row);
    }
    void onTableViewSelectionChanged(VolumesTableView& table) override {
        // Cleared before the early return, so the flag raised by a mouse press also ends when the
        // selection turns out unchanged.
        panel_.controller_.setSelectionChanging(false);
        const int row = table.selectedRow();
        // The table's echo of a row the controller chose.
        if (panel_.mirroring_ || row == panel_.controller_.selectedRow()) return;
        panel_.controller_.onTableViewSelectionChanged(row);
    }
    bool processKeyDownWith(QKeyEvent* event) override { return panel_.controller_.processKeyDownWith(event->key()); }
    void outlineViewDidChange(int) override {}
    bool hasProccessingVolume() const override { return panel_.controller_.hasProccessingVolume(); }
    void startScanItem(const std::shared_ptr<TopLevelItem>& item) override { panel_.controller_.startScanItem(item); }
    void stopScanItem(const std::shared_ptr<TopLevelItem>& item) override { panel_.controller_.stopScanItem(item); }

private:
    VolumesSidebarPanel& panel_;
};

// A row that lets go of its cell hands it to the pool, as a table hands back a removed row's
// cells, instead of deleting it.
class VolumesSidebarPanel::RowDelegate : public VolumeItemRowView {
public:
    RowDelegate(ReusePool& pool, QObject* parent) : VolumeItemRowView(parent), pool_(pool) {}
    // Qt calls this for a row's index widget when the row is removed, so emptying the model is
    // enough to refill the pool. A cell that is not a section cell is filed as a location cell.
    void destroyEditor(QWidget* editor, const QModelIndex&) const override {
        if (!editor) return;
        const QString identifier = qobject_cast<VolumesSectionCellView*>(editor) ? kVolumesSectionCellView : kVolumeItemCellView;
        enqueueCellWithIdentifier(pool_, editor, identifier);
    }

private:
    ReusePool& pool_;
};

VolumesSidebarPanel::VolumesSidebarPanel(VolumesTableController& controller, QWidget* parent, MainQueue& queue,
                                         ExtraToolsViewControllerFactory extraTools)
    : QWidget(parent), controller_(controller), queue_(queue), link_(std::make_shared<Link>(*this)), model_(0, 1) {
    setObjectName(QStringLiteral("VolumesSidebar"));
    panelBackground_ = new PanelBackgroudView(this);
    auto* shadow = new QGraphicsDropShadowEffect(panelBackground_);
    // The look's offset (0, -1) counts upwards: 1 down here.
    shadow->setOffset(0, 1);
    shadow->setBlurRadius(kShadowBlur * 2);
    shadow->setColor(FigmaColor::varShadowsLefsidebarBg.color().qColor());
    panelBackground_->setGraphicsEffect(shadow);

    widthPanel_ = new LeftMenuBackgroundView(this);
    diagramPanel_ = new LeftMenuBackgroundView(this);
    changeMenuSizeBtn_ = new SwitchLeftMenuWidthState(this, queue_);
    showHideDiagramBtn_ = new ShowHideDiagramBtn(this, queue_);
    changeMenuSizeBtn_->setBgView(widthPanel_);
    showHideDiagramBtn_->setBgView(diagramPanel_);
    changeMenuSizeBtn_->awakeFromNib();
    showHideDiagramBtn_->awakeFromNib();
    // The block holds a weak copy of alive_; once the panel's members are gone the lock fails and
    // the controller is left alone.
    changeMenuSizeBtn_->setActionBlock([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) controller_.switchMenuSizeMode();
    });

    dtlScrollView_ = new VolumesScrollView(this);
    setAccessibilityIdentifier(dtlScrollView_, std::string(UIAccessibilityID::volumesTableScrollView));
    dtlScrollView_->setFrameShape(QFrame::NoFrame);
    dtlScrollView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // layOut() sizes the document itself; a resizable widget would have its size overruled by the
    // scroll area.
    dtlScrollView_->setWidgetResizable(false);
    dtlScrollView_->viewport()->setAutoFillBackground(false);
    document_ = new QWidget;
    dtlScrollView_->setWidget(document_);
    // The scroll area fills what it is given; the panel's background shows through here.
    document_->setAutoFillBackground(false);

    disksTableList_ = new VolumesTableView(document_, queue_);
    setAccessibilityIdentifier(disksTableList_, std::string(UIAccessibilityID::volumesTable));
    // The delegate keeps a reference to reusePool_, a member that is destroyed before the child
    // table. That is why the destructor empties the model while the pool still exists.
    disksTableList_->setItemDelegate(new RowDelegate(reusePool_, disksTableList_));
    disksTableList_->setModel(&model_);
    // The table is given the full height of its rows, so scrolling is left to the outer scroll
    // view, which moves the choose button along with the rows.
    disksTableList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    disksTableList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    disksTableList_->setTableDelegate(link_);
    disksTableList_->setSelectionDelegate(link_);
    disksTableList_->setListener(link_);
    // The filter sits on the viewport because Qt delivers a scroll area's mouse and context menu
    // events there, not to the table widget.
    disksTableList_->viewport()->installEventFilter(this);
    // The document follows the scroll view's viewport, which takes its size after the panel's
    // own resize when a window is first shown (after the consent window, say).
    dtlScrollView_->viewport()->installEventFilter(this);

    chooseOtherFolderBtn_ = CustomButton::create<ChooseOtherFolderButton>(document_);
    chooseOtherFolderBtn_->awakeFromNib();
    // The panel comes after the button's click has finished.
    connect(chooseOtherFolderBtn_, &KitButton::actionSent, this, [this, alive = std::weak_ptr<bool>(alive_)] {
        // The connection ends with the panel, but a block already queued does not, hence the
        // second check inside it.
        queue_.async([this, alive] {
            if (alive.lock()) controller_.onChooseOtherFolderPressed();
        });
    });
    chooseOtherFolderBtn_->setIsMenuCollapsed(controller_.isMenuCollapsed());

    extraToolsContainer_ = new QWidget(this);
    extraToolsContainer_->setObjectName(QStringLiteral("extraToolsContainer"));

    menu_ = new QMenu(this);
    buildMenu();
    disksTableList_->setMenu(menu_);

    connect(dtlScrollView_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { controller_.scrollViewContentBoundsDidChange(value); });
    // A scroll bar that comes or goes changes the width the rows have.
    connect(dtlScrollView_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { layOut(); });

    // Attached after all the child widgets exist, because the controller can now call the surface
    // methods, and those use the table, the button and the containers without null checks.
    controller_.setSurface(this);
    controller_.loadExtraTools(extraTools);
    controller_.reloadData(true);
    controller_.applyCurrentMenuCollapseDisplayState();
    layOut();
}

VolumesSidebarPanel::~VolumesSidebarPanel() {
    *alive_ = false;
    // Stopped first, so no further animation step resizes a panel that is being taken down.
    if (widthAnimation_) widthAnimation_->stop();
    // From here the controller no longer calls into a panel whose members are about to go.
    controller_.setSurface(nullptr);
    // The table, a child, goes only after the members: its cells go into the pool while it exists.
    model_.setRowCount(0);
}

void VolumesSidebarPanel::buildMenu() {
    using L = FileContextMenuContrtollerLocalizable;
    struct Item {
        VolumesMenuItem item;
        std::string title;
        std::string_view identifier;
    };
    // The order here is the order in the menu. Lookup goes by enum value instead, so entries can
    // be moved without affecting menuItem().
    const Item items[] = {
        {VolumesMenuItem::showInFinder, L::showInFinderMenuItemTitle(), UIAccessibilityID::sidebarMenuShowInFinder},
        {VolumesMenuItem::getInformation, L::getInformationMenuItemTitle(), UIAccessibilityID::sidebarMenuGetInformation},
        {VolumesMenuItem::quickLook, L::quickLookMenuItemTitle(), UIAccessibilityID::sidebarMenuQuickLook},
        // Titled when the menu opens.
        {VolumesMenuItem::scan, std::string(), UIAccessibilityID::sidebarMenuScan},
        {VolumesMenuItem::addToFavorites, L::addToFavorites(), UIAccessibilityID::sidebarMenuAddToFavorites},
        {VolumesMenuItem::removeFromFavorites, L::removeFromFavorites(), UIAccessibilityID::sidebarMenuRemoveFromFavorites},
    };
    for (const Item& item : items) {
        QAction* action = menu_->addAction(QString::fromStdString(item.title));
        action->setObjectName(QString::fromUtf8(item.identifier.data(), static_cast<qsizetype>(item.identifier.size())));
        // The enum value is copied into the handler, since the items array is gone by the time an
        // action is triggered.
        connect(action, &QAction::triggered, this, [this, which = item.item] {
            auto* delegate = controller_.delegate();
            if (!delegate) return;
            // The items act on the selected location: the one the menu opened over, even when
            // the rows were rebuilt meanwhile. One that has gone takes nothing with it.
            if (menuLocation_) {
                // The row is looked up anew: if a rebuild moved the location from row 3 to row 5
                // while the menu was open, row 5 is selected. When the menu was opened over no
                // location, this step is skipped and the delegate is called directly.
                const std::optional<int> row = controller_.rowOfItem(menuLocation_->lock());
                if (!row) return;
                controller_.selectRowForMenu(*row);
            }
            delegate->performVolumesMenuItem(which);
        });
        // Stored by enum value, so the values must stay within the array's six slots; a further
        // menu item needs a larger array.
        menuItems_[static_cast<std::size_t>(item.item)] = action;
    }
    connect(menu_, &QMenu::aboutToShow, this, [this] { validateMenu(); });
    // The open menu kept the pointer's moves from the table: its hover follows the pointer again.
    connect(menu_, &QMenu::aboutToHide, this, [this] { disksTableList_->highlightController().updateHiglightedRow(); });
}

// Index i doubles as the enum value, so every slot must have been filled by buildMenu(). Without a
// delegate the default look applies. A look without a title keeps the text already there, which
// matters for the scan item: it starts out empty and depends on receiving one.
void VolumesSidebarPanel::validateMenu() {
    VolumesTableControllerDelegate* delegate = controller_.delegate();
    for (std::size_t i = 0; i < menuItems_.size(); ++i) {
        const VolumesMenuItemLook look = delegate ? delegate->validateVolumesMenuItem(static_cast<VolumesMenuItem>(i)) : VolumesMenuItemLook{};
        menuItems_[i]->setEnabled(look.enabled);
        menuItems_[i]->setVisible(!look.hidden);
        if (look.title) menuItems_[i]->setText(QString::fromStdString(*look.title));
    }
}

QWidget* VolumesSidebarPanel::makeCell(int row) {
    if (auto location = controller_.getItemByRow(row)) {
        // A pooled cell still carries the content of its former row, so it is configured on each
        // use, whether fresh or reused.
        auto* cell = dequeueOrLoadViewWithIdentifier<VolumeItemCellView>(kVolumeItemCellView, reusePool_);
        cell->setListener(link_);
        cell->configureWith(location, controller_.isMenuCollapsed());
        return cell;
    }
    if (auto group = controller_.getGroupByRow(row)) {
        auto* cell = dequeueOrLoadViewWithIdentifier<VolumesSectionCellView>(kVolumesSectionCellView, reusePool_);
        cell->configureWithTitle(group->groupName, static_cast<unsigned>(group->sectionKind), controller_.isMenuCollapsed());
        return cell;
    }
    // A row that is neither a location nor a group gets no cell; reloadRows() leaves such a row
    // empty.
    return nullptr;
}

QWidget* VolumesSidebarPanel::cellAt(int row) const {
    if (row < 0 || row >= model_.rowCount()) return nullptr;
    return disksTableList_->indexWidget(model_.index(row, 0));
}

void VolumesSidebarPanel::reloadRows() {
    const int rows = controller_.numberOfRowsInTableView();
    // Removing the rows can make the table announce a lost selection. The flag keeps that from
    // reaching the controller as if the user had deselected.
    mirroring_ = true;
    // Every row's cell goes back into the pool and comes out configured anew.
    model_.setRowCount(0);
    model_.setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        disksTableList_->setRowHeight(row, static_cast<int>(controller_.heightOfRow(row)));
        if (QWidget* cell = makeCell(row)) disksTableList_->setIndexWidget(model_.index(row, 0), cell);
    }
    mirroring_ = false;
    // The new cells do not know the selection yet, and the total row height may have changed, so
    // both are brought up to date once the rows stand.
    disksTableList_->updateCellSelectionStates();
    layOut();
}

// Refreshes a location's cell in place, leaving rows, heights and selection as they are. A row out
// of range yields no cell, and a section row fails the cast; both are ignored.
void VolumesSidebarPanel::reloadRow(int row) {
    auto* cell = qobject_cast<VolumeItemCellView*>(cellAt(row));
    if (auto location = controller_.getItemByRow(row); cell && location) {
        cell->configureWith(location, controller_.isMenuCollapsed());
        disksTableList_->updateCellSelectionStates();
    }
}

void VolumesSidebarPanel::showSelectedRow(int row) {
    // Else the move's end would report the table's older row over the controller's choice.
    disksTableList_->endSelectionMove();
    mirroring_ = true;
    // A row outside the model, such as -1, clears the selection. The flag around both calls stops
    // Link from reporting the change back.
    if (row >= 0 && row < model_.rowCount())
        disksTableList_->selectRow(row, false);
    else
        disksTableList_->deselectAll();
    mirroring_ = false;
}

void VolumesSidebarPanel::scrollRowToVisible(int row) {
    if (row < 0 || row >= model_.rowCount()) return;
    const QRect rect = disksTableList_->rectOfRow(row);
    // The table's y turns the row's position into document coordinates. The margin of half a row
    // brings in the whole row, not just its centre: a row at 100, 40 high, has its centre at 119,
    // and a margin of 20 covers 99 to 139.
    dtlScrollView_->ensureVisible(rect.center().x(), disksTableList_->y() + rect.center().y(), 0, rect.height() / 2);
}

bool VolumesSidebarPanel::isTableFirstResponder() const {
    // The window's focus widget is asked instead of the table's hasFocus(), so the answer also
    // holds while the window is inactive.
    return window() && window()->focusWidget() == disksTableList_ && disksTableList_->isVisible();
}

void VolumesSidebarPanel::makeTableFirstResponder() { disksTableList_->setFocus(Qt::TabFocusReason); }

void VolumesSidebarPanel::setChooseButtonTop(double top) {
    // Kept in a member because layOut() also runs on resizes and scroll bar changes, when the
    // controller passes no position.
    chooseButtonTop_ = top;
    layOut();
}

void VolumesSidebarPanel::setMenuWidth(double width, bool animated, std::function<void()> completion) {
    // A move still under way would go on setting widths against the new one. The pointer is a
    // QPointer, so it is null once a finished animation has deleted itself.
    if (widthAnimation_) widthAnimation_->stop();
    if (!animated) {
        setFixedWidth(static_cast<int>(std::lround(width)));
        // Without animation the completion runs before this method returns; a caller must be ready
        // for that.
        if (completion) completion();
        return;
    }
    auto* animation = new QVariantAnimation(this);
    // Starts from the width on screen, so a move from 204 to 96 that is turned round at 150 goes
    // back from 150 without a jump.
    animation->setStartValue(static_cast<double>(this->width()));
    animation->setEndValue(width);
    // The constant is in seconds and Qt wants milliseconds: 0.15 becomes 150.
    animation->setDuration(static_cast<int>(VolumesTableController::kMenuWidthAnimationDuration * 1000));
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setFixedWidth(static_cast<int>(std::lround(value.toDouble()))); });
    widthAnimation_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    // The move ends by the queue's clock; the animation only draws the way there.
    queue_.asyncAfter(VolumesTableController::kMenuWidthAnimationDuration,
                      [this, alive = std::weak_ptr<bool>(alive_), animation = QPointer<QVariantAnimation>(animation), width,
                       completion = std::move(completion)] {
                          if (!alive.lock()) return;
                          // Stopped before the final width is set, or a last step of the drawing
                          // could overwrite it. The completion follows, when the width has
                          // arrived.
                          if (animation) animation->stop();
                          setFixedWidth(static_cast<int>(std::lround(width)));
                          if (completion) completion();
                      });
}

void VolumesSidebarPanel::embedExtraTools(QWidget* view) {
    if (!view || view == extraToolsView_) return;
    extraToolsView_ = view;
    // The container becomes the view's Qt parent and so deletes it with itself. setParent() hides
    // a widget, which is why show() follows.
    view->setParent(extraToolsContainer_);
    view->show();
    layOut();
}

void VolumesSidebarPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void VolumesSidebarPanel::layOut() {
    const int w = width();
    const int h = height();
    panelBackground_->setGeometry(0, 0, w, h);
    // The two buttons keep to the left; the collapsed width centres them.
    const int inset = std::min(kButtonInset * 2, std::max(0, (w - 2 * kButtonPanel - kButtonGap) / 2));
    widthPanel_->setGeometry(inset, kButtonsTop, kButtonPanel, kButtonPanel);
    diagramPanel_->setGeometry(inset + kButtonPanel + kButtonGap, kButtonsTop, kButtonPanel, kButtonPanel);
    // The inset of 6 on each side leaves a 28 by 28 button inside its 40 by 40 panel.
    changeMenuSizeBtn_->setGeometry(widthPanel_->geometry().adjusted(kButtonInset, kButtonInset, -kButtonInset, -kButtonInset));
    showHideDiagramBtn_->setGeometry(diagramPanel_->geometry().adjusted(kButtonInset, kButtonInset, -kButtonInset, -kButtonInset));

    // The view's preferred height decides how much the table gives up at the bottom. With no view,
    // or one destroyed elsewhere, it is 0 and the table reaches the lower edge.
    const int toolsHeight = extraToolsView_ ? extraToolsView_->sizeHint().height() : 0;
    extraToolsContainer_->setGeometry(0, h - toolsHeight, w, toolsHeight);
    if (extraToolsView_) extraToolsView_->setGeometry(0, 0, w, toolsHeight);
    dtlScrollView_->setGeometry(0, kTableTop, w, std::max(0, h - kTableTop - toolsHeight));

    // The rows, then the button right under the last one, in the scrolled document.
    int rowsHeight = 0;
    for (int row = 0; row < model_.rowCount(); ++row) rowsHeight += disksTableList_->rowHeight(row);
    const int top = static_cast<int>(std::lround(chooseButtonTop_));
    // The document ends one inset below the button: a button top of 300 gives 300 + 36 + 8 = 344.
    const int documentHeight = top + kChooseButtonHeight + kChooseButtonInset;
    // Taken from the viewport, not the panel, because a visible scroll bar may narrow the space
    // for rows. The scroll view's geometry must therefore be set before this is read.
    const int documentWidth = dtlScrollView_->viewport()->width();
    document_->resize(documentWidth, documentHeight);
    disksTableList_->setGeometry(0, 0, documentWidth, rowsHeight);
    chooseOtherFolderBtn_->setGeometry(kChooseButtonInset, top, std::max(0, documentWidth - 2 * kChooseButtonInset),
                                       kChooseButtonHeight);
}

bool VolumesSidebarPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dtlScrollView_->viewport()) {
        // Comparing widths avoids a fresh layout when just the height changed or the document
        // already fits.
        if (event->type() == QEvent::Resize && document_->width() != dtlScrollView_->viewport()->width()) layOut();
        return QWidget::eventFilter(watched, event);
    }
    if (watched != disksTableList_->viewport()) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::ContextMenu) {
        // Before the table shows the menu: it is built for the row under the pointer.
        const int row = disksTableList_->rowAt(static_cast<QContextMenuEvent*>(event)->pos().y());
        // Cleared before the new row is tried, so a click that selects nothing does not leave the
        // menu acting on an earlier location.
        menuLocation_.reset();
        disksTableList_->highlightController().updateHiglightedRow();
        if (controller_.selectRowForMenu(row)) menuLocation_ = controller_.getItemByRow(row);
    } else if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            // The filter runs before the table handles the press, so this tells the controller
            // about a selection move already in progress before the clicked row is passed on.
            controller_.setSelectionChanging(disksTableList_->isSelectionMoving());
            controller_.shouldTrackCell(disksTableList_->rowAt(press->position().toPoint().y()));
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        const auto* click = static_cast<QMouseEvent*>(event);
        if (click->button() == Qt::LeftButton) {
            controller_.doubleTabAction(disksTableList_->rowAt(click->position().toPoint().y()));
            // Consumes the double click, so the table does not handle it as well. Double clicks of
            // other buttons pass through.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
