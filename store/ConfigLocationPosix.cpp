#include "store/ConfigLocation.h"

#include <QFileInfo>

// The test is the system's own for this user (access(2)): root may write in a folder of root's
// where an ordinary user may not, and nobody may write in a read-only or immutable one.
bool FolderWritable(const QString &folder)
{
    return QFileInfo(folder).isWritable();
}
