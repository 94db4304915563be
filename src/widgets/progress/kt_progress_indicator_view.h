#pragma once

// The window's side of KTProgressIndicator: a progress bar that shows the model and, when given a
// label, the model's progress text. Values go through the model, so an unchanged integer part
// changes nothing here either. Main thread only.

#include <QLabel>
#include <QPointer>
#include <QProgressBar>

#include <memory>

#include "widgets/progress/kt_progress_indicator.h"

class KTProgressIndicatorView : public QProgressBar {
    Q_OBJECT

public:
    explicit KTProgressIndicatorView(QWidget* parent = nullptr,
                                     std::unique_ptr<KTProgressIndicator> model = std::make_unique<KTProgressIndicator>());

    KTProgressIndicator& model() { return *model_; }
    void setRange(double minValue, double maxValue);
    void setDoubleValue(double value);
    void setIndeterminate(bool indeterminate);
    // The text field beside the indicator; none stops the text.
    void setProgressText(QLabel* label);

private:
    void sync();

    std::unique_ptr<KTProgressIndicator> model_;
    QPointer<QLabel> progressText_;
};
