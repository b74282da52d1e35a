// A regular customer's sales of a year with their products, by receipt, with the
// sums per form of payment, as ".: Ligagem por Produto :. " gathers them before its
// page report; goal under 1 s.
#include "common/Bench.h"
#include "stock_reports/Auditoria.h"

#include <QDate>

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("customer's sales, one year"), [](Bench::Ambiente&) {
        return Bench::PassoRelatorio([] {
            return Auditoria::Recibos(*Logon, 6, QDate(2025, 12, 1), QDate(2026, 11, 30), 0).linhas.linhas.size();
        });
    });
}
