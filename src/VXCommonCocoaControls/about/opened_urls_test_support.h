#pragma once

// Tests only: catches what the about window would open in the browser (http and https) while it
// lives, in place of the desktop's handler.

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <vector>

class OpenedAboutUrls : public QObject {
    Q_OBJECT

public:
    OpenedAboutUrls() {
        QDesktopServices::setUrlHandler("https", this, "handle");
        QDesktopServices::setUrlHandler("http", this, "handle");
    }
    ~OpenedAboutUrls() override {
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");
    }
    std::vector<QUrl> urls;

public slots:
    void handle(const QUrl& url) { urls.push_back(url); }
};
