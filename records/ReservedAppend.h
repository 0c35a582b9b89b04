#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstring>

// Bytes appended to a QByteArray through a pointer into room reserved beforehand, without the
// checks of an append per piece: for the rows of a search, written by the hundred thousand. The
// caller reserves the most its bytes can take; the array ends where the writing stopped.
class ReservedAppend
{
public:
    ReservedAppend(QByteArray &out, qsizetype most)
        : m_out(out)
    {
        const qsizetype start = out.size();
        out.resize(start + most);
        m_at = out.data() + start;
    }
    ~ReservedAppend() { m_out.resize(m_at - m_out.constData()); }
    ReservedAppend(const ReservedAppend &) = delete;
    ReservedAppend &operator=(const ReservedAppend &) = delete;

    void Put(char byte) { *m_at++ = byte; }
    void Put(QByteArrayView bytes)
    {
        if (!bytes.isEmpty())
            std::memcpy(m_at, bytes.data(), size_t(bytes.size()));
        m_at += bytes.size();
    }
    // Where the next byte goes, for a writer of its own that moves it on.
    char *&At() { return m_at; }

private:
    QByteArray &m_out;
    char *m_at;
};
