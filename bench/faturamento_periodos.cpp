// The revenue of every cash period of the busy year in cash beside all forms, with
// service and cover, read and written as "Faturamento por Periodo" does it before
// sending its text; goal under 1 s.
#include "common/Bench.h"
#include "finance/FormFecMes.h"

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("revenue by period, one year"), [](Bench::Ambiente&) {
        return Bench::PassoRelatorio([] {
            const QList<FaturamentoCaixa> linhas = LeFaturamento(*Logon, 1, Bench::kCaixa, QStringLiteral("01"));
            ImpTexto t;
            TextoFaturamento(t, linhas, QStringLiteral("1"), QString::number(Bench::kCaixa),
                             QStringLiteral("01 DINHEIRO"), true);
            return linhas.size() < Bench::kCaixa ? 0 : t.Lines.size();
        });
    });
}
