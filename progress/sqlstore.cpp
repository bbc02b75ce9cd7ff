// SPDX-License-Identifier: GPL-3.0-or-later
// The store module: the database through Qt SQL, SQLite or PostgreSQL.
#include "storebackend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <QVariant>

#include <atomic>

namespace pv::progress {

namespace {

// The steps from one schema version to the next: step i brings version i to
// i + 1. "%ID%" stands for each database's own kind of generated key.
const std::vector<std::vector<const char *>> &migrationSteps()
{
    // Step 0 makes version 1 and step 1 makes version 2, so a database found at version 1 runs
    // only the second list. migrate() indexes this table by version up to SchemaVersion, so the
    // two must grow together. A database that is past a step does not run it again: a change to
    // the schema belongs in a new step at the end, not in an edit of an old one.
    static const std::vector<std::vector<const char *>> steps = {
        {
            "CREATE TABLE learners (id %ID%, name TEXT NOT NULL, class_name TEXT NOT NULL DEFAULT '',"
            " seat INTEGER NOT NULL DEFAULT 0, removed INTEGER NOT NULL DEFAULT 0)",
            "CREATE TABLE answers (id %ID%, learner_id BIGINT NOT NULL REFERENCES learners(id),"
            " answered_at TEXT NOT NULL, unit TEXT NOT NULL, kind TEXT NOT NULL, asked TEXT NOT NULL,"
            " given TEXT NOT NULL, correct INTEGER NOT NULL, mistake TEXT NOT NULL DEFAULT '',"
            " aids INTEGER NOT NULL DEFAULT 0, seconds DOUBLE PRECISION NOT NULL DEFAULT 0)",
            "CREATE INDEX answers_by_learner ON answers (learner_id, answered_at)",
        },
        {
            // Answers carry a uid of their own, so that one sent twice (from
            // a machine whose server was away) is kept once.
            "ALTER TABLE answers ADD COLUMN uid TEXT",
            "UPDATE answers SET uid = 'local-' || id",
            "CREATE UNIQUE INDEX answers_by_uid ON answers (uid)",
            "CREATE TABLE unit_state (learner_id BIGINT NOT NULL REFERENCES learners(id), unit TEXT NOT NULL,"
            " aids INTEGER NOT NULL, PRIMARY KEY (learner_id, unit))",
            "CREATE TABLE outbox (uid TEXT PRIMARY KEY, learner_id BIGINT NOT NULL, answered_at TEXT NOT NULL,"
            " unit TEXT NOT NULL, kind TEXT NOT NULL, asked TEXT NOT NULL, given TEXT NOT NULL,"
            " correct INTEGER NOT NULL, mistake TEXT NOT NULL, aids INTEGER NOT NULL,"
            " seconds DOUBLE PRECISION NOT NULL)",
            "CREATE TABLE learner_cache (id BIGINT PRIMARY KEY, name TEXT NOT NULL, class_name TEXT NOT NULL,"
            " seat INTEGER NOT NULL)",
        },
    };
    return steps;
}

// Qt SQL keeps its connections by name for the whole process, and adding a name again replaces the
// connection already there. So each call counts up: the first store gets parvolen-progress-1, the
// next parvolen-progress-2. The counter is atomic, so stores made on different threads get
// different names as well.
QString connectionName()
{
    static std::atomic<int> n{0};
    return QStringLiteral("parvolen-progress-%1").arg(++n);
}

// An empty string binds as '' (a null QString would bind as NULL).
QVariant text(const QString &s)
{
    // Columns such as mistake and class_name are NOT NULL, so a NULL from an unset string would
    // fail the whole insert.
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

// The order here is also the order of the binds in insertAnswer() and of value(0) to value(10) in
// readAnswer(). A column added or moved must be changed in all three places.
const char *AnswerColumns = "uid, learner_id, answered_at, unit, kind, asked, given, correct, mistake, aids, seconds";

// One answer into `table` (answers or outbox, which have the same columns),
// once per uid: a second insert of the same answer does nothing.
bool insertAnswer(QSqlQuery &q, const char *table, const Answer &a)
{
    // A placeholder can stand only for a value, so the table and column names are put into the
    // text itself; both come from constants in this file.
    q.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (uid) DO NOTHING")
            .arg(QLatin1String(table), QLatin1String(AnswerColumns)));
    q.addBindValue(text(a.uid));
    q.addBindValue(a.learner);
    // UTC with a fixed number of digits, so that sorting the text sorts by time. ORDER BY
    // answered_at relies on this.
    q.addBindValue(a.at.toUTC().toString(Qt::ISODateWithMs));
    q.addBindValue(text(a.unit));
    q.addBindValue(text(a.kind));
    q.addBindValue(text(a.asked));
    q.addBindValue(text(a.given));
    q.addBindValue(a.right ? 1 : 0);
    q.addBindValue(text(a.mistake));
    // A signed 64-bit number holds any quint32 without turning negative; readAnswer() narrows it
    // back.
    q.addBindValue(qint64(a.aids));
    q.addBindValue(a.seconds);
    // A skipped duplicate is still a success: exec() returns true with no row added, so a caller
    // sending an answer again sees it as kept.
    return q.exec();
}

Answer readAnswer(const QSqlQuery &q)
{
    Answer a;
    a.uid = q.value(0).toString();
    a.learner = q.value(1).toLongLong();
    a.at = QDateTime::fromString(q.value(2).toString(), Qt::ISODateWithMs);
    // setTimeZone() keeps the clock reading and only states its zone. insertAnswer() wrote the
    // reading in UTC, so the same moment comes back.
    a.at.setTimeZone(QTimeZone::utc());
    a.unit = q.value(3).toString();
    a.kind = q.value(4).toString();
    a.asked = q.value(5).toString();
    a.given = q.value(6).toString();
    a.right = q.value(7).toInt() != 0;
    a.mistake = q.value(8).toString();
    a.aids = quint32(q.value(9).toLongLong());
    a.seconds = q.value(10).toDouble();
    return a;
}

// Reads by position: the SELECT must give id, name, class_name and seat in this order, and the
// query must already stand on a row. The queries on learners and on learner_cache share it.
Learner readLearner(const QSqlQuery &q)
{
    return Learner{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()};
}

// The server's notices (a table already there, ...) would go to standard
// error through libpq; only what is wrong is to be heard of.
void quietNotices(const QSqlDatabase &d)
{
    // The setting belongs to the server session, so it has to be sent again after each successful
    // open, in reconnect() too.
    QSqlQuery q(d);
    q.exec(QStringLiteral("SET client_min_messages = warning"));
}

// The store over Qt SQL: one connection of its own, SQLite or PostgreSQL.
class SqlStore final : public StoreBackend
{
public:
    using Status = Store::Status;
    static constexpr int SchemaVersion = Store::SchemaVersion;

