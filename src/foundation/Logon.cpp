/*
 * TLogon owns one named QIBASE connection and the shared query slots that callers reach by
 * component name. ExecutaSql maps a table-like name to one of those slots and re-prepares it on
 * each run. Valor and Executa use one-off statements, or statements cached for the life of an open
 * transaction. Transacao opens, commits or rolls back that transaction, and drops the cached
 * statements when it ends. The readers past the driver (LeituraCorrente, LeituraEmBloco,
 * FirebirdFile) work on the driver's raw attachment handle, or on a second attachment for reads
 * beside. The statements and commits counters and the rastro callback observe every statement.
 */
#include "foundation/Logon.h"

#include "foundation/Schema.h"
#include "platform/Andamento.h"
#include "platform/Application.h"
#include "platform/FirebirdFile.h"
#include "platform/Installation.h"
#include "platform/LeituraCorrente.h"
#include "platform/LeituraEmBloco.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "foundation/FormErro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QRegularExpression>
#include <QTextStream>
#include <atomic>

// This is the program's current TLogon. The destructor clears it only when the object being
// destroyed is the one it points to.
TLogon* Logon = nullptr;

namespace {

// Each entry names a shared query slot: its fixed text, if it has one, and the name through which
// ExecutaSql reaches it.
struct Componente {
    const char* nome;      // component name
    const char* sql;       // fixed SQL text, empty for scratch queries
    const char* alcance;   // name ExecutaSql reaches it under, empty when it cannot
};

// The shared queries of the data module.
const Componente kComponentes[] = {
    {"Atualiza", "", "ATUALIZA"},
    {"Atualiza2", "", "ATUALIZA2"},
    {"Atualiza3", "", "ATUALIZA3"},
    {"Pesquisa", "", "PESQUISA"},
    {"Pesquisa2", "", ""},
    {"PesqBusca", "", ""},
    {"QGeraId", "select\n  *\nfrom\n GeraId", ""},
    {"Clientes", "Select * from Clientes", "CLIENTES"},
    {"Fornecedor", "select * from fornecedor", "FORNECEDOR"},
    {"Produtos", "select * from produtos", "PRODUTOS"},
    {"Tipos", "select * from tipos", "TIPOS"},
    {"Empresa", "Select * from empresa", "EMPRESA"},
    {"FormaPaga", "select * from FormaPaga", ""},
    {"Vendedor", "select * from vendedor", "VENDEDOR"},
    {"Kestrom", "select * from Kestrom", ""},
    {"CHEQUES", "select * from cheques", ""},
    {"Despesas", "select * from desploja", "DESPESAS"},
    {"Sangria", "select * from sangria", ""},
    {"RecArq", "select * from RecArq", "RECARQ"},
    {"CentroCusto", "select * from CentroCusto", ""},
    {"ContCaixa", "select * from contcaixa", "CONTCAIXA"},
    {"ContData", "select * from contdata", "CONTDATA"},
    {"Monitor", "select * from cozinha2", ""},
    {"Acompanha", "select * from ACOMPANHA", ""},
    {"EstFic", "select * from estfic", "ESTFIC"},
    {"Entregador", "select * from DELICAD", "ENTREGADOR"},
    {"DELIVERE", "select * from DELIVERE", "DELIVERE"},
    {"ENTREGA", "select * from ENTREGA", "ENTREGA"},
    {"COMPRAS", "select * from COMPRAS", "COMPRAS"},
    {"COMPPED", "select * from COMPPED", "COMPPED"},
    {"PagArq", "select * from PagArq", "PAGARQ"},
    {"Conta", "select * from conta", "CONTA"},
    {"Caixa", "select * from caixa", "CAIXA"},
    {"CabMesa", "select * from CabMesa", "CABMESA"},
    {"Mesa", "select * from Mesa order by Mesa", "MESA"},
    {"KitProd", "select * from kitprod", "KITPROD"},
    {"QTabMesa",
     "SELECT MESA,CODIGO,NOMEP,sum(QUANT) as QTDE,VALOR,COMPL,vend FROM MESA WHERE MESA = 'X' GROUP BY "
     "MESA,CODIGO,NOMEP,VALOR,COMPL,vend ORDER BY NOMEP",
     ""},
    {"Cozinha", "select * from cozinha2 order by hora desc", ""},
    {"KitMaster", "select * from kitMaster", "KITMASTER"},
    {"Fatura", "select * from Fatura", "FATURA"},
    {"Navegar", "select codigo,nome from produtos", "NAVEGAR"},
    {"ACOMPMESA", "select * from ACOMPMESA", "ACOMPMESA"},
    {"DELIPED", "select * from DELIPED", "DELIPED"},
};

// Matching ignores case and the search is linear. It returns nullptr when no entry matches, in
// which case Query keys the slot by the name exactly as given.
const Componente* PorNome(const QString& componente)
{
    for (const Componente& c : kComponentes)
        if (componente.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// QSqlDatabase keys connections by name, so each TLogon gets its own number, such as "kestrom-1"
// and "kestrom-2". The counter is atomic so that constructions on different threads never reuse a
// number.
std::atomic<int> g_connCounter{0};

}  // namespace

// ---------------------------------------------------------------- SqlError

SqlError::SqlError(const QString& text, const QString& sql)
    : std::runtime_error(text.toStdString()), text_(text), sql_(sql)
{
}

// The check relies only on the message text. It is true when the text contains "update conflicts",
// "lock conflict" or "deadlock", ignoring case.
bool SqlError::IsConflict() const
{
    return text_.contains(QLatin1String("update conflicts"), Qt::CaseInsensitive)
        || text_.contains(QLatin1String("lock conflict"), Qt::CaseInsensitive)
        || text_.contains(QLatin1String("deadlock"), Qt::CaseInsensitive);
}

// ---------------------------------------------------------------- choice

EscolhaBanco EscolheBanco(const QString& qxnResult, const std::optional<QStringList>& setupRede,
                          const QString& localPath)
{
    QString a = qxnResult;
    QString ip = qxnResult;
    if (a.trimmed() == QLatin1String("nil"))
        a.clear();
    if (a.trimmed().size() < 6)
        a.clear();
    if (setupRede && !a.isEmpty() && !setupRede->isEmpty()) {
        const QString first = setupRede->first();
        if (!first.trimmed().isEmpty())
            ip = first;
    }
    if (ip.trimmed().size() < 8)
        ip.clear();
    if (!ip.trimmed().isEmpty() && !ip.trimmed().at(0).isDigit())
        ip.clear();
    // Only ASCII digits count: the address is a numeric IP.
    if (!ip.trimmed().isEmpty()) {
        const QChar c = ip.trimmed().at(0);
        if (c.unicode() < '0' || c.unicode() > '9')
            ip.clear();
    }
    EscolhaBanco e;
    e.ipServidor = ip;
    // A server database is written as "ip:path" and a local one as the path alone.
    // TLogon::ViaServidor tells the two apart by where the colon sits.
    e.banco = ip.trimmed().isEmpty() ? localPath : ip + ':' + localPath;
    return e;
}

// ---------------------------------------------------------------- TLogon

TLogon::TLogon()
{
    connName_ = QStringLiteral("kestrom-%1").arg(++g_connCounter);
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connName_);
}

TLogon::~TLogon()
{
    // Cached queries are released and the connection is closed before db_ is emptied.
    // removeDatabase needs no QSqlDatabase left referring to the connection.
    Esquece();
    if (db_.isOpen())
        db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connName_);
    if (Logon == this)
        Logon = nullptr;
}

