#include "base/files/WriteBarriers.h"

#include <QDir>
#include <aclapi.h>
#include <windows.h>

namespace WriteBarriers
{

namespace
{

std::wstring Native(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// Whether this user can create a file in the folder: the barrier is tried, not assumed.
bool CanCreateIn(const QString &folder)
{
    const std::wstring probe = Native(QDir(folder).filePath(QStringLiteral("barrier-probe~")));
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

} // namespace

// The folder's own list gets an entry that denies everyone the creation of files and folders in
// it and the removal of its entries; the list it had is put back afterwards.
struct UnwritableFolder::State {
    std::wstring path;
    PSECURITY_DESCRIPTOR savedDescriptor = nullptr;
    PACL savedList = nullptr;
    bool denied = false;
    bool holds = false;
};

UnwritableFolder::UnwritableFolder(const QString &path)
    : m_state(new State { Native(path) })
{
    State &state = *m_state;
    if (GetNamedSecurityInfoW(state.path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
            &state.savedList, nullptr, &state.savedDescriptor)
        != ERROR_SUCCESS)
        return;
    wchar_t everyone[] = L"Everyone";
    EXPLICIT_ACCESSW deny {};
    deny.grfAccessPermissions = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_DELETE_CHILD;
    deny.grfAccessMode = DENY_ACCESS;
    deny.grfInheritance = NO_INHERITANCE;
    deny.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
    deny.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    deny.Trustee.ptstrName = everyone;
    PACL list = nullptr;
    if (SetEntriesInAclW(1, &deny, state.savedList, &list) != ERROR_SUCCESS)
        return;
    state.denied = SetNamedSecurityInfoW(
                       state.path.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, list, nullptr)
        == ERROR_SUCCESS;
    LocalFree(list);
    state.holds = state.denied && !CanCreateIn(path);
}

UnwritableFolder::~UnwritableFolder()
{
    if (m_state->denied)
        SetNamedSecurityInfoW(m_state->path.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
            m_state->savedList, nullptr);
    if (m_state->savedDescriptor)
        LocalFree(m_state->savedDescriptor);
}

bool UnwritableFolder::Holds() const
{
    return m_state->holds;
}

QString UnwritableFolder::Why() const
{
    return m_state->denied ? QStringLiteral("the system keeps the folder's access control list but does not enforce "
                                            "it (Wine does not check access control lists)")
                           : QStringLiteral("the folder's access control list cannot be changed");
}

struct FileSizeLimit::State {
};

FileSizeLimit::FileSizeLimit(long long)
    : m_state(new State)
{
}

FileSizeLimit::~FileSizeLimit() = default;

bool FileSizeLimit::Holds() const
{
    return false;
}

QString FileSizeLimit::Why() const
{
    return QStringLiteral("Windows has no file size limit for a program, and a full disk cannot be made from within "
                          "the test");
}

// Opened for reading with a share mode of none: no other open of the file succeeds meanwhile.
struct LockedFile::State {
    HANDLE file = INVALID_HANDLE_VALUE;
};

LockedFile::LockedFile(const QString &path)
    : m_state(new State)
{
    m_state->file
        = CreateFileW(Native(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

LockedFile::~LockedFile()
{
    if (m_state->file != INVALID_HANDLE_VALUE)
        CloseHandle(m_state->file);
}

bool LockedFile::Holds() const
{
    return m_state->file != INVALID_HANDLE_VALUE;
}

QString LockedFile::Why() const
{
    return QStringLiteral("the file cannot be opened without sharing");
}

} // namespace WriteBarriers
