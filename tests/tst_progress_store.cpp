// SPDX-License-Identifier: GPL-3.0-or-later
// The progress database on a real SQLite file, or (built as
// tst_progress_server, run by pg_cluster.sh) on a real PostgreSQL server:
// the schema made and upgraded, files it must not touch kept byte for byte,
// learners with any names, every answer kept once, two writers at once, a
// server that goes away and comes back, and the CSV read back.
#include "aim.h"
#include "exportcsv.h"
#include "history.h"
#include "recorder.h"
#include "store.h"
#include "testcore.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QThread>
#include <QTimeZone>

#include <set>

#include <cstring>

#include <sys/stat.h>

using namespace pv;
using namespace pv::progress;

namespace {

#ifdef PARVOLEN_SERVER_SUITE
// Tests branch on this with a plain if, so both sides are compiled in either build and only one of
// them runs.
constexpr bool OnServer = true;
#else
constexpr bool OnServer = false;
#endif

// The time, the question and the right or wrong reading all follow from n, so a test can work out
// an expected value by calling this again with the same n. The uid is the exception: it is new on
// each call, so a test that wants to send the same answer twice must keep the Answer and pass
// that.
Answer someAnswer(qint64 learner, int n, bool right = true, const QString &mistake = {})
{
    Answer a;
    a.uid = newAnswerUid();
    a.learner = learner;
    a.at = QDateTime(QDate(2026, 12, 1), QTime(9, 0), QTimeZone::utc()).addSecs(n);
    a.unit = QStringLiteral("five");
    a.kind = QStringLiteral("read");
    // The minutes go round in steps of five and are padded to two digits: n = 1 and n = 13 both
    // give 5 * 1 = 5, so "3:05".
    a.asked = QStringLiteral("3:%1").arg(5 * (n % 12), 2, 10, QLatin1Char('0'));
    // Each question asked here is in hour 3, so "4:55" can never be the right reading by accident.
    a.given = right ? a.asked : QStringLiteral("4:55");
    a.right = right;
    a.mistake = mistake;
    a.aids = 5;
    a.seconds = 2.5;
    return a;
}

// Reads the whole file and hashes it, so that two digests taken around an action show whether a
// single byte changed.
QByteArray digest(const QString &path)
{
    return QCryptographicHash::hash(test::readFile(path), QCryptographicHash::Sha256);
}

// Runs one statement on a connection of its own (the test's, not the store's).
bool rawExec(const Location &where, const QStringList &statements)
{
    // Statements run in order and stop counting after the first failure: the rest are skipped and
    // the result is false. No transaction is opened, so what ran before the failure stays in the
    // database.
    bool ok = true;
    {
        // The connection has a name of its own, which keeps it apart from other connections in
        // this process. It lives in an inner block because the QSqlDatabase and QSqlQuery objects
        // must be gone before removeDatabase, or Qt warns that the connection is still in use.
        QSqlDatabase d = QSqlDatabase::addDatabase(
            QLatin1String(where.kind == Location::Kind::Sqlite ? "QSQLITE" : "QPSQL"), QStringLiteral("raw"));
        if (where.kind == Location::Kind::Sqlite) {
            d.setDatabaseName(where.file);
        } else {
            d.setHostName(where.host);
            d.setPort(where.port);
            d.setDatabaseName(where.database);
            d.setUserName(where.user);
        }
        ok = d.open();
        QSqlQuery q(d);
        // PostgreSQL sends a notice for each table that DROP TABLE IF EXISTS does not find.
        // Raising the level to warning keeps those out of the test output.
        if (ok && where.kind == Location::Kind::Postgres)
            q.exec(QStringLiteral("SET client_min_messages = warning"));
        for (const QString &s : statements) {
            if (ok && !q.exec(s)) {
                // The statement and the driver's error are printed here because callers only get a
                // bool.
                qInfo("%s: %s", qPrintable(s), qPrintable(q.lastError().text()));
                ok = false;
            }
        }
        // Lets go of the last statement's result before the connection closes under it.
        q.finish();
        d.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return ok;
}

} // namespace

class TestProgressStore : public test::Suite
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The database the current test works on. For files init() points it at a new path before each
    // test; on a server initTestCase() sets it once and init() empties the tables instead.
    Location m_where;
    // Only ever counted up, so no two tests or data rows share a file name inside the one
    // temporary folder.
    int m_case = 0;

    // Only names a path; neither the file nor its folder is made. The kind is left at its default,
    // which rawExec() has to see as Sqlite for these files to open.
    Location sqliteAt(const QString &name) const
    {
        Location l;
        l.file = m_dir.filePath(name);
        return l;
    }

private Q_SLOTS:
    // Settles which server to use. A skip here makes Qt Test skip the whole suite, so without an
    // address none of the tests below run against an unset location.
    void initTestCase()
    {
        if (OnServer) {
            const QByteArray address = qgetenv("PARVOLEN_TEST_PG");
            if (address.isEmpty())
                QSKIP("no server: run through tests/pg_cluster.sh");
            // parseLocation() gives an empty optional for an address it refuses, with the reason
            // in error, so the result is tested before it is dereferenced.
            QString error;
            const auto where = parseLocation(QString::fromUtf8(address), &error);
            QVERIFY2(where, qPrintable(error));
            m_where = *where;
        }
    }

    // Qt Test calls this before each test function and again before each data row, so a row never
    // sees what the row before it stored.
    void init()
    {
        Suite::init();
        if (OnServer) {
            // All tests share the one server database, so the tables themselves go. IF EXISTS
            // covers the first test, when there may be none, and CASCADE lets tables go that
            // others refer to by foreign key.
            QVERIFY(rawExec(m_where,
                            {QStringLiteral("DROP TABLE IF EXISTS answers, unit_state, outbox, "
                                            "learner_cache, learners, parvolen_schema CASCADE")}));
        } else {
            // The caseN folder does not exist yet. Tests that open a Store first leave making it
            // to the store, while tests that prepare a file by hand must call mkpath() themselves.
            m_where = sqliteAt(QStringLiteral("case%1/progress.sqlite").arg(++m_case));
        }
    }

