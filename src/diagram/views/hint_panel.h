#pragma once

// The hint beside the pointer over a sector: the item's name, a size row and a Modified row,
// in a frameless tool window that never activates or takes the mouse, with its arrow drawn
// here. Hidden when the application deactivates or a "performCloseHintPanel" is posted.
// Main thread only.

#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

#include "diagram/diagram_shell.h"
#include "foundation/owned_view.h"
#include "platform/notification_center.h"

class HintPanelWindow;

// Which edge of the panel carries the arrow: left when the panel stands right of the point.
enum class HintArrowSide { left, right };

struct HintPlacement {
    QPoint topLeft;
    HintArrowSide side = HintArrowSide::left;
    // The arrow's tip below the panel's top edge.
    double arrowAt = 0;
};

// Right of the point at `distance`, vertically centred on it; left of it when the right side
// has no room on the screen (the side with more room when neither fits); moved up or down, and
// when neither side fits left or right, to stay on the screen, the arrow still pointing at the
// point's height.
HintPlacement placeHint(QPointF point, QSize size, double distance, const QRect& screen);

class PanelController : public DiagramHintPanel {
public:
    PanelController();
    ~PanelController() override;

    void setWindow2Attach(QWidget* window) { window2Attach_ = window; }

    // ---- DiagramHintPanel ----
    void setPathText(const std::string& taggedName, const std::string& size,
                     const std::optional<std::string>& fullPath, const std::string& sizeCaption) override;
    void setFrameTopLeftPoint(QPointF screenPoint, double distance) override;
    void showPanel() override;
    void hidePanel() override;

    // For tests: the arrow window while shown, its arrow's side, and how often its look was
    // applied.
    QWidget* attachedWindow() const;
    std::optional<HintArrowSide> arrowSide() const;
    int lookApplications() const { return lookApplications_; }

private:
    void resizeToContent();
    void placeWindow();

    QPointF mPos_;
    double distance_ = 14;
    double arrowAt_ = -1;
    QPointer<QWidget> window2Attach_;
    QString name_, size_, date_;
    // Which text the date being looked up belongs to; a late date for an earlier one is dropped.
    std::shared_ptr<unsigned> hover_ = std::make_shared<unsigned>(0);
    bool settingText_ = false;
    std::string sizeCaption_;
    QSize panelSize_;
    int lookApplications_ = 0;
    QMetaObject::Connection modalWatch_;
    // A child of the attached window, which may go first and take it along.
    OwnedView<HintPanelWindow> attachedWindow_;
    // Last, so the observers go before the window.
    platform::ObserverToken deactivating_, closing_;
};

// Arrow 12 wide and 6 high; the panel has corner radius 8 and a border of 0.5.
inline constexpr double kHintArrowHeight = 6;
inline constexpr double kHintArrowBase = 12;
// The widest a hint grows for a long name, and what it keeps clear of the screen's edges.
inline constexpr int kHintMaxWidth = 420;
inline constexpr int kHintScreenMargin = 8;
