#pragma once

// The star dialog's content: a line asking for a rating and five stars. Pointing lights the
// stars up to the one under the pointer; a press rates: four or five stars open the rate link,
// fewer the "Concern" e-mail draft to support. Either way the user counts as having rated and
// the window closes.

#include <QLabel>
#include <QWidget>

#include <array>
#include <memory>

#include "web/VelmoraRate/dialog/rate_dialog_model.h"
#include "web/mail_draft.h"

class RateStarButton;

// What a rating opens; tests record it instead.
class RateDialogActions {
public:
    virtual ~RateDialogActions() = default;
    virtual void openURL(const QUrl& url);
    virtual void openMailDraft(const MailDraft& draft);
};

class RateDialogView : public QWidget {
    Q_OBJECT

public:
    explicit RateDialogView(QWidget* parent = nullptr);

    void setActions(std::shared_ptr<RateDialogActions> actions) { actions_ = std::move(actions); }

    QLabel* deservesLabel() const { return m_pDeservesLabel; }
    RateStarButton* starButton(int star) const { return stars_.at(static_cast<std::size_t>(star - 1)); }

    // With the main bundle's "CFBundleVersion", the window's title and the label get every
    // "#version#" replaced; the stars go dark; the accessibility names are set.
    void awakeFromNib();
    // 1 to 5 for the five stars, 0 for anything else.
    int getCountStarsFromButton(const QObject* button) const;
    void fillStarButton(RateStarButton* button, int starsCount) const;
    void fillStars(int count);
    int litStars() const { return model_.litStars(); }

    void onMouseEnteredButton(RateStarButton* button);
    void onMouseExitButton(RateStarButton* button);
    // The action of the star buttons.
    void onButtonPressed(QObject* sender);
    void onRatedGood();
    void onRatedBad();

private:
    QLabel* m_pDeservesLabel = nullptr;
    std::array<RateStarButton*, RateDialogModel::kStarCount> stars_{};
    RateDialogModel model_;
    std::shared_ptr<RateDialogActions> actions_;
};
