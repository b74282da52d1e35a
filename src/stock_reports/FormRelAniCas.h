#pragma once
#include "finance/RelatorioBase.h"

class QRadioButton;

// ".: Relatório Aniversariantes / Casamentos Clientes :.": customers whose birthday
// or wedding anniversary falls in a period.
class TFormRelAniCas : public TRelatorioBase {
    Q_OBJECT
public:
    explicit TFormRelAniCas(QWidget* parent = nullptr);
    QLineEdit *MaskEdit1, *MaskEdit2;
    QRadioButton *Aniversariantes, *Casamentos;

protected:
    void Imprime() override;
};
