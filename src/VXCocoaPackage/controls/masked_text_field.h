#pragma once

// VXMaskedTextField: a label whose text is drawn in the default colour outside the mask
// rectangle and in the masked colour inside it (masked_view.h). Rich text keeps every run's
// other attributes; only the foreground colour changes. The label's own frame and margins are
// not drawn: the text fills the bounds.

#include <QLabel>
#include <QTextDocument>

#include <memory>

#include "VXCocoaPackage/controls/masked_view.h"

class VXMaskedTextField : public QLabel, public VXMaskedView {
    Q_OBJECT

public:
    explicit VXMaskedTextField(QWidget* parent = nullptr);

    // The label's text as a document with every run's foreground set to `color`.
    std::unique_ptr<QTextDocument> recoloredText(const QColor& color) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
