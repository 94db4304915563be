#pragma once

// The view (or window, menu, dialog) a controller made, owned by the controller's member instead
// of a delete in its destructor. A controller that is no widget cannot be a widget's Qt parent;
// this member stands for that parenthood:
// - OwnedView<T> deletes its view when it goes, placed in a parent widget or not. A parent that
//   goes first takes the view with it, and the member then holds nothing.
// - OwnedView<T, ViewRelease::unlessPlaced> deletes it only while no parent holds it: a view
//   handed to a layout or another widget belongs to that widget from then on.
// Destroyed like any member, in reverse order of declaration: declared last, it goes first, before
// the members its view may still read. Main thread only, as the view is.

#include <QObject>
#include <QPointer>

#include <utility>

enum class ViewRelease { always, unlessPlaced };

template <class T, ViewRelease Release = ViewRelease::always>
class OwnedView {
public:
    OwnedView() = default;
    explicit OwnedView(T* view) : view_(view) {}
    ~OwnedView() { release(); }
    OwnedView(const OwnedView&) = delete;
    OwnedView& operator=(const OwnedView&) = delete;

    // Takes a new view; the one held before goes as it would with the member.
    OwnedView& operator=(T* view) {
        if (view != view_.data()) {
            release();
            view_ = view;
        }
        return *this;
    }

    T* data() const { return view_.data(); }
    T* get() const { return view_.data(); }
    T* operator->() const { return view_.data(); }
    T& operator*() const { return *view_; }
    operator T*() const { return view_.data(); }
    bool isNull() const { return view_.isNull(); }

private:
    void release() {
        T* view = view_.data();
        view_.clear();
        if (!view) return;
        if constexpr (Release == ViewRelease::unlessPlaced) {
            if (static_cast<QObject*>(view)->parent()) return;
        }
        delete view;
    }

    QPointer<T> view_;
};
