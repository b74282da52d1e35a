/*
 * Reads delivery receipts from FATURA and lays them out as receipt-printer text, for two reports:
 * one deliverer's fees over a range of cash periods, and one period's delivery sales. Each report
 * has two steps: a read that returns plain rows, then a Texto function that writes the heading,
 * company lines, rows, totals and blank footer lines into an ImpTexto. EnviaRelatorioDelivery then
 * sends the finished text to the preview or to the conference printer.
 */
#include "delivery/RelatoriosDelivery.h"

#include "finance/NotaVenda.h"
#include "finance/FormVerCaixa.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"

#include <QComboBox>
#include <QHash>
#include <QSqlQuery>

namespace {

// Formats an amount with two decimals through AlinhaDireita at width largura, so the value columns
// of one report line up.
QString Dinheiro(const Decimal& v, int largura) { return AlinhaDireita(QStringLiteral("0.00"), largura, v); }

void CabecalhoTexto(ImpTexto& t)
{
    // The address only as the company options say (it was printed whatever they said).
    t.Lines << LinhasEmpresa(EmpresaAtual(), OpcoesSCC5);
}

// Both reports end with these eight empty lines, after their totals.
void Rodape(ImpTexto& t)
{
    for (int i = 0; i < 8; ++i)
        t.Add(QString());
}

}  // namespace

void PreencheCaixas(QComboBox* lista, TLogon& logon)
{
    // The list is cleared first, so a second fill does not repeat the periods.
    lista->clear();
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("CONTDATA"),
                                    QStringLiteral("select first 100 CAIXA, DATA from CONTDATA order by CAIXA desc"),
                                    {}, QStringLiteral("open"));
    while (q.next())
        lista->addItem(LinhaCaixa(q.value(0).toLongLong(), q.value(1).toDate()), q.value(0).toLongLong());
    // Selecting the first row makes the newest period the default. On an empty list currentIndex
    // stays -1, and CaixaEscolhido answers 0.
    if (lista->count() > 0)
        lista->setCurrentIndex(0);
}

QList<LinhaComissaoEntrega> ComissaoEntrega(TLogon& logon, int codigo, qint64 de, qint64 ate)
{
    QList<LinhaComissaoEntrega> r;
    // BETWEEN includes both ends, so de = 3 and ate = 5 reads periods 3, 4 and 5. A range with de
    // above ate reads nothing.
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Pesquisa"),
                                    QStringLiteral("select DELYENTREGA, NOTA, DATA, CAIXA, DELYTAXA from FATURA "
                                                   "where DELYENTREGA = ? and CAIXA between ? and ? order by NOTA"),
                                    {codigo, de, ate}, QStringLiteral("open"));
    while (q.next())
        r << LinhaComissaoEntrega{q.value(0).toInt(), q.value(1).toString(), q.value(2).toDate(),
                                  q.value(3).toLongLong(), Decimal::FromVariant(q.value(4)).Rounded(2)};
    return r;
}

void TextoComissaoEntrega(ImpTexto& t, const QList<LinhaComissaoEntrega>& linhas, const QString& entregador)
{
    IniciaTexto(t);
    t.Add(QStringLiteral("  Relatorio de Comissão de Entrega"));
    t.Add(QStringLiteral("           Delivery"));
    CabecalhoTexto(t);
    t.Add(QStringLiteral("Entregador:") + entregador);
    t.Add(Iguais());
    t.Add(QStringLiteral("DATA      NOTA      CAIXA     VALOR"));
    t.Add(Iguais());
    Decimal soma;
    for (const LinhaComissaoEntrega& l : linhas) {
        // An invalid date leaves ten blank columns. The value is formatted, trimmed and padded
        // again, which puts it at the start of its 8-character column rather than aligned to its
        // right.
        t.Add(CompletaEspacos(l.data.isValid() ? PtBr::FormatDate(l.data) : QString(), 10) + QStringLiteral(" ") +
              CompletaEspacos(l.nota, 8) + QStringLiteral("   ") + CompletaEspacos(QString::number(l.caixa), 8) +
              QStringLiteral("  ") + CompletaEspacos(Dinheiro(l.valor, 8).trimmed(), 8));
        soma += l.valor;
    }
    t.Add(Iguais());
    // The total gets a wider mask than the lines (12 characters), since the sum of many fees can
    // need more digits.
    t.Add(LinhaValor(QStringLiteral("Total"), AlinhaDireita(QStringLiteral("######0.00"), 12, soma)));
    Rodape(t);
}

