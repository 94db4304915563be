#pragma once

// The help pane's tests run in an application bundle of their own whose package bundle holds the
// real pictures and a small strings table, and with a window icon of their own (red).

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "design_tokens/common_controls/resource_bundle_accessor.h"
#include "foundation/image.h"
#include "platform/bundle.h"
#include "testsupport/temp_home.h"

namespace help_pane_test {

inline QImage filled(QColor color, int side = 32) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Whether two colours differ by at most `tolerance` in each 8-bit channel.
inline bool nearColor(const QColor& a, const QColor& b, int tolerance = 1) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

inline QColor centreOf(const Image& image) { return image.render(QSize(32, 32)).pixelColor(16, 16); }

// Puts `view` in `window` at `size` and shows it, so that its layout passes run.
inline void showIn(QWidget& window, QWidget* view, QSize size) {
    window.resize(size);
    view->setParent(&window);
    view->setGeometry(QRect(QPoint(), size));
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
}

class Environment : public testing::Environment {
public:
    void SetUp() override {
        dir_ = std::make_unique<testsupport::TempDir>("ordwell-help-pane");
        const std::filesystem::path package =
            dir_->path() / "Test.app/Contents/Resources" / (std::string(VXCommonCocoaControls::kBundleName) + ".bundle");
        std::filesystem::create_directories(package.parent_path());
        std::filesystem::copy(ORDWELL_PACKAGE_RESOURCES, package, std::filesystem::copy_options::recursive);
        // A translation under a listed key, and one under the key the member's name would give.
        dir_->write(package.lexically_relative(dir_->path()).string() + "/en.lproj/GrantAccessHelpViewLocalizable.strings",
                    "\"GAHV_fileVault\" = \"FileVault\";\n\"GAHV_secrionDescription\" = \"Wrong key\";\n");
        platform::Bundle::setMainForTesting((dir_->path() / "Test.app").string());
        previousIcon_ = QGuiApplication::windowIcon();
        QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(filled(Qt::red))));
    }
    void TearDown() override {
        QGuiApplication::setWindowIcon(previousIcon_);
        platform::Bundle::restoreMainForTesting();
        dir_.reset();
    }

private:
    std::unique_ptr<testsupport::TempDir> dir_;
    QIcon previousIcon_;
};

}  // namespace help_pane_test
