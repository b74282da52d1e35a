#include "closing/MudaMesa.h"

#include "foundation/Duplicado.h"
#include "foundation/Logon.h"
#include "foundation/Impressao.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "closing/Mesas.h"

#include <QSqlQuery>

namespace {

// A row read for the move was changed by another terminal before it was written.
struct Disputa {};

// A name longer than the column cannot be stored, so no row carries it.
bool CabeNaColuna(const QString& mesa) { return mesa.size() <= kTamanhoNomeMesa; }

QList<qint64> Ids(TLogon& logon, const QString& sql, const QString& mesa)
{
    QList<qint64> ids;
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("pesquisa"), sql, {mesa}, QStringLiteral("OPEN"));
    while (q.next())
        ids.append(q.value(0).toLongLong());
    q.finish();
    return ids;
}

// A target's new header: the consumer, no service, no couvert, opened `agora`,
// served by the waiter of the first source that has one (none: no waiter). The
// sale books its waiter from the header, so a table moved onto a new name keeps
// him in its service and commission figures.
void InsereDestino(const QString& mesa, const QDateTime& agora, const QStringList& fontes, TLogon& logon)
{
    QVariant vendedor(QMetaType::fromType<int>());
    for (const QString& fonte : fontes) {
        const QVariant v = logon.Valor(QStringLiteral("select first 1 vendedor from cabmesa where mesa = ? and "
                                                      "vendedor <> 0 order by id"),
                                       {fonte});
        if (!v.isNull()) {
            vendedor = v;
            break;
        }
    }
    logon.Executa(QStringLiteral("insert into cabmesa (id, mesa, cliente, taxa, couver, hora, data, vendedor) "
                                 "values (gen_id(cabmesa, 1), ?, 1, 'N', 'N', ?, ?, ?)"),
                  {mesa, agora.time().toString(QStringLiteral("HH:mm:ss")), agora.date(), vendedor});
}

struct Origem {
    QString mesa;
    std::optional<qint64> cabecalho;
    Decimal antecipado;
    QString forma;  // PAGAMENTOANTI
    QList<qint64> itens;
    QList<qint64> monitor;
};

ResultadoTroca TrocaUmaVez(const QStringList& fontes, const QString& alvo, const std::optional<QDateTime>& abre,
                           TLogon& logon)
{
    ResultadoTroca r;
    Transacao t(logon);
    const QString sqlDestino = QStringLiteral("select first 1 id from cabmesa where mesa = ? order by id");
    QVariant idDestino = logon.Valor(sqlDestino, {alvo});
    if (idDestino.isNull() && abre) {
        // Opened with the move, so a move that does not happen leaves no empty table.
        try {
            InsereDestino(alvo, *abre, fontes, logon);
        } catch (const SqlError& e) {
            // Another terminal opened the same name first: the retry moves onto its header.
            if (e.IsConflict() || Duplicado(e))
                throw Disputa{};
            throw;
        }
        idDestino = logon.Valor(sqlDestino, {alvo});
    }
    if (idDestino.isNull()) {
        r.estado = Troca::DestinoNaoAberto;
        return r;
    }
    QList<Origem> origens;
    for (const QString& mesa : fontes) {
        Origem o;
        o.mesa = mesa;
        if (CabeNaColuna(mesa)) {
            QSqlQuery& q = logon.ExecutaSql(
                QStringLiteral("pesquisa2"),
                QStringLiteral("select first 1 id, valor, pagamentoanti from cabmesa where mesa = ? order by id"),
                {mesa},
                QStringLiteral("OPEN"));
            if (q.next()) {
                o.cabecalho = q.value(0).toLongLong();
                o.antecipado = Decimal::FromVariant(q.value(1));
                o.forma = q.value(2).toString().trimmed();
            }
            q.finish();
            o.itens = Ids(logon, QStringLiteral("select id from mesa where mesa = ? order by id"), mesa);
            // Only the first table's kitchen-monitor rows follow it.
            if (origens.isEmpty())
                o.monitor = Ids(logon, QStringLiteral("select id from cozinha2 where mesa = ? order by id"), mesa);
        }
        origens.append(o);
    }
    if (TrocaMesaAntesDeGravar)
        TrocaMesaAntesDeGravar();

    QString forma;
    for (const Origem& o : origens) {
        // The header goes first: a launch or a closing of this table at the same
        // moment meets it here, so items are neither left behind nor billed twice.
        if (o.cabecalho && logon.Executa(QStringLiteral("delete from cabmesa where id = ?"), {*o.cabecalho}) != 1)
            throw Disputa{};
        for (qint64 id : o.itens)
            if (logon.Executa(QStringLiteral("update mesa set mesa = ? where id = ? and mesa = ?"), {alvo, id, o.mesa})
                != 1)
                throw Disputa{};
        for (qint64 id : o.monitor)
            logon.Executa(QStringLiteral("update cozinha2 set mesa = ? where id = ? and mesa = ?"), {alvo, id, o.mesa});
        r.antecipado += o.antecipado;
        r.itens += int(o.itens.size());
        if (forma.isNull() && !o.antecipado.IsZero() && !o.forma.isEmpty())
            forma = o.forma;
    }
    // The closing books the whole advance under the header's form: a target without
    // one takes the first source's. Always written: it also claims the target
    // against a closing at the same moment.
    if (logon.Executa(QStringLiteral("update cabmesa set valor = coalesce(valor, 0) + ?, pagamentoanti = "
                                     "case when coalesce(trim(pagamentoanti), '') = '' then coalesce(?, pagamentoanti) "
                                     "else pagamentoanti end where id = ?"),
                      {SqlDecimal(r.antecipado), forma.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(forma),
                       idDestino})
        != 1)
        throw Disputa{};
    t.Commit();
    r.estado = Troca::Feita;
    return r;
}

}  // namespace

