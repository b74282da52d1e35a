#include "platform/LeituraCorrente.h"
#include "platform/FirebirdFile.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <ibase.h>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

XSQLDA* NovoDa(short n)
{
    const short k = n < 1 ? 1 : n;
    auto* da = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(k)));
    da->version = SQLDA_VERSION1;
    da->sqln = k;
    return da;
}

// An exact decimal text from a scaled integer ("-0.05" from -5 at scale -2).
QString Escalado(qint64 v, int escala)
{
    const bool negativo = v < 0;
    QString s = QString::number(negativo ? -(v + 1) + 1ULL : quint64(v));
    const int casas = -escala;
    while (s.size() <= casas)
        s.prepend(u'0');
    s.insert(s.size() - casas, u'.');
    return negativo ? u'-' + s : s;
}

// A text cut to what its parameter holds: `bytes` bytes of which, in a
// multi-byte character set, only bytes/width characters (UTF8 reserves 4 bytes a
// character). Cut without an error, as QIBASE cuts a bound text.
QByteArray Corta(const QString& texto, int bytes, int charset)
{
    const int largura = charset == 4 ? 4 : charset == 3 ? 3 : 1;
    QString t = texto;
    if (largura > 1 && t.size() > bytes / largura) {
        t.truncate(bytes / largura);
        if (!t.isEmpty() && t.back().isHighSurrogate())
            t.chop(1);
    }
    QByteArray b = t.toUtf8();
    if (b.size() <= bytes)
        return b;
    int fim = bytes;
    while (fim > 0 && (uchar(b[fim]) & 0xC0) == 0x80)
        --fim;
    return b.left(fim);
}


