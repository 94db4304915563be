#pragma once

// Tests only: whether the centred titles of the buttons in a window's picture can be read, judged
// from the picture's pixels alone, as a person looking at it would.
//
// - The plate is the colour just beside the title (a few points off it, at most halfway to the
//   button's edge), on the title's middle row. Each row the title inks must have that plate beside it, so a title
//   that runs over its plate's edge or out of its control is caught, and no ink may touch the
//   control's first or last row (the title was cut there). The plate must also be at least as
//   high as the title's line, or the text's accents and descenders would leave it.
// - Contrast is the WCAG ratio between the plate and the title's most distant ink pixel: at small
//   sizes anti-aliasing keeps the other ink pixels between the two.

#include <QImage>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "VXCocoaPackage/buttons/custom_button.h"
#include "VXCocoaPackage/buttons/kit_button.h"
#include "VXCocoaPackage/controls/attributed_label.h"

namespace button_readability {

inline double luminance(QColor colour) {
    auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

inline double contrast(QColor a, QColor b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Finding {
    std::string title;
    double contrast = 0;  // 0: no ink found
    bool leavesPlate = false;
    std::string describe() const {
        return "\"" + title + "\": contrast " + std::to_string(contrast) + (leavesPlate ? ", runs off its plate" : "");
    }
};

// `title` occupies `titleRect` (device pixels) inside `control` of `picture`; the plate is read on
// the right of the title when `plateOnTheRight` (a picture lies on its left) or there is no room
// on its left.
inline Finding judge(const QImage& picture, QRect control, QRect titleRect, const std::string& title,
                     bool plateOnTheRight = false, int lineHeight = 0) {
    Finding finding{title};
    control &= picture.rect();
    titleRect &= control;
    if (titleRect.isEmpty()) return finding;
    const int middle = titleRect.center().y();
    // Close to the title, clear of a plate's rounded ends.
    const int gap = std::max(2, int(std::lround(3 * picture.devicePixelRatio())));
    const int besideLeft = std::max((control.left() + titleRect.left()) / 2, titleRect.left() - gap);
    const int besideRight = std::min((titleRect.right() + control.right()) / 2, titleRect.right() + gap);
    const bool roomLeft = titleRect.left() - control.left() >= 4;
    const bool roomRight = control.right() - titleRect.right() >= 4;
    if (!roomLeft && !roomRight) return finding;
    const bool left = roomLeft && !(plateOnTheRight && roomRight);
    const int beside = left ? besideLeft : besideRight;
    const QColor plate = picture.pixelColor(beside, middle);
    double best = 1;
    for (int y = control.top(); y <= control.bottom(); ++y) {
        const QColor here = picture.pixelColor(beside, y);
        bool inked = false;
        for (int x = titleRect.left(); x <= titleRect.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            // Ink stands out from what lies beside it and is not the plate's own edge.
            if (contrast(pixel, here) < 1.5 || contrast(pixel, plate) < 1.5) continue;
            inked = true;
            if (contrast(here, plate) < 1.15) best = std::max(best, contrast(pixel, plate));
        }
        if (!inked) continue;
        if (contrast(here, plate) >= 1.15 || y == control.top() || y == control.bottom()) finding.leavesPlate = true;
    }
    // The plate's rows beside the title, from its middle row up and down.
    int top = middle;
    int bottom = middle;
    while (top > control.top() && contrast(picture.pixelColor(beside, top - 1), plate) < 1.15) --top;
    while (bottom < control.bottom() && contrast(picture.pixelColor(beside, bottom + 1), plate) < 1.15) ++bottom;
    if (bottom - top + 1 < lineHeight) finding.leavesPlate = true;
    finding.contrast = best > 1 ? best : 0;
    return finding;
}

// The shown buttons of `root` with a centred title of their own, a title label of their own
// beside a picture, or a label laid over a button that draws its title clear, judged in
// `picture` (a grab of `root`, at any device ratio).
inline std::vector<Finding> judgeButtons(QWidget* root, const QImage& picture) {
    std::vector<Finding> out;
    const double ratio = picture.devicePixelRatio();
    auto device = [ratio](QRectF r) {
        return QRect(QPoint(int(std::ceil(r.left() * ratio)), int(std::ceil(r.top() * ratio))),
                     QPoint(int(std::floor(r.right() * ratio)) - 1, int(std::floor(r.bottom() * ratio)) - 1));
    };
    for (KitButton* button : root->findChildren<KitButton*>()) {
        if (!button->isVisibleTo(root) || button->width() <= 0 || button->height() <= 0) continue;
        const QPointF origin = button->mapTo(root, QPointF(0, 0));
        const QRectF control(origin, QSizeF(button->size()));
        if (button->title().empty()) {
            for (AttributedLabel* label : button->findChildren<AttributedLabel*>(Qt::FindDirectChildrenOnly)) {
                if (!label->isVisibleTo(root) || label->shownText().isEmpty()) continue;
                const QPointF at = label->mapTo(root, QPointF(0, 0));
                const double width = std::min<double>(label->sizeHint().width(), label->width());
                out.push_back(judge(picture, device(control),
                                    device(QRectF(at.x(), control.top(), width, control.height())),
                                    label->shownText().toStdString(), true,
                                    int(std::floor(label->sizeHint().height() * ratio))));
            }
            continue;
        }
        // A title drawn clear is shown by a label laid over the button (as the main action
        // button's): that label is judged, on the plate beside its start.
        const auto* custom = qobject_cast<const CustomButton*>(button);
        if (custom && custom->style().textColor().qColor().alpha() == 0) {
            for (AttributedLabel* label : root->findChildren<AttributedLabel*>()) {
                if (!label->isVisibleTo(root) || label->shownText().isEmpty() || button->isAncestorOf(label)) continue;
                const QRectF at(label->mapTo(root, QPointF(0, 0)), QSizeF(label->size()));
                if (!control.contains(at.center())) continue;
                const double width = std::min<double>(label->sizeHint().width(), label->width());
                out.push_back(judge(picture, device(control), device(QRectF(at.x(), control.top(), width, control.height())),
                                    label->shownText().toStdString(), false,
                                    int(std::floor(label->sizeHint().height() * ratio))));
            }
            continue;
        }
        if (button->alignment() != ParagraphStyle::Alignment::center) continue;
        if (button->imagePosition() == ImagePosition::imageOnly && !button->image().isNull()) continue;
        const QFont font = button->kitFont() ? button->kitFont()->qFont() : button->font();
        const QSizeF text = attributedTitleSize(button->attributedTitle(), font);
        if (text.isEmpty()) continue;
        // The title's box, centred as the cell draws it, over the control's whole height.
        const double x = control.center().x() - text.width() / 2;
        out.push_back(judge(picture, device(control), device(QRectF(x, control.top(), text.width(), control.height())),
                            button->title(), false, int(std::floor(text.height() * ratio))));
    }
    return out;
}

// The findings that fail: contrast under `minimum`, or a title off its plate.
inline std::vector<std::string> unreadable(const std::vector<Finding>& findings, double minimum = 4.5) {
    std::vector<std::string> out;
    for (const Finding& f : findings) {
        if (f.contrast > 0 && f.contrast < minimum) out.push_back(f.describe());
        else if (f.leavesPlate) out.push_back(f.describe());
    }
    return out;
}

}  // namespace button_readability
