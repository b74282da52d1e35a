/*
 * Talks to the Firebird C API directly: it creates databases, changes database-wide settings by
 * attaching with extra parameters and detaching at once, keeps an attachment of its own, and runs
 * statements in a transaction with a lock time-out and optional protected table reservations.
 * Parameter buffers are built byte by byte: a version byte, then each item as a tag, a one-byte
 * length and its bytes. Every failure becomes text through StatusText.
 */
#include "platform/FirebirdFile.h"

#include <ibase.h>

namespace FirebirdFile {

// fb_interpret advances p through the vector and returns zero when no message is left; the
// messages are joined with spaces and the trailing one trimmed.
QString StatusText(const intptr_t* status)
{
    QString text;
    char buf[512];
    const ISC_STATUS* p = status;
    while (fb_interpret(buf, sizeof buf, &p))
        text += QString::fromLocal8Bit(buf) + ' ';
    return text.trimmed();
}

namespace {
// Attaches with the given settings after the user and password.
bool Attach(const QString& target, const QString& user, const QString& password, const QByteArray& settings,
            isc_db_handle* db, QString* error)
{
    // Kept in locals so the pointers handed to the API stay valid through the call.
    const QByteArray path = target.toUtf8(), u = user.toUtf8(), pw = password.toUtf8();
    QByteArray dpb;
    dpb += char(isc_dpb_version1);
    dpb += char(isc_dpb_user_name);
    dpb += char(u.size());
    dpb += u;
    dpb += char(isc_dpb_password);
    dpb += char(pw.size());
    dpb += pw;
    // The caller's settings are already tag-length-value items and go after the credentials.
    dpb += settings;
    ISC_STATUS_ARRAY status{};
    // A nonzero return is a failure; a file name length of 0 makes the API read the path as a
    // null-terminated string.
    if (isc_attach_database(status, 0, path.constData(), db, short(dpb.size()), dpb.constData())) {
        if (error)
            *error = StatusText(status);
        return false;
    }
    return true;
}

// Attaches with the given settings and detaches: the engine applies a database
// setting carried by an attachment of its owner.
bool AttachWith(const QString& target, const QString& user, const QString& password, const QByteArray& settings,
                QString* error)
{
    isc_db_handle db = 0;
    if (!Attach(target, user, password, settings, &db, error))
        return false;
    ISC_STATUS_ARRAY status{};
    // The detach status is ignored: success rests on the attach alone.
    isc_detach_database(status, &db);
    return true;
}
}  // namespace

Anexo::Anexo(const QString& target, const QString& user, const QString& password)
{
    const QByteArray utf8("UTF8");
    QByteArray s;
    s += char(isc_dpb_lc_ctype);
    s += char(utf8.size());
    s += utf8;
    // On failure db_ stays 0 and erro_ keeps the message for Aberto.
    if (!Attach(target, user, password, s, &db_, &erro_))
        db_ = 0;
}

Anexo::~Anexo()
{
    if (db_) {
        ISC_STATUS_ARRAY status{};
        isc_detach_database(status, &db_);
    }
}

bool Anexo::Aberto(QString* error) const
{
    // error is written only when there is no attachment; on success it is left untouched.
    if (!db_ && error)
        *error = erro_;
    return db_ != 0;
}

bool SetForcedWrites(const QString& target, const QString& user, const QString& password, bool on, QString* error)
{
    QByteArray s;
    s += char(isc_dpb_force_write);
    s += char(1);
    s += char(on ? 1 : 0);
    return AttachWith(target, user, password, s, error);
}

namespace {
// A database setting of four bytes, least significant first.
bool AttachWithNumber(const QString& target, const QString& user, const QString& password, char setting,
                      int value, QString* error)
{
    QByteArray s;
    s += setting;
    s += char(4);
    // Little-endian: 20000 (0x4E20) gives the bytes 0x20, 0x4E, 0x00, 0x00; a negative value goes
    // as its two's complement.
    for (int k = 0; k < 4; ++k)
        s += char((quint32(value) >> (8 * k)) & 0xff);
    return AttachWith(target, user, password, s, error);
}
}  // namespace

bool SetSweepInterval(const QString& target, const QString& user, const QString& password, int interval,
                      QString* error)
{
    return AttachWithNumber(target, user, password, char(isc_dpb_sweep_interval), interval, error);
}

bool SetPageBuffers(const QString& target, const QString& user, const QString& password, int pages, QString* error)
{
    return AttachWithNumber(target, user, password, char(isc_dpb_set_page_buffers), pages, error);
}

bool Create(const QString& target, const QString& user, const QString& password, QString* error)
{
    // Each single quote is doubled inside the literal, so a path containing ' is written ''.
    auto quote = [](QString s) { return "'" + s.replace('\'', "''") + "'"; };
    const QString sql = QStringLiteral("CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8")
                            .arg(quote(target), quote(user), quote(password));
    const QByteArray stmt = sql.toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // With a zero handle, CREATE DATABASE attaches db to the new file, which is detached right
    // after.
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, stmt.constData(), SQL_DIALECT_V6, nullptr)) {
        if (error)
            *error = StatusText(status);
        return false;
    }
    isc_detach_database(status, &db);
    return true;
}

