/*
 * Covers a list with an overlay that swaps pictures of its content and header for the results
 * animation and a button. A start takes the pictures, hides the real views and runs a clock; each
 * tick stores the time, and positions and opacities are computed from that time and the hand-over
 * table. Layout, painting and the pointer mask all depend on whether a start has happened. Hiding
 * the animation brings the real views back and then reports completion.
 */
#include "collection/remove_list/animation/remove_animation_container.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QRegion>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "VXCocoaPackage/plumbing/view_extension.h"
#include "collection/remove_list/animation/removal_result_timeline.h"
#include "collection/remove_list/animation/success_remove_results_animation_view.h"
#include "localization/remove_list_view_controller_localizable.h"
#include "localization/ui_accessibility_id.h"
#include "widgets/buttons/app_button_styles.h"

namespace {

using namespace removal_result;

constexpr int kResultsHeight = 440;
constexpr QSize kButtonSize(160, 36);

// Alpha of every view of a list, over the fade's time.
void fadeViews(const std::vector<QPointer<QWidget>>& views, double to, QObject* owner) {
    for (const QPointer<QWidget>& view : views) {
        if (!view) continue;
        // An opacity effect already on the view is reused, so the fade continues from its current
        // opacity. Setting a new effect would delete the old one.
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(view);
            view->setGraphicsEffect(effect);
        }
        auto* fade = new QVariantAnimation(owner);
        fade->setStartValue(effect->opacity());
        fade->setEndValue(to);
        // The fade takes 0.39 / 4 = 0.0975 s, cut to 97 whole milliseconds.
        fade->setDuration(static_cast<int>(kFadeListsDuration * 1000));
        // The effect is the connection's context, so if it is deleted with its view, the
        // connection goes too and the lambda can't reach a dead pointer.
        QObject::connect(fade, &QVariantAnimation::valueChanged, effect,
                         [effect](const QVariant& value) { effect->setOpacity(value.toDouble()); });
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

}  // namespace

// Paints the two snapshots where the hand-over puts them: the content above the header.
class RemoveAnimationContainer::Stage : public QWidget {
public:
    Stage(RemoveAnimationContainer& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Without a start there are no pictures to paint, and the frames haven't been set.
        if (!owner_.started_) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (const double opacity = owner_.headerSnapshotOpacity(); opacity > 0) {
            painter.setOpacity(opacity);
            painter.drawPixmap(owner_.headerSnapshotFrame(), owner_.headerSnapshot_, QRectF(owner_.headerSnapshot_.rect()));
        }
        if (const double opacity = owner_.contentSnapshotOpacity(); opacity > 0) {
            painter.setOpacity(opacity);
            painter.drawPixmap(owner_.contentFrame_, owner_.contentSnapshot_, QRectF(owner_.contentSnapshot_.rect()));
        }
    }

private:
    RemoveAnimationContainer& owner_;
};

RemoveAnimationContainer::RemoveAnimationContainer() : view_(new QWidget) {
    // Creation order sets the stacking: the pictures lie lowest, then the results, with the button
    // on top.
    stage_ = new Stage(*this, view_);
    resultsAnimationView_ = new SuccessRemoveResultsAnimationView(view_);
    showDetailsButton_ = CustomButton::create<CancelButton>(view_);
    // After loading: the title and the identifiers.
    showDetailsButton_->setTitle(RemoveListViewControllerLocalizable::showDetailsButtonTitle());
    setAccessibilityIdentifier(showDetailsButton_, std::string(UIAccessibilityID::removeAnimationShowDetailsButton));
    buttonOpacity_ = new QGraphicsOpacityEffect(showDetailsButton_);
    showDetailsButton_->setGraphicsEffect(buttonOpacity_);
    QObject::connect(showDetailsButton_, &KitButton::actionSent, view_, [this] { onShowDetailsPressed(); });
    // The clock's value is the time in seconds. With the view as context, ticks stop reaching the
    // lambda once the view is gone.
    QObject::connect(&clock_, &QVariantAnimation::valueChanged, view_, [this](const QVariant& value) {
        time_ = value.toDouble();
        applyTime();
    });

    // The view's size follows the list it covers.
    struct Resizes : QObject {
        RemoveAnimationContainer& owner;
        explicit Resizes(RemoveAnimationContainer& o, QObject* parent) : QObject(parent), owner(o) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Resize) owner.layoutChildren();
            // The event is only observed; returning false lets the view handle its resize as
            // usual.
            return false;
        }
    };
    view_->installEventFilter(new Resizes(*this, view_));
    // Comes last because laying out touches the stage, the results view, the button and its
    // opacity effect.
    layoutChildren();
}

