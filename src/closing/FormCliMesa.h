#pragma once
#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TLogon;

struct ClientesDaMesa {
    QString mesa;
    QString climesa;  // number of people, "0" format; empty when not set
};

// The open tables with their number of people, in table order.
QList<ClientesDaMesa> LeClientesMesa(TLogon& logon);
// The number of people at all open tables.
int TotalClientesMesa(TLogon& logon);
// The number typed: a whole number as it reads ("05" -> "5"), anything else "1".
QString NumeroClientes(const QString& typed);
// Stores the number of people of an open table (name as stored); the rows touched.
int GravaClientesMesa(const QString& mesa, int clientes, TLogon& logon);

// The number of people at each open table.
class TFormCliMesa : public QDialog {
    Q_OBJECT
public:
    explicit TFormCliMesa(QWidget* parent = nullptr);

    QLineEdit* Edit1;      // "Mesa"
    QLineEdit* Edit2;      // "Num. Clientes"
    QLabel* Label4;        // "Total de Clientes  " + total
    QTableWidget* DBGrid1; // MESA, CLIMESA
    QPushButton* BitBtn1;  // "Confirma"

public slots:
    void FormShow();
    void DBGrid1DblClick();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Atualiza();
};
