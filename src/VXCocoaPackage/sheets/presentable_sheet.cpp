/*
 * Shows a dialog or a plain window as a sheet through a CustomSheetController and reports its end
 * to the listeners. present() stores the parent and puts the window up; the dialog's result, a
 * close notification or a close from outside then leads through the controller to the handler and
 * lastly to finish(). Pending callbacks hold the sheet or the controller weakly, so one that comes
 * too late does nothing.
 */
#include "VXCocoaPackage/sheets/presentable_sheet.h"

#include <QFileDialog>

#include <utility>

#include "platform/dispatch.h"

void PresentableSheet::endUnshown() {
    // Ends on the next turn, so the queue that presented this sheet is not changed under it.
    const std::weak_ptr<PresentableSheet> weak = weak_from_this();
    platform::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock(); self && self->parentWindow_) self->finish();
    });
}

void PresentableSheet::finish() {
    // Listeners can still read parentWindow() here. The callers hold a shared_ptr through this
    // call, since a listener may drop the last other one.
    listeners_.forEach([this](PresentableSheetListener& listener) { listener.sheetDidEnd(*this); });
    parentWindow_ = nullptr;
}

CustomPresentableSheet::CustomPresentableSheet(QDialog* presentationSheet, CompletionHandler completionHandler)
    : completionHandler_(std::move(completionHandler)), presentationSheet_(presentationSheet) {}

CustomPresentableSheet::~CustomPresentableSheet() {
    // The controller first takes the transparent window off the parent; then the dialog leaves
    // that window, which would otherwise delete it as its child.
    controller_.reset();
    giveDialogBack();
}

void CustomPresentableSheet::giveDialogBack() {
    QDialog* dialog = presentationSheet_;
    // A dialog is moved only while it lies in the transparent window, so a call before present()
    // or a second call changes nothing. An original parent deleted meanwhile reads as null, which
    // leaves the dialog top-level.
    if (!dialog || !tmpWindow_.window() || dialog->parentWidget() != tmpWindow_.window()) return;
    dialog->hide();
    dialog->setParent(originalParent_, originalFlags_);
    dialog->setWindowModality(originalModality_);
}

void CustomPresentableSheet::present(QWidget* parent) {
    parentWindow_ = parent;
    TransparentWindow* window = tmpWindow_.window();
    if (!parent) return;
    if (!window || !presentationSheet_) {
        endUnshown();
        return;
    }
    window->resize(parent->frameGeometry().size());
    controller_ = std::make_shared<CustomSheetController>(parent, 0, nullptr);
    const std::weak_ptr<PresentableSheet> owner = weak_from_this();
    // The transparent window closed from outside: the dialog's cancel answer.
    controller_->setClosedFromOutside([owner] {
        auto self = std::static_pointer_cast<CustomPresentableSheet>(owner.lock());
        // The hide in dialogFinished() also reaches the controller as a close from outside, one
        // turn later; finished_ is set by then and stops it here.
        if (!self || self->finished_) return;
        if (QDialog* dialog = self->presentationSheet_) dialog->reject();
        else self->dialogFinished(0, false);
    });
    controller_->beginSheetWithWindow(window);

    QDialog* dialog = presentationSheet_;
    // Read before setParent() changes them; giveDialogBack() restores these three.
    originalParent_ = dialog->parentWidget();
    originalFlags_ = dialog->windowFlags();
    originalModality_ = dialog->windowModality();
    // A native dialog is not a widget that could lie in the window as its child.
    if (auto* files = qobject_cast<QFileDialog*>(dialog)) files->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setParent(window, (originalFlags_ & ~Qt::WindowType_Mask) | Qt::Dialog);
    dialog->setWindowModality(Qt::WindowModal);
    const std::weak_ptr<PresentableSheet> weak = weak_from_this();
    // Single shot, as the owner may open the dialog again once it has been given back.
    QObject::connect(
        dialog, &QDialog::finished, window,
        [weak](int result) {
            if (auto self = std::static_pointer_cast<CustomPresentableSheet>(weak.lock())) self->dialogFinished(result, true);
        },
        Qt::SingleShotConnection);
    // A dialog deleted while up never finishes: its sheet ends without an answer.
    // Taken up on the next turn: it may go down with the windows it lies in.
    QObject::connect(dialog, &QObject::destroyed, [weak] {
        platform::DispatchQueue::main().async([weak] {
            if (auto self = std::static_pointer_cast<CustomPresentableSheet>(weak.lock())) self->dialogFinished(0, false);
        });
    });
    dialog->open();
}

void CustomPresentableSheet::dialogFinished(ModalResponse response, bool answered) {
    // A result, a deletion and a close from outside can each arrive here, and the first one wins:
    // deleting the dialog after it was answered ends nothing twice.
    if (finished_) return;
    finished_ = true;
    giveDialogBack();
    if (TransparentWindow* window = tmpWindow_.window()) window->hide();
    const std::weak_ptr<PresentableSheet> weak = weak_from_this();
    const std::weak_ptr<CustomSheetController> controller = controller_;
    platform::DispatchQueue::main().asyncAfter(platform::Seconds(0.1), [weak, controller, response, answered] {
        // The parent is freed before the handler or a listener can put up another sheet. This
        // controller was made without a completion, so ending it reports nothing by itself.
        if (auto shown = controller.lock()) shown->endSheet();
        auto self = std::static_pointer_cast<CustomPresentableSheet>(weak.lock());
        if (!self || !self->parentWindow_) return;
        if (answered && self->completionHandler_) self->completionHandler_(response);
        self->finish();
    });
}

CustomPresentableWindowSheet::CustomPresentableWindowSheet(QWidget* window, double verticalOffset,
                                                           std::function<void()> completion)
    : completion_(std::move(completion)), window_(window), verticalOffset_(verticalOffset) {}

CustomPresentableWindowSheet::~CustomPresentableWindowSheet() {
    closeObserver_.reset();
    controller_.reset();
}

void CustomPresentableWindowSheet::present(QWidget* parent) {
    parentWindow_ = parent;
    if (!parent) return;
    if (!window_) {
        endUnshown();
        return;
    }
    const std::weak_ptr<PresentableSheet> weak = weak_from_this();
    // Runs inside endSheet(), whether the notification or a close from outside led there, while
    // the window is still the parent's child.
    controller_ = std::make_shared<CustomSheetController>(parent, verticalOffset_, [weak] {
        auto self = std::static_pointer_cast<CustomPresentableWindowSheet>(weak.lock());
        if (!self || !self->parentWindow_) return;
        if (self->completion_) self->completion_();
        self->finish();
    });
    const std::weak_ptr<CustomSheetController> controller = controller_;
    closeObserver_ = platform::NotificationCenter::defaultCenter().addObserver(
        kShouldBeClosedNotification, window_.data(), platform::DispatchQueue::main(),
        [controller](const platform::Notification&) {
            if (auto shown = controller.lock()) shown->endSheet();
        });
    controller_->beginSheetWithWindow(window_);
}
