// The stock balance of every product (20,000) over the stock card of the busy
// year deepened to 1.5 million rows, in the one grouped query of the stock card
// service, as the minimum-stock and stock position reports read it.
#include "common/Bench.h"
#include "common/BenchEstoque.h"
#include "foundation/EstoqueFicha.h"

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("stock balance, all products"), [](Bench::Ambiente& a) {
        BenchEstoque::CompletaFicha(*a.logon);
        Bench::Passo p;
        p.executa = [] {
            const auto saldos = EstoqueFicha::TotaisPorProduto(*Logon);
            if (saldos.size() < Bench::Produtos())
                throw SqlError(QStringLiteral("missing balances"), QString::number(saldos.size()));
        };
        p.repeticoes = 5;
        p.unidade = QStringLiteral("query");
        p.alvoMs = 1000;
        p.alvoRedeMs = 0;  // a report read: through the network it answers to its floor only
        return p;
    });
}
