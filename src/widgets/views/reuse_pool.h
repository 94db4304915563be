#pragma once

// Views that left a table, kept to be handed out again, grouped by their identifier (the object
// name). The most recently kept view of an identifier comes out first; an identifier whose last
// view was taken has no entry left. A view without an identifier is not kept. The pool owns the
// views it holds (it takes them off their parent); a view taken out is the caller's.

#include <QString>

#include <map>
#include <memory>
#include <vector>

class QWidget;

class ReusePool {
public:
    ReusePool();
    ~ReusePool();
    ReusePool(const ReusePool&) = delete;
    ReusePool& operator=(const ReusePool&) = delete;

    void enqueueView(QWidget* view);
    // None when no view of the identifier is kept.
    QWidget* dequeueViewWithIdentifier(const QString& identifier);
    bool hasEntry(const QString& identifier) const { return pool_.contains(identifier); }

private:
    struct Deleter {
        void operator()(QWidget* view) const;
    };
    std::map<QString, std::vector<std::unique_ptr<QWidget, Deleter>>> pool_;
};
