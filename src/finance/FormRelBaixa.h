#pragma once
#include <QDialog>

class QProgressBar;
class QPushButton;
namespace Cadastro { class RadioGroup; }

// ".: Listagem de Débito :.": the debtors listing's selection window.
class TFormRelBaixa : public QDialog {
    Q_OBJECT
public:
    explicit TFormRelBaixa(QWidget* parent = nullptr);

    Cadastro::RadioGroup* RadioGroup1;  // "Opção": "Impressora", "Video/Impressora"
    QProgressBar* ProgressBar1;
    QPushButton* BitBtn1;               // "&Imprimir"
    QPushButton* BitBtn2;               // "&Retornar"

public slots:
    void BitBtn1Click();
};