// One fetched row of an output area as values.
QVariantList Decodifica(const XSQLDA* saida)
{
    QVariantList linha;
    for (short i = 0; i < saida->sqld; ++i) {
        const XSQLVAR& v = saida->sqlvar[i];
        if ((v.sqltype & 1) && *v.sqlind < 0) {
            linha << QVariant();
            continue;
        }
        const char* p = v.sqldata;
        switch (v.sqltype & ~1) {
        case SQL_VARYING: {
            short len = 0;
            std::memcpy(&len, p, sizeof len);
            linha << QString::fromUtf8(p + 2, len);
            break;
        }
        case SQL_TEXT:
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
    isc_db_handle* db = nullptr;
    isc_tr_handle tr = 0;
    isc_stmt_handle stmt = 0;
    XSQLDA* entrada = nullptr;
    XSQLDA* saida = nullptr;
    std::vector<short> tiposEntrada, subtiposEntrada, tamanhosEntrada;
    std::vector<QByteArray> buffers;
    std::vector<short> nulos;
    QString erro;
};

LeituraCorrente::LeituraCorrente(void* dbHandle, const QString& sql) : d_(new Dados)
{
    d_->db = static_cast<isc_db_handle*>(dbHandle);
    if (!d_->db || !*d_->db) {
        d_->erro = QStringLiteral("no connection");
        return;
    }
    ISC_STATUS_ARRAY st{};
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_nowait};
    if (isc_start_transaction(st, &d_->tr, 1, d_->db, short(sizeof tpb), tpb)) {
        d_->erro = FirebirdFile::StatusText(st);
        return;
    }
    if (isc_dsql_allocate_statement(st, d_->db, &d_->stmt)) {
        d_->erro = FirebirdFile::StatusText(st);
        return;
    }
    const QByteArray texto = sql.toUtf8();
    if (isc_dsql_prepare(st, &d_->tr, &d_->stmt, 0, texto.constData(), SQL_DIALECT_V6, nullptr)) {
        d_->erro = FirebirdFile::StatusText(st);
        return;
    }
    // Described into a small area first, again into one of the right size when needed.
    auto descreve = [&](XSQLDA*& da, bool entrada) {
        for (short n = 20;;) {
            std::free(da);
            da = NovoDa(n);
            if (entrada ? isc_dsql_describe_bind(st, &d_->stmt, SQL_DIALECT_V6, da)
                        : isc_dsql_describe(st, &d_->stmt, SQL_DIALECT_V6, da)) {
                d_->erro = FirebirdFile::StatusText(st);
                return false;
            }
            if (da->sqld <= da->sqln)
                return true;
            n = da->sqld;
        }
    };
    if (!descreve(d_->saida, false) || !descreve(d_->entrada, true))
        return;
    // Every parameter is sent as text: the server converts it to the declared type.
    const short n = d_->entrada->sqld;
    d_->buffers.resize(n);
    d_->nulos.assign(n, 0);
    for (short i = 0; i < n; ++i) {
        XSQLVAR& v = d_->entrada->sqlvar[i];
        const short tipo = v.sqltype & ~1;
        const bool texto = tipo == SQL_TEXT || tipo == SQL_VARYING;
        d_->tiposEntrada.push_back(tipo);
        d_->subtiposEntrada.push_back(texto ? v.sqlsubtype : 0);
        d_->tamanhosEntrada.push_back(texto ? v.sqllen : 64);
    }
    // Output buffers, one per column.
    for (short i = 0; i < d_->saida->sqld; ++i) {
        XSQLVAR& v = d_->saida->sqlvar[i];
        const int tamanho = (v.sqltype & ~1) == SQL_VARYING ? v.sqllen + 2 : v.sqllen;
        v.sqldata = static_cast<char*>(std::calloc(1, size_t(tamanho) + 8));
        v.sqlind = static_cast<short*>(std::calloc(1, sizeof(short)));
    }
}

LeituraCorrente::~LeituraCorrente()
{
    ISC_STATUS_ARRAY st{};
    if (d_->stmt)
        isc_dsql_free_statement(st, &d_->stmt, DSQL_drop);
    if (d_->tr)
        isc_commit_transaction(st, &d_->tr);
    if (d_->saida) {
        for (short i = 0; i < d_->saida->sqld && i < d_->saida->sqln; ++i) {
            std::free(d_->saida->sqlvar[i].sqldata);
            std::free(d_->saida->sqlvar[i].sqlind);
        }
        std::free(d_->saida);
    }
    std::free(d_->entrada);
    delete d_;
}

bool LeituraCorrente::Valida(QString* error) const
{
    const bool ok = d_->stmt && d_->erro.isEmpty();
    if (!ok && error)
        *error = d_->erro.isEmpty() ? QStringLiteral("statement not prepared") : d_->erro;
    return ok;
}

bool LeituraCorrente::Executa(const QVariantList& valores, int limite, QList<QVariantList>* linhas, QString* error)
{
    linhas->clear();
    if (!Valida(error))
        return false;
    const short n = d_->entrada->sqld;
    if (valores.size() != n) {
        if (error)
            *error = QStringLiteral("expected %1 values, got %2").arg(n).arg(valores.size());
        return false;
    }
    for (short i = 0; i < n; ++i) {
        XSQLVAR& v = d_->entrada->sqlvar[i];
        const QVariant& valor = valores[i];
        d_->nulos[i] = valor.isNull() ? -1 : 0;
        d_->buffers[i] = Corta(valor.toString(), d_->tamanhosEntrada[i], d_->subtiposEntrada[i] & 0xff);
        v.sqltype = SQL_TEXT | 1;
        v.sqlsubtype = d_->subtiposEntrada[i];
        v.sqlscale = 0;
        v.sqllen = short(d_->buffers[i].size());
        v.sqldata = d_->buffers[i].data();
        v.sqlind = &d_->nulos[i];
    }
    ISC_STATUS_ARRAY st{};
    // One row at most: executed and fetched in a single exchange with the server
    // (a statement that yields more rows is run again the ordinary way).
    if (limite == 1 && d_->saida->sqld > 0) {
        if (isc_dsql_execute2(st, &d_->tr, &d_->stmt, SQL_DIALECT_V6, n ? d_->entrada : nullptr, d_->saida) == 0) {
            *linhas << Decodifica(d_->saida);
            return true;
        }
        const ISC_LONG codigo = isc_sqlcode(st);
        if (codigo == 100)
            return true;  // no row
        if (codigo != -811) {
            if (error)
                *error = FirebirdFile::StatusText(st);
            return false;
        }
        st[0] = st[1] = 0;
    }
    if (isc_dsql_execute(st, &d_->tr, &d_->stmt, SQL_DIALECT_V6, n ? d_->entrada : nullptr)) {
        if (error)
            *error = FirebirdFile::StatusText(st);
        return false;
    }
    ISC_STATUS r = 0;
    while (linhas->size() < limite && (r = isc_dsql_fetch(st, &d_->stmt, SQL_DIALECT_V6, d_->saida)) == 0) {
        *linhas << Decodifica(d_->saida);
    }
    if (r != 0 && r != 100) {
        if (error)
            *error = FirebirdFile::StatusText(st);
        linhas->clear();
        isc_dsql_free_statement(st, &d_->stmt, DSQL_close);
        return false;
    }
    ISC_STATUS_ARRAY fecha{};
    isc_dsql_free_statement(fecha, &d_->stmt, DSQL_close);
    return true;
}
