#include "closing/Totais.h"

#include "foundation/SharedRoutines.h"
#include "foundation/ValoresDigitados.h"

#include <QMap>

namespace {

Decimal Centavos(const Decimal& d) { return d.Rounded(2); }

}  // namespace

Decimal TaxaEntrega(const Decimal& delivery, const std::optional<Decimal>& delyTaxa)
{
    const Decimal d = Centavos(delivery);
    if (d <= Decimal())
        return {};
    if (d == Decimal::FromInt(1) || d == Decimal::FromMilli(10))
        return delyTaxa && Centavos(*delyTaxa) == d ? d : Decimal();
    return d;
}

QString Totais::NotaMinimo(const Decimal& minimo) const
{
    if (minimo <= Decimal())
        return {};
    return QStringLiteral("Consumacao Minima R$ ") + minimo.Format(2) + QStringLiteral(" Comanda R$ ") +
           somaItens.Format(2) + QStringLiteral("  Vlr a Cobrar");
}

Decimal Totais::Descontavel() const
{
    const Decimal conta = totalItens + taxaEntrega + couvert + servico - adiantamento;
    return conta > Decimal() ? conta : Decimal();
}

QString Totais::RecusaDesconto() const
{
    // The field rule's own bound, set at what there is to discount.
    return ValoresDigitados::ConfereFaixa(QStringLiteral("Descontos"), desconto, {false, Descontavel(), 2});
}

QString GrupoCupom(const QString& codigo, const QString& nomep, const Decimal& quant, const Decimal& valor)
{
    return TiraAcento((quant.HasFraction() ? QStringLiteral("X") : QStringLiteral("A")) + codigo.trimmed() + ' ' +
                      nomep + ' ' + valor.Format(2));
}

Totais CalculaTotais(const EntradaTotais& e)
{
    Totais t;
    Decimal soma;
    // A group takes the price of its first row, as its receipt line does.
    QMap<QString, ItemTotal> grupos;
    for (const ItemTotal& i : e.itens) {
        if (i.grupo.isEmpty()) {
            soma += Decimal::LineValue(i.quant, i.valor);
            continue;
        }
        auto g = grupos.find(i.grupo);
        if (g == grupos.end())
            grupos.insert(i.grupo, i);
        else
            g->quant += i.quant;
    }
    for (const ItemTotal& g : grupos)
        soma += Decimal::LineValue(g.quant, g.valor);
    t.somaItens = Centavos(soma);
    t.totalItens = t.somaItens;
    if (e.consumacaoMinima > Decimal() && e.consumacaoMinima > t.somaItens) {
        t.minimoAplicado = true;
        t.totalItens = Centavos(e.consumacaoMinima);
        t.consumacao = t.totalItens - t.somaItens;
    }
    t.pessoas = e.pessoas > 0 ? e.pessoas : 1;

    if (e.valorServico)
        t.servico = Centavos(*e.valorServico);
    else if (e.taxa)
        t.servico = Centavos(e.percentualServico * t.totalItens / Decimal::FromInt(100));
    t.couvert = e.couver ? Centavos(e.couvertPorPessoa * Decimal::FromInt(t.pessoas)) : Decimal();

    const Decimal entrega = Centavos(e.delivery);
    t.taxaEntrega = TaxaEntrega(e.delivery, e.delyTaxa);
    t.mostraEntrega = !(entrega == Decimal::FromInt(1) || entrega == Decimal::FromMilli(10)) || !t.taxaEntrega.IsZero();
    t.desconto = Centavos(e.desconto);
    t.adiantamento = Centavos(e.adiantamento);

    t.aPagar = t.totalItens + t.taxaEntrega + t.couvert + t.servico - t.desconto - t.adiantamento;
    t.porPessoa = Centavos(t.aPagar / Decimal::FromInt(t.pessoas));

    for (const LinhaPagamento& p : e.pagamentos)
        t.recebido += Centavos(p.valor);
    const Decimal dif = t.aPagar - t.recebido;
    t.troco = dif < Decimal();
    t.diferenca = t.troco ? -dif : dif;

    t.camposFixos = (e.opcoesScc4 & 32) != 0;
    t.mostraPorPessoa = (e.opcoesScc5 & 4096) == 0;
    return t;
}

std::optional<Decimal> LeValor(const QString& texto, QString* erro)
{
    const auto v = Decimal::ParseAny(texto.trimmed());
    if (!v) {
        if (erro)
            *erro = QStringLiteral("  Valor inválido: ") + texto.trimmed() + QStringLiteral("  ");
        return std::nullopt;
    }
    return Centavos(*v);
}

std::optional<Decimal> LeValorServico(const QString& texto, QString* erro)
{
    const auto v = LeValor(texto);
    if (!v && erro)
        *erro = QStringLiteral("  Valor do serviço inválido: ") + texto.trimmed() + QStringLiteral("  ");
    return v;
}
