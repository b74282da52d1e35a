#include "closing/SaldoAntecipado.h"

#include "closing/ComandaFechamento.h"
#include "closing/ConsumacaoMinima.h"
#include "closing/PreConta.h"
#include "closing/Totais.h"
#include "foundation/Config.h"
#include "foundation/ValoresDigitados.h"

Decimal SaldoParaAntecipado(const ComandaFechamento& c)
{
    const auto setup = [](int linha) { return LeValor(LeConfig(Config::Setup, linha)).value_or(Decimal()); };
    // The switches count once the pre-bill has stored its answers (STATUS 1). Before
    // it, the header holds only the opening's "N": the pre-bill will still ask, with
    // what the set-up proposes, and the closing charges its answers.
    const bool respondida = c.status == 1;
    const PropostaPreConta proposta = PropoePreConta();
    EntradaTotais e;
    e.itens = ItensTotais(c.itens, OrigemVenda::Comanda);
    e.consumacaoMinima = ConsumacaoMinima();
    e.taxa = respondida ? c.taxa != QLatin1String("N") : proposta.servico;
    e.couver = respondida ? c.couver != QLatin1String("N") : proposta.couvert;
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
