#pragma once

// Shows one presenter's view at a time inside a container and swaps it for another, at once or
// with a 0.5 s slide; can slide a presenter's view away.
//
// - The swapper owns no view but the container; presenters own their views. The current view is
//   held weakly (a view that goes is simply no longer current).
// - An animated show's completion holds the swapper through QPointer: when the swapper is gone by
//   then, both views stay in the container and nothing else happens.
// - Slides are written in Qt's coordinates: push comes in from the right, pop uncovers the new
//   view by sliding the old one out to the right, hide slides the view up out of the container.
// - Main thread only; completions run on the main thread.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class AtomPresenter {
public:
    virtual ~AtomPresenter() = default;
    virtual QWidget* view() const = 0;
};

enum class AnimationType { push = 0, pop = 1 };

class AtomPresenterContainer {
public:
    virtual ~AtomPresenterContainer() = default;
    virtual void show(const AtomPresenter& presenter) = 0;
    virtual void show(const AtomPresenter& presenter, AnimationType animationType) = 0;
    virtual void hide(const AtomPresenter& presenter, std::function<void()> completion) = 0;
    virtual QWidget* container() const = 0;
};

class AtomPresenterContainerImpl : public QObject, public AtomPresenterContainer {
    Q_OBJECT

public:
    static constexpr int kSlideMilliseconds = 500;

    explicit AtomPresenterContainerImpl(QWidget* container);

    void show(const AtomPresenter& presenter) override;
    void show(const AtomPresenter& presenter, AnimationType animationType) override;
    void hide(const AtomPresenter& presenter, std::function<void()> completion) override;
    QWidget* container() const override { return container_; }
    void setContainer(QWidget* container);
    QWidget* currentVisibleView() const { return currentVisibleView_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> container_;
    QPointer<QWidget> currentVisibleView_;
};
