#pragma once
#include "stock_reports/Compras.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

// ".: Controle de Compras :.": one pending purchase order at a time, its items
// and totals, and the printed order form.
class TFormCompras : public QDialog {
    Q_OBJECT
public:
    explicit TFormCompras(QWidget* parent = nullptr);

    QLabel* DBEditPedido;   // "Pedido"
    QLineEdit* DBEdit3;     // "Data pedido"
    QLineEdit* DBEdit4;     // "Data para entrega"
    QLineEdit* DBEdit5;     // "Prazo"
    QLineEdit* DBEdit2;     // "Fornecedor"
    QToolButton* SpeedButton1;
    QLabel* LabelFornecedor;
    QLineEdit* DBEdit6;     // "Observação"
    QTableWidget* DBGrid1;
    QLabel* LabelPedido;    // totals
    QLabel* LabelIpi;
    QLabel* LabelTotal;
    QPushButton* BitBtn7;   // "&A-Novo Pedido"
    QPushButton* BitBtn8;   // "&B-Ver Pedidos"
    QPushButton* BitBtn9;   // "&C-Excluir Pedido"
    QPushButton* BitBtn6;   // "&D-Confirme"
    QPushButton* BitBtn1;   // "&E-Inserir"
    QPushButton* BitBtn2;   // "&F-Alterar"
    QPushButton* BitBtn3;   // "&G-Excluir"
    QPushButton* BitBtn5;   // "&P-Imprimir"
    QPushButton* BitBtn10;  // "&R-Retornar"

    int Pedido() const { return pedido_ ? pedido_->codigo : 0; }
    const QList<Compras::Item>& Itens() const { return itens_; }

public slots:
    void BitBtn7Click();
    void BitBtn8Click();
    void BitBtn9Click();
    void BitBtn6Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn5Click();
    void DBEdit2Exit();
    void SpeedButton1Click();

private:
    void Mostra(std::optional<Compras::Cabecalho> c);
    void RecarregaItens();
    std::optional<Compras::Cabecalho> pedido_;
    QList<Compras::Item> itens_;
};
