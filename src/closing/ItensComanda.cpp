/*
 * Deletes and moves the ordered items of a table, meaning the MESA rows of one table name, and
 * builds the note printed for each change. Readers load the rows either grouped or one by one. The
 * writers run inside ComNovasTentativas, which retries a whole attempt in a fresh transaction when
 * another terminal's write conflicts, and they claim each row or header with a no-op update before
 * changing it. ItensAntesDeGravar, when set, runs only on the first attempt. Each result carries a
 * state, so the caller can tell a recorded change from a refusal or a conflict that did not stop.
 */
#include "closing/ItensComanda.h"

#include "closing/ComandaOps.h"
#include "foundation/Impressao.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "closing/Mesas.h"
#include "platform/Relogio.h"

#include <QDate>
#include <QSqlQuery>
#include <QTime>

namespace {

// Conflicts with another terminal are retried on what it committed.
constexpr int kTentativas = 5;

// Runs one attempt of a write in its own transaction; a conflict starts again on
// a fresh snapshot. Answers false when the conflicts did not stop.
template <class F>
bool ComNovasTentativas(TLogon& logon, F&& tentativa)
{
    // n counts the attempts: with kTentativas at 5, the fifth conflict returns false, and an error
    // that is not a conflict propagates at once.
    for (int n = 1;; ++n) {
        try {
            Transacao t(logon);
            // Only an attempt that answers true is committed; one that answers false still returns
            // true from here, so the caller must read the state its attempt left.
            if (tentativa(n == 1))
                t.Commit();
            return true;
        } catch (const SqlError& e) {
            if (!e.IsConflict())
                throw;
            if (n >= kTentativas)
                return false;
        }
    }
}

void AntesDeGravar(bool primeira)
{
    // The first attempt only, so a retry does not run the hook again.
    if (primeira && ItensAntesDeGravar)
        ItensAntesDeGravar();
}

QStringList CabecalhoNota(const QString& titulo)
{
    // The address only as the company options say (it was printed whatever they said).
    return QStringList{titulo}
           << LinhasEmpresa(EmpresaAtual(), OpcoesSCC5, false, QStringLiteral("  -  "))
           << QString(38, u'-');
}

// "is not distinct from" lets a null column match a null parameter, so a group with a null compl
// or vend still finds its rows.
const char* const kChaveGrupo =
    "codigo is not distinct from ? and nomep is not distinct from ? and valor is not distinct from ? "
    "and compl is not distinct from ? and vend is not distinct from ?";

}  // namespace

// ---- Deleting items -------------------------------------------------------------

QList<GrupoExclusao> LeGruposExclusao(const QString& mesa, TLogon& logon)
{
    QList<GrupoExclusao> r;
    // Rows are summed per equal item, name, price, complement and waiter, so repeated orders show
    // as one group; the raw valor is kept next to its Decimal so that the write matches the stored
    // value exactly.
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("pesquisa"),
        QStringLiteral("select mesa, codigo, nomep, sum(quant) as qtde, valor, compl, vend from mesa where mesa = ? "
                       "group by mesa, codigo, nomep, valor, compl, vend order by nomep"),
        {mesa.trimmed()}, QStringLiteral("OPEN"));
    while (q.next()) {
        GrupoExclusao g;
        g.mesa = q.value(0).toString();
        g.codigo = q.value(1);
        g.nomep = q.value(2);
        g.qtde = Decimal::FromVariant(q.value(3));
        g.valorBruto = q.value(4);
        g.valor = Decimal::FromVariant(q.value(4));
        g.compl_ = q.value(5);
        g.vend = q.value(6);
        r.append(g);
    }
    return r;
}

int GrupoDoItem(const QList<GrupoExclusao>& grupos, const ItemClicado& item)
{
    // The first group with the same name and price is the fallback, and one that also matches
    // code, complement and waiter wins at once; a negative vend matches any waiter. E.g. the same
    // item and price served by waiters 3 and 5: a click on waiter 5's line returns that group,
    // while a click with no code returns the first.
    int porNome = -1;
    for (int i = 0; i < grupos.size(); ++i) {
        const GrupoExclusao& g = grupos[i];
        if (g.Nome().trimmed() != item.nomep.trimmed() || g.valor != item.valor)
            continue;
        if (porNome < 0)
            porNome = i;
        const bool mesmoCodigo = g.Codigo().trimmed() == item.codigo.trimmed();
        const bool mesmoCompl = g.compl_.toString().trimmed() == item.compl_.trimmed();
        const bool mesmoGarcom = item.vend < 0 || (!g.vend.isNull() && g.vend.toInt() == item.vend);
        if (!item.codigo.isEmpty() && mesmoCodigo && mesmoCompl && mesmoGarcom)
            return i;
    }
    return porNome;
}

