// SPDX-License-Identifier: GPL-3.0-or-later
#include "atomicsave.h"

#include "propertytext.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

namespace pv {

std::optional<QString> argumentText(const char *argument, QString *shown)
{
    const QByteArray bytes(argument);
    const QString text = QString::fromLocal8Bit(bytes);
    if (QFile::encodeName(text) == bytes)
        return text;
    shown->clear();
    for (const char c : bytes) {
        const auto u = uchar(c);
        if (u >= 0x20 && u < 0x7f && u != '\\')
            *shown += QLatin1Char(c);
        else
            *shown += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return std::nullopt;
}

QString unsuitableTarget(const QString &path)
{
    // In a folder everyone may write in and only owners delete from (such
    // as /tmp), a link of a third person's is not followed, as the kernel's
    // protected_symlinks rule has it, whether or not that switch is on:
    // another user could make it lead to a file of ours.
    struct stat link;
    const QByteArray name = QFile::encodeName(path);
    if (::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode)) {
        struct stat folder;
        const QByteArray above = QFile::encodeName(QFileInfo(path).absolutePath());
        if (::stat(above.constData(), &folder) == 0 && (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH)
            && link.st_uid != ::geteuid() && link.st_uid != folder.st_uid)
            return QStringLiteral("it is a link of another user's in a shared folder");
    }
    const QFileInfo info(path);
    if (info.isSymLink() && !info.exists())
        return QStringLiteral("it is a link to nothing");
    if (!info.exists() || info.isFile())
        return {};
    if (info.isDir())
        return QStringLiteral("it is a directory");
    return QStringLiteral("it is not a regular file");
}

bool saveAtomically(const QString &path, const DocumentWriter &write, QString *why)
{
    if (const QString unsuitable = unsuitableTarget(path); !unsuitable.isEmpty()) {
        *why = unsuitable;
        return false;
    }
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    QString writerWhy;
    if (!write(document, &writerWhy)) {
        *why = writerWhy.isEmpty() ? QStringLiteral("the document could not be made") : oneLine(writerWhy);
        return false;
    }
    const QByteArray &bytes = document.data();

    // Unbuffered, so that every write reaches the system and its count is
    // the system's: a buffered QSaveFile flushes when it commits and does
    // not notice a flush cut short by a full disk.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *why = oneLine(file.errorString());
        return false;
    }
    qint64 written = 0;
    while (written < bytes.size()) {
        // A write cut short is tried again for the rest, which then fails
        // with the system's reason (no space, file too large).
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            break;
        written += n;
    }
    if (written != bytes.size() || !file.commit()) {
        *why = oneLine(file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace pv
