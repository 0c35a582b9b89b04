// The program as a user starts it, with the build settings and its own settings file, for
// InstalledCopyTest to run from folders the user may or may not write. It shows the window (the
// range fields are loaded), stores a range whose start lies above its end (the store runs, the
// query stops at its message) and clicks Button3; boxes and the file opener only report.
#include "app/boxes/MessageBoxes.h"
#include "app/PushButton.h"
#include "app/TForm1.h"

#include <QApplication>
#include <QUrl>
#include <cstdio>
#include <unistd.h>

namespace
{
using Field = FormOperations::Field;

void Report(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Report(QStringLiteral("uid %1").arg(::geteuid()));
    SetBoxRecorder([](const BoxContent &box) { Report(QStringLiteral("box ") + box.text); });
    TForm1Options options = TForm1Options::Defaults();
    options.openFile = [](const QUrl &file) { Report(QStringLiteral("open ") + file.toLocalFile()); };

    TForm1 form(options);
    form.show();
    Report(QStringLiteral("loaded %1|%2|%3")
               .arg(form.FieldText(Field::Edtc), form.FieldText(Field::Edtb), form.FieldText(Field::Edte)));
    form.SetFieldText(Field::Edtc, QStringLiteral("2013SR0"));
    form.SetFieldText(Field::Edtb, QStringLiteral("9"));
    form.SetFieldText(Field::Edte, QStringLiteral("3"));
    form.Button1->click();
    form.Button3->click();
    return 0;
}
