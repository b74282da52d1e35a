/*
 * Comanda and item commands of the closing side. The data steps write audit LOG rows, read
 * headers, delete a comanda and book the return of its advance, build the deletion note and reopen
 * a comanda. The commands first check the user's SCC4 right or get supervisor approval, then run
 * the matching dialog modally and return the flag that dialog sets. ExcluiComanda does its reads
 * and deletes in one transaction, checked against the advance the user confirmed.
 */
#include "closing/ComandaOps.h"

#include "closing/FormExcCom.h"
#include "closing/FormExcItemCom.h"
#include "closing/FormMudMes.h"
#include "closing/FormMudaMesa.h"
#include "closing/FormReabrirCom.h"
#include "closing/RegistroVenda.h"
#include "foundation/Acesso.h"
#include "foundation/CashPeriod.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Impressao.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"

#include <QLabel>
#include <QLineEdit>

// Text is cut to 20, 30, 19 and 38 characters before the insert; without doCaixa the period is a
// NULL int.
void GravaLog(TLogon& logon, const QString& operador, const QString& motivo, const QString& acao, bool doCaixa)
{
    Transacao t(logon);
    const QVariant caixa = doCaixa ? QVariant(CashPeriod::Aberto(logon)) : QVariant(QMetaType::fromType<int>());
    logon.Executa(QStringLiteral("insert into LOG (hora, operador, motivo, caixa, acao) values (?, ?, ?, ?, ?)"),
                  {HoraHistorico().left(20), operador.left(30), motivo.left(19), caixa, acao.left(38)});
    t.Commit();
}

// When several headers share the name, the one with the lowest ID is taken.
std::optional<CabecalhoComanda> LeCabecalho(const QString& mesa, TLogon& logon)
{
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("pesquisa2"),
        QStringLiteral("select first 1 id, valor, pagamentoanti, vendedor, cliente from cabmesa where mesa = ? order by id"),
        {mesa}, QStringLiteral("OPEN"));
    if (!q.next())
        return std::nullopt;
    return CabecalhoComanda{q.value(0).toLongLong(), Decimal::FromVariant(q.value(1)), q.value(2).toString(),
                            q.value(3).toInt(), q.value(4).toLongLong()};
}

ResultadoExclusao ExcluiComanda(const QString& mesa, const QString& motivo, const QString& operador,
                                Decimal antecipadoConfirmado, TLogon& logon)
{
    ResultadoExclusao r;
    Transacao t(logon);
    const auto cab = LeCabecalho(mesa, logon);
    if (!cab)
        return r;
    r.antecipado = cab->antecipado;
    // The advance changed after the user confirmed it, so nothing is deleted and the new amount
    // comes back in r.antecipado.
    if (cab->antecipado != antecipadoConfirmado) {
        r.estado = Exclusao::AntecipadoMudou;
        return r;
    }
    // Departure: the advance is not dropped with the comanda; its return is booked.
    DevolucaoAntecipado devolucao;
    if (!cab->antecipado.IsZero()) {
        devolucao.caixa = CashPeriod::Aberto(logon);
        // A period of zero or less means no open cash period, so a comanda holding an advance is
        // not deleted.
        if (devolucao.caixa <= 0) {
            r.estado = Exclusao::CaixaFechado;
            return r;
        }
    }
    {
        // Items are read before the deletes so the note can list them.
        QSqlQuery& q = logon.ExecutaSql(QStringLiteral("pesquisa"),
                                        QStringLiteral("select quant, valor, nomep from mesa where mesa = ? order by id"),
                                        {mesa}, QStringLiteral("OPEN"));
        while (q.next())
            r.itens.append({Decimal::FromVariant(q.value(0)), Decimal::FromVariant(q.value(1)), q.value(2).toString()});
    }
    // The header goes first: a terminal deleting the same comanda at once waits here
    // and then fails on it instead of writing a second LOG row.
    if (logon.Executa(QStringLiteral("delete from cabmesa where id = ?"), {cab->id}) != 1)
        return r;
    // Runs before MESA is emptied, since its subquery finds the item IDs there.
    logon.Executa(QStringLiteral("delete from acompmesa where idmesa in (select id from mesa where mesa = ?)"), {mesa});
    logon.Executa(QStringLiteral("delete from mesa where mesa = ?"), {mesa});
    logon.Executa(QStringLiteral("delete from cozinha2 where mesa = ?"), {mesa});
    logon.Executa(QStringLiteral("delete from cozinha where mesa = ?"), {mesa});
    QString acao = QStringLiteral("Cmd Excl :");
    if (!cab->antecipado.IsZero()) {
        acao += QStringLiteral(" Antecipado ") + cab->antecipado.Format(2);
        devolucao.mesa = mesa;
        devolucao.valor = cab->antecipado;
        devolucao.pagamentoAnti = cab->formaAntecipado;
        // A header with no customer (zero or less) books the return to customer 1.
        devolucao.cliente = cab->cliente > 0 ? cab->cliente : 1;
        devolucao.vendedor = cab->vendedor;
        devolucao.terminal = NumTerminal;
        devolucao.data = PtBr::ParseDate(DataCaixaAtual).value_or(QDate());
        DevolveAntecipado(devolucao, logon);
    }
    // GravaLog keeps 19 characters of table name, space and reason, so a six-digit name leaves 12
    // for the reason.
    GravaLog(logon, operador, mesa + ' ' + motivo, acao);
    t.Commit();
    r.estado = Exclusao::Excluida;
    return r;
}

