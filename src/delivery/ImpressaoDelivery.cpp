/*
 * Reads delivery orders from the database and lays them out as fixed-width printer text: the
 * kitchen ticket, the delivery note used to check the bill, and the closing receipt. LeItensPedido
 * and LeContaDelivery load the items with their add-ons. TicketDelivery, NotaEntrega and
 * CupomDelivery only build line lists from data already read. ImprimeCozinhaDelivery and
 * ImprimeNotaEntrega drive a whole print and then record the order's new STATUS; the kitchen path
 * also rewrites the kitchen monitor queue when the print went there.
 */
#include "delivery/ImpressaoDelivery.h"

#include "delivery/PedidoDelivery.h"
#include "foundation/Config.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/Relogio.h"
#include "service/Cozinha.h"

#include <QSqlQuery>

namespace {

// Printed after every item on the kitchen ticket.
const QString kSeparador = QStringLiteral("- - - - - - - - - - - - - - - - - - -");
// Stored as the waiter of each kitchen monitor row of a delivery order.
const QString kGarcomDelivery = QStringLiteral("DELIVERY");

// Rounds to two places before formatting, so a value of 7.5 prints as 7.50.
QString Dinheiro(const Decimal& d) { return d.Rounded(2).Format(2); }

// The item lines of the note and the receipt, with the columns' heading.
void LinhasConta(QStringList& l, const ContaDelivery& c)
{
    l << QStringLiteral("DESCRICAO          QTD  VALOR  TOTAL") << Iguais();
    for (const ItemPedido& i : c.itens) {
        // Long names continue over up to three 37-character lines; a blank third piece is dropped
        // here.
        l << PedacosNome(i.nomep, true);
        // The line total comes from Decimal::LineValue of quantity and unit value, the same
        // product LeContaDelivery adds into totalItens.
        l << LinhaItem(QString(), i.quant.FormatTrim(), i.valor.Format(2), Decimal::LineValue(i.quant, i.valor).Format(2));
    }
    l << Iguais();
}

// "Recebido" and "Troco" of the amounts received (S = 0: paid in full).
void LinhasRecebido(QStringList& l, const ContaDelivery& c)
{
    // Each payment form that had an amount received is listed before the totals.
    for (const auto& [nome, valor] : c.pagamentos)
        l << LinhaValor(nome, Dinheiro(valor));
    // Nothing received means the bill was paid exactly, so the total is printed as received and no
    // change line follows.
    if (c.recebido.IsZero()) {
        l << LinhaValor(QStringLiteral("Recebido"), Dinheiro(c.Total()));
        return;
    }
    l << LinhaValor(QStringLiteral("Recebido"), Dinheiro(c.recebido));
    // Change appears only when more than the total was received; for example, 50.00 received on a
    // total of 42.30 prints Troco 7.70.
    if (c.recebido > c.Total())
        l << LinhaValor(QStringLiteral("Troco"), Dinheiro(c.recebido - c.Total()));
}

}  // namespace

// Uses two reads instead of one join: first the items ordered by ID, then every add-on of the
// order in ACOMPMESA order, each attached to the item whose id matches.
QList<ItemPedido> LeItensPedido(qint64 pedido, TLogon& logon)
{
    QList<ItemPedido> itens;
    {
        QSqlQuery& q = logon.ExecutaSql(QStringLiteral("mesa"),
                                        QStringLiteral("select ID, CODIGO, NOMEP, QUANT, VALOR, VEND from MESA "
                                                       "where MESA = ? order by ID"),
                                        {MesaPedido(pedido)}, QStringLiteral("open"));
        while (q.next())
            itens << ItemPedido{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                                Decimal::FromVariant(q.value(3)), Decimal::FromVariant(q.value(4)),
                                q.value(5).toInt(), {}};
    }
    // The add-ons of every item in one read.
    QSqlQuery& a = logon.ExecutaSql(QStringLiteral("ACOMPMESA"),
                                    QStringLiteral("select a.IDMESA, a.PRODUTO from ACOMPMESA a join MESA m on "
                                                   "m.ID = a.IDMESA where m.MESA = ? order by a.ID"),
                                    {MesaPedido(pedido)}, QStringLiteral("open"));
    // Each add-on row scans all items, so an add-on whose IDMESA matches no item read is simply
    // dropped.
    while (a.next())
        for (ItemPedido& i : itens)
            if (i.id == a.value(0).toLongLong())
                i.adicionais << a.value(1).toString();
    return itens;
}

