// SPDX-License-Identifier: GPL-3.0-or-later
#include "moduleloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace pv {

QString moduleFolder()
{
    return QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(PARVOLEN_MODULE_DIR_FROM_BIN)));
}

QFunctionPointer moduleFunction(const QString &name, const char *symbol, QString *error)
{
    // The exact file name, so nothing else is probed. QLibrary loads a file
    // once per process however often it is asked, and never unloads it here:
    // what a module made may outlive any one caller.
    QLibrary library(QDir(moduleFolder()).filePath(name + QStringLiteral(".so")));
    if (!library.load()) {
        if (error)
            *error = library.errorString();
        return nullptr;
    }
    const QFunctionPointer function = library.resolve(symbol);
    if (!function && error)
        *error = library.errorString();
    return function;
}

} // namespace pv
