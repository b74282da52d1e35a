// A counter sale of five items confirmed as the sale page's confirmation does it:
// the customer's credit check, the receipt number, the sale recorded, then the
// kitchen ticket of its two kitchen items and the receipt (to the capture device).
#include "closing/Cupom.h"
#include "closing/FormFecComDados.h"
#include "common/Bench.h"
#include "foundation/PtBr.h"
#include "platform/PrintDevices.h"
#include "service/VendaBalcao.h"

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("counter sale, 5 items"), [](Bench::Ambiente& a) {
        static PrintCapture* cap = new PrintCapture;  // lives for the whole run
        cap->printers = {PrintCapture::kDefaultPrinter, QStringLiteral("Cozinha Quente"), QStringLiteral("Caixa")};
        a.Escreve(QStringLiteral("bares/setup.INI"),
                  SetupCozinha({{6, QStringLiteral("S")}, {13, QStringLiteral("Cozinha Quente")}, {15, QStringLiteral("Caixa")}}));
        static Balcao::DadosVenda d;
        static int vez = 0;
        Bench::Passo p;
        p.prepara = [] {
            cap->jobs.clear();
            d = Balcao::DadosVenda{};
            d.cliente = QStringLiteral("1");
            d.nomeCliente = QStringLiteral("CONSUMIDOR");
            d.terminal = QStringLiteral("1");
            d.data = QDate::currentDate();
            const QString venda = QStringLiteral("AV%1").arg(++vez, 6, 10, QLatin1Char('0'));
            Decimal total;
            for (int k = 1; k <= 5; ++k) {
                const QString codigo =
                    QStringLiteral("%1").arg((vez * 53 + k * 97) % Bench::Produtos() + 1, 6, 10, QLatin1Char('0'));
                Balcao::EntradaItem e;
                e.codigo = codigo;
                e.quantidade = QStringLiteral("1");
                e.valor = PtBr::FormatFloat(u"0.00", Decimal::FromVariant(Logon->Valor(
                                                          QStringLiteral("select VALOR from PRODUTOS where CODIGO = ?"), {codigo})));
                e.cozinha = k <= 2 ? QStringLiteral("1") : QStringLiteral("0");
                e.nome = Logon->Valor(QStringLiteral("select NOME from PRODUTOS where CODIGO = ?"), {codigo}).toString();
                e.mesa = venda;
                const Balcao::ItemMontado m = Balcao::MontaItem(e);
                if (!m.Ok())
                    throw SqlError(m.mensagem, codigo);
                d.itens << m.item;
                total = total + m.item.Tot();
            }
            d.pagamentos = {{1, QStringLiteral("Dinheiro"), total, QStringLiteral("S")}};
        };
        p.executa = [] {
            const std::optional<ClienteFechamento> cliente = LeClienteFechamento(d.cliente, *Logon);
            const QString recusa = Balcao::ConfereCredito(cliente, d.pagamentos, [] { return false; });
            if (!recusa.isEmpty())
                throw SqlError(recusa, d.cliente);
            d.cupom = Logon->GeraId(QStringLiteral("BORDA"));
            const ResultadoVenda r = RegistraVenda(Balcao::MontaVendaBalcao(d));
            if (!r.Ok())
                throw SqlError(r.mensagem, d.cliente);
            QList<Balcao::ItemFilaCozinha> fila;
            for (const Balcao::ItemBalcao& i : d.itens)
                if (i.Cozinha != QLatin1String("0"))
                    fila << Balcao::ItemFilaCozinha{QStringLiteral("1 ") + i.NomeP, {}, i.Cozinha, i.Codigo, i.Quant};
            const Balcao::CabecalhoBalcao cab{QStringLiteral("BAR DO ZE"), QStringLiteral("JOAO"), QStringLiteral("0"),
                                              d.itens.first().Mesa, QDateTime::currentDateTime()};
            const QStringList avisos = Balcao::ImprimeCozinhaBalcao(cab, fila, r.caixa, *Logon);
            if (!avisos.isEmpty())
                throw SqlError(avisos.join(u' '), d.cliente);
            Balcao::CupomBalcao cupom;
            cupom.cupom = r.cupom;
            cupom.cliente = QStringLiteral("JOAO");
            cupom.agora = cab.agora;
            cupom.itens = d.itens;
            cupom.pagamentos = d.pagamentos;
            cupom.saldo = Balcao::CalculaSaldo(d.pagamentos.first().valor, {}, d.pagamentos);
            ImpTexto t;
            Balcao::MontaCupomBalcao(t, cupom);
            if (ImprimeCupom(t, true).estado == EstadoCupom::Falhou)
                throw SqlError(QStringLiteral("receipt not printed"), r.cupom);
            if (cap->jobs.size() != 2)
                throw SqlError(QStringLiteral("expected a kitchen ticket and a receipt, got %1").arg(cap->jobs.size()), r.cupom);
        };
        return p;
    });
}
