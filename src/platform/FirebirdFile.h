#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <cstdint>
#include <ibase.h>

// QIBASE cannot create a database: a new file is made through the Firebird C API.
namespace FirebirdFile {

// Creates an empty UTF8 database (dialect 3, page size 8192) at target, which is a
// local path or "host:path". Returns false and fills error on failure.
bool Create(const QString& target, const QString& user, const QString& password, QString* error);

// Switches forced (synchronous) writes of a database on or off. The program's own
// databases keep them on; test copies turn them off for speed.
bool SetForcedWrites(const QString& target, const QString& user, const QString& password, bool on, QString* error);

// Sets how many pages the engine caches for a database (0: the server's default).
// Test copies keep a small cache: opening and closing one then costs far less.
bool SetPageBuffers(const QString& target, const QString& user, const QString& password, int pages, QString* error);

// Sets the number of transactions after which the engine sweeps a database by
// itself (0: never). The local file keeps 0: after a till was killed in the middle
// of a write, the engine's sweep has been seen to remove the rows of an open order
// that the killed transaction had deleted, instead of restoring them.
bool SetSweepInterval(const QString& target, const QString& user, const QString& password, int interval,
                      QString* error);

// An attachment of its own to a database (a local path or "host:path"), in the
// program's character set, detached when it goes: a long read on it runs in the
// engine beside the reads of the program's connection, whose calls the client
// library takes one at a time. Its calls may come from any thread, one at a time
// through the client library.
class Anexo {
public:
    Anexo(const QString& target, const QString& user, const QString& password);
    ~Anexo();
    Anexo(const Anexo&) = delete;
    Anexo& operator=(const Anexo&) = delete;
    // False with error when it could not attach.
    bool Aberto(QString* error) const;
    // Its isc_db_handle*, for the readers past the driver.
    void* Handle() { return &db_; }

private:
    isc_db_handle db_ = 0;
    QString erro_;
};

// The text of a Firebird status vector (an ISC_STATUS array).
QString StatusText(const intptr_t* status);

// Runs one statement in its own transaction on an open connection (dbHandle is
// the driver's isc_db_handle*), waiting at most lockTimeoutSeconds for another
// connection's locks instead of forever. Commits; false with error otherwise.
bool ExecuteWithLockTimeout(void* dbHandle, const QString& sql, int lockTimeoutSeconds, QString* error);

// Runs statements in one transaction of its own, as above, that also reserves
// `protectedTables` for protected write: it begins once no other transaction is
// writing them (waiting at most the time-out) and no other can write them until
// it ends, so what it reads stays what is stored while it works. `beforeCommit`
// runs after the last statement, `afterEach` after each one with its index.
// Commits; false with error otherwise (rolled back).
bool ExecuteReserving(void* dbHandle, const QStringList& statements, const QStringList& protectedTables,
                      int lockTimeoutSeconds, const std::function<void()>& beforeCommit, QString* error,
                      const std::function<void(int)>& afterEach = {});

}  // namespace FirebirdFile