    // Qt SQL comes with the store module. A program without the module
    // beside it opens no store, says why, and makes no file; the same
    // program where the module is opens it. Both children run in this
    // suite's private folders and open only the file named here.
    void closedWithoutItsModule()
    {
        if (OnServer)
            QSKIP("the same on a server: nothing is opened");
        QTemporaryDir dir;
        // An empty path means the copy could not be made, and the checks below would then say
        // nothing about the missing module.
        const QString copy = pv::test::copyWithoutModules(dir, QCoreApplication::applicationFilePath());
        QVERIFY(!copy.isEmpty());
        const QString file = dir.filePath(QStringLiteral("progress.sqlite"));
        // Runs this same test program as a child in its --open mode, where opener() prints one
        // line. A child that hangs for 30 seconds, crashes or exits non-zero gives text beginning
        // with "failed: ", which matches neither expected output.
        const auto opened = [&](const QString &program) {
            QProcess child;
            child.start(program, {QStringLiteral("--open"), file});
            return child.waitForFinished(30000) && child.exitCode() == 0
                ? QString::fromUtf8(child.readAllStandardOutput())
                : QStringLiteral("failed: ") + QString::fromUtf8(child.readAllStandardError());
        };
        // Only the start of the message is compared, up to the bracket, since the loader's own
        // reason follows and differs between systems.
        const QString closed = opened(copy);
        QVERIFY2(closed.startsWith(QStringLiteral("closed: The progress database cannot be used: its module could "
                                                  "not be loaded (")),
                 qPrintable(closed));
        // This has to be checked before the second child runs, because that one creates the file
        // at the same path.
        QVERIFY(!QFile::exists(file));
        QCOMPARE(opened(QCoreApplication::applicationFilePath()), QStringLiteral("ready\n"));
        QVERIFY(QFile::exists(file));
    }

    // Starts from nothing: no folder and no file, or a server without the tables. The store has to
    // make them, and a second store then has to find them as they are.
    void newDatabase()
    {
        Store store(m_where);
        QVERIFY2(store.ready(), qPrintable(store.message()));
        // Version 0 stands for a database that had no schema when it was opened. It tells what was
        // found, not what the store made of it.
        QCOMPARE(store.foundVersion(), 0);
        QVERIFY(store.message().isEmpty());
        if (!OnServer) {
            // Only its owner reads it, in a folder only its owner opens.
            struct stat st;
            QCOMPARE(::stat(QFile::encodeName(m_where.file).constData(), &st), 0);
            // The mask keeps the nine permission bits and drops the file type bits that st_mode
            // also holds.
            QCOMPARE(st.st_mode & 0777, 0600u);
            QCOMPARE(::stat(QFile::encodeName(QFileInfo(m_where.file).absolutePath()).constData(), &st), 0);
            QCOMPARE(st.st_mode & 0777, 0700u);
        }
        // Opened again, it is found at this version and nothing is redone.
        const auto id = store.addLearner({0, QStringLiteral("はなこ"), {}, 0});
        QVERIFY(id);
        // The first store is still open here, so this also shows that two stores can have the same
        // database open at once.
        Store again(m_where);
        QVERIFY(again.ready());
        // The first store found 0 and this one finds the current version, which shows that the
        // schema was written and its version recorded with it.
        QCOMPARE(again.foundVersion(), Store::SchemaVersion);
        QCOMPARE(again.learners().size(), std::size_t(1));
    }

