#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// "Reabrir Comanda": a pre-billed comanda takes items again. Opened by ComandoReabreComanda.
class TFormReabrirCom : public QDialog {
    Q_OBJECT
public:
    explicit TFormReabrirCom(QWidget* parent = nullptr);

    QLineEdit* Edit2;       // the comanda
    QPushButton* BitBtn1;   // "Confirma"

    bool Reaberta = false;  // set when the comanda was put back to open

public slots:
    void Edit2Exit();
    void BitBtn1Click();
};
