#pragma once
#include "finance/RelatorioBase.h"

class QComboBox;
class QLabel;
class QToolButton;

// "Vendas por Garcom": what one waiter sold over a range of periods, by the
// payment printer's route or the preview.
class TFormRelVenGar : public TRelatorioBase {
    Q_OBJECT
public:
    explicit TFormRelVenGar(QWidget* parent = nullptr);
    QComboBox* ComboBox1;  // "000 NOME"
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;  // product, "0" for all
    QToolButton* SpeedButton5;
    QLabel* NomeProduto;
    ImpTexto imptexto;

    // The waiter of the list's text: its first three characters as a number, 0 otherwise.
    static qint64 Garcom(const QString& texto);

protected:
    void Imprime() override;
};
