#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include "VXCommonCocoaControls/base/pinned_subview.h"
#include "VXCommonCocoaControls/base/vx_clicks_blocking_view.h"
#include "VXCommonCocoaControls/base/vx_preferences_checkbox_button_cells.h"
#include "VXCommonCocoaControls/base/vx_through_clicking_view.h"

namespace {

// Takes every mouse event that reaches it.
class Recorder : public QWidget {
public:
    using QWidget::QWidget;
    std::vector<QEvent::Type> got;

protected:
    void mousePressEvent(QMouseEvent* e) override { got.push_back(e->type()); }
    void mouseReleaseEvent(QMouseEvent* e) override { got.push_back(e->type()); }
    void mouseMoveEvent(QMouseEvent* e) override { got.push_back(e->type()); }
    void wheelEvent(QWheelEvent* e) override { got.push_back(e->type()); }
};

TEST(VXClicksBlockingView, OnlyLeftClicksOutsideTheHalfOpenAreaEndThere) {
    Recorder below;
    below.setGeometry(100, 100, 300, 200);
    auto* view = new VXClicksBlockingView(&below);
    view->setGeometry(0, 0, 300, 200);
    below.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&below));
    EXPECT_EQ(view->ignoreArea(), QRectF()) << "the zero rectangle at first";

    const QPoint origin = view->mapToGlobal(QPoint(50, 40));
    const QRectF area(origin, QSizeF(40, 20));
    // The event always says (1, 1), far from the area: the pointer's position decides.
    auto send = [&](QEvent::Type type, Qt::MouseButton button, QPoint pointer) {
        QCursor::setPos(pointer);
        below.got.clear();
        QMouseEvent event(type, QPointF(1, 1), view->mapToGlobal(QPointF(1, 1)), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, {});
        QApplication::sendEvent(view, &event);
        return !below.got.empty();  // passed on
    };
    struct Case {
        const char* what;
        std::optional<QRectF> area;
        QEvent::Type type;
        Qt::MouseButton button;
        QPoint pointer;
        bool passes;
    };
    const Case cases[] = {
        {"zero area: press", std::nullopt, QEvent::MouseButtonPress, Qt::LeftButton, origin, false},
        {"zero area: release", std::nullopt, QEvent::MouseButtonRelease, Qt::LeftButton, origin, false},
        {"min corner", area, QEvent::MouseButtonPress, Qt::LeftButton, origin, true},
        {"inside, release", area, QEvent::MouseButtonRelease, Qt::LeftButton, origin + QPoint(39, 19), true},
        {"on max x", area, QEvent::MouseButtonPress, Qt::LeftButton, origin + QPoint(40, 5), false},
        {"on max y", area, QEvent::MouseButtonRelease, Qt::LeftButton, origin + QPoint(5, 20), false},
        {"left of the area", area, QEvent::MouseButtonPress, Qt::LeftButton, origin + QPoint(-1, 5), false},
        {"right button outside", area, QEvent::MouseButtonPress, Qt::RightButton, origin + QPoint(100, 100), true},
        {"double click outside", area, QEvent::MouseButtonDblClick, Qt::LeftButton, origin + QPoint(100, 100), false},
    };
    for (const Case& c : cases) {
        view->setIgnoreArea(c.area.value_or(QRectF()));
        EXPECT_EQ(send(c.type, c.button, c.pointer), c.passes) << c.what;
    }

    // Down inside, up outside: each judged when handled.
    view->setIgnoreArea(area);
    EXPECT_TRUE(send(QEvent::MouseButtonPress, Qt::LeftButton, origin + QPoint(10, 10)));
    EXPECT_FALSE(send(QEvent::MouseButtonRelease, Qt::LeftButton, origin + QPoint(60, 10)));

    // Drags and the wheel outside the area pass untouched.
    view->setIgnoreArea(QRectF());
    below.got.clear();
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), view->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(view, &move);
    QWheelEvent wheel(QPointF(5, 5), view->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    EXPECT_EQ(below.got, (std::vector<QEvent::Type>{QEvent::MouseMove}));
    EXPECT_FALSE(wheel.isAccepted()) << "left for the widgets below (Qt passes only real wheel events on)";
}

