#include "app/WindowAccessibility.h"

#include "app/StatusBar.h"

#include <QAccessibleWidget>

namespace
{

// The name is read when it is asked for; a new page's text raises no event of the bar's own, so
// that nothing is announced on every page.
class StatusBarAccessible : public QAccessibleWidget
{
public:
    explicit StatusBarAccessible(StatusBar *bar)
        : QAccessibleWidget(bar, QAccessible::StatusBar)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const StatusBar *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

// A plain widget is a "client" area to Qt; the top level of the program is its window, which
// QAccessibleWidget names by its title.
QAccessibleInterface *WindowAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("TForm1"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    if (className == QLatin1String("StatusBar"))
        return new StatusBarAccessible(static_cast<StatusBar *>(object));
    return nullptr;
}

} // namespace

void InstallWindowAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(WindowAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}
