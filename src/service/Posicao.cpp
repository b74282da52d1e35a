/*
 * Builds the text report of sales for the open period, in two parts: invoiced stock rows of a
 * period (closed) and the items on open tables (open). Agrupa feeds each query row to
 * Posicao::Soma. Soma merges rows with the same code and unit price, kept in first-seen order.
 * TextoPosicao lays out each section with its total and then a grand total. RelatorioPosicao first
 * requires an open period and a supervisor release, then shows the text with Visualiza.
 */
#include "service/Posicao.h"

#include "foundation/Acesso.h"
#include "foundation/FormVisao.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "platform/Dialogs.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

const QString kIguais = QStringLiteral("======================================");

// Quantity and unit price of every line of the query (columns codigo, nome,
// quant, valor), in the query's order.
Posicao Agrupa(QSqlQuery& q)
{
    // Soma takes the price before the quantity, so column 3 (valor) is passed ahead of column 2
    // (quant).
    Posicao p;
    while (q.next())
        p.Soma(q.value(0).toString(), q.value(1).toString(), Decimal::FromVariant(q.value(3)),
               Decimal::FromVariant(q.value(2)));
    q.finish();
    return p;
}

// The lines of one section and their total.
Decimal Secao(const Posicao& p, QStringList& texto)
{
    Decimal total;
    for (const LinhaPosicao& l : p.Linhas()) {
        // Each line's value is quantity times unit price, and the section total is the sum of
        // those values.
        const Decimal valor = Decimal::LineValue(l.quant, l.valor);
        texto << FormatPositionLine(l.nome, l.quant.FormatTrim(), PtBr::FormatFloat(u"0.00", l.valor),
                                    PtBr::FormatFloat(u"0.00", valor));
        total += valor;
    }
    return total;
}

void TotalSecao(Decimal total, QStringList& texto)
{
    // Two lines: a dashed rule, then the total right-aligned in 12 characters.
    texto << LinhaValor(QStringLiteral("  "), QStringLiteral("------------"))
          << LinhaValor(QStringLiteral("  "), AlinhaDireita(QStringLiteral("######0.00"), 12, total));
}

}  // namespace

QString Posicao::Chave(const QString& codigo, Decimal valor)
{
    // The code, a space and the price with three decimals, zero-padded; prices 5.5 and 5.50
    // therefore give the same key, while the same code at two prices gives two lines.
    return codigo + u' ' + PtBr::FormatFloat(u"00000000000.000", valor);
}

void Posicao::Soma(const QString& codigo, const QString& nome, Decimal valor, Decimal quant)
{
    const QString chave = Chave(codigo, valor);
    // A linear search: a repeated key adds its quantity to the first line, which keeps the first
    // name seen.
    const auto it = std::find_if(linhas_.begin(), linhas_.end(),
                                 [&chave](const LinhaPosicao& l) { return l.index == chave; });
    if (it != linhas_.end())
        it->quant += quant;
    else
        linhas_.append({chave, nome, valor, quant});
}

Posicao PosicaoFechadas(int caixa, TLogon& logon)
{
    // A product code registered twice must not count its sales twice.
    return Agrupa(logon.ExecutaSql(
        QStringLiteral("Pesquisa"),
        QStringLiteral("select est.codigo, "
                       "(select first 1 prod.nome from produtos prod where prod.codigo = est.codigo order by prod.id), "
                       "est.saida, est.valor from estfic est "
                       "where est.nfiscal is not null and est.caixa = ? order by est.id"),
        {caixa}, QStringLiteral("OPEN")));
}

Posicao PosicaoAbertas(TLogon& logon)
{
    // The left join still yields a row, with null item columns, for a header that has no items.
    return Agrupa(logon.ExecutaSql(
        QStringLiteral("Pesquisa"),
        QStringLiteral("select mes.codigo, mes.nomep, mes.quant, mes.valor from cabmesa cab "
                       "left join mesa mes on cab.mesa = mes.mesa order by cab.mesa, mes.id"),
        QStringLiteral("OPEN")));
}

QString FormatPositionLine(const QString& nome, const QString& quant, const QString& preco,
                           const QString& total)
{
    const QString q = quant.trimmed();
    const std::optional<Decimal> numero = Decimal::Parse(q);
    const QString t = total.trimmed();
    // Example: quant "2", preco "10.00", total "20.00" gives the tail "2x10.00=   20.00". The
    // total is padded to 8, so the tail is 16 characters. A quantity that does not parse is kept
    // as given.
    const QString cauda = (numero ? numero->FormatTrim() : q) + u'x' + preco.trimmed() + u'='
                          + QString(std::max(0, 8 - int(t.size())), u' ') + t;
    // The name gets 34 minus the tail's length, here 18 characters, before the two spaces and the
    // tail.
    return CompletaEspacos(nome.trimmed(), 34).left(std::max(0, 34 - int(cauda.size()))) + QStringLiteral("  ")
           + cauda;
}

QStringList TextoPosicao(const Posicao& fechadas, const Posicao& abertas, const QString& empresa,
                         const QString& legendaCaixa)
{
    QStringList t;
    t << QStringLiteral("RELATORIO VENDA MESAS ABERTAS/FECHADAS") << kIguais << empresa << legendaCaixa << kIguais
      << QStringLiteral("              FECHADAS");
    const Decimal totalFechadas = Secao(fechadas, t);
    TotalSecao(totalFechadas, t);
    t << QStringLiteral("              ABERTAS");
    const Decimal totalAbertas = Secao(abertas, t);
    TotalSecao(totalAbertas, t);
    t << LinhaValor(QStringLiteral("TOTAL GERAL  "),
                    AlinhaDireita(QStringLiteral("######0.00"), 12, totalFechadas + totalAbertas))
      << kIguais;
    return t;
}

void RelatorioPosicao(const QString& legendaCaixa, QWidget* parent)
{
    if (CaixaAtual == 0) {
        Dialogs::Notice(QStringLiteral("|         Caixa Fechado, Abrir primeiro o caixa      |"));
        return;
    }
    // MasterLiberado is set to "N" before the supervisor request is made.
    MasterLiberado = QStringLiteral("N");
    if (!Liberacao::Pede(Regra::BitSupervisor, 16, parent)) {
        Dialogs::Notice(QStringLiteral("     Usuario não autorizado      "));
        return;
    }
    QStringList texto;
    try {
        // Both queries run inside the try: a database error on either shows that error and no
        // report.
        const Posicao fechadas = PosicaoFechadas(CaixaAtual, *Logon);
        texto = TextoPosicao(fechadas, PosicaoAbertas(*Logon), NomeEmpresa, legendaCaixa);
    } catch (const SqlError& e) {
        Dialogs::Error(e.Text());
        return;
    }
    Visualiza(texto, parent);
}