RemoveAnimationContainer::~RemoveAnimationContainer() = default;

void RemoveAnimationContainer::layoutChildren() {
    if (!view_) return;
    const QRect bounds = view_->rect();
    stage_->setGeometry(bounds);
    // Centres the results and button as one block. An 800 x 700 view gives (700 - 440 - 36 - 24) /
    // 2 = 100, so the button's place is (320, 540). In a view too short for the block, the top
    // stays at 0.
    const int top = std::max(0, (bounds.height() - kResultsHeight - kButtonSize.height() - 24) / 2);
    resultsAnimationView_->setGeometry(0, top, bounds.width(), kResultsHeight);
    buttonHome_ = QRect(QPoint((bounds.width() - kButtonSize.width()) / 2, top + kResultsHeight), kButtonSize);
    // The button is placed from the rectangle just computed, and the mask is built from it too, so
    // both must follow it.
    applyTime();
    limitPointerArea();
}

// The view lies over the whole list but shows only the pictures, the results and the button;
// elsewhere the pointer goes through to the list, whose main button closes the sheet once the
// action is done. Before a start it shows nothing at all.
void RemoveAnimationContainer::limitPointerArea() {
    if (!view_) return;
    view_->setAttribute(Qt::WA_TransparentForMouseEvents, !started_);
    if (!started_) return;
    // A mask clips painting as well as the pointer, so the region has to contain every place where
    // something is drawn during the animation, not just the final positions.
    QRegion shown(resultsAnimationView_->geometry());
    // The button rises 20 points into its place; the header's picture leaves upwards.
    shown += buttonHome_.adjusted(0, 0, 0, 20);
    shown += contentFrame_.toAlignedRect();
    // The strip reaches from the top edge to where the header's picture starts, which covers its
    // whole way up. Rounding up keeps a fractional bottom edge from being cut off.
    shown += QRect(0, 0, view_->width(), static_cast<int>(std::ceil(headerFrame_.bottom())));
    view_->setMask(shown);
}

void RemoveAnimationContainer::start(QWidget* contentView, QWidget* headerView, const std::vector<QWidget*>& fadeOutViews,
                                     const std::vector<QWidget*>& fadeInViews, const std::string& sizeText,
                                     const std::string& successText) {
    // Everything that can fail is checked before any member changes, so a refused start leaves the
    // overlay as it was and the real views showing.
    if (!contentView || !headerView || !view_) return;
    const QPixmap content = contentView->grab();
    if (content.isNull()) return;
    const QPixmap header = headerView->grab();
    if (header.isNull()) return;
    if (!headerView->parentWidget()) return;

    contentSnapshot_ = content;
    headerSnapshot_ = header;
    // Going through global coordinates puts both frames in the overlay's own system, whatever
    // parents the two views have.
    const QPoint origin = view_->mapToGlobal(QPoint(0, 0));
    headerFrame_ = QRectF(headerView->mapToGlobal(QPoint(0, 0)) - origin, QSizeF(headerView->size()));
    contentFrame_ = QRectF(contentView->mapToGlobal(QPoint(0, 0)) - origin, QSizeF(contentView->size()));
    started_ = true;

    // The fades begin about 129 ms later, and a view may be deleted by then; the guarded pointers
    // turn null and fadeViews skips them.
    std::vector<QPointer<QWidget>> fadeOut(fadeOutViews.begin(), fadeOutViews.end());
    std::vector<QPointer<QWidget>> fadeIn(fadeInViews.begin(), fadeInViews.end());
    if (!fadeOut.empty() || !fadeIn.empty()) {
        QTimer::singleShot(static_cast<int>(kFadeListsDelay * 1000), view_, [this, fadeOut, fadeIn] {
            fadeViews(fadeOut, 0, view_);
            fadeViews(fadeIn, 1, view_);
        });
    }

    const double end = endTimeOf(handOverAnimations(view_->height()));
    clock_.setStartValue(0.0);
    clock_.setEndValue(end);
    // The last hand-over animation ends at 0.345451 s, rounded up to 346 ms. The clock's values
    // still run from 0 to the exact end, so the last tick shows the final state.
    clock_.setDuration(static_cast<int>(std::ceil(end * 1000)));
    time_ = 0;
    clock_.start();
    resultsAnimationView_->play(sizeText, successText, kContainerDelay, kContainerSpeed);

    // Remembered so that hideAnimation can show them again. They are hidden only now that the
    // pictures and their global positions have been taken.
    viewsToHide_ = {contentView, headerView};
    contentView->hide();
    headerView->hide();
    view_->raise();
    applyTime();
    limitPointerArea();
}

