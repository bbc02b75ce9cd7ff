// SPDX-License-Identifier: GPL-3.0-or-later
#include "location.h"

#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace pv::progress {

namespace {
// The libpq connection options an address may carry; anything else is
// refused rather than passed on.
constexpr const char *AllowedOptions[]
    = {"sslmode", "sslrootcert", "sslcert", "sslkey", "sslcrl", "connect_timeout", "application_name"};
} // namespace

QString Location::display() const
{
    if (kind == Kind::Sqlite)
        return file;
    QString host = this->host.contains(QLatin1Char('/')) ? QStringLiteral("[%1]").arg(this->host) : this->host;
    return QStringLiteral("postgresql://%1:%2/%3").arg(host).arg(port).arg(database);
}

QString defaultDatabaseFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Parvolen/progress.sqlite");
}

std::optional<Location> configuredDatabase(QString *error)
{
    // Nothing is returned both when no database is set and when the setting is bad; the caller
    // tells the two apart by whether this is still empty.
    error->clear();
    const QSettings settings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                 + QStringLiteral("/Parvolen/progress.ini"),
                             QSettings::IniFormat);
    const QString address = settings.value(QStringLiteral("database")).toString();
    if (address.isEmpty())
        return std::nullopt;
    QString why;
    auto location = parseLocation(address, &why);
    if (!location)
        *error = QStringLiteral("the database setting in progress.ini: %1").arg(why);
    return location;
}

// Only the two prefixes, matched case for case, select PostgreSQL. The reason is written on
// failure alone and not cleared on success, so a caller that tests it must pass an empty string.
std::optional<Location> parseLocation(const QString &text, QString *error)
{
    Location l;
    if (!text.startsWith(QLatin1String("postgresql://")) && !text.startsWith(QLatin1String("postgres://"))) {
        if (text.isEmpty() || text.contains(QLatin1String("://"))) {
            *error = QStringLiteral("the database is a postgresql:// address or a file");
            return std::nullopt;
        }
        l.file = text;
        return l;
    }
    l.kind = Location::Kind::Postgres;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) {
        *error = QStringLiteral("the database address is not a valid address");
        return std::nullopt;
    }
    // The reason does not quote the address, since that would show the password.
    if (!url.password().isEmpty()) {
        *error = QStringLiteral("the database address holds a password; keep it in ~/.pgpass or PGPASSFILE instead");
        return std::nullopt;
    }
    l.user = url.userName();
    l.port = url.port(5432);
    // The path starts with a slash, so "/school" becomes "school"; a slash left after that means
    // more than one path part and is refused below.
    l.database = url.path().mid(1);
    if (l.database.isEmpty() || l.database.contains(QLatin1Char('/'))) {
        *error = QStringLiteral("the database address names no database (postgresql://HOST/DATABASE)");
        return std::nullopt;
    }
    l.host = url.host();
    QStringList options;
    const QUrlQuery query(url);
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == QLatin1String("host")) {
            // A socket folder, as libpq takes it.
            l.host = value;
            continue;
        }
        if (std::find_if(std::begin(AllowedOptions), std::end(AllowedOptions),
                         [&](const char *o) { return key == QLatin1String(o); })
            == std::end(AllowedOptions)) {
            *error = QStringLiteral("the database address has an option this program does not pass on: %1").arg(key);
            return std::nullopt;
        }
        // Values are kept to what libpq options are made of, so that
        // none can add an option of its own.
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./-]+$"));
        if (!plain.match(value).hasMatch()) {
            *error = QStringLiteral("the database option %1 has a value that is not plain").arg(key);
            return std::nullopt;
        }
        options << key + QLatin1Char('=') + value;
    }
    // Tested only after the options, because one of them may have supplied the host.
    if (l.host.isEmpty()) {
        *error = QStringLiteral("the database address names no host");
        return std::nullopt;
    }
    // Pairs keep the address's order: ?sslmode=require&connect_timeout=5 becomes
    // "sslmode=require;connect_timeout=5".
    l.options = options.join(QLatin1Char(';'));
    return l;
}

} // namespace pv::progress
