#pragma once
#include "finance/CaixaLivro.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

// ".: Imprimir Relatório do Caixa :.": the statement of one account over a period,
// with the balance carried in from the entries before it.
class TFormImp : public QDialog {
    Q_OBJECT
public:
    explicit TFormImp(QWidget* parent = nullptr);

    QLineEdit* MaskEdit1;     // start date
    QLineEdit* MaskEdit2;     // end date
    QListWidget* ListBox1;    // "Selecione a Conta"
    QPushButton* BitBtn2;     // "&2-Imprimir"
    QPushButton* BitBtn1;     // "&1-Retornar"

    // The statement of the last run (what the report showed).
    LivroCaixa::Extrato TabExtrato;

public slots:
    void FormCreate();
    void BitBtn2Click();
    void FormClose();

protected:
    void closeEvent(QCloseEvent* e) override;
};
