/*
 * Passes values to the model and then copies its state into the QProgressBar through sync(), so
 * the bar never computes progress itself. Text takes the other way, from the model's textChanged
 * callback to the label.
 */
#include "widgets/progress/kt_progress_indicator_view.h"

#include <algorithm>

namespace {
// Steps of the bar: a fraction of 0.25 shows as 250.
constexpr int kSteps = 1000;
}

KTProgressIndicatorView::KTProgressIndicatorView(QWidget* parent, std::unique_ptr<KTProgressIndicator> model)
    : QProgressBar(parent), model_(std::move(model)) {
    model_->awakeFromNib();
    setTextVisible(false);
    model_->textChanged = [this](const QString& text) {
        if (progressText_) progressText_->setText(text);
    };
    sync();
}

void KTProgressIndicatorView::setRange(double minValue, double maxValue) {
    model_->setMinValue(minValue);
    model_->setMaxValue(maxValue);
    sync();
}

void KTProgressIndicatorView::setDoubleValue(double value) {
    model_->setDoubleValue(value);
    sync();
}

void KTProgressIndicatorView::setIndeterminate(bool indeterminate) {
    model_->setIndeterminate(indeterminate);
    sync();
}

void KTProgressIndicatorView::setProgressText(QLabel* label) {
    progressText_ = label;
    model_->setHasProgressText(label != nullptr);
}

void KTProgressIndicatorView::sync() {
    if (model_->isIndeterminate()) {
        // Qt shows a busy bar when minimum and maximum are both 0; leaving that state needs the
        // full range set again below.
        QProgressBar::setRange(0, 0);
        return;
    }
    QProgressBar::setRange(0, kSteps);
    setValue(static_cast<int>(std::clamp(model_->fraction(), 0.0, 1.0) * kSteps));
}
