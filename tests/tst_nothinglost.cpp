// SPDX-License-Identifier: GPL-3.0-or-later
// A user's file is kept whole: every writer of both programs (pictures,
// worksheets, the window's save) leaves an existing file as it was when the
// disk is full, refuses devices, pipes and links to them, and says so in
// one line that echoes outside input safely.
#include "formparvolen.h"
#include "propertytext.h"
#include "speech.h"
#include "testsupport.h"
#include "worksheetdialog.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace pv;
using pv::test::readFile;
using pv::test::writeFile;

namespace {

const QByteArray Precious = "precious";

struct Run
{
    int exitCode = -1;
    QString err;
};

// The renderer with files limited to `limitBlocks` blocks of 512 bytes (0:
// no limit), as on a disk that is all but full: a write past the limit
// fails, as one past the free space does.
Run runLimited(const QStringList &args, int limitBlocks)
{
    QProcess p;
    QStringList shellArgs{QStringLiteral("-c"),
                          QStringLiteral("trap '' XFSZ; %1 exec \"$0\" \"$@\"")
                              .arg(limitBlocks > 0 ? QStringLiteral("ulimit -f %1;").arg(limitBlocks) : QString()),
                          qEnvironmentVariable("PARVOLEN_RENDER")};
    p.start(QStringLiteral("/bin/sh"), shellArgs + args);
    Run r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Files limited in this process, for the window's writers.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System | QDir::Hidden);
}

} // namespace

