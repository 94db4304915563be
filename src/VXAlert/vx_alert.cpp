#include "VXAlert/vx_alert.h"

#include <QCloseEvent>
#include <QEvent>
#include <QEventLoop>

#include "VXAlert/vx_alerts_manager.h"
#include "VXCocoaPackage/sheets/window_sheets.h"
#include "platform/dispatch.h"

namespace {

// What the sheet layer is given in place of the alert window: a top-level window of the alert
// window's kind and size with the alert window inside. The layer deletes it once the sheet has
// ended; the alert window leaves it first and is a window of its own again.
class SheetFrame final : public QWidget {
public:
    // `closed` answers a close from outside; false: nothing was waiting, the frame may close.
    SheetFrame(QWidget* content, std::function<bool()> closed)
        : QWidget(nullptr, content->windowFlags()),
          content_(content),
          contentFlags_(content->windowFlags()),
          closed_(std::move(closed)) {
        setAttribute(Qt::WA_TranslucentBackground, content->testAttribute(Qt::WA_TranslucentBackground));
        setWindowTitle(content->windowTitle());
        content->setParent(this);
        content->move(0, 0);
        content->show();
        setFocusProxy(content);
        setFixedSize(content->size());
        content->installEventFilter(this);
    }
    ~SheetFrame() override {
        // A later sheet of the same alert may have taken the window already.
        if (!content_ || content_->parentWidget() != this) return;
        content_->removeEventFilter(this);
        content_->hide();
        content_->setParent(nullptr, contentFlags_);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == content_ && event->type() == QEvent::Resize && content_->parentWidget() == this)
            setFixedSize(content_->size());
        return QWidget::eventFilter(watched, event);
    }
    // The answer takes the sheet down through the sheet layer; until then the frame stays.
    void closeEvent(QCloseEvent* event) override {
        if (closed_ && closed_()) event->ignore();
    }

private:
    QPointer<QWidget> content_;
    Qt::WindowFlags contentFlags_;
    std::function<bool()> closed_;
};

// Turns a close of the modal alert's window from outside into the alert's answer.
class CloseAnswer final : public QObject {
public:
    explicit CloseAnswer(VXCustomAlertWindowImpl& alert) : alert_(alert) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Close || !alert_.completion) return false;
        // The answer's own close is swallowed while this one runs: this one closes the window.
        alert_.answerClose();
        if (alert_.completion) event->ignore();
        return alert_.completion != nullptr;
    }

private:
    VXCustomAlertWindowImpl& alert_;
};

}  // namespace

class VXAlert::SuppressionButton final : public VXAlertSuppressionButton {
public:
    explicit SuppressionButton(VXCustomAlertWindowImpl& window) : window_(window) {}
    int state() const override { return window_.suppressionButton ? window_.suppressionButton->state() : 0; }
    void setState(int state) override {
        if (window_.suppressionButton) window_.suppressionButton->setState(state);
    }
    void setTitle(const std::string& title) override {
        if (window_.suppressionButton) window_.suppressionButton->setTitle(title);
    }

private:
    VXCustomAlertWindowImpl& window_;
};

std::shared_ptr<VXAlert> VXAlert::make() {
    auto alert = std::make_shared<VXAlert>(Private{});
    VXAlertsManager::shared().add(alert);
    return alert;
}

VXAlert::VXAlert(Private)
    : customAlertWindow_(std::make_unique<VXCustomAlertWindowImpl>()),
      suppressionButton_(std::make_unique<SuppressionButton>(*customAlertWindow_)) {
    if (const auto& styles = VXAlertsManager::shared().styles()) customAlertWindow_->apply(*styles);
    customAlertWindow_->setShowsSuppressionButton(false);
}

VXAlert::~VXAlert() = default;

void VXAlert::setShowsSuppressionButton(bool shows) {
    showsSuppressionButton_ = shows;
    customAlertWindow_->setShowsSuppressionButton(shows);
}

VXAlertSuppressionButton* VXAlert::suppressionButton() { return suppressionButton_.get(); }