    // A database of the first version, with a learner and an answer,
    // brought up to this version with both kept.
    void oldVersionUpgraded()
    {
        // The two databases spell a self-numbering key differently. Either way the first learner
        // inserted into a new table gets id 1, which the answer inserted below relies on for its
        // learner_id.
        const QString id = QLatin1String(OnServer ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY");
        if (!OnServer)
            QVERIFY(QDir().mkpath(QFileInfo(m_where.file).absolutePath()));
        // The old tables are written out in SQL rather than made through Store, which only makes
        // the current schema. They have no uid column and no table for a learner's aids, so the
        // upgrade has to supply both.
        QVERIFY(rawExec(
            m_where,
            {QStringLiteral("CREATE TABLE parvolen_schema (version INTEGER NOT NULL)"),
             QStringLiteral("INSERT INTO parvolen_schema VALUES (1)"),
             QStringLiteral("CREATE TABLE learners (id %1, name TEXT NOT NULL, class_name TEXT NOT NULL DEFAULT '',"
                            " seat INTEGER NOT NULL DEFAULT 0, removed INTEGER NOT NULL DEFAULT 0)")
                 .arg(id),
             QStringLiteral("CREATE TABLE answers (id %1, learner_id BIGINT NOT NULL REFERENCES learners(id),"
                            " answered_at TEXT NOT NULL, unit TEXT NOT NULL, kind TEXT NOT NULL, asked TEXT NOT NULL,"
                            " given TEXT NOT NULL, correct INTEGER NOT NULL, mistake TEXT NOT NULL DEFAULT '',"
                            " aids INTEGER NOT NULL DEFAULT 0, seconds DOUBLE PRECISION NOT NULL DEFAULT 0)")
                 .arg(id),
             QStringLiteral("CREATE INDEX answers_by_learner ON answers (learner_id, answered_at)"),
             QStringLiteral("INSERT INTO learners (name, class_name, seat) VALUES ('たろう', '1-2', 7)"),
             QStringLiteral("INSERT INTO answers (learner_id, answered_at, unit, kind, asked, given, correct,"
                            " mistake, aids, seconds) VALUES (1, '2026-11-30T08:00:00.000Z', 'half', 'read',"
                            " '3:30', '4:30', 0, 'next-hour', 1, 4.5)")}));
        Store store(m_where);
        QVERIFY2(store.ready(), qPrintable(store.message()));
        // The version found is the one from before the upgrade, so it stays 1 even though the
        // store is now ready and working on the new schema.
        QCOMPARE(store.foundVersion(), 1);
        const auto learners = store.learners();
        QCOMPARE(learners.size(), std::size_t(1));
        QCOMPARE(learners[0].name, QStringLiteral("たろう"));
        QCOMPARE(learners[0].seat, 7);
        const auto answers = store.answers(learners[0].id);
        QCOMPARE(answers.size(), std::size_t(1));
        QCOMPARE(answers[0].mistake, QStringLiteral("next-hour"));
        // The old row holds its time as text ending in Z, so it must come back as 08:00 UTC and
        // not as 08:00 local time.
        QCOMPARE(answers[0].at, QDateTime(QDate(2026, 11, 30), QTime(8, 0), QTimeZone::utc()));
        // The old row had no uid at all, so the upgrade must have given it one.
        QVERIFY(!answers[0].uid.isEmpty());
        // What the new version added works.
        QVERIFY(store.setUnitAids(learners[0].id, QStringLiteral("half"), 9));
        QCOMPARE(store.unitAids(learners[0].id, QStringLiteral("half")), std::optional<quint32>(9));
        QVERIFY(store.addAnswer(someAnswer(learners[0].id, 1)));
        QCOMPARE(store.answers(learners[0].id).size(), std::size_t(2));
    }

    // Makes a proper database, raises only its version number, and checks that a store refuses it
    // for both reading and writing. For a file it also checks that the refusal leaves the bytes
    // alone and that startFresh() moves the old file aside instead of deleting it.
    void newerVersionRefused()
    {
        {
            // The inner block closes this store before the version is changed from outside, so the
            // digest is taken of a file nobody is using.
            Store store(m_where);
            QVERIFY(store.ready());
            QVERIFY(store.addLearner({0, QStringLiteral("じろう"), {}, 0}));
        }
        // One above the current version is the smallest number this program cannot know.
        QVERIFY(rawExec(m_where,
                        {QStringLiteral("UPDATE parvolen_schema SET version = %1").arg(Store::SchemaVersion + 1)}));
        const QByteArray before = OnServer ? QByteArray() : digest(m_where.file);
        {
            Store store(m_where);
            QCOMPARE(store.status(), Store::Status::Newer);
            QVERIFY(!store.message().isEmpty());
            // A refused store still answers its calls: reading gives an empty list and writing
            // reports failure, so callers need no special path.
            QVERIFY(store.learners().empty());
            QVERIFY(!store.addAnswer(someAnswer(1, 1)));
            QVERIFY(!store.addLearner({0, QStringLiteral("x"), {}, 0}));
        }
        if (OnServer)
            return;
        // Compared only after the refusing store is gone, so anything it might write while closing
        // would show up as well.
        QCOMPARE(digest(m_where.file), before);
        // A fresh file only when asked for, the old one kept beside it.
        Store store(m_where);
        QVERIFY(store.startFresh());
        QVERIFY(store.ready());
        QVERIFY(store.learners().empty());
        // The name set aside begins with the old file name and ".newer-". The rest is matched by a
        // wildcard, and the file is then known by its digest.
        const QStringList aside = QDir(QFileInfo(m_where.file).absolutePath())
                                      .entryList({QStringLiteral("progress.sqlite.newer-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(digest(QFileInfo(m_where.file).absolutePath() + QLatin1Char('/') + aside.first()), before);
    }

    void damagedFileKept_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << QByteArray("a list of names, not a database\n");
        // The length is passed because the text holds NUL bytes; without it the array would end
        // after the 15 visible characters. The 19 bytes are those 15, the three escaped ones and
        // the literal's own terminator, far fewer than the 100 bytes of a full SQLite header.
        QTest::newRow("truncated header") << QByteArray("SQLite format 3\0\x10\x00", 19);
        // The noise comes from a formula and not from a random source, so a failure can be
        // repeated with exactly the same bytes. For example, byte 1 is 7919 % 251 = 138.
        QByteArray garbage(8192, '\0');
        for (int i = 0; i < garbage.size(); ++i)
            garbage[i] = char((i * 7919) % 251);
        QTest::newRow("noise") << garbage;
        QTest::newRow("foreign database") << QByteArray(); // made below
        QTest::newRow("torn page") << QByteArray("torn"); // made below
    }

    // Puts a bad file in place, opens a store on it and expects Damaged, with the message naming
    // the file. Afterwards the file must have the same digest and be alone in its folder. Unlike
    // in the newer-version test, nothing is moved aside here.
    void damagedFileKept()
    {
        if (OnServer)
            QSKIP("files only");
        QFETCH(QByteArray, bytes);
        QVERIFY(QDir().mkpath(QFileInfo(m_where.file).absolutePath()));
        // The last two rows do not carry file contents but select one of the two branches that
        // build a file; the other rows are written out as they are.
        if (bytes.isEmpty()) {
            // This is a perfectly good SQLite file, only not one of ours: it has a table the store
            // does not know and no parvolen_schema. It must be left alone like the broken ones.
            QVERIFY(rawExec(m_where, {QStringLiteral("CREATE TABLE contacts (name TEXT)")}));
        } else if (bytes == "torn") {
            {
                // Lets the store make a real schema first, so that the only thing wrong with the
                // file later is the overwritten page.
                Store store(m_where);
                QVERIFY(store.ready());
            }
            // The 3000 learners make the file large enough to have a page in the middle that
            // belongs to their table and not to the header or the schema; the size check below
            // guards this.
            QVERIFY(rawExec(m_where,
                            {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                                            " WHERE i < 3000) INSERT INTO learners (name) SELECT"
                                            " 'learner ' || i FROM n")}));
            QFile f(m_where.file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.size() > 16 * 4096);
            // A page in the middle of the learners' table overwritten.
            QVERIFY(f.seek(f.size() / 4096 / 2 * 4096 + 16));
            QVERIFY(f.write(QByteArray(3000, '\xa5')) == 3000);
        } else {
            QVERIFY(test::writeFile(m_where.file, bytes));
        }
        // By now the QFile above has gone out of scope and written its bytes out, so the digest
        // covers the damage.
        const QByteArray before = digest(m_where.file);
        {
            Store store(m_where);
            QCOMPARE(store.status(), Store::Status::Damaged);
            QVERIFY(store.message().contains(m_where.file));
            QVERIFY(!store.addAnswer(someAnswer(1, 1)));
            QVERIFY(store.learners().empty());
        }
        QCOMPARE(digest(m_where.file), before);
        const QStringList left = QDir(QFileInfo(m_where.file).absolutePath()).entryList(QDir::Files);
        // Besides the file itself there must be no journal, no copy set aside and no new database.
        QCOMPARE(left, QStringList{QStringLiteral("progress.sqlite")});
    }

    void learnersWithAnyName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("kana") << QStringLiteral("やまだ はなこ") << true;
        QTest::newRow("sql") << QStringLiteral("Robert'); DROP TABLE learners;--") << true;
        QTest::newRow("quotes and commas") << QStringLiteral("\"a\", 'b'") << true;
        QTest::newRow("markup") << QStringLiteral("<b>x</b> &amp;") << true;
        // Replacing one character by one keeps the length at 40, the longest name allowed.
        QTest::newRow("emoji 40") << QString(40, QChar(0x3042)).replace(0, 1, QStringLiteral("x")) << true;
        // Each of these 40 characters takes two UTF-16 units, so the QString has size 80. The row
        // passes only if the limit counts characters and not QString::size().
        QTest::newRow("surrogates 40") << QString::fromUcs4(std::u32string(40, U'\U0001F600').c_str()) << true;
        // One more than the limit, so together with the rows above it pins the limit at exactly
        // 40.
        QTest::newRow("41") << QString(41, QLatin1Char('a')) << false;
        QTest::newRow("blank") << QStringLiteral("   ") << false;
        QTest::newRow("newline") << QStringLiteral("a\nb") << false;
        QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << false;
        // Half of a surrogate pair is not a character and has no valid UTF-8 form, so it could not
        // be stored and read back unchanged.
        QTest::newRow("lone surrogate") << QString(QChar(0xd800)) << false;
    }

    // Follows one learner from being added to being removed for good. Names that are not allowed
    // stop after the first checks, which show that no id was given and no row was left behind.
    void learnersWithAnyName()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        Store store(m_where);
        QVERIFY(store.ready());
        const auto id = store.addLearner({0, name, QStringLiteral("2-1"), 3});
        QCOMPARE(id.has_value(), valid);
        QCOMPARE(store.learners().size(), std::size_t(valid ? 1 : 0));
        if (!valid)
            return;
        QCOMPARE(store.learners()[0].name, name);
        // Finds the learner by exact name, so quotes and SQL in the name must be taken as plain
        // text in a search too, not only when inserting.
        QCOMPARE(store.learnerNamed(name)->id, *id);
        // Renamed, removed, brought back, removed for good with its answers.
        QVERIFY(store.addAnswer(someAnswer(*id, 1)));
        // Adding "!" makes a name one character longer, so the names that were already at 40 must
        // be refused. Using size() works for the surrogate row as well: 80 is not below 40, and
        // its 41 characters are too many.
        QVERIFY(store.updateLearner({*id, name + QStringLiteral("!"), {}, 0}) == (name.size() < 40));
        QVERIFY(store.setRemoved(*id, true));
        QVERIFY(store.learners().empty());
        QVERIFY(store.setRemoved(*id, false));
        QCOMPARE(store.learners().size(), std::size_t(1));
        // Removing only hides a learner, as the step back above shows. It has to be done again
        // here because purgeRemoved() deletes those that are marked at that moment.
        QVERIFY(store.setRemoved(*id, true));
        QVERIFY(store.purgeRemoved());
        // After the purge there is no row left to unmark, so bringing the learner back must report
        // failure.
        QVERIFY(!store.setRemoved(*id, false));
        QVERIFY(store.answers().empty());
        // The tables are all still there.
        QVERIFY(store.addLearner({0, QStringLiteral("next"), {}, 0}));
    }

