#include "removal/script_tasks/queue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(Queue, GivesBackWhatCameInTheOrderItCameAndNothingWhenEmpty) {
    Queue<std::unique_ptr<std::string>> queue;
    EXPECT_FALSE(queue.dequeue().has_value());
    queue.enqueue(std::make_unique<std::string>("a"));
    queue.enqueue(std::make_unique<std::string>("b"));
    EXPECT_EQ(*queue.dequeue().value(), "a");
    queue.enqueue(std::make_unique<std::string>("c"));
    ASSERT_EQ(queue.storage().size(), 2u);
    EXPECT_EQ(*queue.storage().front(), "b");
    EXPECT_EQ(*queue.dequeue().value(), "b");
    EXPECT_EQ(*queue.dequeue().value(), "c");
    EXPECT_FALSE(queue.dequeue().has_value());
    EXPECT_TRUE(queue.storage().empty());
}
