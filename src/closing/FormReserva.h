#pragma once
#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

class QLineEdit;
class QPushButton;
class QTableWidget;
class TLogon;

struct Reserva {
    qint64 id = 0;
    QDate data;
    QString mesa;
    QString cliente;
};

// Every reservation, in the order they were made.
QList<Reserva> LeReservas(TLogon& logon);
// A new reservation of that day without table and customer; answers its ID.
qint64 NovaReserva(const QDate& dia, TLogon& logon);
// Stores table (as MesaDigitada gives it) and customer, both in upper case; the
// date stays. The rows touched; nothing is written, and 0 answered, when a text
// does not fit its column.
int ConfirmaReserva(qint64 id, const QString& mesa, const QString& cliente, TLogon& logon);
int ExcluiReserva(qint64 id, TLogon& logon);

// The table reservations: lists, creates, completes and deletes them.
class TFormReserva : public QDialog {
    Q_OBJECT
public:
    explicit TFormReserva(QWidget* parent = nullptr);

    QTableWidget* DBGrid1;  // DATA, MESA, CLIENTE
    QLineEdit* DBEdit1;     // "Data" (shown only)
    QLineEdit* DBEdit2;     // "Mesa"
    QLineEdit* DBEdit3;     // "Cliente"
    QPushButton* BitBtn1;   // "Nova Reserva"
    QPushButton* BitBtn2;   // "Alterar Reserva"
    QPushButton* BitBtn3;   // "Excluir Reserva"
    QPushButton* BitBtn4;   // "Confirmar"
    QPushButton* BitBtn5;   // "Retornar"

    // The reservation on show (0 when the list is empty).
    qint64 IdAtual() const;

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void DBEdit2Exit();

private:
    void LeLista(qint64 posicionaEm);
    void MostraAtual();
    QList<Reserva> lista_;
};