QString AcaoExclusao(const GrupoExclusao& g)
{
    // The log action is cut to 38 characters.
    return (QStringLiteral("C:") + g.mesa.trimmed() + QStringLiteral(" UN:") + g.quant.FormatTrim()
            + QStringLiteral(" R$:") + PtBr::FormatFloat(u"0.00", Decimal::LineValue(g.quant, g.valor)).trimmed()
            + QStringLiteral(" PD:") + g.Nome().trimmed())
        .left(38);
}

ResultadoExclusaoItens ExcluiItens(const QList<GrupoExclusao>& grupos, const QString& motivo,
                                   const QString& operador, TLogon& logon)
{
    ResultadoExclusaoItens r;
    const bool ok = ComNovasTentativas(logon, [&](bool primeira) {
        // Reset on each attempt, so a retry keeps no groups from an attempt that was undone.
        r = {};
        for (const GrupoExclusao& g : grupos) {
            // g.quant is the amount chosen for deletion, not the stored qtde; groups with nothing
            // chosen are skipped.
            if (g.quant <= Decimal{})
                continue;
            const QVariantList chave{g.mesa, g.codigo, g.nomep, g.valorBruto, g.compl_, g.vend};
            struct Linha {
                qint64 id;
                Decimal quant;
                bool naCozinha;  // not sent to the kitchen yet
            };
            QList<Linha> linhas;
            {
                QSqlQuery& q = logon.ExecutaSql(
                    QStringLiteral("pesquisa"),
                    QStringLiteral("select id, quant, case when cozinha in %2 then 1 else 0 end from mesa "
                                   "where mesa = ? and %1 order by id")
                        .arg(QLatin1String(kChaveGrupo), kCozinhaPendentes),
                    chave, QStringLiteral("OPEN"));
                while (q.next())
                    linhas.append({q.value(0).toLongLong(), Decimal::FromVariant(q.value(1)), q.value(2).toInt() == 1});
            }
            AntesDeGravar(primeira);
            // The hook runs for the first group only.
            primeira = false;
            Decimal soma;
            for (const auto& [id, quant, naCozinha] : linhas) {
                // Claims the row: a terminal that changed or removed it since this
                // snapshot makes the statement fail as a conflict.
                if (logon.Executa(QStringLiteral("update mesa set quant = quant where id = ?"), {id}) != 1)
                    return false;
                soma += quant;
            }
            // Asking to delete more than the rows now hold ends the attempt uncommitted, with
            // Superior as the state.
            if (g.quant > soma) {
                r.estado = ExclusaoItens::Superior;
                return false;
            }
            // Units the kitchen has not had yet come off their own rows, so that it
            // never makes what was deleted; the rest is booked as a compensating row.
            Decimal falta = g.quant;
            for (Linha& l : linhas) {
                if (!l.naCozinha || falta <= Decimal{} || l.quant <= Decimal{})
                    continue;
                // E.g. 3 to delete over a pending row of 2 and a sent row of 5: the pending row
                // drops to 0, falta is 1, and a row of -1 is inserted.
                const Decimal tira = falta > l.quant ? l.quant : falta;
                logon.Executa(QStringLiteral("update mesa set quant = quant - ? where id = ?"),
                              {QVariant::fromValue(tira), l.id});
                l.quant -= tira;
                falta -= tira;
            }
            if (falta > Decimal{})
                logon.Executa(QStringLiteral("insert into mesa (id, mesa, quant, codigo, nomep, vend, valor, compl) "
                                             "values (gen_id(mesa, 1), ?, ?, ?, ?, ?, ?, ?)"),
                              {g.mesa, QVariant::fromValue(-falta), g.codigo, g.nomep, g.vend, g.valorBruto, g.compl_});
            GravaLog(logon, operador, motivo, AcaoExclusao(g));
            // Rows brought down to zero are removed; the "quant = 0" condition keeps a row that
            // holds anything else.
            for (const auto& [id, quant, naCozinha] : linhas)
                if (quant.IsZero())
                    logon.Executa(QStringLiteral("delete from mesa where id = ? and quant = 0"), {id});
            r.grupos.append(g);
        }
        r.estado = ExclusaoItens::Gravada;
        // A call with no group to delete answers false, so nothing is committed.
        return !r.grupos.isEmpty();
    });
    // Any state other than Gravada clears the groups, so a refused deletion never yields a note.
    if (!ok)
        r = {ExclusaoItens::Conflito, {}};
    else if (r.estado != ExclusaoItens::Gravada)
        r.grupos.clear();
    return r;
}

