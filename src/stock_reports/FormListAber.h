#pragma once
#include "finance/RelatorioBase.h"

// ": Listagem Abertura de Caixa :": the opening floats of a range of periods (TFormListAberQui).
class TFormListAber : public TRelatorioBase {
    Q_OBJECT
public:
    explicit TFormListAber(QWidget* parent = nullptr);
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    BandReport Monta();

protected:
    void Imprime() override { Mostra(Monta()); }
};
