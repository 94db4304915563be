#pragma once

// Tests only: a page without an engine. It records what its owner asked of it, lets a test play
// navigations and loads, and paints the name of its file, so that a window's picture shows which
// page it holds.

#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

#include "web/page/web_page.h"

class FakeWebPageView : public QWidget {
public:
    using QWidget::QWidget;
    QString text;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xF4, 0xF6, 0xF8));
        painter.setPen(QColor(0x55, 0x5F, 0x6B));
        painter.drawText(rect(), Qt::AlignCenter, text);
    }
};

class FakeWebPage : public WebPage {
public:
    explicit FakeWebPage(QWidget* parent = nullptr) : view_(new FakeWebPageView(parent)) {}
    ~FakeWebPage() override { delete view_.data(); }

    QWidget* widget() override { return view_; }
    void loadFile(const std::string& path) override {
        loaded = QString::fromStdString(path);
        setContentFolder(QFileInfo(loaded).absolutePath().toStdString());
        view_->text = QFileInfo(loaded).fileName();
    }
    void loadHtml(const QString& html, const std::optional<std::string>& baseFolder) override {
        loaded = html;
        setContentFolder(baseFolder);
        view_->text = QStringLiteral("HTML");
    }
    void setDocumentStartScript(const QString& source) override { documentStartScript = source; }
    void runScript(const QString& source) override { scripts.push_back(source); }
    void setTransparentBackground(bool transparent) override { transparentBackground = transparent; }

    // What the engine would do: ask the owner, then report the main frame's load.
    NavigationDecision navigate(const QString& url, bool isMainFrame = true) const {
        return decideNavigation(url, isMainFrame);
    }
    void finishLoad(bool ok = true) const { reportLoadFinished(ok); }

    QString loaded;
    QString documentStartScript;
    std::vector<QString> scripts;
    bool transparentBackground = false;

private:
    QPointer<FakeWebPageView> view_;
};
