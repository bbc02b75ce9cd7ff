// SPDX-License-Identifier: GPL-3.0-or-later
// Where a practice's answers go: the local database, or a school's server
// with the local database holding what the server could not take yet.
//
// With a server, an answer that cannot reach it waits in the local
// database's outbox; every later answer, and flush(), first sends what
// waits, oldest first. Each answer carries a uid that the server keeps
// once, so an answer sent again after a connection broke mid-way is not
// doubled, and one is taken from the outbox only after the server has it.
#pragma once

#include "round.h"
#include "store.h"

#include <QDeadlineTimer>

#include <memory>

namespace pv::progress {

/// The answer of one practice record, as kept.
Answer answerOf(const practice::Record &record, practice::Unit unit, qint64 learner, double seconds,
                const QDateTime &at = QDateTime::currentDateTimeUtc());
/// "read", "set", "how-long", "after", "before".
QString questionKindId(practice::QuestionKind kind);

class Recorder
{
public:
    /// `local` is always a SQLite file; `server`, when given, a PostgreSQL
    /// address that answers and learners go to.
    explicit Recorder(const Location &local, std::optional<Location> server = std::nullopt);
    ~Recorder();

    Store &local() const { return *m_local; }
    /// The server's store; null without one.
    Store *server() const { return m_server.get(); }
    /// The store learners and answers are read from and written to: the
    /// server while it answers, else the local one; null when neither can
    /// be used.
    Store *store() const;
    /// Whether answers can be kept now (perhaps waiting for the server).
    bool canRecord() const;
    /// The one sentence a grown-up reads when something is wrong; empty
    /// otherwise.
    QString message() const;

    /// The learners: the server's (kept locally for when it is away), or
    /// the local database's.
    std::vector<Learner> learners();

    /// Keeps an answer (giving it a uid when it has none): on the server,
    /// or waiting in the outbox when the server is away. False only when
    /// it is kept nowhere.
    bool record(Answer answer);
    /// Sends what waits in the outbox, trying the server again at once
    /// if it was away; how many the server took.
    int flush();
    /// How many answers wait for the server.
    int waiting() const;

    /// How long a server that was away is left before record() tries it
    /// again, so that a child is not kept waiting at every answer.
    static constexpr int RetryMilliseconds = 20000;

private:
    bool serverUsable(bool now);
    int send();

    std::unique_ptr<Store> m_local;
    std::unique_ptr<Store> m_server;
    QDeadlineTimer m_retry;
};

} // namespace pv::progress