// Splits a name into at most three 37-character pieces; anything past 111 characters is lost. For
// example, 80 characters give pieces 0–36, 37–73 and 74–79, while exactly 74 characters give two
// pieces. With semBranco set, a third piece made only of blanks is left out.
QStringList PedacosNome(const QString& nome, bool semBranco)
{
    QStringList l{nome.left(37)};
    if (nome.size() >= 38)
        l << nome.mid(37, 37);
    if (nome.size() > 74 && !(semBranco && nome.mid(74, 37).trimmed().isEmpty()))
        l << nome.mid(74, 37);
    return l;
}

// Word-wraps a note into lines of at most 38 characters. Runs of whitespace, line breaks included,
// collapse to one space before splitting.
QStringList QuebraObservacao(const QString& obs)
{
    QStringList l;
    QString linha;
    for (const QString& palavra : obs.simplified().split(u' ', Qt::SkipEmptyParts)) {
        QString p = palavra;
        // For example, a 30-character line plus a 9-character word needs 30+1+9=40 > 38, so the
        // line is emitted and the word starts a new one.
        if (!linha.isEmpty() && linha.size() + 1 + p.size() > 38) {
            l << linha;
            linha.clear();
        }
        // The pending line is flushed first, then each 38-character chunk goes on its own line;
        // the remainder starts the next line and can take further words.
        while (p.size() > 38) {  // a word longer than a line is cut
            if (!linha.isEmpty())
                l << linha;
            l << p.left(38);
            p = p.mid(38);
            linha.clear();
        }
        linha = linha.isEmpty() ? p : linha + u' ' + p;
    }
    if (!linha.isEmpty())
        l << linha;
    return l;
}

// The kitchen ticket has a header with order number, telephone, name and time. Each item then gets
// its quantity and code, its name pieces with blank pieces kept, each add-on uppercased after "
// +", and a separator. avanco appends that many "." lines.
QStringList TicketDelivery(qint64 pedido, const QString& fone, const QString& nome, const QString& empresa,
                           const QDateTime& agora, const QList<ItemPedido>& itens, int avanco)
{
    QStringList l{QStringLiteral("*******  Controle Cozinha  ********"), Centraliza(empresa), Tracos(),
                  QStringLiteral("PEDIDO       :") + QString::number(pedido),
                  QStringLiteral("Telefone    .:") + fone,
                  nome,
                  PtBr::FormatDate(agora.date()) + QStringLiteral("  -  ") + agora.time().toString(QStringLiteral("HH:mm:ss")),
                  QStringLiteral("                    D E L I V E R Y"),
                  Iguais(),
                  QStringLiteral("QTD  COD  DESCRICAO   "),
                  Iguais()};
    for (const ItemPedido& i : itens) {
        // The quantity and code are cut to 37 characters together.
        l << (QuantidadeCozinha(i.quant) + u' ' + i.codigo).left(37);
        l << PedacosNome(i.nomep, false);
        for (const QString& a : i.adicionais)
            l << QStringLiteral(" +") + a.left(37).toUpper();
        l << kSeparador;
    }
    for (int n = 0; n < avanco; ++n)
        l << QStringLiteral(".");
    return l;
}

