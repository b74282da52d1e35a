#pragma once
#include "stock_reports/Compras.h"

#include <QStringList>
#include <memory>

class PageReport;
class TLogon;

// "PEDIDO DE COMPRAS": the printed purchase order form, filled to its 24 lines.
struct DadosCompraQui {
    QStringList empresa;     // EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ, IESTADUAL of the company
    QStringList fornecedor;  // NOME, ENDERECO, CIDADE, ESTADO, CNPJ, ESTADUAL of the supplier
    Compras::Cabecalho pedido;
    QList<Compras::Item> itens;
    QString subTotal, ipi, total;  // the order window's total texts as they stand
};
// Reads the company and the supplier of the order. Throws SqlError.
DadosCompraQui LeDadosCompraQui(TLogon& logon, const Compras::Cabecalho& pedido, const QList<Compras::Item>& itens,
                                const Compras::Totais& totais);
std::unique_ptr<PageReport> TFormCompraQui(const DadosCompraQui& d);
