#pragma once
#include "finance/RelatorioBase.h"

class QComboBox;
namespace Cadastro { class RadioGroup; }

// "Balancete por Cliente (Saida)": every stock row of one customer in a date
// period, by day, valued at cost, sale price or average cost (TFormBalCliQui).
class TFormBalCli : public TRelatorioBase {
    Q_OBJECT
public:
    explicit TFormBalCli(QWidget* parent = nullptr);
    QLineEdit* MaskEdit1;
    QLineEdit* MaskEdit2;
    QComboBox* ComboBox1;                // "000005  -  NAME"
    Cadastro::RadioGroup* RadioGroup1;   // "Valor Custo", "Valor Venda", "Valor C Medio"
    // The report of the fields; nullopt when a date does not convert.
    std::optional<BandReport> Monta();

protected:
    void Imprime() override;
};