bool ExecuteWithLockTimeout(void* dbHandle, const QString& sql, int lockTimeoutSeconds, QString* error)
{
    return ExecuteReserving(dbHandle, {sql}, {}, lockTimeoutSeconds, {}, error);
}

bool ExecuteReserving(void* dbHandle, const QStringList& statements, const QStringList& protectedTables,
                      int lockTimeoutSeconds, const std::function<void()>& beforeCommit, QString* error,
                      const std::function<void(int)>& afterEach)
{
    isc_db_handle* db = static_cast<isc_db_handle*>(dbHandle);
    // A null pointer and a zero handle both mean no connection.
    if (!db || !*db) {
        if (error)
            *error = QStringLiteral("no connection");
        return false;
    }
    const unsigned t = unsigned(lockTimeoutSeconds);
    QByteArray tpb;
    // Write, concurrency and wait: a conflicting lock is waited for up to the time-out rather than
    // failing at once; the time-out follows as four little-endian bytes.
    for (char c : {char(isc_tpb_version3), char(isc_tpb_write), char(isc_tpb_concurrency), char(isc_tpb_wait),
                   char(isc_tpb_lock_timeout), char(4)})
        tpb += c;
    for (int k = 0; k < 4; ++k)
        tpb += char((t >> (8 * k)) & 0xff);
    for (const QString& tabela : protectedTables) {
        // Upper case because unquoted table names are stored that way.
        const QByteArray nome = tabela.toUpper().toUtf8();
        tpb += char(isc_tpb_lock_write);
        tpb += char(nome.size());
        tpb += nome;
        tpb += char(isc_tpb_protected);
    }
    ISC_STATUS_ARRAY status{};
    isc_tr_handle tr = 0;
    if (isc_start_transaction(status, &tr, 1, db, short(tpb.size()), tpb.constData())) {
        if (error)
            *error = StatusText(status);
        return false;
    }
    bool ok = true;
    // Stops at the first failing statement; afterEach is not called for it, and status keeps its
    // error for the message.
    for (int i = 0; i < statements.size(); ++i) {
        const QByteArray stmt = statements[i].toUtf8();
        if (isc_dsql_execute_immediate(status, db, &tr, 0, stmt.constData(), SQL_DIALECT_V6, nullptr)) {
            ok = false;
            break;
        }
        if (afterEach)
            afterEach(i);
    }
    // beforeCommit runs only when every statement succeeded, still inside the transaction.
    if (ok && beforeCommit)
        beforeCommit();
    // Reached both when a statement failed and when the commit failed; the message comes from
    // whichever call set status.
    if (!ok || isc_commit_transaction(status, &tr)) {
        if (error)
            *error = StatusText(status);
        // A separate vector, so the rollback's result is not reported.
        ISC_STATUS_ARRAY ignored{};
        if (tr)
            isc_rollback_transaction(ignored, &tr);
        return false;
    }
    return true;
}

}  // namespace FirebirdFile
