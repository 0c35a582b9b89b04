#pragma once

#include <QStatusBar>

class QLabel;

// The window's status bar StatusBar1: one panel across the whole bar, with the size grip. Its
// accessible name is the panel's text.
class StatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit StatusBar(QWidget *parent);

    QString text() const;
    void setText(const QString &text);

private:
    QLabel *m_panel;
};
