#pragma once

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

// What one modal box of the program shows.
struct BoxContent {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

using BoxRecorder = std::function<void(const BoxContent &box)>;

// Replaced in tests so that a box is recorded instead of waiting for a click that never comes.
// An empty recorder brings the real boxes back.
void SetBoxRecorder(BoxRecorder recorder);

// The text of one of the platform's standard buttons ("OK", ...), in the user's language where Qt's
// translations are installed.
QString PlatformButtonText(QDialogButtonBox::StandardButton button);

// Shows the box modal to owner (centred on the screen when there is none) and returns when it is
// closed; the first button is the one Enter and Escape press.
void ShowBox(const BoxContent &box, QWidget *owner);

// The plain message: the given text, the application title, no icon, one "OK" button, centred on
// the screen.
void ShowPlainMessage(const QString &text);

// The question that ends a query: Yes and No, no icon, Yes the default.
class QuestionBox
{
public:
    bool ask(QWidget *owner, const QString &text, const QString &caption);

    // Replaced in tests so that the next question is answered without a box being shown.
    void setNextAnswer(bool yes) { m_nextAnswer = yes; }
    // The text of the last question asked, shown or answered by setNextAnswer: what tests read.
    const QString &lastText() const { return m_lastText; }

private:
    std::optional<bool> m_nextAnswer;
    QString m_lastText;
};
