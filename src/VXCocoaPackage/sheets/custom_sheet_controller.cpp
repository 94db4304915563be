#include "VXCocoaPackage/sheets/custom_sheet_controller.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <utility>

#include "VXCocoaPackage/painted/blur.h"
#include "VXCocoaPackage/plumbing/not_event_transparent_view.h"
#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "VXCocoaPackage/sheets/sheet_backdrop_view.h"
#include "VXCocoaPackage/sheets/sheet_geometry.h"
#include "VXCocoaPackage/sheets/top_sheet.h"
#include "VXCocoaPackage/sheets/transparent_window.h"
#include "VXCocoaPackage/sheets/window_behaviours.h"
#include "VXCocoaPackage/views/appearance_follower.h"

namespace {

CustomSheetController::VisibleFrameSource& visibleFrameSource() {
    static CustomSheetController::VisibleFrameSource source;
    return source;
}

std::optional<bool>& embeddedOverride() {
    static std::optional<bool> embedded;
    return embedded;
}

std::optional<QRect> visibleFrame(const QWidget* sheet, const QWidget* root) {
    if (const auto& source = visibleFrameSource()) return source(sheet, root);
    QScreen* screen = sheet->screen();
    if (!screen) screen = root->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    return screen->availableGeometry();
}

std::optional<bool>& blendOverride() {
    static std::optional<bool> blend;
    return blend;
}

bool blends() { return blendOverride() ? *blendOverride() : translucentWindowsBlend(); }

bool sheetsAreEmbedded() {
    if (embeddedOverride()) return *embeddedOverride();
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Pins refuse a container that has a layout of another kind; such a root keeps its overlay
// sized from its own resizes (see eventFilter).
void fill(QWidget* view, QWidget* container) {
    if (!container->layout() || dynamic_cast<PinLayout*>(container->layout())) {
        addToContainer(view, container);
    } else {
        view->setParent(container);
        view->setGeometry(container->rect());
        view->show();
    }
    view->raise();
}

Qt::WindowFlags asDialog(Qt::WindowFlags flags) { return (flags & ~Qt::WindowType_Mask) | Qt::Dialog; }

}  // namespace

void CustomSheetController::setVisibleFrameSourceForTesting(VisibleFrameSource source) {
    visibleFrameSource() = std::move(source);
}

void CustomSheetController::setEmbeddedSheetsForTesting(std::optional<bool> embedded) { embeddedOverride() = embedded; }

void CustomSheetController::setTranslucentWindowsBlendForTesting(std::optional<bool> blend) { blendOverride() = blend; }

bool CustomSheetController::translucentWindowsBlendInEffect() { return blends(); }

CustomSheetController::CustomSheetController(QWidget* rootWindow, double verticalOffset,
                                             std::function<void()> completion)
    : rootWindow_(rootWindow), verticalOffset_(verticalOffset), completion_(std::move(completion)) {}

CustomSheetController::~CustomSheetController() {
    if (showing_) takeDown(false);
}

void CustomSheetController::beginSheetWithWindow(QWidget* window) {
    if (showing_ || sheet_ || !window || !rootWindow_) return;
    sheet_ = window;
    showing_ = true;
    embedded_ = sheetsAreEmbedded();

    blocker_ = new NotEventTransparentView;
    fill(blocker_, rootWindow_);
    auto* backdrop = new SheetBackdropView(QImage());
    backdrop_ = backdrop;
    fill(backdrop_, rootWindow_);
    // The content as it shows without what lies over it; a new look draws it again.
    followAppearance(*backdrop, "content", [this, backdrop] {
        if (!rootWindow_) return;
        backdrop->setContent(pictureOfWindow(*rootWindow_, rootWindow_->rect(), nullptr,
                                             {backdrop, blocker_.data(), sheet_.data()}));
    });

    sheetFlags_ = window->windowFlags();
    sheetModality_ = window->windowModality();
    if (embedded_) {
        window->setParent(rootWindow_, (sheetFlags_ & ~Qt::WindowType_Mask) | Qt::Widget);
    } else {
        // Decided before the window is made again as the root's dialog: the visual is chosen then.
        // A window that paints nothing (the host of a dialog sheet) stays clear: it has no shape.
        shaped_ = window->testAttribute(Qt::WA_TranslucentBackground) && !blends() &&
                  !paintedShape(window).isEmpty();
        if (shaped_) window->setAttribute(Qt::WA_TranslucentBackground, false);
        window->setParent(rootWindow_, asDialog(sheetFlags_));
        window->setWindowModality(Qt::WindowModal);
    }
    // Shaped before it is mapped: the window manager reads the shape as it frames the window.
    reshape();
    window->show();
    window->raise();
    reposition();
    window->activateWindow();
    window->setFocus();

    rootWindow_->installEventFilter(this);
    window->installEventFilter(this);
}

void CustomSheetController::endSheet() {
    if (showing_) takeDown(true);
}

void CustomSheetController::reshape() {
    if (!shaped_ || !sheet_) return;
    // The old shape would clip the new rendering.
    sheet_->clearMask();
    sheet_->setMask(paintedShape(sheet_));
}

void CustomSheetController::takeDown(bool runCompletion) {
    showing_ = false;
    const QPointer<QWidget> shown = sheet_;
    sheet_ = nullptr;
    const QPointer<CustomSheetController> self(this);
    if (rootWindow_) rootWindow_->removeEventFilter(this);
    if (shown) shown->removeEventFilter(this);
    if (runCompletion && rootWindow_) rootWindow_->activateWindow();
    blocker_ = nullptr;
    backdrop_ = nullptr;
    if (runCompletion && completion_) {
        std::function<void()> completion = std::move(completion_);
        completion_ = nullptr;
        completion();
        if (!self) return;
    }
    if (shown) {
        if (shaped_) {
            shown->clearMask();
            shown->setAttribute(Qt::WA_TranslucentBackground, true);
        }
        shown->setParent(nullptr, sheetFlags_);
        shown->setWindowModality(sheetModality_);
        shown->close();
    }
}

void CustomSheetController::reposition() {
    if (!showing_ || !sheet_ || !rootWindow_) return;
    const double titlebar = transparentTitlebarHeight(sheet_);
    if (embedded_) {
        // A child view: centred in the content, y down, no screen to clamp against.
        const QSize area = rootWindow_->size();
        const QSize size = sheet_->size();
        sheet_->move((area.width() - size.width()) / 2,
                     static_cast<int>((area.height() - size.height()) / 2 - verticalOffset_ - titlebar / 2));
        return;
    }
    SheetPlacement placement;
    placement.root = toYUp(rootWindow_->frameGeometry());
    placement.sheet = toYUp(sheet_->frameGeometry());
    placement.verticalOffset = verticalOffset_;
    placement.transparentTitlebarHeight = titlebar;
    if (titlebar > 0) {
        if (std::optional<QRect> frame = visibleFrame(sheet_, rootWindow_)) placement.visibleFrame = toYUp(*frame);
    }
    const QPoint origin = fromYUpOrigin(sheetOrigin(placement), placement.sheet.height());
    if (sheet_->frameGeometry().topLeft() != origin) sheet_->move(origin);
}

bool CustomSheetController::eventFilter(QObject* watched, QEvent* event) {
    if (!showing_) return false;
    const QEvent::Type type = event->type();
    if (watched == rootWindow_) {
        if (type == QEvent::Resize) {
            for (QWidget* view : {blocker_.data(), backdrop_.data()}) {
                if (view) view->setGeometry(rootWindow_->rect());
            }
            reposition();
        } else if (type == QEvent::Move) {
            reposition();
        } else if (type == QEvent::WindowActivate) {
            // After the activation settles, or the window system hands it back to the root.
            QTimer::singleShot(0, this, [this] {
                if (!showing_ || !sheet_) return;
                QWidget* top = vx_topSheetSelfIfNoSheets(sheet_);
                top->activateWindow();
            });
        }
    } else if (watched == sheet_ && type == QEvent::Resize) {
        reshape();
        reposition();
    } else if (watched == sheet_ && type == QEvent::Hide && !event->spontaneous()) {
        // A spontaneous hide is the window system's (the root minimised); a close is not.
        // Taken up on the next turn, out of the close that is still running.
        QTimer::singleShot(0, this, [this] { shownWindowWent(); });
    }
    return false;
}

void CustomSheetController::shownWindowWent() {
    if (!showing_ || (sheet_ && sheet_->isVisible())) return;
    if (closedFromOutside_) closedFromOutside_();
    else endSheet();
}
