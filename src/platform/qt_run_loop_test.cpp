/*
 * Runs a real Qt event loop on the test's thread and checks that work given to RunLoop::main() is
 * carried out by it. Each test schedules its work, enters exec(), and leaves it through
 * QCoreApplication::exit() called from that work, so returning 0 already shows that the work ran.
 */
#include "platform/qt_run_loop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/dispatch.h"

using namespace std::chrono_literals;
using platform::RunLoop;

namespace {

// A Qt event loop on the test's (main) thread that services RunLoop::main().
class QtRunLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<QCoreApplication>(argc_, argv_);
        attachment_ = std::make_unique<platform::QtRunLoopAttachment>();
        // Fails the test instead of hanging it.
        QTimer::singleShot(10000, app_.get(), [] { QCoreApplication::exit(1); });
    }
    void TearDown() override {
        // The attachment's socket notifier depends on Qt's event handling, so it goes before the
        // application object.
        attachment_.reset();
        app_.reset();
    }

    // QCoreApplication keeps references to argc and argv, so they are members declared ahead of
    // app_ and outlive it.
    int argc_ = 1;
    char name_[8] = "test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
    std::unique_ptr<platform::QtRunLoopAttachment> attachment_;
};

}  // namespace

TEST_F(QtRunLoopTest, ABlockPostedFromAWorkerWakesTheQtLoopAndRunsOnItsThread) {
    QThread* guiThread = QThread::currentThread();
    std::atomic<bool> onGuiThread{false};
    // The pause lets exec() go to sleep first, so the post has to wake the loop rather than be
    // found on entry.
    std::thread worker([&] {
        std::this_thread::sleep_for(20ms);  // the Qt loop is asleep by now
        platform::DispatchQueue::main().async([&] {
            onGuiThread = QThread::currentThread() == guiThread && RunLoop::isMainThread();
            QCoreApplication::exit(0);
        });
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    worker.join();
    EXPECT_TRUE(onGuiThread);
}

TEST_F(QtRunLoopTest, ATimerDueLaterWakesTheQtLoop) {
    const auto start = std::chrono::steady_clock::now();
    int ticks = 0;
    // Declared before it is assigned so that the callback can capture it and cancel the repetition
    // from inside its own second tick.
    platform::RunLoopTimer timer;
    timer = RunLoop::main().every(30ms, [&] {
        if (++ticks == 2) {
            timer.cancel();
            QCoreApplication::exit(0);
        }
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(ticks, 2);
    // Two ticks of 30 ms cannot be over before 60 ms, as `start` was taken before the timer was
    // set.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 60ms);
}

TEST_F(QtRunLoopTest, BlocksStillRunWhileABlockRunsANestedQtLoop) {
    // The way a modal dialog opened from a main-queue block keeps the main queue going.
    bool nestedEnded = false;
    // The outer block is still on the stack while the inner one must run, so this holds only if
    // the main queue can be serviced again from within one of its own blocks. The quit cannot come
    // too early: this thread is busy until nested.exec() handles events.
    platform::DispatchQueue::main().async([&] {
        QEventLoop nested;
        std::thread worker([&] { platform::DispatchQueue::main().async([&] { nested.quit(); }); });
        nested.exec();
        // Joined inside the block, as destroying a joinable std::thread would end the program.
        worker.join();
        nestedEnded = true;
        QCoreApplication::exit(0);
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(nestedEnded);
}
