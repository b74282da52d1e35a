#pragma once
#include "closing/RegistroVenda.h"
#include "closing/Totais.h"
#include "foundation/Logon.h"
#include "service/ComandaFixture.h"

#include <QTest>

// Sales written by the real sale recorder for the finance tests: period 7 open,
// customer 5 MARIA, waiters 7 JOAO and 8 ANA, product 000012 PICANHA.
namespace VendaTeste {

inline Decimal V(const char* s) { return *Decimal::ParseAny(QString::fromLatin1(s)); }

inline void Semeia(TLogon& l)
{
    SemeiaComanda(l);
    l.Executa("insert into CLIENTES (CODIGO, NOME, ENDERECO, CIDADE, ESTADO, FONE) "
              "values (5, 'MARIA', 'RUA A 10', 'SANTOS', 'SP', '3333-4444')");
    l.Executa("insert into VENDEDOR (CODIGO, NOME) values (8, 'ANA')");
}

struct Item {
    const char* quant;
    const char* valor;
    int vend;
};

// Closes a comanda of these items with the service percentage and discount given,
// paid whole in form 3 (left open on customer 5's account) or in cash.
inline ResultadoVenda Fecha(TLogon& l, const QString& mesa, const QList<Item>& itens, const char* servico,
                            const char* desconto, bool fiado, const QDate& data = QDate(2024, 3, 5))
{
    if (l.Valor("select count(*) from CABMESA where MESA = ?", {mesa}).toInt() == 0)
        l.Executa("insert into CABMESA (MESA, VENDEDOR, STATUS, CLIENTE) values (?, 7, 0, 5)", {mesa});
    Venda v;
    v.mesa = mesa;
    v.legenda = mesa + " - MARIA";
    for (const Item& i : itens) {
        ItemVenda iv{l.GeraId("MESA"), "000012", "PICANHA", V(i.quant), V(i.valor), i.vend};
        l.Executa("insert into MESA (ID, IDMESA, MESA, QUANT, CODIGO, NOMEP, COZINHA, VALOR, VEND) "
                  "values (?, 0, ?, ?, ?, ?, '0', ?, ?)",
                  {iv.id, mesa, SqlDecimal(iv.quant), iv.codigo, iv.nomep, SqlDecimal(iv.valor), iv.vend});
        v.itens << iv;
    }
    v.cliente = "5";
    v.nomeCliente = "MARIA";
    v.vendedor = 7;
    v.terminal = "02";
    v.data = data;
    v.vencimento = data;
    EntradaTotais e;
    for (const ItemVenda& i : v.itens)
        e.itens << ItemTotal{i.quant, i.valor};
    e.percentualServico = V(servico);
    e.couver = false;
    e.desconto = V(desconto);
    const Decimal total = CalculaTotais(e).aPagar;
    v.pagamentos = {fiado ? LinhaPagamento{3, "Fiado", total, "N"} : LinhaPagamento{1, "Dinheiro", total, "S"}};
    e.pagamentos = v.pagamentos;
    v.totais = CalculaTotais(e);
    const ResultadoVenda r = RegistraVenda(v, l);
    if (!r.Ok())
        qWarning() << r.mensagem;
    return r;
}

}  // namespace VendaTeste
