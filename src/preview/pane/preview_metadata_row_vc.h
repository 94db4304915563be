#pragma once

// One row of the preview's metadata box: a label on the left, the status in parentheses beside
// it while there is one, the value on the right. The path row wraps its value by words over at
// most three lines; a click on the value shows it whole until the row is configured again.
// Values are plain text: names and paths are never read as markup. Main thread only.

#include <QWidget>

#include <optional>
#include <string>

#include "preview/pane/preview_metadata.h"
#include "widgets/views/text_fields.h"

class AttributedLabel;
class QHBoxLayout;

class PreviewMetadataRowVC : public QWidget, public ClickableTextFieldDelegate {
    Q_OBJECT

public:
    static constexpr int kPathMaximumLines = 3;

    explicit PreviewMetadataRowVC(QWidget* parent = nullptr);

    AttributedLabel* nameField() const { return nameField_; }
    ClickableTextField* valueField() const { return valueField_; }
    AttributedLabel* statusField() const { return statusField_; }
    bool statusTrailingConstraintActive() const { return statusTrailingActive_; }
    // The value's vertical offset: 1 for the path, -1 for the others (y down here: 1 is lower).
    double valueTopConstraint() const { return valueTop_; }
    // 0: no limit.
    int maximumNumberOfLines() const { return maximumLines_; }
    std::optional<PreviewMetadataType> type() const { return type_; }

    void configure(PreviewMetadataType type, const std::string& value, const std::optional<std::string>& status);
    void setStatus(const std::optional<std::string>& status);

    void clickableTextFieldClicked(ClickableTextField* field) override;

    QSize sizeHint() const override;
    // The value as given (the field may show it cut short with an ellipsis).
    const QString& value() const { return value_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLineLimit();
    void showValue();

    AttributedLabel* nameField_;
    ClickableTextField* valueField_;
    AttributedLabel* statusField_;
    QHBoxLayout* layout_;
    bool statusTrailingActive_ = false;
    double valueTop_ = -1;
    int maximumLines_ = 1;
    std::optional<PreviewMetadataType> type_;
    QString value_;
};
