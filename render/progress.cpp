// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress.h"

#include "exportcsv.h"
#include "history.h"
#include "report.h"
#include "store.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace pv {

using namespace progress;

namespace {

// Walks the options of a command line, each as "--name VALUE" or
// "--name=VALUE"; a value missing is said in `error`.
class OptionWalk
{
public:
    // Keeps a reference to the list and a pointer to the error text, so both must outlive the
    // walk. It stands before the first argument until next() is called, and name() and argument()
    // mean something only after next() has returned true.
    OptionWalk(const QStringList &arguments, QString *error)
        : m_arguments(arguments)
        , m_error(error)
    {
    }

    /// On to the next argument; false past the last.
    bool next()
    {
        // The index starts at -1, so the first call lands on argument 0. The walk does not skip a
        // program's name.
        if (++m_at >= m_arguments.size())
            return false;
        m_name = m_arguments[m_at];
        m_value.reset();
        // Split at the first "=", so "--database=a=b" has the name "--database" and the value
        // "a=b", and "--learner=" has an empty value, not a missing one. Single-dash arguments are
        // left whole.
        if (m_name.startsWith(QLatin1String("--")) && m_name.contains(QLatin1Char('='))) {
            m_value = m_name.section(QLatin1Char('='), 1);
            m_name = m_name.section(QLatin1Char('='), 0, 0);
        }
        return true;
    }
    /// The option's name, without a value written into it.
    const QString &name() const { return m_name; }
    /// The argument as it was given.
    const QString &argument() const { return m_arguments[m_at]; }
    /// Whether the value was written into the argument (--name=VALUE).
    bool hasValue() const { return m_value.has_value(); }
    /// The option's value, without taking the next argument.
    std::optional<QString> peek() const
    {
        // The position is left alone, so the following argument still comes up in the walk as one
        // of its own.
        if (m_value)
            return m_value;
        if (m_at + 1 < m_arguments.size())
            return m_arguments[m_at + 1];
        return std::nullopt;
    }
    /// The option's value: written into it, else the next argument.
    std::optional<QString> take()
    {
        if (m_value)
            return m_value;
        // Moves on to the value, so next() will not offer it as an option. Whatever stands there
        // is taken, even if it begins with a dash.
        if (m_at + 1 < m_arguments.size())
            return m_arguments[++m_at];
        *m_error = QStringLiteral("%1 needs a value").arg(m_name);
        return std::nullopt;
    }
    /// The value of --database as a place to keep records.
    std::optional<Location> takeDatabase()
    {
        // When the value is missing, take() has already written the error; when it cannot be
        // parsed, the reason is written here. Either way an empty result comes with a message.
        const std::optional<QString> v = take();
        if (!v)
            return std::nullopt;
        QString why;
        std::optional<Location> database = parseLocation(*v, &why);
        if (!database)
            *m_error = QStringLiteral("--database: %1").arg(why);
        return database;
    }

private:
    const QStringList &m_arguments;
    QString *m_error;
    qsizetype m_at = -1;
    QString m_name;
    // Unset when no value was written into the argument; next() resets it so that one option's
    // value cannot carry over to the next.
    std::optional<QString> m_value;
};

} // namespace

