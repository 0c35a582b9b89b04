#include "app/StatusBar.h"

#include <QApplication>
#include <QLabel>
#include <QSizeGrip>

StatusBar::StatusBar(QWidget *parent)
    : QStatusBar(parent)
    , m_panel(new QLabel(this))
{
    setObjectName(QStringLiteral("StatusBar1"));
    // The status bar keeps the system's status-bar font rather than the window's.
    setFont(QApplication::font(this));
    setSizeGripEnabled(true);
    if (auto *grip = findChild<QSizeGrip *>()) {
        grip->setObjectName(QStringLiteral("StatusBar1Grip"));
        grip->setAccessibleName(QStringLiteral("调整窗口大小"));
    }
    m_panel->setObjectName(QStringLiteral("StatusBar1Panel"));
    // A label without a name of its own tells assistive technology of every new text; the bar's
    // name is the panel's text, read when it is asked for, and the panel is not shown apart.
    m_panel->setAccessibleName(QStringLiteral("状态"));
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
