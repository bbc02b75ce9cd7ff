// SPDX-License-Identifier: GPL-3.0-or-later
// The database of learners and their answers, SQLite or PostgreSQL through
// Qt SQL, with one schema for both. Qt SQL is in the store module
// (parvolen-store), loaded when a store is first opened; without the module
// a store stays closed (Unreachable) and says why.
//
// The schema carries its version (table parvolen_schema) and is brought up
// to this program's version step by step when opened, in one transaction,
// so that a file of an older program is upgraded and never left half way.
// A file this program cannot read (damaged, not a database, not ours) or
// one of a newer program is never written to: the store says so once and
// stays closed, and practice goes on without recording.
//
// Every value reaches SQL bound to a placeholder; no statement is ever
// made from text a user gave. Each answer is committed in its own
// transaction. Nothing here logs, and no message names a learner.
#pragma once

#include "location.h"
#include "readingaids.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace pv::progress {

class StoreBackend;

struct Learner
{
    qint64 id = 0;
    QString name; ///< as given, up to MaxNameLength characters
    QString className; ///< くみ, may be empty
    int seat = 0; ///< ばん, 0 when not given
};

/// The longest name a learner may have, in characters (UTF-16 units of a
/// string of whole characters).
inline constexpr int MaxNameLength = 40;
/// Whether `name` can be a learner's name: not blank, at most
/// MaxNameLength characters, no control characters.
bool isValidName(const QString &name);

struct Answer
{
    QString uid; ///< unique across machines: sent twice, kept once
    qint64 learner = 0;
    QDateTime at; ///< UTC
    QString unit; ///< unitId: hour, half, five, minute, second
    QString kind; ///< read, set, how-long, after, before
    QString asked; ///< the time shown or asked: "3:40"; "8:50..9:20", "9:50+30", "9:10-20" for amounts
    QString given; ///< the answer: "4:40"; minutes "70" for an amount
    bool right = false;
    QString mistake; ///< mistakeId, empty when right
    quint32 aids = 0; ///< the aids shown, Aids as a number
    double seconds = 0; ///< from the question shown to the answer checked
};

class Store
{
public:
    enum class Status {
        Ready,
        Damaged, ///< not a database this program can read; kept as it is
        Newer, ///< written by a newer program; kept as it is
        Unreachable, ///< the server did not answer, or the folder cannot be written
    };

    /// The version of the schema this program writes.
    static constexpr int SchemaVersion = 2;

    /// Opens (creating and upgrading when needed) the database at `where`.
    explicit Store(const Location &where);
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    const Location &location() const { return m_location; }
    Status status() const;
    bool ready() const { return status() == Status::Ready; }
    /// What went wrong, in one sentence for a grown-up; empty when ready.
    QString message() const;
    /// The schema version the database had when it was opened (0: new).
    int foundVersion() const;

    /// A SQLite file that could not be used is moved aside (FILE.damaged-
    /// TIMESTAMP, or FILE.newer-TIMESTAMP) and a new one made: what a
    /// grown-up agrees to. False when it is not such a file or moving fails.
    bool startFresh();
    /// After a server connection was lost: tries to connect again.
    bool reconnect();

    // ---- learners
    /// The learners not removed, by class, seat and name.
    std::vector<Learner> learners() const;
    std::optional<Learner> learner(qint64 id) const;
    /// The learner of that name (the first by class and seat when several).
    std::optional<Learner> learnerNamed(const QString &name) const;
    /// Adds a learner; its id, or nothing when the name is not valid or the
    /// database fails.
    std::optional<qint64> addLearner(const Learner &learner);
    bool updateLearner(const Learner &learner);
    /// Hides a learner (and brings one back): removal is undone until
    /// purgeRemoved() makes it final.
    bool setRemoved(qint64 id, bool removed);
    /// Deletes the removed learners with their answers and unit states.
    bool purgeRemoved();

    // ---- answers
    /// Records one answer in a transaction of its own; an answer whose uid
    /// is already kept is kept once (true). False when it is not kept.
    bool addAnswer(const Answer &answer);
    /// The answers of a learner (all learners when none), oldest first;
    /// `last` > 0 keeps only the latest so many.
    std::vector<Answer> answers(std::optional<qint64> learner = std::nullopt, int last = 0) const;

    // ---- what a learner's units are at
    std::optional<quint32> unitAids(qint64 learner, const QString &unit) const;
    bool setUnitAids(qint64 learner, const QString &unit, quint32 aids);

    // ---- the local side of a server: answers waiting, learners known
    bool queue(const Answer &answer);
    std::vector<Answer> queued() const;
    bool unqueue(const QString &uid);
    bool cacheLearners(const std::vector<Learner> &learners);
    std::vector<Learner> cachedLearners() const;

    /// Whether the last failure looked like a lost connection (server).
    bool connectionLost() const;

private:
    Location m_location;
    std::unique_ptr<StoreBackend> m_backend; ///< none when the module is missing
    QString m_message; ///< why there is none
};

/// A new answer uid.
QString newAnswerUid();

/// Aids as the number kept (bit n for the aid of value n), and back.
quint32 aidsBits(Aids aids);
Aids aidsFromBits(quint32 bits);

} // namespace pv::progress
