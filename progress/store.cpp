// SPDX-License-Identifier: GPL-3.0-or-later
#include "store.h"

#include "moduleloader.h"
#include "storebackend.h"

#include <QUuid>

namespace pv::progress {

bool isValidName(const QString &name)
{
    // A character takes at most two UTF-16 units, so more than 80 units cannot be 40 characters
    // and the loop is spared.
    if (name.trimmed().isEmpty() || name.size() > MaxNameLength * 2)
        return false;
    int characters = 0;
    for (auto it = name.cbegin(); it != name.cend(); ++it) {
        char32_t c = it->unicode();
        // A high surrogate must be followed by a low one; the pair is joined into one code point
        // and counts once. Half a pair makes the name invalid.
        if (it->isHighSurrogate()) {
            if (std::next(it) == name.cend() || !std::next(it)->isLowSurrogate())
                return false;
            c = QChar::surrogateToUcs4(*it, *std::next(it));
            ++it;
        } else if (it->isLowSurrogate()) {
            return false;
        }
        const auto category = QChar::category(c);
        // Tabs and line breaks are control characters and fail here. Format characters, such as
        // the joiner inside some emoji, pass.
        if (category == QChar::Other_Control || category == QChar::Other_NotAssigned
            || category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            return false;
        ++characters;
    }
    // 41 plain letters pass the first test with 41 units and fail here, while 40 surrogate pairs,
    // 80 units, are accepted.
    return characters <= MaxNameLength;
}

// An aid of value 3 sets bit 3, which adds 8. These numbers are stored in the database, so giving
// an aid another value changes what old rows mean.
quint32 aidsBits(Aids aids)
{
    quint32 bits = 0;
    for (Aid aid : AllAids) {
        if (aids.testFlag(aid))
            bits |= 1u << unsigned(aid);
    }
    return bits;
}

Aids aidsFromBits(quint32 bits)
{
    Aids aids;
    // Goes through the known aids, so a bit that belongs to none of them is dropped.
    for (Aid aid : AllAids)
        aids.setFlag(aid, bits & (1u << unsigned(aid)));
    return aids;
}

QString newAnswerUid()
{
    // A random UUID of 36 characters, so machines need not agree on numbers. It cannot equal the
    // "local-" uids that the migration gave to older answers.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

Store::Store(const Location &where)
    : m_location(where)
{
    QString why;
    const auto open = reinterpret_cast<OpenStoreBackend>(
        moduleFunction(QLatin1String(StoreModuleName), OpenStoreBackendSymbol, &why));
    // Without the module m_backend stays null, and each method below answers for itself:
    // Unreachable, false, 0, nullopt or an empty list.
    if (open)
        m_backend.reset(open(where));
    else
        m_message
            = QStringLiteral("The progress database cannot be used: its module could not be loaded (%1).").arg(why);
}

// Defined here because the header only declares StoreBackend, and unique_ptr needs the whole type
// to delete it.
Store::~Store() = default;

Store::Status Store::status() const
{
    return m_backend ? m_backend->status() : Status::Unreachable;
}

QString Store::message() const
{
    return m_backend ? m_backend->message() : m_message;
}

int Store::foundVersion() const
{
    return m_backend ? m_backend->foundVersion() : 0;
}

bool Store::connectionLost() const
{
    return m_backend && m_backend->connectionLost();
}

bool Store::startFresh()
{
    return m_backend && m_backend->startFresh();
}

bool Store::reconnect()
{
    return m_backend && m_backend->reconnect();
}

std::vector<Learner> Store::learners() const
{
    return m_backend ? m_backend->learners() : std::vector<Learner>();
}

std::optional<Learner> Store::learner(qint64 id) const
{
    return m_backend ? m_backend->learner(id) : std::nullopt;
}

std::optional<Learner> Store::learnerNamed(const QString &name) const
{
    return m_backend ? m_backend->learnerNamed(name) : std::nullopt;
}

std::optional<qint64> Store::addLearner(const Learner &learner)
{
    // Names are checked here, as the SQL backend does not check them again. The class name may be
    // empty and is measured in UTF-16 units, not characters.
    if (!m_backend || !isValidName(learner.name) || learner.className.size() > MaxNameLength)
        return std::nullopt;
    return m_backend->addLearner(learner);
}

bool Store::updateLearner(const Learner &learner)
{
    if (!m_backend || !isValidName(learner.name) || learner.className.size() > MaxNameLength)
        return false;
    return m_backend->updateLearner(learner);
}

bool Store::setRemoved(qint64 id, bool removed)
{
    return m_backend && m_backend->setRemoved(id, removed);
}

bool Store::purgeRemoved()
{
    return m_backend && m_backend->purgeRemoved();
}

bool Store::addAnswer(const Answer &answer)
{
    return m_backend && m_backend->addAnswer(answer);
}

std::vector<Answer> Store::answers(std::optional<qint64> learner, int last) const
{
    return m_backend ? m_backend->answers(learner, last) : std::vector<Answer>();
}

std::optional<quint32> Store::unitAids(qint64 learner, const QString &unit) const
{
    return m_backend ? m_backend->unitAids(learner, unit) : std::nullopt;
}

bool Store::setUnitAids(qint64 learner, const QString &unit, quint32 aids)
{
    return m_backend && m_backend->setUnitAids(learner, unit, aids);
}

bool Store::queue(const Answer &answer)
{
    return m_backend && m_backend->queue(answer);
}

std::vector<Answer> Store::queued() const
{
    return m_backend ? m_backend->queued() : std::vector<Answer>();
}

bool Store::unqueue(const QString &uid)
{
    return m_backend && m_backend->unqueue(uid);
}

bool Store::cacheLearners(const std::vector<Learner> &learners)
{
    return m_backend && m_backend->cacheLearners(learners);
}

std::vector<Learner> Store::cachedLearners() const
{
    return m_backend ? m_backend->cachedLearners() : std::vector<Learner>();
}

} // namespace pv::progress
