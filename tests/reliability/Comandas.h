#pragma once
// Comandas for the reliability tests and their helper process: opened with
// plain items, closed through the sale recorder, and checked afterwards.
#include "closing/RegistroVenda.h"
#include "closing/Totais.h"
#include "foundation/Logon.h"

#include <QSqlQuery>
#include <QStringList>

namespace Confiabilidade {

constexpr int kCaixa = 7;
constexpr int kItens = 4;
inline const Decimal kCartao = Decimal::FromInt(10);  // paid by card; the rest in cash

// The comandas' names: 400001, 400002, ...
inline QString Nome(int i) { return QString::number(400000 + i); }

// Period 7 open, waiter 7, four products, and n comandas of kItens items each.
inline void Semeia(TLogon& l, int comandas)
{
    Transacao t(l);
    l.Executa(QStringLiteral("update CONTCAIXA set CAIXA = ?"), {kCaixa});
    l.Executa(QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (7, 'JOAO')"));
    for (int p = 1; p <= kItens; ++p)
        l.Executa(QStringLiteral("insert into PRODUTOS (CODIGO, NOME, VALOR, CUSTO, CLAS, JUNTAR) "
                                 "values (?, ?, ?, 1, '0', 'N')"),
                  {QStringLiteral("00000%1").arg(p), QStringLiteral("PRODUTO %1").arg(p), 10 + p});
    for (int i = 1; i <= comandas; ++i) {
        l.Executa(QStringLiteral("insert into CABMESA (MESA, VENDEDOR, CLIENTE, STATUS, TAXA, COUVER) "
                                 "values (?, 7, 0, 0, 'S', 'N')"),
                  {Nome(i)});
        for (int p = 1; p <= kItens; ++p)
            l.Executa(QStringLiteral("insert into MESA (ID, IDMESA, MESA, QUANT, CODIGO, NOMEP, COZINHA, VALOR, VEND) "
                                     "values (GEN_ID(MESA, 1), 0, ?, 1, ?, ?, '0', ?, 7)"),
                      {Nome(i), QStringLiteral("00000%1").arg(p), QStringLiteral("PRODUTO %1").arg(p), 10 + p});
    }
    t.Commit();
}

// The sale of a comanda as the closing dialog confirms it: its items as they
// are now, 10 % service, card 10,00 and the rest in cash. Empty mesa: not open.
inline Venda VendaDe(TLogon& l, const QString& mesa)
{
    Venda v;
    const QVariant id = l.Valor(QStringLiteral("select ID from CABMESA where MESA = ?"), {mesa});
    if (id.isNull())
        return v;
    v.mesa = mesa;
    v.idCabMesa = id.toLongLong();
    v.legenda = mesa + QStringLiteral(" - CONSUMIDOR");
    v.vendedor = 7;
    v.terminal = QStringLiteral("1");
    QSqlQuery& q = l.ExecutaSql(QStringLiteral("Pesquisa"),
                                QStringLiteral("select ID, CODIGO, NOMEP, QUANT, VALOR, VEND from MESA where MESA = ? "
                                               "order by ID"),
                                {mesa}, QStringLiteral("OPEN"));
    while (q.next())
        v.itens << ItemVenda{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                             Decimal::FromVariant(q.value(3)), Decimal::FromVariant(q.value(4)), q.value(5).toInt()};
    q.finish();
    EntradaTotais e;
    for (const ItemVenda& i : v.itens)
        e.itens << ItemTotal{i.quant, i.valor};
    e.percentualServico = Decimal::FromInt(10);
    e.couver = false;
    const Decimal total = CalculaTotais(e).aPagar;
    e.pagamentos = {{1, QStringLiteral("Dinheiro"), total - kCartao, QStringLiteral("S")},
                    {3, QStringLiteral("Cartao"), kCartao, QStringLiteral("N")}};
    v.pagamentos = e.pagamentos;
    v.totais = CalculaTotais(e);
    return v;
}

}  // namespace Confiabilidade