    // Checks that the uid decides whether an answer is new, that each field comes back as it went
    // in, and that a limit on answers() picks the latest ones.
    void answersKeptOnce()
    {
        Store store(m_where);
        const auto id = store.addLearner({0, QStringLiteral("a"), {}, 0});
        QVERIFY(id);
        Answer a = someAnswer(*id, 1, false, QStringLiteral("next-hour"));
        QVERIFY(store.addAnswer(a));
        // The second call must succeed without adding a row. A caller that does not know whether
        // its first attempt arrived can then simply send it again and take success as done.
        QVERIFY(store.addAnswer(a));
        const auto kept = store.answers(*id);
        QCOMPARE(kept.size(), std::size_t(1));
        QCOMPARE(kept[0].uid, a.uid);
        QCOMPARE(kept[0].at, a.at);
        QCOMPARE(kept[0].asked, a.asked);
        QCOMPARE(kept[0].given, a.given);
        QCOMPARE(kept[0].right, false);
        QCOMPARE(kept[0].mistake, a.mistake);
        QCOMPARE(kept[0].aids, a.aids);
        QCOMPARE(kept[0].seconds, a.seconds);
        // An answer of a learner that is not there is refused whole.
        QVERIFY(!store.addAnswer(someAnswer(*id + 100, 2)));
        QCOMPARE(store.answers().size(), std::size_t(1));
        // Adds answers 2 to 59, which is 58 more and makes 59 in all, so the limit of 50 below
        // really has to leave some out.
        for (int i = 2; i < 60; ++i)
            QVERIFY(store.addAnswer(someAnswer(*id, i)));
        const auto last = store.answers(*id, 50);
        QCOMPARE(last.size(), std::size_t(50));
        // The limited list holds the latest answers but still runs from oldest to newest, so its
        // last entry is number 59, at 09:00:59.
        QCOMPARE(last.back().at, someAnswer(*id, 59).at);
    }

    // Two programs record into one database at the same moment: every
    // answer of each is kept, once.
    void twoWritersAtOnce()
    {
        qint64 learners[2];
        {
            // The store that makes the schema and the learners is closed before the threads start,
            // so they compete only over recording. Both learners have the same name, which is
            // allowed; the ids tell them apart.
            Store store(m_where);
            QVERIFY(store.ready());
            for (qint64 &l : learners)
                l = *store.addLearner({0, QStringLiteral("w"), {}, 0});
        }
        constexpr int PerWriter = 150;
        // Both threads add to this count, so it has to be atomic.
        std::atomic<int> kept{0};
        const auto write = [&](qint64 learner) {
            // Each thread opens a store of its own, because a Qt SQL connection may only be used
            // in the thread that created it.
            Store store(m_where);
            for (int i = 0; i < PerWriter; ++i)
                kept += store.addAnswer(someAnswer(learner, i)) ? 1 : 0;
        };
        std::unique_ptr<QThread> a(QThread::create(write, learners[0]));
        std::unique_ptr<QThread> b(QThread::create(write, learners[1]));
        a->start();
        b->start();
        // Both threads must have ended before the count is read and before their stores are known
        // to be closed.
        QVERIFY(a->wait());
        QVERIFY(b->wait());
        // All 300 calls must report success. A writer that finds the database busy therefore has
        // to wait its turn and not give up.
        QCOMPARE(kept.load(), 2 * PerWriter);
        Store store(m_where);
        QCOMPARE(store.answers(learners[0]).size(), std::size_t(PerWriter));
        QCOMPARE(store.answers(learners[1]).size(), std::size_t(PerWriter));
    }

