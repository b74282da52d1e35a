#include "foundation/ProdutoCodigo.h"

#include "foundation/Logon.h"
#include "foundation/PtBr.h"

#include <limits>

namespace ProdutoCodigo {

namespace {

// Optional sign and decimal digits within the 32-bit range, blanks around allowed.
bool Inteiro(const QString& texto, qint64* valor)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    int i = (t[0] == u'+' || t[0] == u'-') ? 1 : 0;
    if (i == t.size())
        return false;
    for (int k = i; k < t.size(); ++k)
        if (t[k] < u'0' || t[k] > u'9')
            return false;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok || v > std::numeric_limits<qint32>::max() || v < std::numeric_limits<qint32>::min())
        return false;
    *valor = v;
    return true;
}

}  // namespace

QString SeisDigitos(const QString& texto)
{
    qint64 v = 0;
    if (!Inteiro(texto, &v))
        return texto.trimmed();
    return PtBr::FormatFloat(u"000000", double(v));
}

QString SemZeros(const QString& texto)
{
    qint64 v = 0;
    if (!Inteiro(texto, &v))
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
