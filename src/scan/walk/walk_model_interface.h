#pragma once

class RQWalkOperation;

// What a walk tells the scan model that started it. Called on the main thread; each call
// names the walk, so a model can tell a late report of a superseded walk from its current one.
class WalkModelInterface {
public:
    virtual ~WalkModelInterface() = default;

    // A progress report: the walk's getcountedsize() is the root's total now
    // ("QPUpdateProgressNotification").
    virtual void updateprogress(RQWalkOperation& walk) = 0;
    // The walk ended without being cancelled ("FinishWalkingVolume").
    virtual void walkfinished(RQWalkOperation& walk) = 0;
    // The walk ended after being cancelled ("WalkingVolumeCanceled").
    virtual void walkcanceled(RQWalkOperation& walk) = 0;
};