class TestNothingLost : public pv::test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(!qEnvironmentVariable("PARVOLEN_RENDER").isEmpty()); }

    // Each format on a disk too full for it: status 1, one line, the old
    // file as it was and no temporary file left.
    void fullDiskKeepsTheFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("args");
        QTest::newRow("png") << "clock.png" << QStringList{"--height", "300"};
        QTest::newRow("svg") << "clock.svg" << QStringList{"--height", "300"};
        QTest::newRow("pdf") << "clock.pdf" << QStringList{"--height", "300"};
        QTest::newRow("worksheet") << "sheet.pdf" << QStringList{"--sheet", "--seed", "1"};
    }

    void fullDiskKeepsTheFile()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, args);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(writeFile(path, Precious));
        const Run r = runLimited(args << "-o" << path, 4);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
        QVERIFY2(r.err.startsWith(QStringLiteral("parvolen-render: cannot write ")), qPrintable(r.err));
        QCOMPARE(readFile(path), Precious);
        QCOMPARE(entries(dir.path()), QStringList{name});

        // With room, the same run replaces it.
        QCOMPARE(runLimited(args, 0).exitCode, 0);
        const Run roomy = runLimited(QStringList(args) << "-o" << path, 0);
        QCOMPARE(roomy.exitCode, 0);
        QVERIFY(readFile(path) != Precious);
    }

    // A sentence the disk has no room for is said as that, in the
    // system's words, not as a synthesiser that wrote nothing.
    void speechOnAFullDisk()
    {
        if (!speechAvailability().available)
            QSKIP("needs Open JTalk and its voice");
        QTemporaryDir dir;
        const QString wav = dir.filePath(QStringLiteral("time.wav"));
        const Run r = runLimited({"--say", "--time", "3:40", "-o", wav}, 4);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err,
                 QStringLiteral("parvolen-render: cannot say 'さんじ、よんじゅっぷん': cannot write the sound: "
                                "File too large\n"));
        QCOMPARE(entries(dir.path()), QStringList());
    }

    // Only a regular file (also through a link) or a new name is written;
    // anything else is refused with status 2 and left as it was.
    void specialTargets_data()
    {
        QTest::addColumn<QString>("target"); // what -o names, built in init
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("why");
        QTest::newRow("fifo") << "fifo.png" << 2 << "it is not a regular file";
        QTest::newRow("link to a device") << "null-link.png" << 2 << "it is not a regular file";
        QTest::newRow("link to a fifo") << "fifo-link.png" << 2 << "it is not a regular file";
        QTest::newRow("link to nothing") << "dangling.png" << 2 << "it is a link to nothing";
        QTest::newRow("directory") << "folder.png" << 2 << "it is a directory";
        QTest::newRow("missing directory") << "no/such/clock.png" << 1 << "No such file or directory";
        QTest::newRow("link to a regular file") << "file-link.png" << 0 << "";
        QTest::newRow("new name") << "new.png" << 0 << "";
    }

    void specialTargets()
    {
        QFETCH(QString, target);
        QFETCH(int, exitCode);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QString d = dir.path() + QLatin1Char('/');
        QVERIFY(::mkfifo(QFile::encodeName(d + "fifo.png").constData(), 0600) == 0);
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), d + "null-link.png"));
        QVERIFY(QFile::link(d + "fifo.png", d + "fifo-link.png"));
        QVERIFY(QFile::link(d + "nothing-here.png", d + "dangling.png"));
        QVERIFY(QDir(d).mkdir(QStringLiteral("folder.png")));
        QVERIFY(writeFile(d + "file.png", Precious));
        QVERIFY(QFile::link(d + "file.png", d + "file-link.png"));
        const QStringList before = entries(d);

        const QString path = target.startsWith(QLatin1Char('/')) ? target : d + target;
        const Run r = runLimited({"--height", "64", "-o", path}, 0);
        QCOMPARE(r.exitCode, exitCode);
        if (exitCode != 0) {
            QCOMPARE(r.err, QStringLiteral("parvolen-render: cannot write %1: %2\n").arg(quoted(path), why));
            QCOMPARE(entries(d), before);
            QCOMPARE(readFile(d + "file.png"), Precious);
        } else {
            QVERIFY(readFile(path).startsWith("\x89PNG"));
        }
        // The special ones are what they were.
        QCOMPARE(QFileInfo(QStringLiteral("/dev/null")).isFile(), false);
        QVERIFY(QFileInfo(d + "fifo.png").exists() && !QFileInfo(d + "fifo.png").isFile());
        QCOMPARE(QFileInfo(d + "file-link.png").symLinkTarget(), d + "file.png");
        QVERIFY(QFileInfo(d + "dangling.png").isSymLink());
        QVERIFY(!QFileInfo::exists(d + "nothing-here.png"));
    }

    // In a folder everyone writes in and only owners delete from (/tmp),
    // a link planted by a third person is not followed, as the kernel's
    // protected_symlinks rule has it even where the switch is off; a link
    // of the user's or of the folder's owner is, and so is any link in a
    // folder without the sticky bit.
    void linksInSharedFolders_data()
    {
        QTest::addColumn<QString>("linkOwner"); // other, user or folder (the folder's owner, another user)
        QTest::addColumn<bool>("sticky");
        QTest::addColumn<bool>("refused");
        QTest::newRow("another's link in a sticky folder") << "other" << true << true;
        QTest::newRow("the user's link in a sticky folder") << "user" << true << false;
        QTest::newRow("the folder owner's link") << "folder" << true << false;
        QTest::newRow("another's link, no sticky bit") << "other" << false << false;
    }

    void linksInSharedFolders()
    {
        QFETCH(QString, linkOwner);
        QFETCH(bool, sticky);
        QFETCH(bool, refused);
        constexpr uid_t Other = 65534;
        QTemporaryDir dir;
        const QString shared = dir.filePath(QStringLiteral("shared"));
        const QString secret = dir.filePath(QStringLiteral("secret.png"));
        QVERIFY(QDir().mkdir(shared));
        QVERIFY(::chmod(QFile::encodeName(shared).constData(), sticky ? 01777 : 0777) == 0);
        QVERIFY(writeFile(secret, Precious));
        const QString link = shared + QStringLiteral("/clock.png");
        QVERIFY(QFile::link(secret, link));
        const uid_t owner = linkOwner == QLatin1String("user") ? ::geteuid() : Other;
        if (::lchown(QFile::encodeName(link).constData(), owner, gid_t(-1)) != 0)
            QSKIP("giving a link to another user needs root");
        if (linkOwner == QLatin1String("folder"))
            QVERIFY(::chown(QFile::encodeName(shared).constData(), Other, gid_t(-1)) == 0);

        const Run r = runLimited({"--height", "64", "-o", link}, 0);
        if (refused) {
            QCOMPARE(r.exitCode, 2);
            QCOMPARE(r.err,
                     QStringLiteral("parvolen-render: cannot write %1: it is a link of another user's in a "
                                    "shared folder\n")
                         .arg(quoted(link)));
            QCOMPARE(readFile(secret), Precious);
        } else {
            QCOMPARE(r.exitCode, 0);
            QVERIFY(readFile(secret).startsWith("\x89PNG"));
        }
        QCOMPARE(QFileInfo(link).symLinkTarget(), secret);
    }

    // Names and texts from outside stay one line, with no escape sequence.
    void echoedNamesAreQuoted_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("shown");
        QTest::newRow("worksheet") << QStringList{"--sheet", "-o", "no\n\x1b[31m/x.pdf"} << "no\\n\\x1b[31m/x.pdf";
        QTest::newRow("picture") << QStringList{"-o", "no\n\x1b[31m/x.png"} << "no\\n\\x1b[31m/x.png";
        QTest::newRow("time with a newline") << QStringList{"--time", "1:00\n"} << "'1:00\\n'";
        QTest::newRow("sheet times with a newline")
            << QStringList{"--sheet", "--times", "1:00\n2:00x", "-o", "x.pdf"} << "'2:00x'";
    }

    void echoedNamesAreQuoted()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(qEnvironmentVariable("PARVOLEN_RENDER"), args);
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY(p.exitCode() != 0);
        QCOMPARE(err.count(QLatin1Char('\n')), 1);
        QVERIFY2(err.endsWith(QLatin1Char('\n')), qPrintable(err));
        QVERIFY2(!err.contains(QChar(0x1b)), qPrintable(err));
        QVERIFY2(err.contains(shown), qPrintable(err));
        QCOMPARE(entries(dir.path()), QStringList());
    }

    void windowArgumentIsQuoted()
    {
        const QString program = qEnvironmentVariable("PARVOLEN_PROGRAM");
        QVERIFY(!program.isEmpty());
        QProcess p;
        p.start(program, {QStringLiteral("--bo\ngus\x1b")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(err.startsWith(QStringLiteral("parvolen: unknown argument '--bo\\ngus\\x1b'\n")), qPrintable(err));
        QVERIFY(!err.contains(QChar(0x1b)));
    }

    // The window's save: a full disk and a pipe leave the target alone and
    // say so in a message box.
    void windowSaveKeepsTheFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fifo");
        QTest::newRow("png, full disk") << "clock.png" << false;
        QTest::newRow("svg, full disk") << "clock.svg" << false;
        QTest::newRow("pdf, full disk") << "clock.pdf" << false;
        QTest::newRow("fifo") << "clock.png" << true;
    }

    void windowSaveKeepsTheFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, fifo);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (fifo)
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        else
            QVERIFY(writeFile(path, Precious));
        FormParvolen form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.setSaveDialogRunner([&](QFileDialog &) { return path; });
        if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
        {
            const FileSizeLimit full(2048);
            form.findChild<QAction *>(QStringLiteral("ActionSavePicture"))->trigger();
        }
        auto *box = form.findChild<QMessageBox *>(QStringLiteral("FailureMessage"));
        QVERIFY(box);
        QVERIFY2(box->text().contains(name), qPrintable(box->text()));
        box->close();
        if (fifo)
            QVERIFY(!QFileInfo(path).isFile() && QFileInfo::exists(path));
        else
            QCOMPARE(readFile(path), Precious);
        QCOMPARE(entries(dir.path()), QStringList{name});
    }

    // ".pdf" added after the file dialog's own check asks again before an
    // existing file is replaced.
    void worksheetSuffixAsksBeforeReplacing_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("kept") << false;
        QTest::newRow("replaced") << true;
    }

    void worksheetSuffixAsksBeforeReplacing()
    {
        QFETCH(bool, replace);
        QTemporaryDir dir;
        const QString chosen = dir.filePath(QStringLiteral("sheet"));
        const QString pdf = chosen + QStringLiteral(".pdf");
        QVERIFY(writeFile(pdf, Precious));
        TWClock clock;
        WorksheetDialog dialog(clock);
        dialog.setFileNameAsker([&](QWidget *, const QString &) { return chosen; });
        QString asked;
        dialog.setOverwriteAsker([&](QWidget *, const QString &fileName) {
            asked = fileName;
            return replace;
        });
        dialog.saveAs();
        QCOMPARE(asked, pdf);
        QCOMPARE(readFile(pdf) == Precious, !replace);
        QCOMPARE(entries(dir.path()), QStringList{"sheet.pdf"});
    }
};

PARVOLEN_TEST_MAIN(TestNothingLost)
#include "tst_nothinglost.moc"
