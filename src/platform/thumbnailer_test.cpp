// The thumbnailer client's threads: made on one thread, asked on another and ended on a third,
// as the preview's loading queue and the application's quit do. What the service answers is
// the preview's tests' business; here it is that the client hands its worker between threads in
// an order the thread checker can follow (it cannot see Qt's own wake-ups).

#include "platform/thumbnailer.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <thread>

namespace {

class ThumbnailerThreadsTest : public ::testing::Test {
protected:
    ThumbnailerThreadsTest() {
        if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc_, argv_);
    }

    static inline int argc_ = 1;
    static inline char name_[] = "test";
    static inline char* argv_[] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
};

TEST_F(ThumbnailerThreadsTest, AClientMadeAskedAndEndedOnThreadsOfItsCallers) {
    platform::Thumbnailer::Options options;
    // Nobody owns this name, on a session bus or without one.
    options.service = QStringLiteral("org.ordwell.test.NoThumbnailer.p%1").arg(::getpid());
    options.timeout = std::chrono::seconds(10);
    for (int round = 0; round < 3; ++round) {
        std::unique_ptr<platform::Thumbnailer> client;
        std::thread([&] { client = std::make_unique<platform::Thumbnailer>(options); }).join();
        platform::Thumbnailer::Answer answer = platform::Thumbnailer::Answer::ready;
        std::thread([&] { answer = client->request("file:///tmp/clip.mp4", "video/mp4", 1, {"large"}); }).join();
        EXPECT_EQ(answer, platform::Thumbnailer::Answer::noService);
        client.reset();
    }
}

}  // namespace
