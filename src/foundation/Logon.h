#pragma once
#include "platform/Decimal.h"

#include <QHash>
#include <map>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace LeituraEmBloco {
class Linha;
class Foto;
}

// A failing statement: carries the database's own error text.
class SqlError : public std::runtime_error {
public:
    SqlError(const QString& text, const QString& sql);
    QString Text() const { return text_; }
    QString Sql() const { return sql_; }
    // True for "update conflicts with concurrent update" and lock conflicts.
    bool IsConflict() const;

private:
    QString text_;
    QString sql_;
};

// What the start-up decided about where the database is.
struct EscolhaBanco {
    QString ipServidor;  // empty: the local file
    QString banco;       // the database string to connect to
};

// The database choice of the data module's creation, as a pure function:
// qxnResult is what the address library answers; setupRede the lines of
// "SetupRede.Ini" (nullopt when the file does not exist); localPath the local file.
EscolhaBanco EscolheBanco(const QString& qxnResult, const std::optional<QStringList>& setupRede,
                          const QString& localPath);

// One row of the service screen's in-memory category buttons, kept in Botao order.
struct CGrupoLinha {
    QString botao;
    double valor = 0;
    QString codigo;
};

// The shared data module: the program's one connection and its shared queries.
class TLogon {
public:
    TLogon();
    ~TLogon();
    TLogon(const TLogon&) = delete;
    TLogon& operator=(const TLogon&) = delete;

    // Decides where the database is and connects; on a server failure shows
    // TFormErro and falls back to the local file; creates a missing local file.
    void DataModuleCreate();
    // Connects to a database string ("path" or "host:path"); false with error text.
    bool Conecta(const QString& banco, QString* error = nullptr);
    void Desconecta();
    bool Conectado() const;
    QSqlDatabase& Db() { return db_; }
    QString Banco() const { return banco_; }
    // True when the connection goes through a server ("host:path").
    bool ViaServidor() const;

    // The local database file ("c:\Kestrom\Bares\KESTOMBRIX20.FDB" under the root).
    static QString CaminhoLocal();
    // The shared query that ExecutaSql reaches under a name (any unknown name: Atualiza).
    static QString AlvoDe(const QString& nome);

    // Runs sql on the named shared query: mode "OPEN" opens it for reading (the
    // caller then calls next()), "EXEC" executes it. Values are bound in order to
    // the "?" placeholders (or by ":name" when values is a map). Throws SqlError.
    QSqlQuery& ExecutaSql(const QString& nome, const QString& sql, const QString& modo);
    QSqlQuery& ExecutaSql(const QString& nome, const QString& sql, const QVariantList& valores,
                          const QString& modo);
    // A shared query by component name ("Pesquisa2", "QGeraId", "Produtos", ...).
    QSqlQuery& Query(const QString& componente);
    // Opens a table query with its fixed SQL ("select * from produtos" for Produtos).
    QSqlQuery& Abre(const QString& componente);
    // Closes the twelve most used shared queries, ignoring errors.
    void FechaTabelas();