    explicit SqlStore(const Location &where);
    ~SqlStore() override;
    SqlStore(const SqlStore &) = delete;
    SqlStore &operator=(const SqlStore &) = delete;

    Status status() const override { return m_status; }
    QString message() const override { return m_message; }
    int foundVersion() const override { return m_foundVersion; }
    bool connectionLost() const override { return m_lost; }
    bool startFresh() override;
    bool reconnect() override;

    std::vector<Learner> learners() const override;
    std::optional<Learner> learner(qint64 id) const override;
    std::optional<Learner> learnerNamed(const QString &name) const override;
    std::optional<qint64> addLearner(const Learner &learner) override;
    bool updateLearner(const Learner &learner) override;
    bool setRemoved(qint64 id, bool removed) override;
    bool purgeRemoved() override;

    bool addAnswer(const Answer &answer) override;
    std::vector<Answer> answers(std::optional<qint64> learner, int last) const override;

    std::optional<quint32> unitAids(qint64 learner, const QString &unit) const override;
    bool setUnitAids(qint64 learner, const QString &unit, quint32 aids) override;

    bool queue(const Answer &answer) override;
    std::vector<Answer> queued() const override;
    bool unqueue(const QString &uid) override;
    bool cacheLearners(const std::vector<Learner> &learners) override;
    std::vector<Learner> cachedLearners() const override;

private:
    // The gate of the methods that read or write data: while the store is closed they return an
    // empty list, nullopt or false without touching the database.
    bool ready() const { return m_status == Status::Ready; }
    QSqlDatabase db() const;
    bool openSqlite();
    bool openPostgres();
    bool migrate();
    bool checkSqliteFile(const QString &file);
    void fail(Status status, const QString &message);
    bool failed(const QSqlError &error) const;
    /// Runs `work` in one transaction, committed when it returns true and
    /// rolled back otherwise; false when any of it failed.
    bool inTransaction(const std::function<bool(QSqlQuery &)> &work);
    bool isPostgres() const { return m_location.kind == Location::Kind::Postgres; }

