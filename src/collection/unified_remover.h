#pragma once

// What the remove performer needs of the removal back-ends: a record of each item whose move to
// the Trash failed, and a remover that may still remove some of them. The back-ends register
// their remover; without one, failed items stay failed.

#include <functional>
#include <memory>
#include <vector>

#include "collection/operation_item.h"
#include "foundation/vx_error.h"

class UnifiedRemoveErrorInfo {
    struct Private {};

public:
    // None unless the item's state is failed.
    static std::shared_ptr<UnifiedRemoveErrorInfo> init(std::shared_ptr<OperationItem> item);
    UnifiedRemoveErrorInfo(Private, std::shared_ptr<OperationItem> item, VXError error, OperationResult result);

    const std::shared_ptr<OperationItem>& item() const { return item_; }
    const VXError& error() const { return error_; }
    const OperationResult& operationResult() const { return operationResult_; }

private:
    std::shared_ptr<OperationItem> item_;
    VXError error_;
    OperationResult operationResult_;
};

using UnifiedRemoveErrorInfos = std::vector<std::shared_ptr<UnifiedRemoveErrorInfo>>;

class UnifiedRemovedInfoCheckListener {
public:
    virtual ~UnifiedRemovedInfoCheckListener() = default;
    // The records of the items removed, before the completion callback.
    virtual void unifiedRemoverDidRemove(const UnifiedRemoveErrorInfos& removed) = 0;
    virtual void unifiedRemoverUserDidNotGrantFinderControl(const VXError& error) = 0;
};

class UnifiedRemover {
public:
    virtual ~UnifiedRemover() = default;
    virtual void remove(const UnifiedRemoveErrorInfos& records, std::weak_ptr<UnifiedRemovedInfoCheckListener> listener,
                        std::function<void()> completion) = 0;

    // The registered remover, or none.
    static std::shared_ptr<UnifiedRemover> shared();
    static void registerShared(std::shared_ptr<UnifiedRemover> remover);
};
