#include "app/StatusBar.h"

#include <QApplication>
#include <QLabel>

StatusBar::StatusBar(QWidget *parent)
    : QStatusBar(parent)
    , m_panel(new QLabel(this))
{
    setObjectName(QStringLiteral("StatusBar1"));
    // The status bar keeps the system's status-bar font rather than the window's.
    setFont(QApplication::font(this));
    setSizeGripEnabled(true);
    m_panel->setObjectName(QStringLiteral("StatusBar1Panel"));
    addWidget(m_panel, 1);
}

QString StatusBar::text() const
{
    return m_panel->text();
}

void StatusBar::setText(const QString &text)
{
    m_panel->setText(text);
}
