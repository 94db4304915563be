#pragma once

// The drop area that stands in for the collection's summary while items of ours are dragged: a
// dashed rounded frame titled "Drop Files Here" whose fill lights up while a drag is over it.
//
// - It takes file URLs and our own payload; the controller decides what may drop (our payload
//   only) and what is added. The hover fill shows for every drag that enters, also one the
//   controller refuses, and goes after the drop or the exit.
// - Without a controller it refuses everything. Main thread only.

#include <QPointer>
#include <QWidget>

class AttributedLabel;
class CollectionProtocol;

class CollectionDropView : public QWidget {
    Q_OBJECT

public:
    static constexpr double kCornerRadius = 4;

    explicit CollectionDropView(QWidget* parent = nullptr);

    AttributedLabel* titleLabel() const { return titleLabel_; }
    CollectionProtocol* controller() const { return controller_; }
    void setController(CollectionProtocol* controller) { controller_ = controller; }
    bool isEntered() const { return isEntered_; }

    // Once, when the panel loads.
    void loadInitialConfiguration();
    void applyTitle();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setEntered(bool entered);

    AttributedLabel* titleLabel_;
    CollectionProtocol* controller_ = nullptr;
    bool isEntered_ = false;
    // What the controller answered when the drag entered.
    bool accepted_ = false;
};
