#pragma once
#include "platform/Decimal.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TLogon;

// Money paid in advance on an open comanda: added to VALOR of its header under
// one form of payment (PAGAMENTOANTI); the closing deducts and books it later.

// The payment forms as the list offers them: code "00" + " " + NOME, in code order.
QStringList FormasPagamento(TLogon& logon);

enum class Antecipacao {
    Gravada,
    NaoLocalizada,  // no header: nothing written
    OutraForma,     // the comanda already holds an advance under another form: nothing written
    Recusada,       // the amount or the form is refused (mensagem): nothing written
};

struct ResultadoAntecipado {
    Antecipacao estado = Antecipacao::NaoLocalizada;
    Decimal total;          // Gravada: the advance now stored
    QString formaExistente; // OutraForma: the form the comanda's advance is under
    QString mensagem;       // Recusada: the refusal, naming its field
};

// Adds `valor` to what is stored, in one transaction; another terminal's advance on
// the same comanda is kept (a conflict is retried on what it committed). The form
// is stored cut to 20 characters. Refused: an amount of nothing or above what the
// comanda still holds (SaldoAntecipado.h), a form whose code names no payment form
// (the closing and the cash report book the advance under that code). Throws SqlError.
ResultadoAntecipado GravaAntecipado(const QString& mesa, Decimal valor, const QString& forma, TLogon& logon);

// The advance receipt.
QStringList ReciboAntecipado(const QString& mesa, const QString& forma, Decimal valor, const QDate& hoje);

// The message of a refusal under another form of payment.
QString TextoOutraForma(const QString& formaExistente);

// The service screen's advance-payment command: a set SCC4 bit 16 skips the
// supervisor, else the supervisor's bit 32 decides (a refusal ends silently).
// True when an advance was stored.
bool ComandoPagaAntes(const QString& mesa, QWidget* parent);

// ".: Pagamento Parcial :. "
class TFormPagaantes : public QDialog {
    Q_OBJECT
public:
    explicit TFormPagaantes(QWidget* parent = nullptr);

    QLineEdit* Edit1;       // the comanda
    QLabel* Label4;         // already paid, "0.00"
    QLineEdit* Edit2;       // the new amount
    QComboBox* ComboBox1;   // the form of payment
    QPushButton* BitBtn1;   // "&Confirmar"
    QPushButton* BitBtn2;   // "&Retornar"

    bool Gravado = false;   // an advance was stored

public slots:
    void FormShow();
    void Edit1Exit();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool LeComanda();
    bool mostrada_ = false;
};
