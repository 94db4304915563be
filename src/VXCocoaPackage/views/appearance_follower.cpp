/*
 * Runs a widget's appearance-dependent work at once and again after each appearance change, under
 * the program's appearance. The work is kept by key in a follower object that is a child of the
 * widget, so it ends with the widget. A separate program-wide connection, made when work is first
 * added, asks all widgets to repaint.
 */
#include "VXCocoaPackage/views/appearance_follower.h"

#include <QApplication>
#include <QPointer>

#include <map>
#include <vector>

#include "foundation/appearance.h"
#include "platform/appearance_service.h"

namespace {

constexpr const char* kFollowerName = "appearanceFollower";

void repaintEveryWidget() {
    for (QWidget* widget : QApplication::allWidgets()) widget->update();
}

class AppearanceFollower : public QObject {
    Q_OBJECT

public:
    explicit AppearanceFollower(QWidget& widget) : QObject(&widget) {
        setObjectName(QLatin1String(kFollowerName));
        connect(&platform::AppearanceService::shared(), &platform::AppearanceService::appearanceChanged, this,
                [this] { runAll(); });
    }

    void put(const std::string& key, std::function<void()> work) {
        // Runs before the move, which would leave `work` unusable; under a known key it then
        // replaces the older work.
        run(work);
        works_.insert_or_assign(key, std::move(work));
    }
    void drop(const std::string& key) { works_.erase(key); }

private:
    static void run(const std::function<void()>& work) {
        if (!work) return;
        ScopedAppAppearance appearance;
        work();
    }
    void runAll() {
        // By key, looked up each time: a piece of work may add or drop another.
        std::vector<std::string> keys;
        for (const auto& entry : works_) keys.push_back(entry.first);
        for (const std::string& key : keys) {
            auto found = works_.find(key);
            if (found == works_.end()) continue;
            // A copy, since the work may drop or replace its own entry while it runs.
            const std::function<void()> work = found->second;
            run(work);
        }
    }

    std::map<std::string, std::function<void()>> works_;
};

void repaintOnEveryChange() {
    // Turns null when the application object goes, so a later application gets a new connection.
    static QPointer<QObject> repainter;
    if (repainter || !qApp) return;
    repainter = new QObject(qApp);
    QObject::connect(&platform::AppearanceService::shared(), &platform::AppearanceService::appearanceChanged,
                     repainter, repaintEveryWidget);
}

}  // namespace

void followAppearance(QWidget& widget, const std::string& key, std::function<void()> work) {
    repaintOnEveryChange();
    auto* follower = widget.findChild<AppearanceFollower*>(QLatin1String(kFollowerName), Qt::FindDirectChildrenOnly);
    if (!follower) follower = new AppearanceFollower(widget);
    follower->put(key, std::move(work));
}

void stopFollowingAppearance(QWidget& widget, const std::string& key) {
    if (auto* follower = widget.findChild<AppearanceFollower*>(QLatin1String(kFollowerName), Qt::FindDirectChildrenOnly))
        follower->drop(key);
}

void setAppearancePalette(QWidget& widget, AppearancePalette colors) {
    // The plain pointer holds because the follower that stores this work dies with the widget.
    followAppearance(widget, "palette", [target = &widget, colors = std::move(colors)] {
        // Starts from the present palette, so roles not listed keep their colours.
        QPalette palette = target->palette();
        for (const auto& [role, color] : colors) palette.setColor(role, color.qColor());
        target->setPalette(palette);
    });
}

#include "appearance_follower.moc"