QString TLogon::CaminhoLocal()
{
    return Paths::Map(QStringLiteral("c:\\Kestrom\\Bares\\KESTOMBRIX20.FDB"));
}

bool TLogon::Conecta(const QString& banco, QString* error)
{
    // Every cached query, statement and reader is released before the old connection is closed, so
    // none of them outlives the attachment it used.
    Esquece();
    if (db_.isOpen())
        db_.close();
    banco_ = banco;
    db_.setDatabaseName(banco);
    db_.setUserName(Installation::DatabaseUser());
    db_.setPassword(Installation::DatabasePassword());
    db_.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    // On failure, banco_ already holds the new name. The driver's message goes to *error only when
    // a pointer was given.
    if (!db_.open()) {
        if (error)
            *error = db_.lastError().text();
        return false;
    }
    return true;
}

void TLogon::Desconecta()
{
    Esquece();
    if (db_.isOpen())
        db_.close();
}

bool TLogon::Conectado() const { return db_.isOpen(); }

bool TLogon::ViaServidor() const
{
    // "host:path": a colon that is not a drive letter.
    const int colon = banco_.indexOf(':');
    return colon > 1;
}

// SetupRede.Ini is optional: without it, setupRede stays empty, and only qxn(6) decides. When a
// server is chosen and connecting succeeds, the method returns. When it fails, the error window
// may ask the program to terminate, and the local database is then opened anyway.
void TLogon::DataModuleCreate()
{
    const QString local = CaminhoLocal();
    std::optional<QStringList> setupRede;
    const QString setupFile = Paths::Map(QStringLiteral("c:\\Kestrom\\bares\\SetupRede.Ini"));
    QFile f(setupFile);
    if (f.open(QIODevice::ReadOnly)) {
        QStringList lines;
        QTextStream ts(&f);
        while (!ts.atEnd())
            lines << ts.readLine();
        setupRede = lines;
    }
    const EscolhaBanco e = EscolheBanco(qxn(6), setupRede, local);
    IpServidor = e.ipServidor;
    if (!IpServidor.trimmed().isEmpty()) {
        const Andamento::Etapa etapa(QStringLiteral("Conectando ao servidor %1...").arg(IpServidor.trimmed()));
        if (Conecta(e.banco))
            return;
        TFormErro erro(IpServidor);
        Modal::Run(erro);
        if (erro.Abortou())
            App::RequestTerminate();
    }
    // A new installation: the local database is created with its whole schema.
    if (!QFileInfo::exists(local)) {
        const Andamento::Etapa etapa(QStringLiteral("Criando o banco de dados..."));
        QDir().mkpath(QFileInfo(local).absolutePath());
        Schema::CriaArquivo(local, Installation::DatabaseUser(), Installation::DatabasePassword(), true);
    }
    const Andamento::Etapa etapa(QStringLiteral("Abrindo o banco de dados..."));
    // Every start, so that a file made elsewhere or before gets it too: no automatic
    // sweep of the local file (see FirebirdFile::SetSweepInterval). Failing leaves it as it was.
    FirebirdFile::SetSweepInterval(local, Installation::DatabaseUser(), Installation::DatabasePassword(), 0, nullptr);
    // The result is not checked here. Conectado() shows afterwards whether the local file opened.
    Conecta(local);
}

