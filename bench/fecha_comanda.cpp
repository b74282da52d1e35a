// Closing a comanda of 20 items paid in two forms (cash settled, card open).
#include "closing/RegistroVenda.h"
#include "common/Bench.h"

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("close comanda, 20 items"), [](Bench::Ambiente&) {
        // One static Venda is shared by prepara and executa. prepara rebuilds it from scratch on
        // every run.
        static Venda v;
        Bench::Passo p;
        p.alvoIdas = 30;
        p.prepara = [] {
            v = Venda{};
            v.mesa = Bench::NovaComanda(20);
            v.legenda = v.mesa + QStringLiteral(" - CONSUMIDOR");
            v.itens = Bench::ItensDaComanda(v.mesa);
            v.vendedor = Bench::kGarcom;
            v.terminal = QStringLiteral("1");
            EntradaTotais e;
            for (const ItemVenda& i : v.itens)
                e.itens << ItemTotal{i.quant, i.valor};
            e.percentualServico = Decimal::FromInt(10);
            e.couver = false;
            // The totals are first computed without payments, to learn aPagar. Cash then takes
            // aPagar minus the 50 on card, so the two forms always add up to what is due. For
            // example, 230 due splits into 180 cash and 50 card. The totals are then recomputed
            // with the payments at 523.
            const Totais parcial = CalculaTotais(e);
            const Decimal cartao = Decimal::FromInt(50);
            e.pagamentos = {{1, QStringLiteral("Dinheiro"), parcial.aPagar - cartao, QStringLiteral("S")},
                            {3, QStringLiteral("Cartao"), cartao, QStringLiteral("N")}};
            v.pagamentos = e.pagamentos;
            v.totais = CalculaTotais(e);
        };
        p.executa = [] {
            const ResultadoVenda r = RegistraVenda(v);
            if (!r.Ok())
                throw SqlError(r.mensagem, v.mesa);
        };
        return p;
    });
}
