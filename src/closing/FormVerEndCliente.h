#pragma once
#include <QDialog>
#include <QVariant>

class QLabel;
class QPushButton;
class TLogon;

struct CartaoCliente {
    QString nome, endereco, cidade, estado, fone, referencia;
};

// The customer with that code (CODIGO of CLIENTES); all empty when the code is
// null or blank or no customer has it.
CartaoCliente LeCartaoCliente(const QVariant& codigo, TLogon& logon);

// Read-only card of a table's customer. The opener passes the table's CLIENTE.
class TFormVerEndCliente : public QDialog {
    Q_OBJECT
public:
    explicit TFormVerEndCliente(const QVariant& codigoCliente, QWidget* parent = nullptr);

    QLabel* LabelNome;
    QLabel* LabelEndereco;
    QLabel* LabelCidade;
    QLabel* LabelEstado;
    QLabel* LabelFone;
    QLabel* LabelReferencia;
    QPushButton* BitBtn1;  // "&Retornar"
};
