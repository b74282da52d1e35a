#pragma once
#include "finance/RelatorioBase.h"

class QComboBox;
class QLabel;
class QToolButton;
namespace Cadastro { class RadioGroup; }

// "Produtos por Clientes": the products one client took over a range of cash
// periods, line by line or summed per product (TFormFicCliQui).
class TFormFicCli : public TRelatorioBase {
    Q_OBJECT
public:
    explicit TFormFicCli(QWidget* parent = nullptr);
    QLineEdit* Edit3;           // client code
    QLabel* Label1;             // client name
    QToolButton* SpeedButton1;  // customer search
    QLineEdit* Edit1;           // first period
    QLineEdit* Edit2;           // last period
    QComboBox* ComboBox1;       // "Analítico", "Sintético"
    QComboBox* ComboBox2;       // "Papel Oficio", "Impressora 40 Col" (the same report)
    QLineEdit* Edit4;           // product code, "0" for all
    QToolButton* SpeedButton2;  // product lookup
    Cadastro::RadioGroup* RadioGroup1;  // "Todas Vendas", "Somente C/Corrente"

    // Looks the client up: its name in Label1, or the notice and the focus back.
    bool Edit3Exit();
    // The report of the fields (throws on a product field that is no number).
    BandReport Monta();

protected:
    void Imprime() override;
    bool eventFilter(QObject* obj, QEvent* ev) override;
};
