/*
 * Shows a fixed list of nine sections on a small table that asks its delegate for rows, heights
 * and views. Loading sets the colour, cell creator and delegate first, then reloads, and the
 * delegate calls back into the table for a parked or new view for each row. Selection travels
 * downwards: the table marks its row views, each row view passes a background style to its child
 * cells, and a cell reads the selection back from its row before it redraws its name. Clicks pass
 * through the delegate's veto, while selection made in code does not.
 */
#include "VXCommonCocoaControls/disk_access/help_pane/ga_sections_table.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "VXCommonCocoaControls/disk_access/help_pane/ga_styles.h"
#include "VXCommonCocoaControls/disk_access/help_pane/grant_access_help_view_localizable.h"

std::string localizedName(GASectionsTableType type) {
    using L = GrantAccessHelpViewLocalizable;
    // There is no default case, so a compiler with switch warnings on can point out a section
    // added to the enum but not here. The return after the switch only serves values outside the
    // enumerators.
    switch (type) {
    case GASectionsTableType::microphone: return L::sectionsTableMicrophone();
    case GASectionsTableType::speechRecognition: return L::sectionsTableSpeechRecognition();
    case GASectionsTableType::accessibility: return L::sectionsTableAccessibility();
    case GASectionsTableType::inputMonitoring: return L::sectionsTableInputMonitoring();
    case GASectionsTableType::fullDiskAccess: return L::sectionsTableFullDiskAccess();
    case GASectionsTableType::filesAndFolders: return L::sectionsTableFilesAndFolders();
    case GASectionsTableType::screenRecording: return L::sectionsTableScreenRecording();
    case GASectionsTableType::mediaandAppleMusic: return L::sectionsTableMediaandAppleMusic();
    case GASectionsTableType::homeKit: return L::sectionsTableHomeKit();
    }
    return {};
}

std::string iconImageName(GASectionsTableType type) {
    switch (type) {
    case GASectionsTableType::microphone: return "pref_ga_sections_microphone";
    case GASectionsTableType::speechRecognition: return "pref_ga_sections_speech_recognition";
    case GASectionsTableType::accessibility: return "pref_ga_sections_accessibility";
    case GASectionsTableType::inputMonitoring: return "pref_ga_sections_input_monitoring";
    case GASectionsTableType::fullDiskAccess:
    case GASectionsTableType::filesAndFolders: return "pref_ga_sections_input_folder";
    case GASectionsTableType::screenRecording: return "pref_ga_sections_screen_recording";
    case GASectionsTableType::mediaandAppleMusic: return "pref_ga_sections_media_and_music";
    case GASectionsTableType::homeKit: return "pref_ga_sections_home";
    }
    return {};
}

Image iconImage(GASectionsTableType type) { return gaImage(iconImageName(type)); }

void GASectionRowView::setSelected(bool selected) {
    // Stored before the loop, because each cell asks the row for isSelected() while it takes the
    // new style.
    isSelected_ = selected;
    QWidget::update();
    const GABackgroundStyle style = selected ? GABackgroundStyle::emphasized : GABackgroundStyle::normal;
    for (GASectionCellView* cell : findChildren<GASectionCellView*>(Qt::FindDirectChildrenOnly)) cell->setBackgroundStyle(style);
}

void GASectionRowView::drawSelectionInRect(QPainter& painter, const QRectF& rect) const {
    painter.fillRect(rect, GAStyles::selectedRowColor().qColor());
}

void GASectionRowView::paintEvent(QPaintEvent*) {
    // An unselected row paints nothing, which lets the table's background colour show through.
    if (!isSelected_) return;
    QPainter painter(this);
    drawSelectionInRect(painter, QRectF(rect()));
}

GASectionCellView::GASectionCellView(QWidget* parent)
    : QWidget(parent), nameLabel_(new AttributedLabel(this)), iconImageView_(new ImageView(this)) {
    setObjectName(GASectionsTable::kSectionCellViewCellIdentifier);
}

void GASectionCellView::resizeEvent(QResizeEvent*) {
    // The icon at the leading edge, the name beside it, both centred on the row.
    const int icon = std::min(12, height());
    iconImageView_->setGeometry(8, (height() - icon) / 2, icon, icon);
    nameLabel_->setGeometry(8 + icon + 5, 0, std::max(0, width() - icon - 17), height());
}

