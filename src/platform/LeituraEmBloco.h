#pragma once
#include <QByteArrayView>
#include <QString>
#include <QVariantList>
#include <functional>

// A long select read past the driver: QIBASE turns every value of every row into
// a QVariant (and a scaled number into text), which on a year of stock rows costs
// as much as the engine's own work. Here each row reaches a callback as the raw
// typed fields of the client library's buffers, converted only when asked for.
namespace LeituraEmBloco {

class Linha {
public:
    explicit Linha(const void* saida) : da_(saida) {}
    int Colunas() const;
    bool Nulo(int coluna) const;
    // An integer column as it is; a scaled number (NUMERIC, DECIMAL) in units of
    // its own scale (1.500 of a NUMERIC(15,3) is 1500).
    qint64 Inteiro(int coluna) const;
    // The number of decimals of a scaled column (0 for an integer).
    int Casas(int coluna) const;
    // An integer or scaled number in units of 10^-casas, rounded half away from
    // zero when the column has more decimals (thousandths: Milesimos).
    qint64 Unidades(int coluna, int casas) const;
    qint64 Milesimos(int coluna) const { return Unidades(coluna, 3); }
    // A FLOAT or DOUBLE PRECISION column as the client library holds it (a FLOAT
    // widened to double, as the driver hands it out); 0 for other types.
    double Real(int coluna) const;
    // Whether the column is a FLOAT or DOUBLE PRECISION one.
    bool Flutuante(int coluna) const;
    // A DATE (or the date of a TIMESTAMP) as a Julian day (QDate::fromJulianDay).
    qint64 DiaJuliano(int coluna) const;
    // A text column's bytes as stored (UTF-8 on the program's connection); valid
    // only inside the callback.
    QByteArrayView Bytes(int coluna) const;
    QString Texto(int coluna) const { return QString::fromUtf8(Bytes(coluna)); }
    // A BLOB column's identity, for Foto::LeBlob; empty for other types.
    QByteArrayView Blob(int coluna) const;
    // The record number of an RDB$DB_KEY column (or of one stored as its 8 bytes):
    // it rises in the order a plain select hands a table's rows out. 0 for null.
    quint64 Lugar(int coluna) const;

private:
    const void* da_;
};

// Prepares `sql` on the connection (dbHandle: the driver's isc_db_handle*), runs
// it with the values (as text, converted by the server to each parameter's type;
// null values stay null) in a read-only snapshot transaction of its own, and hands
// every row to `linha`. False with error when it could not be prepared, run or read
// to the end; the rows already handed out then are not the whole answer.
bool Le(void* dbHandle, const QString& sql, const QVariantList& valores, const std::function<void(const Linha&)>& linha,
        QString* error);

// One read-only snapshot over several selects read past the driver: a report
// whose sections must agree reads them all here, begun before the first.
class Foto {
public:
    explicit Foto(void* dbHandle);
    ~Foto();
    Foto(const Foto&) = delete;
    Foto& operator=(const Foto&) = delete;
    // As Le, inside this snapshot; also false with error when it could not begin.
    bool Le(const QString& sql, const QVariantList& valores, const std::function<void(const Linha&)>& linha,
            QString* error);
    // The whole of a blob read in this snapshot (its identity from Linha::Blob),
    // into `dados`' own room when nobody else holds it. False with error when it
    // could not be read.
    bool LeBlob(QByteArrayView blob, QByteArray* dados, QString* error);

private:
    void* db_;  // isc_db_handle
    void* tr_;  // isc_tr_handle
    QString erro_;
};

}  // namespace LeituraEmBloco
