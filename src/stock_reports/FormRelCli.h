#pragma once
#include "finance/RelatorioBase.h"

// "Relação de Clientes": the whole customer register in name order.
class TFormRelCli : public TRelatorioBase {
    Q_OBJECT
public:
    explicit TFormRelCli(QWidget* parent = nullptr);

protected:
    void Imprime() override;
};
