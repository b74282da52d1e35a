#pragma once
#include "finance/RelatorioBase.h"

class QComboBox;

// "Relatorio por Centro de Custo (Saida)": the exits of a date period, of one
// cost centre or all, per product by group (TFormBalCenQui). One report per opening.
class TFormBalCen : public TRelatorioBase {
    Q_OBJECT
public:
    explicit TFormBalCen(QWidget* parent = nullptr);
    QLineEdit* MaskEdit1;
    QLineEdit* MaskEdit2;
    QComboBox* ComboBox1;  // "0002  -  NAME" (GENERO)
    // The report of the fields; nullopt when a date does not convert.
    std::optional<BandReport> Monta();

protected:
    void Imprime() override;

private:
    bool feito_ = false;
};
