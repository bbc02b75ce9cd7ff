// SPDX-License-Identifier: GPL-3.0-or-later
// Where the answers are kept: a SQLite file in the user's data folder, or a
// school's PostgreSQL server named by an address
// postgresql://[USER@]HOST[:PORT]/DATABASE[?sslmode=...]. A password never
// comes in the address: PostgreSQL's own client reads it from ~/.pgpass or
// the file PGPASSFILE names, and its TLS follows sslmode.
#pragma once

#include <QString>

#include <optional>

namespace pv::progress {

struct Location
{
    enum class Kind { Sqlite, Postgres };
    Kind kind = Kind::Sqlite;
    QString file; ///< Sqlite: the database file
    QString host; ///< Postgres: a host name, an address, or a socket folder
    int port = 5432;
    QString database;
    QString user; ///< empty: the client's default
    /// libpq options passed on as they are: sslmode, sslrootcert,
    /// connect_timeout, ...
    QString options;

    /// The address without anything secret, for messages.
    QString display() const;
};

/// The default SQLite file: progress.sqlite in Parvolen's folder of the
/// user's data folder (XDG_DATA_HOME).
QString defaultDatabaseFile();

/// The database the setting `database` of Parvolen/progress.ini in the
/// user's configuration folder names; nothing when it names none, or (with
/// a reason in `error`) a bad one.
std::optional<Location> configuredDatabase(QString *error);

/// Reads `--database` values: a postgresql:// (or postgres://) address, or
/// a path to a SQLite file. Nothing, with a one-line reason in `error`,
/// when it cannot be used (a password in the address is refused).
std::optional<Location> parseLocation(const QString &text, QString *error);

} // namespace pv::progress
