#include "app/boxes/ErrorHandler.h"

#include "app/boxes/ApplicationTitle.h"
#include "app/boxes/MessageBoxes.h"
#include "base/TallimarError.h"

#include <QApplication>

QString WithClosingPeriod(const QString &message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

QString ErrorBoxText(const std::exception &error)
{
    return WithClosingPeriod(InnermostMessage(error));
}

void RunHandler(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        // The platform's own OK button, as the system's error box has it, in the user's language.
        const BoxContent box { ErrorBoxText(error), ApplicationTitle(), QMessageBox::Critical,
            { PlatformButtonText(QDialogButtonBox::Ok) } };
        ShowBox(box, QApplication::activeWindow());
    }
}