void GASectionCellView::setBackgroundStyle(GABackgroundStyle style) {
    backgroundStyle_ = style;
    // The selection comes from the row, not from `style`. A cell whose parent is not a row view
    // only stores the style and is not redrawn.
    if (auto* row = qobject_cast<GASectionRowView*>(parentWidget())) {
        isSelected_ = row->isSelected();
        update();
    }
}

// Hides QWidget::update(), which is not virtual: called through a QWidget pointer, update() only
// schedules a repaint and leaves icon and name as they were. Call it after setType(), since it
// reads the type.
void GASectionCellView::update() {
    if (!type_) {
        if (iconImageView_) iconImageView_->hide();
        if (nameLabel_) nameLabel_->hide();
        return;
    }
    if (iconImageView_) {
        iconImageView_->show();
        iconImageView_->setImage(iconImage(*type_));
    }
    if (nameLabel_) {
        nameLabel_->show();
        const Color& color = isSelected_ ? GAStyles::selectedSectionTextColor() : GAStyles::textColor();
        nameLabel_->setAttributedString(withParagraph(gaText(localizedName(*type_), 6, color), truncatingTail()));
    }
}

GASectionTableView::GASectionTableView(QWidget* parent) : QWidget(parent) {}

void GASectionTableView::setBackgroundColor(std::optional<Color> color) {
    backgroundColor_ = std::move(color);
    QWidget::update();
}

void GASectionTableView::registerView(const std::string& identifier, std::function<QWidget*()> create) {
    creators_[identifier] = std::move(create);
}

// Parked views are matched by object name, and entries whose view has been destroyed are passed
// over. A match leaves the parked list, so two rows can't get the same view. It comes back still
// hidden, and the caller has to parent, place and show it.
QWidget* GASectionTableView::makeView(const std::string& identifier) {
    const QString name = QString::fromStdString(identifier);
    for (auto it = parked_.begin(); it != parked_.end(); ++it) {
        if (*it && (*it)->objectName() == name) {
            QWidget* view = *it;
            parked_.erase(it);
            return view;
        }
    }
    auto creator = creators_.find(identifier);
    if (creator == creators_.end() || !creator->second) return nullptr;
    QWidget* view = creator->second();
    if (view) view->setObjectName(name);
    return view;
}

void GASectionTableView::reloadData() {
    for (Row& row : rows_) {
        // Cells and row views are parked separately as hidden children of the table. Taking the
        // cell out of its row view lets each be reused alone, and the table still owns them if no
        // row asks for them again.
        for (QPointer<QWidget> view : {row.cell, row.rowView}) {
            if (!view) continue;
            view->hide();
            view->setParent(this);
            parked_.push_back(view);
        }
    }
    rows_.clear();
    // Without a delegate the table ends up empty, but the selected row number is kept.
    if (!delegate_) return;
    const int count = delegate_->numberOfRows(*this);
    double top = 0;
    for (int r = 0; r < count; ++r) {
        Row row;
        row.top = top;
        row.height = delegate_->heightOfRow(*this, r);
        row.rowView = delegate_->rowViewForRow(*this, r);
        row.cell = delegate_->viewForRow(*this, r);
        const QRect frame(0, int(top), width(), int(row.height));
        if (row.rowView) {
            row.rowView->setParent(this);
            row.rowView->setGeometry(frame);
            row.rowView->show();
        }
        if (row.cell) {
            row.cell->setParent(row.rowView ? row.rowView.data() : this);
            // Inside a row view the cell starts at 0, 0 of that view; without one it takes the
            // row's frame in the table.
            row.cell->setGeometry(row.rowView ? QRect(QPoint(), frame.size()) : frame);
            row.cell->show();
        }
        rows_.push_back(row);
        top += row.height;
    }
    // The scroll view resizes the table to its viewport, and this minimum keeps all rows at full
    // height when the viewport is shorter: nine rows of 21 need 189.
    setMinimumHeight(int(top));
    resize(width(), int(top));
    // Reused views may carry the selection of their former row, so it is applied afresh to every
    // row. A selected row that no longer exists becomes -1.
    selectRow(selectedRow_ < count ? selectedRow_ : -1);
}

