// The closing report of a cash period left open all year (every period of the
// busy year stamped as the open one), read and built as "Imprimir" does it; goal
// under 1 s.
#include "common/LeiturasSimples.h"

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("closing report, year open"), [](Bench::Ambiente& a) {
        Bench::PeriodoLongo(*a.logon, 1, Bench::kCaixa);
        Bench::Passo p = Bench::PassoFechamento(a, Bench::kCaixa, 1);
        p.alvoMs = 1000;
        p.repeticoes = 5;
        // A long period's sale rows and the register are read past the driver.
        p.pisoBruto = true;
        p.leituraSimples = LeiturasSimples::Fechamento(Bench::kCaixa, 1);
        return p;
    });
}
