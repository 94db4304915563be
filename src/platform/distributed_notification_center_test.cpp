// Posts and observers of two centres on a bus of the test's own.

#include "platform/distributed_notification_center.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>

#include <memory>
#include <string>
#include <vector>

#include "platform/distributed_notification_center_test_support.h"

namespace {

using platform::DistributedNotification;
using platform::DistributedNotificationCenter;
using platform_test::spinFor;
using platform_test::spinUntil;

// Gives each test a bus of its own and a Qt application to run the event loop. bus_ is declared
// after app_, so it is destroyed first, while the application still exists.
class DistributedNotificationCenterTest : public testing::Test {
protected:
    void SetUp() override {
        // Qt allows one application object per process, so an existing one is reused and app_ then
        // stays null.
        if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc_, argv_);
        if (!bus_.ok()) GTEST_SKIP() << "no dbus-daemon";
    }

    // QCoreApplication keeps references to argc and argv, so they are static and outlast it; name_
    // is a writable array because argv takes char*.
    static inline int argc_ = 1;
    static inline char name_[] = "test";
    static inline char* argv_[] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
    platform_test::PrivateSessionBus bus_;
};

TEST_F(DistributedNotificationCenterTest, APostReachesTheObserversOfItsNameInEveryProcessOfTheUser) {
    // Two connections in one process stand for two processes, since the centres meet only through
    // the bus.
    DistributedNotificationCenter poster(bus_.connection("poster"));
    DistributedNotificationCenter listener(bus_.connection("listener"));
    std::vector<std::string> heard;
    std::vector<DistributedNotification> got;
    // The tokens are held in variables because a token that is destroyed removes its observer.
    auto byName = listener.addObserver("com.velmora.LaunchedAppDidFinishLaunching",
                                       [&](const DistributedNotification& n) { got.push_back(n); heard.push_back("named"); });
    auto other = listener.addObserver("SomethingElse", [&](const DistributedNotification&) { heard.push_back("other"); });
    auto every = listener.addObserver("", [&](const DistributedNotification& n) { heard.push_back("all:" + n.name); });
    int ownHeard = 0;
    auto own = poster.addObserver("com.velmora.LaunchedAppDidFinishLaunching",
                                  [&](const DistributedNotification&) { ++ownHeard; });

    QVariantMap info{{"pathToScan", QStringLiteral("/home/u/Music")}, {"softRescan", true}};
    ASSERT_TRUE(poster.post("com.velmora.LaunchedAppDidFinishLaunching", "3", info));
    // Two entries are due at the listener: the named observer and the one for all names. The extra
    // 100 ms after that give a duplicate or a misdirected delivery time to show up.
    ASSERT_TRUE(spinUntil([&] { return heard.size() == 2 && ownHeard == 1; }));
    spinFor(100);

    EXPECT_EQ(heard, (std::vector<std::string>{"named", "all:com.velmora.LaunchedAppDidFinishLaunching"}))
        << "observers run in the order they were added; another name is not told";
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].object, "3");
    EXPECT_EQ(got[0].userInfo.value("pathToScan").toString(), QStringLiteral("/home/u/Music"));
    EXPECT_TRUE(got[0].userInfo.value("softRescan").toBool());
    EXPECT_EQ(ownHeard, 1) << "the posting process hears itself once";
}

TEST_F(DistributedNotificationCenterTest, PostsOfOneSenderArriveInOrderAndARemovedObserverHearsNothing) {
    DistributedNotificationCenter poster(bus_.connection("poster"));
    DistributedNotificationCenter listener(bus_.connection("listener"));
    std::vector<std::string> order;
    auto token = listener.addObserver("", [&](const DistributedNotification& n) { order.push_back(n.name); });
    // All three are sent before the loop spins, so the listener does not know the poster yet. The
    // first one starts the query, and those that arrive before the answer wait behind it; the
    // order must hold across the queue.
    for (const char* name : {"one", "two", "three"}) poster.post(name);
    ASSERT_TRUE(spinUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"one", "two", "three"}));

    token.reset();
    EXPECT_FALSE(token.isRegistered());
    // The poster was accepted long before this, so silence now can come only from the removed
    // observer and not from a pending query.
    poster.post("four");
    spinFor(200);
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(DistributedNotificationCenterTest, SendersOfAnotherUserAndMalformedSignalsAreNeverHeard) {
    DistributedNotificationCenter poster(bus_.connection("poster"));
    // Every real sender runs as us, so a centre that accepts another user stands for a
    // process of someone else's posting to ours.
    DistributedNotificationCenter strict(bus_.connection("strict"), ::getuid() + 1);
    // Serves as the control: it hears the same posts, which shows that they reached the bus and
    // that the strict centre's silence comes from its user check.
    DistributedNotificationCenter listener(bus_.connection("listener"));
    int strictHeard = 0;
    int heard = 0;
    auto a = strict.addObserver("", [&](const DistributedNotification&) { ++strictHeard; });
    auto b = listener.addObserver("", [&](const DistributedNotification&) { ++heard; });

    QDBusMessage wrongArguments = QDBusMessage::createSignal(QString::fromLatin1(DistributedNotificationCenter::kPath),
                                                             QString::fromLatin1(DistributedNotificationCenter::kInterface),
                                                             QString::fromLatin1(DistributedNotificationCenter::kSignal));
    // A single string has the signature "s", so onSignal returns before it looks at the sender,
    // and no query starts for this message.
    wrongArguments << QStringLiteral("only a name");
    ASSERT_TRUE(bus_.connection("poster").send(wrongArguments));
    poster.post("real");
    poster.post("again");
    ASSERT_TRUE(spinUntil([&] { return heard == 2; }));
    // The listener's count says nothing about the strict centre, whose own query may still be
    // open. The pause lets that answer arrive, upon which the two queued posts should be
    // discarded.
    spinFor(200);
    EXPECT_EQ(heard, 2) << "the malformed signal is dropped";
    EXPECT_EQ(strictHeard, 0);
}

TEST_F(DistributedNotificationCenterTest, ATokenMayOutliveItsCentreAndACentreWithoutBusPostsNothing) {
    platform::ObserverToken token;
    {
        // The inner scope destroys the centre while the token assigned from it lives on outside.
        DistributedNotificationCenter center(bus_.connection("short"));
        token = center.addObserver("x", [](const DistributedNotification&) {});
        EXPECT_TRUE(token.isRegistered());
    }
    // The token must notice that its centre is gone, and the reset() that follows must cope with
    // having nothing left to remove.
    EXPECT_FALSE(token.isRegistered());
    token.reset();

    // Nothing listens at this path, so the connection is never made. The constructor then returns
    // before subscribing, and post() answers false at its first check.
    DistributedNotificationCenter unconnected(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                                            QStringLiteral("nowhere")));
    EXPECT_FALSE(unconnected.post("x"));
    // Drops the name from Qt's list of connections; the centre still holds its own handle, which
    // its destructor checks afterwards.
    QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
}

}  // namespace
