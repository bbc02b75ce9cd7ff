#include "atomicsave.h"

#include <QSaveFile>

namespace pv {

bool saveAtomically(const QString &path, const DocumentWriter &write, QString *why)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *why = file.errorString();
        return false;
    }
    QString writerWhy;
    if (!write(file, &writerWhy)) {
        // What the device says comes first: it names the cause (a full
        // disk, say) where the writer only saw a write fail.
        if (file.error() != QFileDevice::NoError)
            *why = file.errorString();
        else if (!writerWhy.isEmpty())
            *why = writerWhy;
        else
            *why = QStringLiteral("the document could not be written");
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *why = file.errorString();
        return false;
    }
    return true;
}

} // namespace pv