std::optional<ContaDelivery> LeContaDelivery(qint64 pedido, TLogon& logon)
{
    // Over a network every statement is a round trip or more: the order with its
    // customer, deliverer, fee, payment forms, items and add-ons come in one read,
    // one row per add-on (or item). A telephone that is no number names no customer.
    static const QString kForma = QStringLiteral("(select first 1 %1 from FORMAPAGA where CD = %2 order by ID)");
    QStringList formas;
    // The literal "1" fetches the name and BX of payment form code 1, which are read below as
    // nomeDinheiro and baixaDinheiro.
    for (const char* fp : {"d.FP1", "d.FP2", "d.FP3", "1"})
        formas << kForma.arg(QStringLiteral("NOME"), QLatin1String(fp)) << kForma.arg(QStringLiteral("BX"), QLatin1String(fp));
    // Column positions matter: 0–20 hold the order, customer, deliverer and fee; 21–28 hold the
    // four name/BX pairs; 29–34 hold the item; 35–36 hold the add-on. Adding a column before these
    // shifts kFormas and kItem.
    const QString sql =
        QStringLiteral("select d.MESA, d.NOME, d.HORA, d.OBS, d.VENDEDOR, d.TAXA, d.FP1, d.FP2, d.FP3, d.RECEBIDO, "
                       "d.RECEBIDO2, d.RECEBIDO3, c.ID, c.NOME, c.ENDERECO, c.CENDERECO, c.CIDADE, c.ESTADO, c.REF, "
                       "(select first 1 NOME from DELICAD where CODIGO = d.VENDEDOR order by ID), "
                       "(select first 1 TAXA from ENTREGA where ID = d.TAXA), ") +
        formas.join(QStringLiteral(", ")) +
        QStringLiteral(", m.ID, m.CODIGO, m.NOMEP, m.QUANT, m.VALOR, m.VEND, a.ID, a.PRODUTO from DELIPED d "
                       "left join CLIENTES c on c.ID = (select first 1 ID from CLIENTES where CODIGO = "
                       "case when trim(d.MESA) similar to '[0-9]{1,18}' then cast(trim(d.MESA) as bigint) end "
                       "order by ID) "
                       "left join MESA m on m.MESA = ? left join ACOMPMESA a on a.IDMESA = m.ID "
                       "where d.ID = ? order by m.ID, a.ID");
    // Parameters follow the placeholders: the first matches m.MESA, the second d.ID.
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Atualiza3"), sql, {MesaPedido(pedido), pedido},
                                    QStringLiteral("open"));
    // No DELIPED row means no order. An order without items still returns one row, with null item
    // columns.
    if (!q.next())
        return std::nullopt;
    ContaDelivery c;
    c.pedido = pedido;
    c.fone = q.value(0).toString().trimmed();
    c.hora = q.value(2).toTime().toString(QStringLiteral("HH:mm:ss"));
    c.obs = q.value(3).toString();
    c.vendedor = q.value(4).toInt();
    c.taxaId = q.value(5).toInt();
    c.clienteCadastrado = !q.value(12).isNull();
    c.cliente = q.value(13).toString();
    // When no customer row matched, the name stored on the order is used.
    if (c.cliente.isEmpty())
        c.cliente = q.value(1).toString().trimmed();
    c.endereco = q.value(14).toString();
    c.bairro = q.value(15).toString();
    c.cidade = q.value(16).toString();
    c.estado = q.value(17).toString();
    c.ref = q.value(18).toString();
    c.entregador = q.value(19).toString();
    // A fee id with no ENTREGA row leaves taxa empty, so neither the note nor the receipt prints
    // fee lines.
    if (!q.value(20).isNull())
        c.taxa = Decimal::FromVariant(q.value(20)).Rounded(2);
    constexpr int kFormas = 21, kItem = kFormas + 8;
    // For example, 30.00 on FP1 and 20.00 on FP2 give recebido 50.00. Only nonzero amounts whose
    // form has a name become payment lines.
    for (int k = 0; k < 3; ++k) {
        c.fp[k] = q.value(6 + k).toInt();
        c.recebidos[k] = Decimal::FromVariant(q.value(9 + k)).Rounded(2);
        c.recebido += c.recebidos[k];
        c.baixa[k] = q.value(kFormas + 2 * k + 1).toString().trimmed();
        const QVariant nome = q.value(kFormas + 2 * k);
        if (!c.recebidos[k].IsZero() && !nome.isNull())
            c.pagamentos.append({nome.toString(), c.recebidos[k]});
    }
    c.nomeDinheiro = q.value(kFormas + 6).toString();
    c.baixaDinheiro = q.value(kFormas + 7).toString().trimmed();
    // Rows come ordered by item then add-on, so one item spans consecutive rows. A new item starts
    // when m.ID changes, which is why its line total is added only once. A row with a null item is
    // skipped.
    do {
        if (q.value(kItem).isNull())
            continue;
        const qint64 id = q.value(kItem).toLongLong();
        if (c.itens.isEmpty() || c.itens.last().id != id) {
            c.itens << ItemPedido{id, q.value(kItem + 1).toString(), q.value(kItem + 2).toString(),
                                  Decimal::FromVariant(q.value(kItem + 3)), Decimal::FromVariant(q.value(kItem + 4)),
                                  q.value(kItem + 5).toInt(), {}};
            c.totalItens += Decimal::LineValue(c.itens.last().quant, c.itens.last().valor);
        }
        // An item without add-ons has a null a.ID on its single row.
        if (!q.value(kItem + 6).isNull())
            c.itens.last().adicionais << q.value(kItem + 7).toString();
    } while (q.next());
    q.finish();
    return c;
}