// Names are compared in upper case against the reach column. Entries with an empty reach are never
// matched, and any unmatched name lands in "Atualiza". For example, "produtos" maps to "Produtos",
// and "Pesquisa2" maps to "Atualiza".
QString TLogon::AlvoDe(const QString& nome)
{
    const QString n = nome.toUpper();
    for (const Componente& c : kComponentes) {
        if (*c.alcance && n == QLatin1String(c.alcance))
            return QLatin1String(c.nome);
    }
    return QStringLiteral("Atualiza");
}

// When the name is known, the table's spelling is used as the key, so "produtos" and "Produtos"
// share one slot. A slot is created on first use.
QSqlQuery& TLogon::Query(const QString& componente)
{
    const Componente* c = PorNome(componente);
    const QString key = c ? QLatin1String(c->nome) : componente;
    auto it = queries_.find(key);
    if (it == queries_.end())
        it = queries_.insert(key, QSqlQuery(db_));
    return *it;
}

// HighPrecision keeps numeric columns from being squeezed into double, and forward-only avoids
// caching rows for scrolling back. A prepare failure throws before any value is bound.
QSqlQuery& TLogon::Prepara(QSqlQuery& q, const QString& sql, const QVariantList& valores)
{
    // A fresh statement for every run: a re-executed QIBASE select keeps its old
    // snapshot and would not see the other terminals' commits.
    q = QSqlQuery(db_);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(sql))
        throw SqlError(q.lastError().text(), sql);
    Vincula(q, valores);
    return q;
}

// The query is built fresh on db_ and returned by value, so it belongs to none of the shared slots
// and survives later ExecutaSql calls.
QSqlQuery TLogon::Avulsa(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q;
    Prepara(q, sql, valores);
    Conta(sql, valores);
    if (!q.exec())
        throw SqlError(q.lastError().text(), sql);
    return q;
}

void TLogon::Vincula(QSqlQuery& q, const QVariantList& valores)
{
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, ValorSql(valores[i]));
}

