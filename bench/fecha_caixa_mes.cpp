// The closing report of a cash period left open a month (the busy year's periods
// 1 to 30 stamped as one), read and built as "Imprimir" does it; goal under 1 s.
#include "common/LeiturasSimples.h"

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("closing report, month open"), [](Bench::Ambiente& a) {
        Bench::PeriodoLongo(*a.logon, 1, 30);
        Bench::Passo p = Bench::PassoFechamento(a, 30, 1);
        p.alvoMs = 1000;
        p.repeticoes = 5;
        // A long period's sale rows and the register are read past the driver.
        p.pisoBruto = true;
        p.leituraSimples = LeiturasSimples::Fechamento(30, 1);
        return p;
    });
}
