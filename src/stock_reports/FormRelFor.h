#pragma once
#include "finance/RelatorioBase.h"

// "Relacao de Fornecedor": the whole supplier register in name order.
class TFormRelFor : public TRelatorioBase {
    Q_OBJECT
public:
    explicit TFormRelFor(QWidget* parent = nullptr);

protected:
    void Imprime() override;
};
