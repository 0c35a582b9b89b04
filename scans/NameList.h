#pragma once

#include "base/TallimarError.h"

#include <QByteArray>
#include <QString>
#include <vector>

// How a list of holder names is laid out: one name a line (of a tab-separated line, as Excel's
// "Unicode text" and "Text (Tab delimited)" write a sheet, the first field), or the first column of
// a CSV file (RFC 4180).
enum class NameListForm { Lines, Csv };

// A name of the list and the line it begins on (from 1).
struct ListedName {
    QString name;
    int line = 0;
};

// A line whose name an earlier line already gave: the lookup would send the same request.
struct RepeatedName {
    ListedName repeat;
    int firstLine = 0;
};

// The names of a list in the file's order, each once, and what was skipped.
struct NameList {
    std::vector<ListedName> names;
    std::vector<RepeatedName> repeats;
    int blankLines = 0;
};

// A list that cannot be read as its form says, such as a CSV field whose quote never ends.
class NameListError : public TallimarError
{
public:
    using TallimarError::TallimarError;
};

// The file's text: UTF-8 or UTF-16 (LE or BE) after their byte-order mark, else UTF-8 where every
// byte is valid UTF-8, else the ANSI code page, which is what a program that writes no mark
// (Notepad's "ANSI", Excel's "Text" and "CSV") writes. Bytes after a mark that are not valid in
// its encoding throw NameListError.
QString NameListText(const QByteArray &bytes, int ansiCodePage);

// The list's names as NameListText reads the bytes. A name is taken as the file writes it; the
// holder lookup trims it as it trims a typed name. A line whose name the lookup would send as
// nothing is blank, and one that it would send as an earlier name's request (the same name with
// other blanks around it, say) is a repeat: both are skipped. Throws NameListError.
NameList ReadNameList(const QByteArray &bytes, NameListForm form, int ansiCodePage);
