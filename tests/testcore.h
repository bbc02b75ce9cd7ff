// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by every test, the engines' included: a base class that fails a
// test on any toolkit warning, files read and written, and a main for a
// suite that needs no widgets.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace pv::test {

/// Base of every test class: a warning that a test does not expect with
/// QTest::ignoreMessage fails it. A derived init() must call Suite::init().
class Suite : public QObject
{
    Q_OBJECT
protected Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
};

/// What the file at `path` holds; empty when it cannot be read.
inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// The same as UTF-8 text.
inline QString readText(const QString &path)
{
    return QString::fromUtf8(readFile(path));
}

/// Writes `bytes` to a new file at `path`, adding `extra` permissions
/// (QFile::ExeOwner for a stand-in program); false when it cannot.
inline bool writeFile(const QString &path, const QByteArray &bytes, QFile::Permissions extra = {})
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return false;
    f.close();
    return !extra || f.setPermissions(f.permissions() | extra);
}

/// Settings, data, cache and runtime folders of this run's own, so that
/// nothing one run keeps reaches another or the user's; every program a
/// suite starts inherits them. Made before the application, kept until the
/// end of main.
class PrivateFolders
{
public:
    PrivateFolders()
    {
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            const QString folder = m_dir.filePath(QString::fromLatin1(name));
            QDir().mkpath(folder);
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv(name, QFile::encodeName(folder));
        }
    }

private:
    QTemporaryDir m_dir;
};

/// A copy of `program` in a folder of `dir` with no modules beside it, as if
/// installed without them; it runs in the suite's private folders like any
/// program the suite starts. Empty when it cannot be made.
inline QString copyWithoutModules(const QTemporaryDir &dir, const QString &program)
{
    const QString bin = dir.filePath(QStringLiteral("bin"));
    const QString copy = bin + QLatin1Char('/') + QFileInfo(program).fileName();
    if (!QDir().mkpath(bin) || !QFile::copy(program, copy))
        return {};
    return copy;
}

/// A font from the packages the project installs, the same on every machine.
inline void pinFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    font.setPointSize(9);
    QGuiApplication::setFont(font);
}

} // namespace pv::test

/// Like QTEST_MAIN for a suite of an engine: no widgets, the font pinned.
#define PARVOLEN_ENGINE_TEST_MAIN(TestClass)                                                                           \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        pv::test::PrivateFolders folders;                                                                              \
        QGuiApplication app(argc, argv);                                                                               \
        pv::test::pinFont();                                                                                           \
        TestClass tc;                                                                                                  \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
