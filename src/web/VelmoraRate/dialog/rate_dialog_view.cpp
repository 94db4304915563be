/*
 * Builds the row of stars under its question and turns pointer and button events into lit stars or
 * a rating. The buttons report entries and exits to the view, which passes them to the model and
 * repaints from the model's lit count. A press goes by the star's position to the link or the mail
 * draft, then stores that the user has rated and closes the window. Links and drafts go through a
 * replaceable actions object.
 */
#include "web/VelmoraRate/dialog/rate_dialog_view.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/workspace_helpers.h"
#include "localization/ui_accessibility_id.h"
#include "platform/bundle.h"
#include "web/VelmoraRate/dialog/rate_dialog_defaults.h"
#include "web/VelmoraRate/dialog/rate_star_button.h"
#include "web/VelmoraRate/dialog/rate_star_images.h"

namespace {

// A string_view need not end in a zero byte, so the length is passed along.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

void RateDialogActions::openURL(const QUrl& url) { VXWorkspace::openURL(url); }

void RateDialogActions::openMailDraft(const MailDraft& draft) { MailDraftSender::open(draft); }

RateDialogView::RateDialogView(QWidget* parent) : QWidget(parent), actions_(std::make_shared<RateDialogActions>()) {
    const QString name = QString::fromStdString(RateDialogModel::appName());
    // Only the name is filled in here; "#version#" stays in the text until awakeFromNib() replaces
    // it.
    m_pDeservesLabel = new QLabel(tr("How many stars does %1 #version# deserve?").arg(name), this);
    m_pDeservesLabel->setAlignment(Qt::AlignCenter);
    m_pDeservesLabel->setWordWrap(true);
    QFont font = m_pDeservesLabel->font();
    font.setPixelSize(15);
    m_pDeservesLabel->setFont(font);

    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    row->addStretch();
    for (int star = 1; star <= RateDialogModel::kStarCount; ++star) {
        auto* button = new RateStarButton(this);
        // Without this link the button would have nobody to tell about the pointer entering or
        // leaving.
        button->setRateDialog(this);
        button->setAccessibleName(star == 1 ? tr("1 star") : tr("%1 stars").arg(star));
        connect(button, &QAbstractButton::clicked, this, [this, button] { onButtonPressed(button); });
        // Star 1 sits at index 0. This order is what getCountStarsFromButton() turns back into a
        // rating.
        stars_[static_cast<std::size_t>(star - 1)] = button;
        row->addWidget(button);
    }
    row->addStretch();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(14);
    column->addWidget(m_pDeservesLabel);
    column->addLayout(row);
    // Has to come last: it writes to the label and to all five entries of stars_.
    awakeFromNib();
}

void RateDialogView::awakeFromNib() {
    if (auto build = platform::Bundle::main().stringForInfoKey("CFBundleVersion")) {
        // A view without a parent is its own window, and then there is no surrounding title to
        // fill in. Otherwise the title must already be set when the view is made.
        if (QWidget* w = window(); w && w != this)
            w->setWindowTitle(text(RateDialogModel::replaceVersionTag(w->windowTitle().toStdString(), *build)));
        m_pDeservesLabel->setText(text(RateDialogModel::replaceVersionTag(m_pDeservesLabel->text().toStdString(), *build)));
    }
    model_ = RateDialogModel();
    fillStars(0);
    m_pDeservesLabel->setObjectName(text(UIAccessibilityID::rateDialogDeservesLabel));
    // Listed in star order, since each identifier goes to the button at the same index.
    const std::array<std::string_view, RateDialogModel::kStarCount> ids = {
        UIAccessibilityID::rateDialogOneStarButton, UIAccessibilityID::rateDialogTwoStarsButton,
        UIAccessibilityID::rateDialogThreeStarsButton, UIAccessibilityID::rateDialogFourStarsButton,
        UIAccessibilityID::rateDialogFiveStarsButton};
    for (std::size_t i = 0; i < ids.size(); ++i) stars_[i]->setObjectName(text(ids[i]));
}

int RateDialogView::getCountStarsFromButton(const QObject* button) const {
    for (std::size_t i = 0; i < stars_.size(); ++i)
        if (stars_[i] == button) return static_cast<int>(i) + 1;
    return 0;
}

void RateDialogView::fillStarButton(RateStarButton* button, int starsCount) const {
    // With a count of 3, stars 1 to 3 turn gold and 4 and 5 silver; a count of 0 makes all five
    // silver.
    button->setImageName(getCountStarsFromButton(button) <= starsCount ? RateStarImages::kGold : RateStarImages::kSilver);
}

void RateDialogView::fillStars(int count) {
    for (RateStarButton* button : stars_) fillStarButton(button, count);
}

void RateDialogView::onMouseEnteredButton(RateStarButton* button) {
    model_.onMouseEntered(getCountStarsFromButton(button));
    fillStars(model_.litStars());
}

void RateDialogView::onMouseExitButton(RateStarButton*) {
    // The count is taken now and carried by value into the timer, so it can be compared with the
    // count at that later moment. Say star 2 was entry 1: moving on to star 3 makes it 2, and the
    // timer for star 2 changes nothing.
    const float noted = model_.onMouseExited();
    // Passing this as the context drops the timer when the view is destroyed, so the lambda does
    // not run on a dead view.
    QTimer::singleShot(RateDialogModel::kExitDelayMs, this, [this, noted] {
        if (model_.exitDelayPassed(noted)) fillStars(0);
    });
}

void RateDialogView::onButtonPressed(QObject* sender) {
    // Keeps any sender that is not a button from being taken for a rating of 0 stars, which would
    // open the draft.
    if (!qobject_cast<QAbstractButton*>(sender)) return;
    if (RateDialogModel::isGoodRating(getCountStarsFromButton(sender)))
        onRatedGood();
    else
        onRatedBad();
    // Stored whichever way the rating went, even when no link is set and nothing was opened.
    RateDialogDefaults().onUserRate();
    window()->close();
}

void RateDialogView::onRatedGood() {
    // Without a usable link this does nothing, and the caller still goes on to store the rating
    // and close.
    if (auto link = RateDialogModel::rateTheAppLink()) actions_->openURL(*link);
}

void RateDialogView::onRatedBad() { actions_->openMailDraft(RateDialogModel::concernDraft()); }
