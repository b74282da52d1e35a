#include "common/BenchBalancete.h"

#include "common/Bench.h"
#include "common/BenchEstoque.h"
#include "stock_reports/RelatoriosEstoque.h"

#include <QDate>

namespace BenchEstoque {

int MainBalancete(int argc, char** argv, bool todos)
{
    const QString nome = todos ? QStringLiteral("stock balance report, all") : QStringLiteral("stock balance report, group");
    return Bench::Main(argc, argv, nome, [todos](Bench::Ambiente& a) {
        CompletaFicha(*a.logon);
        Bench::Passo p;
        p.executa = [todos] {
            const auto linhas =
                RelatoriosEstoque::Balancete(*Logon, QDate(2026, 1, 1), QDate(2026, 11, 30), todos ? 0 : 3);
            if (linhas.isEmpty())
                throw SqlError(QStringLiteral("no lines"), QString());
        };
        p.repeticoes = 5;
        p.unidade = QStringLiteral("report");
        p.alvoMs = 1000;
        return p;
    });
}

}  // namespace BenchEstoque