QStringList NotaExclusao(const QString& mesa, const QString& garcom, const QString& motivo, bool listaItens,
                         const QList<ItemExcluido>& itens)
{
    // Lines are 38 columns wide. Each item line gives quantity, price and name through
    // CompletaEspacos at 5, 7 and 24, and without listaItens a single blank line stands in their
    // place.
    const QString tracos(38, u'-');
    // The address only as the company options say (it was printed whatever they said).
    QStringList l{QStringLiteral("****     EXCLUIR COMANDA/MESA    *****")};
    l << LinhasEmpresa(EmpresaAtual(), OpcoesSCC5, false, QStringLiteral("  -  "));
    l << QStringList{tracos,
                  QStringLiteral("Mesa :") + mesa,
                  QStringLiteral("Garcom :") + garcom,
                  QStringLiteral("Observacao:"),
                  ' ' + motivo};
    if (listaItens) {
        l << QStringLiteral("Produtos");
        for (const ItemExcluido& i : itens)
            l << CompletaEspacos(PtBr::FormatFloat(u"0.##", i.quant), 5) + ' '
                     + CompletaEspacos(PtBr::FormatFloat(u"0.00", i.valor), 7) + ' ' + CompletaEspacos(i.nomep, 24);
    } else {
        l << QString();
    }
    // Blank lines surround the management signature line, with a dash line above it.
    l << QString() << QString() << tracos << QStringLiteral("Ass. Gerencia") << QString() << QString() << QString()
      << QString();
    return l;
}

int ReabreComanda(const QString& mesa, TLogon& logon)
{
    // Every header row with that name is set back to status 0, and the count of rows changed is
    // returned, 0 when none matched.
    return logon.Executa(QStringLiteral("update cabmesa set status = 0 where mesa = ?"), {mesa});
}

bool ComandoExcluiComanda(const QString& mesa, QWidget* parent)
{
    // Declared outside the check so a grant stays alive until the dialog has run.
    std::optional<Liberacao> liberacao;
    // The audit names who authorised the deletion: the supervisor when one was
    // asked, the logged-in user when the options let them delete alone.
    QString operador = NomeOperador;
    // SCC4 bit 2 lets the user delete alone. Otherwise a grant on supervisor bit 512 is asked, and
    // when given, the supervisor's name goes to the audit.
    if (TemAcesso(OpcoesSCC4, 2) != QLatin1String("S")) {
        liberacao.emplace(Liberacao::Pede(Regra::BitSupervisor, 512, parent));
        if (!*liberacao) {
            Dialogs::Notice(QStringLiteral("       Acesso não autorizado         "));
            return false;
        }
        operador = NomeLiberador;
    }
    TFormExcCom f(parent);
    f.Edit2->setText(mesa);
    f.Label6->setText(mesa);
    f.Operador = operador;
    Modal::Run(f);
    return f.Excluida;
}

