#include "app/StyleRegistry.h"

#include "app/boxes/MessageBoxes.h"

#include <QApplication>
#include <QFile>
#include <array>

// The resources of a static library are linked in only when something refers to them.
static void LoadStyleResources()
{
    Q_INIT_RESOURCE(Styles);
}

namespace
{
struct NamedStyle {
    QString name;
    QString resource;
};

const std::array<NamedStyle, 1> &Styles()
{
    static const std::array<NamedStyle, 1> styles { {
        { TurquoiseGray, QStringLiteral(":/styles/TurquoiseGray.qss") },
    } };
    return styles;
}

QString ReadStyleSheet(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}
} // namespace

void SelectBaseStyle()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
}

std::optional<QString> FindStyleSheet(const QString &name)
{
    LoadStyleResources();
    for (const NamedStyle &style : Styles()) {
        if (style.name.compare(name, Qt::CaseInsensitive) == 0)
            return ReadStyleSheet(style.resource);
    }
    return std::nullopt;
}

bool TrySetStyle(const QString &name, bool showErrorMessage)
{
    const std::optional<QString> styleSheet = FindStyleSheet(name);
    if (styleSheet) {
        qApp->setStyleSheet(*styleSheet);
        return true;
    }
    if (showErrorMessage) {
        const QString text = QStringLiteral("Style '%1' not found").arg(name);
        ShowBox({ text, QStringLiteral("Error"), QMessageBox::Critical, { QStringLiteral("&Close") } }, nullptr);
    }
    return false;
}