// Expects the arguments without the program's name, as any word it does not know is refused. An
// empty result means that `error` says why.
std::optional<ProgressExport> parseProgressExport(const QStringList &arguments, QString *error)
{
    ProgressExport job;
    bool progress = false;
    bool output = false;
    OptionWalk walk(arguments, error);
    while (walk.next()) {
        const QString &name = walk.name();
        // The test on hasValue() sends "--progress=x" to the refusal at the end.
        if (name == QLatin1String("--progress") && !walk.hasValue()) {
            progress = true;
        } else if (name == QLatin1String("--learner")) {
            const auto v = walk.take();
            if (!v)
                return std::nullopt;
            // A second --learner is an error, whereas --database and -o may be repeated and the
            // last one counts.
            if (job.learner || !isValidName(*v)) {
                *error = job.learner ? QStringLiteral("--learner given twice")
                                     : QStringLiteral("the name given to --learner is not a learner's name");
                return std::nullopt;
            }
            job.learner = *v;
        } else if (name == QLatin1String("--database")) {
            job.database = walk.takeDatabase();
            if (!job.database)
                return std::nullopt;
        } else if (name == QLatin1String("-o") || name == QLatin1String("--output")) {
            const auto v = walk.take();
            if (!v)
                return std::nullopt;
            job.output = *v;
            output = true;
        } else {
            *error = QStringLiteral("%1 does not go with --progress (usage: parvolen-render --progress [--learner "
                                    "NAME] [--database ADDRESS|FILE] -o FILE.csv|FILE.pdf)")
                         .arg(name.startsWith(QLatin1Char('-')) ? name : QStringLiteral("an argument"));
            return std::nullopt;
        }
    }
    // An empty name, as from "--output=", is treated like no output at all.
    if (!progress || !output || job.output.isEmpty()) {
        *error = QStringLiteral("--progress needs -o FILE.csv or -o FILE.pdf");
        return std::nullopt;
    }
    // The suffix is what follows the last dot, in lower case, so "class.2.CSV" is a csv. It alone
    // chooses between the two kinds of export.
    const QString suffix = QFileInfo(job.output).suffix().toLower();
    if (suffix != QLatin1String("csv") && suffix != QLatin1String("pdf")) {
        *error = QStringLiteral("--progress writes FILE.csv or FILE.pdf");
        return std::nullopt;
    }
    job.pdf = suffix == QLatin1String("pdf");
    return job;
}

namespace {

// Tries the given location, then the configured one, then the default file. `error` must be empty
// on entry, because an error text left over from before would be read as a failure of
// configuredDatabase.
std::optional<Location> storeLocation(const std::optional<Location> &given, QString *error)
{
    std::optional<Location> where = given;
    if (!where) {
        where = configuredDatabase(error);
        if (!error->isEmpty())
            return std::nullopt;
    }
    if (!where) {
        where = Location{};
        where->file = defaultDatabaseFile();
    }
    // Ends with a message before a Store is opened on a file that does not exist. Other kinds of
    // location are not checked here.
    if (where->kind == Location::Kind::Sqlite && !QFileInfo(where->file).isFile()) {
        *error = QStringLiteral("no progress is kept in %1").arg(where->file);
        return std::nullopt;
    }
    return where;
}

} // namespace