    // The server goes away mid-round and comes back: the child's answers
    // wait on the machine and reach the server once.
    void serverAwayAndBack()
    {
        if (!OnServer)
            QSKIP("server only");
        // Names a program that is run below with "stop" or "start" to take the server down and
        // bring it up again.
        const QString control = QString::fromLocal8Bit(qgetenv("PARVOLEN_TEST_PG_CONTROL"));
        QVERIFY(!control.isEmpty());
        Recorder recorder(sqliteAt(QStringLiteral("local%1.sqlite").arg(++m_case)), m_where);
        // While the server can be reached, the recorder works on it directly and not on the local
        // file.
        QVERIFY2(recorder.store() == recorder.server(), qPrintable(recorder.message()));
        const auto id = recorder.server()->addLearner({0, QStringLiteral("ゆき"), {}, 0});
        QVERIFY(id);
        QCOMPARE(recorder.learners().size(), std::size_t(1));
        // Keeps each answer in the order sent, so the end of the test can compare uids one by one.
        std::vector<Answer> sent;
        for (int i = 0; i < 3; ++i) {
            sent.push_back(someAnswer(*id, i));
            QVERIFY(recorder.record(sent.back()));
        }
        // With the server up, answers go straight through and nothing is left in the local outbox.
        QCOMPARE(recorder.waiting(), 0);
        QCOMPARE(QProcess::execute(control, {QStringLiteral("stop")}), 0);
        for (int i = 3; i < 7; ++i) {
            sent.push_back(someAnswer(*id, i));
            // Recording must still report success with the server down, because the answer has
            // been kept in the local file.
            QVERIFY(recorder.record(sent.back()));
        }
        QCOMPARE(recorder.waiting(), 4);
        // The learners are still there to pick from, as last seen.
        QCOMPARE(recorder.learners().size(), std::size_t(1));
        // With the server still down, flush() delivers nothing and returns 0; the four answers
        // have to stay queued for the flush after the restart.
        QCOMPARE(recorder.flush(), 0);
        QCOMPARE(QProcess::execute(control, {QStringLiteral("start")}), 0);
        QCOMPARE(recorder.flush(), 4);
        QCOMPARE(recorder.waiting(), 0);
        QCOMPARE(recorder.flush(), 0);
        sent.push_back(someAnswer(*id, 7));
        QVERIFY(recorder.record(sent.back()));
        // One sent again (as after a break between the server taking it
        // and the outbox letting it go) is not doubled.
        QVERIFY(recorder.local().queue(sent[4]));
        // The count is of answers that left the outbox, not of rows added. The repeated one counts
        // as 1 although the server already holds it.
        QCOMPARE(recorder.flush(), 1);
        const auto kept = recorder.server()->answers(*id);
        // Three before the break, four during it and one after it make 8; the repeated one must
        // not make it 9.
        QCOMPARE(kept.size(), sent.size());
        for (std::size_t i = 0; i < sent.size(); ++i)
            QCOMPARE(kept[i].uid, sent[i].uid);
    }

    // A program killed at any moment loses at most the answer it was
    // recording: every answer it said was kept is there, the file whole.
    void killedMidWrite()
    {
        // Starts this program as a writer, kills it after a number of reported answers and
        // compares what it reported with what the file holds. Three rounds use the same file, so
        // each later writer starts on a database that a killed one left behind.
        if (OnServer)
            QSKIP("files only");
        qint64 id = 0;
        {
            Store store(m_where);
            id = *store.addLearner({0, QStringLiteral("k"), {}, 0});
        }
        // How many answers the file held after the round before, since the rounds add to the same
        // learner.
        qsizetype before = 0;
        for (int round = 0; round < 3; ++round) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--writer"), m_where.file, QString::number(id)});
            QVERIFY(child.waitForStarted());
            QStringList reported;
            // The rounds wait for at least 5, 12 and 19 reports, so the kill falls at different
            // points of the writer's work. The loop also ends if no output comes for 30 seconds.
            while (reported.size() < 5 + 7 * round && child.waitForReadyRead(30000)) {
                while (child.canReadLine())
                    reported << QString::fromLatin1(child.readLine()).trimmed();
            }
            // On Unix this is SIGKILL, which the child cannot catch, so it gets no chance to
            // finish a transaction or close the file.
            child.kill();
            QVERIFY(child.waitForFinished());
            // Picks up what the child printed between the last read and its end. Left out, those
            // answers would look as if they had been kept without being reported.
            reported << QString::fromLatin1(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            Store store(m_where);
            QVERIFY2(store.ready(), qPrintable(store.message()));
            QStringList kept;
            for (const Answer &a : store.answers(id))
                kept << a.uid;
            for (const QString &uid : reported)
                QVERIFY(kept.contains(uid.trimmed()));
            // At most the one being recorded at the kill is there unreported.
            QVERIFY(kept.size() >= before + reported.size());
            // The writer commits first and prints afterwards, so the kill can fall between the
            // two. With 6 reported in the first round, the file may hold 6 or 7.
            QVERIFY(kept.size() <= before + reported.size() + 1);
            before = kept.size();
        }
    }

    // Writes answers out with answersCsv() and reads them back with parseCsv(), using names and a
    // class that hold the characters CSV treats specially.
    void csvReadBack()
    {
        Store store(m_where);
        // A comma, quotation marks, a leading equals sign and spaces at both ends: each would be
        // lost or misread if the field were written without care.
        const QStringList names = {QStringLiteral("やまだ, はなこ"), QStringLiteral("\"ゆう\" た"),
                                   QStringLiteral("=1+2"), QStringLiteral(" space ")};
        std::vector<qint64> ids;
        for (const QString &n : names)
            ids.push_back(*store.addLearner({0, n, QStringLiteral("1,2"), 0}));
        // One answer per learner, right for even i and wrong for odd i, so row i + 1 of the CSV
        // belongs to names[i].
        for (std::size_t i = 0; i < ids.size(); ++i)
            QVERIFY(store.addAnswer(
                someAnswer(ids[i], int(i), i % 2 == 0, i % 2 ? QStringLiteral("next-hour") : QString())));
        const QByteArray csv = answersCsv(store.answers(), store.learners());
        // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding and show
        // the Japanese names correctly.
        QVERIFY(csv.startsWith("\xef\xbb\xbf"));
        const auto rows = parseCsv(QString::fromUtf8(csv));
        // One heading row and one row per answer, so 5 rows for the 4 names.
        QCOMPARE(rows.size(), names.size() + 1);
        QCOMPARE(rows[0].size(), 13);
        for (qsizetype i = 0; i < names.size(); ++i) {
            QCOMPARE(rows[std::size_t(i + 1)].size(), 13);
            // A spreadsheet would run a field that starts with "=" as a formula, so the export
            // puts an apostrophe in front and "=1+2" comes back as "'=1+2".
            const QString expected = names[i].startsWith(QLatin1Char('=')) ? QLatin1Char('\'') + names[i] : names[i];
            QCOMPARE(rows[std::size_t(i + 1)][0], expected);
            QCOMPARE(rows[std::size_t(i + 1)][1], QStringLiteral("1,2"));
            QCOMPARE(rows[std::size_t(i + 1)][8], i % 2 == 0 ? QStringLiteral("○") : QStringLiteral("×"));
        }
        // Row 0 is the heading, so row 2 is the answer with i = 1, the first wrong one.
        QCOMPARE(rows[2][9], QStringLiteral("next-hour"));
        // A name with a line break and quotes comes back whole (such a name
        // never comes from the learner page, but a spreadsheet may hold one).
        const QString awkward = QStringLiteral("a\r\n\"b\",c");
        // The line break inside the quoted field must not end the row: the result is one row of
        // two fields, not two rows.
        QCOMPARE(parseCsv(csvField(awkward) + QStringLiteral(",x\r\n")),
                 (std::vector<QStringList>{{awkward, QStringLiteral("x")}}));
    }
};

