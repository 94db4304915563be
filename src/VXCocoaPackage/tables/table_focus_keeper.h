#pragma once

// Keeps the screen reader's focus in a table across a reload, which replaces its cell and row
// views: before the reload it records the focus as a table position plus a description of the
// focused view, afterwards it finds the matching view again and tells the reader.
//
// - Works through FocusKeeperTable, the few table operations it needs; a table adapter or a test's
//   fake implements it. Row views, cell views and the table itself are widgets.
// - Does anything only while a screen reader runs (accessibility_notices.h); otherwise a reload is
//   a plain reload and a restore does nothing.
// - One record per keeper (one keeper per table). Synchronous, main thread only.
// - No code swaps the table's own reload for reloadDataPreservingFocus: callers that want the
//   focus kept call it.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class FocusKeeperTable {
public:
    virtual ~FocusKeeperTable() = default;
    virtual QWidget* tableView() = 0;
    virtual int selectedRow() const = 0;
    virtual int selectedColumn() const = 0;
    virtual int numberOfRows() const = 0;
    virtual int numberOfColumns() const = 0;
    // In the table's coordinates; negative when no row (column) is there.
    virtual int rowAtPoint(QPointF point) const = 0;
    virtual int columnAtPoint(QPointF point) const = 0;
    virtual bool isRowView(const QWidget* view) const = 0;
    // The row of a row view, negative when it shows none.
    virtual int rowForView(const QWidget* rowView) const = 0;
    virtual QWidget* viewAt(int column, int row, bool makeIfNecessary) = 0;
    virtual QWidget* rowViewAt(int row, bool makeIfNecessary) = 0;
    // The delegate's answer; none without a delegate that answers.
    virtual std::optional<bool> shouldSelectRow(int row) { return std::nullopt; }
    // The editor of the field being edited in the table's window, if any.
    virtual QWidget* fieldEditor() { return nullptr; }
    virtual void reloadData() = 0;
};

struct SavedVOFocus {
    enum class Kind { rowSubview, table, row };
    SavedVOFocus() = default;
    SavedVOFocus(int row, std::optional<int> column, Kind kind, std::optional<QString> identifier = std::nullopt,
                 QString className = {})
        : row(row), column(column), targetKind(kind), accessibilityIdentifier(std::move(identifier)),
          viewClassName(std::move(className)) {}
    int row = -1;
    std::optional<int> column;
    Kind targetKind = Kind::table;
    // For rowSubview: the view's identifier (objectName) and class name.
    std::optional<QString> accessibilityIdentifier;
    QString viewClassName;
    bool operator==(const SavedVOFocus&) const = default;
};

// What has the system-wide focus: a view, or an element known only by its place on screen.
struct FocusedElement {
    QWidget* view = nullptr;
    std::optional<QRectF> screenFrame;
};

class TableFocusKeeper {
public:
    explicit TableFocusKeeper(FocusKeeperTable& table);

    void reloadDataSavingVoiceOverFocus();
    void restoreSavedVoiceOverFocus();
    // Record, reload and restore in one call.
    void reloadDataPreservingFocus();

    const std::optional<SavedVOFocus>& savedFocus() const { return saved_; }

    // Steps, exposed for tests.
    std::optional<SavedVOFocus> describe(QWidget* view) const;
    std::optional<SavedVOFocus> recordFocus() const;
    void apply(const SavedVOFocus& focus);

    // Where the focus is read from (default: the focus widget).
    void setFocusedElementProvider(std::function<FocusedElement()> provider) { focused_ = std::move(provider); }

private:
    int nearestSelectableRow(int row) const;
    QWidget* findTarget(const SavedVOFocus& focus, int row);

    FocusKeeperTable& table_;
    std::optional<SavedVOFocus> saved_;
    std::function<FocusedElement()> focused_;
};
