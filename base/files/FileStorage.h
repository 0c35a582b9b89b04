#pragma once

#include <QString>

// What the system says of the place of a file (FileStorageLinux.cpp, FileStorageWindows.cpp): the
// local register's file is judged by it.

struct FileStorage {
    // A network file system or share: SQLite's write-ahead log needs memory shared by every
    // process that opens the file, which a network file system does not give.
    bool network = false;
    // The file, its folder or its medium cannot be written: a register there can still be searched.
    bool readOnly = false;
};

// The storage of the file at path, or of the folder it would be created in where it does not
// exist yet.
FileStorage StorageOf(const QString &path);

// The file a symbolic link at path leads to, through every link on the way; path itself where it
// is no symbolic link. SQLite makes the -wal and -shm beside that file, so its folder is the one
// judged. A Windows shortcut (.lnk) is a file of its own, as SQLite takes it.
QString FileBehindLinks(const QString &path);

// The folder of the file at path, or its nearest ancestor that exists where the folder does not
// exist yet: what the system is asked about a register still to be created.
QString NearestExistingFolder(const QString &path);

// Moves the finished file at newPath to path where no file of that name exists, and makes the new
// name durable. False, with newPath left as it is, where a file of that name exists (another
// program created it meanwhile); throws TallimarError with the system's text on other failures.
bool PlaceNewFile(const QString &newPath, const QString &path);
