#pragma once
#include <QString>
#include <cstdint>

// QIBASE cannot create a database: a new file is made through the Firebird C API.
namespace FirebirdFile {

// Creates an empty UTF8 database (dialect 3, page size 8192) at target, which is a
// local path or "host:path". Returns false and fills error on failure.
bool Create(const QString& target, const QString& user, const QString& password, QString* error);

// Switches forced (synchronous) writes of a database on or off. The program's own
// databases keep them on; test copies turn them off for speed.
bool SetForcedWrites(const QString& target, const QString& user, const QString& password, bool on, QString* error);

// The text of a Firebird status vector (an ISC_STATUS array).
QString StatusText(const intptr_t* status);

// Runs one statement in its own transaction on an open connection (dbHandle is
// the driver's isc_db_handle*), waiting at most lockTimeoutSeconds for another
// connection's locks instead of forever. Commits; false with error otherwise.
bool ExecuteWithLockTimeout(void* dbHandle, const QString& sql, int lockTimeoutSeconds, QString* error);

}  // namespace FirebirdFile
