// SPDX-License-Identifier: GPL-3.0-or-later
#include "recorder.h"

namespace pv::progress {

using namespace practice;

QString questionKindId(QuestionKind kind)
{
    switch (kind) {
    case QuestionKind::Read: return QStringLiteral("read");
    case QuestionKind::Set: return QStringLiteral("set");
    case QuestionKind::HowLong: return QStringLiteral("how-long");
    case QuestionKind::After: return QStringLiteral("after");
    case QuestionKind::Before: return QStringLiteral("before");
    }
    // Reached only by a value outside the cases above.
    return QStringLiteral("read");
}

// Each call makes a new uid, so turning the same record into an answer twice gives two answers
// that count as different ones.
Answer answerOf(const Record &record, Unit unit, qint64 learner, double seconds, const QDateTime &at)
{
    const Question &q = record.question;
    Answer a;
    a.uid = newAnswerUid();
    a.learner = learner;
    a.at = at.toUTC();
    a.unit = unitId(unit);
    a.kind = questionKindId(q.kind);
    // What was asked is kept as text whose form depends on the kind: two times joined by "..", a
    // start with "+" or "-" and the minutes, or a single time.
    switch (q.kind) {
    case QuestionKind::HowLong:
        a.asked = QStringLiteral("%1..%2").arg(clockTimeText(q.start), clockTimeText(q.time));
        break;
    case QuestionKind::After: a.asked = QStringLiteral("%1+%2").arg(clockTimeText(q.start)).arg(q.minutes); break;
    case QuestionKind::Before: a.asked = QStringLiteral("%1-%2").arg(clockTimeText(q.start)).arg(q.minutes); break;
    default: a.asked = clockTimeText(q.time);
    }
    // Zero is a real answer in minutes; only a negative value means that a clock time was given.
    a.given = record.givenMinutes >= 0 ? QString::number(record.givenMinutes) : clockTimeText(record.given);
    a.right = record.right;
    a.mistake = record.mistake ? mistakeId(*record.mistake) : QString();
    a.aids = aidsBits(record.shown);
    a.seconds = std::max(0.0, seconds);
    return a;
}

Recorder::Recorder(const Location &local, std::optional<Location> server)
    : m_local(std::make_unique<Store>(local))
{
    if (server) {
        m_server = std::make_unique<Store>(*server);
        if (m_server->ready()) {
            m_local->cacheLearners(m_server->learners());
            // Answers still waiting from earlier go out before any new one is recorded.
            send();
        }
    }
}

Recorder::~Recorder() = default;

// With a server configured the local store is not returned, even while the server is not ready;
// the result is then null. The Recorder keeps ownership.
Store *Recorder::store() const
{
    if (m_server)
        return m_server->ready() ? m_server.get() : nullptr;
    return m_local->ready() ? m_local.get() : nullptr;
}

bool Recorder::canRecord() const
{
    return m_local->ready() || (m_server && m_server->ready());
}

QString Recorder::message() const
{
    if (m_server && !m_server->ready())
        return m_local->ready() ? m_server->message() + QStringLiteral(" Answers wait on this computer.")
                                : m_server->message();
    return m_local->message();
}

std::vector<Learner> Recorder::learners()
{
    if (m_server) {
        if (serverUsable(false)) {
            std::vector<Learner> all = m_server->learners();
            // The connection can break during the read, so it is checked again before the result
            // replaces the cached list.
            if (!m_server->connectionLost()) {
                m_local->cacheLearners(all);
                return all;
            }
        }
        return m_local->cachedLearners();
    }
    return m_local->learners();
}

// With `now` false, a failed reconnect is followed by a pause: after a failure at 0 s, a call at 5
// s returns false at once and one after 20 s tries again. With `now` true the pause is skipped.
bool Recorder::serverUsable(bool now)
{
    if (!m_server)
        return false;
    if (m_server->ready() && !m_server->connectionLost())
        return true;
    // A timer that was never set counts as expired, so the first attempt is not held back.
    if (!now && !m_retry.hasExpired())
        return false;
    if (m_server->reconnect())
        return true;
    m_retry.setRemainingTime(RetryMilliseconds);
    return false;
}

int Recorder::waiting() const
{
    return int(m_local->queued().size());
}

int Recorder::flush()
{
    // The server is tried last, so an empty outbox causes no reconnect.
    if (!m_server || !m_local->ready() || m_local->queued().empty() || !serverUsable(true))
        return 0;
    return send();
}

// Needs a server. Stops at the first answer not taken, which keeps the order: if the second of
// three fails, it returns 1 and two stay queued.
int Recorder::send()
{
    const std::vector<Answer> queued = m_local->queued();
    int sent = 0;
    for (const Answer &a : queued) {
        // Taken from the outbox once the server has it; a break between the
        // two sends it again, and the server keeps it once.
        if (!m_server->addAnswer(a)) {
            if (m_server->connectionLost())
                m_retry.setRemainingTime(RetryMilliseconds);
            break;
        }
        m_local->unqueue(a.uid);
        ++sent;
    }
    return sent;
}

bool Recorder::record(Answer answer)
{
    // Set before any sending, so that an answer queued after a failed attempt carries the same uid
    // as that attempt.
    if (answer.uid.isEmpty())
        answer.uid = newAnswerUid();
    if (!m_server)
        return m_local->addAnswer(answer);
    if (serverUsable(false)) {
        send();
        // Goes straight to the server only when nothing older is left waiting; otherwise it joins
        // the queue behind the rest.
        if (m_local->queued().empty() && m_server->addAnswer(answer))
            return true;
        if (m_server->connectionLost())
            m_retry.setRemainingTime(RetryMilliseconds);
    }
    return m_local->queue(answer);
}

} // namespace pv::progress
