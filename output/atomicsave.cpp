#include "atomicsave.h"

#include "propertytext.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>

namespace pv {

QString unsuitableTarget(const QString &path)
{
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

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *why = oneLine(file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        // A full disk shows here: at a write, at the flush or at the sync
        // that commit makes before it renames.
        *why = oneLine(file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace pv