QStringList NotaExclusaoItens(const QString& mesa, const QList<GrupoExclusao>& grupos, const QString& motivo)
{
    QStringList l = CabecalhoNota(QStringLiteral("****     EXCLUIR ITEM COMANDA   *****"));
    l << QStringLiteral("Mesa    :") + mesa;
    for (const GrupoExclusao& g : grupos)
        l << QStringLiteral("Garcom  :") + g.Garcom() << QStringLiteral("Produto :") + g.Nome()
          << QStringLiteral("Total R$:") + PtBr::FormatFloat(u"0.00", Decimal::LineValue(g.quant, g.valor))
          << QStringLiteral("Quant   :") + g.quant.FormatTrim() << QString();
    l << QStringLiteral("Observacao:") << ' ' + motivo << QString() << QString() << QString(38, u'-')
      << QStringLiteral("Ass. Gerencia") << QString() << QString() << QString() << QString();
    return l;
}

// ---- Moving items -----------------------------------------------------------------

QList<ItemOrigem> LeOrigem(const QString& mesa, TLogon& logon)
{
    QList<ItemOrigem> r;
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("pesquisa"),
        QStringLiteral("select id, codigo, quant, nomep, valor, vend from mesa where mesa = ? order by id"), {mesa},
        QStringLiteral("OPEN"));
    while (q.next())
        r.append({q.value(0).toLongLong(), q.value(1).toString(), Decimal::FromVariant(q.value(2)),
                  q.value(3).toString(), Decimal::FromVariant(q.value(4)), q.value(5), Decimal{}});
    return r;
}

bool MesaComCabecalho(const QString& mesa, TLogon& logon)
{
    return !logon.Valor(QStringLiteral("select first 1 id from cabmesa where mesa = ?"), {mesa}).isNull();
}

void AbreMesaDestino(const QString& mesa, const QString& origem, TLogon& logon)
{
    try {
        // The new header takes the first nonzero vendedor from the origin's header, with cliente 1
        // and both taxa and couver set to N.
        logon.Executa(QStringLiteral("insert into cabmesa (mesa, cliente, taxa, couver, hora, data, vendedor) "
                                     "values (?, 1, 'N', 'N', ?, ?, (select first 1 vendedor from cabmesa "
                                     "where mesa = ? and vendedor <> 0 order by id))"),
                      {mesa, Relogio::HoraAgora().toString(QStringLiteral("HH:mm:ss")), Relogio::Hoje(), origem});
    } catch (const SqlError&) {
        // Another terminal opened it at the same moment (one header per name): it stands.
        if (!MesaComCabecalho(mesa, logon))
            throw;
    }
}

