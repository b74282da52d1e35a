/*
 * Runs one prepared select again and again on the connection, and turns each fetched row in the
 * client library's output buffers into a list of QVariants. Executa binds the values first. When
 * one row is wanted, it tries a single-exchange singleton fetch; otherwise it opens a cursor and
 * fetches up to the limit. The SentencaFirebird held in Dados carries the statement, its buffers
 * and its transaction from one run to the next.
 */
#include "platform/LeituraCorrente.h"
#include "platform/FirebirdFile.h"
#include "platform/SentencaFirebird.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstring>

namespace {

// An exact decimal text from a scaled integer ("-0.05" from -5 at scale -2).
QString Escalado(qint64 v, int escala)
{
    const bool negativo = v < 0;
    // The negation is done as -(v+1)+1 in unsigned arithmetic, so the most negative qint64 does
    // not overflow. For example, 7 at scale -3 is padded to "0007" and becomes "0.007", while
    // 12345 at scale -2 gives "123.45".
    QString s = QString::number(negativo ? -(v + 1) + 1ULL : quint64(v));
    const int casas = -escala;
    while (s.size() <= casas)
        s.prepend(u'0');
    s.insert(s.size() - casas, u'.');
    return negativo ? u'-' + s : s;
}

// One fetched row of an output area as values.
QVariantList Decodifica(const XSQLDA* saida)
{
    QVariantList linha;
    for (short i = 0; i < saida->sqld; ++i) {
        const XSQLVAR& v = saida->sqlvar[i];
        // Bit 1 of sqltype marks a nullable column, and its indicator is negative for a null.
        if ((v.sqltype & 1) && *v.sqlind < 0) {
            linha << QVariant();
            continue;
        }
        const char* p = v.sqldata;
        switch (v.sqltype & ~1) {
        case SQL_VARYING: {
            // A VARCHAR buffer starts with a 2-byte length, followed by the bytes.
            short len = 0;
            std::memcpy(&len, p, sizeof len);
            linha << QString::fromUtf8(p + 2, len);
            break;
        }
        case SQL_TEXT:
            // A CHAR keeps its blank padding up to the declared length.
            linha << QString::fromUtf8(p, v.sqllen);
            break;
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            qint64 x = 0;
            if ((v.sqltype & ~1) == SQL_SHORT) {
                short s;
                std::memcpy(&s, p, sizeof s);
                x = s;
            } else if ((v.sqltype & ~1) == SQL_LONG) {
                ISC_LONG l;
                std::memcpy(&l, p, sizeof l);
                x = l;
            } else {
                std::memcpy(&x, p, sizeof x);
            }
            // A scaled column becomes decimal text so that no digits are lost to a double.
            linha << (v.sqlscale < 0 ? QVariant(Escalado(x, v.sqlscale)) : QVariant(x));
            break;
        }
        case SQL_FLOAT: {
            float f;
            std::memcpy(&f, p, sizeof f);
            linha << double(f);
            break;
        }
        case SQL_DOUBLE: {
            double f;
            std::memcpy(&f, p, sizeof f);
            linha << f;
            break;
        }
        case SQL_TYPE_DATE: {
            ISC_DATE dt;
            std::memcpy(&dt, p, sizeof dt);
            tm t{};
            isc_decode_sql_date(&dt, &t);
            linha << QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
            break;
        }
        case SQL_TYPE_TIME: {
            ISC_TIME tt;
            std::memcpy(&tt, p, sizeof tt);
            // ISC_TIME counts ten-thousandths of a second since midnight, so dividing by 10 gives
            // milliseconds.
            linha << QTime(0, 0).addMSecs(int(tt / 10));
            break;
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP ts;
            std::memcpy(&ts, p, sizeof ts);
            tm t{};
            isc_decode_sql_date(&ts.timestamp_date, &t);
            linha << QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday),
                               QTime(0, 0).addMSecs(int(ts.timestamp_time / 10)));
            break;
        }
        default:
            linha << QVariant();  // blobs and arrays are not read here
            break;
        }
    }
    return linha;
}

}  // namespace

struct LeituraCorrente::Dados {
    Dados(void* dbHandle, const QString& sql) : sentenca(dbHandle, sql, SentencaFirebird::Transacao::Corrente) {}
    SentencaFirebird sentenca;
};

LeituraCorrente::LeituraCorrente(void* dbHandle, const QString& sql) : d_(new Dados(dbHandle, sql)) {}

LeituraCorrente::~LeituraCorrente() { delete d_; }

bool LeituraCorrente::Valida(QString* error) const { return d_->sentenca.Valida(error); }

bool LeituraCorrente::Executa(const QVariantList& valores, int limite, QList<QVariantList>* linhas, QString* error)
{
    linhas->clear();
    SentencaFirebird& s = d_->sentenca;
    if (!s.Valida(error) || !s.Vincula(valores, error))
        return false;
    // One row at most: executed and fetched in a single exchange with the server
    // (a statement that yields more rows is run again the ordinary way).
    if (limite == 1 && s.Saida()->sqld > 0) {
        ISC_STATUS_ARRAY st{};
        // isc_dsql_execute2 executes the statement and fills the output area with the single row
        // in the same call.
        if (isc_dsql_execute2(st, s.Tr(), s.Stmt(), SQL_DIALECT_V6, s.Entrada(), s.Saida()) == 0) {
            *linhas << Decodifica(s.Saida());
            return true;
        }
        const ISC_LONG codigo = isc_sqlcode(st);
        // SQLCODE 100 means no row. -811 means more than one row, and that case falls through to
        // the cursor path below, as does a statement with no output columns.
        if (codigo == 100)
            return true;  // no row
        if (codigo != -811) {
            if (error)
                *error = FirebirdFile::StatusText(st);
            return false;
        }
    }
    if (!s.Abre(error))
        return false;
    bool falhou = false;
    // Proxima returns false at the end of the rows or on an error, and it flags an error in
    // falhou. Rows read before an error are discarded.
    while (linhas->size() < limite && s.Proxima(error, &falhou))
        *linhas << Decodifica(s.Saida());
    if (falhou) {
        linhas->clear();
        return false;
    }
    // Only a stop at the limit leaves rows unread, so only then is the cursor closed here. A limit
    // of zero or less fetches nothing and closes the cursor at once.
    if (linhas->size() >= limite)
        s.Fecha();
    return true;
}
