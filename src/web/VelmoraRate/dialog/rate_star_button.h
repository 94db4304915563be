#pragma once

// One star of the dialog: draws its current image and tells the dialog when the pointer enters
// or leaves it (also while the window is not active).

#include <QAbstractButton>
#include <QPointer>

class RateDialogView;

class RateStarButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit RateStarButton(QWidget* parent = nullptr);

    RateDialogView* rateDialog() const { return m_pRateDialog; }
    void setRateDialog(RateDialogView* dialog) { m_pRateDialog = dialog; }

    // "star_gold" or "star_silver".
    void setImageName(const QString& name);
    const QString& imageName() const { return imageName_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPointer<RateDialogView> m_pRateDialog;
    QString imageName_;
};
