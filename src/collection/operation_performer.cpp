/*
 * Hands out the performer for an action and drives a run from its tasks to its end. start fills
 * the task list and the timer before it queues the first report. From then on task completions and
 * timer ticks go through updateProgress, which only queues, so the adding up and the ending happen
 * in report on the serial queue. The blocks queued here hold the performer weakly, so a run goes
 * quiet once its owner drops it.
 */
#include "collection/operation_performer.h"

#include <utility>

#include "collection/remove_performer.h"
#include "collection/transfer_performer.h"

BaseOperationPerformer::BaseOperationPerformer(std::string destinationFolder)
    : destinationFolder_(std::move(destinationFolder)),
      notificationQueue_(platform::DispatchQueue::serial("com.velmora.progressQueue")) {}

BaseOperationPerformer::~BaseOperationPerformer() = default;

// The performer must already be owned by a shared_ptr: otherwise weak_from_this gives an empty
// pointer and no report ever runs.
void BaseOperationPerformer::start(OperationItems items, std::weak_ptr<OperationPerformerListener> listener) {
    setListener(std::move(listener));
    progressTasks_ = makeProgressTasks(items.size());
    std::weak_ptr<BaseOperationPerformer> weakSelf = weak_from_this();
    double parts = 0;
    for (const auto& task : progressTasks_) {
        task->setCompletion([weakSelf] {
            if (auto self = weakSelf.lock()) self->updateProgress();
        });
        parts += task->partOfTotalProgress();
        if (!task->canComplete()) canReachTheEnd_ = false;
    }
    // With the base's empty task list parts stays 0, so the first report sends 0.0 and ends the
    // run instead of leaving the timer ticking.
    if (parts != 1.0) canReachTheEnd_ = false;
    timer_.emplace(platform::DispatchQueue::main(), [weakSelf] {
        if (auto self = weakSelf.lock()) self->updateProgress();
    });
    timer_->start(platform::Seconds(kProgressInterval), platform::Seconds(kProgressInterval));
    updateProgress();
}

// The strong pointer returned keeps the listener alive through the call that report makes on it.
std::shared_ptr<OperationPerformerListener> BaseOperationPerformer::listener() const {
    std::lock_guard lock(listenerMutex_);
    return listener_.lock();
}

void BaseOperationPerformer::setListener(std::weak_ptr<OperationPerformerListener> listener) {
    std::lock_guard lock(listenerMutex_);
    listener_ = std::move(listener);
}

void BaseOperationPerformer::updateProgress() {
    std::weak_ptr<BaseOperationPerformer> weakSelf = weak_from_this();
    notificationQueue_.async([weakSelf] {
        if (auto self = weakSelf.lock()) self->report();
    });
}

void BaseOperationPerformer::report() {
    double sum = 0.0;
    for (const auto& task : progressTasks_) sum += task->progress();
    if (auto target = listener()) target->operationPerformerDidUpdateProgress(*this, sum);
    // timer_ doubles as the mark that the run is still open: clearing it here keeps a report that
    // is already queued from scheduling didCompleteAllTasks a second time.
    if ((sum == 1.0 || !canReachTheEnd_) && timer_) {
        timer_->cancel();
        timer_.reset();
        std::weak_ptr<BaseOperationPerformer> weakSelf = weak_from_this();
        notificationQueue_.asyncAfter(platform::Seconds(kCompletionDelay), [weakSelf] {
            if (auto self = weakSelf.lock()) self->didCompleteAllTasks();
        });
    }
}

std::vector<std::shared_ptr<ProgressTask>> BaseOperationPerformer::makeProgressTasks(std::size_t) { return {}; }

void BaseOperationPerformer::didCompleteAllTasks() {}

std::shared_ptr<OperationPerformer> OperationPerformerBuilder::performer(CollectionAction action,
                                                                         const std::string& destinationFolder) {
    switch (action) {
        case CollectionAction::remove: return RemovePerformer::make(destinationFolder);
        case CollectionAction::move: return MovePerformer::make(destinationFolder);
        case CollectionAction::copy: return CopyPerformer::make(destinationFolder);
    }
    return nullptr;
}
