#include "base/files/ReplacementCommit.h"

#include "support/QtPrinters.h"

#include <QStringList>
#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace
{

namespace SystemError = ReplacementCommit::SystemError;
constexpr SystemErrorNumber PathNotFound = 3; // ERROR_PATH_NOT_FOUND
constexpr SystemErrorNumber InvalidParameter = 87; // ERROR_INVALID_PARAMETER

const QString Target = QStringLiteral("\\\\?\\C:\\Tallimar\\cfg.ini");
const QString Replacement = QStringLiteral("\\\\?\\C:\\Tallimar\\cfg.ini.a1~");
const QString Backup = QStringLiteral("\\\\?\\C:\\Tallimar\\cfg.ini.b2~");
const QString ShownPath = QStringLiteral("C:\\Tallimar\\cfg.ini");
const QByteArray OldBytes = "[tag]\r\nc=old\r\n";
const QByteArray NewBytes = "[tag]\r\nc=new\r\n";

// What the replacing call leaves of the names when it answers, as its documentation gives it.
enum class Effect {
    Swapped, // success: the old file under the backup name, the new one under the target's
    NamesKept, // ERROR_UNABLE_TO_REMOVE_REPLACED; ERROR_UNABLE_TO_MOVE_REPLACEMENT with a backup name; any other error
    OldDeleted, // ERROR_UNABLE_TO_MOVE_REPLACEMENT without a backup name
    OldRenamed, // ERROR_UNABLE_TO_MOVE_REPLACEMENT_2: the old file under the backup name
};

struct ReplaceAnswer {
    SystemErrorNumber error;
    Effect effect;
};

// A folder of files in memory behind the system's calls; each call gives its scripted answers
// first, then does its work.
class FakeFiles : public ReplacementCommit::FileCalls
{
public:
    SystemErrorNumber Replace(const QString &target, const QString &replacement, const QString &backup) override
    {
        const ReplaceAnswer answer = Next(replaceAnswers, ReplaceAnswer { SystemError::None, Effect::Swapped });
        if (!files.contains(target) || !files.contains(replacement))
            return SystemError::FileNotFound;
        switch (answer.effect) {
        case Effect::Swapped:
            files[backup] = files[target];
            files[target] = files[replacement];
            files.erase(replacement);
            break;
        case Effect::NamesKept:
            break;
        case Effect::OldDeleted:
            files.erase(target);
            break;
        case Effect::OldRenamed:
            files[backup] = files[target];
            files.erase(target);
            break;
        }
        return answer.error;
    }

    SystemErrorNumber Move(const QString &from, const QString &to) override
    {
        if (const SystemErrorNumber error = Next(moveErrors, SystemError::None))
            return error;
        if (!files.contains(from))
            return SystemError::FileNotFound;
        files[to] = files[from];
        files.erase(from);
        return SystemError::None;
    }

    SystemErrorNumber Delete(const QString &path) override
    {
        if (const SystemErrorNumber error = Next(deleteErrors, SystemError::None))
            return error;
        return files.erase(path) ? SystemError::None : SystemError::FileNotFound;
    }

    SystemErrorNumber CreateNew(const QString &path) override
    {
        if (const SystemErrorNumber error = Next(createErrors, SystemError::None))
            return error;
        files[path] = QByteArray();
        return SystemError::None;
    }

    bool Exists(const QString &path) override { return files.contains(path); }

    void Pause(int milliseconds) override { pausedMs += milliseconds; }

    QByteArray Contents(const QString &path) const
    {
        const auto file = files.find(path);
        return file != files.end() ? file->second : QByteArray("<no file>");
    }

    // The names beside the target.
    QStringList Others() const
    {
        QStringList names;
        for (const auto &[name, bytes] : files)
            if (name != Target)
                names.append(name);
        return names;
    }

    std::map<QString, QByteArray> files;
    std::deque<ReplaceAnswer> replaceAnswers;
    std::deque<SystemErrorNumber> moveErrors;
    std::deque<SystemErrorNumber> deleteErrors;
    std::deque<SystemErrorNumber> createErrors;
    int pausedMs = 0;

private:
    template <typename Answer> static Answer Next(std::deque<Answer> &answers, Answer otherwise)
    {
        if (answers.empty())
            return otherwise;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

std::deque<ReplaceAnswer> Busy(int times, SystemErrorNumber error = SystemError::SharingViolation)
{
    return std::deque<ReplaceAnswer>(times, ReplaceAnswer { error, Effect::NamesKept });
}

// The message of the error the commit throws, or a note that it threw none.
QString CommitError(FakeFiles &files, bool targetExisted)
{
    try {
        ReplacementCommit::Commit(files, { Target, Replacement, Backup }, targetExisted, ShownPath);
    } catch (const FileCreateError &error) {
        return error.Message();
    }
    return QStringLiteral("<no error>");
}

QString ExpectedError(SystemErrorNumber error)
{
    return error == SystemError::None ? QStringLiteral("<no error>") : FileCreateError(ShownPath, error).Message();
}

struct CommitCase {
    const char *name;
    bool oldFile; // an old file lies under the target's name when the commit starts
    bool oldFileSeen; // the replacement saw one there when it began
    std::deque<ReplaceAnswer> replaceAnswers;
    std::deque<SystemErrorNumber> moveErrors;
    QByteArray target; // what lies under the target's name afterwards
    QStringList left; // the names beside it afterwards
    SystemErrorNumber error;
};

const CommitCase CommitCases[] = {
    { "Replaced", true, true, {}, {}, NewBytes, {}, SystemError::None },
    { "NewFile", false, false, {}, {}, NewBytes, {}, SystemError::None },
    { "NewFileThatCannotTakeTheName", false, false, {}, { PathNotFound }, "<no file>", {}, PathNotFound },
    { "OldFileRemovedMeanwhile", false, true, {}, {}, NewBytes, {}, SystemError::None },
    { "UnableToRemoveReplaced", true, true, { { SystemError::UnableToRemoveReplaced, Effect::NamesKept } }, {},
        NewBytes, {}, SystemError::None },
    { "UnableToMoveReplacementWithBackup", true, true, { { SystemError::UnableToMoveReplacement, Effect::NamesKept } },
        {}, NewBytes, {}, SystemError::None },
    { "UnableToMoveReplacementOldDeleted", true, true, { { SystemError::UnableToMoveReplacement, Effect::OldDeleted } },
        {}, NewBytes, {}, SystemError::None },
    { "UnableToMoveReplacementOldDeletedNewStuck", true, true,
        { { SystemError::UnableToMoveReplacement, Effect::OldDeleted } }, { PathNotFound }, "<no file>",
        { Replacement }, PathNotFound },
    { "UnableToMoveReplacement2", true, true, { { SystemError::UnableToMoveReplacement2, Effect::OldRenamed } }, {},
        NewBytes, {}, SystemError::None },
    { "UnableToMoveReplacement2OldRestored", true, true,
        { { SystemError::UnableToMoveReplacement2, Effect::OldRenamed } }, { PathNotFound }, OldBytes, {},
        PathNotFound },
    { "UnableToMoveReplacement2NothingMoves", true, true,
        { { SystemError::UnableToMoveReplacement2, Effect::OldRenamed } }, { PathNotFound, PathNotFound }, "<no file>",
        { Replacement, Backup }, PathNotFound },
    { "OtherError", true, true, { { InvalidParameter, Effect::NamesKept } }, {}, NewBytes, {}, SystemError::None },
    { "OtherErrorAndNoMove", true, true, { { InvalidParameter, Effect::NamesKept } }, { PathNotFound }, OldBytes, {},
        PathNotFound },
    { "BusyForAMoment", true, true, Busy(3), {}, NewBytes, {}, SystemError::None },
    { "AccessDeniedForAMoment", true, true, Busy(2, SystemError::AccessDenied), {}, NewBytes, {}, SystemError::None },
    { "BusyThroughout", true, true, Busy(ReplacementCommit::BusyTries), {}, OldBytes, {},
        SystemError::SharingViolation },
};

// Every answer of the replacing call as documented, and the moves after it failing too: the
// target ends with the old or the new bytes, or, where no call would move anything, with both
// files kept beside it.
TEST(ReplacementCommit, EveryAnswerLeavesTheOldOrTheNewBytes)
{
    for (const CommitCase &row : CommitCases) {
        SCOPED_TRACE(row.name);
        FakeFiles files;
        if (row.oldFile)
            files.files[Target] = OldBytes;
        files.files[Replacement] = NewBytes;
        files.replaceAnswers = row.replaceAnswers;
        files.moveErrors = row.moveErrors;
        EXPECT_EQ(CommitError(files, row.oldFileSeen), ExpectedError(row.error));
        EXPECT_EQ(files.Contents(Target), row.target);
        EXPECT_EQ(files.Others(), row.left);
    }
}

// A brief open is waited for about a second in all, and no longer.
TEST(ReplacementCommit, BusyFileIsTriedAgainForABoundedTime)
{
    FakeFiles files;
    files.files[Target] = OldBytes;
    files.files[Replacement] = NewBytes;
    files.replaceAnswers = Busy(100);
    EXPECT_EQ(CommitError(files, true), ExpectedError(SystemError::SharingViolation));
    EXPECT_EQ(files.pausedMs, (ReplacementCommit::BusyTries - 1) * ReplacementCommit::BusyPauseMs);
    EXPECT_EQ(files.replaceAnswers.size(), 100U - ReplacementCommit::BusyTries);
}

TEST(ReplacementCommit, OnlyTheFailuresOfABriefOpenAreBusy)
{
    EXPECT_TRUE(ReplacementCommit::IsBusy(SystemError::SharingViolation));
    EXPECT_TRUE(ReplacementCommit::IsBusy(SystemError::LockViolation));
    EXPECT_TRUE(ReplacementCommit::IsBusy(SystemError::AccessDenied));
    for (const SystemErrorNumber error : { SystemError::None, SystemError::FileNotFound, PathNotFound,
             SystemError::UnableToMoveReplacement, SystemError::UnableToMoveReplacement2 })
        EXPECT_FALSE(ReplacementCommit::IsBusy(error)) << error;
}

struct ProbeCase {
    const char *name;
    std::deque<SystemErrorNumber> createErrors;
    std::deque<SystemErrorNumber> deleteErrors;
    bool writable;
    QStringList left;
};

const QString Probe = QStringLiteral("\\\\?\\C:\\Tallimar\\cfg.ini.c3~");

const ProbeCase ProbeCases[] = {
    { "CreatedAndDeleted", {}, {}, true, {} },
    { "NotCreated", { SystemError::AccessDenied }, {}, false, {} },
    // An access list that lets the user create files but not delete or rename them.
    { "CreatedButNotDeletable", {}, std::deque<SystemErrorNumber>(100, SystemError::AccessDenied), false, { Probe } },
    { "DeletedOnceAScannerLetsGo", {}, { SystemError::SharingViolation, SystemError::SharingViolation }, true, {} },
};

TEST(ReplacementCommit, FolderProbeCreatesAndDeletesByName)
{
    for (const ProbeCase &row : ProbeCases) {
        SCOPED_TRACE(row.name);
        FakeFiles files;
        files.createErrors = row.createErrors;
        files.deleteErrors = row.deleteErrors;
        EXPECT_EQ(ReplacementCommit::ProbeFolder(files, Probe), row.writable);
        EXPECT_EQ(files.Others(), row.left);
    }
}

} // namespace
