// The kits sold ("Relatório Saidas/Kits") over a whole year of the busy card, as
// the window gathers them before its page report; goal under 1 s.
#include "common/LeiturasSimples.h"
#include "stock_reports/VendasRelatorios.h"

#include <QDate>

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("kits sold, one year"), [](Bench::Ambiente&) {
        Bench::Passo p = Bench::PassoRelatorio(
            [] { return VendasRel::RankingKits(*Logon, QDate(2025, 12, 1), QDate(2026, 11, 30)).size(); });
        p.leituraSimples = LeiturasSimples::Kits(QDate(2025, 12, 1), QDate(2026, 11, 30));
        return p;
    });
}
