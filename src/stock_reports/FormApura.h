#pragma once
#include "finance/RelatorioBase.h"

// "Apura Resultado": cost, sale value and their difference per product over a
// range of cash periods, grouped by product group.
class TFormApura : public TRelatorioBase {
    Q_OBJECT
public:
    explicit TFormApura(QWidget* parent = nullptr);
    QLineEdit* Edit1;
    QLineEdit* Edit2;

protected:
    void Imprime() override;
};
