#pragma once

// The application's launch and its end around the main window: the consent gate and, once, the
// steps after consent (the scan the command line asks for); the folders opened with the
// application; the application-wide notifications.
//
// - "applicationActivated" when the application becomes active, "applicationIsDeactivating"
//   when it stops being active (Qt reports hiding the same way), "applicationWillTerminate" just
//   before the event loop ends. Becoming active brings a hidden main window back once no consent
//   window stands in for it. Nothing waits for a running scan: quitting mid-scan ends the
//   walk through the model.
// - One opened folder scans at once; several go to the controller 0.3 s later, empty paths
//   dropped. An opened path that is no folder is left alone.
// - Main thread only.

#include <QObject>

#include <string>
#include <vector>

#include "app/controller/scan_request.h"
#include "app/window/launch_arguments.h"
#include "platform/run_loop.h"

class MainWindow;
class PrivacyPolicyLaunchStep;

class p1AppDelegate : public QObject {
public:
    static constexpr double kSeveralItemsDelay = 0.3;

    struct Settings {
        // The identifiers after "launcher::" of the cleaner-suite sibling and of its agent.
        std::string siblingIdentifier = "com.velmora.corvane";
        std::string siblingAgentIdentifier = "com.velmora.corvane.agent";
    };

    p1AppDelegate(MainWindow& window, std::vector<std::string> arguments);
    p1AppDelegate(MainWindow& window, std::vector<std::string> arguments, Settings settings);
    ~p1AppDelegate() override;

    // The bundle-rename check of the program entry: true when the renamed copy was started.
    static bool relaunchIfRenamed();

    // The launch: its kind reported, then the consent gate before the steps after consent.
    void applicationDidFinishLaunching();
    // Folders opened with the application: its own arguments unless `source` says otherwise.
    void openFile(const std::string& path, ScanRequest::Source source = ScanRequest::Source::commandLine);
    void openFiles(const std::vector<std::string>& paths, ScanRequest::Source source = ScanRequest::Source::commandLine);

    MainWindow& window() const { return window_; }
    bool afterConsentRan() const { return afterConsentRan_; }

private:
    void afterConsent();
    // The two command blocks of the handshake manager, then this application's announcement.
    void tellOtherApplicationsThatAppStarted();
    // The tools window, from the second launch after consent on, once, while it has news.
    void tryToPresentAmbry();
    void reportLaunchKind();

    MainWindow& window_;
    std::vector<std::string> arguments_;
    LaunchArguments launch_;
    Settings settings_;
    std::unique_ptr<PrivacyPolicyLaunchStep> consent_;
    platform::RunLoopTimer severalItemsTimer_;
    bool afterConsentRan_ = false;
    // The handshake's block runs for this launch's own path first, later for other applications.
    ScanRequest::Source handshakeSource_ = ScanRequest::Source::handOver;
};