// ---- without a database

class TestProgressHistory : public test::Suite
{
    Q_OBJECT

private Q_SLOTS:
    void location_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // display(), or "!" when refused
        QTest::newRow("file") << QStringLiteral("/tmp/p.sqlite") << QStringLiteral("/tmp/p.sqlite");
        QTest::newRow("server") << QStringLiteral("postgresql://db.school.example/parvolen")
                                << QStringLiteral("postgresql://db.school.example:5432/parvolen");
        // The shown form always begins with postgresql, also for the short scheme, and leaves out
        // the user name and the options.
        QTest::newRow("user port tls") << QStringLiteral("postgres://teacher@10.0.0.5:6543/clock?sslmode=verify-full")
                                       << QStringLiteral("postgresql://10.0.0.5:6543/clock");
        // The host given as an option takes the place of the one before the slash. A socket folder
        // is shown in brackets so that its slashes do not run into the database name.
        QTest::newRow("socket") << QStringLiteral("postgresql://x/db?host=/run/postgresql")
                                << QStringLiteral("postgresql://[/run/postgresql]:5432/db");
        // An address with a password in it is refused altogether, not accepted with the password
        // dropped.
        QTest::newRow("password") << QStringLiteral("postgresql://u:secret@h/db") << QStringLiteral("!");
        QTest::newRow("no database") << QStringLiteral("postgresql://h/") << QStringLiteral("!");
        QTest::newRow("other option") << QStringLiteral("postgresql://h/db?options=-c%20x") << QStringLiteral("!");
        // %20 decodes to a space. PostgreSQL's connection options are separated by spaces, so
        // letting this value through would slip in a second setting behind sslmode.
        QTest::newRow("option injection")
            << QStringLiteral("postgresql://h/db?sslmode=require%20password=x") << QStringLiteral("!");
        QTest::newRow("other scheme") << QStringLiteral("mysql://h/db") << QStringLiteral("!");
        QTest::newRow("empty") << QString() << QStringLiteral("!");
    }

    void location()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QString error;
        const auto l = parseLocation(text, &error);
        if (expected == QLatin1String("!")) {
            QVERIFY(!l);
            QVERIFY(!error.isEmpty());
            // The reason for refusing an address may end up on a screen or in a log, so it must
            // not repeat the password.
            QVERIFY(!error.contains(QLatin1String("secret")));
        } else {
            QVERIFY2(l, qPrintable(error));
            QCOMPARE(l->display(), expected);
        }
    }

    // A history, one letter per answer (r right, n next-hour mistake, s
    // swapped hands, f off by five) at a time ("3:50"), to the kinds open.
    void openKinds_data()
    {
        QTest::addColumn<QString>("history");
        QTest::addColumn<QString>("open");
        QTest::newRow("none") << QString() << QString();
        QTest::newRow("one mistake") << QStringLiteral("n@3:50") << QStringLiteral("next-hour");
        QTest::newRow("one right after") << QStringLiteral("n@3:50 r@3:45") << QStringLiteral("next-hour");
        // Two right answers on times where the mistake could have been made close a kind. One is
        // not enough, as the row above shows.
        QTest::newRow("two right after") << QStringLiteral("n@3:50 r@3:45 r@7:55") << QString();
        // Three right answers, yet the kind stays open: soon after the hour the hand stands close
        // to its own numeral, so these readings do not show that the mistake has been overcome.
        QTest::newRow("rights that cannot make it")
            << QStringLiteral("n@3:50 r@3:10 r@7:00 r@4:20") << QStringLiteral("next-hour");
        // The second mistake starts the count again. The right answers before and after it would
        // make two together, but only the later one counts.
        QTest::newRow("again resets") << QStringLiteral("n@3:50 r@3:45 n@8:40 r@9:35") << QStringLiteral("next-hour");
        QTest::newRow("latest first") << QStringLiteral("s@3:40 n@3:50 f@2:25")
                                      << QStringLiteral("off-by-five next-hour swapped-hands");
        // The same two right answers close one kind and not the other: 1:10 and 1:20 can be read
        // with swapped hands but do not invite the next hour.
        QTest::newRow("one closes") << QStringLiteral("s@3:40 n@3:50 r@1:10 r@1:20") << QStringLiteral("next-hour");
    }

    void openKinds()
    {
        QFETCH(QString, history);
        QFETCH(QString, open);
        std::vector<Answer> answers;
        // Items go from oldest to newest. In "n@3:50" the first character gives the outcome and
        // everything from position 2 on is the time asked.
        for (const QString &item : history.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            Answer a;
            a.asked = item.mid(2);
            a.right = item[0] == QLatin1Char('r');
            a.mistake = item[0] == QLatin1Char('n') ? QStringLiteral("next-hour")
                : item[0] == QLatin1Char('s')       ? QStringLiteral("swapped-hands")
                : item[0] == QLatin1Char('f')       ? QStringLiteral("off-by-five")
                                                    : QString();
            answers.push_back(a);
        }
        QStringList kinds;
        for (practice::Mistake m : openMistakes(answers))
            kinds << practice::mistakeId(m);
        // Joined into one string, so the order of the kinds is checked along with which ones are
        // open.
        QCOMPARE(kinds.join(QLatin1Char(' ')), open);
    }

    // A round aimed at a learner's open mistakes: every other question
    // from the second asks a time that can make them, in turn.
    void aimedRound_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QStringList>("focus");
        QTest::addColumn<QString>("aimed"); // per question: the kind it invites of those aimed at, "-" when not aimed
        QTest::newRow("next hour, five") << int(practice::Unit::Five) << QStringList{QStringLiteral("next-hour")}
                                         << QStringLiteral("- next-hour - next-hour - - - - - -");
        // The kinds take turns at the odd places, two places each: questions 1 and 5 go to the
        // first kind, 3 and 7 to the second, counting from 0.
        QTest::newRow("two kinds, minute")
            << int(practice::Unit::Minute) << QStringList{QStringLiteral("off-by-few"), QStringLiteral("next-hour")}
            << QStringLiteral("- off-by-few - next-hour - off-by-few - next-hour - -");
        // A time on the full hour cannot invite the next-hour mistake, so the round stays as it
        // would be without a focus.
        QTest::newRow("none on the hour") << int(practice::Unit::Hour) << QStringList{QStringLiteral("next-hour")}
                                          << QStringLiteral("- - - - - - - - - -");
    }

    // Builds the same round with and without a focus and compares them question by question, to
    // see which ones were replaced. Several seeds are tried, since a single round might match by
    // luck.
    void aimedRound()
    {
        QFETCH(int, unit);
        QFETCH(QStringList, focus);
        QFETCH(QString, aimed);
        for (quint32 seed : {1u, 7u, 99u}) {
            practice::RoundOptions options;
            options.unit = practice::Unit(unit);
            options.seed = seed;
            for (const QString &id : focus)
                options.focus.push_back(*practice::mistakeFromId(id));
            const practice::PracticeRound round(options);
            // Same unit and same seed, so any difference in a question's time comes from the focus
            // alone.
            practice::RoundOptions plain = options;
            plain.focus.clear();
            const practice::PracticeRound unaimed(plain);
            QStringList got;
            std::set<int> times;
            for (int i = 0; i < round.size(); ++i) {
                const practice::Question &q = round.questions()[std::size_t(i)];
                times.insert(q.time.secondsOfTurn());
                // A replaced time needs its text made anew, or the question would ask about the
                // time that was there before.
                QVERIFY(q.text == practice::questionText(options.unit, q.kind, q.time));
                if (q.time == unaimed.questions()[std::size_t(i)].time) {
                    // With one kind aimed at, only i = 1 and i = 3 qualify: both are odd, and i /
                    // 2 is 0 and 1, below 1 * 2. At i = 5 the half is 2 and the place is no longer
                    // aimed.
                    const bool place = i % 2 == 1 && i / 2 < int(options.focus.size()) * 2;
                    got << (place && practice::invites(options.focus[std::size_t(i / 2) % options.focus.size()], q.time)
                                ? QStringLiteral("?")
                                : QStringLiteral("-"));
                    continue;
                }
                const auto kind = options.focus[std::size_t(i / 2) % options.focus.size()];
                QVERIFY(practice::invites(kind, q.time));
                got << practice::mistakeId(kind);
            }
            // A question that already invited its kind is left as it was.
            const QStringList want = aimed.split(QLatin1Char(' '));
            // "?" marks an aimed place whose time was unchanged but already invited its kind. It
            // counts as a match where a kind is wanted, while all else must be equal.
            for (qsizetype i = 0; i < want.size(); ++i)
                QVERIFY2(got[i] == want[i] || (got[i] == QLatin1String("?") && want[i] != QLatin1String("-")),
                         qPrintable(got.join(QLatin1Char(' '))));
            // Replacing questions must not bring in a time that the round already asks.
            QCOMPARE(int(times.size()), round.size());
        }
    }

    // A mistake brings its kind back two questions later.
    void mistakeComesBack()
    {
        practice::RoundOptions options;
        options.unit = practice::Unit::Five;
        options.seed = 3;
        options.bringBack = true;
        practice::PracticeRound round(options);
        while (!round.finished()) {
            const practice::Question q = round.question();
            // Read every time with the next hour when it can be, else right.
            const bool trap = practice::invites(practice::Mistake::NextHour, q.time);
            // Taken before answering, because answer() moves the round on and the check below
            // needs the place just answered.
            const int at = round.index();
            // A trap is answered with the hour one too high, so 3:50 is answered as 4:50; other
            // questions are answered correctly, which leaves one kind of mistake in the summary.
            round.answer(trap ? DialTime{q.time.hour + 1, q.time.minute, 0} : q.time);
            // The last two questions have no place two further on, so nothing is expected of them.
            if (trap && at + 2 < round.size())
                QVERIFY(practice::invites(practice::Mistake::NextHour, round.questions()[std::size_t(at + 2)].time));
        }
        QVERIFY(round.summary().mistakes.size() == 1);
        // Each mistake makes the question two later another trap, which is answered wrongly again.
        // The mistakes therefore carry on at every second place to the end of the round.
        QVERIFY(round.summary().mistakes[0].count >= 5);
    }

    // A worksheet for a learner's mistakes: times that invite them, shared
    // by how often each was made.
    void sheetForMistakes_data()
    {
        QTest::addColumn<QString>("history"); // unit, then kind ids with counts
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected"); // per kind: how many faces
        QTest::newRow("next hour only") << QStringLiteral("five next-hour:3") << 6 << QStringLiteral("next-hour:6");
        // Six mistakes and six faces, so the faces are split just as the mistakes were, 4 to 2.
        QTest::newRow("two kinds") << QStringLiteral("five next-hour:4 swapped-hands:2") << 6
                                   << QStringLiteral("next-hour:4 swapped-hands:2");
        // A strict share would give the rare kind 12 / 21, less than one face. It still gets one,
        // and the common kind takes the other 11.
        QTest::newRow("rare kind kept") << QStringLiteral("minute off-by-few:20 next-hour:1") << 12
                                        << QStringLiteral("off-by-few:11 next-hour:1");
        // Full hours cannot invite this mistake, so there is no time to offer and the sheet is
        // empty, not filled with unrelated times.
        QTest::newRow("nothing to aim at") << QStringLiteral("hour next-hour:5") << 6 << QString();
        QTest::newRow("no mistakes") << QStringLiteral("five") << 6 << QString();
    }

    void sheetForMistakes()
    {
        QFETCH(QString, history);
        QFETCH(int, count);
        QFETCH(QString, expected);
        QStringList parts = history.split(QLatin1Char(' '));
        const QString unit = parts.takeFirst();
        std::vector<Answer> answers;
        for (const QString &p : parts) {
            // "next-hour:3" becomes three answers with that mistake. Only the unit and the mistake
            // are filled in.
            for (int i = 0; i < p.section(QLatin1Char(':'), 1).toInt(); ++i) {
                Answer a;
                a.unit = unit;
                a.mistake = p.section(QLatin1Char(':'), 0, 0);
                answers.push_back(a);
            }
        }
        const auto times = aimedSheetTimes(answers, count);
        if (expected.isEmpty()) {
            QVERIFY(times.empty());
            return;
        }
        QCOMPARE(int(times.size()), count);
        std::set<int> distinct;
        for (const DialTime &t : times) {
            distinct.insert(t.secondsOfTurn());
            // Bringing the time to the unit's precision must change nothing, so a sheet for fives
            // never shows a time such as 3:52.
            QCOMPARE(practice::atUnitPrecision(*practice::unitFromId(unit), t), t);
        }
        QCOMPARE(int(distinct.size()), count);
        // In order: each kind's faces invite it.
        int at = 0;
        // The position runs on from kind to kind: for 4 and 2 faces, 0 to 3 must invite the first
        // kind and 4 and 5 the second.
        for (const QString &e : expected.split(QLatin1Char(' '))) {
            const auto kind = *practice::mistakeFromId(e.section(QLatin1Char(':'), 0, 0));
            for (int i = 0; i < e.section(QLatin1Char(':'), 1).toInt(); ++i, ++at)
                QVERIFY2(practice::invites(kind, times[std::size_t(at)]),
                         qPrintable(practice::clockTimeText(times[std::size_t(at)])));
        }
        // Next-hour faces come nearest the hour first.
        if (expected.startsWith(QLatin1String("next-hour")))
            QCOMPARE(times.front().minute, 55);
    }

    void mastery_data()
    {
        QTest::addColumn<QString>("history"); // R right without fading aids, A right with them, W wrong
        QTest::addColumn<bool>("mastered");
        QTest::newRow("ten") << QStringLiteral("RRRRRRRRRR") << true;
        QTest::newRow("nine") << QStringLiteral("RRRRRRRRR") << false;
        // Ten right answers in all, but no ten in a row: the wrong one splits them into five and
        // five.
        QTest::newRow("broken") << QStringLiteral("RRRRRWRRRRR") << false;
        // A right answer given with the extra aid breaks the run just as a wrong one does.
        QTest::newRow("aided") << QStringLiteral("RRRRRARRRRR") << false;
        // Only the latest ten matter, so a poor start does not count against the learner.
        QTest::newRow("after aids") << QStringLiteral("AAAWRRRRRRRRRR") << true;
    }

    void mastery()
    {
        QFETCH(QString, history);
        QFETCH(bool, mastered);
        std::vector<Answer> answers;
        // The hour numerals are on in both sets, so the sectors are the only difference between R
        // and A. Having the numerals does not stop an answer from counting.
        const quint32 sectors = aidsBits(Aids(Aid::Sectors) | Aid::HourNumerals);
        const quint32 plain = aidsBits(Aids(Aid::HourNumerals));
        for (QChar c : history) {
            Answer a;
            a.unit = QStringLiteral("five");
            a.right = c != QLatin1Char('W');
            a.aids = c == QLatin1Char('R') ? plain : sectors;
            answers.push_back(a);
            // Another unit's answers between do not count either way.
            Answer other = a;
            other.unit = QStringLiteral("hour");
            other.right = false;
            answers.push_back(other);
        }
        // The namespace is needed because the local bool from QFETCH has the same name and hides
        // the function.
        QCOMPARE(progress::mastered(answers, QStringLiteral("five")), mastered);
        QVERIFY(!progress::mastered(answers, QStringLiteral("hour")));
    }
};