// Outside a transaction, the statement is prepared into the caller's local query and lives only as
// long as that query.
QSqlQuery& TLogon::Sentenca(QSqlQuery& avulsa, const QString& sql, const QVariantList& valores)
{
    // Within one transaction every read sees the same snapshot, so a statement
    // prepared once can run again with new values: a closing repeats a few texts
    // dozens of times. The handles die with the transaction (they name it).
    if (!transacaoAberta_)
        return Prepara(avulsa, sql, valores);
    auto it = preparadas_.find(sql);
    if (it == preparadas_.end()) {
        QSqlQuery q(db_);
        Prepara(q, sql, valores);
        return *preparadas_.insert(sql, q);
    }
    Vincula(*it, valores);
    return *it;
}

// All caches are dropped together and transacaoAberta_ is cleared, which is why Conecta,
// Desconecta and the destructor call it first.
void TLogon::Esquece()
{
    queries_.clear();
    formas_.clear();
    correntes_.clear();  // their transactions end before the connection does
    aoLado_.reset();     // a read beside still running keeps it until it ends
    DescartaPreparadas();
}

void TLogon::DescartaPreparadas()
{
    preparadas_.clear();
    transacaoAberta_ = false;
}

// Every path that runs SQL passes through here, so statements counts each run. Batches count each
// text separately.
void TLogon::Conta(const QString& sql, const QVariantList& valores)
{
    ++statements;
    if (rastro)
        rastro(sql, valores);
}

QSqlQuery& TLogon::ExecutaSql(const QString& nome, const QString& sql, const QString& modo)
{
    return ExecutaSql(nome, sql, QVariantList{}, modo);
}

QSqlQuery& TLogon::ExecutaSql(const QString& nome, const QString& sql, const QVariantList& valores,
                              const QString& modo)
{
    // A later call whose name reaches the same slot replaces the query that an earlier returned
    // reference points to, so that earlier result must be read first.
    QSqlQuery& q = Query(AlvoDe(nome));
    const QString m = modo.toUpper();
    // A mode other than OPEN or EXEC (case ignored) runs nothing. It only resets the slot to an
    // empty query.
    if (m != QLatin1String("OPEN") && m != QLatin1String("EXEC")) {
        q = QSqlQuery(db_);
        return q;
    }
    Prepara(q, sql, valores);
    Conta(sql, valores);
    if (!q.exec())
        throw SqlError(q.lastError().text(), sql);
    // An EXEC outside a transaction autocommits and is counted as a commit. OPEN is never counted.
    if (m == QLatin1String("EXEC") && !transacaoAberta_)
        ++commits;
    return q;
}

// Only components with fixed SQL are run. A scratch component, or an unknown name, returns its
// slot as it stands, and an unknown name gets a slot created under that name.
QSqlQuery& TLogon::Abre(const QString& componente)
{
    const Componente* c = PorNome(componente);
    QSqlQuery& q = Query(componente);
    if (!c || !*c->sql)
        return q;
    Prepara(q, QLatin1String(c->sql), {});
    Conta(QLatin1String(c->sql), {});
    if (!q.exec())
        throw SqlError(q.lastError().text(), QLatin1String(c->sql));
    return q;
}

// The listed slots are reset to empty queries, which releases their cursors. Names that were never
// used have no slot and are skipped.
void TLogon::FechaTabelas()
{
    static const char* const kFecha[] = {"Pesquisa", "Atualiza", "Atualiza3", "Atualiza2", "Produtos", "Clientes",
                                         "Fornecedor", "EstFic", "RecArq", "Despesas", "Vendedor", "Kestrom"};
    for (const char* n : kFecha) {
        auto it = queries_.find(QLatin1String(n));
        if (it != queries_.end())
            *it = QSqlQuery(db_);
    }
}

QVariant TLogon::Valor(const QString& sql, const QVariantList& valores)
{
    // On any failure the cached statement is removed, so the next call prepares it afresh. The
    // result is the first column of the first row, or a null QVariant when there is no row. finish
    // releases the cursor so a cached statement can run again.
    QSqlQuery avulsa(db_);
    QSqlQuery& q = Sentenca(avulsa, sql, valores);
    Conta(sql, valores);
    const auto falha = [&] {
        const QString err = q.lastError().text();
        preparadas_.remove(sql);
        return SqlError(err, sql);
    };
    if (!q.exec())
        throw falha();
    if (q.next()) {
        const QVariant v = q.value(0);
        q.finish();
        return v;
    }
    // A fetch that failed (a lock conflict, say) is an error, not "no row".
    if (q.lastError().isValid())
        throw falha();
    q.finish();
    return QVariant();
}

