#include "base/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace
{

bool InstallQtCatalogue(QCoreApplication &application, const QLocale &locale)
{
    auto *translator = new QTranslator(&application);
    // The catalogue of Qt Core, Gui and Widgets, tried for each of the locale's languages in turn.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        return QCoreApplication::installTranslator(translator);
    delete translator;
    return false;
}

} // namespace

void InstallQtTranslations(QCoreApplication &application)
{
    InstallQtCatalogue(application, QLocale::system());
}

QString InstallProgramTranslations(QCoreApplication &application, const QString &catalogue)
{
    auto *translator = new QTranslator(&application);
    // An English catalogue stands in the folder too, so that a user who lists English before
    // Chinese gets English rather than the first language that has texts of its own.
    if (!translator->load(QLocale::system(), catalogue, QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        delete translator;
        return QStringLiteral("en");
    }
    QCoreApplication::installTranslator(translator);
    const QString language = translator->language();
    InstallQtCatalogue(application, QLocale(language));
    return language;
}
