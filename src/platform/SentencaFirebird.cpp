/*
 * Wraps one Firebird DSQL select. A constructor begins a read-only transaction or borrows one,
 * then Prepara prepares the statement and sizes both descriptor areas; any failure stays in erro_
 * for Valida to report. Callers bind text values with Vincula, execute with Abre, and fetch rows
 * with Proxima into the output buffers allocated here. Fecha closes the cursor so the prepared
 * statement can run again. The destructor drops the statement, commits only a transaction it
 * began, and frees the calloc'd areas.
 */
#include "platform/SentencaFirebird.h"
#include "platform/FirebirdFile.h"

#include <cstdlib>

namespace {

XSQLDA* NovoDa(short n)
{
    // Never fewer than one slot, so a request for 0 still yields an area whose sqln matches what
    // was allocated.
    const short k = n < 1 ? 1 : n;
    // calloc zeroes every sqlvar, so each sqldata and sqlind starts null.
    auto* da = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(k)));
    da->version = SQLDA_VERSION1;
    da->sqln = k;
    return da;
}

// A text cut to what its parameter holds: `bytes` bytes of which, in a
// multi-byte character set, only bytes/width characters (UTF8 reserves 4 bytes a
// character). Cut without an error, as QIBASE cuts a bound text.
QByteArray Corta(const QString& texto, int bytes, int charset)
{
    // Charset ids 4 and 3 are counted as 4 and 3 bytes a character; any other id counts as one.
    const int largura = charset == 4 ? 4 : charset == 3 ? 3 : 1;
    QString t = texto;
    // With bytes 40 and charset 4, at most 10 characters are kept. A trailing high surrogate is
    // dropped so that no half pair is encoded.
    if (largura > 1 && t.size() > bytes / largura) {
        t.truncate(bytes / largura);
        if (!t.isEmpty() && t.back().isHighSurrogate())
            t.chop(1);
    }
    QByteArray b = t.toUtf8();
    if (b.size() <= bytes)
        return b;
    // Still too long in UTF-8, so it steps back over continuation bytes and never ends inside a
    // character. For "abcdé" (6 bytes) and bytes 5, b[5] is a continuation byte, so fim becomes 4
    // and "abcd" is returned.
    int fim = bytes;
    while (fim > 0 && (uchar(b[fim]) & 0xC0) == 0x80)
        --fim;
    return b.left(fim);
}

}  // namespace

bool SentencaFirebird::Inicia(void* dbHandle, Transacao transacao, isc_tr_handle* tr, QString* error)
{
    auto* db = static_cast<isc_db_handle*>(dbHandle);
    if (!db || !*db) {
        *error = QStringLiteral("no connection");
        return false;
    }
    ISC_STATUS_ARRAY st{};
    // Both kinds are read-only and nowait: a lock conflict fails at once instead of waiting.
    static const char corrente[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                    isc_tpb_nowait};
    static const char instantanea[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait};
    const bool c = transacao == Transacao::Corrente;
    if (isc_start_transaction(st, tr, 1, db, short(c ? sizeof corrente : sizeof instantanea),
                              c ? corrente : instantanea)) {
        *error = FirebirdFile::StatusText(st);
        return false;
    }
    return true;
}

SentencaFirebird::SentencaFirebird(void* dbHandle, const QString& sql, Transacao transacao)
{
    // Prepares only when the transaction began; otherwise erro_ already holds the reason.
    if (Inicia(dbHandle, transacao, &tr_, &erro_))
        Prepara(dbHandle, sql);
}

// usada_ points at the caller's handle, so tr_ stays 0 and the destructor never commits a borrowed
// transaction.
SentencaFirebird::SentencaFirebird(void* dbHandle, const QString& sql, isc_tr_handle* emprestada) : usada_(emprestada)
{
    if (!emprestada || !*emprestada) {
        erro_ = QStringLiteral("no transaction");
        return;
    }
    Prepara(dbHandle, sql);
}

