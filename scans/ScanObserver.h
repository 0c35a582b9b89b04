#pragma once

#include <QString>
#include <QtGlobal>

// What a scan tells its front end while it runs: a terminal draws it as its progress line, a
// window as its progress bar. Pages are counted in the whole range, the ones that earlier runs
// finished included; "kept" are the pages whose listed text is kept for saving.
class ScanObserver
{
public:
    virtual ~ScanObserver() = default;
    // The scan begins, with pagesDone of its total finished by earlier runs.
    virtual void Begin(qint64 pagesDone, qint64 pageTotal, qint64 kept) = 0;
    virtual void PageDone(qint64 pagesDone, qint64 kept) = 0;
    // A note of its own, in the user's language: a retry, a journal whose cut last line was dropped.
    virtual void Message(const QString &text) = 0;
};