std::optional<QList<UnidadeOrigem>> UnidadesDaOrigem(const QString& mesa, TLogon& logon)
{
    if (!MesaTemCabecalho(mesa, logon))
        return std::nullopt;
    QList<UnidadeOrigem> r;
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("pesquisa"),
        QStringLiteral("select codigo, quant, valor, nomep, vend, id from mesa where mesa = ? order by id"), {mesa},
        QStringLiteral("OPEN"));
    while (q.next()) {
        const UnidadeOrigem u{q.value(0).toString(), Decimal::FromVariant(q.value(2)), q.value(3).toString(),
                              q.value(4).toInt(), q.value(5).toLongLong()};
        for (qint64 n = Decimal::FromVariant(q.value(1)).Whole(); n > 0; --n)
            r.append(u);
    }
    q.finish();
    return r;
}

bool MesaTemCabecalho(const QString& mesa, TLogon& logon)
{
    return CabeNaColuna(mesa)
        && !logon.Valor(QStringLiteral("select first 1 1 from cabmesa where mesa = ?"), {mesa}).isNull();
}

AberturaDestino AbreDestino(const QString& mesa, const QDateTime& agora, TLogon& logon)
{
    if (mesa.trimmed().isEmpty())
        return AberturaDestino::EmBranco;
    if (!CabeNaColuna(mesa))
        return AberturaDestino::NomeLongo;
    try {
        Transacao t(logon);
        if (MesaTemCabecalho(mesa, logon))
            return AberturaDestino::JaAberta;
        InsereDestino(mesa, agora, {}, logon);
        t.Commit();
        return AberturaDestino::Aberta;
    } catch (const SqlError&) {
        // Another terminal opened the same name first: the unique index kept one header.
        if (MesaTemCabecalho(mesa, logon))
            return AberturaDestino::JaAberta;
        throw;
    }
}

ResultadoTroca TrocaMesa(const QStringList& origens, const QString& destino, TLogon& logon,
                         const std::optional<QDateTime>& abreDestino)
{
    ResultadoTroca r;
    const QString alvo = destino.trimmed();
    if (alvo.isEmpty()) {
        r.estado = Troca::DestinoEmBranco;
        return r;
    }
    QStringList fontes;
    for (const QString& origem : origens) {
        const QString mesa = origem.trimmed();
        if (mesa.isEmpty() || fontes.contains(mesa))
            continue;
        // Moving a table onto itself would delete its header and its items.
        if (mesa == alvo) {
            r.estado = Troca::DestinoIgualOrigem;
            return r;
        }
        fontes.append(mesa);
    }
    if (!CabeNaColuna(alvo))
        return r;
    constexpr int kTentativas = 3;
    for (int tentativa = 1;; ++tentativa) {
        try {
            return TrocaUmaVez(fontes, alvo, abreDestino, logon);
        } catch (const SqlError& e) {
            if (!e.IsConflict())
                throw;
        } catch (const Disputa&) {
        }
        if (tentativa >= kTentativas) {
            r.estado = Troca::Conflito;
            return r;
        }
    }
}

QStringList NotaTroca(const QStringList& origens, const QString& destino, const QString& motivo,
                      const QList<UnidadeOrigem>& unidades, const QString& garcom)
{
    // As the items' transfer note: "Mesa" names the table that took the items and
    // "Transferido da MESA" the ones they came from; the waiters are named.
    const QString tracos(38, u'-');
    QStringList campos = origens;
    while (campos.size() < 5)
        campos.append(QString());
    // The address only as the company options say (it was printed whatever they said).
    QStringList l{QStringLiteral("******      TROCA DE MESA      ******")};
    l << LinhasEmpresa(EmpresaAtual(), OpcoesSCC5, false, QStringLiteral("  -  "));
    l << QStringList{tracos,
                  QStringLiteral("Mesa :") + destino,
                  QStringLiteral("Garcom :") + garcom,
                  QStringLiteral("Observacao:"),
                  u' ' + motivo,
                  tracos,
                  QStringLiteral("****  Transferido da MESA :") + campos.mid(0, 5).join(u' ') + QStringLiteral("****")};
    Decimal total;
    for (const UnidadeOrigem& u : unidades) {
        const QString preco = AlinhaDireita(QStringLiteral("0.00"), 7, u.valor);
        l << QStringLiteral("1 ") + CompletaEspacos(u.nomep.left(19), 19) + u' ' + preco + u' ' + preco;
        total += u.valor;
    }
    l << tracos << CompletaEspacos(QStringLiteral("Total"), 28) + AlinhaDireita(QStringLiteral("0.00"), 9, total);
    return l;
}
