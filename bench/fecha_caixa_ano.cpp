// The closing report of a cash period in the middle of the busy year (400 sales,
// its delivery sales, withdrawals, a top-up, expenses and payments on account),
// read and built as "Imprimir" does it, then sent to a "Nao Imprimir" destination.
#include "common/Bench.h"

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("closing report, year's period"), [](Bench::Ambiente& a) {
        return Bench::PassoFechamento(a, 200, 1);
    });
}