void VXAlert::setAccessibilityIdentifiers(std::string_view window, std::string_view suppressionButton) {
    if (!window.empty() && this->window())
        this->window()->setObjectName(QString::fromUtf8(window.data(), qsizetype(window.size())));
    if (!suppressionButton.empty() && customAlertWindow_->suppressionButton)
        customAlertWindow_->suppressionButton->setObjectName(
            QString::fromUtf8(suppressionButton.data(), qsizetype(suppressionButton.size())));
}

void VXAlert::setLinkButtonTitle(std::optional<std::string> title) {
    linkButtonTitle_ = title;
    customAlertWindow_->setLinkButtonTitle(std::move(title));
}

void VXAlert::setLinkButtonAction(std::function<void()> action) {
    linkButtonAction_ = action;
    customAlertWindow_->linkButtonAction = std::move(action);
}

bool VXAlert::preparePresentation() {
    std::vector<VXAlertButton> shown = buttons_;
    if (shown.empty()) shown.push_back({VXCustomAlertWindowLocalizable::okButtonTitle(), std::nullopt, 0});
    customAlertWindow_->setup(messageText_, informativeText_, std::move(shown), VXAlertButtonType::Response::first);
    return customAlertWindow_->window() != nullptr;
}

void VXAlert::beginSheetModalForWindow(QObject* window, Handler completionHandler, Handler alternateCompletionHandler) {
    auto self = shared_from_this();
    auto* parent = qobject_cast<QWidget*>(window);
    if (!preparePresentation() || !parent) {
        VXAlertsManager::shared().remove(this);
        if (completionHandler) completionHandler(0);
        return;
    }
    struct Answer {
        std::shared_ptr<VXAlert> alert;
        Handler handler;
        Handler alternateHandler;
    };
    auto answer = std::make_shared<Answer>(Answer{self, std::move(completionHandler), std::move(alternateCompletionHandler)});
    customAlertWindow_->completion = [answer](VXAlertButtonType::Response response, bool alternate) {
        // Clearing the completion destroys this closure: only the local copy is used after it.
        const auto held = answer;
        VXAlert& alert = *held->alert;
        alert.customAlertWindow_->completion = nullptr;
        if (QWidget* frame = alert.sheetFrame_) vx_endSheet(frame);
        VXAlertsManager::shared().remove(&alert);
        const long code = VXAlertProtocol::kFirstButtonReturn + static_cast<long>(index(response));
        const Handler& handler = alternate ? held->alternateHandler : held->handler;
        if (handler) handler(code);
        // The answer comes from inside a button's release: deleting the alert now would take the
        // button's window down under that event.
        platform::DispatchQueue::main().async([held] {});
    };
    // The frame may outlive the alert: the sheet layer closes it after the answer.
    auto* frame = new SheetFrame(customAlertWindow_->window(), [weak = std::weak_ptr<VXAlert>(self)] {
        const auto alert = weak.lock();
        if (!alert || !alert->customAlertWindow_->completion) return false;
        alert->customAlertWindow_->answerClose();
        return true;
    });
    sheetFrame_ = frame;
    vx_beginSheet(parent, frame);
}

long VXAlert::runModal() {
    auto self = shared_from_this();
    if (!preparePresentation()) {
        VXAlertsManager::shared().remove(this);
        return 0;
    }
    QWidget* window = customAlertWindow_->window();
    QEventLoop loop;
    customAlertWindow_->completion = [loop = &loop, window, impl = customAlertWindow_.get()](
                                         VXAlertButtonType::Response response, bool) {
        // Clearing the completion destroys this closure: only locals are used after it.
        QEventLoop* const modalLoop = loop;
        QWidget* const modalWindow = window;
        impl->completion = nullptr;
        modalWindow->close();
        modalLoop->exit(static_cast<int>(VXAlertProtocol::kFirstButtonReturn + static_cast<long>(index(response))));
    };
    CloseAnswer closeAnswer(*customAlertWindow_);
    window->installEventFilter(&closeAnswer);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    const long code = loop.exec();
    window->removeEventFilter(&closeAnswer);
    VXAlertsManager::shared().remove(this);
    return code;
}

void VXAlert::endSheetModal() {
    if (!customAlertWindow_->window()) return;
    customAlertWindow_->completion = nullptr;
    if (QWidget* frame = sheetFrame_) vx_endSheet(frame);
    VXAlertsManager::shared().remove(this);
}
