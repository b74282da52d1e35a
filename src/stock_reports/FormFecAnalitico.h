#pragma once
#include "finance/RelatorioBase.h"

// "Relatório Analitico Diario": every receipt of one period and terminal with its
// items and payments, always to the text preview.
class TFormFecAnalitico : public TRelatorioBase {
    Q_OBJECT
public:
    explicit TFormFecAnalitico(QWidget* parent = nullptr);
    QLineEdit* Edit17;  // terminal
    QLineEdit* Edit1;   // period
    ImpTexto imptexto;

protected:
    void Imprime() override;
};
