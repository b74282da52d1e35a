#pragma once
#include "finance/RelatorioBase.h"

class QComboBox;

// "Relatório por Fornecedor": entries and exits of one supplier's products in a
// date period (TFormBalFor). Closes itself after the preview.
class TFormEstFor : public TRelatorioBase {
    Q_OBJECT
public:
    explicit TFormEstFor(QWidget* parent = nullptr);
    QLineEdit* MaskEdit1;
    QLineEdit* MaskEdit2;
    QComboBox* ComboBox1;  // "00003 - NAME"
    // The report of the fields; nullopt after telling which date is missing.
    std::optional<BandReport> Monta();

protected:
    void Imprime() override;
};

// The two date fields of a stock period report, with their hint.
void PeriodoEstoque(TRelatorioBase& janela, QLineEdit** de, QLineEdit** ate);
