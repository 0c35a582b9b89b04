#pragma once

#include "base/TallimarError.h"
#include "queries/FormOperations.h"
#include "register/PageFetcher.h"
#include "register/transport/SocketErrors.h"
#include "store/ResultExport.h"
#include "support/QtPrinters.h"
#include "support/WinSockNumbers.h"

#include <QMap>
#include <QStringList>
#include <optional>
#include <ostream>

// The main window as the queries see it, recording every call in order in a log that the scripted
// pages and the pause write to as well:
//   "status:<text>", "repaint-status", "list:<line>", "repaint-list", "clear-list",
//   "message:<text>", "button1:on", "button1:off", "set:<field>=<text>",
//   "ask:<text>|<caption>", "save-dialog", "fetch:<address>", "pause".
class FakeForm : public FormOperations, public ExportOwner
{
public:
    QStringList log;
    QMap<Field, QString> fields;
    QStringList listLines;
    QString statusText;
    bool button1Enabled = true;
    bool answerYes = false;
    std::optional<QString> saveFileName;

    static QString FieldName(Field field)
    {
        switch (field) {
        case Field::Edtc:
            return QStringLiteral("edtc");
        case Field::Edtb:
            return QStringLiteral("edtb");
        case Field::Edte:
            return QStringLiteral("edte");
        case Field::LabeledEdit1:
            return QStringLiteral("LabeledEdit1");
        }
        return {};
    }

    QString FieldText(Field field) const override { return fields.value(field); }
    void SetFieldText(Field field, const QString &text) override
    {
        log << QStringLiteral("set:%1=%2").arg(FieldName(field), text);
        fields[field] = text;
    }
    void SetButton1Enabled(bool enabled) override
    {
        log << (enabled ? QStringLiteral("button1:on") : QStringLiteral("button1:off"));
        button1Enabled = enabled;
    }
    void SetStatusText(const QString &text) override
    {
        log << QStringLiteral("status:") + text;
        statusText = text;
    }
    void RepaintStatusBar() override { log << QStringLiteral("repaint-status"); }
    void AppendListLine(const QString &line) override
    {
        log << QStringLiteral("list:") + line;
        listLines << line;
    }
    void RepaintListBox() override { log << QStringLiteral("repaint-list"); }
    void ClearListBox() override
    {
        log << QStringLiteral("clear-list");
        listLines.clear();
    }
    void ShowMessage(const QString &text) override { log << QStringLiteral("message:") + text; }
    ExportOwner &WindowHandle() override { return *this; }

    bool AskYesNo(const QString &text, const QString &caption) override
    {
        log << QStringLiteral("ask:%1|%2").arg(text, caption);
        return answerYes;
    }
    std::optional<QString> ExecuteSaveDialog() override
    {
        log << QStringLiteral("save-dialog");
        return saveFileName;
    }

    // The entries of the log that start with the prefix, in order.
    QStringList Entries(const QString &prefix) const
    {
        QStringList entries;
        for (const QString &entry : log)
            if (entry.startsWith(prefix))
                entries << entry;
        return entries;
    }
};

// List pages served from a script, one per fetch in order; the fetch numbered failAtFetch (from 1)
// throws instead. Fetches past the end of the script get an empty page.
class ScriptedPages : public PageFetcher
{
public:
    explicit ScriptedPages(QStringList &log)
        : m_log(log)
    {
    }

    QStringList pages;
    QStringList addresses;
    int failAtFetch = 0;

    QString FetchListPage(const QString &address) override
    {
        m_log << QStringLiteral("fetch:") + address;
        addresses << address;
        if (addresses.size() == failAtFetch)
            throw SocketError(WinSock::TimedOut, QStringLiteral("Connection timed out."));
        return addresses.size() <= pages.size() ? pages.at(addresses.size() - 1) : QString();
    }

private:
    QStringList &m_log;
};
