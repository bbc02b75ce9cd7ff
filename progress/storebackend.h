// SPDX-License-Identifier: GPL-3.0-or-later
// What a Store asks of its database. The one implementation, over Qt SQL
// (SQLite and PostgreSQL), is the store module (parvolen-store), loaded the
// first time a store is opened, so that a start does not load Qt SQL.
#pragma once

#include "store.h"

namespace pv::progress {

class StoreBackend
{
public:
    virtual ~StoreBackend() = default;

    virtual Store::Status status() const = 0;
    virtual QString message() const = 0;
    virtual int foundVersion() const = 0;
    virtual bool connectionLost() const = 0;
    virtual bool startFresh() = 0;
    virtual bool reconnect() = 0;

    virtual std::vector<Learner> learners() const = 0;
    virtual std::optional<Learner> learner(qint64 id) const = 0;
    virtual std::optional<Learner> learnerNamed(const QString &name) const = 0;
    /// The learner's name and class are valid (the store checks them first).
    virtual std::optional<qint64> addLearner(const Learner &learner) = 0;
    virtual bool updateLearner(const Learner &learner) = 0;
    virtual bool setRemoved(qint64 id, bool removed) = 0;
    virtual bool purgeRemoved() = 0;

    virtual bool addAnswer(const Answer &answer) = 0;
    virtual std::vector<Answer> answers(std::optional<qint64> learner, int last) const = 0;

    virtual std::optional<quint32> unitAids(qint64 learner, const QString &unit) const = 0;
    virtual bool setUnitAids(qint64 learner, const QString &unit, quint32 aids) = 0;

    virtual bool queue(const Answer &answer) = 0;
    virtual std::vector<Answer> queued() const = 0;
    virtual bool unqueue(const QString &uid) = 0;
    virtual bool cacheLearners(const std::vector<Learner> &learners) = 0;
    virtual std::vector<Learner> cachedLearners() const = 0;
};

/// The module's one function: the database at `where`, opened (made and
/// upgraded when needed); never null.
using OpenStoreBackend = StoreBackend *(*)(const Location &where);
inline constexpr char StoreModuleName[] = "parvolen-store";
inline constexpr char OpenStoreBackendSymbol[] = "parvolen_open_store";

} // namespace pv::progress
