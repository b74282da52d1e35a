// Finalizing a delivery order of 10 items paid in two forms (cash settled, card open).
#include "common/Bench.h"
#include "delivery/FinalizaDelivery.h"
#include "closing/PreConta.h"
#include "delivery/PedidoDelivery.h"

namespace {

// An order of `itens` distinct products with its fee, deliverer and two payments; answers its number.
qint64 NovoPedido(int itens)
{
    // seq grows on every call, so successive orders pick different product codes.
    static int seq = 0;
    ++seq;
    const qint64 id = CriaPedido(*Logon);
    Transacao t(*Logon);
    const QString mesa = MesaPedido(id);
    for (int k = 1; k <= itens; ++k)
        Logon->Executa(QStringLiteral("insert into MESA (ID, MESA, QUANT, CODIGO, NOMEP, COZINHA, VALOR, VEND) "
                                      "select GEN_ID(MESA, 1), ?, 1, CODIGO, NOME, '0', VALOR, 0 from PRODUTOS "
                                      "where CODIGO = ?"),
                       {mesa, QStringLiteral("%1").arg((seq * 53 + k * 97) % Bench::Produtos() + 1, 6, 10,
                                                       QLatin1Char('0'))});
    // The 5 added here is the TAXA that main gives delivery area 900001.
    const Decimal total = TotalItens(mesa, *Logon) + Decimal::FromInt(5);
    // RECEBIDO is total minus 20 and RECEBIDO2 is 20, so the two payments cover the whole total.
    Logon->Executa(QStringLiteral("update DELIPED set MESA = '988776655', NOME = 'CLIENTE BENCH', TAXA = 900001, "
                                  "VENDEDOR = 900001, FP1 = 1, FP2 = 3, RECEBIDO = ?, RECEBIDO2 = 20 where ID = ?"),
                   {(total - Decimal::FromInt(20)).ToDouble(), id});
    t.Commit();
    return id;
}

}  // namespace

int main(int argc, char** argv)
{
    return Bench::Main(argc, argv, QStringLiteral("finalize delivery order, 10 items"), [](Bench::Ambiente&) {
        // update or insert … matching (ID) lets the setup run on a database that already holds row
        // 900001.
        Logon->Executa(QStringLiteral("update or insert into ENTREGA (ID, BAIRRO, TAXA) values (900001, 'BENCH', 5) "
                                      "matching (ID)"));
        Logon->Executa(QStringLiteral("update or insert into DELICAD (ID, CODIGO, NOME) values (900001, 900001, "
                                      "'MOTOBOY BENCH') matching (ID)"));
        // The customer is inserted only when absent, since this plain insert would otherwise add a
        // duplicate code.
        if (Logon->Valor(QStringLiteral("select count(*) from CLIENTES where CODIGO = 988776655")).toInt() == 0)
            Logon->Executa(QStringLiteral("insert into CLIENTES (ID, CODIGO, NOME) values (GEN_ID(CLIENTE, 1), "
                                          "988776655, 'CLIENTE BENCH')"));
        static qint64 pedido = 0;
        Bench::Passo p;
        // Each run finalizes a brand-new order, so no run acts on an order a previous run already
        // finalized.
        p.prepara = [] { pedido = NovoPedido(10); };
        p.executa = [] {
            const ResultadoFinalizacao r = FinalizaPedido(pedido, *Logon);
            if (!r.ok)
                throw SqlError(r.mensagem, MesaPedido(pedido));
        };
        return p;
    });
}
