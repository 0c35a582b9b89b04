#include "app/HeldInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QScopeGuard>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface_p.h>

using WindowSystem = QWindowSystemInterfacePrivate;

namespace
{
// The window an event of the window system is for, when it is input or a close request.
QWindow *TargetWindow(const WindowSystem::WindowSystemEvent &event)
{
    switch (event.type) {
    case WindowSystem::Close:
        return static_cast<const WindowSystem::CloseEvent &>(event).window;
    case WindowSystem::Enter:
        return static_cast<const WindowSystem::EnterEvent &>(event).enter;
    case WindowSystem::Leave:
        return static_cast<const WindowSystem::LeaveEvent &>(event).leave;
    case WindowSystem::ContextMenu:
        return static_cast<const WindowSystem::ContextMenuEvent &>(event).window;
    case WindowSystem::Mouse:
    case WindowSystem::Wheel:
    case WindowSystem::Key:
    case WindowSystem::Touch:
    case WindowSystem::Tablet:
    case WindowSystem::Gesture:
        return static_cast<const WindowSystem::UserEvent &>(event).window;
    default:
        return nullptr;
    }
}

template <typename Event>
std::shared_ptr<WindowSystem::WindowSystemEvent> CopyAs(const WindowSystem::WindowSystemEvent &e)
{
    return std::make_shared<Event>(static_cast<const Event &>(e));
}

// The event goes away once handled; a copy waits in its place.
std::shared_ptr<WindowSystem::WindowSystemEvent> CopyOfInput(const WindowSystem::WindowSystemEvent &event)
{
    switch (event.type) {
    case WindowSystem::Enter:
        return CopyAs<WindowSystem::EnterEvent>(event);
    case WindowSystem::Leave:
        return CopyAs<WindowSystem::LeaveEvent>(event);
    case WindowSystem::ContextMenu:
        return CopyAs<WindowSystem::ContextMenuEvent>(event);
    case WindowSystem::Mouse:
        return CopyAs<WindowSystem::MouseEvent>(event);
    case WindowSystem::Wheel:
        return CopyAs<WindowSystem::WheelEvent>(event);
    case WindowSystem::Key:
        return CopyAs<WindowSystem::KeyEvent>(event);
    case WindowSystem::Touch:
        return CopyAs<WindowSystem::TouchEvent>(event);
    case WindowSystem::Tablet:
        return CopyAs<WindowSystem::TabletEvent>(event);
    case WindowSystem::Gesture:
        return CopyAs<WindowSystem::GestureEvent>(event);
    default:
        return nullptr;
    }
}
} // namespace

// Sees the window system's events before the application handles them; the toolkit takes one
// such handler, shared by every held window.
class HeldWindowEvents : public QWindowSystemEventHandler
{
public:
    static HeldWindowEvents &Instance()
    {
        static HeldWindowEvents handler;
        return handler;
    }

    void Watch(HeldInput *input)
    {
        if (m_watched.isEmpty())
            WindowSystem::installWindowSystemEventHandler(this);
        m_watched << input;
    }

    void Unwatch(HeldInput *input)
    {
        m_watched.removeOne(input);
        if (m_watched.isEmpty())
            WindowSystem::removeWindowSystemEventhandler(this);
    }

    bool sendEvent(WindowSystem::WindowSystemEvent *event) override
    {
        const QWindow *target = TargetWindow(*event);
        for (HeldInput *input : std::as_const(m_watched)) {
            if (target && input->isHolding() && input->m_window.windowHandle() == target && Hold(*input, *event))
                return true;
        }
        return QWindowSystemEventHandler::sendEvent(event);
    }

private:
    static bool Hold(HeldInput &input, const WindowSystem::WindowSystemEvent &event)
    {
        if (event.type == WindowSystem::Close)
            return input.postponeClose();
        const std::shared_ptr<WindowSystem::WindowSystemEvent> copy = CopyOfInput(event);
        if (!copy)
            return false;
        input.postpone([copy] { QGuiApplicationPrivate::processWindowSystemEvent(copy.get()); });
        return true;
    }

    QList<HeldInput *> m_watched;
};

HeldInput::HeldInput(QWidget &window)
    : m_window(window)
{
    HeldWindowEvents::Instance().Watch(this);
    // The application's quit, as a platform's session end asks it, is sent to the application.
    QCoreApplication::instance()->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusChanged(now); });
}