TEST(VXThroughClickingView, AClickOnItsChildLandsOnTheViewBeneath) {
    QWidget window;
    window.resize(200, 120);
    auto* below = new Recorder(&window);
    below->setGeometry(window.rect());
    auto* through = new VXThroughClickingView(&window);
    through->setGeometry(window.rect());
    auto* child = new Recorder(through);
    child->setGeometry(20, 20, 100, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(below->got, (std::vector<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease}));
    EXPECT_TRUE(child->got.empty());
    EXPECT_EQ(window.childAt(50, 50), below);
}

TEST(AddPinnedSubview, PinsOnlyHeightWidthLeftAndTop) {
    QWidget container;
    container.resize(300, 200);
    auto* other = new QWidget(&container);

    auto* plain = new QWidget;
    plain->setGeometry(5, 5, 10, 10);
    addPinnedSubview(&container, plain, {});
    EXPECT_EQ(plain->parentWidget(), &container);
    EXPECT_EQ(plain->geometry(), QRect(0, 0, 300, 200));
    EXPECT_EQ(container.children().last(), plain) << "above the other children";
    EXPECT_EQ(container.layout(), nullptr) << "no pin";

    auto* edges = new QWidget;
    addPinnedSubview(&container, edges, {LayoutAttribute::trailing, LayoutAttribute::bottom, LayoutAttribute::right});
    EXPECT_EQ(edges->geometry(), QRect(0, 0, 300, 200));
    EXPECT_EQ(container.layout(), nullptr) << "trailing, bottom and right make no pin";

    // A subview already inside comes to the top again.
    auto* all = new QWidget(&container);
    all->setGeometry(1, 2, 3, 4);
    addPinnedSubview(&container, other, {LayoutAttribute::width});
    addPinnedSubview(&container, all,
                     {LayoutAttribute::top, LayoutAttribute::left, LayoutAttribute::bottom, LayoutAttribute::width,
                      LayoutAttribute::height, LayoutAttribute::leading});
    EXPECT_EQ(container.children().last(), all);
    auto* pins = qobject_cast<PinLayout*>(container.layout());
    ASSERT_NE(pins, nullptr);
    const std::vector<LayoutConstraint> expected = {
        equalConstraint(other, LayoutAttribute::width, &container),
        equalConstraint(all, LayoutAttribute::height, &container),
        equalConstraint(all, LayoutAttribute::width, &container),
        equalConstraint(all, LayoutAttribute::left, &container),
        equalConstraint(all, LayoutAttribute::top, &container),
    };
    EXPECT_EQ(pins->constraints(), expected);

    container.resize(420, 260);
    container.layout()->activate();
    EXPECT_EQ(all->geometry(), QRect(0, 0, 420, 260));
    EXPECT_EQ(other->geometry(), QRect(0, 0, 420, 200)) << "only its width follows";
    EXPECT_EQ(edges->geometry(), QRect(0, 0, 300, 200)) << "nothing pinned";
}

TEST(PreferencesCheckboxCells, MoveTheTitleByTheirTextPaddings) {
    VXPreferencesCheckboxButtonCell wide;
    VXPreferencesCheckboxButtonP8605Cell narrow;
    const QRectF frame(10, 4, 120, 18);
    EXPECT_EQ(wide.drawTitle(AttributedString(QStringLiteral("Scan")), frame, nullptr), frame.translated(14, -0.5));
    EXPECT_EQ(narrow.drawTitle(AttributedString(QStringLiteral("Scan")), frame, nullptr), frame.translated(8, -0.5));
    for (const VXButtonCellWithPaddingLocal* cell : {static_cast<VXButtonCellWithPaddingLocal*>(&wide),
                                                     static_cast<VXButtonCellWithPaddingLocal*>(&narrow)}) {
        EXPECT_EQ(cell->imagePaddingLeft(), 0);
        EXPECT_EQ(cell->imagePaddingTop(), 0);
    }
}

}  // namespace