bool ComandoReabreComanda(const QString& mesa, QWidget* parent)
{
    // Reopening asks through MasterLiberado: it is reset to "N", and "S" or "C" counts as granted.
    // It is read before the operator's access is restored.
    if (TemAcesso(OpcoesSCC4, 256) != QLatin1String("S")) {
        MasterLiberado = QStringLiteral("N");
        PerguntaSupervisor(parent);
        const bool master = MasterLiberado == QLatin1String("S") || MasterLiberado == QLatin1String("C");
        RestauraAcessoOperador();
        if (!master) {
            Dialogs::Notice(QStringLiteral("|      Acesso não autorizado     |"));
            return false;
        }
    }
    TFormReabrirCom f(parent);
    f.Edit2->setText(mesa);
    Modal::Run(f);
    return f.Reaberta;
}

namespace {
// Refusal of the item commands.
const QString kAcessoNaoAutorizado = QStringLiteral("|    Acesso não autorizado...     |");

// The supervisor grant of an item command, unless its SCC4 bit lets the user act
// alone. `operador` names who authorised it.
bool LiberaItens(int bitScc4, int bitSupervisor, QWidget* parent, std::optional<Liberacao>& liberacao,
                 QString& operador)
{
    // The operator defaults to the logged-in user and becomes the supervisor's name only after a
    // grant.
    operador = NomeOperador;
    if (TemAcesso(OpcoesSCC4, bitScc4) == QLatin1String("S"))
        return true;
    MasterLiberado = QStringLiteral("N");
    liberacao.emplace(Liberacao::Pede(Regra::BitSupervisor, bitSupervisor, parent));
    if (!*liberacao) {
        Dialogs::Notice(kAcessoNaoAutorizado);
        return false;
    }
    operador = NomeLiberador;
    return true;
}
}  // namespace

// Only value and name are known here; the other ItemClicado fields keep their defaults.
bool ComandoExcluiItem(const QString& mesa, Decimal valor, const QString& nomep, QWidget* parent)
{
    ItemClicado item;
    item.nomep = nomep;
    item.valor = valor;
    return ComandoExcluiItem(mesa, item, parent);
}

bool ComandoExcluiItem(const QString& mesa, const ItemClicado& item, QWidget* parent)
{
    std::optional<Liberacao> liberacao;
    QString operador;
    // Item deletion: SCC4 bit 1, supervisor bit 128.
    if (!LiberaItens(1, 128, parent, liberacao, operador))
        return false;
    TFormExcItemCom f(parent);
    f.Label5->setText(mesa);
    f.Label7->setText(AlinhaDireita(QStringLiteral("#0.00"), 12, item.valor));
    f.Label8->setText(item.nomep);
    f.Clicado = item;
    f.Operador = operador;
    Modal::Run(f);
    return f.Excluido;
}

namespace {
// The table-move commands: the right, then the form with the comanda's name.
template <class Form>
bool AbreComMesa(int bitOpcao, int bitSupervisor, const QString& mesa, QWidget* parent, bool Form::*feito)
{
    std::optional<Liberacao> liberacao;
    QString operador;
    if (!LiberaItens(bitOpcao, bitSupervisor, parent, liberacao, operador))
        return false;
    Form f(parent);
    f.Edit1->setText(mesa);
    Modal::Run(f);
    // The pointer to member reads the flag the form set while it ran.
    return f.*feito;
}
}  // namespace

bool ComandoMudMes(const QString& mesa, QWidget* parent)
{
    // SCC4 bit 4, with supervisor bit 4096, the same supervisor bit as ComandoMudaMesa.
    return AbreComMesa(4, 4096, mesa, parent, &TFormMudMes::Movido);
}

bool ComandoMudaMesa(const QString& mesa, QWidget* parent)
{
    // SCC4 bit 8.
    return AbreComMesa(8, 4096, mesa, parent, &TFormMudaMesa::Trocada);
}
