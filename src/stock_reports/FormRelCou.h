#pragma once
#include "finance/RelatorioBase.h"

// "Relatorio Couver / Show": the cover charges of a range of cash periods (TFormRelCouQui).
class TFormRelCou : public TRelatorioBase {
    Q_OBJECT
public:
    explicit TFormRelCou(QWidget* parent = nullptr);
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    BandReport Monta();

protected:
    void Imprime() override { Mostra(Monta()); }
};
