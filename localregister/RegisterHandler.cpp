#include "localregister/RegisterHandler.h"

#include "app/boxes/ErrorHandler.h"
#include "app/boxes/MessageBoxes.h"

#include <QApplication>
#include <QWidget>

void RunRegisterHandler(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        QWidget *owner = QApplication::activeWindow();
        const QString title = owner ? owner->windowTitle() : QApplication::applicationDisplayName();
        const BoxContent box { WithClosingPeriod(QString::fromUtf8(error.what())), title, QMessageBox::Critical,
            { PlatformButtonText(QDialogButtonBox::Ok) } };
        ShowBox(box, owner);
    }
}
