// The best-selling products of a whole year of sales (every sale row of the busy
// year, all waiters), as the "Produtos mais Vendidos" window gathers them before
// its page report; goal under 1 s.
#include "common/LeiturasSimples.h"
#include "stock_reports/VendasRelatorios.h"

#include <QDate>

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("sales ranking, one year"), [](Bench::Ambiente&) {
        Bench::Passo p = Bench::PassoRelatorio([] {
            return VendasRel::Ranking(*Logon, QDate(2025, 12, 1), QDate(2026, 11, 30), std::nullopt).size();
        });
        p.pisoBruto = true;  // the ranking reads its lines and the register past the driver
        p.leituraSimples = LeiturasSimples::Ranking(QDate(2025, 12, 1), QDate(2026, 11, 30));
        return p;
    });
}
