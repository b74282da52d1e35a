// "Produtos vendidos Garcom" over every cash period of the busy year (1 to the
// open one), every waiter and group: the text the window previews; goal under 1 s.
#include "common/LeiturasSimples.h"
#include "stock_reports/VendasRelatorios.h"

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("products per waiter, year"), [](Bench::Ambiente&) {
        Bench::Passo p = Bench::PassoRelatorio([] {
            return VendasRel::ProdutosGarcom(*Logon, std::nullopt, std::nullopt, 1, Bench::kCaixa, QStringLiteral("01/12/25"),
                                             QStringLiteral("30/11/26"))
                .size();
        });
        p.pisoBruto = true;  // the report reads its lines and the register past the driver
        p.leituraSimples = LeiturasSimples::ProdutosGarcom(1, Bench::kCaixa);
        return p;
    });
}
