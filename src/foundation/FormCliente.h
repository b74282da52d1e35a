#pragma once
#include "foundation/Cadastro.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The customer register: CLIENTES, one customer at a time. Customer 1 is the
// consumer customer and is neither changed nor deleted here. Leaves the code of
// the customer on show in CodigoEscolhido when it closes.
class TFormCliente : public QDialog {
    Q_OBJECT
public:
    explicit TFormCliente(QWidget* parent = nullptr);

    static const Cadastro::Tabela& Tabela();

    enum BotaoNavegador { nbFirst, nbPrior, nbNext, nbLast };

    QLineEdit* Edit1;  // code
    QLabel* DBText1;   // "Alterado por"
    QLineEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit8, *DBEdit9, *DBEdit10,
        *DBEdit11, *DBEdit12, *DBEdit13, *DBEdit14, *DBEdit15, *DBEdit16;
    QLabel* Label7;             // "Quant Clientes.: n"
    QToolButton* SpeedButton1;  // "&Novo"
    QToolButton* SpeedButton3;  // "&Excluir"
    QToolButton* SpeedButton4;  // "&Localizar"
    QToolButton* SpeedButton7;  // "&Retornar"
    QPushButton* BitBtn1;       // "Procura": only a place for the focus to go
    QPushButton* BitBtn2;       // "&Confirma / Alterar"
    QWidget* DBNavigator1;

    // The customer on show.
    Cadastro::Ficha Cliente;
    // Every customer code in code order, read when the window is created.
    QList<qint64> Navegar;
    int navegarPos = -1;

public slots:
    void FormCreate();
    void FormShow();
    void FormClose();
    void Edit1Exit();
    void DBEdit1Exit();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton7Click();
    void BitBtn2Click();
    void DBNavigator1Click(int botao);

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void MoveNavegar(qint64 codigo);
    bool mostrado_ = false;
    // "&Novo" proposed the code: leaving the field creates the customer without asking.
    bool aposNovo_ = false;
};