// Worked case: VALOR 55.00 with DELYTAXA 5.00 gives 50.00 for a dispatched comanda, and stays
// 55.00 for a delivery order's receipt.
Decimal ValorSemTaxa(const Decimal& valor, const Decimal& taxa, qint64 comanda, qint64 nota)
{
    // A delivery order's note leaves the fee out of VALOR already.
    return NotaVenda::DePedidoDelivery(comanda, nota) ? valor : valor - taxa;
}

QList<VendaDelivery> VendasDelivery(TLogon& logon, qint64 caixa)
{
    // The deliverers' names in one read instead of one per receipt.
    QHash<int, QString> nomes;
    {
        // Names are cut to 15 characters. A code missing from DELICAD finds no entry, and
        // QHash::value answers an empty name.
        QSqlQuery& q = logon.ExecutaSql(QStringLiteral("entregador"), QStringLiteral("select CODIGO, NOME from DELICAD"),
                                        {}, QStringLiteral("open"));
        while (q.next())
            nomes.insert(q.value(0).toInt(), q.value(1).toString().left(15));
    }
    QList<VendaDelivery> r;
    // DELYENTREGA > 0 keeps only the receipts that have a deliverer. Counter sales with code 0 are
    // left out.
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("Pesquisa"),
        QStringLiteral("select NOTA, DATA, CLIENTE, DELYENTREGA, VALOR, DELYTAXA, COMANDA from FATURA "
                       "where DELYENTREGA > 0 and CAIXA = ? order by NOTA"),
        {caixa}, QStringLiteral("open"));
    while (q.next()) {
        VendaDelivery v;
        v.nota = q.value(0).toLongLong();
        v.data = q.value(1).toDate();
        v.cliente = q.value(2).toString();
        v.entregador = q.value(3).toInt();
        v.nomeEntregador = nomes.value(v.entregador);
        // The fee is rounded before it is taken out of VALOR, and the same rounded fee goes into
        // the VALOR ENTREGAS total.
        v.taxa = Decimal::FromVariant(q.value(5)).Rounded(2);
        v.valor = ValorSemTaxa(Decimal::FromVariant(q.value(4)), v.taxa, q.value(6).toLongLong(), v.nota);
        r << v;
    }
    return r;
}

QDate DataCaixa(TLogon& logon, qint64 caixa)
{
    // A period with no CONTDATA row reads as a null value, which becomes an invalid QDate. The
    // heading then prints the number alone.
    return logon.Valor(QStringLiteral("select first 1 DATA from CONTDATA where CAIXA = ?"), {caixa}).toDate();
}

void TextoVendasDelivery(ImpTexto& t, const QList<VendaDelivery>& vendas, qint64 caixa, const QDate& data)
{
    IniciaTexto(t);
    t.Add(QStringLiteral("  RELATÓRIO DE VENDA  - DELIVERY"));
    CabecalhoTexto(t);
    t.Add(QStringLiteral("Caixa n.") + QString::number(caixa) + QStringLiteral("  ") +
          (data.isValid() ? PtBr::FormatDate(data) : QString()));
    t.Add(Iguais());
    t.Add(QStringLiteral("NOTA   CLIENTES              VALOR"));
    t.Add(Iguais());
    Decimal valores, taxas;
    for (const VendaDelivery& v : vendas) {
        // The receipt number is right-aligned in 6 columns and followed by the trimmed customer
        // name. The pair is cut or padded to 27 columns, so every value starts at the same column
        // as the totals below.
        t.Add(CompletaEspacos(AlinhaDireita(QStringLiteral("0"), 6, Decimal::FromInt(v.nota)) + QStringLiteral(" ") +
                                  v.cliente.trimmed(),
                              27) +
              QStringLiteral(" ") + Dinheiro(v.valor, 8));
        valores += v.valor;
        taxas += v.taxa;
    }
    t.Add(Iguais());
    // The totals use the same 27 + 1 + 8 layout as the rows, so their values sit under the row
    // values.
    const auto total = [&t](const QString& rotulo, const Decimal& valor) {
        t.Add(CompletaEspacos(rotulo, 27) + QStringLiteral(" ") + Dinheiro(valor, 8));
    };
    total(QStringLiteral("SUB-TOTAL"), valores);
    total(QStringLiteral("VALOR ENTREGAS"), taxas);
    // TOTAL adds the fees back to the sales without fee: what the customers paid in the period.
    total(QStringLiteral("TOTAL"), valores + taxas);
    Rodape(t);
}

ResultadoImpressao EnviaRelatorioDelivery(const ImpTexto& t, bool imprimir)
{
    // Only "Imprimir" goes to a printer. Any other choice, including a window without the output
    // choices, goes to the preview.
    return imprimir ? DirecionaImpressao(t, Impressora::Conferencia) : SaidaVisualizar(t);
}
