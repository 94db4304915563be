#pragma once

// Tests only: drags of file URLs handed to a window as the desktop hands them over, so that Qt
// picks the widget that takes them.

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

namespace dragtest {

inline std::unique_ptr<QMimeData> uriList(const std::vector<std::string>& urls) {
    std::string list;
    for (const auto& url : urls) list += url + "\r\n";
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("text/uri-list"), QByteArray::fromStdString(list));
    return data;
}

// The answer of the window to one step of a drag.
struct Answer {
    bool accepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// The drag entering at `at` and moving on a little; the move's answer (none where the entry was refused).
inline Answer enter(QWindow& window, QPoint at, const QMimeData& data,
                    Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) {
    QDragEnterEvent entered(at, actions, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&window, &entered);
    if (!entered.isAccepted()) return {false, entered.dropAction()};
    QDragMoveEvent moved(at + QPoint(5, 5), actions, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&window, &moved);
    return {moved.isAccepted(), moved.dropAction()};
}

inline void leave(QWindow& window) {
    QDragLeaveEvent left;
    QCoreApplication::sendEvent(&window, &left);
}

inline Answer drop(QWindow& window, QPoint at, const QMimeData& data) {
    QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&window, &dropped);
    return {dropped.isAccepted(), dropped.dropAction()};
}

}  // namespace dragtest
