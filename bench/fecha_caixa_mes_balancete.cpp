// The reports in the order a month's end brings them, on one connection:
// "Balancete Mensal" of all products, then the closing report of a cash period
// left open a month (the busy year's periods 1 to 30 stamped as one after the
// balance had packed the months, so that their change is logged against
// January's pack). Every run of the closing report keeps to the packs, as on a
// fresh copy; goal under 1 s.
#include "common/LeiturasSimples.h"
#include "stock_reports/RelatoriosEstoque.h"

#include <QDate>

namespace {

void Balancete()
{
    if (RelatoriosEstoque::Balancete(*Logon, QDate(2026, 1, 1), QDate(2026, 11, 30), 0).isEmpty())
        throw SqlError(QStringLiteral("no lines"), QStringLiteral("balance"));
}

}  // namespace

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("closing report after balance"), [](Bench::Ambiente& a) {
        Balancete();
        return LeiturasSimples::FechamentoDoMes(a);
    });
}
