// The sales ranking of the busy year right after a late correction of a card row
// of a finished month (March): that month is packed again from the card first.
// Measured for the README's known gaps; goal under 1 s, not met.
#include "common/LeiturasSimples.h"
#include "stock_reports/VendasRelatorios.h"

#include <QDate>

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("ranking after a March correction"), [](Bench::Ambiente& a) {
        Bench::Passo p = Bench::PassoRelatorio([] {
            return VendasRel::Ranking(*Logon, QDate(2025, 12, 1), QDate(2026, 11, 30), std::nullopt).size();
        });
        p.pisoBruto = true;  // the ranking reads its rows past the driver
        p.leituraSimples = LeiturasSimples::Ranking(QDate(2025, 12, 1), QDate(2026, 11, 30));
        auto vez = std::make_shared<int>(0);
        TLogon* logon = a.logon;
        p.prepara = [logon, vez] {
            logon->Executa(QStringLiteral("update ESTFIC set SAIDA = ? where ID = (select min(ID) from ESTFIC "
                                          "where DATA between '2026-03-01' and '2026-03-31' and SAIDA > 0)"),
                           {QString::number(1 + ++*vez % 2)});
        };
        return p;
    });
}
