#pragma once
#include "delivery/AcertoEntrega.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

// "Prestação de Contas de Entregas (Delivery)": the open dispatches; the chosen
// one is settled into the deliverer's ledger.
class TFormPCEDelivere : public QDialog {
    Q_OBJECT
public:
    explicit TFormPCEDelivere(QWidget* parent = nullptr);

    QTableWidget* DBGrid1;  // DATA, CLIENTE, CODIGO, VALOR
    QLabel* Label3;         // "Cliente"
    QLabel* Label4;         // "Valor da Comanda"
    QLineEdit* Edit1;       // "Valor Entregue"
    QPushButton* BitBtn1;   // "&Confirmar"
    QPushButton* BitBtn2;   // "&Retornar"

    QList<DespachoAberto> Despachos;

public slots:
    void Abre();
    void CopiaAtual();
    // Leaving "Valor Entregue": false when the cursor goes back into it.
    bool Edit1Exit();
    void BitBtn1Click();

protected:
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    const DespachoAberto* Atual() const;
    bool conferindo_ = false;
};

// The opener: rights bit 32 of the user or, asked for, of a supervisor.
void AbrePrestacaoContasDelivery(QWidget* parent);
