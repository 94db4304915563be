#pragma once

// For the content view's tests: the built application's bundle as the main bundle (its images,
// colours and texts), and a runner that keeps animation groups for the test to step.

#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>
#include <QWidget>

#include <vector>

#include "design_tokens/figma_color.h"
#include "diagram/results/animation_group.h"
#include "platform/bundle.h"
#include "platform/run_loop.h"

namespace content_test {

class BundleTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR); }
    void TearDown() override { platform::Bundle::restoreMainForTesting(); }
};

// Groups as they were started; finish() runs one to its end.
struct SteppedAnimations {
    std::vector<AnimationGroup> groups;
    AnimationGroupRunner runner() {
        return [this](AnimationGroup group) { groups.push_back(std::move(group)); };
    }
    void finish(std::size_t index) {
        AnimationGroup& group = groups.at(index);
        if (group.changes) group.changes(1);
        if (group.completion) group.completion();
    }
};

// Runs what was posted to the main queue so far.
inline void drainMainQueue() {
    platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(0.05));
}

// The view painted on the window's colour, as the main window shows it; the view goes back to
// having no parent.
inline QImage pictureOnWindowColour(QWidget* view) {
    QWidget window;
    window.resize(view->size());
    QPalette palette;
    palette.setColor(QPalette::Window, FigmaColor::varCentalsidebarBgDefault.color().qColor());
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    view->setParent(&window);
    view->show();
    const QImage image = window.grab().toImage();
    view->setParent(nullptr);
    return image;
}

}  // namespace content_test