    Location m_location;
    // The key to the connection in Qt's own list. The store keeps this name and no QSqlDatabase
    // member, because removeDatabase() must find no copy still in use.
    QString m_connection;
    Status m_status = Status::Unreachable;
    QString m_message;
    // Is 0 for a new database, and also while migrate() has not got as far as reading a version.
    int m_foundVersion = 0;
    // Mutable because the const reading methods note a lost connection too, through failed(). Once
    // true it stays so until reconnect() has opened the connection again.
    mutable bool m_lost = false;
};

} // namespace

SqlStore::SqlStore(const Location &where)
    : m_location(where)
    , m_connection(connectionName())
{
    // Failures are not thrown: the open functions and migrate() leave the reason in m_status and
    // m_message through fail(), and the object can still be asked for both.
    const bool opened = isPostgres() ? openPostgres() : openSqlite();
    if (opened && migrate())
        m_status = Status::Ready;
    // A store that is not ready keeps no file or server connection open, so startFresh() can
    // rename the file. A connection that was added stays registered with its settings, which
    // reconnect() needs to open it again.
    if (!ready())
        db().close();
}

SqlStore::~SqlStore()
{
    {
        // The inner block ends the life of this copy before removeDatabase(), which expects no
        // QSqlDatabase of that connection to be in use. The copy is invalid when checkSqliteFile()
        // refused the file, as the connection was then not added.
        QSqlDatabase d = db();
        if (d.isValid())
            d.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlDatabase SqlStore::db() const
{
    // The false keeps Qt from opening a closed connection as a side effect of looking it up;
    // opening is left to the open functions and reconnect().
    return QSqlDatabase::database(m_connection, false);
}

void SqlStore::fail(Status status, const QString &message)
{
    m_status = status;
    m_message = message;
}

bool SqlStore::inTransaction(const std::function<bool(QSqlQuery &)> &work)
{
    QSqlDatabase d = db();
    if (!d.transaction())
        return failed(d.lastError());
    // The statement lives until the transaction ends: the server frees it
    // only outside a failed transaction.
    QSqlQuery q(d);
    const bool ok = work(q);
    // The error is taken before finish() and rollback(), while it still belongs to the statement
    // that failed.
    if (!ok)
        failed(q.lastError());
    // Ends the statement, which could otherwise still be active and hold up the commit or the
    // rollback.
    q.finish();
    if (ok && d.commit())
        return true;
    if (ok)
        failed(d.lastError());
    // Reached after a failed commit as well, so that the connection is not left inside a
    // transaction that would make the next transaction() call fail.
    d.rollback();
    return false;
}

// Notes whether an error means a lost connection, and returns false so that callers can write
// "return failed(...)". A query that merely found no row arrives here with NoError, which on an
// open connection leaves m_lost alone.
bool SqlStore::failed(const QSqlError &error) const
{
    if (error.type() == QSqlError::ConnectionError || (isPostgres() && !db().isOpen()))
        m_lost = true;
    else if (isPostgres() && error.type() != QSqlError::NoError) {
        // libpq reports a server gone as a statement error; its state says more.
        const QString code = error.nativeErrorCode();
        // Class 08 holds PostgreSQL's connection errors and 57P its shutdowns, such as 57P01; an
        // empty code means that no SQLSTATE came with the error. A broken unique key, 23505,
        // matches none of these and does not count as a lost connection.
        if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P")) || code.isEmpty())
            m_lost = true;
    }
    return false;
}

// Reads a file read-only before anything may write to it: it must be a
// SQLite database whose tables are ours (or none), of this version or
// older.
bool SqlStore::checkSqliteFile(const QString &file)
{
    // A second connection, for example parvolen-progress-1-check, that is closed and removed
    // before openSqlite() adds the one that can write.
    const QString name = m_connection + QStringLiteral("-check");
    Status status = Status::Ready;
    {
        QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        check.setDatabaseName(file);
        // Opened read-only, SQLite neither changes the file nor creates one. The timeout is in
        // milliseconds: another program's lock is waited for up to ten seconds.
        check.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"));
        if (!check.open()) {
            status = Status::Damaged;
        } else {
            QSqlQuery q(check);
            // SQLite can open a file without looking into it, so something that is not a database
            // may show up only at this first statement. A sound file gives the single row "ok";
            // otherwise the rows describe the problems.
            if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next()
                || q.value(0).toString() != QLatin1String("ok")) {
                status = Status::Damaged;
            } else {
                q.finish();
                QStringList tables;
                if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
                    status = Status::Damaged;
                while (q.next())
                    tables << q.value(0).toString();
                q.finish();
                // A database without tables, such as an empty file, passes and is filled by
                // migrate(). One with tables but no parvolen_schema belongs to something else and
                // is refused.
                if (status == Status::Ready && !tables.isEmpty()) {
                    if (!tables.contains(QStringLiteral("parvolen_schema"))) {
                        status = Status::Damaged;
                    } else if (!q.exec(QStringLiteral("SELECT max(version) FROM parvolen_schema")) || !q.next()) {
                        // With SchemaVersion 2, a file at 3 is Newer, while 1 and 2 pass. An empty
                        // version table gives NULL, which toInt() turns into 0, and passes as
                        // well.
                        status = Status::Damaged;
                    } else if (q.value(0).toInt() > SchemaVersion) {
                        status = Status::Newer;
                    }
                }
            }
            check.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (status == Status::Damaged)
        fail(status,
             QStringLiteral("The progress file %1 cannot be read; it is kept as it is and nothing is recorded.")
                 .arg(file));
    else if (status == Status::Newer)
        fail(status,
             QStringLiteral("The progress file %1 was written by a newer Parvolen; it is kept as it is and "
                            "nothing is recorded.")
                 .arg(file));
    return status == Status::Ready;
}

bool SqlStore::openSqlite()
{
    const QString file = m_location.file;
    const QFileInfo info(file);
    if (info.exists()) {
        if (!info.isFile()) {
            fail(Status::Damaged, QStringLiteral("The progress file %1 is not a file.").arg(file));
            return false;
        }
        if (!checkSqliteFile(file))
            return false;
    } else {
        // The folder and the file only the user can read, made before
        // SQLite opens the file (its journal takes the file's permissions).
        const QString folder = info.absolutePath();
        if (!QFileInfo::exists(folder)) {
            if (!QDir().mkpath(folder)) {
                fail(Status::Unreachable, QStringLiteral("The folder %1 cannot be made.").arg(folder));
                return false;
            }
            // Only a folder made just now is narrowed; one that was there before keeps its
            // permissions.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QFile f(file);
        // NewOnly fails when the file has appeared since the check above, so a file made by
        // another program in between is not emptied. The empty file left here is a valid SQLite
        // database without tables.
        if (!f.open(QIODevice::NewOnly | QIODevice::WriteOnly)) {
            fail(Status::Unreachable, QStringLiteral("The progress file %1 cannot be made.").arg(file));
            return false;
        }
        f.close();
    }
    // Runs for a file that existed before as well, so an older file with wider permissions is
    // narrowed at each opening.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    d.setDatabaseName(file);
    // Another program writing at the same moment is waited for.
    d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!d.open()) {
        fail(Status::Unreachable, QStringLiteral("The progress file %1 cannot be opened.").arg(file));
        return false;
    }
    QSqlQuery q(d);
    q.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    // FULL makes SQLite sync to disk as part of each commit, which costs time on every recorded
    // answer but does not leave the write waiting in the system's cache.
    q.exec(QStringLiteral("PRAGMA synchronous = FULL"));
    return true;
}

bool SqlStore::openPostgres()
{
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connection);
    d.setHostName(m_location.host);
    d.setPort(m_location.port);
    d.setDatabaseName(m_location.database);
    // Without a user name libpq falls back to its own default.
    if (!m_location.user.isEmpty())
        d.setUserName(m_location.user);
    QString options = m_location.options;
    // A timeout given in the location wins. Otherwise five seconds are added: "sslmode=require"
    // becomes "sslmode=require;connect_timeout=5", and empty options become "connect_timeout=5"
    // without the separator. Without a limit, opening could block for long on a server that does
    // not answer.
    if (!options.contains(QLatin1String("connect_timeout=")))
        options += QLatin1String(options.isEmpty() ? "" : ";") + QStringLiteral("connect_timeout=5");
    d.setConnectOptions(options);
    if (!d.open()) {
        fail(Status::Unreachable, QStringLiteral("The progress server %1 does not answer.").arg(m_location.display()));
        return false;
    }
    quietNotices(d);
    return true;
}

bool SqlStore::reconnect()
{
    // A file has no connection to win back, so the answer is just the present state.
    if (!isPostgres())
        return ready();
    QSqlDatabase d = db();
    d.close();
    if (!d.open())
        return false;
    quietNotices(d);
    m_lost = false;
    // Unreachable means the schema has not been brought up to date yet, so migrate() must succeed
    // before the store may become ready. A store that was ready when the connection broke skips
    // this, and one that is Damaged or Newer stays closed.
    if (m_status == Status::Unreachable && migrate()) {
        m_status = Status::Ready;
        m_message.clear();
    }
    return ready();
}

bool SqlStore::migrate()
{
    QSqlDatabase d = db();
    QSqlQuery q(d);
    // One program at a time brings the schema up; the others wait and find
    // it done.
    const bool begun = isPostgres() ? d.transaction() && q.exec(QStringLiteral("SELECT pg_advisory_xact_lock(727310)"))
                                    : q.exec(QStringLiteral("BEGIN IMMEDIATE"));
    // Both locks last until the transaction ends. BEGIN IMMEDIATE takes SQLite's write lock now
    // and not at the first write, waiting up to the busy timeout. The version is read only after
    // this point; read earlier, it could be out of date by the time the steps run.
    if (!begun) {
        fail(Status::Unreachable,
             QStringLiteral("The progress database %1 is busy or cannot be written.").arg(m_location.display()));
        return false;
    }
    const auto rollback = [&](Status status, const QString &message) {
        // The query is ended first because it may still hold a result, and because the SQLite
        // branch uses it again for ROLLBACK.
        q.finish();
        if (isPostgres())
            d.rollback();
        else
            q.exec(QStringLiteral("ROLLBACK"));
        fail(status, message);
        return false;
    };
    const QString cannot = QStringLiteral("The progress database %1 cannot be brought up to date; nothing is recorded.")
                               .arg(m_location.display());
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS parvolen_schema (version INTEGER NOT NULL)")))
        return rollback(Status::Unreachable, cannot);
    if (!q.exec(QStringLiteral("SELECT max(version) FROM parvolen_schema")) || !q.next())
        return rollback(Status::Damaged, cannot);
    // max() over an empty table still gives one row, holding NULL. So next() succeeds on a new
    // database and the version counts as 0.
    const int found = q.value(0).isNull() ? 0 : q.value(0).toInt();
    q.finish();
    m_foundVersion = found;
    if (found > SchemaVersion)
        return rollback(Status::Newer,
                        QStringLiteral("The progress database %1 was made by a newer Parvolen; it is "
                                       "kept as it is and nothing is recorded.")
                            .arg(m_location.display()));
    if (found == SchemaVersion) {
        // Nothing needs changing, but the transaction must end to free the lock for programs that
        // wait.
        if (isPostgres() ? d.commit() : q.exec(QStringLiteral("COMMIT")))
            return true;
        return rollback(Status::Unreachable, cannot);
    }
    // Both forms fill in the id when an INSERT leaves it out, which addLearner() and
    // insertAnswer() rely on.
    const QString id = QLatin1String(isPostgres() ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY");
    const auto &steps = migrationSteps();
    // From version 0 this runs steps 0 and 1, from version 1 only step 1. Both databases can undo
    // CREATE and ALTER inside a transaction, so a failing statement takes the earlier steps back
    // with it.
    for (int v = found; v < SchemaVersion; ++v) {
        for (const char *statement : steps[std::size_t(v)]) {
            if (!q.exec(QString::fromLatin1(statement).replace(QLatin1String("%ID%"), id)))
                return rollback(Status::Damaged, cannot);
        }
    }
    // Removes the old row first, so that the table ends with one row holding the current version.
    q.exec(QStringLiteral("DELETE FROM parvolen_schema"));
    q.prepare(QStringLiteral("INSERT INTO parvolen_schema (version) VALUES (?)"));
    q.addBindValue(SchemaVersion);
    if (!q.exec())
        return rollback(Status::Unreachable, cannot);
    q.finish();
    // Each database ends the transaction the way it was begun: through the driver for PostgreSQL,
    // with a plain statement for SQLite.
    const bool committed = isPostgres() ? d.commit() : q.exec(QStringLiteral("COMMIT"));
    if (!committed)
        return rollback(Status::Unreachable, cannot);
    return true;
}

bool SqlStore::startFresh()
{
    // An Unreachable file may be sound, merely locked or not writable, so it is not moved aside.
    if (isPostgres() || (m_status != Status::Damaged && m_status != Status::Newer))
        return false;
    const QString file = m_location.file;
    const QString aside = QStringLiteral("%1.%2-%3")
                              .arg(file, QLatin1String(m_status == Status::Damaged ? "damaged" : "newer"),
                                   QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddThhmmss")));
    // The name is exact to the second, so a second try within the same second can meet a file
    // already set aside; it is refused and that file is kept.
    if (QFileInfo::exists(aside) || !QFile::rename(file, aside))
        return false;
    {
        QSqlDatabase d = db();
        if (d.isValid())
            d.close();
    }
    // The old connection has to leave Qt's list before openSqlite() adds one under the same name.
    QSqlDatabase::removeDatabase(m_connection);
    m_message.clear();
    // Back to the state before the first opening. If the new file cannot be made or filled, fail()
    // gives the new reason, and the old file stays under its new name.
    m_status = Status::Unreachable;
    if (openSqlite() && migrate())
        m_status = Status::Ready;
    return ready();
}

// ---- learners

std::vector<Learner> SqlStore::learners() const
{
    std::vector<Learner> all;
    if (!ready())
        return all;
    QSqlQuery q(db());
    // An empty list can mean no learners, a closed store or a failed query; status() and
    // connectionLost() help to tell them apart.
    if (!q.exec(QStringLiteral("SELECT id, name, class_name, seat FROM learners WHERE removed = 0"
                               " ORDER BY class_name, seat, name, id")))
        return failed(q.lastError()), all;
    while (q.next())
        all.push_back(readLearner(q));
    return all;
}

std::optional<Learner> SqlStore::learner(qint64 id) const
{
    if (!ready())
        return std::nullopt;
    QSqlQuery q(db());
    // A removed learner is not found by id here, though setRemoved() still reaches the row to
    // bring it back.
    q.prepare(QStringLiteral("SELECT id, name, class_name, seat FROM learners WHERE id = ? AND removed = 0"));
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return failed(q.lastError()), std::nullopt;
    return readLearner(q);
}

std::optional<Learner> SqlStore::learnerNamed(const QString &name) const
{
    if (!ready())
        return std::nullopt;
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT id, name, class_name, seat FROM learners WHERE name = ? AND removed = 0"
                             " ORDER BY class_name, seat, id"));
    q.addBindValue(text(name));
    // Only the first row is read, so the ORDER BY decides between learners of the same name, with
    // the id as the last resort.
    if (!q.exec() || !q.next())
        return failed(q.lastError()), std::nullopt;
    return readLearner(q);
}

std::optional<qint64> SqlStore::addLearner(const Learner &learner)
{
    if (!ready())
        return std::nullopt;
    QSqlQuery q(db());
    // RETURNING hands back the id from the insert itself, so no second query is needed that might
    // see another program's row.
    q.prepare(QStringLiteral("INSERT INTO learners (name, class_name, seat) VALUES (?, ?, ?) RETURNING id"));
    q.addBindValue(text(learner.name));
    q.addBindValue(text(learner.className));
    // A negative seat is stored as 0, the value for a seat not given.
    q.addBindValue(std::max(0, learner.seat));
    if (!q.exec() || !q.next())
        return failed(q.lastError()), std::nullopt;
    return q.value(0).toLongLong();
}

bool SqlStore::updateLearner(const Learner &learner)
{
    if (!ready())
        return false;
    QSqlQuery q(db());
    // There is no test of the removed column, so a hidden learner can be changed as well.
    q.prepare(QStringLiteral("UPDATE learners SET name = ?, class_name = ?, seat = ? WHERE id = ?"));
    q.addBindValue(text(learner.name));
    q.addBindValue(text(learner.className));
    q.addBindValue(std::max(0, learner.seat));
    q.addBindValue(learner.id);
    if (!q.exec())
        return failed(q.lastError());
    // An unknown id changes 0 rows, which is no SQL error but still gives false.
    return q.numRowsAffected() == 1;
}

bool SqlStore::setRemoved(qint64 id, bool removed)
{
    if (!ready())
        return false;
    QSqlQuery q(db());
    q.prepare(QStringLiteral("UPDATE learners SET removed = ? WHERE id = ?"));
    q.addBindValue(removed ? 1 : 0);
    q.addBindValue(id);
    if (!q.exec())
        return failed(q.lastError());
    return q.numRowsAffected() == 1;
}

bool SqlStore::purgeRemoved()
{
    if (!ready())
        return false;
    // Answers and unit states refer to learners, so they go first; deleting the learners before
    // them would break the foreign keys. One transaction makes the three deletes succeed or fail
    // together.
    return inTransaction([](QSqlQuery &q) {
        for (const char *statement :
             {"DELETE FROM answers WHERE learner_id IN (SELECT id FROM learners WHERE removed <> 0)",
              "DELETE FROM unit_state WHERE learner_id IN (SELECT id FROM learners WHERE removed <> 0)",
              "DELETE FROM learners WHERE removed <> 0"}) {
            if (!q.exec(QString::fromLatin1(statement)))
                return false;
        }
        return true;
    });
}

// ---- answers

bool SqlStore::addAnswer(const Answer &answer)
{
    // The uid is what tells answers apart. With an empty one, a second answer would clash with the
    // first, be skipped, and still be reported as kept.
    if (!ready() || answer.uid.isEmpty())
        return false;
    return inTransaction([&answer](QSqlQuery &q) { return insertAnswer(q, "answers", answer); });
}

std::vector<Answer> SqlStore::answers(std::optional<qint64> learner, int last) const
{
    std::vector<Answer> all;
    if (!ready())
        return all;
    QSqlQuery q(db());
    QString sql = QStringLiteral("SELECT %1 FROM answers").arg(QLatin1String(AnswerColumns));
    if (learner)
        sql += QStringLiteral(" WHERE learner_id = ?");
    // The latest rows can only be cut off by LIMIT when the newest come first. Of answers 1 to 5
    // with `last` = 2 the query gives 5, 4, and the reversal below makes that 4, 5. The id orders
    // answers of the same millisecond.
    sql += last > 0 ? QStringLiteral(" ORDER BY answered_at DESC, id DESC LIMIT ?")
                    : QStringLiteral(" ORDER BY answered_at, id");
    q.prepare(sql);
    // Placeholders are filled by position, so the learner must be bound before the limit, as in
    // the text.
    if (learner)
        q.addBindValue(*learner);
    if (last > 0)
        q.addBindValue(last);
    if (!q.exec())
        return failed(q.lastError()), all;
    while (q.next())
        all.push_back(readAnswer(q));
    if (last > 0)
        std::reverse(all.begin(), all.end());
    return all;
}

std::optional<quint32> SqlStore::unitAids(qint64 learner, const QString &unit) const
{
    if (!ready())
        return std::nullopt;
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT aids FROM unit_state WHERE learner_id = ? AND unit = ?"));
    q.addBindValue(learner);
    q.addBindValue(text(unit));
    // A unit without a row gives nullopt, which a caller can tell from a stored 0.
    if (!q.exec() || !q.next())
        return failed(q.lastError()), std::nullopt;
    return quint32(q.value(0).toLongLong());
}

bool SqlStore::setUnitAids(qint64 learner, const QString &unit, quint32 aids)
{
    if (!ready())
        return false;
    QSqlQuery q(db());
    // (learner_id, unit) is the primary key, so a second call for the same pair replaces the
    // number; "excluded" is the row that could not be inserted. Being a single statement, it needs
    // no inTransaction().
    q.prepare(QStringLiteral("INSERT INTO unit_state (learner_id, unit, aids) VALUES (?, ?, ?)"
                             " ON CONFLICT (learner_id, unit) DO UPDATE SET aids = excluded.aids"));
    q.addBindValue(learner);
    q.addBindValue(text(unit));
    q.addBindValue(qint64(aids));
    return q.exec() || failed(q.lastError());
}

// ---- the local side of a server

bool SqlStore::queue(const Answer &answer)
{
    if (!ready())
        return false;
    // Unlike answers, outbox has no REFERENCES to learners, so an answer can wait here even when
    // this database has no row for its learner.
    return inTransaction([&answer](QSqlQuery &q) { return insertAnswer(q, "outbox", answer); });
}

std::vector<Answer> SqlStore::queued() const
{
    std::vector<Answer> all;
    if (!ready())
        return all;
    QSqlQuery q(db());
    // Oldest first, and the uid fixes the order of answers with equal times.
    if (!q.exec(QStringLiteral("SELECT %1 FROM outbox ORDER BY answered_at, uid").arg(QLatin1String(AnswerColumns))))
        return all;
    while (q.next())
        all.push_back(readAnswer(q));
    return all;
}

bool SqlStore::unqueue(const QString &uid)
{
    if (!ready())
        return false;
    QSqlQuery q(db());
    q.prepare(QStringLiteral("DELETE FROM outbox WHERE uid = ?"));
    q.addBindValue(text(uid));
    // True also when no row has this uid, so removing an entry twice is not a failure.
    return q.exec();
}

bool SqlStore::cacheLearners(const std::vector<Learner> &learners)
{
    if (!ready())
        return false;
    // Emptying and refilling share one transaction: if an insert fails, for instance on an id that
    // occurs twice, the former list comes back whole. An empty list simply clears the cache.
    return inTransaction([&learners](QSqlQuery &q) {
        if (!q.exec(QStringLiteral("DELETE FROM learner_cache")))
            return false;
        for (const Learner &l : learners) {
            q.prepare(QStringLiteral("INSERT INTO learner_cache (id, name, class_name, seat) VALUES (?, ?, ?, ?)"));
            q.addBindValue(l.id);
            q.addBindValue(text(l.name));
            q.addBindValue(text(l.className));
            q.addBindValue(l.seat);
            if (!q.exec())
                return false;
        }
        return true;
    });
}

std::vector<Learner> SqlStore::cachedLearners() const
{
    std::vector<Learner> all;
    if (!ready())
        return all;
    QSqlQuery q(db());
    if (!q.exec(
            QStringLiteral("SELECT id, name, class_name, seat FROM learner_cache ORDER BY class_name, seat, name, id")))
        return all;
    while (q.next())
        all.push_back(readLearner(q));
    return all;
}

} // namespace pv::progress

// C linkage keeps the symbol's name unmangled, so that it can be looked up by name at run time.
// The caller owns the returned object and must check its status(), since a database that did not
// open still gives an object.
extern "C" Q_DECL_EXPORT pv::progress::StoreBackend *parvolen_open_store(const pv::progress::Location &where)
{
    return new pv::progress::SqlStore(where);
}
