// The exits listing ("Relatório de Saida do Estoque") of a whole year of the busy
// card, every note and product, as the window gathers it before its page report;
// goal under 1 s.
#include "common/LeiturasSimples.h"
#include "stock_reports/RelatoriosEstoque.h"

#include <QDate>

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("exits listing, one year"), [](Bench::Ambiente&) {
        Bench::Passo p = Bench::PassoRelatorio([] {
            return RelatoriosEstoque::Saidas(*Logon, QDate(2025, 12, 1), QDate(2026, 11, 30), 0, QString()).size();
        });
        p.pisoBruto = true;  // the listing reads its rows past the driver
        p.leituraSimples = LeiturasSimples::Saidas(QDate(2025, 12, 1), QDate(2026, 11, 30));
        return p;
    });
}