// True only when some amount was received and it is below the total at two decimals; zero received
// counts as paid in full. For example, 40.00 received on 42.30 gives true.
bool ValorInferior(Decimal recebido, Decimal total)
{
    return !recebido.IsZero() && total.Rounded(2) > recebido.Rounded(2);
}

QStringList NotaEntrega(const ContaDelivery& c, const QStringList& cabecalho, const QDate& hoje)
{
    QStringList l{QStringLiteral("    SIMPLES CONFERENCIA DA CONTA"), QStringLiteral("           Delivery")};
    // The company header lines go between the title and the order details.
    l << cabecalho;
    l << QStringLiteral("Pedido..: ") + QString::number(c.pedido)
      << QStringLiteral("Entrega.: ") + c.entregador
      << QStringLiteral("Telefone: ") + c.fone
      << QStringLiteral("Entrega.: ") + PtBr::FormatDate(hoje) + QStringLiteral(" Pedido: ") + c.hora
      << QStringLiteral("Cliente.: ") + c.cliente
      << QStringLiteral("Endereco: ") + c.endereco
      << QStringLiteral("Bairro..: ") + c.bairro
      << QStringLiteral("Cidade..: ") + c.cidade + QStringLiteral(" - ") + c.estado
      << QStringLiteral("Referenc:")
      << QStringLiteral("  ") + c.ref
      << QStringLiteral("Observacao:");
    // The note's observation is wrapped to the 38-character width.
    l << QuebraObservacao(c.obs.trimmed());
    l << Iguais();
    LinhasConta(l, c);
    l << LinhaValor(QStringLiteral("Total"), Dinheiro(c.totalItens));
    // The fee and Sub-Total lines print only when a fee was read.
    if (c.taxa)
        l << LinhaValor(QStringLiteral("Tx de Entrega"), Dinheiro(*c.taxa))
          << LinhaValor(QStringLiteral("Sub-Total"), Dinheiro(c.Total()));
    LinhasRecebido(l, c);
    // Blank lines and a signature rule for the customer, then the deliverer's name.
    l << Tracos() << QString() << QString() << QStringLiteral(" ----------------------------")
      << QStringLiteral(" ") + c.cliente << QString() << QStringLiteral("Entrega:") << c.entregador << QString()
      << QString() << QString() << QString();
    return l;
}

// Unlike the note, the receipt carries no address, note or Sub-Total line; avanco "." lines close
// it.
QStringList CupomDelivery(const ContaDelivery& c, const QStringList& cabecalho, const QString& cupom,
                          const QDateTime& agora, int avanco)
{
    QStringList l{QStringLiteral("        FECHAMENTO DA CONTA"), QStringLiteral("******* Documento nao fiscal ********"),
                  QStringLiteral("           Seja Bem Vindo")};
    l << cabecalho;
    l << QStringLiteral("Pedido:") + QString::number(c.pedido) + QStringLiteral("  Fone:") + c.fone +
             QStringLiteral(" Cupom:") + cupom
      << QStringLiteral("Cliente:") + c.cliente
      << PtBr::FormatDate(agora.date()) + QStringLiteral("  -  ") + agora.time().toString(QStringLiteral("HH:mm:ss"))
      << QStringLiteral("                     D E L I V E R Y");
    LinhasConta(l, c);
    l << LinhaValor(QStringLiteral("Total"), Dinheiro(c.totalItens));
    if (c.taxa)
        l << LinhaValor(QStringLiteral("Tx de Entrega"), Dinheiro(*c.taxa));
    LinhasRecebido(l, c);
    l << Tracos();
    for (int n = 0; n < avanco; ++n)
        l << QStringLiteral(".");
    return l;
}

