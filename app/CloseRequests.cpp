#include "app/CloseRequests.h"

#include <QList>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface_p.h>

// Sees the window system's events before the application handles them; the toolkit takes one
// such handler, shared by every watched window.
class CloseRequestHandler : public QWindowSystemEventHandler
{
public:
    static CloseRequestHandler &Instance()
    {
        static CloseRequestHandler handler;
        return handler;
    }

    void Watch(CloseRequests *requests)
    {
        if (m_watched.isEmpty())
            QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
        m_watched << requests;
    }

    void Unwatch(CloseRequests *requests)
    {
        m_watched.removeOne(requests);
        if (m_watched.isEmpty())
            QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this);
    }

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent *event) override
    {
        if (event->type == QWindowSystemInterfacePrivate::Close) {
            const QWindow *window = static_cast<QWindowSystemInterfacePrivate::CloseEvent *>(event)->window;
            for (CloseRequests *requests : std::as_const(m_watched)) {
                if (window && requests->m_window.windowHandle() == window)
                    requests->m_onRequest();
            }
        }
        return QWindowSystemEventHandler::sendEvent(event);
    }

private:
    QList<CloseRequests *> m_watched;
};

CloseRequests::CloseRequests(const QWidget &window, std::function<void()> onRequest)
    : m_window(window)
    , m_onRequest(std::move(onRequest))
{
    CloseRequestHandler::Instance().Watch(this);
}

CloseRequests::~CloseRequests()
{
    CloseRequestHandler::Instance().Unwatch(this);
}
