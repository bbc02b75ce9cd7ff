// SPDX-License-Identifier: GPL-3.0-or-later
#include "session.h"

#include "grownupgate.h"
#include "history.h"
#include "learnerpage.h"
#include "practicewindow.h"
#include "recordview.h"

#include <QAction>

#include <cstdio>

namespace pv {

using namespace progress;
using namespace practice;

namespace progress {

// Both "--name value" and "--name=value" are taken out of the list as they are met, and other
// arguments keep their order. The request is not cleared first, so a field already set counts as
// given before. On false, the arguments read up to then are already gone from the list and earlier
// fields stay filled.
bool takeProgressArguments(QStringList &arguments, ProgressRequest *request, QString *error)
{
    error->clear();
    // The index moves only past arguments that stay, since a removal brings the next one to the
    // same place. With "p --learner A x", i stays 1 while "--learner" and then "A" are removed,
    // and the next turn looks at "x".
    for (qsizetype i = 0; i < arguments.size();) {
        const QString arg = arguments[i];
        QString name = arg;
        std::optional<QString> value;
        // The split is at the first "=" only: "--database=a=b" gives the name "--database" and the
        // value "a=b".
        if (arg.startsWith(QLatin1String("--")) && arg.contains(QLatin1Char('='))) {
            name = arg.section(QLatin1Char('='), 0, 0);
            value = arg.section(QLatin1Char('='), 1);
        }
        if (name != QLatin1String("--learner") && name != QLatin1String("--database")) {
            ++i;
            continue;
        }
        arguments.removeAt(i);
        if (!value) {
            // The option itself is already removed, so i now points at its value, or at the end of
            // the list when there is none. Whatever stands there is taken, even if it begins with
            // "--".
            if (i >= arguments.size()) {
                *error = QStringLiteral("parvolen: %1 needs a value").arg(name);
                return false;
            }
            value = arguments.takeAt(i);
        }
        if (name == QLatin1String("--learner")) {
            if (request->learner) {
                *error = QStringLiteral("parvolen: --learner given twice");
                return false;
            }
            if (!isValidName(*value)) {
                *error = QStringLiteral("parvolen: the name given to --learner is not a learner's name (1 to 40 "
                                        "characters)");
                return false;
            }
            request->learner = *value;
        } else {
            if (request->database) {
                *error = QStringLiteral("parvolen: --database given twice");
                return false;
            }
            QString why;
            request->database = parseLocation(*value, &why);
            if (!request->database) {
                *error = QStringLiteral("parvolen: --database: %1").arg(why);
                return false;
            }
        }
    }
    return true;
}

std::unique_ptr<Recorder> openRecorder(const std::optional<Location> &database)
{
    Location local;
    local.file = defaultDatabaseFile();
    std::optional<Location> server;
    std::optional<Location> chosen = database;
    // The setting is read only when no database was passed in. A complaint about it is printed and
    // does not stop the start.
    if (!chosen) {
        QString why;
        chosen = configuredDatabase(&why);
        if (!why.isEmpty())
            std::fprintf(stderr, "parvolen: %s\n", qPrintable(why));
    }
    // An SQLite location replaces the default file and leaves the server empty. Another kind
    // becomes the server, and the default file is still handed to the recorder beside it.
    if (chosen && chosen->kind == Location::Kind::Sqlite)
        local = *chosen;
    else if (chosen)
        server = chosen;
    auto recorder = std::make_unique<Recorder>(local, server);
    // One line for whoever reads the program's output; the page says it
    // for the grown-up. Neither names a learner.
    if (const QString message = recorder->message(); !message.isEmpty())
        std::fprintf(stderr, "parvolen: %s\n", qPrintable(message));
    return recorder;
}

} // namespace progress

namespace {

// Shows a window, or raises it when it shows already.
void bringUp(QWidget &w)
{
    if (w.isVisible())
        w.raise();
    else
        w.show();
    w.activateWindow();
}

} // namespace

// No window is made here; start() or showLearnerPage() does that. The parent also becomes the
// parent of the windows, so they are not children of the session and its destructor has to delete
// them.
PracticeSession::PracticeSession(std::unique_ptr<Recorder> recorder, const RoundOptions &options, QWidget *parent)
    : QObject(parent)
    , m_recorder(std::move(recorder))
    , m_options(options)
    , m_parent(parent)
{
}

PracticeSession::~PracticeSession()
{
    // Its windows go without bringing one another back.
    for (QObject *w : {static_cast<QObject *>(m_window), static_cast<QObject *>(m_page)}) {
        if (w)
            disconnect(w, nullptr, this, nullptr);
    }
    // The windows go before the members do, because the learner page and the records view were
    // given a reference to the recorder. A window closed earlier has left its QPointer null, and
    // deleting null does nothing.
    delete m_window;
    delete m_records;
    delete m_page;
}

QString PracticeSession::aidsKey(const RoundOptions &options)
{
    return unitId(options.unit) + (options.mode == Mode::Elapsed ? QStringLiteral("-elapsed") : QString());
}

bool PracticeSession::start(const std::optional<QString> &learner, bool ask)
{
    if (learner) {
        // The name must match exactly. Without a match no window opens and the caller gets false.
        for (const Learner &l : m_recorder->learners()) {
            if (l.name == *learner) {
                practise(l);
                return true;
            }
        }
        return false;
    }
    // A recorder with a message leads to the learner page even when no learner is kept, so that
    // the guest's shortcut does not hide it.
    if (!ask && m_recorder->store() && m_recorder->message().isEmpty() && m_recorder->learners().empty())
        practise(std::nullopt);
    else
        showLearnerPage();
    return true;
}

void PracticeSession::showLearnerPage()
{
    if (!m_page) {
        m_page = new LearnerPage(*m_recorder, m_parent);
        m_page->setWindowFlag(Qt::Window);
        m_page->setAttribute(Qt::WA_DeleteOnClose);
        m_page->resize(1000, 720);
        connect(m_page, &LearnerPage::chosen, this, &PracticeSession::practise);
        connect(m_page, &LearnerPage::recordsRequested, this, [this] { showRecords(false); });
        // QPointers are cleared before destroyed is sent, so m_window is null here if the practice
        // window has gone too. While one is still open the session goes on, and that window's own
        // handler decides what follows.
        connect(m_page, &QObject::destroyed, this, [this] {
            if (!m_window)
                Q_EMIT finished();
        });
    } else {
        m_page->refresh();
    }
    bringUp(*m_page);
}

void PracticeSession::prepare(RoundOptions &options) const
{
    // For a guest, or without a store, the options stay as they came. Callers therefore clear the
    // aids, focus and bringBack first.
    if (!m_learner || !m_recorder->store())
        return;
    Store &store = *m_recorder->store();
    // With no aids kept under this key, the caller's value stands.
    if (const auto aids = store.unitAids(m_learner->id, aidsKey(options)))
        options.aids = aidsFromBits(*aids);
    options.focus.clear();
    if (options.mode != Mode::Elapsed)
        options.focus = openMistakes(store.answers(m_learner->id, 200));
    options.bringBack = true;
}

void PracticeSession::practise(const std::optional<Learner> &learner)
{
    m_learner = learner;
    // With a window open, the new learner goes on with the unit and mode of its current round;
    // otherwise the session's own options apply.
    RoundOptions options = m_window ? m_window->round().options() : m_options;
    // What was prepared for the previous learner must not pass to the next one or to a guest.
    options.aids.reset();
    options.focus.clear();
    options.bringBack = false;
    if (!m_window) {
        // The constructor needs finished options, and the preparer can be set only once the window
        // exists, so the first preparation is called directly.
        prepare(options);
        m_window = new PracticeWindow(options, m_parent, m_opening);
        m_window->setWindowFlag(Qt::Window);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        // The preparer reads m_learner when it is called, not now, so it follows a later change of
        // learner in the same window.
        m_window->setRoundPreparer([this](RoundOptions &o) {
            o.aids.reset();
            o.focus.clear();
            o.bringBack = false;
            prepare(o);
        });
        connect(m_window, &PracticeWindow::answerChecked, this, &PracticeSession::record);
        // 「きろく」 from practice too: Ctrl+K, past the grown-up's question.
        auto *records = new QAction(QStringLiteral("きろく"), m_window);
        records->setObjectName(QStringLiteral("RecordsAction"));
        records->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
        connect(records, &QAction::triggered, this, [this] { showRecords(true); });
        m_window->addAction(records);
        connect(m_window, &QObject::destroyed, this, [this] {
            // The next child picks their name; a guest's practice ends here
            // when no learner is kept.
            if (m_page || !m_recorder->learners().empty())
                showLearnerPage();
            else
                Q_EMIT finished();
        });
    } else {
        m_window->startRound(options);
    }
    if (m_learner)
        m_window->setWindowTitle(QStringLiteral("とけいの れんしゅう"));
    // Hidden, not closed: closing would delete the page, and showLearnerPage() can then refresh
    // and show the same one again.
    if (m_page)
        m_page->hide();
    bringUp(*m_window);
}

void PracticeSession::openAtStartPage(Unit unit)
{
    // The opening is read only when a window is created. An open window in the middle of a round
    // is left alone, and the new unit waits in m_options for the next window.
    m_opening = PracticeWindow::Opening::StartPage;
    m_options.unit = unit;
    if (m_window && m_window->stage() == PracticeWindow::Stage::Choosing) {
        RoundOptions options = m_window->round().options();
        options.unit = unit;
        m_window->showStartPage(options);
    }
}

void PracticeSession::record(const Record &record, qint64 milliseconds)
{
    if (!m_learner || !m_window)
        return;
    const RoundOptions &options = m_window->round().options();
    // The window reports milliseconds and the answer takes seconds: 2500 becomes 2.5.
    const bool kept = m_recorder->record(answerOf(record, options.unit, m_learner->id, double(milliseconds) / 1000.0));
    // The aids are saved after each answer, whether or not the answer itself was kept, so
    // prepare() finds the latest ones for the same unit and mode.
    if (Store *store = m_recorder->store())
        store->setUnitAids(m_learner->id, aidsKey(options), aidsBits(m_window->round().aids()));
    // Only the first failure of the session is printed; m_quiet is not reset when the learner
    // changes.
    if (!kept && !m_quiet) {
        m_quiet = true;
        std::fprintf(stderr, "parvolen: an answer could not be recorded; practice goes on\n");
    }
}

void PracticeSession::showRecords(bool ask)
{
    // The question belongs over the practice window if there is one, else over the learner page.
    QWidget *over = m_window ? static_cast<QWidget *>(m_window) : static_cast<QWidget *>(m_page);
    if (ask && !GrownUpGate::ask(over))
        return;
    // Closing the view deletes it and clears the QPointer, so the next request builds a new one; a
    // view still open is only brought to the front.
    if (!m_records) {
        m_records = new RecordView(*m_recorder, m_parent);
        m_records->setWindowFlag(Qt::Window);
        m_records->setAttribute(Qt::WA_DeleteOnClose);
    }
    bringUp(*m_records);
}

} // namespace pv
