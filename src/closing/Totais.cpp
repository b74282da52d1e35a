/*
 * Turns the closing dialog's inputs into its amounts. CalculaTotais sums the items through
 * SomaItens, raises them to the minimum consumption through TotalItens, and adds service, couvert
 * and the TaxaEntrega fee. It then takes off the discount and the advance, and compares the
 * payments with the result to find change or shortfall. Each amount passes through Centavos before
 * it is added. LeValor and LeValorServico parse typed amounts, and Descontavel bounds the discount
 * that RecusaDesconto checks.
 */
#include "closing/Totais.h"

#include "foundation/SharedRoutines.h"
#include "foundation/ValoresDigitados.h"

#include <QHash>

namespace {

Decimal Centavos(const Decimal& d) { return d.Rounded(2); }

}  // namespace

Decimal TaxaEntrega(const Decimal& delivery, const std::optional<Decimal>& delyTaxa)
{
    const Decimal d = Centavos(delivery);
    if (d <= Decimal())
        return {};
    // The markers charge nothing unless DELYTAXA equals them to the cent. For example, delivery
    // 1,00 with DELYTAXA 1,00 charges 1,00, and with no DELYTAXA it charges 0.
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

std::optional<Decimal> SomaItens(const QList<ItemTotal>& itens)
{
    // A group takes the price of its first row, as its receipt line does. Quantities
    // and products are added in 128 bits, so no hostile row wraps a sum around.
    struct Linha {
        __int128 quant;
        Decimal valor;
    };
    QList<Linha> linhas;
    QHash<QString, qsizetype> grupos;
    for (const ItemTotal& i : itens) {
        // An empty group never matches, so every ungrouped row becomes a line of its own.
        const auto g = i.grupo.isEmpty() ? grupos.cend() : grupos.constFind(i.grupo);
        if (g != grupos.cend()) {
            // A repeated group adds only its quantity, so the line keeps its first row's price.
            linhas[*g].quant += i.quant.Milli();
            continue;
        }
        if (!i.grupo.isEmpty())
            grupos.insert(i.grupo, linhas.size());
        linhas.append({i.quant.Milli(), i.valor});
    }
    const __int128 maximo = ValoresDigitados::kMaximoNumerico.Milli();
    __int128 soma = 0;
    for (const Linha& l : linhas) {
        const __int128 q = l.quant < 0 ? -l.quant : l.quant;
        const __int128 p = l.valor.Milli() < 0 ? -__int128(l.valor.Milli()) : __int128(l.valor.Milli());
        // The line is checked before it is added, so one oversized line refuses the whole sum.
        if (q * p > maximo * 1000)  // thousandths times thousandths
            return std::nullopt;
        // A zero price adds nothing, so LineValue is skipped for it.
        if (p != 0)
            soma += Decimal::LineValue(Decimal::FromMilli(int64_t(l.quant)), l.valor).Milli();
    }
    if (soma > maximo || soma < -maximo)
        return std::nullopt;
    return Decimal::FromMilli(int64_t(soma));
}

Decimal TotalItens(const Decimal& somaItens, const Decimal& consumacaoMinima)
{
    return consumacaoMinima > Decimal() && consumacaoMinima > somaItens ? Centavos(consumacaoMinima) : somaItens;
}

Totais CalculaTotais(const EntradaTotais& e)
{
    Totais t;
    // Items past what a column holds show as just past it: the sale refuses them.
    t.somaItens = SomaItens(e.itens).value_or(ValoresDigitados::kMaximoNumerico + Decimal::FromMilli(10));
    t.totalItens = TotalItens(t.somaItens, e.consumacaoMinima);
    // With items at 40,00 and a minimum of 50,00, totalItens is 50,00 and consumacao is 10,00.
    if (t.totalItens != t.somaItens) {
        t.minimoAplicado = true;
        t.consumacao = t.totalItens - t.somaItens;
    }
    t.pessoas = e.pessoas > 0 ? e.pessoas : 1;

    // A typed service amount wins over the percentage; otherwise 10% of 50,00 gives 5,00.
    if (e.valorServico)
        t.servico = Centavos(*e.valorServico);
    else if (e.taxa)
        t.servico = Centavos(e.percentualServico * t.totalItens / Decimal::FromInt(100));
    t.couvert = e.couver ? Centavos(e.couvertPorPessoa * Decimal::FromInt(t.pessoas)) : Decimal();

    const Decimal entrega = Centavos(e.delivery);
    t.taxaEntrega = TaxaEntrega(e.delivery, e.delyTaxa);
    // The fee labels are hidden only for a marker that charges nothing.
    t.mostraEntrega = !(entrega == Decimal::FromInt(1) || entrega == Decimal::FromMilli(10)) || !t.taxaEntrega.IsZero();
    t.desconto = Centavos(e.desconto);
    t.adiantamento = Centavos(e.adiantamento);

    t.aPagar = t.totalItens + t.taxaEntrega + t.couvert + t.servico - t.desconto - t.adiantamento;
    // For example, 100,00 paid by 3 people gives 33,33 each.
    t.porPessoa = Centavos(t.aPagar / Decimal::FromInt(t.pessoas));

    for (const LinhaPagamento& p : e.pagamentos)
        t.recebido += Centavos(p.valor);
    // Paying 55,00 with 60,00 received gives dif -5,00, so troco is set and diferenca is 5,00.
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
    // LeValor is called without erro so that only the service's own notice is written.
    const auto v = LeValor(texto);
    if (!v && erro)
        *erro = QStringLiteral("  Valor do serviço inválido: ") + texto.trimmed() + QStringLiteral("  ");
    return v;
}
