// The result over every cash period of the busy year (periods 1 to the open one),
// as the "Apura Resultado" window gathers it before its page report; goal under 1 s.
#include "common/LeiturasSimples.h"
#include "stock_reports/VendasRelatorios.h"

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("result over a year of periods"), [](Bench::Ambiente&) {
        Bench::Passo p = Bench::PassoRelatorio([] { return VendasRel::Apura(*Logon, 1, Bench::kCaixa).size(); });
        p.pisoBruto = true;  // the result reads its rows past the driver
        p.leituraSimples = LeiturasSimples::Apura(1, Bench::kCaixa);
        return p;
    });
}
