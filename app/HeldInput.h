#pragma once

#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>

class QLineEdit;
class QWidget;

// While a handler of the window runs, what else comes to the window waits here, in the order it
// came: the window system's input for it (clicks, keys, the wheel, touch) and its close requests,
// the application's quit, and what comes by other ways (a queued click, a screen reader's press,
// write or focus move). The toolkit would drop the input that reaches a window blocked by the
// handler's question box. Once the handler has ended, each is carried out in its turn, one at a
// time, and what comes meanwhile waits behind it; a close carried out drops what came after it.
class HeldInput : public QObject
{
    Q_OBJECT
public:
    explicit HeldInput(QWidget &window);
    ~HeldInput() override;
    HeldInput(const HeldInput &) = delete;
    HeldInput &operator=(const HeldInput &) = delete;

    // Whether what comes now waits: a handler runs, or what came during one is not all carried out.
    bool isHolding() const { return m_handlerRuns || (!m_steps.empty() && !m_carryingOut); }

    // Runs the handler with the window held, then carries out what came meanwhile.
    void runHandler(const std::function<void()> &handler);

    // Carried out in its turn after what came before it.
    void postpone(std::function<void()> step);

    // A close of the window while it is held; true when it waits.
    bool postponeClose();

    // Text written into the edit while the window is held (by a screen reader; keys and drops wait
    // elsewhere) is put back and written again in its turn.
    void holdText(QLineEdit &edit);

    // The window moves the focus itself while it is held (Button1 keeps it through the range query);
    // any other move into the window waits.
    void moveFocus(QWidget &widget);

    // Where the window's focus is kept while it is held, and its focus widget otherwise.
    QWidget *focusWidget() const;

signals:
    void holdingChanged(bool holding);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class HeldWindowEvents;

    void scheduleCarryingOut();
    void carryOutNext();
    void closeWindow();
    void tellHolding();
    void textChanged(QLineEdit &edit, const QString &text);
    void focusChanged(QWidget *now);
    void takeQuietFocusMove();

    QWidget &m_window;
    std::deque<std::function<void()>> m_steps;
    bool m_handlerRuns = false;
    bool m_carryingOut = false;
    bool m_carryingOutScheduled = false;
    bool m_wasHolding = false;
    // What the held edits showed when the hold began, and where the focus was.
    QList<QPointer<QLineEdit>> m_edits;
    QStringList m_heldTexts;
    QPointer<QWidget> m_heldFocus;
    bool m_puttingBack = false;
};