    // One value of a single-row select (null QVariant when no row). Throws SqlError.
    QVariant Valor(const QString& sql, const QVariantList& valores = {});
    // Executes a statement and answers the rows it touched. Throws SqlError.
    int Executa(const QString& sql, const QVariantList& valores = {});
    // Runs sql on a statement of its own (the caller's shared queries may be in
    // use) and answers it before its first row. Throws SqlError.
    QSqlQuery Avulsa(const QString& sql, const QVariantList& valores = {});
    // Runs a schema statement in its own transaction, waiting at most
    // lockTimeoutSeconds for other terminals' locks. Throws SqlError.
    void ExecutaDdl(const QString& sql, int lockTimeoutSeconds = 20);
    // Runs statements in one transaction of its own that keeps other terminals from
    // writing `tabelasProtegidas` until it ends (it waits at most lockTimeoutSeconds
    // for their writes in progress); `antesDoCommit` runs before it commits,
    // `aposCada` after each statement with its index. Throws SqlError (nothing written).
    void ExecutaReservando(const QStringList& sqls, const QStringList& tabelasProtegidas, int lockTimeoutSeconds,
                           const std::function<void()>& antesDoCommit = {},
                           const std::function<void(int)>& aposCada = {});
    // A select run again and again with new values (a search as the user types):
    // prepared once per text and kept, and still current at every run (see
    // LeituraCorrente). Answers at most `limite` rows. Throws SqlError.
    QList<QVariantList> LeCorrente(const QString& sql, const QVariantList& valores, int limite);
    // A long select read past the driver, in one snapshot of its own (see
    // LeituraEmBloco): each row reaches `linha` as raw typed fields. Throws SqlError.
    void LeEmBloco(const QString& sql, const QVariantList& valores,
                   const std::function<void(const LeituraEmBloco::Linha&)>& linha);
    // Such a select made ready here and run when the answer is called, on any
    // thread. Through a server it runs on a second attachment of this logon, so
    // that the server reads it beside this connection's reads (the client library
    // takes a connection's calls one at a time): made at the first such read and
    // kept until the connection closes (a new attachment loads the schema again,
    // about 0.2 s on the server), made again after a read on it failed. On the
    // local file it shares this attachment (another one there only slows both
    // reads down), which then has to stay open; so does a short read (`longa`
    // false), which the second attachment would slow more than it gains. The call
    // throws SqlError.
    using LeituraAoLado = std::function<void(const std::function<void(const LeituraEmBloco::Linha&)>&)>;
    LeituraAoLado LeEmBlocoAoLado(const QString& sql, const QVariantList& valores, bool longa = true);
    // Whether such a read has an attachment of its own; one that shares this
    // connection takes turns with this connection's statements row by row.
    bool AoLadoNoutroAnexo(bool longa = true) const { return longa && ViaServidor(); }
    // A snapshot begun now where the long reads beside run (their attachment, or
    // this one on the local file), for selects and blobs read on any thread; it
    // keeps that attachment open. `falhou` (any thread) has the next read beside
    // make its attachment again. Throws SqlError.
    struct FotoAoLado {
        std::shared_ptr<LeituraEmBloco::Foto> foto;
        std::function<void()> falhou;
    };
    FotoAoLado FotoEmBlocoAoLado();
    // Counts a statement that runs elsewhere (in a snapshot beside) as this
    // connection's, on the caller's thread.
    void Anota(const QString& sql, const QVariantList& valores) { Conta(sql, valores); }
    // One snapshot begun now, for several such selects that must agree.
    std::unique_ptr<LeituraEmBloco::Foto> FotoEmBloco();
    void LeEmBloco(LeituraEmBloco::Foto& foto, const QString& sql, const QVariantList& valores,
                   const std::function<void(const LeituraEmBloco::Linha&)>& linha);
    // Whether a Transacao is open on this connection (writes would join it).
    bool EmTransacao() const { return transacaoAberta_; }
    // The columns of a query's rows, asked once per text on this connection: the
    // driver's record() queries the catalog for every scaled column each time.
    QSqlRecord FormaDasLinhas(const QSqlQuery& q);
    // Next value of a generator, drawn through the one-row table GeraID.
    qint64 GeraId(const QString& generator, int step = 1);

    QString IpServidor;
    QList<CGrupoLinha> CGrupo;
    void CGrupoInsere(const CGrupoLinha& linha);  // keeps Botao order

    // Counts statements and commits (benchmarks compare them with their floor).
    qint64 statements = 0;
    qint64 commits = 0;
    // When set, sees every statement run (its SQL and bound values): the
    // benchmarks replay them bare to measure the floor.
    std::function<void(const QString& sql, const QVariantList& valores)> rastro;

private:
    friend class Transacao;
    struct Shared;
    // The driver's attachment handle (its data is an isc_db_handle). Throws SqlError.
    QVariant Anexo(const QString& sql) const;
    QSqlQuery& Prepara(QSqlQuery& q, const QString& sql, const QVariantList& valores);
    // The statement to run sql on: inside a transaction one prepared statement per
    // text, kept until the transaction ends; outside it a fresh one in `avulsa`.
    QSqlQuery& Sentenca(QSqlQuery& avulsa, const QString& sql, const QVariantList& valores);
    static void Vincula(QSqlQuery& q, const QVariantList& valores);
    void DescartaPreparadas();
    void Esquece();  // everything kept for the connection, before it closes
    void Conta(const QString& sql, const QVariantList& valores);
    QSqlDatabase db_;
    QString connName_;
    QString banco_;
    QHash<QString, QSqlQuery> queries_;
    QHash<QString, QSqlQuery> preparadas_;
    QHash<QString, QSqlRecord> formas_;
    std::map<QString, std::unique_ptr<class LeituraCorrente>> correntes_;
    bool transacaoAberta_ = false;  // between the outer begin and its commit or rollback
    std::shared_ptr<struct AnexoAoLado> aoLado_;  // the reads beside's attachment, through a server
};

// The module everything uses; set by the program's start-up (and by tests).
extern TLogon* Logon;

// Writes that belong together: begins a transaction on construction and rolls it
// back on destruction unless Commit() was called. Nesting joins the outer one
// while it is open; a guard made after the outer one committed begins its own.
class Transacao {
public:
    explicit Transacao(TLogon& logon = *Logon);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;
    void Commit();

private:
    TLogon& logon_;
    bool outer_ = false;
    bool done_ = false;
};

// Binds a Decimal exactly (as text) instead of through double.
QVariant SqlDecimal(Decimal d);
// A value as it is bound: a Decimal as exact text, anything else as it is.
QVariant ValorSql(const QVariant& v);

// Computed fields of the shared queries, for the windows that show them.
QString CabMesaEstado(const QVariant& status);          // "F" when STATUS is not 0, else "A"
QString CabMesaEDelivery(const QVariant& delivery);     // "Delivery" when DELIVERY is not 0
QString MesaTP(const QString& cozinha);                 // "CZ" when COZINHA is "1" or "2"