int TLogon::Executa(const QString& sql, const QVariantList& valores)
{
    QSqlQuery avulsa(db_);
    QSqlQuery& q = Sentenca(avulsa, sql, valores);
    Conta(sql, valores);
    if (!q.exec()) {
        const QString err = q.lastError().text();
        preparadas_.remove(sql);
        throw SqlError(err, sql);
    }
    // Outside a transaction, each statement commits on its own and is counted here.
    if (!transacaoAberta_)
        ++commits;
    // Only data statements have a row count (the driver warns on DDL).
    static const QRegularExpression dml(QStringLiteral("^\\s*(insert|update|delete|merge)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    // For example, "  UPDATE x set ..." returns the affected rows, while "create table ..."
    // returns 0.
    return dml.match(sql).hasMatch() ? q.numRowsAffected() : 0;
}

void TLogon::ExecutaDdl(const QString& sql, int lockTimeoutSeconds)
{
    formas_.clear();  // a table's columns may have changed
    ExecutaReservando({sql}, {}, lockTimeoutSeconds);
}

void TLogon::ExecutaReservando(const QStringList& sqls, const QStringList& tabelasProtegidas, int lockTimeoutSeconds,
                               const std::function<void()>& antesDoCommit, const std::function<void(int)>& aposCada)
{
    // The joined text is used only in error messages. Each statement is still counted on its own.
    const QString texto = sqls.join(QStringLiteral("; "));
    for (const QString& sql : sqls)
        Conta(sql, {});
    // The handle is accepted when its type is named isc_db_handle or when its size equals that of
    // an unsigned int. Otherwise, the call fails as "no connection".
    QVariant h = db_.driver() ? db_.driver()->handle() : QVariant();
    // The driver hands out its attachment handle (an unsigned int on this platform).
    if (!h.isValid() || (qstrcmp(h.typeName(), "isc_db_handle") != 0 && h.metaType().sizeOf() != sizeof(unsigned int)))
        throw SqlError(QStringLiteral("no connection"), texto);
    QString error;
    if (!FirebirdFile::ExecuteReserving(h.data(), sqls, tabelasProtegidas, lockTimeoutSeconds, antesDoCommit, &error,
                                         aposCada))
        throw SqlError(error, texto);
    // The whole batch commits once, so commits grows by one however many statements ran.
    ++commits;
}

namespace {

// The values as the readers past the driver send them (a Decimal as its text).
QVariantList ValoresSql(const QVariantList& valores)
{
    QVariantList r;
    r.reserve(valores.size());
    for (const QVariant& v : valores)
        r << ValorSql(v);
    return r;
}

}  // namespace

// A LeituraCorrente is kept for each SQL text. The first attempt reuses it. If it fails, it is
// dropped and a new one is built for the second attempt, and a second failure throws the last
// error. A reader that fails Valida throws at once, with no retry.
QList<QVariantList> TLogon::LeCorrente(const QString& sql, const QVariantList& valores, int limite)
{
    Conta(sql, valores);
    const QVariantList texto = ValoresSql(valores);
    QList<QVariantList> linhas;
    QString erro;
    // Twice at most: a kept statement whose connection was reset is made again once.
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        auto it = correntes_.find(sql);
        if (it == correntes_.end()) {
            QVariant h = Anexo(sql);
            auto nova = std::make_unique<LeituraCorrente>(h.data(), sql);
            if (!nova->Valida(&erro))
                throw SqlError(erro, sql);
            it = correntes_.emplace(sql, std::move(nova)).first;
        }
        if (it->second->Executa(texto, limite, &linhas, &erro))
            return linhas;
        correntes_.erase(it);
    }
    throw SqlError(erro, sql);
}

// Rows go to the callback one at a time over the main attachment, and nothing is cached between
// calls.
void TLogon::LeEmBloco(const QString& sql, const QVariantList& valores,
                       const std::function<void(const LeituraEmBloco::Linha&)>& linha)
{
    Conta(sql, valores);
    const QVariantList texto = ValoresSql(valores);
    QVariant h = Anexo(sql);
    QString erro;
    if (!LeituraEmBloco::Le(h.data(), sql, texto, linha, &erro))
        throw SqlError(erro, sql);
}

// The second attachment of the reads beside; one that failed a read is not used again.
struct AnexoAoLado {
    // The struct is shared through shared_ptr by TLogon and by the closures it returns. The falhou
    // flag is atomic because a closure may set it while TLogon checks it for the next request.
    AnexoAoLado(const QString& banco, const QString& usuario, const QString& senha) : anexo(banco, usuario, senha) {}
    FirebirdFile::Anexo anexo;
    std::atomic<bool> falhou{false};
};

TLogon::LeituraAoLado TLogon::LeEmBlocoAoLado(const QString& sql, const QVariantList& valores, bool longa)
{
    Conta(sql, valores);
    if (!Conectado())
        throw SqlError(QStringLiteral("no connection"), sql);
    // When reads need not use another attachment, the closure reads on the main attachment's
    // handle, taken at the time of this call.
    if (!AoLadoNoutroAnexo(longa))
        return [h = Anexo(sql), sql, texto = ValoresSql(valores)](
                   const std::function<void(const LeituraEmBloco::Linha&)>& linha) mutable {
            QString erro;
            if (!LeituraEmBloco::Le(h.data(), sql, texto, linha, &erro))
                throw SqlError(erro, sql);
        };
    // A new second attachment is opened when there is none, when the last one failed, or when it
    // is no longer open. It uses the main connection's database name, user and password.
    if (!aoLado_ || aoLado_->falhou || !aoLado_->anexo.Aberto(nullptr))
        aoLado_ = std::make_shared<AnexoAoLado>(db_.databaseName(), db_.userName(), db_.password());
    return [lado = aoLado_, sql, texto = ValoresSql(valores)](
               const std::function<void(const LeituraEmBloco::Linha&)>& linha) {
        QString erro;
        // Any failure, whether opening or reading, marks the attachment, so the next request
        // replaces it rather than reusing it.
        if (!lado->anexo.Aberto(&erro) || !LeituraEmBloco::Le(lado->anexo.Handle(), sql, texto, linha, &erro)) {
            lado->falhou = true;
            throw SqlError(erro, sql);
        }
    };
}

// This follows the same rule as LeEmBlocoAoLado. It returns the snapshot, together with a callback
// through which the caller marks the second attachment failed.
TLogon::FotoAoLado TLogon::FotoEmBlocoAoLado()
{
    if (!Conectado())
        throw SqlError(QStringLiteral("no connection"), QString());
    if (!AoLadoNoutroAnexo())
        return {FotoEmBloco(), [] {}};
    if (!aoLado_ || aoLado_->falhou || !aoLado_->anexo.Aberto(nullptr))
        aoLado_ = std::make_shared<AnexoAoLado>(db_.databaseName(), db_.userName(), db_.password());
    QString erro;
    if (!aoLado_->anexo.Aberto(&erro)) {
        aoLado_->falhou = true;
        throw SqlError(erro, QString());
    }
    // The attachment outlives the snapshot, whose end it needs.
    std::shared_ptr<AnexoAoLado> lado = aoLado_;
    auto* foto = new LeituraEmBloco::Foto(lado->anexo.Handle());
    return {std::shared_ptr<LeituraEmBloco::Foto>(foto, [lado](LeituraEmBloco::Foto* f) { delete f; }),
            [lado] { lado->falhou = true; }};
}

std::unique_ptr<LeituraEmBloco::Foto> TLogon::FotoEmBloco()
{
    QVariant h = Anexo(QString());
    return std::make_unique<LeituraEmBloco::Foto>(h.data());
}

void TLogon::LeEmBloco(LeituraEmBloco::Foto& foto, const QString& sql, const QVariantList& valores,
                       const std::function<void(const LeituraEmBloco::Linha&)>& linha)
{
    Conta(sql, valores);
    QString erro;
    if (!foto.Le(sql, ValoresSql(valores), linha, &erro))
        throw SqlError(erro, sql);
}

// The result is the driver's raw handle. When there is no driver or no valid handle, it throws "no
// connection" and names sql in the error.
QVariant TLogon::Anexo(const QString& sql) const
{
    QVariant h = db_.driver() ? db_.driver()->handle() : QVariant();
    if (!h.isValid())
        throw SqlError(QStringLiteral("no connection"), sql);
    return h;
}

// Record shapes are cached by query text. ExecutaDdl clears the cache, because a table's columns
// may change.
QSqlRecord TLogon::FormaDasLinhas(const QSqlQuery& q)
{
    auto it = formas_.find(q.lastQuery());
    if (it == formas_.end())
        it = formas_.insert(q.lastQuery(), q.record());
    return *it;
}

qint64 TLogon::GeraId(const QString& generator, int step)
{
    // Generator names are fixed identifiers of the schema, never user text.
    for (QChar c : generator)
        if (!(c.isLetterOrNumber() || c == '_'))
            throw SqlError(QStringLiteral("nome de gerador inválido"), generator);
    // For example, GeraId("KITPROD", 1) runs GEN_ID(KITPROD,1) and returns the generator's next
    // value. A step of 0 reads the current value without advancing it.
    return Valor(QStringLiteral("SELECT first 1 GEN_ID(%1,%2) AS teste FROM GeraID").arg(generator).arg(step))
        .toLongLong();
}

// upper_bound keeps CGrupo sorted by botao and places a line after any lines with the same botao,
// so lines with equal keys keep the order in which they were inserted.
void TLogon::CGrupoInsere(const CGrupoLinha& linha)
{
    auto it = std::upper_bound(CGrupo.begin(), CGrupo.end(), linha,
                               [](const CGrupoLinha& a, const CGrupoLinha& b) { return a.botao < b.botao; });
    CGrupo.insert(it, linha);
}

// ---------------------------------------------------------------- Transacao

Transacao::Transacao(TLogon& logon) : logon_(logon)
{
    // A guard joins the transaction of an outer guard still open; once that one
    // has committed (or rolled back) while still in scope, the connection is back
    // in autocommit, so a new guard begins a transaction of its own.
    if (!logon_.transacaoAberta_) {
        if (!logon_.db_.transaction())
            throw SqlError(logon_.db_.lastError().text(), QStringLiteral("begin transaction"));
        outer_ = true;
        logon_.transacaoAberta_ = true;
    }
}

Transacao::~Transacao()
{
    // Only an outer guard that never committed rolls back, and it drops the slots and cached
    // statements first. An inner guard does nothing here, so a failure inside it rolls back only
    // when the outer guard unwinds.
    if (outer_ && !done_) {
        logon_.queries_.clear();
        logon_.DescartaPreparadas();
        logon_.db_.rollback();
    }
}

void Transacao::Commit()
{
    // Commit runs only once. An inner guard's Commit just marks it done. After a failed commit,
    // done_ is already true, so the destructor does not roll back a second time.
    if (done_)
        return;
    done_ = true;
    if (!outer_)
        return;
    // Queries of the transaction are finished first so that the commit sees no open cursor.
    for (auto& q : logon_.queries_)
        q.finish();
    // The cached statements die here with the transaction, and transacaoAberta_ is cleared before
    // the commit, so later statements autocommit.
    logon_.DescartaPreparadas();
    if (!logon_.db_.commit()) {
        const QString err = logon_.db_.lastError().text();
        logon_.db_.rollback();
        throw SqlError(err, QStringLiteral("commit"));
    }
    ++logon_.commits;
}

// ---------------------------------------------------------------- helpers

QVariant SqlDecimal(Decimal d) { return d.ToSql(); }

QVariant ValorSql(const QVariant& v)
{
    // Only a Decimal is converted, through ToSql. Every other value is passed through unchanged.
    return v.metaType() == QMetaType::fromType<Decimal>() ? SqlDecimal(v.value<Decimal>()) : v;
}

QString CabMesaEstado(const QVariant& status)
{
    // A null or zero status gives "A", and any other number gives "F".
    return (!status.isNull() && status.toInt() != 0) ? QStringLiteral("F") : QStringLiteral("A");
}

QString CabMesaEDelivery(const QVariant& delivery)
{
    // A null or zero value gives an empty string, and any other value gives "Delivery".
    return (!delivery.isNull() && !Decimal::FromVariant(delivery).IsZero()) ? QStringLiteral("Delivery") : QString();
}

QString MesaTP(const QString& cozinha)
{
    // Only the exact texts "1" and "2" give "CZ", so " 1" or "01" give an empty string.
    return (cozinha == QLatin1String("1") || cozinha == QLatin1String("2")) ? QStringLiteral("CZ") : QString();
}
