#pragma once
#include "stock_reports/Movimentos.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

// ".: Entrada N. Fiscais :.": a supplier invoice of several items, typed or
// imported from a purchase order, checked in a list, then booked in one step.
class TFormNFEntrada : public QDialog {
    Q_OBJECT
public:
    explicit TFormNFEntrada(QWidget* parent = nullptr);

    QLineEdit* Edit2;       // "Nota Fiscal N."
    QLineEdit* MaskEdit1;   // "Data"
    QLineEdit* Edit3;       // "Pedido/Obs"
    QLineEdit* Edit6;       // "Fornecedor"
    QToolButton* SpeedButton2;
    QLabel* LabelFornecedor;
    QLineEdit* Edit7;       // "Pedido Numero"
    QLineEdit* Edit1;       // "Produto"
    QToolButton* SpeedButton1;
    QLabel* LabelNome;
    QLineEdit* Edit4;       // "Quantidade"
    QLineEdit* Edit5;       // "Custo"
    QLineEdit* Edit8;       // "Venda"
    QTableWidget* DBGrid1;
    QLabel* LabelTotal;     // "Total Custo"
    QPushButton* BitBtn1;   // "&Confirme"
    QPushButton* BitBtn4;   // "&Estornar"
    QPushButton* BitBtn6;   // "Ver Pedidos"
    QPushButton* BitBtn5;   // "Importar Pedido"
    QPushButton* BitBtn3;   // "&Processar entrada"
    QPushButton* BitBtn2;   // "&Retornar"

    QList<LinhaNF> TabPedido;
    std::optional<int> pedidoImportado;

public slots:
    void Edit1Enter();
    void Edit1Exit();
    void SpeedButton1Click();
    void Edit6Exit();
    void SpeedButton2Click();
    void BitBtn1Click();
    void BitBtn4Click();
    void BitBtn6Click();
    void BitBtn5Click();
    void BitBtn3Click();

private:
    void MostraLinhas();
};
