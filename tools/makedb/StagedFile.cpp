#include "StagedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <stdexcept>

StagedFile::StagedFile(const QString& finalPath) : mFinalPath(finalPath)
{
    const QFileInfo info(finalPath);
    QTemporaryFile file(info.absoluteDir().filePath(info.fileName() + QStringLiteral(".XXXXXX")));
    file.setAutoRemove(false);
    if (!file.open())
        throw std::runtime_error(QStringLiteral("cannot make a temporary file beside %1: %2")
                                     .arg(finalPath, file.errorString())
                                     .toStdString());
    mTempPath = file.fileName();
    file.close();
    // The temporary file is private to its owner; the database is an ordinary file.
    QFile::setPermissions(mTempPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                         QFile::ReadOther);
}

StagedFile::~StagedFile()
{
    if (mCommitted)
        return;
    QFile::remove(mTempPath);
    QFile::remove(mTempPath + QStringLiteral("-journal"));
}

bool StagedFile::commit()
{
    if (!QFile::rename(mTempPath, mFinalPath)) {
        if (QFileInfo::exists(mFinalPath))
            return false;
        throw std::runtime_error(
            QStringLiteral("cannot rename %1 to %2").arg(mTempPath, mFinalPath).toStdString());
    }
    mCommitted = true;
    return true;
}
