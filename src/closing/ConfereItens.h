#pragma once
#include "closing/RegistroVenda.h"

#include <QString>

class TLogon;

// A sale's items checked against the database before anything of the sale is
// written: a sale sells at least one item; every code names a product (a kit
// "*K1" its product or its KITMASTER row, a fraction each of its flavours, a
// "*" flavour its KITMASTER row); and a comanda's or a delivery order's items
// are the MESA rows they bill, with the code, quantity and price stored there.
// A billed row that is gone is left to the recorder's removal, which tells the
// cashier the comanda changed.
struct ConferenciaItens {
    enum class Falha {
        Nenhuma,
        SemItens,          // nothing sold
        SemProduto,        // a code (or a flavour) that names no product
        DifereDoLancado,   // an item differs from the stored row it bills
    };
    Falha falha = Falha::Nenhuma;
    QString mensagem;  // the notice, empty with Falha::Nenhuma
    bool Ok() const { return falha == Falha::Nenhuma; }
};

// Reads the products and the billed rows in one statement (per 500 of them), on
// the caller's transaction when one is open. Throws SqlError.
ConferenciaItens ConfereItens(const Venda& venda, TLogon& logon);
