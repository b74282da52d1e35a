// The kits sold ("Relatório Saidas/Kits") over a whole year of the busy card, as
// the window gathers them before its page report; goal under 1 s.
#include "common/Bench.h"
#include "stock_reports/VendasRelatorios.h"

#include <QDate>

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("kits sold, one year"), [](Bench::Ambiente&) {
        return Bench::PassoRelatorio(
            [] { return VendasRel::RankingKits(*Logon, QDate(2025, 12, 1), QDate(2026, 11, 30)).size(); });
    });
}
