#include "foundation/ProdutoCodigo.h"

#include "foundation/Logon.h"
#include "foundation/ProductCode.h"

namespace ProdutoCodigo {

// The product code grammar is the one of the code field (ProductCode): these
// name its six-digit rule for the register windows.
QString SeisDigitos(const QString& texto) { return ::SeisDigitos(texto); }

QString SemZeros(const QString& texto)
{
    qint64 v = 0;
    if (!EhInteiro(texto, &v))
        return texto.trimmed();
    return QString::number(v);
}

Criacao Cria(TLogon& logon, const QString& codigo, const QString& composicao)
{
    // The one GERAID row is the lock that serialises product creation: a terminal
    // that waited for another one's commit gets an update conflict and tries again
    // in a new transaction, which then sees the row the other one created. An
    // UPDATE, because a conflict of "select ... with lock" surfaces only at fetch.
    for (int tentativa = 0;; ++tentativa) {
        try {
            Transacao t(logon);
            logon.Executa(QStringLiteral("update GERAID set ID = ID"));
            if (!logon.Valor(QStringLiteral("select first 1 ID from PRODUTOS where CODIGO = ?"), {codigo}).isNull())
                return Criacao::JaExiste;
            logon.Executa(QStringLiteral("insert into PRODUTOS (CODIGO, COMPOSICAO) values (?, ?)"),
                          {codigo, composicao});
            t.Commit();
            return Criacao::Criado;
        } catch (const SqlError& e) {
            if (!e.IsConflict() || tentativa >= 4)
                throw;
        }
    }
}

}  // namespace ProdutoCodigo
