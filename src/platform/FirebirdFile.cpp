#include "platform/FirebirdFile.h"

#include <ibase.h>

namespace FirebirdFile {

bool Create(const QString& target, const QString& user, const QString& password, QString* error)
{
    auto quote = [](QString s) { return "'" + s.replace('\'', "''") + "'"; };
    const QString sql = QStringLiteral("CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8")
                            .arg(quote(target), quote(user), quote(password));
    const QByteArray stmt = sql.toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, stmt.constData(), SQL_DIALECT_V6, nullptr)) {
        if (error) {
            QString text;
            char buf[512];
            const ISC_STATUS* p = status;
            while (fb_interpret(buf, sizeof buf, &p))
                text += QString::fromLocal8Bit(buf) + ' ';
            *error = text.trimmed();
        }
        return false;
    }
    isc_detach_database(status, &db);
    return true;
}

}  // namespace FirebirdFile
