#pragma once

#include <QPushButton>

// A push button of the window: clicked by Space, as every Qt button is, and by Enter while it has
// the focus, as the tool's users know from the desktop it was first written for. It is never the
// window's default button.
class PushButton : public QPushButton
{
    Q_OBJECT
public:
    PushButton(const QString &text, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
