/*
 * Creates the dialog's window on demand and hands out the same one afterwards. Both window() and
 * dialogView() lead through the same construction, whose order matters: the title comes first,
 * then the view that completes it, then the final size.
 */
#include "web/VelmoraRate/dialog/rate_window_controller.h"

#include <QVBoxLayout>

#include "localization/ui_accessibility_id.h"
#include "web/VelmoraRate/dialog/rate_dialog_model.h"
#include "web/VelmoraRate/dialog/rate_dialog_view.h"

RateWindowController& RateWindowController::sharedInstance() {
    // Kept to the end of the run; never destroyed after the application object.
    static auto* shared = new RateWindowController;
    return *shared;
}

QWidget* RateWindowController::window() {
    // The QPointer turns null if the window is ever destroyed, and the next call then builds a new
    // one.
    if (window_) return window_;
    window_ = new QWidget(nullptr, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    // Must be set before the view is made, because the view's constructor replaces "#version#" in
    // the title of its window.
    window_->setWindowTitle(
        QObject::tr("Rate %1 #version#").arg(QString::fromStdString(RateDialogModel::appName())));
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new RateDialogView(window_);
    layout->addWidget(view_);
    windowDidLoad();
    return window_;
}

RateDialogView* RateWindowController::dialogView() {
    // Called for its effect: it makes sure that view_ exists.
    window();
    return view_;
}

void RateWindowController::windowDidLoad() {
    window_->setObjectName(QString::fromUtf8(UIAccessibilityID::rateWindowWindow.data(),
                                             static_cast<qsizetype>(UIAccessibilityID::rateWindowWindow.size())));
    // Runs after the view is in the layout, so the hint covers its content. The size is at least
    // 420 by 150 and cannot be changed by the user.
    window_->setFixedSize(window_->sizeHint().expandedTo(QSize(420, 150)));
}
