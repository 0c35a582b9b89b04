#include "app/WindowAccessibility.h"

#include "app/StatusBar.h"
#include "app/TForm1.h"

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

    // The size grip; the panel's text is the bar's own name.
    int childCount() const override { return int(Children().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = Children();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index))
                                                     : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(Children().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
    }

private:
    QList<QWidget *> Children() const
    {
        QList<QWidget *> children;
        for (QWidget *child : widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow() && !child->isHidden() && child->objectName() != QLatin1String("StatusBar1Panel"))
                children << child;
        }
        return children;
    }
};

// A plain widget is a "client" area to Qt; the top level of the program is its window, which
// QAccessibleWidget names by its title.
class FormAccessible : public QAccessibleWidget
{
public:
    explicit FormAccessible(TForm1 *form)
        : QAccessibleWidget(form, QAccessible::Window)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.busy = static_cast<const TForm1 *>(widget())->isBusy();
        return state;
    }
};

QAccessibleInterface *WindowAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("TForm1"))
        return new FormAccessible(static_cast<TForm1 *>(object));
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

void AnnounceBusyChange(QWidget &window)
{
    QAccessible::State changed;
    changed.busy = true;
    QAccessibleStateChangeEvent event(&window, changed);
    QAccessible::updateAccessibility(&event);
}
