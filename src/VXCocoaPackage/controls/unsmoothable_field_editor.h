#pragma once

// NSUnsmoothableFieldEditor: the line editor of the unsmoothable editing cell. QLineEdit opens
// its own painter, which no bracket reaches, so the editor's font always carries the unsmoothed
// strategy (kept when the font changes); its paint runs with a current context whose smoothing
// is off, so kit drawing nested in it stays unsmoothed too.
// On Linux: our own Qt classes; the NS prefix only recalls the design's kit.

#include <QLineEdit>

class NSUnsmoothableFieldEditor : public QLineEdit {
    Q_OBJECT

public:
    explicit NSUnsmoothableFieldEditor(QWidget* parent = nullptr);

    bool isFieldEditor() const { return isFieldEditor_; }
    void setFieldEditor(bool on) { isFieldEditor_ = on; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void keepFontUnsmoothed();
    bool isFieldEditor_ = false;
};