// The real views return before the overlay goes, skipping those deleted meanwhile. The completion
// runs last, so it finds the views restored and the overlay detached from its parent.
void RemoveAnimationContainer::hideAnimation() {
    for (const QPointer<QWidget>& view : viewsToHide_) {
        if (view) view->show();
    }
    if (view_) {
        view_->hide();
        view_->setParent(nullptr);
    }
    if (hideAnimationCompletion) hideAnimationCompletion();
}

void RemoveAnimationContainer::showTime(double seconds) {
    // A running clock would overwrite the chosen time on its next tick.
    clock_.stop();
    time_ = seconds;
    resultsAnimationView_->showTime(seconds);
    applyTime();
}

QRectF RemoveAnimationContainer::headerSnapshotFrame() const {
    if (!started_ || !view_) return {};
    // The table's position.y is y-up, counted from the view's bottom edge.
    const double height = view_->height();
    // In a view 500 high, a header from 0 to 60 has its own y at 440, which maps back to a top of
    // 500 - 440 - 60 = 0. At the end y is 500 and the top is -60, so the picture has left the
    // view.
    const double ownY = height - headerFrame_.bottom();
    const double y = valueAt(handOverAnimations(height), "review and confirm", KeyPath::positionY, ownY, time_);
    return QRectF(headerFrame_.x(), height - y - headerFrame_.height(), headerFrame_.width(), headerFrame_.height());
}

double RemoveAnimationContainer::headerSnapshotOpacity() const {
    if (!started_ || !view_) return 0;
    // The own value of 1 keeps the picture opaque until its fade begins.
    return std::clamp(valueAt(handOverAnimations(view_->height()), "review and confirm", KeyPath::opacity, 1, time_), 0.0, 1.0);
}

double RemoveAnimationContainer::contentSnapshotOpacity() const {
    if (!started_ || !view_) return 0;
    return std::clamp(valueAt(handOverAnimations(view_->height()), "Image Layer", KeyPath::opacity, 1, time_), 0.0, 1.0);
}

double RemoveAnimationContainer::buttonOpacity() const {
    if (!started_ || !view_) return 0;
    // The own value of 0 keeps the button unseen until its row begins at about 0.245 s.
    return std::clamp(valueAt(handOverAnimations(view_->height()), "button", KeyPath::opacity, 0, time_), 0.0, 1.0);
}

// Brings the button and the pictures to the stored time. The button is always placed relative to
// its home rectangle, never its current one, so repeated calls don't add up: a lift of -20 puts it
// 20 lower, -10 puts it 10 lower and 0 puts it home.
void RemoveAnimationContainer::applyTime() {
    if (!view_) return;
    // Before a start the button waits unseen where it will slide from.
    double lift = -20;
    if (started_) lift = valueAt(handOverAnimations(view_->height()), "button", KeyPath::transformTranslationY, -20, time_);
    // A y-up translation: down by its magnitude on screen.
    showDetailsButton_->setGeometry(buttonHome_.translated(0, static_cast<int>(std::lround(-lift))));
    buttonOpacity_->setOpacity(buttonOpacity());
    showDetailsButton_->setVisible(started_);
    // The stage reads the stored time only while painting, so it needs a repaint whenever that
    // time changes.
    stage_->update();
}
