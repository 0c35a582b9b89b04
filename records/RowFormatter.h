#pragma once

#include "records/RegistrationRow.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstring>

// Rows of a search made ready to write on the thread that read them, in their order: the bytes that
// go to the output, and beside them a text where the writer wants one (a terminal's).
struct FormattedRows {
    QByteArray bytes;
    QByteArray text;
    qsizetype rows = 0;
};

// What a search's rows become on the threads that read them (LocalRegister::SearchFormatted), so
// that the thread that writes them only hands bytes on. Called on several threads at once: a
// formatter keeps nothing that changes.
class RowFormatter
{
public:
    virtual ~RowFormatter() = default;

    // Adds the row to rows: the whole of it, or (where formatting it fails) nothing.
    void Add(FormattedRows &rows, const RegistrationRowView &row) const;
    // What is done to a batch of rows as a whole (a conversion to a code page), once, after its
    // last row and before it is handed over.
    virtual void Complete(FormattedRows & /*rows*/) const { }

protected:
    virtual void Format(FormattedRows &rows, const RegistrationRowView &row) const = 0;
};

// The rows as they are, their bytes copied, for a writer that reads them again as views (Read):
// where the rows are made into something on the writing thread after all.
class RowCopies final : public RowFormatter
{
public:
    // Calls each with every row of rows in their order, a view valid during the call.
    template <typename Each> static void Read(const FormattedRows &rows, Each &&each);

protected:
    void Format(FormattedRows &rows, const RegistrationRowView &row) const override;

private:
    // A row's copy: each text as its length (-1 for nothing) and its bytes, then its two times.
    static RegistrationRowView Copied(const char *&at);
};

template <typename Each> void RowCopies::Read(const FormattedRows &rows, Each &&each)
{
    const char *at = rows.bytes.constData();
    for (qsizetype place = 0; place < rows.rows; ++place)
        each(Copied(at));
}
