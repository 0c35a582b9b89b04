#include "app/SaveDialog.h"

#include "base/files/DeviceNameError.h"

#include <QFileDialog>

std::optional<QString> SaveDialog::execute(QWidget *owner)
{
    std::optional<QString> chosen;
    if (m_hasNextChoice) {
        chosen = m_nextChoice;
        m_hasNextChoice = false;
    } else {
        chosen = choose(owner);
    }
    if (!chosen)
        return chosen;
    RefuseWindowsDeviceName(*chosen);
    m_fileName = *chosen;
    return chosen;
}

void SaveDialog::setNextFileName(std::optional<QString> fileName)
{
    m_nextChoice = std::move(fileName);
    m_hasNextChoice = true;
}

std::optional<QString> SaveDialog::choose(QWidget *owner) const
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!m_fileName.isEmpty())
        dialog.selectFile(m_fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
