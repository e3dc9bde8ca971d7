#pragma once

#include "app/db/Connection.h"

namespace testsupport
{

// While it lives, connections find every database file unwritable, as a user
// without write access to the file or its folder would: they open read-only.
// (Tests run as root, who may write anything, so the operating system cannot
// be asked; SQLite then really opens the file read-only and refuses writes.)
struct UnwritableFiles {
    UnwritableFiles()
    {
        db::Connection::setWriteAccessCheck([](const QString&) { return false; });
    }
    ~UnwritableFiles() { db::Connection::setWriteAccessCheck({}); }
    UnwritableFiles(const UnwritableFiles&) = delete;
    UnwritableFiles& operator=(const UnwritableFiles&) = delete;
};

} // namespace testsupport
