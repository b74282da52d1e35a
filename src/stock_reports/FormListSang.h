#pragma once
#include "finance/RelatorioBase.h"

// ":: Listagem de Sangrias / Reforços ::": withdrawals and top-ups of a range of periods (TFormListSangQui).
class TFormListSang : public TRelatorioBase {
    Q_OBJECT
public:
    explicit TFormListSang(QWidget* parent = nullptr);
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    BandReport Monta();

protected:
    void Imprime() override { Mostra(Monta()); }
};
