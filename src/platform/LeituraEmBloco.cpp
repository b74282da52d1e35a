/*
 * Gives typed access to the columns of a row in the client library's output area without copying
 * the row, and runs selects that hand each fetched row to a callback. Linha reads every value
 * straight from the XSQLVAR buffers, so its answers change when the next row is fetched. Le runs
 * one statement in a snapshot transaction of its own. Foto begins one snapshot transaction when it
 * is built, runs each of its reads inside it, and commits it when destroyed. If that transaction
 * could not begin, the kept error is returned by every later call.
 */
#include "platform/LeituraEmBloco.h"
#include "platform/FirebirdFile.h"
#include "platform/SentencaFirebird.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace LeituraEmBloco {

namespace {

// Firebird counts days from 17 November 1858, Julian day 2,400,001.
constexpr qint64 kDiaZeroFirebird = 2400001;

const XSQLVAR& Var(const void* da, int coluna) { return static_cast<const XSQLDA*>(da)->sqlvar[coluna]; }

template <typename T>
T Copia(const char* p)
{
    // The buffers need not be aligned for T, so the value is copied out instead of being read
    // through a cast pointer.
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

qint64 Potencia10(int n)
{
    // The loop has no overflow check, so n must stay at 18 or below for the result to fit a
    // qint64.
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

}  // namespace

int Linha::Colunas() const { return static_cast<const XSQLDA*>(da_)->sqld; }

bool Linha::Nulo(int coluna) const
{
    const XSQLVAR& v = Var(da_, coluna);
    return (v.sqltype & 1) && *v.sqlind < 0;
}

qint64 Linha::Inteiro(int coluna) const
{
    const XSQLVAR& v = Var(da_, coluna);
    switch (v.sqltype & ~1) {
    case SQL_SHORT:
        return Copia<short>(v.sqldata);
    case SQL_LONG:
        return Copia<ISC_LONG>(v.sqldata);
    case SQL_INT64:
        return Copia<ISC_INT64>(v.sqldata);
    default:
        return 0;
    }
}

int Linha::Casas(int coluna) const { return -Var(da_, coluna).sqlscale; }

qint64 Linha::Unidades(int coluna, int casas) const
{
    const XSQLVAR& v = Var(da_, coluna);
    const int tipo = v.sqltype & ~1;
    if (tipo == SQL_FLOAT || tipo == SQL_DOUBLE) {
        const double d = tipo == SQL_FLOAT ? double(Copia<float>(v.sqldata)) : Copia<double>(v.sqldata);
        // A floating value is scaled and rounded half away from zero: 1.25 with casas 1 gives
        // 12.5, which rounds to 13.
        return std::llround(d * double(Potencia10(casas)));
    }
    const qint64 x = Inteiro(coluna);
    const int proprias = -v.sqlscale;
    if (proprias <= casas)
        return x * Potencia10(casas - proprias);
    const qint64 p = Potencia10(proprias - casas);
    // A column with more decimals is cut by dividing, then rounded on the remainder. For example,
    // 12345 at scale -4 with casas 3 gives q 1234 and r 5; since 2·5 ≥ 10 the result is 1235, and
    // -12345 gives -1235.
    const qint64 q = x / p, r = x % p;
    if (2 * (r < 0 ? -r : r) >= p)
        return x < 0 ? q - 1 : q + 1;
    return q;
}

double Linha::Real(int coluna) const
{
    const XSQLVAR& v = Var(da_, coluna);
    switch (v.sqltype & ~1) {
    case SQL_FLOAT:
        return double(Copia<float>(v.sqldata));
    case SQL_DOUBLE:
        return Copia<double>(v.sqldata);
    default:
        return 0;
    }
}

bool Linha::Flutuante(int coluna) const
{
    const int tipo = Var(da_, coluna).sqltype & ~1;
    return tipo == SQL_FLOAT || tipo == SQL_DOUBLE;
}

qint64 Linha::DiaJuliano(int coluna) const
{
    const XSQLVAR& v = Var(da_, coluna);
    const int tipo = v.sqltype & ~1;
    // A timestamp starts with its date.
    if (tipo != SQL_TYPE_DATE && tipo != SQL_TIMESTAMP)
        return 0;
    // Date 0 maps to Julian day 2400001. For a timestamp only the leading date part is read, so
    // the time of day is dropped.
    return qint64(Copia<ISC_DATE>(v.sqldata)) + kDiaZeroFirebird;
}

QByteArrayView Linha::Bytes(int coluna) const
{
    const XSQLVAR& v = Var(da_, coluna);
    switch (v.sqltype & ~1) {
    case SQL_VARYING:
        return QByteArrayView(v.sqldata + 2, Copia<short>(v.sqldata));
    case SQL_TEXT:
        return QByteArrayView(v.sqldata, v.sqllen);
    default:
        // A CHAR gives its whole declared length, padding included; any other type gives an empty
        // view.
        return {};
    }
}

quint64 Linha::Lugar(int coluna) const
{
    const QByteArrayView chave = Nulo(coluna) ? QByteArrayView() : Bytes(coluna);
    if (chave.size() != 8)
        return 0;
    // The relation's number, then the record's: its high bytes, then its low
    // four bytes in the engine's own (little-endian) order.
    const auto* c = reinterpret_cast<const uchar*>(chave.data());
    // Bytes 0 and 1 are left out, so the result fits in 48 bits.
    return quint64(c[4]) | quint64(c[5]) << 8 | quint64(c[6]) << 16 | quint64(c[7]) << 24 | quint64(c[2]) << 32
           | quint64(c[3]) << 40;
}

QByteArrayView Linha::Blob(int coluna) const
{
    const XSQLVAR& v = Var(da_, coluna);
    if ((v.sqltype & ~1) != SQL_BLOB)
        return {};
    // The view points into the output area, so it holds only until the next fetch.
    return QByteArrayView(v.sqldata, qsizetype(sizeof(ISC_QUAD)));
}

namespace {

bool LeSentenca(SentencaFirebird& s, const QVariantList& valores, const std::function<void(const Linha&)>& linha,
                QString* error)
{
    if (!s.Valida(error) || !s.Vincula(valores, error) || !s.Abre(error))
        return false;
    // One Linha wraps the output area for every row, and each successful Proxima refills the area
    // before the callback reads it.
    const Linha l(s.Saida());
    bool falhou = false;
    while (s.Proxima(error, &falhou))
        linha(l);
    return !falhou;
}

}  // namespace

bool Le(void* dbHandle, const QString& sql, const QVariantList& valores, const std::function<void(const Linha&)>& linha,
        QString* error)
{
    SentencaFirebird s(dbHandle, sql, SentencaFirebird::Transacao::Instantanea);
    return LeSentenca(s, valores, linha, error);
}

// The attachment's handle is copied: the caller's may live in a temporary.
Foto::Foto(void* dbHandle)
    : db_(new isc_db_handle(dbHandle ? *static_cast<isc_db_handle*>(dbHandle) : 0)), tr_(new isc_tr_handle(0))
{
    // If Inicia fails, it leaves the message in erro_, and Le and LeBlob then return that message
    // before touching the handles.
    SentencaFirebird::Inicia(db_, SentencaFirebird::Transacao::Instantanea, static_cast<isc_tr_handle*>(tr_), &erro_);
}

Foto::~Foto()
{
    auto* tr = static_cast<isc_tr_handle*>(tr_);
    ISC_STATUS_ARRAY st{};
    // A transaction that never began stays 0 and is skipped.
    if (*tr)
        isc_commit_transaction(st, tr);
    delete tr;
    delete static_cast<isc_db_handle*>(db_);
}

bool Foto::Le(const QString& sql, const QVariantList& valores, const std::function<void(const Linha&)>& linha,
              QString* error)
{
    if (!erro_.isEmpty()) {
        *error = erro_;
        return false;
    }
    // Every statement shares tr_, so all of them see the database as it stood when the Foto was
    // built.
    SentencaFirebird s(db_, sql, static_cast<isc_tr_handle*>(tr_));
    return LeSentenca(s, valores, linha, error);
}

bool Foto::LeBlob(QByteArrayView blob, QByteArray* dados, QString* error)
{
    // A buffer held by the caller alone is read into again: its pages are there
    // already (a fresh one faults each page in, which costs more than the read).
    if (dados->isDetached())
        dados->resize(0);
    else
        dados->clear();
    if (!erro_.isEmpty()) {
        *error = erro_;
        return false;
    }
    if (blob.size() != qsizetype(sizeof(ISC_QUAD))) {
        *error = QStringLiteral("not a blob");
        return false;
    }
    ISC_QUAD id;
    std::memcpy(&id, blob.data(), sizeof id);
    ISC_STATUS_ARRAY st{};
    isc_blob_handle h = 0;
    // The blob is closed with a status array of its own, so st still holds the first error for the
    // message.
    const auto falha = [&] {
        *error = FirebirdFile::StatusText(st);
        ISC_STATUS_ARRAY fecha{};
        if (h)
            isc_close_blob(fecha, &h);
        return false;
    };
    if (isc_open_blob2(st, static_cast<isc_db_handle*>(db_), static_cast<isc_tr_handle*>(tr_), &h, &id, 0, nullptr))
        return falha();
    // Its length first, so that the bytes land in one buffer read straight into.
    const char pergunta[] = {isc_info_blob_total_length};
    char resposta[32] = {};
    if (isc_blob_info(st, &h, sizeof pergunta, pergunta, sizeof resposta, resposta))
        return falha();
    qint64 total = 0;
    // The answer holds the item code, then a 2-byte length n, then an n-byte value, both
    // little-endian as isc_vax_integer reads them. A negative total is taken as 0.
    if (resposta[0] == isc_info_blob_total_length) {
        const short n = short(isc_vax_integer(resposta + 1, 2));
        total = std::max<qint64>(isc_vax_integer(resposta + 3, n), 0);
    }
    dados->resize(qsizetype(total));
    qsizetype lidos = 0;
    for (;;) {
        // A full buffer grows by 65535 bytes, so a blob of unknown length still fits. A
        // 100000-byte blob is read as 65535 and then 34465 bytes, and the last grow gives the call
        // that reports the end room to run.
        if (lidos == dados->size())
            dados->resize(lidos + 65535);
        unsigned short n = 0;
        const auto cabe = static_cast<unsigned short>(std::min<qsizetype>(65535, dados->size() - lidos));
        const ISC_STATUS r = isc_get_segment(st, &h, &n, cabe, dados->data() + lidos);
        lidos += n;
        if (r == isc_segstr_eof)
            break;
        // isc_segment only means that a segment was split over the room offered, so reading goes
        // on.
        if (r && r != isc_segment)
            return falha();
    }
    // Drops the spare room left by the last grow.
    dados->resize(lidos);
    isc_close_blob(st, &h);
    return true;
}

}  // namespace LeituraEmBloco
