#pragma once

#include <QString>
#include <optional>

class QWidget;

// The window's save dialog SaveDialog1: default suffix "txt", no filter, no title or folder of its
// own, no question before an existing file is replaced. The path chosen last is offered again. A
// name Windows reads as a device ("CON.txt", "NUL") is refused.
class SaveDialog
{
public:
    // The chosen full path, or nothing when the user cancels (the last path is then kept).
    // Throws DeviceNameError for a device name, which is then not kept either.
    std::optional<QString> execute(QWidget *owner);

    // The full path of the last successful use; empty at first.
    const QString &fileName() const { return m_fileName; }

    // Replaced in tests so that the next use returns this choice (nothing: cancelled) without a
    // dialog being shown.
    void setNextFileName(std::optional<QString> fileName);

private:
    std::optional<QString> choose(QWidget *owner) const;

    QString m_fileName;
    bool m_hasNextChoice = false;
    std::optional<QString> m_nextChoice;
};
