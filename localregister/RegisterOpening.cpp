#include "localregister/RegisterOpening.h"

#include "records/LocalRegisterFile.h"

#include <QFileInfo>

std::unique_ptr<LocalRegister> OpenForSearch(const QString &path)
{
    // A link to nowhere is refused as LocalRegister says, not taken for a register yet to come.
    const QFileInfo file(path);
    if (!file.exists() && !file.isSymLink())
        return nullptr;
    return std::make_unique<LocalRegister>(path, LocalRegisterAccess::Search);
}
