// The closing report of a cash period left open a month (the busy year's periods
// 1 to 30 stamped as one), read and built as "Imprimir" does it; goal under 1 s.
#include "common/LeiturasSimples.h"

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("closing report, month open"), [](Bench::Ambiente& a) {
        return LeiturasSimples::FechamentoDoMes(a);
    });
}
