// SPDX-License-Identifier: GPL-3.0-or-later
// A practice with kept progress: who is practising first (the learner
// page, unless no learner is kept yet or one was named), then the practice
// window, each of whose checked answers is recorded for the learner. A
// learner's rounds start with the aids where they left them, and bring
// back the mistake kinds still open. 「ゲスト」 records nothing. Closing the
// practice window of a learner brings the learner page back for the next
// child; closing the learner page ends the session.
#pragma once

#include "learnerpage.h"
#include "practicewindow.h"
#include "recorder.h"
#include "recordview.h"
#include "round.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

namespace pv {

namespace progress {

/// What `--learner NAME` and `--database ADDRESS` ask for.
struct ProgressRequest
{
    std::optional<QString> learner;
    std::optional<Location> database;
};

/// Takes --learner and --database (with their values) out of `arguments`;
/// false with a one-line reason in `error` on a bad one. The reason never
/// repeats a learner's name.
bool takeProgressArguments(QStringList &arguments, ProgressRequest *request, QString *error);

/// The recorder the program uses: the server of `database`, else the one of
/// the setting `database` in Parvolen/progress.ini of the user's
/// configuration folder, else none; and the SQLite file of the user's data
/// folder (or `database` when it names a file).
std::unique_ptr<Recorder> openRecorder(const std::optional<Location> &database);

} // namespace progress

class PracticeSession : public QObject
{
    Q_OBJECT

public:
    PracticeSession(std::unique_ptr<progress::Recorder> recorder, const practice::RoundOptions &options,
                    QWidget *parent = nullptr);
    ~PracticeSession() override;

    progress::Recorder &recorder() const { return *m_recorder; }
    /// Starts: as the learner named (false when there is none of that
    /// name), or on the learner page (straight into practice as a guest when
    /// no learner is kept and the records can be used, unless `ask`).
    bool start(const std::optional<QString> &learner = std::nullopt, bool ask = false);

    LearnerPage *learnerPage() const { return m_page; }
    PracticeWindow *practiceWindow() const { return m_window; }
    /// Who practises; nothing for a guest.
    const std::optional<progress::Learner> &learner() const { return m_learner; }

    /// Changes a round's options for the learner: the aids they left, the
    /// mistake kinds still open. Nothing for a guest.
    void prepare(practice::RoundOptions &options) const;

    /// The practice window opens on the choice of unit and kind, set to
    /// `unit`, in place of the first question; a window already on that
    /// choice is set to `unit` again.
    void openAtStartPage(practice::Unit unit);

    /// The key the aids of a unit are kept under: its id, with "-elapsed"
    /// for rounds about amounts of time.
    static QString aidsKey(const practice::RoundOptions &options);

public Q_SLOTS:
    void showLearnerPage();
    void practise(const std::optional<pv::progress::Learner> &learner);
    /// 「きろく」: the grown-up's view, after the grown-up's question
    /// (`ask` off: at once).
    void showRecords(bool ask = true);

Q_SIGNALS:
    /// The session has no window left.
    void finished();

private:
    void record(const practice::Record &record, qint64 milliseconds);

    std::unique_ptr<progress::Recorder> m_recorder;
    practice::RoundOptions m_options;
    PracticeWindow::Opening m_opening = PracticeWindow::Opening::FirstQuestion;
    QWidget *m_parent = nullptr;
    QPointer<LearnerPage> m_page;
    QPointer<PracticeWindow> m_window;
    QPointer<RecordView> m_records;
    std::optional<progress::Learner> m_learner;
    bool m_quiet = false; // said once that answers are not kept
};

} // namespace pv
