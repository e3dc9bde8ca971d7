#pragma once

#include <QString>

// A new file built under a temporary name beside its final path and renamed into place
// only when complete, so that a failed build leaves nothing behind. The rename never
// replaces a file that appeared at the final path in the meantime.
class StagedFile
{
public:
    // Reserves an empty temporary file in the final path's folder; throws
    // std::runtime_error when it cannot (the folder must exist).
    explicit StagedFile(const QString& finalPath);
    // Removes the temporary file and its SQLite journal unless commit() has succeeded.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    const QString& tempPath() const { return mTempPath; }
    // Renames the temporary file to the final path. Returns false, keeping the file found
    // there, when another process made it meanwhile; throws std::runtime_error on failure.
    bool commit();

private:
    QString mFinalPath;
    QString mTempPath;
    bool mCommitted = false;
};
