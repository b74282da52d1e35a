#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// "Fechamento para simples conferencia": the pre-bill of the comanda in Edit2.
// The opener sets Edit2 (the comanda) and Label24 (comanda + " - " + customer
// name); ComandoPreConta does both after the rights check.
class TFormFecSimples : public QDialog {
    Q_OBJECT
public:
    explicit TFormFecSimples(QWidget* parent = nullptr);
    ~TFormFecSimples() override;

    QLineEdit* Edit2;       // "Mesa/Comanda"
    QLineEdit* Edit1;       // "Cliente a mesa" (people)
    QLineEdit* Edit12;      // "Confirma Couver"
    QLineEdit* Edit13;      // "Confirma Tx Serviço"
    QLineEdit* Edit15;      // "Listar Ingrediente"
    QLineEdit* Edit22;      // "Desconto  (%)"
    QLineEdit* MaskEdit1;   // "Delivery": "S" for the delivery variant
    QLabel* Label24;        // (hidden) comanda + " - " + customer name
    QPushButton* BitBtn1;   // "&Fechar/Imprimir"
    QPushButton* BitBtn2;   // "&Retornar"

    QString PercentualServico;   // setup.INI line 1 when the dialog opened
    QString CouvertPorPessoa;    // setup.INI line 2, "#0.00"

public slots:
    void FormCreate();
    void FormShow();
    void Edit2Exit();
    void Edit1Exit();
    void Edit22Exit();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool mostrada_ = false;
};
