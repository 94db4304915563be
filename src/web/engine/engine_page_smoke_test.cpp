// The real engine, offscreen with software drawing: a local page of two frames gets the consent
// variable and a value answer once, web and mail links leave without loading, the page cannot read
// other files, and its picture.

#include <QApplication>
#include <QElapsedTimer>
#include <QWebEngineView>
#include <QWidget>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/bundle.h"
#include "platform/user_defaults.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"
#include "web/bridge/vx_cocoa_package_html_controller_handler.h"
#include "web/engine/engine_page.h"
#include "web/page/page_workspace.h"

namespace {

// Before the test program's QApplication: software drawing, the engine's GL sharing, and as root
// the engine without its sandbox (which cannot start there); only this test runs it so.
const bool kEngineEnvironment = [] {
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-gpu-compositing", 0);
    if (::geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

class RecordingWorkspace : public PageWorkspace {
public:
    std::vector<QString> opened;

protected:
    bool openCheckedURL(const QString& url) override {
        opened.push_back(url);
        return true;
    }
};

bool waitFor(const std::function<bool()>& condition, int ms = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 50);
    return condition();
}

// The page writes what it saw into its title, which the test reads.
constexpr const char* kPage = R"(<!doctype html>
<html><head><meta charset="utf-8"><style>body { font: 16px sans-serif; margin: 24px; }</style>
<script>
var seen = [];
function show(t) { seen.push(t); document.title = seen.join(' | '); document.getElementById('out').textContent = document.title; }
function onViewLoaded(id, version, build) { show('loaded'); location.href = 'app://getValue?key=greeting'; }
function onAppNotifyValueForKey(key, value) {
  show(key + '=' + value);
  fetch('file:///etc/hostname').then(function () { show('fetch read'); }, function () { show('fetch failed'); });
}
</script></head>
<body><h1>Local page</h1><p>consent: <script>document.write(String(window.__vxAnalyticsConsent));</script></p>
<p id="out"></p><a id="away" href="https://example.org/">away</a>
<a id="mail" href="mailto:help@example.org?subject=Hi&attach=/etc/passwd">mail</a>
<iframe src="frame.html" width="200" height="40"></iframe><img src="dot.png" width="40" height="40"></body></html>
)";

TEST(EnginePageSmoke, ALocalPageTalksToTheBridgeAndStaysLocal) {
    testsupport::TempDir dir {"ordwell-engine"};
    const auto file = dir.write("content/index.html", kPage);
    dir.write("content/frame.html", "<p>a second frame</p>");
    {
        QImage dot(8, 8, QImage::Format_RGB32);
        dot.fill(QColor(0x2E, 0x7D, 0x32));
        dot.save(QString::fromStdString((dir.path() / "content/dot.png").string()));
    }
    dir.write("Test.app/Contents/Info.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
              "<key>CFBundleIdentifier</key><string>com.velmora.ordwell</string>"
              "<key>CFBundleShortVersionString</key><string>5.2</string>"
              "<key>CFBundleVersion</key><string>1042</string></dict></plist>\n");
    platform::Bundle::setMainForTesting((dir.path() / "Test.app").string());
    platform::UserDefaults::resetForTesting();
    platform::UserDefaults::standard()->setObject(platform::PlistValue(std::string("hello")),
                                                  "VXCocoaPackageHTMLControllerHandlerImp_smoke_greeting");
    auto workspace = std::make_shared<RecordingWorkspace>();
    PageWorkspace::setShared(workspace);

    QWidget window;
    window.resize(520, 320);
    EnginePage page(&window);
    page.widget()->resize(window.size());
    VXCocoaPackageHTMLControllerHandlerImp bridge;
    bridge.setIdentifier("smoke");
    bridge.attach(page);
    window.show();

    bool loaded = false;
    auto* view = static_cast<QWebEngineView*>(page.widget());
    QObject::connect(view, &QWebEngineView::loadFinished, [&](bool) { loaded = true; });
    page.loadFile(file.string());
    if (!waitFor([&] { return loaded; })) GTEST_SKIP() << "the web engine did not load a page here";

    ASSERT_TRUE(waitFor([&] { return view->title().contains("fetch"); })) << view->title().toStdString();
    EXPECT_EQ(view->title(), "loaded | greeting=hello | fetch failed");

    QString consent;
    view->page()->runJavaScript("String(window.__vxAnalyticsConsent)", [&](const QVariant& v) { consent = v.toString(); });
    ASSERT_TRUE(waitFor([&] { return !consent.isEmpty(); }));
    EXPECT_EQ(consent, "true");

    // A remote link leaves for the browser; the page stays.
    const QUrl before = view->url();
    view->page()->runJavaScript("document.getElementById('away').click()");
    ASSERT_TRUE(waitFor([&] { return !workspace->opened.empty(); }));
    EXPECT_EQ(workspace->opened, std::vector<QString> {"https://example.org/"});
    QApplication::processEvents();
    EXPECT_EQ(view->url(), before);

    // A mail link leaves with its address and plain items only.
    workspace->opened.clear();
    view->page()->runJavaScript("document.getElementById('mail').click()");
    ASSERT_TRUE(waitFor([&] { return !workspace->opened.empty(); }));
    EXPECT_EQ(workspace->opened, std::vector<QString> {"mailto:help@example.org?subject=Hi"});

    // The page of two frames was reported loaded once.
    EXPECT_EQ(view->title().count("loaded"), 1);
    waitFor([] { return false; }, 500);
    saveScreenshot(window.grab().toImage(), "web/engine-page");
    PageWorkspace::setShared(nullptr);
    platform::Bundle::restoreMainForTesting();
}

}  // namespace