// Returns false, with nothing written, when the order cannot be read or the print fails. An order
// with no items prints nothing but is still set to MONTANDO.
bool ImprimeCozinhaDelivery(qint64 pedido, bool caixa, TLogon& logon)
{
    const auto p = LePedido(pedido, logon);
    if (!p)
        return false;
    const QList<ItemPedido> itens = LeItensPedido(pedido, logon);
    const QDateTime agora = Relogio::Agora();
    bool monitor = false;
    if (!itens.isEmpty()) {
        // The counter only moves forward: a smaller order never hands out a used number again.
        const qint64 atual = LePedidoCozinha().toLongLong();
        if (pedido + 1 > atual)
            GravaPedidoCozinha(QString::number(pedido + 1));
        ImpTexto t;
        IniciaTexto(t, true);
        // The order's mesa field is printed as the telephone line.
        t.Lines = TicketDelivery(pedido, p->mesa, p->nome, NomeEmpresa, agora, itens, LinhasAvanco());
        OpcoesImpressao o;
        o.comando = true;
        o.cozinha = true;
        // With caixa set, the destination line is the Conferencia printer's; the port line is
        // always Cozinha1's.
        const ResultadoImpressao r = DirecionaImpressao(
            t, LinhaDestino(caixa ? Impressora::Conferencia : Impressora::Cozinha1), LinhaPorta(Impressora::Cozinha1), o);
        if (r == ResultadoImpressao::Falhou)
            return false;
        // Monitor rows are written only when the print was routed to the kitchen monitor.
        monitor = r == ResultadoImpressao::MonitorCozinha;
    }
    // The queue rewrite and the status change are committed together.
    Transacao tr(logon);
    if (monitor) {
        // Sent again, the order's queue is replaced, not doubled.
        logon.Executa(QStringLiteral("delete from COZINHA2 where MESA = ?"), {MesaPedido(pedido)});
        for (const ItemPedido& i : itens) {
            RegistroMonitor m;
            m.hora = HoraCozinha(agora);
            m.mesa = MesaPedido(pedido);
            m.garcom = kGarcomDelivery;
            m.caixa = CaixaAtual;
            // Product and add-on texts are cut to 28 characters each.
            m.produto = i.nomep.left(28);
            m.quant = i.quant;
            m.acomp = TextoAcompanhamentos(i.adicionais).left(28);
            GravaMonitor(logon, m);
        }
    }
    logon.Executa(QStringLiteral("update DELIPED set STATUS = 'MONTANDO' where ID = ?"), {pedido});
    tr.Commit();
    return true;
}

// Returns an empty text after a print, or a message saying why nothing printed. The checks run in
// order: the order exists, enough was received, then RecusaTroco.
QString ImprimeNotaEntrega(qint64 pedido, TLogon& logon)
{
    const auto c = LeContaDelivery(pedido, logon);
    if (!c)
        return MensagemPedidoSumiu(pedido);
    if (ValorInferior(c->recebido, c->Total()))
        return kValorInferior;
    if (QString recusa = RecusaTroco(c->fp, c->recebidos, c->Total()); !recusa.isEmpty())
        return recusa;
    ImpTexto t;
    IniciaTexto(t);
    CabecalhoEmpresa(t);
    t.Lines = NotaEntrega(*c, t.Lines, Relogio::Hoje());
    // A failed print returns empty text and leaves the status unchanged.
    if (DirecionaImpressao(t, Impressora::Conferencia) == ResultadoImpressao::Falhou)
        return QString();
    // The total the note printed: a total that differs later is shown to the
    // cashier before the receipt, however the order window is reached again.
    if (logon.Executa(QStringLiteral("update DELIPED set STATUS = 'SAIU P/ENTREGA', CONFERIDO = ? where ID = ?"),
                      {SqlDecimal(c->Total().Rounded(2)), pedido}) != 1)
        return MensagemPedidoSumiu(pedido);
    return QString();
}
