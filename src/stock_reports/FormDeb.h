#pragma once
#include "finance/RelatorioBase.h"

class QComboBox;
class QLabel;
class QToolButton;

// ".: Ligagem por Produto :. ": the items of one client's receipts issued in a
// date range, by receipt, with the sums per form of payment (TFormDebQui).
class TFormDeb : public TRelatorioBase {
    Q_OBJECT
public:
    explicit TFormDeb(QWidget* parent = nullptr);
    QLineEdit* Edit1;           // client code
    QLabel* Label2;             // client name
    QToolButton* SpeedButton2;  // customer search
    QLineEdit* MaskEdit1;
    QLineEdit* MaskEdit2;
    QComboBox* ComboBox1;       // "00 Todos ", then "01 Dinheiro", ...

    // Leaving the client field: blank closes the window; else the name or the notice.
    void Edit1Exit();
    // The report of the fields (throws on a date that does not convert).
    BandReport Monta();

protected:
    void Imprime() override;
    bool eventFilter(QObject* obj, QEvent* ev) override;
};
