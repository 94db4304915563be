#include "diagram/views/radial_accessibility.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include "diagram/views/radial_view.h"

namespace {

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

class ChartAccessible : public QAccessibleWidget {
public:
    explicit ChartAccessible(RadialView* view) : QAccessibleWidget(view, QAccessible::Grouping) {}

    int childCount() const override { return static_cast<int>(view()->accessibilityElements().size()); }
    QAccessibleInterface* child(int index) const override {
        const QAccessible::Id id = view()->accessibilityElementId(index);
        return id ? QAccessible::accessibleInterface(id) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const int count = childCount();
        for (int i = 0; i < count; ++i) {
            if (this->child(i) == child) return i;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const int count = childCount();
        for (int i = count - 1; i >= 0; --i) {
            QAccessibleInterface* sector = child(i);
            if (sector && sector->rect().contains(x, y)) return sector;
        }
        return nullptr;
    }

private:
    RadialView* view() const { return static_cast<RadialView*>(widget()); }
};

class SectorAccessible : public QAccessibleInterface {
public:
    SectorAccessible(RadialView* view, RadialSectorAccessibilityElement element)
        : view_(view), element_(std::move(element)) {}

    bool isValid() const override { return !view_.isNull() && element_.parentView(); }
    // No object of its own: an object would take the view's place in Qt's cache.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ && view_->window() ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: return fromUtf8(element_.accessibilityLabel());
        case QAccessible::Value: return fromUtf8(element_.accessibilityValue());
        case QAccessible::UserText: return fromUtf8(element_.accessibilityIdentifier());
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return element_.accessibilityFrame().toAlignedRect(); }
    QAccessible::Role role() const override { return element_.accessibilityRole(); }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !isValid();
        return state;
    }

private:
    QPointer<RadialView> view_;
    RadialSectorAccessibilityElement element_;
};

QAccessibleInterface* chartFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("RadialView")) return nullptr;
    auto* view = qobject_cast<RadialView*>(object);
    return view ? new ChartAccessible(view) : nullptr;
}

}  // namespace

void installRadialAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(chartFactory);
        return true;
    }();
    (void)installed;
}

QAccessibleInterface* makeSectorAccessible(RadialView* view, const RadialSectorAccessibilityElement& element) {
    return new SectorAccessible(view, element);
}