// Takes out --for, --for-class and --database, passes the rest on in order, and adds a --times
// list made from the kept answers. The status is set ahead of each stage, so that every early
// return carries the right one: 2 for a wrong command line, 1 when the records cannot provide
// times, 0 on success.
std::optional<QStringList> aimSheetArguments(const QStringList &arguments, QString *error, int *status)
{
    *status = 2;
    QStringList rest;
    std::optional<QString> learner;
    bool wholeClass = false;
    std::optional<Location> database;
    int faces = 6;
    OptionWalk walk(arguments, error);
    while (walk.next()) {
        const QString &name = walk.name();
        if (name == QLatin1String("--for")) {
            learner = walk.take();
            if (!learner)
                return std::nullopt;
            if (!isValidName(*learner)) {
                *error = QStringLiteral("the name given to --for is not a learner's name");
                return std::nullopt;
            }
        } else if (name == QLatin1String("--for-class") && !walk.hasValue()) {
            wholeClass = true;
        } else if (name == QLatin1String("--database")) {
            database = walk.takeDatabase();
            if (!database)
                return std::nullopt;
        } else {
            // The walk has cut off any "=VALUE", so "--times=3:00" is caught as well. Letting it
            // through would put a second --times on the line.
            if (name == QLatin1String("--times") || name == QLatin1String("--level")) {
                *error = QStringLiteral("--for and --for-class choose the times; they do not go with %1").arg(name);
                return std::nullopt;
            }
            // Peeks because --faces and its value both have to stay in the arguments passed on.
            // Anything but 12 counts as 6 here; a wrong value such as 7 remains as typed for
            // parseSheetOptions to refuse.
            if (name == QLatin1String("--faces"))
                faces = walk.peek() == QStringLiteral("12") ? 12 : 6;
            rest << walk.argument();
        }
    }
    if (learner && wholeClass) {
        *error = QStringLiteral("--for and --for-class do not go together");
        return std::nullopt;
    }
    if (!rest.contains(QStringLiteral("--sheet"))) {
        *error = QStringLiteral("--for and --for-class go with --sheet");
        return std::nullopt;
    }
    *status = 1;
    const std::optional<Location> where = storeLocation(database, error);
    if (!where)
        return std::nullopt;
    Store store(*where);
    if (!store.ready()) {
        *error = store.message();
        return std::nullopt;
    }
    std::vector<Answer> answers;
    if (learner) {
        const std::optional<Learner> l = store.learnerNamed(*learner);
        if (!l) {
            *error = QStringLiteral("no learner has the name given to --for");
            return std::nullopt;
        }
        answers = store.answers(l->id, RecentAnswers);
    } else {
        // The answers are fetched for each learner with the same RecentAnswers argument as for a
        // single one, then joined, so the whole class is weighed as one list.
        for (const Learner &l : store.learners()) {
            const auto theirs = store.answers(l.id, RecentAnswers);
            answers.insert(answers.end(), theirs.begin(), theirs.end());
        }
    }
    const std::vector<DialTime> times = aimedSheetTimes(answers, faces);
    if (times.empty()) {
        *error = QStringLiteral("no mistakes kept lately that a worksheet can practise");
        return std::nullopt;
    }
    QStringList texts;
    for (const DialTime &t : times)
        texts << practice::clockTimeText(t);
    // Joined with commas into a single argument, the form that --times takes.
    rest << QStringLiteral("--times") << texts.join(QLatin1Char(','));
    *status = 0;
    return rest;
}

// Returns the process's exit code: 0 once the file is written, 1 after a message on standard
// error.
int runProgressExport(const ProgressExport &job, int argc, char *argv[])
{
    QTextStream err(stderr);
    // The PDF's text is laid out with the system's fonts, without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application object so that it is destroyed after it: the directory named
    // in XDG_RUNTIME_DIR exists for as long as Qt may use it. A value already in the environment
    // is left as it is.
    std::unique_ptr<QTemporaryDir> runtime;
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        runtime = std::make_unique<QTemporaryDir>();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
    // Both variables have to be set by now, as the platform is chosen while this object is
    // constructed.
    QGuiApplication app(argc, argv);
    QString why;
    const std::optional<Location> where = storeLocation(job.database, &why);
    if (!where) {
        err << "parvolen-render: " << why << '\n';
        return 1;
    }
    Store store(*where);
    if (!store.ready()) {
        err << "parvolen-render: " << store.message() << '\n';
        return 1;
    }
    std::optional<Learner> learner;
    if (job.learner) {
        learner = store.learnerNamed(*job.learner);
        if (!learner) {
            err << "parvolen-render: no learner has the name given to --learner\n";
            return 1;
        }
    }
    if (job.pdf) {
        QString why;
        // With no learner named, an empty id is passed for the report, as for the CSV below.
        if (!writeReport(job.output, store, learner ? std::optional<qint64>(learner->id) : std::nullopt,
                         QDate::currentDate(), &why)) {
            err << "parvolen-render: " << why << '\n';
            return 1;
        }
        return 0;
    }
    // Data goes to a temporary file that replaces the target on commit(), so a failed export
    // leaves an earlier file as it was. The conditions run in order and stop at the first failure,
    // so commit() is not reached after a failed write.
    QSaveFile out(job.output);
    if (!out.open(QIODevice::WriteOnly)
        || out.write(
               answersCsv(store.answers(learner ? std::optional<qint64>(learner->id) : std::nullopt), store.learners()))
            < 0
        || !out.commit()) {
        err << "parvolen-render: cannot write " << job.output << '\n';
        return 1;
    }
    return 0;
}

} // namespace pv