void SentencaFirebird::Prepara(void* dbHandle, const QString& sql)
{
    auto* db = static_cast<isc_db_handle*>(dbHandle);
    if (!db || !*db) {
        erro_ = QStringLiteral("no connection");
        return;
    }
    ISC_STATUS_ARRAY st{};
    if (isc_dsql_allocate_statement(st, db, &stmt_)) {
        erro_ = FirebirdFile::StatusText(st);
        return;
    }
    const QByteArray texto = sql.toUtf8();
    if (isc_dsql_prepare(st, usada_, &stmt_, 0, texto.constData(), SQL_DIALECT_V6, nullptr)) {
        erro_ = FirebirdFile::StatusText(st);
        return;
    }
    // Described into a small area first, again into one of the right size when needed.
    auto descreve = [&](XSQLDA*& da, bool entrada) {
        // Starts with 20 slots. A select of 35 columns reports sqld 35 over sqln 20, so the area
        // is rebuilt with 35 and described again.
        for (short n = 20;;) {
            std::free(da);
            da = NovoDa(n);
            if (entrada ? isc_dsql_describe_bind(st, &stmt_, SQL_DIALECT_V6, da)
                        : isc_dsql_describe(st, &stmt_, SQL_DIALECT_V6, da)) {
                erro_ = FirebirdFile::StatusText(st);
                return false;
            }
            if (da->sqld <= da->sqln)
                return true;
            n = da->sqld;
        }
    };
    // An early return leaves the later area null, which Valida treats as not prepared.
    if (!descreve(saida_, false) || !descreve(entrada_, true))
        return;
    const short n = entrada_->sqld;
    buffers_.resize(n);
    nulos_.assign(n, 0);
    for (short i = 0; i < n; ++i) {
        const XSQLVAR& v = entrada_->sqlvar[i];
        const short tipo = v.sqltype & ~1;
        const bool texto = tipo == SQL_TEXT || tipo == SQL_VARYING;
        subtipos_.push_back(texto ? v.sqlsubtype : 0);
        // Text parameters keep their declared length and subtype, whose low byte Corta reads as
        // the charset. Any other type gets 64 bytes for its text form.
        tamanhos_.push_back(texto ? v.sqllen : 64);
    }
    for (short i = 0; i < saida_->sqld; ++i) {
        XSQLVAR& v = saida_->sqlvar[i];
        // VARYING data carries a 2-byte length before the text.
        const int tamanho = (v.sqltype & ~1) == SQL_VARYING ? v.sqllen + 2 : v.sqllen;
        v.sqldata = static_cast<char*>(std::calloc(1, size_t(tamanho) + 8));
        v.sqlind = static_cast<short*>(std::calloc(1, sizeof(short)));
    }
}

SentencaFirebird::~SentencaFirebird()
{
    ISC_STATUS_ARRAY st{};
    if (stmt_)
        isc_dsql_free_statement(st, &stmt_, DSQL_drop);
    if (tr_)
        isc_commit_transaction(st, &tr_);
    if (saida_) {
        // Bounded by sqln too, so only slots the area holds are freed.
        for (short i = 0; i < saida_->sqld && i < saida_->sqln; ++i) {
            std::free(saida_->sqlvar[i].sqldata);
            std::free(saida_->sqlvar[i].sqlind);
        }
        std::free(saida_);
    }
    std::free(entrada_);
}

bool SentencaFirebird::Valida(QString* error) const
{
    // Any recorded error counts as not prepared, even when the handles exist.
    const bool ok = stmt_ && saida_ && entrada_ && erro_.isEmpty();
    if (!ok && error)
        *error = erro_.isEmpty() ? QStringLiteral("statement not prepared") : erro_;
    return ok;
}

bool SentencaFirebird::Vincula(const QVariantList& valores, QString* error)
{
    const short n = entrada_->sqld;
    if (valores.size() != n) {
        if (error)
            *error = QStringLiteral("expected %1 values, got %2").arg(n).arg(valores.size());
        return false;
    }
    for (short i = 0; i < n; ++i) {
        XSQLVAR& v = entrada_->sqlvar[i];
        const QVariant& valor = valores[i];
        nulos_[i] = valor.isNull() ? -1 : 0;
        buffers_[i] = Corta(valor.toString(), tamanhos_[i], subtipos_[i] & 0xff);
        // Every parameter is described as nullable text whatever its declared type, leaving the
        // conversion to the server.
        v.sqltype = SQL_TEXT | 1;
        v.sqlsubtype = subtipos_[i];
        v.sqlscale = 0;
        v.sqllen = short(buffers_[i].size());
        // sqldata points into buffers_[i], so the buffer must live until the execute; the next
        // Vincula replaces it.
        v.sqldata = buffers_[i].data();
        v.sqlind = &nulos_[i];
    }
    return true;
}

bool SentencaFirebird::Abre(QString* error)
{
    ISC_STATUS_ARRAY st{};
    if (isc_dsql_execute(st, usada_, &stmt_, SQL_DIALECT_V6, Entrada())) {
        if (error)
            *error = FirebirdFile::StatusText(st);
        return false;
    }
    return true;
}

bool SentencaFirebird::Proxima(QString* error, bool* falhou)
{
    ISC_STATUS_ARRAY st{};
    const ISC_STATUS r = isc_dsql_fetch(st, &stmt_, SQL_DIALECT_V6, saida_);
    if (r == 0)
        return true;
    *falhou = r != 100;
    if (*falhou && error)
        *error = FirebirdFile::StatusText(st);
    Fecha();
    return false;
}

void SentencaFirebird::Fecha()
{
    ISC_STATUS_ARRAY st{};
    // DSQL_close keeps the prepared statement, unlike the DSQL_drop in the destructor.
    isc_dsql_free_statement(st, &stmt_, DSQL_close);
}
