#pragma once

// The sections list on the left of the help pane: the nine privacy sections, always the same,
// with "Documents" (row 4) selected and no other row selectable. The list never scrolls.
//
// - GASectionTableView is a small view-based table: its delegate answers the rows, their views
//   and heights and which may be selected; row views and cell views are made by identifier
//   (registered creators, or views parked by the last reload for reuse).
// - A cell follows its row's selection through its background style, as the toolkit's cells do.
// - Main thread only.

#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/drawing/ns_scroll_view_not_scrollable.h"
#include "VXCommonCocoaControls/disk_access/help_pane/ga_view_controller.h"
#include "foundation/image.h"

enum class GASectionsTableType {
    microphone,
    speechRecognition,
    accessibility,
    inputMonitoring,
    fullDiskAccess,
    filesAndFolders,
    screenRecording,
    mediaandAppleMusic,
    homeKit,
};

inline constexpr std::array<GASectionsTableType, 9> kGASectionsAllCases = {
    GASectionsTableType::microphone,      GASectionsTableType::speechRecognition, GASectionsTableType::accessibility,
    GASectionsTableType::inputMonitoring, GASectionsTableType::fullDiskAccess,    GASectionsTableType::filesAndFolders,
    GASectionsTableType::screenRecording, GASectionsTableType::mediaandAppleMusic, GASectionsTableType::homeKit,
};

std::string localizedName(GASectionsTableType type);
// The picture's name, and the picture through gaImage.
std::string iconImageName(GASectionsTableType type);
Image iconImage(GASectionsTableType type);

// The toolkit's background styles of a cell: emphasized while its row is selected.
enum class GABackgroundStyle { normal, emphasized };

class GASectionRowView : public QWidget {
    Q_OBJECT

public:
    explicit GASectionRowView(QWidget* parent = nullptr) : QWidget(parent) {}

    bool isSelected() const { return isSelected_; }
    // Repaints and hands the new background style to the row's cells.
    void setSelected(bool selected);
    // Fills `rect` with the selected row colour.
    void drawSelectionInRect(QPainter& painter, const QRectF& rect) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isSelected_ = false;
};

class GASectionCellView : public QWidget {
    Q_OBJECT

public:
    explicit GASectionCellView(QWidget* parent = nullptr);

    AttributedLabel* nameLabel() const { return nameLabel_; }
    ImageView* iconImageView() const { return iconImageView_; }
    const std::optional<GASectionsTableType>& type() const { return type_; }
    void setType(std::optional<GASectionsTableType> type) { type_ = type; }
    bool isSelected() const { return isSelected_; }

    GABackgroundStyle backgroundStyle() const { return backgroundStyle_; }
    // Inside a row view, takes the row's selection and updates.
    void setBackgroundStyle(GABackgroundStyle style);
    void update();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<AttributedLabel> nameLabel_;
    QPointer<ImageView> iconImageView_;
    std::optional<GASectionsTableType> type_;
    bool isSelected_ = false;
    GABackgroundStyle backgroundStyle_ = GABackgroundStyle::normal;
};

class GASectionTableView;

class GATableViewDelegate {
public:
    virtual ~GATableViewDelegate() = default;
    virtual int numberOfRows(GASectionTableView& table) = 0;
    virtual QWidget* viewForRow(GASectionTableView& table, int row) = 0;
    virtual double heightOfRow(GASectionTableView& table, int row) = 0;
    virtual QWidget* rowViewForRow(GASectionTableView& table, int row) = 0;
    virtual bool shouldSelectRow(GASectionTableView& table, int row) = 0;
};

class GASectionTableView : public QWidget {
    Q_OBJECT

public:
    explicit GASectionTableView(QWidget* parent = nullptr);

    GATableViewDelegate* delegate() const { return delegate_; }
    void setDelegate(GATableViewDelegate* delegate) { delegate_ = delegate; }
    const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<Color> color);

    void registerView(const std::string& identifier, std::function<QWidget*()> create);
    // A view parked under `identifier`, else a new one from its creator, else none.
    QWidget* makeView(const std::string& identifier);

    void reloadData();
    int numberOfRows() const { return int(rows_.size()); }
    // The row's row view and cell view (none outside the rows).
    QWidget* rowView(int row) const;
    QWidget* cellView(int row) const;
    int rowAt(double y) const;
    // Replaces the selection by `row` (−1: none); the delegate is not asked.
    void selectRow(int row);
    int selectedRow() const { return selectedRow_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Row {
        QPointer<QWidget> rowView;
        QPointer<QWidget> cell;
        double top = 0;
        double height = 0;
    };

    GATableViewDelegate* delegate_ = nullptr;
    std::optional<Color> backgroundColor_;
    std::map<std::string, std::function<QWidget*()>> creators_;
    std::vector<QPointer<QWidget>> parked_;
    std::vector<Row> rows_;
    int selectedRow_ = -1;
};

// The list's scroll view: the wheel never moves it.
class GASectionListScrollView : public NSScrollViewNotScrollable {
    Q_OBJECT

public:
    using NSScrollViewNotScrollable::NSScrollViewNotScrollable;
};

class GASectionsTable : public GAViewController, public GATableViewDelegate {
    Q_OBJECT

public:
    static constexpr const char* kSectionCellViewCellIdentifier = "GASectionCellView_cellIdentifier";
    static constexpr const char* kRowViewIdentifier = "GASectionRowView";
    static constexpr int kSelectedRow = 4;
    static constexpr double kRowHeight = 21;

    GASectionsTable() = default;

    GASectionTableView* tableView() const { return tableView_; }
    GASectionListScrollView* scrollView() const { return scrollView_; }

    int numberOfRows(GASectionTableView& table) override;
    QWidget* viewForRow(GASectionTableView& table, int row) override;
    double heightOfRow(GASectionTableView& table, int row) override;
    QWidget* rowViewForRow(GASectionTableView& table, int row) override;
    bool shouldSelectRow(GASectionTableView& table, int row) override;

protected:
    QWidget* makeView() override;
    void viewDidLoad() override;

private:
    QPointer<GASectionTableView> tableView_;
    QPointer<GASectionListScrollView> scrollView_;
};
