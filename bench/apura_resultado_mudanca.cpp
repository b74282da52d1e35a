// The result over every cash period of the busy year right after another
// terminal changed a product's price: the register's pack is patched with the
// changed row and kept again; goal under 1 s.
#include "common/LeiturasSimples.h"
#include "stock_reports/VendasRelatorios.h"

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("result after a price change"), [](Bench::Ambiente& a) {
        Bench::Passo p = Bench::PassoRelatorio([] { return VendasRel::Apura(*Logon, 1, Bench::kCaixa).size(); });
        p.pisoBruto = true;  // the result reads its rows past the driver
        p.leituraSimples = LeiturasSimples::Apura(1, Bench::kCaixa);
        auto vez = std::make_shared<int>(0);
        TLogon* logon = a.logon;
        p.prepara = [logon, vez] {
            // A price typed on the product window, saved and committed.
            logon->Executa(QStringLiteral("update PRODUTOS set VALOR = ? where ID = (select min(ID) from PRODUTOS)"),
                           {QString::number(10 + ++*vez % 2)});
        };
        return p;
    });
}
