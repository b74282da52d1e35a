#pragma once
#include "stock_reports/Compras.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// ".: Inserir Itens :.": adds an item to the purchase order on show.
class TFormInsItens : public QDialog {
    Q_OBJECT
public:
    TFormInsItens(int pedido, QWidget* parent = nullptr);

    QLineEdit* Edit1;  // "Produto"
    QToolButton* SpeedButton1;
    QLabel* LabelNome;
    QLineEdit* Edit2;  // "Quantidade"
    QLineEdit* Edit3;  // "Custo"
    QLineEdit* Edit4;  // "Aliq ICMS"
    QLineEdit* Edit5;  // "Aliq IPI"
    QLabel* LabelCustoAnterior;
    QLabel* LabelFornecedor;
    QPushButton* BitBtn1;  // "Confirmar"
    QPushButton* BitBtn2;  // "Retornar"

public slots:
    void Edit1Exit();
    void SpeedButton1Click();
    void BitBtn1Click();

protected:
    TFormInsItens(int pedido, const QString& caption, const QString& heading, QWidget* parent);
    int pedido_;
    std::optional<qint64> substitui_;
};