// A program that records answers into FILE as LEARNER until it is killed,
// writing each uid once its transaction is committed.
int writer(const QString &file, qint64 learner)
{
    Location l;
    l.file = file;
    Store store(l);
    if (!store.ready())
        return 1;
    QTextStream out(stdout);
    // There is no way out of this loop but a failed write or being killed. The count starts at 0
    // in each run, so times repeat between runs and only the uids tell the answers apart.
    for (int i = 0;; ++i) {
        const Answer a = someAnswer(learner, i);
        if (!store.addAnswer(a))
            return 1;
        // Qt::endl also flushes, so a uid reaches the parent right after its commit. Left in a
        // buffer, reports would be lost at the kill and the file would hold more than one
        // unreported answer.
        out << a.uid << Qt::endl;
    }
}

// A program that opens the store at FILE and says whether it is ready, or
// why not.
int opener(const QString &file)
{
    Location l;
    l.file = file;
    const Store store(l);
    QTextStream(stdout) << (store.ready() ? QStringLiteral("ready") : QStringLiteral("closed: ") + store.message())
                        << Qt::endl;
    // A store that stays closed is a normal result here and is told by the printed line. The
    // parent can then take a non-zero exit code as a child that broke down.
    return 0;
}

int main(int argc, char *argv[])
{
    // The child modes are handled before Qt Test sees the arguments, as it would not know these
    // options.
    if (argc == 3 && std::strcmp(argv[1], "--open") == 0) {
        // Made before the application object and the store, so that both already run within the
        // private folders.
        pv::test::PrivateFolders folders;
        QCoreApplication app(argc, argv);
        return opener(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 4 && std::strcmp(argv[1], "--writer") == 0) {
        QCoreApplication app(argc, argv);
        return writer(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toLongLong());
    }
    pv::test::PrivateFolders folders;
    QCoreApplication app(argc, argv);
    int status = 0;
    {
        // The block destroys the suite, and its temporary folder with it, before the next one
        // starts.
        TestProgressStore store;
        status |= QTest::qExec(&store, argc, argv);
    }
    // These tests use no database, so running them in the file build is enough.
    if (!OnServer) {
        TestProgressHistory history;
        status |= QTest::qExec(&history, argc, argv);
    }
    // The results were joined with |=, so a failure in either suite makes the program's exit code
    // non-zero.
    return status;
}

#include "tst_progress_store.moc"
