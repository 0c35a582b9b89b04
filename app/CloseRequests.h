#pragma once

#include <functional>

class QWidget;

// Tells of every request of the window system to close a window: the close button, the system
// menu, Alt+F4, the taskbar. The toolkit drops such a request while a modal box blocks the window;
// seen here, the window can carry it out once the handler that opened the box has ended.
class CloseRequests
{
public:
    CloseRequests(const QWidget &window, std::function<void()> onRequest);
    ~CloseRequests();
    CloseRequests(const CloseRequests &) = delete;
    CloseRequests &operator=(const CloseRequests &) = delete;

private:
    const QWidget &m_window;
    std::function<void()> m_onRequest;

    friend class CloseRequestHandler;
};
