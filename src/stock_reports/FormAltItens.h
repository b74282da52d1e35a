#pragma once
#include "stock_reports/FormInsItens.h"

// ".: Alterar Itens :.": replaces the current item of the purchase order on show.
class TFormAltItens : public TFormInsItens {
    Q_OBJECT
public:
    TFormAltItens(int pedido, const Compras::Item& item, QWidget* parent = nullptr);
};
