#include "app/boxes/MessageBoxes.h"

#include "app/boxes/ApplicationTitle.h"

#include <QPushButton>

namespace
{
BoxRecorder &Recorder()
{
    static BoxRecorder recorder;
    return recorder;
}

// The register's messages break lines with CR LF; the box shows each break once.
QString DisplayText(const QString &text)
{
    QString shown = text;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
} // namespace

void SetBoxRecorder(BoxRecorder recorder)
{
    Recorder() = std::move(recorder);
}

QString PlatformButtonText(QDialogButtonBox::StandardButton button)
{
    const QDialogButtonBox buttons(button);
    return buttons.button(button)->text();
}

void ShowBox(const BoxContent &box, QWidget *owner)
{
    if (Recorder()) {
        Recorder()(box);
        return;
    }
    QMessageBox message(box.icon, box.title, DisplayText(box.text), QMessageBox::NoButton, owner);
    message.setTextFormat(Qt::PlainText);
    QPushButton *first = nullptr;
    for (const QString &caption : box.buttons) {
        QPushButton *button = message.addButton(caption, QMessageBox::AcceptRole);
        if (!first)
            first = button;
    }
    message.setDefaultButton(first);
    message.setEscapeButton(first);
    message.exec();
}

void ShowPlainMessage(const QString &text)
{
    ShowBox({ text, ApplicationTitle(), QMessageBox::NoIcon, { QStringLiteral("OK") } }, nullptr);
}

bool QuestionBox::ask(QWidget *owner, const QString &text, const QString &caption)
{
    m_lastText = text;
    if (m_nextAnswer) {
        const bool yes = *m_nextAnswer;
        m_nextAnswer.reset();
        return yes;
    }
    QMessageBox question(QMessageBox::NoIcon, caption, text, QMessageBox::Yes | QMessageBox::No, owner);
    question.setTextFormat(Qt::PlainText);
    question.setDefaultButton(QMessageBox::Yes);
    return question.exec() == QMessageBox::Yes;
}
