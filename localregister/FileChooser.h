#pragma once

#include <QString>
#include <optional>

class QWidget;

// The file choosers of the window: a file to open or import, a file to export to.
class FileChooser
{
public:
    enum class Purpose { Open, Save };

    FileChooser(Purpose purpose, QString filter);

    // The chosen path, or nothing when the user cancels. A save chooser asks before it replaces a
    // file and gives the name the suffix of the filter where it has none.
    std::optional<QString> choose(QWidget *owner, const QString &caption, const QString &folder);

    // Replaced in tests so that the next choice is this (nothing: cancelled) without a chooser being
    // shown.
    void setNextFileName(std::optional<QString> fileName);
    void setFilter(QString filter) { m_filter = std::move(filter); }

private:
    Purpose m_purpose;
    QString m_filter;
    bool m_hasNextChoice = false;
    std::optional<QString> m_nextChoice;
};
