/*
 * Builds the stock balance benchmark for each database mode: once the run's copy is topped up to
 * the deep stock card, each timed run reads the report's lines and counts them.
 */
#include "common/BenchBalancete.h"

#include "common/Bench.h"
#include "common/BenchEstoque.h"
#include "common/LeiturasSimples.h"
#include "stock_reports/RelatoriosEstoque.h"

#include <QDate>

namespace BenchEstoque {

int MainBalancete(int argc, char** argv, bool todos)
{
    const QString nome = todos ? QStringLiteral("stock balance report, all") : QStringLiteral("stock balance report, group");
    return Bench::Main(argc, argv, nome, [todos](Bench::Ambiente& a) {
        CompletaFicha(*a.logon);
        Bench::Passo p = Bench::PassoRelatorio([todos] {
            // Group 3 for one group; 0 for every product, the only case given plain reads.
            return RelatoriosEstoque::Balancete(*Logon, QDate(2026, 1, 1), QDate(2026, 11, 30), todos ? 0 : 3).size();
        });
        p.pisoBruto = true;  // the balance reads its sums and the register past the driver
        if (todos)
            p.leituraSimples = LeiturasSimples::Balancete(QDate(2026, 11, 30));
        return p;
    });
}

}  // namespace BenchEstoque
