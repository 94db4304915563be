#pragma once

// A web page shown in the application, as its owner (a window or view controller) uses it.
//
// - Owners never name the engine: they ask WebPage::make() for a page. The program sets the
//   factory at launch; without one (tests, or as root, where the engine cannot run safely) make()
//   answers none and the owner shows its broken-page text.
// - The navigation callback is asked once for every navigation of every frame and answers allow
//   or cancel before the navigation goes on; without a callback everything is cancelled.
// - The load-finished callback reports main-frame loads only: a page of two frames reports one.
// - The page owns its view; it is parented to the widget given to make(). Main thread only.

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWidget;

class WebPage : public QObject {
public:
    enum class NavigationDecision { allow, cancel };
    // The URL as the page asked for it, and whether the main frame navigates.
    using NavigationCallback = std::function<NavigationDecision(const QString& url, bool isMainFrame)>;
    using LoadFinished = std::function<void(bool ok)>;
    using Factory = std::function<std::unique_ptr<WebPage>(QWidget* parent)>;

    // Replaces the factory (an empty one: make() answers none).
    static void setFactory(Factory factory);
    static std::unique_ptr<WebPage> make(QWidget* parent);

    ~WebPage() override = default;

    // The view to place in a layout.
    virtual QWidget* widget() = 0;
    // The widget that receives the mouse (the view itself, or the engine's child that draws).
    virtual QWidget* inputWidget() { return widget(); }

    // Loads a local file; its folder becomes the content folder.
    virtual void loadFile(const std::string& path) = 0;
    // Loads HTML text; relative references resolve against baseFolder, which becomes the content
    // folder.
    virtual void loadHtml(const QString& html, const std::optional<std::string>& baseFolder) = 0;
    // The folder whose files the page may load; none before a load.
    const std::optional<std::string>& contentFolder() const { return contentFolder_; }

    // Runs before the page's own scripts in every document of the main frame; a later call
    // replaces the script.
    virtual void setDocumentStartScript(const QString& source) = 0;
    // Evaluates the script in the loaded page; the result is dropped.
    virtual void runScript(const QString& source) = 0;
    virtual void setTransparentBackground(bool transparent) = 0;

    void setNavigationCallback(NavigationCallback callback) { navigationCallback_ = std::move(callback); }
    void setLoadFinished(LoadFinished callback) { loadFinished_ = std::move(callback); }

protected:
    NavigationDecision decideNavigation(const QString& url, bool isMainFrame) const;
    void reportLoadFinished(bool ok) const;
    void setContentFolder(std::optional<std::string> folder) { contentFolder_ = std::move(folder); }

private:
    NavigationCallback navigationCallback_;
    LoadFinished loadFinished_;
    std::optional<std::string> contentFolder_;
};