HeldInput::~HeldInput()
{
    HeldWindowEvents::Instance().Unwatch(this);
}

void HeldInput::runHandler(const std::function<void()> &handler)
{
    m_handlerRuns = true;
    tellHolding();
    const auto ended = qScopeGuard([this] {
        takeQuietFocusMove();
        m_handlerRuns = false;
        tellHolding();
        scheduleCarryingOut();
    });
    handler();
}

void HeldInput::postpone(std::function<void()> step)
{
    m_steps.push_back(std::move(step));
    tellHolding();
}

bool HeldInput::postponeClose()
{
    if (!isHolding())
        return false;
    postpone([this] { closeWindow(); });
    return true;
}

void HeldInput::holdText(QLineEdit &edit)
{
    m_edits << &edit;
    m_heldTexts << edit.text();
    connect(&edit, &QLineEdit::textChanged, this, [this, &edit](const QString &text) { textChanged(edit, text); });
}

void HeldInput::moveFocus(QWidget &widget)
{
    takeQuietFocusMove();
    m_heldFocus = &widget;
    widget.setFocus(Qt::OtherFocusReason);
}

QWidget *HeldInput::focusWidget() const
{
    return isHolding() ? m_heldFocus.data() : m_window.focusWidget();
}

// Queued, so that what is carried out runs after the event that ended the handler has been
// handled; what comes until then waits behind.
void HeldInput::scheduleCarryingOut()
{
    if (m_steps.empty() || m_carryingOutScheduled)
        return;
    m_carryingOutScheduled = true;
    QMetaObject::invokeMethod(this, &HeldInput::carryOutNext, Qt::QueuedConnection);
}

void HeldInput::carryOutNext()
{
    m_carryingOutScheduled = false;
    // A handler that is running carries on when it has ended.
    if (m_handlerRuns || m_steps.empty())
        return;
    const std::function<void()> step = std::move(m_steps.front());
    m_steps.pop_front();
    m_carryingOut = true;
    tellHolding();
    step();
    m_carryingOut = false;
    tellHolding();
    scheduleCarryingOut();
}

void HeldInput::closeWindow()
{
    m_window.close();
    if (!m_window.isVisible())
        m_steps.clear();
}

// Takes what the edits show and where the focus is when the hold begins, and tells whether it
// holds.
void HeldInput::tellHolding()
{
    const bool holding = isHolding();
    if (holding == m_wasHolding)
        return;
    m_wasHolding = holding;
    if (holding) {
        for (qsizetype i = 0; i < m_edits.size(); ++i) {
            if (m_edits[i])
                m_heldTexts[i] = m_edits[i]->text();
        }
        m_heldFocus = m_window.focusWidget();
    }
    emit holdingChanged(holding);
}

void HeldInput::textChanged(QLineEdit &edit, const QString &text)
{
    if (!isHolding() || m_puttingBack)
        return;
    const QString held = m_heldTexts.value(m_edits.indexOf(&edit));
    if (text == held)
        return;
    m_puttingBack = true;
    edit.setText(held);
    m_puttingBack = false;
    postpone([edit = QPointer<QLineEdit>(&edit), text] {
        if (edit)
            edit->setText(text);
    });
}

// A move to the window itself is the window's; a move back to where the focus was held is the
// window system's, when the question box closes.
void HeldInput::focusChanged(QWidget *now)
{
    if (!isHolding() || m_puttingBack || !now || now == &m_window || now == m_heldFocus || !m_window.isAncestorOf(now))
        return;
    m_puttingBack = true;
    if (m_heldFocus)
        m_heldFocus->setFocus(Qt::OtherFocusReason);
    else
        m_window.setFocus(Qt::OtherFocusReason);
    m_puttingBack = false;
    postpone([widget = QPointer<QWidget>(now)] {
        if (widget)
            widget->setFocus(Qt::OtherFocusReason);
    });
}

// In a window that is not active (its question box is) a move of the focus tells nothing; the
// window's focus is where the hold put it when the handler ends.
void HeldInput::takeQuietFocusMove()
{
    focusChanged(m_window.focusWidget());
}

bool HeldInput::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance() && postponeClose())
        return true;
    return QObject::eventFilter(watched, event);
}