ResultadoMudanca MoveItens(const QString& origem, const QString& destino, const QList<ItemOrigem>& itens,
                           TLogon& logon)
{
    ResultadoMudanca r;
    const QString alvo = destino.trimmed();
    // A blank target, "000000", or a name longer than kTamanhoNomeMesa counts as having no target.
    if (alvo.isEmpty() || alvo == QLatin1String("000000") || alvo.size() > kTamanhoNomeMesa) {
        r.estado = Mudanca::SemDestino;
        return r;
    }
    if (alvo == origem.trimmed()) {
        r.estado = Mudanca::MesmaMesa;
        return r;
    }
    QList<ItemOrigem> escolhidos;
    for (const ItemOrigem& i : itens)
        if (i.tq > Decimal{})
            escolhidos.append(i);
    // When nothing was chosen, r is returned as constructed and the database is not touched.
    if (escolhidos.isEmpty())
        return r;
    const bool ok = ComNovasTentativas(logon, [&](bool primeira) {
        AntesDeGravar(primeira);
        // The target's header is claimed first: a closing of the target at this
        // moment either waits for these rows or makes this move give way.
        const QVariant cab = logon.Valor(QStringLiteral("select first 1 id from cabmesa where mesa = ?"), {alvo});
        // A target with no header counts as closed: the move only goes to a table that is already
        // open, which AbreMesaDestino can create.
        if (cab.isNull()
            || logon.Executa(QStringLiteral("update cabmesa set mesa = mesa where id = ?"), {cab}) != 1) {
            r.estado = Mudanca::DestinoFechado;
            return false;
        }
        for (const ItemOrigem& i : escolhidos) {
            // "quant >= ?" makes the update miss when another terminal has already cut the row
            // below the amount; e.g. moving 2 from a row that now holds 1 gives ItensMudaram.
            if (logon.Executa(QStringLiteral("update mesa set quant = quant - ? where id = ? and mesa = ? and quant >= ?"),
                              {QVariant::fromValue(i.tq), i.id, origem, QVariant::fromValue(i.tq)})
                != 1) {
                r.estado = Mudanca::ItensMudaram;
                return false;
            }
            // The moved part keeps the row's kitchen state: units not yet sent to
            // the kitchen are sent from the table that now holds them.
            logon.Executa(QStringLiteral("insert into mesa (mesa, codigo, quant, valor, nomep, vend, cozinha) "
                                         "select ?, ?, ?, ?, ?, ?, cozinha from mesa where id = ?"),
                          {alvo, i.codigo, QVariant::fromValue(i.tq), QVariant::fromValue(i.valor), i.nomep, i.vend,
                           i.id});
            // The origin row is removed only once its whole quantity has left it.
            logon.Executa(QStringLiteral("delete from mesa where id = ? and quant = 0"), {i.id});
        }
        r.estado = Mudanca::Movida;
        r.movidos = escolhidos;
        return true;
    });
    // Any state other than Movida clears the moved list, so no note is printed for a move that
    // failed.
    if (!ok)
        r = {Mudanca::Conflito, {}};
    else if (r.estado != Mudanca::Movida)
        r.movidos.clear();
    return r;
}

QStringList NotaTransferencia(const QString& origem, const QString& destino, const QString& motivo,
                              const QList<ItemOrigem>& movidos, const QString& garcom)
{
    // The note goes with the items to the table that took them: "Mesa" names that
    // table and "Transferido da MESA" the one they came from (the other way round
    // a move to table 20 read as a move from it), and the waiters are named.
    QStringList l = CabecalhoNota(QStringLiteral("******      TROCA DE MESA      ******"));
    l << QStringLiteral("Mesa :") + destino << QStringLiteral("Garcom :") + garcom << QStringLiteral("Observacao:")
      << ' ' + motivo << QString(38, u'-')
      << QStringLiteral("****  Transferido da MESA :") + origem + QStringLiteral("****");
    Decimal total;
    for (const ItemOrigem& i : movidos) {
        const QString preco = AlinhaDireita(QStringLiteral("0.00"), 7, i.valor);
        // The name is cut to 19 columns so that each line keeps its width.
        l << PtBr::FormatFloat(u"0", i.tq) + ' ' + CompletaEspacos(i.nomep.left(19), 19) + ' ' + preco + ' ' + preco;
        total += i.valor;
    }
    l << QString(38, u'-') << CompletaEspacos(QStringLiteral("Total"), 28) + AlinhaDireita(QStringLiteral("0.00"), 9, total);
    return l;
}

QString NomesGarcons(const QList<QVariant>& codigos, TLogon& logon)
{
    QStringList nomes;
    QList<int> vistos;
    for (const QVariant& c : codigos) {
        // Null codes and repeated ones are skipped, so a waiter who served several of the moved
        // items is named only once.
        if (c.isNull() || vistos.contains(c.toInt()))
            continue;
        vistos << c.toInt();
        QString nome;
        try {
            nome = logon.Valor(QStringLiteral("select first 1 nome from vendedor where codigo = ? order by id"),
                               {c.toInt()})
                       .toString()
                       .trimmed();
        } catch (const SqlError&) {
            // The note goes without that waiter's name rather than not at all.
        }
        if (!nome.isEmpty())
            nomes << nome;
    }
    return nomes.join(QStringLiteral(", "));
}
