#pragma once

// Input as the platform delivers it to the window.
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPointF>
#include <QWidget>
#include <QWindow>
#include <optional>
#include <qpa/qwindowsysteminterface.h>

// A click of the left button on the control, a press and a release, queued by the window system
// and taken when the window's thread next takes input (QTest sends its clicks to the control at
// once).
// A click at the point of the control, its centre unless given: a click past a field's text, as a
// user who means to type after it gives, puts the cursor at its end whatever the font's widths.
inline void QueueClick(QWidget &window, const QWidget &control, std::optional<QPointF> where = std::nullopt)
{
    const QPointF local = control.mapTo(&window, where.value_or(QPointF(control.rect().center())));
    const QPointF global = window.mapToGlobal(local);
    QWindow *handle = window.windowHandle();
    QWindowSystemInterface::handleMouseEvent(
        handle, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent(
        handle, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

// A key pressed and released, for the control that has the focus when the window takes it.
inline void QueueKey(QWidget &window, Qt::Key key, const QString &text)
{
    QWindowSystemInterface::handleKeyEvent(window.windowHandle(), QEvent::KeyPress, key, Qt::NoModifier, text);
    QWindowSystemInterface::handleKeyEvent(window.windowHandle(), QEvent::KeyRelease, key, Qt::NoModifier, text);
}

// Text dragged from another program and dropped onto the control. The platform hands a drop to
// the window at once, also while the window takes no input.
inline void DropText(QWidget &control, const QString &text)
{
    QMimeData data;
    data.setText(text);
    const QPoint at = control.rect().center();
    // The drop goes to the control that took the drag when it entered.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&control, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&control, &drop);
}