QWidget* GASectionTableView::rowView(int row) const {
    return row >= 0 && row < numberOfRows() ? rows_[std::size_t(row)].rowView.data() : nullptr;
}

QWidget* GASectionTableView::cellView(int row) const {
    return row >= 0 && row < numberOfRows() ? rows_[std::size_t(row)].cell.data() : nullptr;
}

int GASectionTableView::rowAt(double y) const {
    for (int r = 0; r < numberOfRows(); ++r) {
        const Row& row = rows_[std::size_t(r)];
        // The lower edge belongs to the next row: with rows of 21, y 20.9 is row 0 and y 21 is row
        // 1.
        if (y >= row.top && y < row.top + row.height) return r;
    }
    return -1;
}

void GASectionTableView::selectRow(int row) {
    selectedRow_ = row;
    for (int r = 0; r < numberOfRows(); ++r) {
        if (auto* view = qobject_cast<GASectionRowView*>(rows_[std::size_t(r)].rowView)) view->setSelected(r == row);
    }
}

void GASectionTableView::resizeEvent(QResizeEvent*) {
    for (const Row& row : rows_) {
        const QRect frame(0, int(row.top), width(), int(row.height));
        if (row.rowView) row.rowView->setGeometry(frame);
        if (row.cell) row.cell->setGeometry(row.rowView ? QRect(QPoint(), frame.size()) : frame);
    }
}

void GASectionTableView::paintEvent(QPaintEvent*) {
    if (!backgroundColor_) return;
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColor_->qColor());
}

void GASectionTableView::mousePressEvent(QMouseEvent* event) {
    // Qt passes a press that the row's widgets ignore up to the table, with its position mapped to
    // the table's coordinates. A press below the last row gives -1 and leaves the selection alone.
    const int row = rowAt(event->position().y());
    if (row >= 0 && delegate_ && delegate_->shouldSelectRow(*this, row)) selectRow(row);
}

QWidget* GASectionsTable::makeView() {
    auto* root = new QWidget;
    scrollView_ = new GASectionListScrollView(root);
    scrollView_->setFrameShape(QFrame::NoFrame);
    scrollView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollView_->setWidgetResizable(true);
    tableView_ = new GASectionTableView;
    scrollView_->setWidget(tableView_);
    addToContainer(scrollView_, root);
    return root;
}

void GASectionsTable::viewDidLoad() {
    if (!tableView_) return;
    tableView_->setBackgroundColor(GAStyles::sectionsBackgroundColor());
    // The creator and the delegate must be in place before the reload, which otherwise makes no
    // cells or no rows at all.
    tableView_->registerView(kSectionCellViewCellIdentifier, [] { return new GASectionCellView; });
    tableView_->setDelegate(this);
    tableView_->reloadData();
    tableView_->selectRow(kSelectedRow);
}

int GASectionsTable::numberOfRows(GASectionTableView&) { return int(kGASectionsAllCases.size()); }

QWidget* GASectionsTable::viewForRow(GASectionTableView& table, int row) {
    // The 8 is the last index of kGASectionsAllCases and has to change along with that array.
    if (row < 0 || row > 8) return nullptr;
    QWidget* view = table.makeView(kSectionCellViewCellIdentifier);
    auto* cell = qobject_cast<GASectionCellView*>(view);
    if (!cell) return nullptr;
    cell->setType(kGASectionsAllCases[std::size_t(row)]);
    cell->update();
    return cell;
}

double GASectionsTable::heightOfRow(GASectionTableView&, int) { return kRowHeight; }

QWidget* GASectionsTable::rowViewForRow(GASectionTableView& table, int) {
    // No creator is registered for row views, so the first load gets null here and makes them
    // below. The object name set there is what lets a later reload find them again.
    if (auto* reused = qobject_cast<GASectionRowView*>(table.makeView(kRowViewIdentifier))) return reused;
    auto* view = new GASectionRowView;
    view->setObjectName(kRowViewIdentifier);
    return view;
}

bool GASectionsTable::shouldSelectRow(GASectionTableView&, int row) { return row == kSelectedRow; }
