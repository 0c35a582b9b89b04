#pragma once

#include "register/cells/CellScanner.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

struct pcre2_real_code_16;

// A cell pattern compiled by PCRE2's 16-bit library in UTF mode with the ANY newline convention
// and no other option, JIT-compiled where asked and where the JIT is available. Searches through
// the JIT give the interpreter's lists: a search that the JIT cannot finish, and one whose match
// lies so far from its start that the interpreter might have given up, is done again by the
// interpreter. Subjects are valid UTF-16 (WithoutLoneSurrogates).
class CellPattern
{
public:
    enum class Engine { Jit, Interpreter };

    CellPattern(const QString &pattern, Engine engine);
    ~CellPattern();

    // The whole-match texts of every search, each resuming where the last match ended.
    QStringList MatchAll(const QString &subject) const;

    // One search from start; nothing when it finds no match or the engine gives up.
    std::optional<CellSpan> Search(const QString &subject, qsizetype start) const;

    // A search whose match ends closer than this to where the search began cannot have run into
    // one of the interpreter's limits at any start it tried.
    static qsizetype InterpreterSafeSpan();

private:
    class Searches;
    struct CodeFree {
        void operator()(pcre2_real_code_16 *code) const;
    };

    std::unique_ptr<pcre2_real_code_16, CodeFree> m_code;
    bool m_jit;
};
