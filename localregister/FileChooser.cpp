#include "localregister/FileChooser.h"

#include <QFileDialog>

FileChooser::FileChooser(Purpose purpose, QString filter)
    : m_purpose(purpose)
    , m_filter(std::move(filter))
{
}

void FileChooser::setNextFileName(std::optional<QString> fileName)
{
    m_hasNextChoice = true;
    m_nextChoice = std::move(fileName);
}

std::optional<QString> FileChooser::choose(QWidget *owner, const QString &caption, const QString &folder)
{
    if (m_hasNextChoice) {
        m_hasNextChoice = false;
        return std::exchange(m_nextChoice, std::nullopt);
    }
    QFileDialog dialog(owner, caption, folder, m_filter);
    dialog.setAcceptMode(m_purpose == Purpose::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(m_purpose == Purpose::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // "Excel workbook (*.xlsx)" gives "xlsx".
    const qsizetype star = m_filter.indexOf(QStringLiteral("*."));
    if (m_purpose == Purpose::Save && star >= 0)
        dialog.setDefaultSuffix(m_filter.mid(star + 2).section(u')', 0, 0).section(u' ', 0, 0));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
