#include "closing/SaldoAntecipado.h"

#include "closing/FormConsumacao.h"
#include "closing/FormFecComDados.h"
#include "foundation/Config.h"
#include "foundation/ValoresDigitados.h"

Decimal SaldoParaAntecipado(const ComandaFechamento& c)
{
    const auto setup = [](int linha) { return LeValor(LeConfig(Config::Setup, linha)).value_or(Decimal()); };
    EntradaTotais e;
    e.itens = ItensTotais(c.itens, OrigemVenda::Comanda);
    e.consumacaoMinima = ConsumacaoMinima();
    e.taxa = c.taxa != QLatin1String("N");
    e.couver = c.couver != QLatin1String("N");
    e.percentualServico = e.taxa ? setup(SetupIni::PercentualServico) : Decimal();
    e.couvertPorPessoa = e.couver ? setup(SetupIni::CouvertPorPessoa) : Decimal();
    e.pessoas = c.climesa;
    e.adiantamento = c.adiantamento;
    e.delivery = c.delivery;
    if (c.delyTaxaDigitada)
        e.delyTaxa = c.delyTaxa;
    const Decimal resta = CalculaTotais(e).aPagar;
    return resta > Decimal() ? resta : Decimal();
}

QString RecusaAntecipado(const Decimal& valor, const Decimal& saldo)
{
    return ValoresDigitados::ConfereFaixa(QStringLiteral("Valor"), valor, {false, saldo, 2, false});
}
