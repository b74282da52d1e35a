#pragma once
// The back office's money and stock writes for the reliability tests and their
// helper process: what is seeded, and each write as its window makes it, for
// row i of a run.
#include "Comandas.h"
#include "finance/Cancelamento.h"
#include "finance/ContaCliente.h"
#include "finance/FormSangria.h"
#include "stock_reports/Compras.h"
#include "stock_reports/Movimentos.h"

namespace Confiabilidade::Retaguarda {

inline const Decimal kDebito = Decimal::FromInt(100);  // each customer's debt, paid in one payment
inline const Decimal kMedioInicial = Decimal::FromInt(2);
inline const Decimal kSaldoInicial = Decimal::FromInt(10);
inline QString Produto(int p) { return QStringLiteral("00000%1").arg(p); }
// Row i's invoice or movement: quantity and unit cost (sale price the same, so
// that every stock-card row carries the cost it formed the average with).
inline Decimal QuantidadeDe(int i) { return Decimal::FromInt(i % 3 + 1); }
inline Decimal CustoDe(int i) { return Decimal::FromInt(1 + i); }
// The receipt whose waiters' service a payment on account releases.
inline qint64 CupomDe(int i) { return 500000 + i; }

// Period 7 open; n customers each with a debit of 100,00 and the service rows
// (two waiters' and one fee row) of receipt CupomDe(i) in period 3; kItens
// products at average 2 with a balance of 10; n purchase orders of one line per
// product; the order counter at n.
inline void Semeia(TLogon& l, int n)
{
    Transacao t(l);
    l.Executa(QStringLiteral("update CONTCAIXA set CAIXA = ?"), {kCaixa});
    l.Executa(QStringLiteral("update EMPRESA set SCL5 = ?"), {n});
    for (int p = 1; p <= kItens; ++p) {
        l.Executa(QStringLiteral("insert into PRODUTOS (ID, CODIGO, NOME, VALOR, CUSTO, MEDIO, CLAS, JUNTAR) "
                                 "values (GEN_ID(PRODUTOS, 1), ?, ?, 20, 2, ?, '0', 'N')"),
                  {Produto(p), QStringLiteral("PRODUTO %1").arg(p), SqlDecimal(kMedioInicial)});
        l.Executa(QStringLiteral("insert into ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, VALOR) "
                                 "values (GEN_ID(ESTFIC, 1), ?, '2024-03-01', 'INICIAL', ?, ?)"),
                  {Produto(p), SqlDecimal(kSaldoInicial), SqlDecimal(kMedioInicial)});
    }
    for (int i = 1; i <= n; ++i) {
        l.Executa(QStringLiteral("insert into CLIENTES (ID, CODIGO, NOME) values (GEN_ID(CLIENTE, 1), ?, ?)"),
                  {i, QStringLiteral("CLIENTE %1").arg(i)});
        l.Executa(QStringLiteral("insert into RECARQ (ID, CODIGO, NOME, EMISSAO, VALOR) "
                                 "values (GEN_ID(RECARQ, 1), ?, 'COMPRA', '2024-03-01', ?)"),
                  {i, SqlDecimal(kDebito)});
        for (int tipo : {1, 1, 9})
            l.Executa(QStringLiteral("insert into SERVICO (ID, DATA, TIPO, CAIXA, VALOR, CONTROLE) "
                                     "values (GEN_ID(OUTROS, 1), '2024-03-01', ?, 3, 5, ?)"),
                      {tipo, CupomDe(i)});
        l.Executa(QStringLiteral("insert into COMPRAS (ID, CODIGO) values (GEN_ID(COMPRAS, 1), ?)"), {i});
        for (int p = 1; p <= kItens; ++p)
            l.Executa(QStringLiteral("insert into COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, IPI, ICM) "
                                     "values (GEN_ID(OUTROS, 1), ?, ?, ?, ?, 0, 0)"),
                      {i, Produto(p), SqlDecimal(QuantidadeDe(i)), SqlDecimal(CustoDe(i))});
    }
    t.Commit();
}

// Customer i pays its debit, releasing its receipt's service to the open period.
inline ResultadoLancamentoConta Paga(TLogon& l, int i)
{
    return LancaConta(l, {QString::number(i), QStringLiteral("05/03/24"), QString::number(CupomDe(i)),
                          QStringLiteral("PAGAMENTO %1").arg(i), QStringLiteral("C"), QStringLiteral("S"),
                          kDebito.Format(2)});
}

// Invoice i: one line per product, or the lines of purchase order i as the
// window imports them (nullopt when the order is gone).
inline std::optional<DadosNF> Nota(TLogon& l, int i, bool importa)
{
    DadosNF d;
    d.nota = QString::number(i);
    d.data = QStringLiteral("05/03/24");
    if (importa) {
        const std::optional<PedidoImportado> p = ImportaPedido(l, i);
        if (!p || p->linhas.isEmpty())
            return std::nullopt;
        d.linhas = p->linhas;
        d.pedidoImportado = i;
    } else {
        for (int p = 1; p <= kItens; ++p)
            d.linhas << LinhaNF{Produto(p), QStringLiteral("PRODUTO %1").arg(p), QuantidadeDe(i), CustoDe(i),
                                Decimal::FromInt(20)};
    }
    return d;
}

// Manual entry i of product 1, its history naming it.
inline QString Movimenta(TLogon& l, int i)
{
    DadosMovEst d;
    d.codigo = Produto(1);
    d.data = QStringLiteral("05/03/24");
    d.historico = QStringLiteral("MOV %1").arg(i);
    d.movimento = QStringLiteral("1");
    d.quantidade = QuantidadeDe(i).Format(0);
    d.custo = d.venda = CustoDe(i).Format(2);
    return ConfirmaMovEst(l, d, QDate(2024, 3, 5));
}

// Withdrawal (odd i) or top-up (even i) i of 10 + i in period 7.
inline Sangria::Lancamento Sangra(int i)
{
    return {kCaixa, QStringLiteral("2"), Decimal::FromInt(10 + i), i % 2 ? 1 : 2, QStringLiteral("SANGRIA %1").arg(i)};
}

}  // namespace Confiabilidade::Retaguarda
